/*
 * Turns an account's pointed operations into bank statements. A full walk, or the notices of
 * single operations added, modified or deleted, keeps mOpItems sorted and marks mRebuild.
 * UpdateReleves then cuts that list into runs of one number, chains their balances and sums the
 * modes kept apart. The statement getters read the result of the last rebuild, so UpdateReleves
 * has to run before them. The rest serves the window: finding and renaming the selected statement,
 * choosing the currency, answering commands, and printing with columns narrowed to the page.
 */
#include "modules/common/VRLCompteReleves.h"

#include "foundation/CPDialogServices.h"
#include "foundation/PStringFunctions.h"
#include "model/account/OperationRecord.h"
#include "model/account/VRLAccountModuleServices.h"
#include "model/account/VRLCompte.h"
#include "model/group/VRLUserPreferences.h"
#include "modules/common/AccountPrintPages.h"
#include "ui/views/CPPrintBands.h"
#include "ui/views/CPTableView.h"
#include "modules/common/VRLCompteRelevesSetAction.h"
#include "modules/register/VRLCompteAction.h"
#include "modules/register/VRLCompteList.h"
#include "port/sys/Collation.h"
#include "ui/views/CPTableSelection.h"
#include "ui/views/CPTableView.h"
#include "ui/views/CPWindow.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

constexpr int16_t kRenameQuestionList = 353;
constexpr int16_t kRenameQuestionIndex = 87; // 35387 "Veuillez indiquer le nouveau n° de relevé :"
constexpr int16_t kReleveNumberMax = 5;
constexpr int32_t kMsgCompteModuleRecomputed = 2; // ('CMOD', 2): the module's totals recomputed

// The list's order: pointed date, then number; items of one date and number stay in the order
// they came. CompareOpItems tells the very item of an operation among them.
int32_t ComparePlaces(const VRLReleveOpItem& a, const VRLReleveOpItem& b)
{
    // The date outranks the number: number 12 pointed on the 3rd comes before number 11 pointed on
    // the 5th.
    if (a.pointedDate != b.pointedDate)
        return a.pointedDate.Date() < b.pointedDate.Date() ? -1 : 1;
    return CompareReleveNumbers(a.number, b.number);
}

// The strict ordering that the sort and the binary searches share. Amount and mode stay out of it,
// so items of one date and number count as equivalent and keep their arrival order.
bool OpItemBefore(const VRLReleveOpItem& a, const VRLReleveOpItem& b)
{
    return ComparePlaces(a, b) < 0;
}

int32_t SepareItemOrder(const VRLReleveSepareItem* key, const VRLReleveSepareItem* item, int32_t, void*)
{
    return CompareSepareItems(*key, *item);
}

// Numbers of items and statements are zero past their length: equal bytes, equal numbers.
bool SameNumber(const uint8_t (&a)[6], const uint8_t (&b)[6])
{
    // The comparison still runs when the bytes differ, because the collation may hold two
    // different spellings equal.
    return std::memcmp(a, b, sizeof a) == 0 || CompareReleveNumbers(a, b) == 0;
}

} // namespace

int32_t CompareReleveNumbers(const uint8_t* a, const uint8_t* b)
{
    // Most neighbours carry the very same bytes: no collation needed then.
    if (a[0] == b[0] && std::memcmp(a + 1, b + 1, a[0]) == 0)
        return 0;
    return port::CompareText(PStringView(a), PStringView(b), false);
}

int32_t CompareOpItems(const VRLReleveOpItem& a, const VRLReleveOpItem& b)
{
    // The first two keys must match ComparePlaces: RemoveOpItem narrows the list by place, then
    // uses this finer comparison inside that range.
    if (a.pointedDate != b.pointedDate)
        return a.pointedDate.Date() < b.pointedDate.Date() ? -1 : 1;
    if (const int32_t numbers = CompareReleveNumbers(a.number, b.number); numbers != 0)
        return numbers;
    if (a.amount != b.amount)
        return a.amount < b.amount ? -1 : 1;
    // Both modes are widened to 32 bits first, so the difference cannot overflow: 32767 minus
    // -32768 gives 65535.
    return int32_t(a.mode) - int32_t(b.mode);
}

