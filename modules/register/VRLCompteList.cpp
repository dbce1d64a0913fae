/*
 * Keeps an account's register as a flat array of rows in which an operation row may be followed by
 * its split-line rows and a complement row, along with the totals, counter and settings shown
 * around it. RebuildRows fills the array from the whole account, from the display mask or from the
 * quick search, then publishes totals and count. Between rebuilds the account's notifications
 * patch single rows, or are held while an account change is open, which is why code that reads
 * rows calls SettleRows first. Row numbers start at 1 while the list view's selection positions
 * start at 0. Settings live in mParams and go to the account through StoreParams before listeners
 * hear of them. User commands are answered by FindCommandStatus and run by ObeyCommand, which
 * calls methods here or posts an action to the undo handler.
 */
#include "modules/register/VRLCompteList.h"

#include "foundation/AmountTexts.h"
#include "foundation/CPDialogServices.h"
#include "foundation/CPException.h"
#include "foundation/DateFunctions.h"
#include "foundation/MemoryHandles.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/PStringFunctions.h"
#include "foundation/SystemUtilities.h"
#include "model/account/AccountFilterSets.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/ModelObjectFunctions.h"
#include "model/account/OperationRecord.h"
#include "model/account/OperationStoreMessages.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLEditDialogServices.h"
#include "model/account/VRLOperationModelObject.h"
#include "model/account/VRLSelectionMaskSet.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/VRLUserPreferences.h"
#include "model/totals/CriteriaMatching.h"
#include "modules/register/VRLCompteListRows.h"
#include "modules/register/VRLListActions.h"
#include "modules/register/VRLListApplyActions.h"
#include "modules/register/VRLListHeaderView.h"
#include "modules/register/VRLListView.h"
#include "modules/register/VRLOperationEditActions.h"
#include "modules/reports/VRLDetailOpener.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/CPWindow.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <unordered_set>

namespace {

constexpr int16_t kListTitleList = 359;
constexpr int16_t kListTitleIndex = 3; // 35903 "^1 (Liste)"
constexpr int16_t kRegisterTextsList = 269;
constexpr int16_t kMontrerTitle = 15;   // 26915 "Montrer..."
constexpr int16_t kAtteindreTitle = 13; // 26913 "Atteindre..."
constexpr int16_t kEditTextList = 405;
constexpr int16_t kEditText = 1; // 40501 "Éditer..."
constexpr int16_t kApplyTextList = 408;
constexpr int16_t kApplyText = 1; // 40801 "Appliquer à..."
constexpr uint8_t kKeyReturn = 13;
constexpr uint8_t kKeyEnter = 3;
constexpr uint8_t kKeyBackspace = 8;
constexpr int16_t kDefaultBalancesLine = 5;
constexpr int16_t kDefaultPrintFontSize = 9;
constexpr int16_t kRowHeightExtra = 5;

// The operations of a search or filter, read once, in row order.
struct OperationPicks {
    // The two vectors run in parallel: numbers[i] is the account number of records[i], so they
    // must grow together through Add.
    std::vector<OperationRecord> records;
    std::vector<int32_t> numbers;

    void Add(const OperationRecord& record, int32_t number)
    {
        records.push_back(record);
        numbers.push_back(number);
    }
    std::vector<ListDataItem> SortedRows(const ListSortContext& context)
    {
        // The entries point into records instead of copying them, so no operation may be added
        // until the sort is done.
        std::vector<SortedOperation> sorted(records.size());
        for (size_t i = 0; i < records.size(); ++i)
            sorted[i] = {numbers[i], &records[i]};
        SortOperations(context, sorted);
        std::vector<ListDataItem> rows;
        rows.reserve(sorted.size());
        // The row is made from the number alone; the record served for comparing and is not kept
        // in the list.
        for (const SortedOperation& operation : sorted)
            rows.push_back(MakeOperationRow(operation.number));
        return rows;
    }
};

// The rows become the picks in row order, in one step; answers their count.
int32_t ReplaceRows(CPBroadcastArray_T<ListDataItem>& rows, OperationPicks& picks,
                    const ListSortContext& context)
{
    // Sorting comes before the removal, so an exception raised here leaves the old rows standing.
    const std::vector<ListDataItem> sorted = picks.SortedRows(context);
    rows.RemoveAll();
    if (!sorted.empty())
        rows.AppendItems(uint32_t(sorted.size()), sorted.data());
    return int32_t(sorted.size());
}

// The quick search's reading of its text.
struct QuickSearchKey {
    // The readings do not exclude one another: a text may be an amount and the name of a category
    // at once, and a match on one of them is enough.
    bool isDate = false;
    int32_t date = 0;
    bool isAmount = false;
    double amount = 0.0;
    // Tells a typed "50", which stands for both directions, from "+50" or "-50", which stand for
    // one.
    bool hasSign = false;
    // For the three ids, 0 means that the set has no entry of that name, and the matching code
    // then skips the test.
    int16_t categoryId = 0;
    int16_t affectationId = 0;
    int16_t modeId = 0;
};

bool Contains(const Str255& text, uint8_t c)
{
    return text.View().find(char(c)) != std::string_view::npos;
}

bool HasDigit(const Str255& text)
{
    return std::any_of(text.View().begin(), text.View().end(), [](char c) { return c >= '0' && c <= '9'; });
}

int16_t IdOfName(CPResourceSet& set, const Str255& name)
{
    // The name is checked first, so an unknown one gives 0 instead of reaching IdByName.
    return set.NameExists(name) ? set.IdByName(name) : int16_t(0);
}

// The text must be the month's whole name, byte for byte; a beginning of it does not match. A
// month outside 1 to 12 has no name and matches nothing.
bool MonthNameIs(uint16_t month, const Str255& text)
{
    if (month < 1 || month > 12)
        return false;
    Str255 name;
    GetMonthName(int16_t(month), name.GetPtr());
    return name.View() == text.View();
}

// Walks an operation's split lines in the account's order until `visit` answers false; false
// when the walk was stopped.
bool WalkSousOperations(VRLCompte& compte, const OperationRecord& operation,
                        const std::function<bool(const SousOperationRecord&, int32_t)>& visit)
{
    // line and sousNumber carry the walk from one read to the next, which is why `visit` gets the
    // record as const.
    SousOperationRecord line;
    InitSousOperationOf(line, operation);
    int32_t sousNumber = 0;
    const int32_t recordNumber = operation.header.number;
    for (bool more = compte.GetFirstSousOperation(recordNumber, line, sousNumber); more;
         more = compte.GetNextSousOperation(recordNumber, line, sousNumber))
        if (!visit(line, sousNumber))
            return false;
    // Also reached when the operation has no split line, so true means "not stopped" and does not
    // prove that `visit` was called.
    return true;
}

bool Within(double difference)
{
    // Amounts are doubles, so equality is taken with a tolerance. Both bounds are open: a
    // difference of exactly kSplitTolerance is already outside.
    return difference > -kSplitTolerance && difference < kSplitTolerance;
}

} // namespace

void OpenRegisterDetail(VRLCompte& compte, VRLCompteList& owner, VRLDetailFilter* filter, uint8_t totalsKind)
{
    // Callers may hand over a null filter; no detail is opened then.
    if (filter == nullptr)
        return;
    GetDetailOpener().CreateCompteDetailModule(compte, owner, filter, compte.GetDeviseCode(),
                                               owner.GetDevise(), totalsKind, &compte.GetPageSetupSet(),
                                               true);
}

VRLCompteList::VRLCompteList(VRLCompte* compte) : VRLCompteModule(compte, kCompteListKind)
{
    // The defaults go in first and the account's own preferences are read over them.
    InitCompteParams(mParams);
    compte->GetListPrefs(mParams);
    // Starting equal to the current mode makes ToggleCounterMode fall back to kCounterEdition when
    // that mode is switched off before another one was chosen.
    mPreviousCounterMode = mParams.counterMode;
    // The register enters the account under two roles, and the destructor has to withdraw it from
    // both.
    compte->SetListModule(this);
    compte->SetRegister(this);
}

VRLCompteList::~VRLCompteList()
{
    VRLCompte* compte = GetCompte();
    // Done while the links to the account still stand, since storing goes through GetCompte.
    StoreParams();
    // Each link is cleared only if it still points here, so a module that has taken the place
    // since keeps it.
    if (compte->GetListModule() == this)
        compte->SetListModule(nullptr);
    if (compte->GetRegister() == this)
        compte->SetRegister(nullptr);
}

void VRLCompteList::OpenWindow()
{
    VRLCompte* compte = GetCompte();
    AttachToCompte();
    if (CPWindow* window = GetWindow()) {
        Str255 title = Str255::FromStringTable(kListTitleList, kListTitleIndex), name;
        compte->GetFileName(name);
        // The file name takes the place of the "^1" in the title text.
        ReplacePlaceholder(title.GetPtr(), 1, name.GetPtr());
        window->SetTitle(title);
    }
    if (headerView != nullptr)
        headerView->InitColumns();
    // The flag is turned round first because the toggle flips it back: 0 becomes 1 here, then 0
    // again inside ToggleSoldesPane, which also stores it and calls PanesChanged. Calling the
    // toggle on the stored 0 would show a pane the user had hidden.
    if (mParams.showSoldes == 0) {
        mParams.showSoldes = 1;
        ToggleSoldesPane();
    }
    // Same detour as for the other pane: 0 to 1 here, back to 0 in ToggleTotauxPane.
    if (mParams.showTotaux == 0) {
        mParams.showTotaux = 1;
        ToggleTotauxPane();
    }
    VRLSynchroDazodoState sync;
    compte->GetSynchroDazodoState(sync);
    // The mark works once: its state is kept in the member, then it is cleared and written back,
    // so the next opening does not find it again.
    mDazodoSyncChanged = sync.marks[0] != 0;
    if (mDazodoSyncChanged) {
        sync.marks[0] = 0;
        compte->SetSynchroDazodoState(sync);
    }
    // The first fill of the list. It comes before the opening events, so what they change meets
    // rows and totals that are already in place.
    RecomputeTotals();
    GetUndoHandler().ClearLastAction();
    // The true marks the opening of the window; ProcessEvents makes the same call with false and a
    // date the user typed.
    compte->RunOpeningEvents(true, int32_t(GetCurrentDateTime()));
}

