/*
 * Draws the register's bottom strip and turns a click in one of its four boxes into a menu whose
 * choice goes to the module or the account. The view keeps no figures or modes of its own: labels,
 * totals and ticks are read from the module and the account at each draw or click. The module's
 * messages then trigger the redraw, so a menu handler changes the module and leaves the repaint to
 * ListenToMessage. Boxes are told apart by kBoxRight, which Draw, Click and the menu positions
 * share.
 */
#include "modules/register/VRLListBottomView.h"

#include "foundation/CPViewServices.h"
#include "foundation/PStringFunctions.h"
#include "foundation/SystemUtilities.h"
#include "model/account/AccountFilterSets.h"
#include "model/account/RecordOrderings.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLSelectionMaskSet.h"
#include "modules/register/RegisterDrawing.h"
#include "modules/register/VRLCompteList.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/CPMenu.h"
#include "ui/views/TextDrawing.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int16_t kWordsList = 374;
constexpr int16_t kPrefsText = 33;     // 37433 "Préférences"
constexpr int16_t kColourText = 35;    // 37435 "Couleur"
constexpr int16_t kSelectionText = 36; // 37436 "Sélection"
constexpr int16_t kPrefsPaneList = 370;
constexpr int16_t kPrefsPaneCount = 19;
constexpr int16_t kBottomViewRegisterWordsList = 436;
constexpr int16_t kSidesText = 31; // 43631 " (-^2 * +^3)"
// Box 4's label and box 5's template by counter mode.
constexpr int16_t kModeLabels[] = {21, 25, 27, 29, 23};
constexpr int16_t kModeTemplates[] = {22, 26, 28, 30, 24};
constexpr int16_t kColourMenu = 43;
constexpr int16_t kCounterMenu = 48;
constexpr int16_t kSelectionMenu = 49;
// Items of the menu resource that come before the stored selections; SelectionMenu subtracts them
// to find which selection was chosen.
constexpr int16_t kSelectionFixedCount = 4;
// Indexed by menu position minus 1. The order is not numeric at the end: item 5 is kind 8 and item
// 6 is kind 4.
constexpr uint8_t kColourKinds[] = {0, 1, 2, 3, 8, 4};
constexpr int16_t kFontSize = 9;
constexpr int16_t kBaseline = 12;
constexpr int16_t kTextInset = 6;
constexpr int32_t kCmdSelectionDetail = 1106;

void ReplaceFirst(Str255& text, int digit, const Str255& value)
{
    ReplacePlaceholder(text.GetPtr(), digit, value.GetPtr());
}

} // namespace

// A position outside 1 to 6 gives kind 0, the same as item 1.
uint8_t ColourKindOfMenuItem(int16_t item)
{
    return item >= 1 && item <= 6 ? kColourKinds[item - 1] : uint8_t(0);
}

// The reverse search in kColourKinds: kind 8 gives item 5, while kind 5, absent from the table,
// falls back to item 2.
int16_t MenuItemOfColourKind(uint8_t kind)
{
    for (int16_t item = 1; item <= 6; ++item)
        if (kColourKinds[item - 1] == kind)
            return item;
    return 2; // kinds without an item of their own
}

// Registers with the module twice over: as a listener for its messages, and as its bottomView.
VRLListBottomView::VRLListBottomView(VRLCompte* compte, VRLCompteList* module, port::gui::ViewWindow* parent,
                                     const port::gui::DeviceRect& frame, uint32_t childId)
    : CPPlacardView(parent, frame, childId), mCompte(compte), mModule(module)
{
    module->AddListener(this, false);
    module->bottomView = this;
}

VRLListBottomView::~VRLListBottomView()
{
    // The pointer is cleared only while it still names this view, so destroying an old strip does
    // not detach one that has taken its place.
    if (mModule->bottomView == this)
        mModule->bottomView = nullptr;
}

// The counter mode indexes five-entry tables here and in GetFigureText, so it must stay within 0
// to 4; a new mode needs an entry in both.
Str255 VRLListBottomView::GetModeLabel()
{
    return Str255::FromStringTable(kBottomViewRegisterWordsList, kModeLabels[mModule->GetCounterMode()]);
}