int32_t CompareSepareItems(const VRLReleveSepareItem& a, const VRLReleveSepareItem& b)
{
    // The statement leads, so the totals of one statement lie side by side in mSepareItems,
    // ordered by mode id. The total itself takes no part in the order.
    if (a.releve != b.releve)
        return a.releve < b.releve ? -1 : 1;
    return int32_t(a.mode) - int32_t(b.mode);
}

// Builds both the stored item and the key that later removes it, so a number cut to five
// characters is cut the same way both times and still matches.
VRLReleveOpItem MakeReleveOpItem(const OperationRecord& record)
{
    VRLReleveOpItem item;
    item.pointedDate = record.pointedDate;
    // A damaged length byte never reads past the field.
    const uint8_t length = std::min<uint8_t>(record.releve[0], kReleveNumberMax);
    item.number[0] = length;
    std::memcpy(item.number + 1, record.releve + 1, length);
    item.amount = record.amount;
    item.mode = record.modeId;
    return item;
}

// Tested before each insertion into the list and each removal from it. Both sides must use the
// same test, or an item could be added and never taken out again.
bool IsListedOnReleve(const OperationRecord& record)
{
    return record.state == kStatePointe && record.fictive == 0;
}

VRLCompteReleves::VRLCompteReleves(VRLCompte* compte, bool attached)
    : VRLCompteModule(compte, kRelevesKind), mAttached(attached), mSeparesModes(*compte),
      mTable(*compte, *this), mTopLeft(*this, &mTable), mColumns(*this, &mTable), mRows(*this, &mTable)
{
    // The preferences are read whether or not the module is attached; the destructor writes them
    // back just for the attached one.
    compte->GetRelevesPrefs(mPrefs);
    if (mAttached)
        compte->SetRelevesModule(this);
    mSeparesModes.AddListener(this);
}

VRLCompteReleves::~VRLCompteReleves()
{
    mSeparesModes.RemoveListener(this);
    if (mAttached) {
        GetCompte()->SetRelevesPrefs(mPrefs);
        GetCompte()->SetRelevesModule(nullptr);
    }
}

// Needs the derived object complete, since GetTableView is pure virtual here; that is why this
// work is not in the constructor. A null window or view skips its own step.
void VRLCompteReleves::Start()
{
    AttachToCompte();
    RecomputeTotals();
    if (CPWindow* window = GetWindow()) {
        Str255 title = Str255::FromStringTable(kRelevesTitleList, kTextRelevesTitle), name;
        GetCompte()->GetFileName(name);
        // The file name replaces the ^1 of the title text: an account file named Courant gives
        // "Courant (Relevés)".
        ReplacePlaceholder(title.GetPtr(), 1, name.GetPtr());
        window->SetTitle(title);
    }
    if (CPTableView* view = GetTableView())
        view->SetLinesPerRow(1);
}

// One walk gathers the listed operations and the module's count and totals, announced once:
// the statements window shows no running totals.
void VRLCompteReleves::RecomputeTotals()
{
    VRLCompte& compte = *GetCompte();
    OperationRecord record;
    InitOperationForCompte(record, compte, false);
    ExtMontantSet totals;
    int32_t count = 0;
    int32_t position = 0;
    mOpItems.clear();
    // At most one item is kept per operation, so this reservation avoids regrowing the vector
    // during the walk.
    mOpItems.reserve(compte.GetOperationCount());
    try {
        for (bool more = compte.GetFirstOperation(record, position); more;
             more = compte.GetNextOperation(record, position)) {
            const double amount = record.amount;
            // Count and totals take in every operation read, whatever its state, while mOpItems
            // takes just the listed ones.
            totals.AddAtState(record.state, amount, amount > 0.0);
            ++count;
            if (IsListedOnReleve(record))
                mOpItems.push_back(MakeReleveOpItem(record));
        }
    } catch (...) {
        // A failed read leaves what was read in order.
        SortOpItems();
        mRebuild = true;
        throw;
    }
    SortOpItems();
    mRebuild = true;
    // Count and totals are stored before the broadcast, so a listener that reads them in reply
    // gets the new values.
    SetOperationCount(count);
    SetTotals(&totals);
    Broadcast(kMsgClassCompteModule, kMsgCompteModuleRecomputed, nullptr);
    mTable.TableChanged();
}