bool VRLCompteList::Close()
{
    // The account deletes its modules, this register among them.
    VRLCompte* compte = GetCompte();
    // This object is gone once the account is deleted, so nothing after this line may touch a
    // member; a constant is returned.
    if (compte != nullptr)
        delete compte;
    return false;
}

void VRLCompteList::ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                                    void* parameter)
{
    // Changes may nest, and mChangeDepth counts them. For begin, begin, end, end it goes 1, 2, 1,
    // 0: BeginLoad runs at the first begin and EndAccountChange at the last end. The depth is
    // tested before it is lowered, so an end without a begin cannot take it below zero.
    if (messageClass == kMsgClassCompte && sender == static_cast<CPBroadcaster*>(GetCompte())) {
        // The grid waits for the outermost change to end.
        if (message == kMsgCompteChangeBegin && mChangeDepth++ == 0)
            mChangeLoad = !mRows.BeginLoad();
        else if (message == kMsgCompteChangeEnd && mChangeDepth > 0 && --mChangeDepth == 0)
            EndAccountChange();
    }
    // The base class gets the message too, after the depth has been brought up to date.
    VRLCompteModule::ListenToMessage(sender, messageClass, message, parameter);
}

// Parameters.

void VRLCompteList::SetListParams(const VRLCompteListPrefs& params)
{
    // Differs from StoreParams in that the caller's remise is written as given, nothing is read
    // back from the account and no message is sent.
    mParams = params;
    GetCompte()->SetListPrefs(mParams);
}

void VRLCompteList::BroadcastParams(int32_t message)
{
    // Storing comes first because it may change mParams: listeners then get what the account
    // really holds.
    StoreParams();
    Broadcast(kMsgClassList, message, &mParams);
}

// Reads the account's remise, writes the whole set, then reads it back. After this call mParams
// may differ from what the caller had just put in it, so a value needed later must be taken from
// mParams again.
void VRLCompteList::StoreParams()
{
    VRLCompte* compte = GetCompte();
    // A deposit made while the register was open stays the account's.
    VRLCompteListPrefs current;
    compte->GetListPrefs(current);
    mParams.remise = current.remise;
    compte->SetListPrefs(mParams);
    // A store the file refused took the account's prefs back to the file's: the register shows
    // those, never what was refused.
    compte->GetListPrefs(mParams);
}

void VRLCompteList::GetSortKeys(uint8_t& primary, uint8_t& secondary) const
{
    primary = mParams.primarySortKey;
    secondary = mParams.secondarySortKey;
}

// Takes the sort keys as they are now. A context made before the keys change goes on sorting by
// the old ones, so make it after.
ListSortContext VRLCompteList::MakeSortContext() const
{
    ListSortContext context;
    // The comparison needs a non-const account, hence the cast in a method that changes nothing
    // itself.
    context.compte = const_cast<VRLCompteList*>(this)->GetCompte();
    GetSortKeys(context.primaryKey, context.secondaryKey);
    return context;
}

// Reorders the rows already listed and reads no filter again, so the choice of operations, their
// totals and the expanded state stay as they were.
void VRLCompteList::SetSortKeys(uint8_t primary, uint8_t secondary)
{
    mParams.primarySortKey = primary;
    mParams.secondarySortKey = secondary;
    // Held changes must be in the list before it is copied below, or the copy would lack them.
    SettleRows();
    const ListSortContext context = MakeSortContext();
    {
        // Each operation keeps its split-line and complement rows under it.
        CPStackArrayLoad load(mRows);
        OperationPicks picks;
        // attached[i] holds the row of the i-th operation met, followed by the rows that stood
        // under it.
        std::vector<std::vector<ListDataItem>> attached;
        std::vector<ListDataItem> rows(mRows.GetCount());
        if (!rows.empty())
            mRows.CopyItemsTo(rows.data());
        VRLCompte* compte = GetCompte();
        for (const ListDataItem& row : rows) {
            if (row.kind != kRowOperation) {
                // A row with no operation above it has no group to join and is left out of the new
                // order.
                if (!attached.empty())
                    attached.back().push_back(row);
                continue;
            }
            OperationRecord record;
            // The records are read because the sort compares operations, while a row holds just
            // their number.
            compte->GetOperationAt(row.number, record);
            picks.Add(record, row.number);
            attached.push_back({row});
        }
        std::vector<SortedOperation> sorted(picks.records.size());
        // Here the number is the group's index in attached, not an account number. With the groups
        // (operation 12 and two lines) and (operation 7), the entries are 0 and 1; if operation 7
        // sorts first, the rows come out as 7, 12, line, line.
        for (size_t i = 0; i < sorted.size(); ++i)
            sorted[i] = {int32_t(i), &picks.records[i]};
        SortOperations(context, sorted);
        std::vector<ListDataItem> ordered;
        ordered.reserve(rows.size());
        for (const SortedOperation& operation : sorted)
            for (const ListDataItem& row : attached[size_t(operation.number)])
                ordered.push_back(row);
        // The old rows go only once the new order is complete.
        mRows.RemoveAll();
        if (!ordered.empty())
            mRows.AppendItems(uint32_t(ordered.size()), ordered.data());
    }
    BroadcastParams(kMsgListSortKeys);
}

int16_t VRLCompteList::GetBalancesPanel() const
{
    const int16_t line = mParams.soldesKind;
    return line >= 1 && line <= 5 ? line : kDefaultBalancesLine;
}

void VRLCompteList::SetBalancesPanel(int16_t line)
{
    // Stored as given; the range is applied when GetBalancesPanel reads it.
    mParams.soldesKind = line;
    BroadcastParams(kMsgListBalancesLine);
}

void VRLCompteList::SetTotalsPanel(bool shown, uint8_t index)
{
    mParams.showTotaux = shown ? 1 : 0;
    mParams.totauxKind = index;
    BroadcastParams(kMsgListTotalsLine);
}

void VRLCompteList::SetColourMode(uint8_t mode)
{
    mParams.colorMode = mode;
    BroadcastParams(kMsgListStyle);
}

void VRLCompteList::SetListFont(int16_t fontId)
{
    // The font is kept in its own member, not in mParams, so storing the preferences does not
    // carry it.
    mListFontId = fontId;
    if (headerView != nullptr) {
        Str255 name;
        // The header view takes a font by name, so the id is translated; SetListFontByName goes
        // the other way.
        FontNameFromId(fontId, name.GetPtr());
        headerView->SetFontName(name.GetPtr());
    }
    BroadcastParams(kMsgListStyle);
}

void VRLCompteList::SetListFontByName(const Str255& name)
{
    mListFontId = FontIdFromName(name.GetPtr());
    if (headerView != nullptr)
        headerView->SetFontName(name.GetPtr());
    BroadcastParams(kMsgListStyle);
}

void VRLCompteList::SetListFontSize(int16_t size)
{
    mListFontSize = size;
    if (headerView != nullptr)
        headerView->SetFontSize(size);
    // The row height follows the font size, so size 9 gives rows of 14.
    if (listView != nullptr)
        listView->SetRowHeight(int16_t(size + kRowHeightExtra));
    BroadcastParams(kMsgListStyle);
}

uint8_t VRLCompteList::GetCounterMode() const
{
    // A stored mode above kCounterReglement is treated as kCounterEdition, which keeps the
    // switches on the mode within the values they know.
    return mParams.counterMode <= kCounterReglement ? mParams.counterMode : kCounterEdition;
}

void VRLCompteList::SetCounterMode(uint8_t mode)
{
    mParams.counterMode = mode;
    StoreParams();
    // Listeners get a pointer to the mode alone, not to the whole set of preferences as in
    // BroadcastParams.
    Broadcast(kMsgClassList, kMsgListCounterMode, &mParams.counterMode);
}

// What a reset means depends on where the mode keeps its figure: in the account for
// kCounterEdition and kCounterPointage, in the selection for kCounterAddition, in this register
// for kCounterReglement.
void VRLCompteList::ResetCounter()
{
    switch (GetCounterMode()) {
    case kCounterEdition:
        GetCompte()->ResetChangeTotals();
        break;
    case kCounterPointage:
        GetCompte()->ResetPointeChangeTotals();
        break;
    case kCounterAddition:
    case kCounterComptage:
        // kCounterAddition sums the selected rows and stores nothing, so emptying the selection is
        // its reset.
        if (listView != nullptr)
            listView->SelectAll(false);
        break;
    case kCounterReglement:
        ClearCounterTotals();
        break;
    default:
        break;
    }
    // The mode itself is unchanged; the message tells listeners that the value behind it has
    // moved.
    Broadcast(kMsgClassList, kMsgListCounterMode, &mParams.counterMode);
}

