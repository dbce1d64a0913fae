/*
 * Pops up a menu built anew at each click from the header's present columns, the font and size
 * menus and the group's presentations, then applies the one choice made. Column and presentation
 * changes go to the header, font and size changes to the module. The order in which the menu is
 * filled fixes the item numbers the choice is decoded by, so both halves of Click must change
 * together.
 */
#include "modules/reports/VRLDetailDisplayView.h"

#include "foundation/CPResourceSet.h"
#include "model/group/VRLUserPreferences.h"
#include "modules/reports/VRLDetail.h"
#include "modules/reports/VRLDetailHeaderView.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/CPMenu.h"
#include "ui/views/ShapeDrawing.h"

#include <vector>

namespace {

constexpr int16_t kHelpList = 402;
constexpr int16_t kTextDisplayHelp = 41; // 40241
constexpr int16_t kViewTextsList = 274;
constexpr int16_t kTextPolice = 4; // 27404
constexpr int16_t kTextTaille = 5; // 27405

} // namespace

VRLDetailDisplayView::VRLDetailDisplayView(VRLDetail& module, port::gui::ViewWindow* parent,
                                           const port::gui::DeviceRect& frame, uint32_t childId)
    : CPPlacardView(parent, frame, childId), mModule(module), mFonts(std::make_unique<CPTextFontsMenu>()),
      mSizes(std::make_unique<CPTextSizesMenu>())
{
    // The module finds its button through this pointer; the destructor clears it.
    mModule.displayView = this;
}

VRLDetailDisplayView::~VRLDetailDisplayView()
{
    // Cleared only while it still points here, so a button made later keeps its place.
    if (mModule.displayView == this)
        mModule.displayView = nullptr;
}

void VRLDetailDisplayView::Draw(CPGraphicEnv& env, Rect frame, Rect update)
{
    CPPlacardView::Draw(env, frame, update);
    DrawDownTriangle(env, int16_t(frame.left + 4), int16_t(frame.top + 6), 7);
}

// Takes each click as handled, including one without a header or without a choice.
bool VRLDetailDisplayView::Click(CPGraphicEnv&, Point, int16_t, int16_t, int32_t)
{
    VRLDetailHeaderView* header = mModule.headerView;
    if (header == nullptr)
        return true;
    CPMenu menu;
    std::vector<int16_t> columns;
    const int32_t count = header->CountColumns();
    for (int16_t index = 1; index <= count; ++index) {
        int16_t id = 0;
        bool visible = false;
        Str255 title;
        header->GetColumnTitleInfo(index, id, visible, title.GetPtr());
        // Skipped columns get no menu item and no entry in columns, so item k always stands for
        // columns[k - 1].
        if (id <= 0 || title.GetLength() == 0 || IsDetailHiddenColumn(id))
            continue;
        menu.AppendItem(title, true, visible);
        columns.push_back(id);
    }
    mFonts->CheckFont(mModule.GetFont());
    mSizes->CheckSize(mModule.GetFontSize());
    menu.AppendSeparator();
    menu.AppendSubMenu(Str255::FromStringTable(kViewTextsList, kTextPolice), 0, mFonts.get());
    menu.AppendSubMenu(Str255::FromStringTable(kViewTextsList, kTextTaille), 0, mSizes.get());
    // The module's presentations are the group's: listed once.
    CPResourceSet* layouts = mModule.GetListColumnsSet();
    CPListHeaderView::BuildHeaderMenu(menu, layouts, nullptr);

    Rect frame;
    GetFrame(frame);
    int16_t menuId = 0, item = 0;
    // The menu opens at the button's lower edge: the point gives the vertical place first, as the
    // height of the frame.
    const int16_t chosen = menu.PopUp(0, this, Point{int16_t(frame.bottom - frame.top), 1}, &menuId, &item);
    if (chosen <= 0)
        return true;
    const auto n = int16_t(columns.size());
    // The numbering runs on after the n columns: separator n + 1, fonts n + 2, sizes n + 3. With 6
    // columns, item 10 is therefore the first presentation item, passed on as 1.
    if (chosen <= n) {
        header->ToggleColumnById(columns[size_t(chosen - 1)]);
        header->FitToWidth();
        header->RefreshNow();
        header->RefreshListView();
    } else if (menuId == CPTextFontsMenu::kMenuId) {
        Str255 face;
        mFonts->GetItemText(item, face);
        mModule.SetFontByName(face);
    } else if (menuId == CPTextSizesMenu::kMenuId) {
        const int16_t size = mSizes->GetSize(item);
        // An item that gives no positive size sets 12.
        mModule.SetFontSize(size > 0 ? size : 12);
    } else if (chosen > n + 3) {
        bool origin = false;
        // Stays at -1, -1 unless the group remembers a window position.
        Point position{-1, -1};
        if (CurrentGroupe != nullptr)
            if (WindowPosition* remembered = CurrentGroupe->GetWindowPosition1())
                position = Point{int16_t(remembered->v), int16_t(remembered->h)};
        const Str255 name = Str255::FromStringTable(kDetailPresentationList, kTextDetailPresentation);
        if (CPListHeaderView::DoHeaderMenuChoice(*header, layouts, nullptr, int16_t(chosen - (n + 3)),
                                                 name.GetPtr(), origin, position)) {
            if (origin)
                header->ResetColumns();
            else
                header->DefineColumns();
            header->RefreshNow();
            header->RefreshListView();
        }
    }
    return true;
}

bool VRLDetailDisplayView::GetTextAt(Point, Str255& text, Rect& area)
{
    text = Str255::FromStringTable(kHelpList, kTextDisplayHelp);
    GetFrame(area);
    return true;
}