void VRLCompteReleves::ClearTotals()
{
    // Drops the derived statements but leaves mOpItems alone; with mRebuild set, the next
    // UpdateReleves works from the operations still listed.
    mReleves.RemoveAll();
    mSepareItems.RemoveAll();
    mRebuild = true;
    VRLCompteModule::ClearTotals();
}

void VRLCompteReleves::OperationAdded(int32_t position, const OperationRecord* record)
{
    if (IsListedOnReleve(*record))
        AddOpItem(*record);
    VRLCompteModule::OperationAdded(position, record);
}

void VRLCompteReleves::OperationModified(int32_t position, const OperationRecord* previous,
                                         const OperationRecord* current)
{
    // A removal followed by an addition covers every case: an operation newly pointed is just
    // added, one no longer pointed is just removed, and a new date or number moves the item.
    // `previous` must carry the values the item was made from, or the old item is not found.
    if (IsListedOnReleve(*previous))
        RemoveOpItem(*previous);
    if (IsListedOnReleve(*current))
        AddOpItem(*current);
    VRLCompteModule::OperationModified(position, previous, current);
}

void VRLCompteReleves::OperationDeleted(int32_t position, const OperationRecord* record)
{
    if (IsListedOnReleve(*record))
        RemoveOpItem(*record);
    VRLCompteModule::OperationDeleted(position, record);
}

int32_t VRLCompteReleves::GetReleveCount()
{
    // Does not rebuild. A caller that needs current statements runs UpdateReleves first, as
    // FindSelectedReleve does.
    return int32_t(mReleves.GetCount());
}

void VRLCompteReleves::GetReleve(int32_t index, VRLReleveItem& item)
{
    mReleves.GetItemAt(uint32_t(index), item);
}

int32_t VRLCompteReleves::GetSeparateModeCount()
{
    return mSeparesModes.Count();
}

void VRLCompteReleves::GetSeparateModeName(int16_t position, Str255& name)
{
    mSeparesModes.GetNameAt(position, name);
}

int16_t VRLCompteReleves::GetSeparateModeId(int16_t position)
{
    return mSeparesModes.IdAt(position, true);
}

bool VRLCompteReleves::GetSeparateItem(int32_t releve, int16_t position, VRLReleveSepareItem& item)
{
    // The column position is translated to a mode id, because totals are stored by id. False means
    // that no operation of that mode fell in the statement, and `item` is left untouched; amounts
    // of +10 and -10 still give an entry, with a total of 0.
    VRLReleveSepareItem key;
    key.releve = releve;
    key.mode = GetSeparateModeId(position);
    int32_t index = 0;
    bool found = false;
    if (!mSepareItems.FindSortedPosition(key, nullptr, &SepareItemOrder, &index, &found) || !found)
        return false;
    mSepareItems.GetItemAt(uint32_t(index), item);
    return true;
}

// Operations mostly come in date order: a sorted walk costs one comparison an item.
void VRLCompteReleves::SortOpItems()
{
    // The stable sort keeps the arrival order within one date and number, which is also what
    // AddOpItem does.
    if (!std::is_sorted(mOpItems.begin(), mOpItems.end(), OpItemBefore))
        std::stable_sort(mOpItems.begin(), mOpItems.end(), OpItemBefore);
}