MontantDepRec VRLCompteList::GetCounterValue()
{
    MontantDepRec value;
    switch (GetCounterMode()) {
    case kCounterEdition:
        GetCompte()->GetChangeTotals(value);
        break;
    case kCounterPointage:
        GetCompte()->GetPointeChangeTotals(value);
        break;
    case kCounterAddition:
        // Worked out anew at each call from the current selection.
        value = SumSelectedAmounts();
        break;
    case kCounterReglement:
        value = mCounterTotals;
        break;
    // Modes without a case, kCounterComptage among them, get the value as it was constructed.
    default:
        break;
    }
    return value;
}

// Takes the five print fields and ignores the rest of the options, so a caller need not fill in
// the sort keys or panes.
void VRLCompteList::SetPrintOptions(const VRLCompteListPrefs& options)
{
    mParams.pageBreakOnPrimary = options.pageBreakOnPrimary;
    mParams.pageBreakOnSecondary = options.pageBreakOnSecondary;
    mParams.printFontId = options.printFontId;
    mParams.printFontSize = options.printFontSize;
    mParams.printTotalsFirstPage = options.printTotalsFirstPage;
    BroadcastParams(kMsgListPrintOptions);
}

int16_t VRLCompteList::GetPrintFontSize() const
{
    const int16_t size = mParams.printFontSize;
    // Zero or a negative size counts as not set and gives 9.
    return size > 0 ? size : kDefaultPrintFontSize;
}

// Rows.

void VRLCompteList::GetRow(int32_t row, ListDataItem& item)
{
    // Held changes can shift rows, so they are merged before the number is used.
    SettleRows();
    mRows.GetItemAt(uint32_t(row), item);
}

uint8_t VRLCompteList::GetRowKind(int32_t row)
{
    ListDataItem item;
    GetRow(row, item);
    return item.kind;
}

void VRLCompteList::RecomputeTotals()
{
    // Totals come out of building the rows, so there is no way to recompute them without a
    // rebuild.
    RebuildRows();
}

void VRLCompteList::ClearTotals()
{
    // Held changes are dropped with the rows; kept, they would later be merged into a list that
    // was meant to be empty.
    mHeldRows.reset();
    mRows.RemoveAll();
    VRLCompteModule::ClearTotals();
}

// In the vat pair, credit holds the amount without tax and debit the tax. A record of 120 with 20
// of tax adds 100 to vat.credit and 20 to vat.debit. OperationModified and OperationDeleted must
// keep to the same split.
void VRLCompteList::AddToTotals(const OperationRecord& record, ExtMontantSet& totals, MontantDepRec& vat)
{
    const double amount = record.amount, tva = record.tvaAmount;
    totals.AddAtState(record.state, amount, amount > 0.0);
    vat.credit += amount - tva;
    vat.debit += tva;
}

// Picks one builder, lets it replace the rows and sum the totals, then publishes both. The totals
// start from fresh local values, so nothing of the old list is carried over.
void VRLCompteList::RebuildRows()
{
    ExtMontantSet totals;
    MontantDepRec vat;
    int32_t count = 0;
    // A filter on the listed rows reads them.
    SettleRows();
    {
        // The braces end the load before the totals are stored and announced below.
        CPStackArrayLoad load(mRows);
        const ListSortContext context = MakeSortContext();
        // A quick search goes before mShowAll and the mask, and holds for one rebuild: the flag is
        // cleared before the search runs, so the next rebuild returns to the other two.
        if (mQuickSearchOn) {
            mQuickSearchOn = false;
            count = BuildQuickSearchRows(context, totals, vat);
        } else if (mShowAll) {
            count = BuildAllRows(context, totals, vat);
        } else {
            count = BuildFilteredRows(context, totals, vat);
        }
    }
    StoreRebuiltTotals(totals, vat, count);
}

void VRLCompteList::StoreRebuiltTotals(ExtMontantSet& totals, const MontantDepRec& vat, int32_t count)
{
    if (listView != nullptr)
        listView->ScrollToEnd();
    SetTotals(&totals);
    SetVATTotals(vat);
    // This also settles mShowAll, by comparing the count with the number of operations in the
    // account.
    SetOperationCount(count);
    // Sent last, so a listener that asks back finds the totals, the VAT and the count already
    // stored.
    Broadcast(kMsgClassCompteModule, 2, nullptr);
}

int32_t VRLCompteList::BuildAllRows(const ListSortContext& context, ExtMontantSet& totals, MontantDepRec& vat)
{
    VRLCompte* compte = GetCompte();
    OperationPicks picks;
    // Here the number of picks is known ahead, so the records get their room at once.
    picks.records.reserve(compte->GetOperationCount());
    OperationRecord record;
    int32_t number = 0;
    for (bool more = compte->GetFirstOperation(record, number); more;
         more = compte->GetNextOperation(record, number)) {
        picks.Add(record, number);
        // Sums do not depend on the order, so they are taken during the walk and the sort comes
        // afterwards.
        AddToTotals(record, totals, vat);
    }
    return ReplaceRows(mRows, picks, context);
}

// The mask's search mode decides whether it searches the account or works on the rows now listed.
// The old rows stay in mRows until ReplaceRows at the very end, because the walks still read them.
int32_t VRLCompteList::BuildFilteredRows(const ListSortContext& context, ExtMontantSet& totals,
                                         MontantDepRec& vat)
{
    VRLCompte* compte = GetCompte();
    Handle encoded = nullptr;
    mDisplayMask.EncodeWithDizoroDets(encoded, *compte);
    CPStackHandle criteria(encoded);
    mDisplayFilterKind = mDisplayMask.searchMode;
    auto matches = [&](const OperationRecord& record) {
        return MatchOperationCriteria(*compte, record, criteria.GetHandle());
    };
    OperationPicks picks;
    // The operations listed before the rebuild; mode 3 uses the set to avoid adding one of them
    // twice.
    std::unordered_set<int32_t> listed;
    const uint32_t rowCount = mRows.GetCount();
    for (uint32_t n = 1; n <= rowCount; ++n) {
        const ListDataItem row = mRows.GetItem(n);
        if (row.kind == kRowOperation)
            listed.insert(row.number);
    }
    enum class Take { kAll, kMatching, kOthers };
    auto walkListed = [&](Take take) {
        for (uint32_t n = 1; n <= rowCount; ++n) {
            const ListDataItem row = mRows.GetItem(n);
            if (row.kind != kRowOperation)
                continue;
            OperationRecord record;
            compte->GetOperationAt(row.number, record);
            // With kAll the criteria are not evaluated. Otherwise the result must equal what was
            // asked for: true for kMatching, false for kOthers.
            if (take == Take::kAll || matches(record) == (take == Take::kMatching))
                picks.Add(record, row.number);
        }
    };
    auto walkAccount = [&](bool skipListed) {
        OperationRecord record;
        int32_t number = 0;
        for (bool more = compte->GetFirstOperation(record, number); more;
             more = compte->GetNextOperation(record, number))
            if (!(skipListed && listed.count(number) != 0) && matches(record))
                picks.Add(record, number);
    };
    // Mode 1 searches the account, 2 narrows the list, 3 adds to it and 4 takes away from it. With
    // operations 1, 2, 3 listed and 2, 5 matching, the picks are 2, 5 for mode 1; 2 for mode 2; 1,
    // 2, 3, 5 for mode 3; and 1, 3 for mode 4.
    switch (mDisplayFilterKind) {
    case 1:
        walkAccount(false);
        break;
    case 2:
        walkListed(Take::kMatching);
        break;
    case 3:
        walkListed(Take::kAll);
        walkAccount(true);
        break;
    case 4:
        walkListed(Take::kOthers);
        break;
    // An unknown mode picks nothing and so leaves an empty list.
    default:
        break;
    }
    // Summed from the final picks, so the operations that mode 3 keeps without testing are counted
    // as well.
    for (const OperationRecord& record : picks.records)
        AddToTotals(record, totals, vat);
    return ReplaceRows(mRows, picks, context);
}

void VRLCompteList::SetVATTotals(const MontantDepRec& totals)
{
    mVatTotals = totals;
    Broadcast(kMsgClassList, kMsgListVatTotals, &mVatTotals);
}

bool VRLCompteList::GetFirstListedOperation(OperationRecord& record, int32_t& number, int32_t& row)
{
    // Starts the search just before row 1. The caller's row is written on success alone.
    int32_t at = 0;
    if (!GetNextListedOperation(record, number, at))
        return false;
    row = at;
    return true;
}

// row is the cursor: the search begins one past it, with a negative value taken as 0, and skips
// split-line and complement rows. When no operation follows, the answer is false and the three
// arguments keep their values.
bool VRLCompteList::GetNextListedOperation(OperationRecord& record, int32_t& number, int32_t& row)
{
    SettleRows();
    const auto count = int32_t(mRows.GetCount());
    for (int32_t at = std::max(row, 0) + 1; at <= count; ++at) {
        const ListDataItem item = mRows.GetItem(uint32_t(at));
        if (item.kind != kRowOperation)
            continue;
        GetCompte()->GetOperationAt(item.number, record);
        number = item.number;
        row = at;
        return true;
    }
    return false;
}

// Answers false, leaving amount alone, for a row outside the list or of a kind that has no amount.
bool VRLCompteList::GetRowAmount(int32_t row, double& amount)
{
    if (row < 1 || row > CountRows())
        return false;
    const ListDataItem item = mRows.GetItem(uint32_t(row));
    VRLCompte* compte = GetCompte();
    switch (item.kind) {
    case kRowOperation: {
        OperationRecord record;
        compte->GetOperationAt(item.number, record);
        amount = record.amount;
        return true;
    }
    case kRowSousOperation: {
        SousOperationRecord line;
        compte->GetSousOperationAt(item.number, line);
        amount = line.amount;
        return true;
    }
    case kRowComplement: {
        OperationRecord record;
        compte->GetOperationAt(item.parentNumber, record);
        // The complement is the part of the operation that its split lines do not cover: 100 with
        // lines adding up to 80 gives 20.
        amount = record.amount - record.splitSum;
        return true;
    }
    default:
        return false;
    }
}

