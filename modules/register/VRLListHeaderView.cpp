/*
 * Keeps a fixed table of column definitions and adapts the header to the stored layout, the
 * display currency, the sort keys and the list's font. The constructor loads the layout;
 * InitColumns, which ReadColumns also runs, applies the table and visibility rules to it. From
 * then on the header and the module work both ways: clicks and menu choices set sort keys or
 * currency on the module, and the module's messages come back to ListenToMessage, which updates
 * titles and widths. Widths take two steps: FitColumns measures the amount columns, then
 * FrameResized decides whether those widths can be used in the current frame.
 */
#include "modules/register/VRLListHeaderView.h"

#include "foundation/CPErrorCode.h"
#include "foundation/CPException.h"
#include "foundation/CPViewServices.h"
#include "foundation/NotStoredTexts.h"
#include "foundation/PStringFunctions.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/OperationReader.h"
#include "model/account/OperationRecord.h"
#include "model/account/VRLCompte.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/VRLUserPreferences.h"
#include "modules/register/OperationListCells.h"
#include "modules/register/RegisterDrawing.h"
#include "modules/register/VRLCompteList.h"
#include "modules/register/VRLListView.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/CPMenu.h"
#include "ui/views/ShapeDrawing.h"
#include "ui/views/TextDrawing.h"
#include "ui/views/TextStyle.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int16_t kColumnTitlesList = 361; // title of column id n: index n + 1
constexpr int16_t kHelpList = 402;         // help of column id n: index 5 + n
// Menu choice number of the first currency. It depends on how many entries BuildTitleMenu and the
// separator put before the currencies, so a new entry there shifts it.
constexpr int16_t kMenuFirstDevise = 6;
// Limits the titles on screen only; printed titles take the list's full size.
constexpr int16_t kMaxScreenTitleSize = 12;
constexpr int16_t kDefaultListSize = 9;

struct ColumnDefinition {
    int16_t id;
    bool forced;
    bool shownFirst;
    int16_t width, minWidth, maxWidth;
    uint16_t flags;
    int16_t before;
    // Columns 20, 21 and 22 share key 7, so a sort by amount marks whichever of them is visible.
    int16_t sortKey; // -1: none
};

// The register's columns in their default order.
constexpr ColumnDefinition kColumns[] = {
    {1, true, true, 15, 15, 15, 0x1002, 0, -1}, {3, false, true, 58, 45, 80, 0, 0, 1},
    {2, false, true, 58, 45, 80, 0, 0, 0},      {4, false, true, 18, 18, 18, 2, 7, 18},
    {5, false, false, 18, 18, 18, 2, 7, 19},    {6, false, false, 50, 20, 200, 5, 0, 2},
    {7, false, true, 50, 20, 200, 0x100, 0, 3}, {8, false, true, 100, 10, 200, 0, 0, 4},
    {30, false, true, 100, 10, 200, 0, 9, 22},  {24, false, false, 100, 10, 200, 0, 9, 20},
    {25, false, false, 100, 10, 200, 0, 9, 21}, {9, false, true, 90, 20, 200, 0, 0, 5},
    {10, false, true, 60, 20, 200, 0, 0, 6},    {11, false, false, 50, 20, 200, 0, 0, 10},
    {12, false, false, 70, 20, 200, 1, 0, 11},  {13, false, false, 70, 20, 200, 1, 0, 12},
    {29, false, false, 70, 20, 200, 1, 23, -1}, {14, false, false, 50, 20, 200, 5, 0, 9},
    {15, false, false, 50, 20, 200, 0, 0, 13},  {16, false, false, 58, 45, 80, 0, 0, 15},
    {17, false, false, 58, 45, 80, 0, 0, 16},   {26, false, false, 100, 10, 200, 0, 23, 24},
    {18, false, false, 70, 20, 200, 1, 23, 17}, {19, false, false, 70, 20, 200, 1, 23, 14},
    {20, false, true, 70, 20, 200, 1, 0, 7},    {21, false, false, 70, 20, 200, 1, 0, 7},
    {22, false, false, 70, 20, 200, 1, 0, 7},   {27, false, false, 70, 20, 200, 1, 23, -1},
    {23, true, true, 15, 15, 15, 2, 0, 8},
};

// InitColumns hides these again each time, even if a stored layout had them visible.
constexpr int16_t kNeverShown[] = {11, 12, 13, 29, 24, 25};

const ColumnDefinition* FindDefinition(int16_t id)
{
    for (const ColumnDefinition& column : kColumns)
        if (column.id == id)
            return &column;
    return nullptr;
}

// The table index is one above the id: column 20 takes text 21.
Str255 ColumnTitle(int16_t id)
{
    return Str255::FromStringTable(kColumnTitlesList, int16_t(id + 1));
}

} // namespace

