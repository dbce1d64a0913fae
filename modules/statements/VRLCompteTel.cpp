#include "modules/statements/VRLCompteTel.h"

#include "foundation/CPFileSpec.h"
#include "foundation/CPResourceSet.h"
#include "foundation/DateFunctions.h"
#include "foundation/Str255.h"
#include "model/account/AccountRecords.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/OperationRecord.h"
#include "model/account/RecordOrderings.h"
#include "model/account/VRLCompte.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/VRLUserPreferences.h"
#include "model/group/VRLUserRecordSets.h"
#include "modules/statements/VRLTelListSelection.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/CPListHeaderView.h"

#include <algorithm>
#include <compare>
#include <utility>
#include <vector>

namespace {

// One sort key's order of an operation as a number, for the keys that order by one.
struct SortValue {
    int32_t group = 0;
    double value = 0.0;
    auto operator<=>(const SortValue&) const = default;
};

bool NumericSortValue(uint8_t key, const OperationRecord& record, SortValue& value)
{
    switch (key) {
    case kSortDate:
        value = {0, double(DateToSeconds(record.date))};
        return true;
    case kSortDatePointage:
        value = {0, double(DateToSeconds(GetOperationEffectiveDate(record)))};
        return true;
    case kSortEtat:
        value = {0, -double(record.state)};
        return true;
    case kSortMontant:
    case kSortDevise:
        // Debits first, the nearest zero first; then credits ascending.
        value = record.amount < 0.0 ? SortValue{0, -record.amount} : SortValue{1, record.amount};
        return true;
    case kSortCreation:
        value = {0, double(DateToSeconds(record.header.created))};
        return true;
    case kSortModification:
        value = {0, double(DateToSeconds(record.header.modified))};
        return true;
    default:
        return false;
    }
}

struct NumberedRow {
    int32_t position;
    SortValue values[3];
};

struct RecordRow {
    int32_t position;
    OperationRecord record;
};

} // namespace

constexpr int32_t kMsgCompteModuleRecomputed = 2; // ('CMOD', 2)

// The rows of one walk: by their sort values when both keys order by a number, else with a
// copy of each record for the general comparison.
struct VRLCompteTel::Gathering {
    // The sort keys, then the date; a key repeated adds nothing.
    std::vector<uint8_t> keys;
    bool byNumbers = true;
    std::vector<NumberedRow> numbered;
    std::vector<RecordRow> records;