// Selection.

bool VRLCompteList::GetFirstSelectedRow(int32_t& row)
{
    SettleRows();
    int32_t position = -1;
    if (listView == nullptr || !listView->GetFirstSelected(position))
        return false;
    // The view counts from 0 and the rows from 1.
    row = position + 1;
    return true;
}

int32_t VRLCompteList::CountSelectedOperations()
{
    SettleRows();
    if (listView == nullptr)
        return 0;
    std::vector<int32_t> positions;
    listView->CollectSelection(positions);
    return int32_t(std::count_if(positions.begin(), positions.end(), [this](int32_t position) {
        // The position is checked against the list before its kind is read, as a position past the
        // end has no row.
        return position + 1 <= CountRows() && GetRowKind(position + 1) == kRowOperation;
    }));
}

MontantDepRec VRLCompteList::SumSelectedAmounts()
{
    SettleRows();
    MontantDepRec sum;
    if (listView == nullptr)
        return sum;
    std::vector<int32_t> positions;
    listView->CollectSelection(positions);
    for (const int32_t position : positions) {
        double amount = 0.0;
        // Split-line and complement rows add their own amount; a row without one is passed over.
        if (GetRowAmount(position + 1, amount))
            sum.PlusAmount(amount);
    }
    return sum;
}

void VRLCompteList::BroadcastSelectionChanged()
{
    Broadcast(kMsgClassList, kMsgListSelection, nullptr);
}

// Adds to items without emptying it first. Complement rows are left out, since there is no record
// of their own behind them.
void VRLCompteList::CollectSelectedItems(std::vector<ListSelectionItem>& items, bool operationsOnly)
{
    SettleRows();
    if (listView == nullptr)
        return;
    std::vector<int32_t> positions;
    listView->CollectSelection(positions);
    for (const int32_t position : positions) {
        if (position + 1 > CountRows())
            continue;
        const ListDataItem row = mRows.GetItem(uint32_t(position + 1));
        // An operation gives {1, its number, 0}, a split line {2, its operation's number, its own
        // number}.
        if (row.kind == kRowOperation)
            items.push_back({1, row.number, 0});
        else if (row.kind == kRowSousOperation && !operationsOnly)
            items.push_back({2, row.parentNumber, row.number});
    }
}

// The first row fills in the values and raises the flags; the later rows can only lower them.
// Dates 3, 3 and 5 leave the date value 3 with its flag at 0. An empty set of rows answers false
// and leaves the options untouched.
bool VRLCompteList::GetCommonValues(const CPArray_T<ListDataItem>& rows, ApplyOptions& options)
{
    const uint32_t count = rows.GetCount();
    if (count == 0)
        return false;
    VRLCompte* compte = GetCompte();
    // A flag stays set only while each row has the value the first one gave.
    auto keep = [](uint8_t& flag, bool same) {
        if (!same)
            flag = 0;
    };
    for (uint32_t n = 1; n <= count; ++n) {
        const ListDataItem row = rows.GetItem(n);
        if (row.kind == kRowOperation) {
            OperationRecord operation;
            compte->GetOperationAt(row.number, operation);
            // An amount of zero counts as a credit here.
            const uint8_t credit = operation.amount >= 0.0 ? 1 : 0;
            if (n == 1) {
                options.typeFlag = 1;
                options.type = credit;
                options.stateFlag = 1;
                options.state = operation.state;
                options.modeFlag = 1;
                options.modeId = operation.modeId;
                options.tvaFlag = 1;
                options.tvaId = operation.tvaId;
                options.dateFlag = 1;
                options.date = operation.date;
                options.pointedFlag = 1;
                options.pointedDate = operation.pointedDate;
                options.releveFlag = 1;
                std::memcpy(options.releve, operation.releve, sizeof(operation.releve));
                options.categorieFlag = 1;
                options.categorieId = operation.categoryId;
                options.affectationFlag = 1;
                options.affectationId = operation.affectationId;
                options.monthFlag = 1;
                options.month = int16_t(operation.month);
                // Unlike the other fields, a target is offered as common only when the first
                // operation has one.
                options.targetFlag = operation.targetId != 0 ? 1 : 0;
                options.targetId = operation.targetId;
                options.tiersFlag = 1;
                options.tiersId = operation.tiersId;
                options.affaireFlag = 1;
                options.affaireId = operation.affaireId;
                continue;
            }
            keep(options.typeFlag, options.type == credit);
            keep(options.stateFlag, options.state == operation.state);
            keep(options.modeFlag, options.modeId == operation.modeId);
            keep(options.tvaFlag, options.tvaId == operation.tvaId);
            keep(options.dateFlag, options.date == operation.date);
            keep(options.pointedFlag, options.pointedDate == operation.pointedDate);
            // releve is a length byte followed by its text. Comparing releve[0] + 1 bytes covers
            // both and ignores what lies behind the text; two different lengths already differ in
            // the first byte.
            keep(options.releveFlag,
                 std::memcmp(options.releve, operation.releve, size_t(operation.releve[0]) + 1) == 0);
            keep(options.categorieFlag, options.categorieId == operation.categoryId);
            keep(options.affectationFlag, options.affectationId == operation.affectationId);
            keep(options.monthFlag, options.month == int16_t(operation.month));
            keep(options.targetFlag, options.targetId == operation.targetId);
            keep(options.tiersFlag, options.tiersId == operation.tiersId);
            keep(options.affaireFlag, options.affaireId == operation.affaireId);
        } else if (row.kind == kRowSousOperation) {
            SousOperationRecord line;
            compte->GetSousOperationAt(row.number, line);
            const uint8_t credit = line.amount >= 0.0 ? 1 : 0;
            if (n == 1) {
                options.typeFlag = 1;
                options.type = credit;
                options.categorieFlag = 1;
                options.categorieId = line.categoryId;
                options.affectationFlag = 1;
                options.affectationId = line.affectationId;
                options.monthFlag = 1;
                options.month = int16_t(line.month);
                options.tiersFlag = 1;
                options.tiersId = line.tiersId;
                options.affaireFlag = 1;
                options.affaireId = line.affaireId;
                // These flags start at 0 when the first row is a split line and stay there,
                // because later rows can lower a flag but not raise it.
                options.stateFlag = options.modeFlag = options.tvaFlag = options.dateFlag = 0;
                options.pointedFlag = options.releveFlag = options.targetFlag = 0;
                continue;
            }
            keep(options.typeFlag, options.type == credit);
            keep(options.tvaFlag, options.tvaId == line.tvaId);
            keep(options.categorieFlag, options.categorieId == line.categoryId);
            keep(options.affectationFlag, options.affectationId == line.affectationId);
            keep(options.monthFlag, options.month == int16_t(line.month));
            keep(options.tiersFlag, options.tiersId == line.tiersId);
            keep(options.affaireFlag, options.affaireId == line.affaireId);
        }
    }
    return true;
}

void VRLCompteList::SelectRowAlone(int32_t row)
{
    // The limit is the view's own row count, because the position goes to the view and not to the
    // row array.
    if (listView == nullptr || row < 1 || row > listView->GetRowCount())
        return;
    listView->SelectOnly(row - 1);
    listView->ScrollToSelection();
}

void VRLCompteList::RedrawRow(int32_t row)
{
    // The row itself has not changed, but the record behind it has. Storing the same item again
    // makes the broadcasting array report the row.
    const ListDataItem item = mRows.GetItem(uint32_t(row));
    mRows.SetItemAt(uint32_t(row), &item);
}

// Following the account.

void VRLCompteList::OperationAdded(int32_t number, const OperationRecord* record)
{
    // While changes are held, the row and the wish to select it are noted and the grid is left
    // alone.
    if (HoldsRowChange()) {
        HoldRow(number, true, false);
        mHeldRows->selectAlone = true;
        mHeldRows->selected = number;
    } else {
        int32_t row = 0;
        {
            CPStackArrayLoad load(mRows);
            const ListSortContext context = MakeSortContext();
            // The sorted insert needs rows that already follow the same context, and gives back in
            // row the place it chose.
            mRows.InsertSorted(MakeOperationRow(number), const_cast<ListSortContext*>(&context),
                               &CompareListDataItems, &row);
        }
        // Outside the braces, so the load has ended before the view is asked to select the new
        // row.
        SelectRowAlone(row);
    }
    VRLCompteModule::OperationAdded(number, record);
    // Only the VAT part of the sums is wanted here, so the other totals go into an object that is
    // thrown away.
    ExtMontantSet unused;
    AddToTotals(*record, unused, mVatTotals);
}

