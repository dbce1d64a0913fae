/*
 * Builds the columns of a standard list from a fixed catalogue merged with the saved layout, and
 * turns clicks on titles into sort keys. The keys, font and size live in the owner: the header
 * reads them when drawing, writes changes through the owner's setters, and refreshes when the
 * owner broadcasts. ReadColumns must therefore be followed by DefineColumns, which restores titles
 * and visibility rules and passes the saved font to the owner. The owner must outlive the header.
 */
#include "modules/reports/views/VRLStdListHeaderView.h"

#include "foundation/PStringFunctions.h"
#include "foundation/Str255.h"
#include "modules/register/RegisterDrawing.h"
#include "modules/register/VRLListHeaderView.h"
#include "modules/reports/views/VRLStdListOwner.h"
#include "modules/reports/views/VRLStdListView.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/CPMenu.h"
#include "ui/views/ShapeDrawing.h"
#include "ui/views/TextStyle.h"

#include <algorithm>

namespace {

constexpr int16_t kColumnTitlesList = 361; // title of column n: 36101 + n
constexpr int16_t kHelpList = 402;         // help of column n: 40205 + n
// Titles stop growing here while the cells follow the owner's size: a text size of 18 gives titles
// of 12, a size of 9 gives titles of 9.
constexpr int16_t kMaxTitleSize = 12;
constexpr int16_t kNoteColumn = 4;
constexpr int16_t kEnclosureColumn = 5;
constexpr int16_t kFirstColumn = 1;

// One row of the catalogue, passed field by field to DefineColumn. Equal minWidth and maxWidth, as
// in columns 1, 4, 5 and 23, leave no room for resizing.
struct StdColumn {
    int16_t id;
    bool forced;
    bool shownFirst;
    int16_t width, minWidth, maxWidth;
    uint16_t flags;
    // The id of the column this one goes in front of, not a position: 18, 19, 26 and 29 all name
    // column 23.
    int16_t before; // 0: at the end
};

// The catalogue in its order (ids 27 and 28 are not used).
constexpr StdColumn kCatalogue[] = {
    {1, true, true, 15, 15, 15, 0x1002, 0},  {3, false, false, 58, 45, 80, 0, 0},
    {2, false, true, 58, 45, 80, 0, 0},      {4, false, true, 18, 18, 18, 2, 7},
    {5, false, false, 18, 18, 18, 2, 7},     {6, false, false, 50, 20, 200, 5, 0},
    {7, false, true, 50, 20, 200, 0x100, 0}, {8, false, true, 100, 10, 200, 0, 0},
    {30, false, true, 100, 10, 200, 0, 9},   {24, false, false, 100, 10, 200, 0, 9},
    {25, false, false, 100, 10, 200, 0, 9},  {9, false, true, 90, 20, 200, 0, 0},
    {10, false, true, 60, 20, 200, 0, 0},    {11, false, false, 50, 20, 200, 0, 0},
    {12, false, false, 70, 20, 200, 1, 0},   {13, false, false, 70, 20, 200, 1, 0},
    {29, false, false, 70, 20, 200, 1, 23},  {14, false, false, 50, 20, 200, 5, 0},
    {15, false, false, 50, 20, 200, 0, 0},   {16, false, false, 58, 45, 80, 0, 0},
    {17, false, false, 58, 45, 80, 0, 0},    {26, false, false, 100, 10, 200, 0, 23},
    {18, false, false, 70, 20, 200, 1, 23},  {19, false, false, 70, 20, 200, 1, 23},
    {20, false, true, 70, 20, 200, 1, 0},    {21, false, false, 70, 20, 200, 1, 0},
    {22, false, false, 70, 20, 200, 1, 0},   {23, true, true, 15, 15, 15, 0, 0},
};

// Columns whose help string belongs to other panes of the register.
bool HasNoHelp(int16_t id)
{
    return id == 26 || id == 29 || id == 30 || id < 1 || id > 30;
}

} // namespace