// On false, key is left untouched. Callers must test the result and not the key, since 0 is a real
// key (column 2).
bool GetColumnSortKey(int16_t columnId, uint8_t& key)
{
    const ColumnDefinition* column = FindDefinition(columnId);
    // The test for -1 must precede the cast, which would turn it into key 255.
    if (column == nullptr || column->sortKey < 0)
        return false;
    key = uint8_t(column->sortKey);
    return true;
}

bool IsNeverShownColumn(int16_t columnId)
{
    return std::find(std::begin(kNeverShown), std::end(kNeverShown), columnId) != std::end(kNeverShown);
}

// Only loads the layout; the columns are not defined until InitColumns runs, directly or through
// ReadColumns. A missing or unreadable record leaves InitColumns to build from the default table.
VRLListHeaderView::VRLListHeaderView(VRLCompte* compte, VRLCompteList* module, port::gui::ViewWindow* parent,
                                     const port::gui::DeviceRect& frame, uint32_t childId)
    : OperationListHeaderView(parent, frame, childId), mCompte(compte), mModule(module)
{
    compte->AddListener(this, false);
    module->AddListener(this, false);
    module->headerView = this;
    try {
        if (compte->GetPreferencesSet().ReadArray(kListColumnsRecord, mColumns))
            ColumnsAreStored();
    } catch (const CPErrorCode&) {
        mColumns.RemoveAll(); // a damaged layout: the default columns
    } catch (const CPException&) {
        mColumns.RemoveAll();
    }
}

VRLListHeaderView::~VRLListHeaderView()
{
    // An exception leaving a destructor would end the program, so a failed save is swallowed.
    // Saving here, and not in a base destructor, means this class's members and overrides still
    // exist.
    try {
        StoreColumnsAtClose();
    } catch (...) {
        // The account's file refused the layout; the register still closes.
    }
    // Another header may have registered itself in the module since; its pointer must stay.
    if (mModule->headerView == this)
        mModule->headerView = nullptr;
}

void VRLListHeaderView::StoreColumns()
{
    StoreArrayOutsideCommand(mCompte->GetPreferencesSet(), kListColumnsRecord, mColumns);
}

CPListWithHeaderView* VRLListHeaderView::GetListView()
{
    return mModule->listView;
}

// The order matters: columns must exist before their visibility or title is set, and the module
// must have the font before FitColumns reads its size.
void VRLListHeaderView::InitColumns()
{
    for (const ColumnDefinition& column : kColumns) {
        const Str255 title = ColumnTitle(column.id);
        DefineColumn(column.id, column.forced, column.shownFirst, column.width, column.minWidth,
                     column.maxWidth, title.GetPtr(), column.flags, column.before);
    }
    // Amounts show either as one signed column or as the pair Depense and Recette. The defaults
    // show Montant, so the pair starts hidden.
    const bool montant = IsVisibleById(kColumnMontant);
    SetVisibleById(kColumnDepense, !montant);
    SetVisibleById(kColumnRecette, !montant);
    for (const int16_t id : kNeverShown)
        SetVisibleById(id, false);
    Str255 title = ColumnTitle(kColumnConverted), name;
    mModule->GetDeviseName(name);
    ReplacePlaceholder(title.GetPtr(), 1, name.GetPtr());
    SetColumnTitle(IndexOfId(kColumnConverted), title.GetPtr());
    FollowDevise();
    mModule->SetListFont(GetFontId());
    mModule->SetListFontSize(GetFontSize());
    FitColumns();
    int16_t width = 0, height = 0;
    // The frame has not changed, but this call applies the minimums FitColumns has just measured.
    GetSize(width, height);
    FrameResized(width, height);
}

void VRLListHeaderView::FollowDevise()
{
    // Code 0 means no display currency. With that, or with the account's own currency, the
    // converted column would add nothing and is hidden.
    const FourCharCode devise = mModule->GetListParams()->devise;
    SetVisibleById(kColumnConverted, devise != 0 && devise != mCompte->GetDeviseCode());
}

void VRLListHeaderView::PrepareCellTextStyle(CPGraphicEnv& env)
{
    SetTextStyle(env, mModule->GetListFont(), mModule->GetListFontSize(), 0, 0);
}

void VRLListHeaderView::ReadColumns(CPStream& stream)
{
    try {
        CPListHeaderView::ReadColumns(stream);
    } catch (const CPErrorCode&) {
        mColumns.RemoveAll(); // a later version: the default columns
    }
    // Runs after a good read and a failed one alike, so the columns are defined in both cases.
    InitColumns();
}