void VRLCompteReleves::AddOpItem(const OperationRecord& record)
{
    const VRLReleveOpItem item = MakeReleveOpItem(record);
    mRebuild = true;
    // upper_bound puts the new item after those of the same date and number, so the list stays
    // sorted without another sort.
    mOpItems.insert(std::upper_bound(mOpItems.begin(), mOpItems.end(), item, OpItemBefore), item);
}

void VRLCompteReleves::RemoveOpItem(const OperationRecord& record)
{
    const VRLReleveOpItem key = MakeReleveOpItem(record);
    // The halving search gives the items of the same date and number. They are not ordered by
    // amount or mode, hence the linear search among them for the full match.
    const auto [first, last] = std::equal_range(mOpItems.begin(), mOpItems.end(), key, OpItemBefore);
    const auto found = std::find_if(
        first, last, [&key](const VRLReleveOpItem& item) { return CompareOpItems(item, key) == 0; });
    // With no match the list is unchanged, so no rebuild is asked for. Of several identical items,
    // just the first goes, which leaves one for each remaining operation.
    if (found == last)
        return;
    mOpItems.erase(found);
    mRebuild = true;
}

// Opens a statement with its first operation already counted. An opening of 100 and an amount of
// -30 give a closing of 70, debits of 30 and credits of 0.
VRLReleveItem VRLCompteReleves::StartReleve(const VRLReleveOpItem& item, double opening)
{
    VRLReleveItem releve;
    std::memcpy(releve.number, item.number, sizeof(releve.number));
    releve.firstDate = releve.lastDate = item.pointedDate;
    releve.opening = opening;
    releve.closing = opening + item.amount;
    releve.debits = item.amount < 0.0 ? -item.amount : 0.0;
    releve.credits = item.amount > 0.0 ? item.amount : 0.0;
    return releve;
}

void VRLCompteReleves::AddToSeparate(int32_t releve, int16_t mode, double amount)
{
    VRLReleveSepareItem key;
    key.releve = releve;
    key.mode = mode;
    // The comparison ignores the total, so this key serves both as the search key and, when
    // nothing is found, as the new entry with the first amount as its total.
    key.total = amount;
    int32_t index = 0;
    bool found = false;
    if (mSepareItems.FindSortedPosition(key, nullptr, &SepareItemOrder, &index, &found) && found) {
        mSepareItems.EditItemAt(uint32_t(index), [amount](VRLReleveSepareItem& item) {
            item.total += amount;
            return true;
        });
        return;
    }
    mSepareItems.InsertSorted(key, nullptr, &SepareItemOrder);
}

// Does nothing until a change has set mRebuild. The flag is cleared only once the lists are
// filled, so a rebuild cut short by an error starts over at the next call.
void VRLCompteReleves::UpdateReleves()
{
    if (!mRebuild)
        return;
    mReleves.RemoveAll();
    mSepareItems.RemoveAll();
    MontantSet report;
    GetCompte()->GetReport(report);
    const double start = report.pointe;
    // With no listed operation there is still one line to show: a placeholder with the text for an
    // unknown number, cut to five characters, whose opening and closing both equal the pointed
    // total.
    if (mOpItems.empty()) {
        VRLReleveItem placeholder;
        const Str255 unknown = Str255::FromStringTable(kRelevesTextList, kTextReleveUnknown);
        Str255 number;
        number.InitFromPStringMax(unknown, kReleveNumberMax);
        std::memcpy(placeholder.number, number.GetPtr(), size_t(number.GetLength()) + 1);
        placeholder.opening = placeholder.closing = start;
        mReleves.AppendItem(placeholder);
        mRebuild = false;
        return;
    }
    // The separate modes are looked up once per rebuild, not once per operation.
    std::vector<int16_t> separate;
    const int16_t separateCount = mSeparesModes.Count();
    for (int16_t position = 1; position <= separateCount; ++position)
        separate.push_back(mSeparesModes.IdAt(position, true));
    std::vector<VRLReleveItem> releves;
    for (const VRLReleveOpItem& item : mOpItems) {
        // Just the preceding statement is compared, so a number that returns after another opens a
        // new one: 12, 13, 12 makes three statements. Each opening is the previous closing: from
        // 100, amounts -30 and +50 under 12 close at 120, and 13 opens at 120.
        if (releves.empty() || !SameNumber(item.number, releves.back().number)) {
            releves.push_back(StartReleve(item, releves.empty() ? start : releves.back().closing));
        } else {
            VRLReleveItem& current = releves.back();
            // The items come in date order, so the latest one seen gives the last date without a
            // comparison.
            current.lastDate = item.pointedDate;
            current.closing += item.amount;
            if (item.amount < 0.0)
                current.debits -= item.amount;
            if (item.amount > 0.0)
                current.credits += item.amount;
        }
        // The size of `releves`, taken after the push, is the 1-based index of the current
        // statement, the one GetSeparateItem looks up.
        if (!separate.empty() && std::find(separate.begin(), separate.end(), item.mode) != separate.end())
            AddToSeparate(int32_t(releves.size()), item.mode, item.amount);
    }
    mReleves.AppendItems(uint32_t(releves.size()), releves.data());
    mRebuild = false;
}