VRLStdListHeaderView::VRLStdListHeaderView(VRLStdListOwner* owner, port::gui::ViewWindow* parent,
                                           const port::gui::DeviceRect& frame, uint32_t childId)
    : OperationListHeaderView(parent, frame, childId), mOwner(owner)
{
    owner->SetHeaderView(this);
    owner->AddListener(this, false);
}

VRLStdListHeaderView::~VRLStdListHeaderView()
{
    // Another header may have taken the entry since; it must not be cleared for that one.
    if (mOwner->GetHeaderView() == this)
        mOwner->SetHeaderView(nullptr);
}

CPListWithHeaderView* VRLStdListHeaderView::GetListView()
{
    return mOwner->GetListView();
}

bool VRLStdListHeaderView::GetSortCriterion(int16_t columnId, uint8_t& criterion)
{
    return GetColumnSortKey(columnId, criterion);
}

void VRLStdListHeaderView::RelayOut()
{
    int16_t width = 0, height = 0;
    GetSize(width, height);
    // The size has not changed; the call only makes the header lay its columns out again.
    FrameResized(width, height);
}

void VRLStdListHeaderView::DefineColumns()
{
    // The rules below work on existing columns, so the whole catalogue is defined first. Title
    // strings count from id + 1: column 7 takes string 8.
    for (const StdColumn& column : kCatalogue) {
        const Str255 title = Str255::FromStringTable(kColumnTitlesList, int16_t(column.id + 1));
        DefineColumn(column.id, column.forced, column.shownFirst, column.width, column.minWidth,
                     column.maxWidth, title.GetPtr(), column.flags, column.before);
    }
    // The single amount column and the expense and income pair exclude each other. The amount
    // column decides: if a saved layout shows it, the pair is hidden, otherwise both of the pair
    // are shown.
    const bool montant = IsVisibleById(kColumnMontant);
    SetVisibleById(kColumnDepense, !montant);
    SetVisibleById(kColumnRecette, !montant);
    // Done after the choice above so that a column that is never shown stays hidden whatever the
    // layout or that choice says.
    for (const StdColumn& column : kCatalogue)
        if (IsNeverShownColumn(column.id))
            SetVisibleById(column.id, false);
    // The title has a placeholder for the currency name, so it is filled in again over the plain
    // title set by the loop.
    Str255 title = Str255::FromStringTable(kColumnTitlesList, int16_t(kColumnConverted + 1)), name;
    mOwner->GetDeviseName(name);
    ReplacePlaceholder(title.GetPtr(), 1, name.GetPtr());
    SetColumnTitle(IndexOfId(kColumnConverted), title.GetPtr());
    // The font goes from the header's saved layout to the owner here. The owner's setters hand it
    // back to the header and broadcast the change.
    mOwner->SetFontId(GetFontId());
    mOwner->SetTextSize(GetFontSize());
    FitColumnsToTexts();
    RelayOut();
}

void VRLStdListHeaderView::PrepareCellTextStyle(CPGraphicEnv& env)
{
    SetTextStyle(env, mOwner->GetFontId(), mOwner->GetTextSize(), 0, 0);
}

void VRLStdListHeaderView::ReadColumns(CPStream& stream)
{
    // The saved columns must be in place before the catalogue is merged into them.
    CPListHeaderView::ReadColumns(stream);
    DefineColumns();
}

void VRLStdListHeaderView::PrepareTitleStyle(CPGraphicEnv& env, int16_t, int16_t id, ConstPStr, uint16_t,
                                             bool& pressed)
{
    SetForeColor(env, 0, 0, 0);
    uint8_t criterion = 0, primary = 0, secondary = 0;
    mOwner->GetSortCriteria(primary, secondary);
    // A column without a sort key may leave criterion at 0, so `sorted` is tested before any
    // comparison with the owner's keys.
    const bool sorted = GetSortCriterion(id, criterion);
    SetTextStyle(env, mOwner->GetFontId(), std::min(mOwner->GetTextSize(), kMaxTitleSize),
                 sorted && criterion == primary ? kTextStyleItalic : 0, 0);
    // The primary key shows as an italic title, the secondary key as a pressed one.
    pressed = sorted && criterion == secondary;
}