void VRLListHeaderView::PrepareTitleStyle(CPGraphicEnv& env, int16_t, int16_t id, ConstPStr, uint16_t,
                                          bool& pressed)
{
    SetForeColor(env, 0, 0, 0);
    int16_t size = mModule->GetListFontSize();
    if (!IsPrinting())
        size = std::min(size, kMaxScreenTitleSize);
    uint8_t key = 0, primary = 0, secondary = 0;
    mModule->GetSortKeys(primary, secondary);
    // Without this flag a column that has no sort key would keep key 0 and be marked as sorted
    // whenever the list is sorted by column 2, whose key is 0.
    const bool sorted = GetColumnSortKey(id, key);
    // The secondary key shows as an italic title and the primary as a pressed one. A list size of
    // 16 gives titles of 12 on screen and 16 in print.
    SetTextStyle(env, mModule->GetListFont(), size, sorted && key == secondary ? kTextStyleItalic : 0, 0);
    pressed = sorted && key == primary;
}

void VRLListHeaderView::DrawColumnTitle(CPGraphicEnv& env, int16_t index, int16_t id, ConstPStr title,
                                        uint16_t flags, const Rect& rect)
{
    // Columns 4 and 5 show an icon as their title, set against the bottom of the cell.
    if (id != 4 && id != 5) {
        CPListHeaderView::DrawColumnTitle(env, index, id, title, flags, rect);
        return;
    }
    DrawIconTitle(env, index, id, title, flags, rect, id == 4 ? kIconNote : kIconEnclosure,
                  int16_t(rect.left + (id == 4 ? 1 : 2)), int16_t(rect.bottom - kIconSize));
}

bool VRLListHeaderView::ColumnTitleClicked(CPGraphicEnv&, int16_t index, Point)
{
    uint8_t key = 0, primary = 0, secondary = 0;
    // A column without a sort key leaves the current sort alone and reports the click as not
    // handled.
    if (!GetColumnSortKey(GetColumnId(index), key))
        return false;
    mModule->GetSortKeys(primary, secondary);
    SortKeysAfterClick(key, primary, secondary);
    mModule->SetSortKeys(primary, secondary);
    return true;
}

bool VRLListHeaderView::ColumnTitleHeld(CPGraphicEnv&, int16_t index, Point)
{
    const int16_t id = GetColumnId(index);
    uint8_t key = 0, primary = 0, secondary = 0;
    if (!GetColumnSortKey(id, key))
        return false;
    mModule->GetSortKeys(primary, secondary);
    CPMenu menu;
    BuildTitleMenu(menu, key, primary, secondary, id != kColumnState);
    // Without a current group the count is 0: no currency is listed, and the range test on the
    // choice rejects them all.
    const int16_t deviseCount = CurrentGroupe != nullptr ? CurrentGroupe->GetDevisesSet().Count() : 0;
    if (id == kColumnConverted) {
        menu.AppendSeparator();
        for (int16_t n = 1; n <= deviseCount; ++n) {
            Str255 name;
            CurrentGroupe->GetDeviseNameOfCode(CurrentGroupe->GetNthDeviseCode(n), name.GetPtr());
            menu.AppendItem(name, true, false);
        }
    }
    // With keys 0 then 3, choosing key 7 as primary gives 7 then 0, the old primary moving to
    // second place; choosing it as secondary gives 0 then 7. Currencies count from 1, so choice 6
    // is the first and choice 8 the third.
    const int16_t choice = PopUpUnderTitle(menu, index);
    if (choice == kMenuPrimary)
        mModule->SetSortKeys(key, primary);
    else if (choice == kMenuSecondary)
        mModule->SetSortKeys(primary, key);
    else if (choice == kMenuHide)
        HideColumnById(id);
    else if (id == kColumnConverted && choice >= kMenuFirstDevise && choice - kMenuFirstDevise < deviseCount)
        mModule->SetDevise(
            FourCharCode(CurrentGroupe->GetNthDeviseCode(int16_t(choice - kMenuFirstDevise + 1))));
    // True even when nothing was chosen: the menu was offered, so the held click is used up.
    return true;
}

bool VRLListHeaderView::GetColumnHelpText(int16_t, int16_t id, Str255& text)
{
    text = Str255::FromStringTable(kHelpList, int16_t(5 + id));
    return true;
}

void VRLListHeaderView::ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                                        void*)
{
    // The header also listens to the account, whose messages are ignored here.
    if (sender != static_cast<CPBroadcaster*>(mModule))
        return;
    if (messageClass == kMsgClassModule && message == kMsgModuleDevise) {
        Str255 name;
        mModule->GetDeviseName(name);
        SetColumnTitle(IndexOfId(kColumnConverted), name.GetPtr());
        FollowDevise();
        RefreshNow();
    } else if (messageClass == kMsgClassList && message == kMsgListStyle) {
        // Another font or size: the dates, month names and amounts may need more room.
        FitColumns();
        // New minimums take effect only through FrameResized, so it is run again at the same size.
        // The list is redrawn too, as its cells follow the column widths.
        int16_t width = 0, height = 0;
        GetSize(width, height);
        FrameResized(width, height);
        RefreshNow();
        RefreshListView();
    } else if (messageClass == kMsgClassList && message == kMsgListSortKeys) {
        // Sort keys change only the look of the titles, so widths stay as they are.
        RefreshNow();
    }
}

