/*
 * Runs the column header of the detail: it defines the columns, shows or hides them from the
 * module's settings, and turns clicks and menu choices on the titles into sorts, hidden columns or
 * another display currency. One table holds each column's widths and sort key, and lookups go
 * through the column id because positions differ from ids. State such as the sort key, font and
 * currency lives in the module, which the view changes through setters and listens to for
 * redrawing. The amount appears either as one column or as an expense and income pair, and several
 * methods keep the two forms exclusive.
 */
#include "modules/reports/VRLDetailHeaderView.h"

#include "foundation/CPViewServices.h"
#include "foundation/PStringFunctions.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/VRLUserPreferences.h"
#include "modules/register/OperationListCells.h"
#include "modules/register/RegisterDrawing.h"
#include "modules/reports/VRLDetail.h"
#include "modules/reports/VRLDetailFilter.h"
#include "modules/reports/VRLDetailListView.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/CPMenu.h"
#include "ui/views/CursorAndMouse.h"
#include "ui/views/ShapeDrawing.h"
#include "ui/views/TextStyle.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <iterator>

namespace {

constexpr int16_t kColumnTitlesList = 361; // title of column id n: index n + 1
constexpr int16_t kHelpList = 402;         // help of column id n: index 5 + n
constexpr int16_t kTitleMenu = 45;
// These are item positions in the title menu. The separator added at run time takes position 5, so
// the currencies start at 6; adding an item to the menu resource would shift them.
constexpr int16_t kMenuPrimary = 1;
constexpr int16_t kMenuSecondary = 2;
constexpr int16_t kMenuHide = 4;
constexpr int16_t kMenuFirstDevise = 6;
constexpr int16_t kMaxTitleSize = 12;
constexpr uint16_t kArrowCursorFlag = 4096;

// A column with equal minimum and maximum widths, such as 18, 18, 18, leaves no room for resizing.
// Several columns may share a sort key: 20, 21 and 22 all use 7.
struct ColumnDefinition {
    int16_t id;
    bool fixed;
    bool shown;
    int16_t width, minWidth, maxWidth;
    uint16_t flags;
    int16_t anchor;
    int16_t sortKey; // -1: none
};

// The detail's columns in their default order.
constexpr ColumnDefinition kColumns[] = {
    {1, true, true, 15, 15, 15, kArrowCursorFlag, 0, -1},
    {3, false, false, 58, 45, 80, 0, 0, 1},
    {2, false, true, 58, 45, 80, 0, 0, 0},
    {4, false, true, 18, 18, 18, 0, 7, 18},
    {5, false, false, 18, 18, 18, 0, 7, 19},
    {6, false, false, 50, 20, 200, 5, 0, 2},
    {7, false, true, 50, 20, 200, 256, 0, 3},
    {28, false, true, 100, 10, 200, 0, 23, 23},
    {8, false, true, 100, 10, 200, 0, 0, 4},
    {30, false, true, 100, 10, 200, 0, 9, 22},
    {24, false, false, 100, 10, 200, 0, 9, 20},
    {25, false, false, 100, 10, 200, 0, 9, 21},
    {9, false, true, 90, 20, 200, 0, 0, 5},
    {10, false, true, 60, 20, 200, 0, 0, 6},
    {11, false, false, 50, 20, 200, 0, 0, 10},
    {12, false, false, 70, 20, 200, 1, 0, 11},
    {13, false, false, 70, 20, 200, 1, 0, 12},
    {29, false, false, 70, 20, 200, 1, 23, -1},
    {14, false, false, 50, 20, 200, 5, 0, 9},
    {15, false, false, 50, 20, 200, 0, 0, 13},
    {16, false, false, 58, 45, 80, 0, 0, 15},
    {17, false, false, 58, 45, 80, 0, 0, 16},
    {26, false, false, 100, 10, 200, 0, 23, 24},
    {18, false, false, 70, 20, 200, 1, 23, 17},
    {19, false, false, 70, 20, 200, 1, 23, 14},
    {20, false, true, 70, 20, 200, 1, 0, 7},
    {21, false, false, 70, 20, 200, 1, 0, 7},
    {22, false, false, 70, 20, 200, 1, 0, 7},
    {27, false, false, 70, 20, 200, 1, 23, -1},
    {23, true, true, 15, 15, 15, 0, 0, 8},
};

// DefineColumns hides these after the defaults are set, but before the module's own choices, so a
// detail can still ask for one of them.
constexpr int16_t kHiddenColumns[] = {11, 12, 13, 29, 24, 25};

const ColumnDefinition* FindDefinition(int16_t id)
{
    for (const ColumnDefinition& column : kColumns)
        if (column.id == id)
            return &column;
    return nullptr;
}

// The split and state columns get an empty title without a look at the string table. For the
// others the index is one above the id, so column 7 reads string 8.
Str255 ColumnTitle(int16_t id)
{
    if (id == kDetailColumnSplit || id == kDetailColumnState)
        return Str255();
    return Str255::FromStringTable(kColumnTitlesList, int16_t(id + 1));
}

} // namespace