void VRLStdListHeaderView::DrawColumnTitle(CPGraphicEnv& env, int16_t index, int16_t id, ConstPStr title,
                                           uint16_t flags, const Rect& rect)
{
    // The note and enclosure columns are too narrow for words and get an icon. With rect.left 40
    // and rect.bottom 20, the note icon is placed at 44, 7.
    if (id != kNoteColumn && id != kEnclosureColumn) {
        CPListHeaderView::DrawColumnTitle(env, index, id, title, flags, rect);
        return;
    }
    DrawIconTitle(env, index, id, title, flags, rect, id == kNoteColumn ? kIconNote : kIconEnclosure,
                  int16_t(rect.left + (id == kNoteColumn ? 4 : 5)), int16_t(rect.bottom - 13));
}

bool VRLStdListHeaderView::ColumnTitleClicked(CPGraphicEnv&, int16_t index, Point)
{
    uint8_t criterion = 0, primary = 0, secondary = 0;
    if (!GetSortCriterion(GetColumnId(index), criterion))
        return false;
    mOwner->GetSortCriteria(primary, secondary);
    SortKeysAfterClick(criterion, primary, secondary);
    // The new keys go to the owner, whose broadcast brings the refresh; nothing is redrawn here.
    mOwner->SetSortCriteria(primary, secondary);
    return true;
}

bool VRLStdListHeaderView::ColumnTitleHeld(CPGraphicEnv&, int16_t index, Point)
{
    const int16_t id = GetColumnId(index);
    uint8_t criterion = 0, primary = 0, secondary = 0;
    // A column without a sort key gets no menu at all, so it cannot be hidden from here either.
    if (!GetSortCriterion(id, criterion))
        return false;
    mOwner->GetSortCriteria(primary, secondary);
    CPMenu menu;
    BuildTitleMenu(menu, criterion, primary, secondary, id != kFirstColumn && id != kColumnState);
    const int16_t choice = PopUpUnderTitle(menu, index);
    if (choice == kMenuPrimary) {
        // The former primary key becomes the secondary one. With keys 3 and 5, a column of key 7
        // gives 7 and 3 here, but 3 and 7 for the secondary choice below.
        mOwner->SetSortCriteria(criterion, primary);
        return true;
    }
    if (choice == kMenuSecondary) {
        mOwner->SetSortCriteria(primary, criterion);
        return true;
    }
    if (choice == kMenuHide)
        HideColumnById(id);
    // Hiding a column, or closing the menu without a choice, leaves the sort as it was and answers
    // false.
    return false;
}

void VRLStdListHeaderView::TrackColumnResize(CPGraphicEnv& env, int16_t index, Point start)
{
    CPListHeaderView::TrackColumnResize(env, index, start);
    RelayOut();
}

bool VRLStdListHeaderView::GetColumnHelpText(int16_t, int16_t id, Str255& text)
{
    // Tested first because the id is used to compute the string's index: column 8 reads string 13.
    if (HasNoHelp(id))
        return false;
    text = Str255::FromStringTable(kHelpList, int16_t(5 + id));
    return true;
}

void VRLStdListHeaderView::ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                                           void*)
{
    if (sender != static_cast<CPBroadcaster*>(mOwner) || messageClass != kMsgClassStdList)
        return;
    // Another font or size: the dates and month names may need more room.
    if (message == kMsgStdListFontChanged && FitColumnsToTexts())
        RelayOut();
    if (message == kMsgStdListSortChanged || message == kMsgStdListFontChanged)
        RefreshNow();
}