void VRLCompteList::OperationModified(int32_t number, const OperationRecord* before,
                                      const OperationRecord* after)
{
    bool hadRow = false;
    if (HoldsRowChange()) {
        // Asked before HoldRow, which would itself make the operation count as held.
        hadRow = IsHeldListed(number);
        HoldRow(number, true, hadRow && IsHeldExpanded(number));
        mHeldRows->selectAlone = true;
        mHeldRows->selected = number;
    } else {
        int32_t row = 0;
        hadRow = FindOperationRow(number, &row);
        {
            CPStackArrayLoad load(mRows);
            bool expanded = false;
            if (hadRow) {
                // The split rows go first: removing the operation's row alone would leave them
                // standing under the operation above. The answer remembers whether they were
                // shown.
                expanded = SetOperationExpanded(row, false);
                mRows.RemoveItemAt(uint32_t(row));
            }
            const ListSortContext context = MakeSortContext();
            // The row is taken out and inserted again, not just redrawn, because the change may
            // have touched a sort key.
            mRows.InsertSorted(MakeOperationRow(number), const_cast<ListSortContext*>(&context),
                               &CompareListDataItems, &row);
            // The split rows are read afresh at the new place if they were shown at the old one.
            SetOperationExpanded(row, expanded);
        }
        SelectRowAlone(row);
    }
    // An unlisted operation that gains a row is counted as the rows are.
    if (hadRow) {
        VRLCompteModule::OperationModified(number, before, after);
        const double beforeAmount = before->amount, beforeTva = before->tvaAmount;
        const double afterAmount = after->amount, afterTva = after->tvaAmount;
        // Moves the VAT pair by the difference. Going from 120 with 20 of tax to 180 with 30 adds
        // 50 to credit (150 less 100) and 10 to debit.
        mVatTotals.credit += (afterAmount - afterTva) - (beforeAmount - beforeTva);
        mVatTotals.debit += afterTva - beforeTva;
    } else {
        // The old values were not in the totals, so the new ones are added whole and no difference
        // is taken.
        VRLCompteModule::OperationAdded(number, after);
        ExtMontantSet unused;
        AddToTotals(*after, unused, mVatTotals);
    }
}

void VRLCompteList::OperationDeleted(int32_t number, const OperationRecord* record)
{
    if (HoldsRowChange()) {
        if (!IsHeldListed(number))
            return; // never counted: nothing to take off
        HoldRow(number, false, false);
    } else {
        int32_t row = 0;
        if (!FindOperationRow(number, &row))
            return;
        CPStackArrayLoad load(mRows);
        // Takes the split rows away before their operation, so that none is left without an owner.
        SetOperationExpanded(row, false);
        mRows.RemoveItemAt(uint32_t(row));
    }
    VRLCompteModule::OperationDeleted(number, record);
    const double amount = record->amount, tva = record->tvaAmount;
    // The exact reverse of what AddToTotals put in for this record.
    mVatTotals.credit -= amount - tva;
    mVatTotals.debit -= tva;
}

void VRLCompteList::SousOperationAdded(int32_t number, const OperationRecord* operation, int32_t sousNumber,
                                       const SousOperationRecord* sousOperation)
{
    if (HoldsRowChange()) {
        if (!IsHeldListed(number))
            return;
        HoldRow(number, true, true);
    } else {
        int32_t row = 0;
        if (!FindOperationRow(number, &row))
            return;
        // An operation that is already expanded has its split rows removed and read again, so the
        // new line appears whether or not it was open before.
        SetOperationExpanded(row, true);
    }
    VRLCompteModule::SousOperationAdded(number, operation, sousNumber, sousOperation);
}

void VRLCompteList::SousOperationModified(const VRLSousOperationModified& change)
{
    const int32_t number = change.operationPosition;
    if (HoldsRowChange()) {
        // The split-line rows of an expanded operation are read again at the merge.
        const bool listed = IsHeldListed(number);
        // A collapsed operation shows no split rows, so there is nothing to read again for it.
        if (listed && IsHeldExpanded(number))
            HoldRow(number, true, true);
        if (listed)
            VRLCompteModule::SousOperationModified(change);
        return;
    }
    int32_t operationRow = 0;
    const bool listed = FindOperationRow(number, &operationRow);
    {
        CPStackArrayLoad load(mRows);
        if (listed)
            RedrawRow(operationRow);
        const OperationRecord& operation = *change.parent;
        // The parent's sums are corrected by the change here. With an amount of 100, a split sum
        // of 80 and a line going from 30 to 50, the sum compared with 100 is 80 + 20 = 100.
        const double deltaAmount = change.newSousOperation->amount - change.oldSousOperation->amount;
        const double deltaVat = change.newSousOperation->tvaAmount - change.oldSousOperation->tvaAmount;
        const double amount = operation.amount, tva = operation.tvaAmount;
        const double splitSum = operation.splitSum, splitTva = operation.splitTvaSum;
        const bool needed = NeedsComplement(amount, tva, splitSum + deltaAmount, splitTva + deltaVat);
        int32_t complementRow = 0;
        // Four cases: a complement row that is still needed is redrawn, one no longer needed is
        // removed, a missing one is inserted, and otherwise nothing happens.
        if (FindComplementRow(number, &complementRow)) {
            if (needed)
                RedrawRow(complementRow);
            else
                mRows.RemoveItemAt(uint32_t(complementRow));
        } else if (needed && listed && mRows.GetItem(uint32_t(operationRow)).expanded != 0) {
            // Only under its expanded operation, after the split-line rows.
            int32_t at = operationRow + 1;
            // Stops at the first row that is not a split line, which is the place right behind the
            // last one.
            while (at <= CountRows() && mRows.GetItem(uint32_t(at)).kind == kRowSousOperation)
                ++at;
            const ListDataItem complement = MakeComplementRow(number);
            mRows.InsertItemAt(uint32_t(at), &complement);
        }
        int32_t lineRow = 0;
        if (FindSousOperationRow(number, change.position, &lineRow))
            RedrawRow(lineRow);
    }
    // An unlisted operation's split line is not the register's concern.
    if (listed)
        VRLCompteModule::SousOperationModified(change);
}

void VRLCompteList::SousOperationDeleted(const VRLSousOperationDeleted& change)
{
    const int32_t number = change.operationPosition;
    if (HoldsRowChange()) {
        if (!IsHeldListed(number))
            return;
        if (IsHeldExpanded(number))
            HoldRow(number, true, true);
        VRLCompteModule::SousOperationDeleted(change);
        return;
    }
    // Split-line and complement rows stand only right under their operation's listed row: one
    // search finds them all, however long the list.
    int32_t operationRow = 0;
    if (!FindOperationRow(number, &operationRow))
        return;
    {
        CPStackArrayLoad load(mRows);
        const OperationRecord& operation = *change.parent;
        const int16_t splitCount = operation.splitCount;
        // The parent's sums are used as they stand, whereas SousOperationModified adds the
        // differences itself. Without any split line left there is nothing to complement.
        const bool keepComplement =
            splitCount != 0 &&
            NeedsComplement(operation.amount, operation.tvaAmount, operation.splitSum, operation.splitTvaSum);
        int32_t at = operationRow + 1;
        while (at <= CountRows()) {
            const ListDataItem item = mRows.GetItem(uint32_t(at));
            if (item.kind != kRowSousOperation && item.kind != kRowComplement)
                break;
            const bool gone =
                item.kind == kRowSousOperation ? item.number == change.position : !keepComplement;
            // After a removal the next row moves up to the same number, so `at` advances only past
            // rows that stay.
            if (gone)
                mRows.RemoveItemAt(uint32_t(at));
            else
                ++at;
        }
    }
    VRLCompteModule::SousOperationDeleted(change);
}

int32_t VRLCompteList::SetOperationCount(int32_t count)
{
    // mShowAll follows from the count: with 40 operations in the account and 40 listed, even a
    // filtered list counts as complete and kCmdToutMontrer is disabled.
    mShowAll = count == int32_t(GetCompte()->GetOperationCount());
    return VRLCompteModule::SetOperationCount(count);
}

// Row lookup and expansion.

bool VRLCompteList::FindOperationRow(int32_t number, int32_t* row)
{
    // Held rows are merged before the search. FindComplementRow and FindSousOperationRow do not do
    // this themselves and rely on a caller that has.
    SettleRows();
    ListDataItem key = MakeOperationRow(number);
    int32_t index = 0;
    // The rows are in their order: a search by it finds a row in place at once. A row whose
    // operation has just changed may stand where its old values put it: then every row is looked at.
    bool found = false;
    const ListSortContext context = MakeSortContext();
    if (number > 0 && mRows.GetCount() > 0) {
        // The comparison may fail on a record that cannot be read; the search then goes on row by
        // row instead of giving up.
        try {
            mRows.FindSortedPosition(key, const_cast<ListSortContext*>(&context), &CompareListDataItems,
                                     &index, &found);
        } catch (const CPException&) {
            found = false;
        }
        if (found && index >= 1 && uint32_t(index) <= mRows.GetCount()) {
            const ListDataItem at = mRows.GetItem(uint32_t(index));
            // The sorted search finds a row that compares as equal, which may be another
            // operation, so the row's identity is checked as well.
            found = SameListDataItem(&key, &at, 0, 0);
        } else {
            found = false;
        }
    }
    if (!found && !mRows.FindItem(&key, 0, &SameListDataItem, &index))
        return false;
    // A caller that just wants to know whether the operation is listed passes no row.
    if (row != nullptr)
        *row = index;
    return true;
}

bool VRLCompteList::FindComplementRow(int32_t number, int32_t* row)
{
    ListDataItem key = MakeComplementRow(number);
    return mRows.FindItem(&key, 0, &SameListDataItem, row);
}

bool VRLCompteList::FindSousOperationRow(int32_t number, int32_t sousNumber, int32_t* row)
{
    ListDataItem key = MakeSousOperationRow(sousNumber, number);
    int32_t index = 0;
    // The split-line number alone does not settle it; the row found must also belong to the
    // operation asked for.
    if (!mRows.FindItem(&key, 0, &SameListDataItem, &index) ||
        mRows.GetItem(uint32_t(index)).parentNumber != number)
        return false;
    *row = index;
    return true;
}