// Returns false, with key untouched, for an unknown column and for one marked -1. The sign is
// tested before the cast, which would otherwise turn -1 into key 255.
bool GetDetailColumnSortKey(int16_t columnId, uint8_t& key)
{
    const ColumnDefinition* column = FindDefinition(columnId);
    if (column == nullptr || column->sortKey < 0)
        return false;
    key = uint8_t(column->sortKey);
    return true;
}

bool IsDetailHiddenColumn(int16_t columnId)
{
    return std::find(std::begin(kHiddenColumns), std::end(kHiddenColumns), columnId) !=
           std::end(kHiddenColumns);
}

VRLDetailHeaderView::VRLDetailHeaderView(VRLDetail& module, port::gui::ViewWindow* parent,
                                         const port::gui::DeviceRect& frame, uint32_t childId)
    : CPListHeaderView(parent, frame, childId), mModule(module)
{
    // The module keeps a plain pointer to this view, which the destructor takes back.
    module.AddListener(this, false);
    module.headerView = this;
}

VRLDetailHeaderView::~VRLDetailHeaderView()
{
    // Cleared only if it still points here, so that destroying an old header does not detach a
    // newer one that has registered since.
    if (mModule.headerView == this)
        mModule.headerView = nullptr;
}

CPListWithHeaderView* VRLDetailHeaderView::GetListView()
{
    return mModule.listView;
}

// Reads the fields straight from the packed item array. Positions start at 1, so position 3 is
// found two item sizes from the beginning. An empty array or a position out of range is left to
// the base class.
void VRLDetailHeaderView::GetColumnLayout(int16_t index, int16_t& id, bool& visible, int16_t& width,
                                          uint16_t& flags)
{
    const CPListHeaderColumns& columns = GetColumns();
    const uint8_t* items = columns.PeekItems();
    if (items == nullptr || index < 1 || uint32_t(index) > columns.GetCount()) {
        CPListHeaderView::GetColumnLayout(index, id, visible, width, flags);
        return;
    }
    const uint8_t* item = items + size_t(index - 1) * sizeof(CPListHeaderItem);
    // The fields are copied out byte by byte, as a raw byte pointer gives no promise of alignment
    // for wider types.
    std::memcpy(&id, item + offsetof(CPListHeaderItem, id), sizeof id);
    visible = item[offsetof(CPListHeaderItem, visible)] != 0;
    std::memcpy(&width, item + offsetof(CPListHeaderItem, width), sizeof width);
    std::memcpy(&flags, item + offsetof(CPListHeaderItem, flags), sizeof flags);
}

// A column that is not defined has no position of 1 or more and is passed over silently, so
// callers need not check first.
void VRLDetailHeaderView::SetVisibleById(int16_t id, bool visible)
{
    const int16_t index = IndexOfId(id);
    if (index >= 1)
        SetColumnVisible(index, visible);
}