// Fills the template of the current mode. The counting mode has three counts and returns early;
// the other modes show a net amount, followed by its two sides.
Str255 VRLListBottomView::GetFigureText()
{
    const uint8_t mode = mModule->GetCounterMode();
    Str255 text = Str255::FromStringTable(kBottomViewRegisterWordsList, kModeTemplates[mode]);
    if (mode == kCounterComptage) {
        ReplaceFirst(text, 1, FormatCount(int16_t(mModule->CountSelectedOperations())));
        ReplaceFirst(text, 2, FormatCount(uint32_t(mModule->GetOperationCount())));
        ReplaceFirst(text, 3, FormatCount(uint16_t(mCompte->GetOperationCount())));
        return text;
    }
    const MontantDepRec pair = mModule->GetCounterValue();
    const double credit = pair.credit, debit = pair.debit;
    ReplaceFirst(text, 1, FormatAmount(credit - debit));
    // The sides are appended only when one of them is not zero. With a credit of 100 and a debit
    // of 30, the net is 70 and the sides read 30 after the minus and 100 after the plus. Absolute
    // values are used because the template already holds the signs.
    if (credit != 0.0 || debit != 0.0) {
        Str255 sides = Str255::FromStringTable(kBottomViewRegisterWordsList, kSidesText);
        InsertPString(text.GetPtr(), int16_t(text.GetLength() + 1), sides.GetPtr());
        ReplaceFirst(text, 2, FormatAmount(std::abs(debit)));
        ReplaceFirst(text, 3, FormatAmount(std::abs(credit)));
    }
    return text;
}

void VRLListBottomView::Draw(CPGraphicEnv& env, Rect frame, Rect)
{
    ResetGraphicEnv(env);
    // The order of the texts is the order of the boxes, from left to right.
    const Str255 texts[] = {
        Str255::FromStringTable(kWordsList, kPrefsText), Str255::FromStringTable(kWordsList, kColourText),
        Str255::FromStringTable(kWordsList, kSelectionText), GetModeLabel(), GetFigureText()};
    int16_t left = frame.left;
    for (int box = 0; box < 5; ++box) {
        // The first four right edges are fixed positions, not offsets from frame.left; the figure
        // takes whatever width remains.
        const int16_t right = box < 4 ? kBoxRight[box] : frame.right;
        const Rect rect{frame.top, left, frame.bottom, right};
        CPPlacardView::Draw(env, rect, rect);
        SetTextStyle(env, kFontIdGeneva, kFontSize, 0, 0);
        SetForeColor(env, 0, 0, 0);
        DrawString(env, int16_t(left + kTextInset), int16_t(frame.top + kBaseline), texts[box].GetPtr());
        if (box < 4)
            DrawPopupArrow(env, int16_t(right - 15), int16_t(frame.top + 6));
        // Neighbouring boxes overlap by one pixel so that they share a border: with a left edge of
        // 0, the first runs from 0 to 80 and the second starts at 79.
        left = int16_t(right - 1);
    }
}

// The right edges are exclusive: h = 79 opens the first menu and h = 80 the second. A click on the
// figure, from 320 on, opens nothing.
bool VRLListBottomView::Click(CPGraphicEnv&, Point where, int16_t, int16_t, int32_t)
{
    const bool shift = (GetModifierKeys() & kModifierShift) != 0;
    const int16_t h = where.h;
    SetCursorById(kCursorArrow);
    if (h < kBoxRight[0])
        PrefsMenu(where);
    else if (h < kBoxRight[1])
        ColourMenu(where);
    else if (h < kBoxRight[2])
        SelectionMenu(where, shift);
    else if (h < kBoxRight[3])
        CounterMenu(where);
    return false;
}