    Gathering(uint8_t primary, uint8_t secondary, size_t expected)
    {
        for (const uint8_t key : {primary, secondary, uint8_t(kSortDate)})
            if (std::find(keys.begin(), keys.end(), key) == keys.end())
                keys.push_back(key);
        SortValue unused;
        const OperationRecord blank;
        for (const uint8_t key : keys)
            byNumbers = byNumbers && NumericSortValue(key, blank, unused);
        if (byNumbers)
            numbered.reserve(expected);
        else
            records.reserve(expected);
    }
    void Add(int32_t position, const OperationRecord& record)
    {
        if (!byNumbers) {
            records.push_back({position, record});
            return;
        }
        NumberedRow row{position, {}};
        for (size_t i = 0; i < keys.size(); ++i)
            NumericSortValue(keys[i], record, row.values[i]);
        numbered.push_back(row);
    }
    // Visits the rows' positions in row order.
    template <typename Visit> void ForEachInOrder(VRLCompte& compte, Visit visit)
    {
        if (byNumbers) {
            const size_t count = keys.size();
            auto before = [count](const NumberedRow& a, const NumberedRow& b) {
                for (size_t k = 0; k < count; ++k)
                    if (a.values[k] != b.values[k])
                        return a.values[k] < b.values[k];
                return a.position < b.position;
            };
            // Accounts are mostly stored in date order: then there is nothing to sort.
            if (!std::is_sorted(numbered.begin(), numbered.end(), before))
                std::sort(numbered.begin(), numbered.end(), before);
            for (const NumberedRow& row : numbered)
                visit(row.position);
            return;
        }
        std::vector<uint32_t> order(records.size());
        for (uint32_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::sort(order.begin(), order.end(), [&](uint32_t i, uint32_t j) {
            const RecordRow& a = records[i];
            const RecordRow& b = records[j];
            for (const uint8_t key : keys) {
                const int32_t result = CompareOperations(compte, a.record, compte, b.record, key);
                if (result != 0)
                    return result < 0;
            }
            return a.position < b.position;
        });
        for (const uint32_t i : order)
            visit(records[i].position);
    }
};

VRLCompteTel::VRLCompteTel(VRLCompte* compte)
    : VRLCompteModule(compte, kTelKind), mCards(compte->GetModesSet()), mSeparateCards(compte->GetModesSet()),
      mOwnLinesSelection(std::make_unique<VRLTelMemorySelection>(mShownLines)),
      mOwnRowsSelection(std::make_unique<VRLTelMemorySelection>(mRows))
{
    compte->SetTelModule(this);
}

VRLCompteTel::~VRLCompteTel()
{
    VRLCompte* compte = GetCompte();
    if (compte->GetTelModule() == this)
        compte->SetTelModule(nullptr);
    compte->GetModesSet().RemoveListener(this);
}

VRLTelPrefs& VRLCompteTel::GetTelPrefs(VRLTelPrefs& prefs)
{
    return GetCompte()->GetTelPrefs(prefs);
}

void VRLCompteTel::SetTelPrefs(const VRLTelPrefs& prefs)
{
    GetCompte()->SetTelPrefs(prefs);
}

void VRLCompteTel::GetWindowTitle(Str255& title)
{
    title = Str255::FromStringTable(kTelTitleList, kTextTelTitle);
    Str255 name;
    GetCompte()->GetFileName(name);
    ReplacePlaceholder(title.GetPtr(), 1, name.GetPtr());
}

void VRLCompteTel::OpenModule()
{
    CPFileSpec file;
    GetCompte()->GetTelFileSpec(file);
    VRLTelPrefs prefs;
    GetTelPrefs(prefs);
    // The stored keys first, so that the rows are listed once in their order.
    mSortKey1 = prefs.sortKey1;
    mSortKey2 = prefs.sortKey2;
    mDividerPosition = prefs.divider;
    AttachToCompte();
    ClearTotals();
    RecomputeTotals();
    LoadTelFile(file);
    RebuildShownLines();

    int16_t card = prefs.cardModeId;
    if (card == 0 || !mCards.Exists(card))
        card = mCards.Count() > 0 ? mCards.IdAt(1, true) : int16_t(0);
    ShowCardPopup(false);
    SetCurrentCard(card);
    GetCompte()->GetModesSet().AddListener(this);
}

void VRLCompteTel::CloseModule()
{
    if (IsCardStatementMode())
        LeaveCardMode();
    CPFileSpec file;
    CompactStatementFile(GetCompte()->GetTelFileSpec(file));
    VRLTelPrefs prefs;
    GetTelPrefs(prefs);
    prefs.divider = mDividerPosition;
    prefs.sortKey1 = mSortKey1;
    prefs.sortKey2 = mSortKey2;
    SetTelPrefs(prefs);
}

void VRLCompteTel::SetBankBalance(int32_t date, double amount)
{
    VRLTelPrefs prefs;
    GetTelPrefs(prefs);
    prefs.balanceDate = date;
    prefs.balance = amount;
    SetTelPrefs(prefs);
    VRLModule::Broadcast(kMsgClassTel, kMsgTelBankBalance, &amount);
}

uint8_t VRLCompteTel::GetColorMode()
{
    VRLTelPrefs prefs;
    return GetTelPrefs(prefs).coloring;
}

void VRLCompteTel::SetColorMode(uint8_t mode)
{
    VRLTelPrefs prefs;
    GetTelPrefs(prefs);
    prefs.coloring = mode;
    SetTelPrefs(prefs);
    VRLModule::Broadcast(kMsgClassTel, kMsgTelColorMode, &prefs);
}

void VRLCompteTel::SetEntriesFont(int16_t fontId)
{
    mEntriesFont = fontId;
    if (mEntriesHeader != nullptr) {
        Str255 name;
        mEntriesHeader->SetFontName(FontNameFromId(fontId, name.GetPtr()));
    }
    VRLModule::Broadcast(kMsgClassTel, kMsgTelEntriesFont);
}

void VRLCompteTel::SetEntriesFontByName(ConstPStr name)
{
    mEntriesFont = FontIdFromName(name);
    if (mEntriesHeader != nullptr)
        mEntriesHeader->SetFontName(name);
    VRLModule::Broadcast(kMsgClassTel, kMsgTelEntriesFont);
}

void VRLCompteTel::SetEntriesFontSize(int16_t size)
{
    mEntriesFontSize = size;
    // The lines list takes size + 5 as its row height when it hears the message.
    if (mEntriesHeader != nullptr)
        mEntriesHeader->SetFontSize(size);
    VRLModule::Broadcast(kMsgClassTel, kMsgTelEntriesFont);
}

// Operation rows.

bool VRLCompteTel::IsOperationShown(const OperationRecord& record)
{
    VRLTelPrefs prefs;
    int16_t card = 0;
    GetCurrentCardId(card);
    return IsShownWith(record, GetTelPrefs(prefs).showPrevu != 0, card);
}

bool VRLCompteTel::IsShownWith(const OperationRecord& record, bool showPrevu, int16_t card)
{
    const uint8_t state = record.state;
    if (state != kStateEngage && !(state == kStatePrevu && showPrevu))
        return false;
    const int16_t mode = record.modeId;
    if (mCardMode == 0)
        return mode == 0 || !mSeparateCards.Exists(mode);
    return card != 0 && mode == card;
}

void VRLCompteTel::GetListOperation(int32_t row, OperationRecord& record)
{
    const VRLStdListData data = mRows.GetItem(uint32_t(row));
    GetCompte()->GetOperationAt(data.operationNumber, record);
}

void VRLCompteTel::InsertRow(int32_t position, const OperationRecord& record)
{
    VRLStdListData row;
    row.kind = kStdRowOperation;
    row.compte = GetCompte();
    row.operationNumber = position;
    StdListSortCriteria criteria{mSortKey1, mSortKey2};
    int32_t index = 0;
    mRows.InsertSorted(row, &criteria, &CompareStdListRows, &index);
    MatchRowInserted(index, record.amount);
}

void VRLCompteTel::RemoveRow(int32_t position)
{
    VRLStdListData row;
    row.kind = kStdRowOperation;
    row.compte = GetCompte();
    row.operationNumber = position;
    int32_t index = 0;
    if (!mRows.FindItem(&row, 0, &SameStdListRow, &index))
        return;
    mRows.RemoveItemAt(uint32_t(index));
    MatchRowRemoved(index);
}

void VRLCompteTel::OperationAdded(int32_t position, const OperationRecord* record)
{
    VRLCompteModule::OperationAdded(position, record);
    if (IsOperationShown(*record))
        InsertRow(position, *record);
}

void VRLCompteTel::OperationDeleted(int32_t position, const OperationRecord* record)
{
    VRLCompteModule::OperationDeleted(position, record);
    RemoveRow(position);
}

void VRLCompteTel::OperationModified(int32_t position, const OperationRecord* previous,
                                     const OperationRecord* current)
{
    VRLCompteModule::OperationModified(position, previous, current);
    RemoveRow(position);
    if (IsOperationShown(*current))
        InsertRow(position, *current);
}

void VRLCompteTel::ClearTotals()
{
    mRows.RemoveAll();
    mMatchIndex.clear();
    mMatchIndexValid = true;
    mMatchIndexSorted = true;
    VRLCompteModule::ClearTotals();
}

void VRLCompteTel::RecomputeTotals()
{
    CPStackArrayLoad load(mRows);
    // One walk gathers the rows, the count and the totals, announced once; one sort in memory
    // then orders the rows, where inserting each would read two operations at every comparison.
    VRLCompte& compte = *GetCompte();
    Gathering gathering(mSortKey1, mSortKey2, size_t(compte.GetOperationCount()));
    VRLTelPrefs prefs;
    const bool showPrevu = GetTelPrefs(prefs).showPrevu != 0;
    int16_t card = 0;
    GetCurrentCardId(card);
    OperationRecord record;
    InitOperationForCompte(record, compte, false);
    ExtMontantSet totals;
    GetTotals(&totals);
    int32_t count = GetOperationCount();
    int32_t position = 0;
    for (bool more = compte.GetFirstOperation(record, position); more;
         more = compte.GetNextOperation(record, position)) {
        const double amount = record.amount;
        totals.AddAtState(record.state, amount, amount > 0.0);
        ++count;
        if (IsShownWith(record, showPrevu, card))
            gathering.Add(position, record);
    }
    SetOperationCount(count);
    SetTotals(&totals);
    VRLModule::Broadcast(kMsgClassCompteModule, kMsgCompteModuleRecomputed, nullptr);
    if (mRows.GetCount() > 0) {
        // Rows already listed: each gathered one goes to its sorted place.
        gathering.ForEachInOrder(compte, [&](int32_t position) {
            compte.GetOperationAt(position, record);
            InsertRow(position, record);
        });
        return;
    }
    // Appended a block at a time; the amounts are indexed at the first search.
    constexpr size_t kBlock = 1024;
    std::vector<VRLStdListData> block;
    block.reserve(kBlock);
    VRLStdListData row;
    row.kind = kStdRowOperation;
    row.compte = &compte;
    gathering.ForEachInOrder(compte, [&](int32_t position) {
        row.operationNumber = position;
        block.push_back(row);
        if (block.size() == kBlock) {
            mRows.AppendItems(uint32_t(block.size()), block.data());
            block.clear();
        }
    });
    mRows.AppendItems(uint32_t(block.size()), block.data());
    mMatchIndex.clear();
    mMatchIndexValid = false;
}

void VRLCompteTel::RefreshOperationRows()
{
    ClearTotals();
    RecomputeTotals();
}

void VRLCompteTel::GetSortCriteria(uint8_t& primary, uint8_t& secondary)
{
    primary = mSortKey1;
    secondary = mSortKey2;
}

void VRLCompteTel::SortRows()
{
    StdListSortCriteria criteria{mSortKey1, mSortKey2};
    mRows.Sort(&criteria, &CompareStdListRows);
    mMatchIndexValid = false;
}

void VRLCompteTel::SetSortCriteria(uint8_t primary, uint8_t secondary)
{
    mSortKey1 = primary;
    mSortKey2 = secondary;
    SortRows();
    VRLStdListOwner::SetSortCriteria(primary, secondary);
}

CPResourceSet* VRLCompteTel::GetGroupPresentations()
{
    VRLUserRecordSets* sets = CurrentGroupe != nullptr ? CurrentGroupe->GetRecordSets() : nullptr;
    return sets != nullptr ? sets->listColumns.get() : nullptr;
}

CPResourceSet* VRLCompteTel::GetComptePresentations()
{
    return &GetCompte()->GetListColumnsSet();
}

Str255& VRLCompteTel::GetDeviseName(Str255& name)
{
    return VRLCompteModule::GetDeviseName(name);
}

void VRLCompteTel::ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                                   void* parameter)
{
    if (sender == &GetCompte()->GetModesSet() && messageClass == kMsgClassResourceSet &&
        message != kMsgResourceBeginUpdate && message != kMsgResourceRequest8)
        UpdateCardPopup();
    VRLCompteModule::ListenToMessage(sender, messageClass, message, parameter);
}