// Climbs from any row to the operation it stands under; an operation row is its own owner. A row
// past the end starts from the last one, and 0 or less answers false.
bool VRLCompteList::FindOwnerOperationRow(int32_t row, ListDataItem& item, int32_t* ownerRow)
{
    SettleRows();
    int32_t at = std::min(row, CountRows());
    while (at > 0 && mRows.GetItem(uint32_t(at)).kind != kRowOperation)
        --at;
    if (at <= 0)
        return false;
    item = mRows.GetItem(uint32_t(at));
    if (ownerRow != nullptr)
        *ownerRow = at;
    return true;
}

bool VRLCompteList::SelectOperationRow(int32_t number)
{
    int32_t row = 0;
    if (!FindOperationRow(number, &row))
        return false;
    SelectRowAlone(row);
    return true;
}

void VRLCompteList::RemoveSplitRows(int32_t row)
{
    // Looks at the place right under the operation again and again, since each removal brings the
    // next row up to it.
    while (row + 1 <= CountRows()) {
        const uint8_t kind = mRows.GetItem(uint32_t(row + 1)).kind;
        if (kind != kRowSousOperation && kind != kRowComplement)
            break;
        mRows.RemoveItemAt(uint32_t(row + 1));
    }
}

// Appends the split-line rows of an operation, then a complement row if the lines do not cover it.
// The answer is not simply the number of rows: it gains 1 for a complement, and also when fewer or
// more lines were read than the record announces. Three lines and a complement give 4; two lines
// found out of three, without complement, give 3.
int32_t VRLCompteList::AppendSplitRows(int32_t number, std::vector<ListDataItem>& rows)
{
    VRLCompte* compte = GetCompte();
    OperationRecord operation;
    compte->GetOperationAt(number, operation);
    const int16_t splitCount = operation.splitCount;
    // Without split lines there is no complement either, whatever the amount.
    if (splitCount <= 0)
        return 0;
    int32_t answer = 0;
    double amountSum = 0.0, vatSum = 0.0;
    WalkSousOperations(*compte, operation, [&](const SousOperationRecord& line, int32_t sousNumber) {
        rows.push_back(MakeSousOperationRow(sousNumber, number));
        amountSum += line.amount;
        vatSum += line.tvaAmount;
        ++answer;
        return true;
    });
    // Uses the sums of the lines just read, not the split sums stored in the operation.
    const bool complement = NeedsComplement(operation.amount, operation.tvaAmount, amountSum, vatSum);
    if (complement)
        rows.push_back(MakeComplementRow(number));
    if (answer != splitCount || complement)
        ++answer;
    return answer;
}

int32_t VRLCompteList::InsertSplitRows(int32_t row, int32_t number)
{
    std::vector<ListDataItem> rows;
    const int32_t answer = AppendSplitRows(number, rows);
    int32_t at = row;
    // The number is raised before each insert, so the rows land at row + 1, row + 2 and so on, in
    // their order.
    for (const ListDataItem& item : rows)
        mRows.InsertItemAt(uint32_t(++at), &item);
    return answer;
}

// Collapses first if needed, then expands if asked, so expanding an open operation refreshes its
// rows. Answers true if it was open before or if split rows were found, which lets
// OperationModified collapse a row, move it and restore its state with the answer.
bool VRLCompteList::SetOperationExpanded(int32_t row, bool expand)
{
    ListDataItem item;
    int32_t ownerRow = 0;
    if (!FindOwnerOperationRow(row, item, &ownerRow))
        return false;
    CPStackArrayLoad load(mRows);
    int32_t answer = item.expanded;
    if (item.expanded != 0) {
        RemoveSplitRows(ownerRow);
        item.expanded = 0;
        mRows.SetItemAt(uint32_t(ownerRow), &item);
    }
    if (expand) {
        // The mark is set even when the operation turns out to have no split line; the answer is
        // then false if it was closed before.
        item.expanded = 1;
        mRows.SetItemAt(uint32_t(ownerRow), &item);
        answer += InsertSplitRows(ownerRow, item.number);
    }
    return answer != 0;
}

void VRLCompteList::SetAllExpanded(bool expand)
{
    SettleRows();
    CPStackArrayLoad load(mRows);
    int32_t at = 1;
    while (at <= CountRows()) {
        ListDataItem item = mRows.GetItem(uint32_t(at));
        // Old split and complement rows are removed in both directions, so an expansion reads them
        // all again. `at` stays put, as the next row has moved up.
        if (item.kind != kRowOperation) {
            mRows.RemoveItemAt(uint32_t(at));
            continue;
        }
        item.expanded = expand ? 1 : 0;
        mRows.SetItemAt(uint32_t(at), &item);
        int32_t inserted = 0;
        if (expand) {
            // The growth of the list is measured because the answer of InsertSplitRows is not a
            // row count.
            const int32_t before = CountRows();
            InsertSplitRows(at, item.number);
            inserted = CountRows() - before;
        }
        // The new rows must be jumped over, or the branch above would remove them at once. With
        // three rows inserted under row 1, the next row looked at is 5.
        at += 1 + inserted;
    }
}

// Does nothing for an operation already listed, not even expand it. Otherwise it goes the way of a
// newly added operation, so the totals take in its amounts.
void VRLCompteList::ShowOperationRow(int32_t number, bool expand)
{
    if (FindOperationRow(number))
        return;
    OperationRecord record;
    GetCompte()->GetOperationAt(number, record);
    OperationAdded(number, &record);
    int32_t row = 0;
    // The row is looked up again because the sort order, not the caller, decided where it went.
    if (expand && FindOperationRow(number, &row))
        SetOperationExpanded(row, true);
}

void VRLCompteList::HideOperationRow(int32_t number)
{
    int32_t row = 0;
    if (!FindOperationRow(number, &row) || row < 1 || row > CountRows())
        return;
    OperationRecord record;
    GetCompte()->GetOperationAt(number, record);
    // Takes the row and its share of the totals away as for a deletion, while the operation stays
    // in the account.
    OperationDeleted(number, &record);
    // Set last, because the list no longer shows everything whatever the calls above have made of
    // the flag.
    mShowAll = false;
}

// Display filter, quick search and find.

void VRLCompteList::ShowAllOperations()
{
    mShowAll = true;
    RecomputeTotals();
}

bool VRLCompteList::AskSelection(int16_t titleIndex, VRLSelectionMask& working)
{
    Str255 title = Str255::FromStringTable(kRegisterTextsList, titleIndex);
    VRLSelectionDialogOptions options(false);
    options.listModes = true;
    return GetEditDialogServices().RunAccountSelection(*GetCompte(), title, working, options);
}

void VRLCompteList::AskDisplayMask()
{
    // The dialog works on a copy, so cancelling it leaves the mask in use unchanged.
    VRLSelectionMask working(mDisplayMask);
    if (AskSelection(kMontrerTitle, working))
        SetDisplayMask(working);
}

void VRLCompteList::SetDisplayMask(const VRLSelectionMask& mask)
{
    // Sends the coming rebuild to BuildFilteredRows. The flag may be true again afterwards if the
    // mask lets every operation through.
    mShowAll = false;
    mDisplayMask.Assign(mask);
    RecomputeTotals();
}

void VRLCompteList::ApplyStoredSelection(int16_t id)
{
    VRLSelectionMask stored;
    try {
        // Reads into a local mask, so an id that no longer exists leaves both the display mask and
        // the list as they are.
        if (!GetCompte()->GetSelectionsSet().ReadRecordIfExists(id, stored))
            return;
    } catch (const CPException&) {
        return; // an unreadable selection changes nothing
    }
    mDisplayMask.Assign(stored);
    mShowAll = false;
    RecomputeTotals();
}

void VRLCompteList::SetQuickSearchText(const Str255& text)
{
    // Clearing the field means leaving the search, so an empty text brings back the whole account.
    if (text.GetLength() == 0) {
        ShowAllOperations();
        return;
    }
    // A longer text is cut to kQuickSearchMax, and the search then uses the shortened form.
    mQuickSearchText.InitFromPStringMax(text, kQuickSearchMax);
    mQuickSearchOn = true;
    RecomputeTotals();
}