void VRLListBottomView::PrefsMenu(Point)
{
    struct Item {
        int16_t number;
        Str255 name;
    };
    // The menu is sorted by name, so each name keeps its pane number to lead from the chosen
    // position back to the pane.
    std::vector<Item> items;
    for (int16_t n = 1; n <= kPrefsPaneCount; ++n)
        items.push_back({n, Str255::FromStringTable(kPrefsPaneList, n)});
    // Names that compare equal stay in pane order.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        return CompareTexts(a.name.GetPtr(), b.name.GetPtr()) < 0;
    });
    CPMenu menu;
    for (const Item& item : items)
        menu.AppendItem(item.name, true, false);
    // The point is given as vertical, then horizontal: the menu opens at the strip's height, at
    // the left edge of its box.
    const int16_t choice = menu.PopUp(0, this, Point{GetHeight(), 0}, nullptr, nullptr);
    if (choice < 1 || choice > int16_t(items.size()))
        return;
    // The pane is set before the command is sent, so that the preferences find it already chosen.
    mCompte->SetPropertiesPane(items[size_t(choice - 1)].number);
    mCompte->ObeyCommand(kCmdComptePreferences);
}

void VRLListBottomView::ColourMenu(Point)
{
    CPMenu menu;
    AppendMenuResource(menu, kColourMenu);
    menu.CheckItem(MenuItemOfColourKind(mModule->GetColourMode()));
    const int16_t choice = menu.PopUp(0, this, Point{GetHeight(), kBoxRight[0]}, nullptr, nullptr);
    if (choice > 0)
        mModule->SetColourMode(ColourKindOfMenuItem(choice));
}

void VRLListBottomView::SelectionMenu(Point, bool shift)
{
    CPMenu menu;
    AppendMenuResource(menu, kSelectionMenu);
    bool enabled = false, checked = false;
    // The first item follows the command's own status: it is enabled only when the command is
    // found and enabled.
    menu.EnableItem(1, mModule->FindCommandStatus(kCmdToutMontrer, &enabled, &checked) && enabled);
    int16_t fixed = kSelectionFixedCount;
    CPResourceSet& selections = mCompte->GetSelectionsSet();
    if (selections.Count() > 0) {
        menu.AppendSeparator();
        menu.AppendRecordNames(selections);
        // The separator takes a position too. With stored selections, fixed is 5, so item 6 gives
        // 6 - 5 = 1, the first of them.
        ++fixed;
    }
    const int16_t choice = menu.PopUp(0, this, Point{GetHeight(), kBoxRight[1]}, nullptr, nullptr);
    if (choice == 1) {
        mModule->ShowAllOperations();
    } else if (choice == 3) {
        mModule->AskDisplayMask();
    } else if (choice == 4) {
        mCompte->ObeyCommand(kCmdSelectionDetail);
    } else if (choice > fixed) {
        const int16_t id = selections.IdAt(int16_t(choice - fixed), true);
        if (!shift)
            mModule->ApplyStoredSelection(id);
    }
}

void VRLListBottomView::CounterMenu(Point)
{
    CPMenu menu;
    AppendMenuResource(menu, kCounterMenu);
    const uint8_t mode = mModule->GetListParams()->counterMode;
    // Modes 0 to 3 are items 1 to 4. kCounterReglement has no item of its own and ticks the first.
    if (mode <= 3)
        menu.CheckItem(int16_t(mode + 1));
    else if (mode == kCounterReglement)
        menu.CheckItem(1);
    const int16_t choice = menu.PopUp(0, this, Point{GetHeight(), kBoxRight[2]}, nullptr, nullptr);
    if (choice >= 1 && choice <= 4)
        mModule->SetCounterMode(uint8_t(choice - 1));
    else if (choice == 6)
        mModule->ResetCounter();
}

void VRLListBottomView::ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                                        void*)
{
    const uint8_t mode = mModule->GetCounterMode();
    const bool fromModule = sender == static_cast<CPBroadcaster*>(mModule);
    // Only these two modes show a figure that depends on the selected rows, so a change of
    // selection redraws the strip for them alone.
    const bool selectionMode = mode == kCounterAddition || mode == kCounterComptage;
    // Module messages count only when sent by this view's own module: 3 and 4 redraw in the
    // selection modes, 5 to 7 in every mode. List messages are taken whoever sends them.
    if (messageClass == kMsgClassCompteModule && fromModule &&
        (((message == 3 || message == 4) && selectionMode) || (message >= 5 && message <= 7)))
        RefreshNow();
    else if (messageClass == kMsgClassList &&
             (message == kMsgListCounterMode || (message == kMsgListSelection && selectionMode)))
        RefreshNow();
}