void VRLListHeaderView::FitColumns()
{
    // At the default size the columns keep their widths (a figure wider than its column shows
    // as marks); above it, the amounts the account holds show whole.
    mAmountMinimums.clear();
    // Strictly above the default: size 9 gives false, size 10 true.
    const bool amounts = mModule->GetListFontSize() > kDefaultListSize;
    // Column positions start at 1, so an absent column is skipped and the lookups made later from
    // these entries find their column.
    for (const int16_t id : {kColumnMontant, kColumnDepense, kColumnRecette})
        if (const int16_t index = IndexOfId(id); index > 0)
            mAmountMinimums.push_back({id, ItemAt(index).minWidth, ItemAt(index).minWidth});
    // GetColumnTexts reads this flag during the fitting. It is cleared straight after, so that
    // other calls do not read through the whole account.
    mFittingAmounts = amounts;
    FitColumnsToTexts();
    mFittingAmounts = false;
    // Second half of the pair: plain was taken before the fitting, whole is the minimum after it.
    for (AmountMinimum& each : mAmountMinimums)
        each.whole = ItemAt(IndexOfId(each.id)).minWidth;
}

void VRLListHeaderView::FrameResized(int16_t width, int16_t height)
{
    // The amounts' whole width is their columns' minimum only while the visible columns' minimums
    // all fit the width: a narrower frame (one not laid out yet, or made narrow by the person)
    // squeezes the amounts rather than hiding the columns after them.
    if (width != 0 && !mAmountMinimums.empty()) {
        // Summed in 32 bits, because many 16-bit widths together could overflow.
        int32_t needed = mLeftMargin + mRightMargin + 1;
        for (int16_t index = 1; index <= CountColumns(); ++index) {
            const CPListHeaderItem item = ItemAt(index);
            if (!item.visible)
                continue;
            // An amount column may still hold its squeezed minimum from a narrower frame. Counting
            // its whole width instead makes the result independent of the previous size.
            int16_t minimum = item.minWidth;
            for (const AmountMinimum& each : mAmountMinimums)
                if (each.id == item.id)
                    minimum = each.whole;
            needed += minimum;
        }
        // A sum of 600 needs a frame of at least 601; at 600 the amount columns fall back to their
        // plain minimums.
        const bool whole = needed < width;
        for (const AmountMinimum& each : mAmountMinimums) {
            const int16_t index = IndexOfId(each.id);
            // This is a copy, so the new minimum counts only once SetItemAt writes it back. Hidden
            // amount columns are updated too, and all of it comes before the base class lays out
            // the columns.
            CPListHeaderItem item = ItemAt(index);
            item.minWidth = whole ? each.whole : each.plain;
            GetColumns().SetItemAt(uint32_t(index), item);
        }
    }
    OperationListHeaderView::FrameResized(width, height);
}

void VRLListHeaderView::GetColumnTexts(int16_t id, std::vector<Str255>& texts)
{
    OperationListHeaderView::GetColumnTexts(id, texts);
    // Reading all operations is costly, so it is done only for the amount columns and only while
    // FitColumns asks for it.
    if (!mFittingAmounts || mCompte == nullptr ||
        (id != kColumnMontant && id != kColumnDepense && id != kColumnRecette))
        return;
    // The widest amount is the largest or the most negative one (a split line's too).
    double largest = 0.0, lowest = 0.0;
    const std::unique_ptr<VRLOperationReader> reader = mCompte->ReadOperations();
    for (const OperationRecord* operation = reader->NextOperation(); operation != nullptr;
         operation = reader->NextOperation()) {
        largest = std::max(largest, operation->amount);
        lowest = std::min(lowest, operation->amount);
        // Split lines are read for the operation just returned, before moving to the next; one
        // line can exceed its operation's total when others offset it.
        for (const SousOperationRecord* line = reader->NextSousOperation(); line != nullptr;
             line = reader->NextSousOperation()) {
            largest = std::max(largest, line->amount);
            lowest = std::min(lowest, line->amount);
        }
    }
    texts.push_back(FormatAmount(largest));
    // Montant shows the sign, which takes room; the other two are measured without it. With
    // amounts 120 and -1500, Montant is fitted to 120 and -1500, Depense and Recette to 120 and
    // 1500.
    texts.push_back(FormatAmount(id == kColumnMontant ? lowest : -lowest));
}