// Reads the text in all possible ways once, then walks the account and keeps an operation as soon
// as one reading fits it or one of its split lines.
int32_t VRLCompteList::BuildQuickSearchRows(const ListSortContext& context, ExtMontantSet& totals,
                                            MontantDepRec& vat)
{
    VRLCompte* compte = GetCompte();
    const Str255& text = mQuickSearchText;
    QuickSearchKey key;
    const bool digit = HasDigit(text);
    key.hasSign = Contains(text, '+') || Contains(text, '-');
    // A date needs a digit, a slash and a text that reads as a whole date; anything less leaves
    // the date test off.
    key.isDate = digit && Contains(text, '/') && PStringToWholeDate(text.GetPtr(), key.date);
    // Amounts are read with the group's number of decimals, or with 2 when no group is open.
    const TypedAmount typed = ReadTypedAmount(
        text.GetPtr(), uint16_t(CurrentGroupe != nullptr ? CurrentGroupe->GetAmountDecimals() : 2));
    key.isAmount = digit && typed.IsRead();
    key.amount = typed.value;
    key.categoryId = IdOfName(compte->GetCategoriesSet(), text);
    key.affectationId = IdOfName(compte->GetAffectationsSet(), text);
    key.modeId = IdOfName(compte->GetModesSet(), text);

    auto operationMatches = [&](const OperationRecord& record) {
        const double amount = record.amount;
        // Either of the operation's two dates will do.
        if (key.isDate && (record.date == key.date || record.pointedDate == key.date))
            return true;
        // Without a sign the direction is ignored: "50" finds 50 and -50. With one it counts, so
        // "-50" finds -50 and not 50.
        if (key.isAmount && !key.hasSign && Within(std::abs(amount) - std::abs(key.amount)))
            return true;
        if (key.isAmount && key.hasSign && Within(amount - key.amount))
            return true;
        if ((key.categoryId != 0 && record.categoryId == key.categoryId) ||
            (key.affectationId != 0 && record.affectationId == key.affectationId) ||
            (key.modeId != 0 && record.modeId == key.modeId))
            return true;
        return FindPString(record.label, text.GetPtr(), false) != 0 ||
               FindPString(record.noPiece, text.GetPtr(), false) != 0 || MonthNameIs(record.month, text);
    };
    auto lineMatches = [&](const SousOperationRecord& line) {
        // A split line is tested on fewer things than an operation: date, mode and noPiece play no
        // part here.
        return (key.isAmount && line.amount == key.amount) ||
               (key.categoryId != 0 && line.categoryId == key.categoryId) ||
               (key.affectationId != 0 && line.affectationId == key.affectationId) ||
               FindPString(line.label, text.GetPtr(), false) != 0 || MonthNameIs(line.month, text);
    };
    auto splitLinesMatch = [&](const OperationRecord& record) {
        const int16_t splitCount = record.splitCount;
        // The walk is told to stop at the first line that matches, and a stopped walk answers
        // false, hence the negation.
        return splitCount > 0 &&
               !WalkSousOperations(*compte, record, [&](const SousOperationRecord& line, int32_t) {
                   return !lineMatches(line);
               });
    };

    OperationPicks picks;
    OperationRecord record;
    int32_t number = 0;
    for (bool more = compte->GetFirstOperation(record, number); more;
         more = compte->GetNextOperation(record, number)) {
        // Split lines are read only when the operation itself does not match, which spares most of
        // the reading.
        if (!operationMatches(record) && !splitLinesMatch(record))
            continue;
        picks.Add(record, number);
        // The operation counts with its full amount even when a single split line brought it in.
        AddToTotals(record, totals, vat);
    }
    return ReplaceRows(mRows, picks, context);
}

void VRLCompteList::AskFind()
{
    VRLSelectionMask working(mFindMask);
    if (AskSelection(kAtteindreTitle, working))
        StartFind(working);
}

void VRLCompteList::StartFind(const VRLSelectionMask& mask)
{
    mFindMask.Assign(mask);
    // From now on kCmdSuivant is enabled and repeats the search with the mask just kept.
    mFindActive = true;
    FindNext(-1);
}

// Searches the listed operations below fromRow and selects the first that matches. It does not
// start again from the top: at the end of the list it beeps and leaves the selection alone.
void VRLCompteList::FindNext(int32_t fromRow)
{
    VRLCompte* compte = GetCompte();
    Handle encoded = nullptr;
    try {
        mFindMask.EncodeWithDizoroDets(encoded, *compte);
    } catch (const CPException&) {
        Beep();
        return;
    }
    CPStackHandle criteria(encoded);
    if (criteria.GetHandle() == nullptr) {
        Beep();
        return;
    }
    OperationRecord record;
    // A negative start becomes 0, so the search begins with row 1; a given row is itself skipped,
    // which is what makes kCmdSuivant move on.
    int32_t number = 0, row = fromRow < 0 ? 0 : fromRow;
    while (GetNextListedOperation(record, number, row)) {
        if (MatchOperationCriteria(*compte, record, criteria.GetHandle())) {
            SelectRowAlone(row);
            return;
        }
    }
    Beep();
}

// Counters, currency, panes.

void VRLCompteList::AddToCounterTotals(double amount)
{
    mCounterTotals.PlusAmount(amount);
}

FourCharCode VRLCompteList::GetDevise()
{
    // A code of 0 means that the register has no currency of its own and follows the base class.
    return mParams.devise != 0 ? mParams.devise : VRLCompteModule::GetDevise();
}

void VRLCompteList::SetDevise(FourCharCode code)
{
    mParams.devise = code;
    // Stored first, so the preferences are settled before the base class and the menu take over
    // the new code.
    StoreParams();
    VRLCompteModule::SetDevise(code);
    ShowDevise(code);
}

int32_t VRLCompteList::GetChosenDevise()
{
    VRLListMenuControl* control = GetDeviseMenuControl();
    if (control == nullptr || CurrentGroupe == nullptr)
        return 0;
    const int32_t item = control->GetSelectedItem();
    // Menu items count from 1. No choice, or one beyond the group's currencies, gives 0, which
    // ObeyCommand takes as "change nothing".
    if (item < 1 || item > int32_t(CurrentGroupe->GetDevisesSet().Count()))
        return 0;
    return CurrentGroupe->GetNthDeviseCode(int16_t(item));
}

void VRLCompteList::ShowDevise(FourCharCode code)
{
    VRLListMenuControl* control = GetDeviseMenuControl();
    if (control != nullptr && CurrentGroupe != nullptr)
        control->SelectItem(CurrentGroupe->GetDevisePosition(int32_t(code)));
}

void VRLCompteList::ToggleSoldesPane()
{
    mParams.showSoldes = mParams.showSoldes != 0 ? 0 : 1;
    StoreParams();
    PanesChanged();
}

void VRLCompteList::ToggleTotauxPane()
{
    mParams.showTotaux = mParams.showTotaux != 0 ? 0 : 1;
    StoreParams();
    PanesChanged();
}

// Choosing another mode remembers the present one; choosing the present mode again goes back. From
// kCounterPointage, switching kCounterReglement on and off returns to kCounterPointage, and
// switching that off then gives kCounterEdition, since the remembered mode is the one being left.
void VRLCompteList::ToggleCounterMode(uint8_t mode)
{
    const uint8_t current = GetCounterMode();
    if (current == mode) {
        SetCounterMode(mPreviousCounterMode == mode ? kCounterEdition : mPreviousCounterMode);
        return;
    }
    mPreviousCounterMode = current;
    SetCounterMode(mode);
}

bool VRLCompteList::GetElementByIndex(int32_t classCode, int32_t index, CPModelObjectPtr& node)
{
    // The index counts listed operations from 1 in row order and passes over split rows. If the
    // list holds fewer, the base class gets the request.
    if (classCode == kClassOperation && index >= 1) {
        OperationRecord record;
        int32_t number = 0, row = 0, seen = 0;
        for (bool more = GetFirstListedOperation(record, number, row); more;
             more = GetNextListedOperation(record, number, row))
            if (++seen == index)
                return MakeModelObject<VRLOperationModelObject>(node, static_cast<CPModelObject&>(*this),
                                                                *GetCompte(), number);
    }
    return VRLCompteModule::GetElementByIndex(classCode, index, node);
}

void VRLCompteList::ShowPreferences()
{
    GetCompte()->ObeyCommand(kCmdComptePreferences);
}

// Commands.

void VRLCompteList::SetRememberedDate(const VRLCompteListPrefs& params)
{
    mParams.rememberDate = params.rememberDate;
    mParams.rememberedDate = params.rememberedDate;
    StoreParams();
}

// The date part goes first because it stores, and storing reads mParams back from the account:
// fields set before that call could be replaced.
void VRLCompteList::SetTickingParams(const VRLCompteListPrefs& params)
{
    SetRememberedDate(params);
    mParams.hideAfterTick = params.hideAfterTick;
    std::memcpy(mParams.releve, params.releve, sizeof mParams.releve);
    StoreParams();
}

void VRLCompteList::EditSelection()
{
    SettleRows();
    const std::vector<int32_t> rows = GetSelectedRows();
    if (rows.empty())
        return;
    // Several rows share one dialog; a single row opens the editor for its own kind, and a
    // complement row, having no record to edit, beeps.
    if (rows.size() > 1) {
        PostCompteAction(GetUndoHandler(), std::make_unique<VRLListApplyDialogAction>(*this));
        return;
    }
    const int32_t row = rows.front();
    ListDataItem item;
    GetRow(row, item);
    if (item.kind == kRowOperation)
        PostCompteAction(GetUndoHandler(),
                         std::make_unique<VRLCompteEditOperationAction>(*GetCompte(), item.number));
    else if (item.kind == kRowSousOperation)
        PostCompteAction(GetUndoHandler(), std::make_unique<VRLCompteEditSsOperationAction>(
                                               *GetCompte(), item.parentNumber, item.number));
    else
        Beep();
}

void VRLCompteList::ProcessEvents()
{
    constexpr int16_t kQuestionList = 353;
    constexpr int16_t kEventsQuestion = 53; // 35353
    uint8_t today[256] = {};
    DateToPString(GetCurrentDateTime(), today);
    // The question comes up with today's date already filled in.
    Str255 answer(today);
    if (!AskTextById(kQuestionList, kEventsQuestion, answer))
        return;
    int32_t date = 0;
    // A text that cannot be read as a date ends the command before the undo history is touched.
    if (!ReadAnsweredDate(answer, date))
        return;
    // What the events change is not undone: what could be undone before is forgotten.
    GetUndoHandler().ClearLastAction();
    GetCompte()->RunOpeningEvents(false, date);
}

bool VRLCompteList::ProcessCommand(int32_t command)
{
    bool enabled = false, checked = false;
    // The status is asked first, so a keystroke cannot run a command that the menu shows as
    // disabled.
    if (!FindCommandStatus(command, &enabled, &checked) || !enabled)
        return false;
    return ObeyCommand(command);
}