bool VRLDetailHeaderView::IsVisibleById(int16_t id)
{
    const int16_t index = IndexOfId(id);
    return index >= 1 && IsColumnVisible(index);
}

// Keeps the single amount and the expense and income pair exclusive. Hiding the single amount
// shows the pair; hiding either half hides both and brings the single amount back. Other columns
// simply flip.
void VRLDetailHeaderView::ToggleColumnById(int16_t id)
{
    // Read once before anything changes, since the calls below use the old state for both forms.
    const bool visible = IsVisibleById(id);
    if (id == kDetailColumnMontant) {
        SetVisibleById(kDetailColumnMontant, !visible);
        SetVisibleById(kDetailColumnDepense, visible);
        SetVisibleById(kDetailColumnRecette, visible);
    } else if (id == kDetailColumnDepense || id == kDetailColumnRecette) {
        SetVisibleById(kDetailColumnDepense, !visible);
        SetVisibleById(kDetailColumnRecette, !visible);
        SetVisibleById(kDetailColumnMontant, visible);
    } else {
        SetVisibleById(id, !visible);
    }
}

void VRLDetailHeaderView::FitToWidth()
{
    Rect frame;
    GetFrame(frame);
    FitColumns(frame.right - frame.left);
}

void VRLDetailHeaderView::FollowDevise()
{
    const FourCharCode display = mModule.GetDevise();
    // The converted column would repeat the amounts when the display currency is the source one,
    // so it shows only when a display currency is set and differs.
    SetVisibleById(kDetailColumnConverted, display != 0 && display != mModule.GetSourceDevise());
}

// The steps go from general to particular, and later ones override earlier ones: table defaults,
// fixed hiding, then the module's sign, balance, account, shown and hidden columns. Moving a step
// changes which rule wins.
void VRLDetailHeaderView::DefineColumns()
{
    for (const ColumnDefinition& column : kColumns) {
        const Str255 title = ColumnTitle(column.id);
        DefineColumn(column.id, column.fixed, column.shown, column.width, column.minWidth, column.maxWidth,
                     title.GetPtr(), column.flags, column.anchor);
    }
    for (const int16_t id : {int16_t(1), int16_t(12), int16_t(13)})
        SetVisibleById(id, false);
    // The pair takes the opposite of the single amount's state, so exactly one form is on whatever
    // the visibility was before.
    const bool montant = IsVisibleById(kDetailColumnMontant);
    SetVisibleById(kDetailColumnDepense, !montant);
    SetVisibleById(kDetailColumnRecette, !montant);
    Str255 title = ColumnTitle(kDetailColumnConverted);
    Str255 name;
    mModule.GetDeviseName(name);
    // The currency name replaces the placeholder inside title's own buffer, so this must come
    // before the title is handed to the column.
    ReplacePlaceholder(title.GetPtr(), 1, name.GetPtr());
    if (const int16_t index = IndexOfId(kDetailColumnConverted); index >= 1)
        SetColumnTitle(index, title.GetPtr());
    FollowDevise();
    for (const int16_t id : kHiddenColumns)
        SetVisibleById(id, false);
    // Any sign other than 2 forces the single amount column; sign 2 keeps the form settled above.
    if (mModule.GetSign() != 2) {
        SetVisibleById(kDetailColumnMontant, true);
        SetVisibleById(kDetailColumnDepense, false);
        SetVisibleById(kDetailColumnRecette, false);
    }
    if (mModule.GetShowSoldeColumn())
        SetVisibleById(kDetailColumnSolde, true);
    if (mModule.GetShowCompteColumn())
        SetVisibleById(kDetailColumnCompte, true);
    if (mModule.GetShownColumn() >= 1)
        SetVisibleById(mModule.GetShownColumn(), true);
    // Comes after the shown column, so a column named in both settings ends up hidden.
    if (mModule.GetHiddenColumn() >= 1)
        SetVisibleById(mModule.GetHiddenColumn(), false);
    uint8_t key = 0;
    if (mModule.GetSortColumn() >= 1 && GetDetailColumnSortKey(mModule.GetSortColumn(), key))
        mModule.SortBy(key);
    // The module has to receive the header's font first, because PrepareCellTextStyle reads it
    // back from the module. Widths are then fitted to the texts, and last to the frame.
    mModule.SetFont(GetFontId());
    mModule.SetFontSize(GetFontSize());
    FitColumnsToTexts();
    FitToWidth();
}