bool VRLCompteReleves::FindSelectedReleve(int32_t& index)
{
    CPTableView* view = GetTableView();
    CPTableSelection* selection = view != nullptr ? view->GetSelection() : nullptr;
    if (selection == nullptr)
        return false;
    // Statements are the table's rows, or its columns when the table is turned. Just a selection
    // of whole lines in that direction names a statement; selected cells do not.
    const bool swapped = view->GetFirstHeaderOrientation() != kRowHeaderOrientation;
    const uint8_t kind = selection->GetKind();
    const bool wholeRows = kind == CPTableSelection::kKindRows && !swapped;
    const bool wholeColumns = kind == CPTableSelection::kKindColumns && swapped;
    if (!wholeRows && !wholeColumns)
        return false;
    // The lines must be current before they are counted and matched with the selection. The first
    // selected one wins, and `index` is written just on success.
    UpdateReleves();
    const int32_t count = GetReleveCount();
    for (int32_t line = 1; line <= count; ++line) {
        const bool selected =
            wholeRows ? selection->IsRowSelected(int16_t(line)) : selection->IsColumnSelected(int16_t(line));
        if (selected) {
            index = line;
            return true;
        }
    }
    return false;
}

bool VRLCompteReleves::CanRenameReleve()
{
    int32_t index = 0;
    return FindSelectedReleve(index);
}

void VRLCompteReleves::RenameReleve()
{
    int32_t index = 0;
    if (!FindSelectedReleve(index))
        return;
    VRLReleveItem releve;
    GetReleve(index, releve);
    // The question opens with the present number as its answer; a cancel leaves before any action
    // is made.
    Str255 answer(releve.number);
    if (!AskTextById(kRenameQuestionList, kRenameQuestionIndex, answer))
        return;
    Str255 number;
    number.InitFromPStringMax(answer, kReleveNumberMax);
    // The action receives the statement's values, not its index, because a rebuild can renumber
    // the lines.
    PostCompteAction(GetUndoHandler(), std::make_unique<VRLCompteRelevesSetAction>(*this, releve, number));
}

void VRLCompteReleves::ShowModesPane()
{
    VRLCompte* compte = GetCompte();
    // The pane has to be set before the call, since the properties window opens on the pane the
    // account remembers.
    compte->SetPropertiesPane(kModesPropertiesPane);
    GetAccountModuleServices().ShowAccountProperties(*compte, nullptr);
}

FourCharCode VRLCompteReleves::GetChosenDevise()
{
    VRLListMenuControl* control = GetDeviseControl();
    // Without a control or a group there is no list to read a position from, so the currency
    // already in use is the answer.
    if (control == nullptr || CurrentGroupe == nullptr)
        return GetDevise();
    return FourCharCode(CurrentGroupe->GetNthDeviseCode(int16_t(control->GetSelectedItem())));
}