bool VRLCompteList::HandleKeyPress(uint8_t key, int16_t)
{
    const bool shift = (GetModifierKeys() & kModifierShift) != 0;
    if (key == kKeyReturn || key == kKeyEnter) {
        const uint8_t mode = GetCounterMode();
        int32_t command = kCmdEditOperation;
        // In kCounterReglement, Return settles and Shift-Return edits. In kCounterPointage, Return
        // ticks and Shift-Return edits. In the other modes it is the reverse: Return edits and
        // Shift-Return ticks.
        if (mode == kCounterReglement)
            command = shift ? kCmdEditOperation : kCmdRegler;
        else if (shift != (mode == kCounterPointage))
            command = kCmdPointer;
        ProcessCommand(command);
        // The key counts as used even when the command was disabled, so it is not passed on.
        return true;
    }
    if (key == kKeyBackspace) {
        ProcessCommand(kCmdClear);
        return true;
    }
    return false;
}

bool VRLCompteList::FindCommandStatus(int32_t command, bool* enabled, bool* checked)
{
    // The grid's selection is read against merged rows.
    SettleRows();
    // Either pointer may be null. The check mark is written only when a case supplies one, so for
    // the other commands the caller's value stays.
    auto answer = [&](bool on, const bool* mark = nullptr) {
        if (enabled != nullptr)
            *enabled = on;
        if (checked != nullptr && mark != nullptr)
            *checked = *mark;
        return true;
    };
    // Holds a valid row only if selected is true, so the cases below test selected or the
    // selection count before they use it.
    int32_t first = 0;
    const bool selected = GetFirstSelectedRow(first);
    if (FindTextCommandStatus(command, selected, enabled))
        return true;
    switch (command) {
    case kCmdListe: {
        // Checked here while the register is in front; the account enables and runs it.
        if (checked != nullptr)
            *checked = IsWindowActive();
        // Null is passed for the mark, so the base class cannot overwrite the one set just above.
        return VRLCompteModule::FindCommandStatus(command, enabled, nullptr);
    }
    case kCmdAtteindre:
        return answer(GetEditDialogServices().Offers(VRLEditDialogKind::kAccountSelection));
    case kCmdMontrer:
        return answer(GetEditDialogServices().Offers(VRLEditDialogKind::kAccountSelection));
    case kCmdSuivant:
        return answer(mFindActive);
    case kCmdDeployer:
    case kCmdContracter:
        return answer(selected);
    case kCmdToutMontrer:
        return answer(!mShowAll);
    case kCmdShowSoldes: {
        const bool shown = mParams.showSoldes != 0;
        return answer(true, &shown);
    }
    case kCmdShowTotaux: {
        const bool shown = mParams.showTotaux != 0;
        return answer(true, &shown);
    }
    case kCmdModePointage: {
        const bool on = GetCounterMode() == kCounterPointage;
        return answer(true, &on);
    }
    case kCmdModeReglement: {
        const bool on = GetCounterMode() == kCounterReglement;
        return answer(true, &on);
    }
    case kCmdDevisesChoice:
    case kCmdQuickSearchField:
    case kCmdQuickSearch:
        return answer(true);
    case kCmdSelectAll:
        // An empty register has nothing to select.
        return answer(CountRows() > 0);
    case kCmdClear:
        return answer(selected);
    case kCmdPointer:
        return answer(selected && GetEditDialogServices().Offers(VRLEditDialogKind::kPointage));
    case kCmdRegler:
        return answer(selected && GetEditDialogServices().Offers(VRLEditDialogKind::kReglement));
    case kCmdNewSousOperations:
        return answer(selected);
    case kCmdProcessEvents:
        return answer(true);
    case kCmdAcompte: {
        int32_t count = 0;
        if (listView != nullptr) {
            std::vector<int32_t> positions;
            listView->CollectSelection(positions);
            count = int32_t(positions.size());
        }
        // The count is tested first: with exactly one row selected, first is known to be that row.
        return answer(count == 1 && GetRowKind(first) == kRowOperation);
    }
    case kCmdNewOperations:
    case kCmdDupliquer:
        // New operations can be entered at any time, while duplicating needs something selected.
        return answer(command == kCmdNewOperations || selected);
    case kCmdMasquer:
    case kCmdAjustTotal:
        return answer(selected && GetRowKind(first) == kRowOperation);
    case kCmdEditOperation: {
        // Several rows are edited together through "Appliquer à...".
        std::vector<int32_t> positions;
        if (listView != nullptr)
            listView->CollectSelection(positions);
        const Str255 text = positions.size() > 1 ? Str255::FromStringTable(kApplyTextList, kApplyText)
                                                 : Str255::FromStringTable(kEditTextList, kEditText);
        // Asking for the status also renames the menu item, so its text follows the size of the
        // selection.
        SetMenuItemText(kCmdEditOperation, text.GetPtr());
        return answer(positions.size() == 1 ||
                      (positions.size() > 1 && GetEditDialogServices().Offers(VRLEditDialogKind::kApplyTo)));
    }
    // Printing and documents.
    case kCmdPrintPreview:
        // Only a window layer that can show the preview offers it.
        return answer(CanShowPrintPreview() && CPPrintHandler::CanPrint());
    case kCmdGenerateDocuments:
        return answer(selected);
    default:
        break;
    }
    // Reached by commands without a case above; what the action commands do not know either goes
    // to the base class.
    if (bool on = false; FindActionCommandStatus(command, on))
        return answer(on);
    return VRLCompteModule::FindCommandStatus(command, enabled, checked);
}

bool VRLCompteList::ObeyCommand(int32_t command)
{
    // Selected positions are turned into rows below, which is right only once held changes have
    // been merged.
    SettleRows();
    if (ObeyTextCommand(command))
        return true;
    switch (command) {
    case kCmdAtteindre:
        AskFind();
        return true;
    case kCmdSuivant: {
        int32_t first = 0;
        // Without a selection there is no row to go on from, and nothing happens.
        if (GetFirstSelectedRow(first))
            FindNext(first);
        return true;
    }
    case kCmdDeployer:
    case kCmdContracter: {
        const bool expand = command == kCmdDeployer;
        // With Shift held, the command applies to the whole list and the selection is ignored.
        if ((GetModifierKeys() & kModifierShift) != 0) {
            SetAllExpanded(expand);
            return true;
        }
        std::vector<int32_t> positions;
        if (listView != nullptr)
            listView->CollectSelection(positions);
        // The operation numbers are gathered before anything is expanded, because opening one
        // operation shifts the rows below it. Each is then looked up again by number.
        std::vector<int32_t> numbers;
        for (const int32_t position : positions)
            if (position + 1 <= CountRows() && GetRowKind(position + 1) == kRowOperation)
                numbers.push_back(mRows.GetItem(uint32_t(position + 1)).number);
        for (const int32_t number : numbers) {
            int32_t row = 0;
            if (FindOperationRow(number, &row))
                SetOperationExpanded(row, expand);
        }
        return true;
    }
    case kCmdToutMontrer:
        ShowAllOperations();
        return true;
    case kCmdMontrer:
        AskDisplayMask();
        return true;
    case kCmdShowSoldes:
        ToggleSoldesPane();
        return true;
    case kCmdShowTotaux:
        ToggleTotauxPane();
        return true;
    case kCmdModePointage:
        ToggleCounterMode(kCounterPointage);
        return true;
    case kCmdModeReglement:
        ToggleCounterMode(kCounterReglement);
        return true;
    case kCmdDevisesChoice: {
        const int32_t code = GetChosenDevise();
        if (code != 0)
            SetDevise(FourCharCode(code));
        return true;
    }
    case kCmdQuickSearchField:
    case kCmdQuickSearch:
        // Nothing is left to do for these two; true reports them as handled so that they go no
        // further.
        return true;
    case kCmdSelectAll:
        if (listView != nullptr)
            listView->SelectAll(true);
        return true;
    case kCmdClear:
        // Deleting, like the other commands that change the account's operations, is posted as an
        // action together with the undo handler.
        PostCompteAction(GetUndoHandler(), std::make_unique<VRLListDeleteAction>(*this));
        return true;
    case kCmdPointer:
        PostCompteAction(GetUndoHandler(), std::make_unique<VRLListPointerAction>(*this));
        return true;
    case kCmdRegler:
        PostCompteAction(GetUndoHandler(), std::make_unique<VRLListReglerAction>(*this));
        return true;
    case kCmdEditOperation:
        EditSelection();
        return true;
    case kCmdDupliquer:
        PostCompteAction(GetUndoHandler(), std::make_unique<VRLListDuplicateAction>(*this));
        return true;
    case kCmdMasquer:
        PostCompteAction(GetUndoHandler(), std::make_unique<VRLListMasquerAction>(*this));
        return true;
    case kCmdAjustTotal:
        PostCompteAction(GetUndoHandler(), std::make_unique<VRLListAjustTotalAction>(*this));
        return true;
    case kCmdProcessEvents:
        ProcessEvents();
        return true;
    case kCmdAcompte:
        PostCompteAction(GetUndoHandler(), std::make_unique<VRLListAcompteAction>(*this));
        return true;
    case kCmdNewSousOperations:
        PostCompteAction(GetUndoHandler(), std::make_unique<VRLListAddSsOperationAction>(*this));
        return true;
    case kCmdNewOperations:
        PostCompteAction(GetUndoHandler(), std::make_unique<VRLListAddOperationsAction>(*this));
        return true;
    // Printing and documents.
    case kCmdGenerateDocuments:
        GenerateDocuments();
        return true;
    default:
        break;
    }
    // The same order as in FindCommandStatus: the cases here, then the action commands, then the
    // base class.
    if (ObeyActionCommand(command))
        return true;
    return VRLCompteModule::ObeyCommand(command);
}