// The date column also gets the opening text among its candidates, so that fitting the widths can
// allow for it.
void VRLDetailHeaderView::GetColumnTexts(int16_t id, std::vector<Str255>& texts)
{
    GetOperationListColumnTexts(id, texts);
    if (id == kDetailColumnDate)
        texts.push_back(Str255::FromUtf8(kOpeningDateText));
}

void VRLDetailHeaderView::PrepareCellTextStyle(CPGraphicEnv& env)
{
    SetTextStyle(env, mModule.GetFont(), mModule.GetFontSize(), 0, 0);
}

void VRLDetailHeaderView::ResetColumns()
{
    RemoveAllColumns();
    DefineColumns();
}

// The definitions are applied again after reading, so the module's settings override the
// visibility that came from the stream.
void VRLDetailHeaderView::ReadColumns(CPStream& stream)
{
    CPListHeaderView::ReadColumns(stream);
    DefineColumns();
}

void VRLDetailHeaderView::PrepareTitleStyle(CPGraphicEnv& env, int16_t, int16_t id, ConstPStr, uint16_t,
                                            bool& pressed)
{
    SetForeColor(env, 0, 0, 0);
    uint8_t key = 0;
    // The title of the sorted column is drawn pressed. Columns sharing a key look pressed
    // together, as with 20, 21 and 22 under key 7.
    pressed = GetDetailColumnSortKey(id, key) && key == mModule.GetSortKey();
    // Titles follow the list's font but stop growing at 12: a list in size 18 has titles in 12,
    // one in size 9 has them in 9.
    SetTextStyle(env, mModule.GetFont(), std::min<int16_t>(mModule.GetFontSize(), kMaxTitleSize), 0, 0);
}

void VRLDetailHeaderView::DrawColumnTitle(CPGraphicEnv& env, int16_t index, int16_t id, ConstPStr title,
                                          uint16_t flags, const Rect& rect)
{
    if (id != kDetailColumnNote && id != kDetailColumnEnclosure) {
        CPListHeaderView::DrawColumnTitle(env, index, id, title, flags, rect);
        return;
    }
    // The note and enclosure columns show an icon instead of a text, so the bevel is drawn here,
    // with the pressed state that PrepareTitleStyle returns.
    bool pressed = false;
    PrepareTitleStyle(env, index, id, title, flags, pressed);
    DrawBevel(env, rect, IsColorContext(env), pressed);
    DrawRegisterIcon(env, id == kDetailColumnNote ? kIconNote : kIconEnclosure,
                     int16_t(rect.left + (id == kDetailColumnNote ? 4 : 5)), int16_t(rect.bottom - 13));
}

// Returns false for a column without a sort key, leaving the current sort as it is.
bool VRLDetailHeaderView::ColumnTitleClicked(CPGraphicEnv&, int16_t index, Point)
{
    uint8_t key = 0;
    if (!GetDetailColumnSortKey(GetColumnId(index), key))
        return false;
    mModule.SortBy(key);
    return true;
}

