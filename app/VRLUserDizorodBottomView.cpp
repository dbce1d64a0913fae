/*
 * Paints the strip as two placards, a button of fixed width and the rest, and turns a click on the
 * button into a popup menu. The names come from the string table again at each click, and the
 * sorted list that filled the menu also leads from the chosen row back to a pane number. The group
 * then receives that pane and runs its preferences dialog. The view registers itself with the
 * module while it exists.
 */
#include "app/VRLUserDizorodBottomView.h"

#include "app/VRLUserDizorod.h"
#include "foundation/Str255.h"
#include "model/group/GroupPrefsPane.h"
#include "model/group/VRLUserPreferences.h"
#include "port/sys/Collation.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/CPMenu.h"
#include "ui/views/ShapeDrawing.h"
#include "ui/views/TextDrawing.h"

#include <algorithm>

namespace {

constexpr int16_t kPaneNamesList = 372;
constexpr int16_t kBottomPaneCount = 11;
constexpr int16_t kTextsList = 374;
constexpr int16_t kTextPreferences = 33; // 37433
constexpr int16_t kHelpList = 401;
constexpr int16_t kTextBottomHelp = 17; // 40117

} // namespace

std::vector<std::pair<int16_t, Str255>> SortedGroupePrefsPanes()
{
    // Each name travels with its pane number, because after sorting the row no longer tells which
    // pane it stands for.
    std::vector<std::pair<int16_t, Str255>> panes;
    for (int16_t number = 1; number <= kBottomPaneCount; ++number)
        panes.emplace_back(number, Str255::FromStringTable(kPaneNamesList, number));
    // Names that compare equal stay in pane number order.
    std::stable_sort(panes.begin(), panes.end(), [](const auto& a, const auto& b) {
        return port::CompareText(a.second.View(), b.second.View(), false) < 0;
    });
    return panes;
}

VRLUserDizorodBottomView::VRLUserDizorodBottomView(VRLUserDizorod& module, port::gui::ViewWindow* window,
                                                   const port::gui::DeviceRect& rect, uint32_t paneId)
    : CPPlacardView(window, rect, paneId), mModule(module), mGroupe(*module.GetGroupe())
{
    mModule.bottomView = this;
}

VRLUserDizorodBottomView::~VRLUserDizorodBottomView()
{
    // Cleared only while it still points here, so that a view registered later is not lost.
    if (mModule.bottomView == this)
        mModule.bottomView = nullptr;
}

void VRLUserDizorodBottomView::Draw(CPGraphicEnv& env, Rect frame, Rect update)
{
    Rect button = frame;
    // Measured in the view's own coordinates, as in Click, so the drawn button and the clickable
    // area end together at 80.
    button.right = kPrefsButtonWidth;
    CPPlacardView::Draw(env, button, update);
    ResetGraphicEnv(env);
    SetTextStyle(env, 1, 9, 0, 0);
    SetForeColor(env, 0, 0, 0);
    DrawString(env, int16_t(frame.left + 6), int16_t(frame.top + 12),
               Str255::FromStringTable(kTextsList, kTextPreferences).GetPtr());
    DrawDownTriangle(env, int16_t(kPrefsButtonWidth - 15), int16_t(frame.top + 6), 7);
    Rect rest = frame;
    // Starts at 79, one pixel inside the button, so the two placards overlap there.
    rest.left = kPrefsButtonWidth - 1;
    CPPlacardView::Draw(env, rest, update);
}

bool VRLUserDizorodBottomView::Click(CPGraphicEnv&, Point where, int16_t, int16_t, int32_t)
{
    if (where.h >= kPrefsButtonWidth)
        return false;
    const auto panes = SortedGroupePrefsPanes();
    CPMenu menu;
    for (const auto& pane : panes)
        menu.AppendItem(pane.second, true, false);
    Rect frame;
    GetFrame(frame);
    const int16_t chosen = menu.PopUp(0, this, Point{frame.bottom, frame.left}, nullptr, nullptr);
    // Rows count from 1 and the vector from 0: row 3 reads panes[2]. A result below 1 opens
    // nothing.
    if (chosen < 1 || size_t(chosen) > panes.size())
        return false;
    const int16_t number = panes[size_t(chosen - 1)].first;
    if (number > 0) {
        mGroupe.SetPreferencesPane(PaneOfNumber(number));
        mGroupe.RunPreferencesDialog(0);
    }
    return false;
}

bool VRLUserDizorodBottomView::GetTextAt(Point, Str255& text, Rect& area)
{
    text = Str255::FromStringTable(kHelpList, kTextBottomHelp);
    GetFrame(area);
    return true;
}