void VRLCompteReleves::ShowDevise(FourCharCode code)
{
    VRLListMenuControl* control = GetDeviseControl();
    if (control == nullptr || CurrentGroupe == nullptr)
        return;
    control->SelectItem(CurrentGroupe->GetDevisePosition(int32_t(code)));
}

void VRLCompteReleves::SetDevise(FourCharCode code)
{
    // mPrefs is what GetDevise reads and what the destructor hands to the account, so it is
    // updated before the base class and the control hear of the currency.
    mPrefs.currency = code;
    VRLModule::SetDevise(code);
    ShowDevise(code);
}

FourCharCode VRLCompteReleves::GetDevise()
{
    return FourCharCode(mPrefs.currency);
}

FourCharCode VRLCompteReleves::GetModuleCode()
{
    return FourCharLo("eRel");
}

void VRLCompteReleves::ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                                       void* parameter)
{
    VRLCompteModule::ListenToMessage(sender, messageClass, message, parameter);
    if (sender == static_cast<CPBroadcaster*>(GetCompte()) && messageClass == kMsgClassCompte) {
        // The item list and mRebuild are handled in the OperationAdded, OperationModified and
        // OperationDeleted methods; here the table is told that its rows may have changed.
        if (message == kMsgOperationAdded || message == kMsgOperationModified ||
            message == kMsgOperationDeleted)
            mTable.HeaderRecordsChanged(&mRows);
        else if (message == kMsgCompteReportChanged)
            mTable.TableChanged();
        return;
    }
    if (sender != static_cast<CPBroadcaster*>(&mSeparesModes) || messageClass != kMsgClassResourceSet)
        return;
    switch (message) {
    // A mode that enters or leaves the set changes which totals are gathered, so the statements
    // are rebuilt as well as the columns.
    case kMsgResourceSetChanged:
    case kMsgResourceEndUpdate:
    case kMsgResourceAdded:
    case kMsgResourceRemoved:
        mRebuild = true;
        mTable.HeaderRecordsChanged(&mColumns);
        break;
    // A new name or order leaves the totals valid, because they are kept by mode id; the columns
    // alone are refreshed.
    case kMsgResourceWritten:
    case kMsgResourceRenamed:
    case kMsgResourceMoved:
    case kMsgResourceSorted:
        mTable.HeaderRecordsChanged(&mColumns);
        break;
    default:
        break;
    }
}

bool VRLCompteReleves::FindCommandStatus(int32_t command, bool* enabled, bool* checked)
{
    auto answer = [&](bool on) {
        if (enabled != nullptr)
            *enabled = on;
        return true;
    };
    switch (command) {
    case kCmdReleves:
        // Checked here; the account answers whether it is enabled.
        if (checked != nullptr)
            *checked = IsWindowActive();
        if (enabled != nullptr)
            *enabled = true;
        // Breaks out instead of returning, so the base class has the last word on this command.
        // The test below also keeps it away from the table view.
        break;
    case kCmdRenameReleve:
        return answer(CanRenameReleve());
    case kCmdRelevesModes:
        return answer(GetAccountModuleServices().Offers(VRLAccountModule::kProperties));
    case kCmdDevisesChosen:
        return answer(true);
    case kCmdCellDetail:
        // The detail lists of the amounts wait for the detail module.
        return answer(false);
    default:
        break;
    }
    if (command != kCmdReleves) {
        CPTableView* view = GetTableView();
        if (view != nullptr && view->FindCommandStatus(command, enabled, checked))
            return true;
    }
    return VRLCompteModule::FindCommandStatus(command, enabled, checked);
}