bool VRLDetailHeaderView::ColumnTitleHeld(CPGraphicEnv&, int16_t index, Point)
{
    const int16_t id = GetColumnId(index);
    uint8_t key = 0;
    if (!GetDetailColumnSortKey(id, key))
        return true; // no menu, no sort
    SetCursorById(kCursorArrow);
    CPMenu menu;
    AppendMenuResource(menu, kTitleMenu);
    // The current sort is ticked and disabled, since choosing it again would change nothing.
    if (key == mModule.GetSortKey()) {
        menu.CheckItem(kMenuPrimary);
        menu.EnableItem(kMenuPrimary, false);
    }
    // The detail sorts by one key only.
    menu.EnableItem(kMenuSecondary, false);
    if (id == kDetailColumnSplit || id == kDetailColumnState)
        menu.EnableItem(kMenuHide, false);
    // Stays 0 without a current group or on another column. The loop below then does not run and
    // the currency test at the end fails, so CurrentGroupe is not dereferenced when null.
    const int16_t deviseCount =
        CurrentGroupe != nullptr && id == kDetailColumnConverted ? CurrentGroupe->GetDevisesSet().Count() : 0;
    if (id == kDetailColumnConverted) {
        menu.AppendSeparator();
        for (int16_t n = 1; n <= deviseCount; ++n) {
            Str255 name;
            CurrentGroupe->GetDeviseNameOfCode(CurrentGroupe->GetNthDeviseCode(n), name.GetPtr());
            menu.AppendItem(name, true, false);
        }
    }
    Rect frame;
    GetFrame(frame);
    // A Point holds the vertical value first: the menu opens at the bottom edge of the header, one
    // pixel inside the column's left side.
    const Point where{int16_t(frame.bottom - frame.top), int16_t(ColumnLeft(index) + 1)};
    const int16_t choice = menu.PopUp(0, this, where, nullptr, nullptr);
    if (choice == kMenuPrimary) {
        mModule.SortBy(key);
    } else if (choice == kMenuHide) {
        // Hiding an amount column switches to the other form, so the detail is not left without
        // amounts.
        if (id == kDetailColumnMontant || id == kDetailColumnDepense || id == kDetailColumnRecette)
            ToggleColumnById(id);
        else
            SetVisibleById(id, false);
        // The remaining columns take up the freed width, which moves the cells too, so both the
        // header and the list are redrawn.
        FitToWidth();
        RefreshNow();
        RefreshListView();
    } else if (id == kDetailColumnConverted && choice >= kMenuFirstDevise &&
               choice - kMenuFirstDevise < deviseCount) {
        // Turns the menu position back into a currency number counted from 1: choice 6 gives
        // currency 1, choice 8 gives 3.
        mModule.SetDevise(
            FourCharCode(CurrentGroupe->GetNthDeviseCode(int16_t(choice - kMenuFirstDevise + 1))));
    }
    return true;
}

void VRLDetailHeaderView::TrackColumnResize(CPGraphicEnv& env, int16_t index, Point start)
{
    CPListHeaderView::TrackColumnResize(env, index, start);
    // Resizing one column upsets the total, so the columns are fitted to the frame again once the
    // drag ends.
    FitToWidth();
}

bool VRLDetailHeaderView::GetColumnHelpText(int16_t, int16_t id, Str255& text)
{
    // Help exists for ids 1 to 25, at strings 6 to 30; columns 26 to 30 return false.
    if (id < 1 || id > 25)
        return false;
    text = Str255::FromStringTable(kHelpList, int16_t(5 + id));
    return true;
}

void VRLDetailHeaderView::ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                                          void*)
{
    // The view may hear other broadcasters, so messages are taken only from its own module.
    if (sender != static_cast<CPBroadcaster*>(&mModule))
        return;
    if (messageClass == kMsgClassModule && message == kMsgModuleDevise) {
        Str255 name;
        mModule.GetDeviseName(name);
        if (const int16_t index = IndexOfId(kDetailColumnConverted); index >= 1)
            SetColumnTitle(index, name.GetPtr());
        // A new currency may equal the source one or differ from it, so the converted column's
        // visibility is decided again.
        FollowDevise();
        RefreshNow();
    } else if (messageClass == kMsgClassDetail &&
               (message == kMsgDetailFont || message == kMsgDetailSortKey)) {
        // Another font or size: the dates and month names may need more room.
        if (message == kMsgDetailFont && FitColumnsToTexts())
            FitToWidth();
        RefreshNow();
    }
}