bool VRLCompteReleves::ObeyCommand(int32_t command)
{
    switch (command) {
    case kCmdRenameReleve:
        RenameReleve();
        return true;
    case kCmdRelevesModes:
        ShowModesPane();
        return true;
    case kCmdDevisesChosen:
        SetDevise(GetChosenDevise());
        return true;
    case kCmdCellDetail:
        return true;
    default:
        break;
    }
    // The table view gets the remaining commands first, and the base class those the view
    // declines. The order is the same as in FindCommandStatus, so whoever reports a command's
    // state also carries it out.
    if (command != kCmdReleves) {
        CPTableView* view = GetTableView();
        if (view != nullptr && view->ObeyCommand(command))
            return true;
    }
    return VRLCompteModule::ObeyCommand(command);
}

namespace {

// While it lives, the table's columns share the width of the printed page when they would not
// fit it at their own width; the row header first gives up what its titles do not need, so that
// the column titles keep their room. The window's widths come back after.
class PageWideColumns {
public:
    PageWideColumns(CPTableView* view, Rect pageRect) : mView(view)
    {
        if (mView == nullptr || mView->ColumnCount() < 1)
            return;
        const Rect content = GetPrintContentRect(pageRect);
        const int32_t width = int32_t(content.right - content.left) - 1;
        const int32_t count = mView->ColumnCount();
        mSavedColumn = mView->GetColumnWidth(0);
        mSavedRowHeader = mView->GetHeaderSize(kRowHeaderOrientation);
        // Everything fits at its own width. Clearing mView tells the destructor that there is
        // nothing to put back.
        if (mSavedRowHeader + count * mSavedColumn <= width) {
            mView = nullptr;
            return;
        }
        int16_t rowHeaderNeed = 0, columnHeaderHeight = 0, columnNeed = 0, rowHeight = 0;
        mView->ComputeFittingSizes(rowHeaderNeed, columnHeaderHeight, columnNeed, rowHeight);
        const int16_t rowHeader = std::min(mSavedRowHeader, rowHeaderNeed);
        // With 499 to fill, a row header of 100 and six columns of 80 need 580. If the header's
        // titles need 60, the columns get (499 - 60) / 6 = 73, rounded down so that the sum stays
        // within the page.
        const int32_t fitted = (width - rowHeader) / count;
        if (fitted <= 0) {
            mView = nullptr;
            return;
        }
        mView->SetHeaderSize(kRowHeaderOrientation, rowHeader);
        // The cap keeps columns from growing when the narrower row header alone was enough: five
        // columns of 80 could take 87 but stay at 80.
        mView->SetColumnWidth(0, int16_t(std::min<int32_t>(fitted, mSavedColumn)));
    }
    ~PageWideColumns()
    {
        if (mView == nullptr)
            return;
        mView->SetColumnWidth(0, mSavedColumn);
        mView->SetHeaderSize(kRowHeaderOrientation, mSavedRowHeader);
    }
    PageWideColumns(const PageWideColumns&) = delete;
    PageWideColumns& operator=(const PageWideColumns&) = delete;

private:
    CPTableView* mView;
    int16_t mSavedColumn = 0;
    int16_t mSavedRowHeader = 0;
};

} // namespace

void VRLCompteReleves::CountPages(Rect pageRect, int16_t& across, int16_t& down, bool& acrossFirst)
{
    // The fitting must be the same here as in DrawPrintPage, or the number of pages counted would
    // not match the pages drawn. The object has to be named: a temporary would restore the widths
    // before the count.
    const PageWideColumns fitted(GetTableView(), pageRect);
    CountAccountPages(GetTableView(), pageRect, across, down, acrossFirst);
}

uint32_t VRLCompteReleves::GetPrintedState()
{
    return PrintedStateOf(GetTableView());
}

void VRLCompteReleves::DrawPrintPage(CPPrintDoc* job, CPPrintPage* page, CPGraphicEnv& env, Rect pageRect)
{
    const PageWideColumns fitted(GetTableView(), pageRect);
    DrawAccountPage(*GetCompte(), this, GetTableView(), job, page, env, pageRect);
}
