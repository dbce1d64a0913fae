#include "modules/statements/VRLCompteTel.h"

#include "foundation/CPFileSpec.h"
#include "foundation/CPResourceSet.h"
#include "foundation/CPStream.h"
#include "foundation/DateFunctions.h"
#include "foundation/Str255.h"
#include "model/account/AccountRecords.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/BankLineIndex.h"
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
#include <bit>
#include <climits>
#include <compare>
#include <cstddef>
#include <cstring>
#include <utility>
#include <vector>

namespace {

uint64_t DateKey(int32_t date)
{
    return uint64_t(DateToSeconds(date) - kFirstDateSeconds);
}

// Debits first, the nearest zero first; then credits ascending. The bits of a double that is
// not negative order as the double does.
uint64_t AmountKey(double amount)
{
    const bool debit = amount < 0.0;
    const double distance = (debit ? -amount : amount) + 0.0; // -0.0 counts as 0.0
    return (debit ? 0 : uint64_t(1) << 63) | std::bit_cast<uint64_t>(distance);
}

bool IsNumericSortKey(uint8_t key)
{
    switch (key) {
    case kSortDate:
    case kSortDatePointage:
    case kSortEtat:
    case kSortMontant:
    case kSortDevise:
    case kSortCreation:
    case kSortModification:
        return true;
    default:
        return false;
    }
}

// One sort key's order of an operation as an unsigned number, for the keys that order by one:
// two operations' numbers compare as the operations do under that key.
uint64_t SortNumber(uint8_t key, const OperationRecord& record)
{
    switch (key) {
    case kSortDate:
        return DateKey(record.date.Stored());
    case kSortDatePointage:
        return DateKey(GetOperationEffectiveDate(record).Stored());
    case kSortEtat:
        // The highest state first.
        return uint64_t(UINT8_MAX - record.state);
    case kSortMontant:
    case kSortDevise:
        return AmountKey(record.amount);
    case kSortCreation:
        return DateKey(record.header.created);
    case kSortModification:
        return DateKey(record.header.modified);
    default:
        return 0;
    }
}

constexpr size_t kMostKeys = 3;

struct NumberedRow {
    int32_t position;
    uint64_t values[kMostKeys];
};

struct RecordRow {
    int32_t position;
    OperationRecord record;
};

// The stream form of a list of operation rows (the count, the item size, the rows) made from the
// rows' positions as it is read, so that the list reads it straight into its storage: each row is
// written once, in place, where a list of rows appended would be written twice.
class RowsStream final : public CPStream {
public:
    RowsStream(VRLCompte& compte, const std::vector<int32_t>& positions)
        : mCompte(compte), mPositions(positions), mHead{int32_t(positions.size()), kRowSize}
    {
    }
    void Seek(int32_t offset, uint8_t mode) override
    {
        mPosition = offset + (mode == kSeekFromCurrent ? mPosition : mode == kSeekFromEnd ? GetLength() : 0);
    }
    int32_t GetPos() override { return mPosition; }
    void SetLength(int32_t) override {}
    int32_t GetLength() override { return int32_t(sizeof mHead + mPositions.size() * kRowSize); }
    void Write(const void*, int32_t& count) override { count = 0; }
    void Read(void* bytes, int32_t& count) override
    {
        if (mPosition < 0 || mPosition >= GetLength()) {
            count = 0;
            return;
        }
        const auto end = int32_t(std::min<int64_t>(GetLength(), int64_t(mPosition) + std::max(count, 0)));
        auto* out = static_cast<uint8_t*>(bytes);
        int32_t at = mPosition;
        while (at < end) {
            int32_t n = 0;
            if (at < int32_t(sizeof mHead)) {
                n = std::min(end, int32_t(sizeof mHead)) - at;
                std::memcpy(out, reinterpret_cast<const uint8_t*>(mHead) + at, size_t(n));
            } else {
                const int32_t offset = (at - int32_t(sizeof mHead)) % kRowSize;
                size_t index = size_t(at - int32_t(sizeof mHead)) / kRowSize;
                // Whole rows, as the list reads them; else a part of one.
                for (; offset == 0 && end - at - n >= kRowSize; n += kRowSize)
                    StoreRow(out + n, mPositions[index++]);
                if (n == 0) {
                    uint8_t row[kRowSize];
                    StoreRow(row, mPositions[index]);
                    n = std::min(end - at, kRowSize - offset);
                    std::memcpy(out, row + offset, size_t(n));
                }
            }
            out += n;
            at += n;
        }
        count = at - mPosition;
        mPosition = at;
    }

private:
    static constexpr int32_t kRowSize = int32_t(sizeof(VRLStdListData));

    // Field by field: a row built aside and copied whole would be read back as it is written.
    void StoreRow(uint8_t* at, int32_t position) const
    {
        VRLCompte* const compte = &mCompte;
        std::memset(at, 0, kRowSize);
        at[offsetof(VRLStdListData, kind)] = kStdRowOperation;
        std::memcpy(at + offsetof(VRLStdListData, compte), &compte, sizeof compte);
        std::memcpy(at + offsetof(VRLStdListData, operationNumber), &position, sizeof position);
    }

    VRLCompte& mCompte;
    const std::vector<int32_t>& mPositions;
    int32_t mHead[2];
    int32_t mPosition = 0;
};

// ExtMontantSet::AddAtState for the operations of one walk, on sums of its own: a call for each
// operation costs as much as reading the operation.
class WalkTotals {
public:
    explicit WalkTotals(const ExtMontantSet& totals)
        : mExpense(SumsOf(totals.first)), mIncome(SumsOf(totals.second))
    {
    }
    // The income side above zero; states other than prévu, engagé and pointé add nothing.
    void Add(uint8_t state, double amount)
    {
        if (amount > 0.0)
            AddTo(mIncome, state, amount);
        else
            AddTo(mExpense, state, amount);
    }
    void CopyTo(ExtMontantSet& totals) const
    {
        totals.first.Set(mExpense.prevu, mExpense.engage, mExpense.pointe);
        totals.second.Set(mIncome.prevu, mIncome.engage, mIncome.pointe);
    }

private:
    struct Sums {
        double prevu;
        double engage;
        double pointe;
    };
    static Sums SumsOf(const MontantSet& sums) { return {sums.prevu, sums.engage, sums.pointe}; }
    static void AddTo(Sums& sums, uint8_t state, double amount)
    {
        if (state == kStateEngage)
            sums.engage += amount;
        else if (state == kStatePointe)
            sums.pointe += amount;
        else if (state == kStatePrevu)
            sums.prevu += amount;
    }

    Sums mExpense;
    Sums mIncome;
};

} // namespace

constexpr int32_t kMsgCompteModuleRecomputed = 2; // ('CMOD', 2)

// The rows of one walk: by their sort numbers when every key orders by a number, else with a
// copy of each record for the general comparison. Rows met already in order (accounts are
// mostly stored in date order) keep only their positions and are never sorted.
struct VRLCompteTel::Gathering {
    VRLCompte& compte;
    // The sort keys, then the date; a key repeated adds nothing.
    uint8_t keys[kMostKeys] = {};
    size_t keyCount = 0;
    bool byNumbers = true;
    bool inOrder = true;
    size_t expected;
    NumberedRow slots[2] = {}; // the last row in order and the row being added
    int lastSlot = 0;
    std::vector<int32_t> positions; // while in order, then the rows' positions in order
    std::vector<NumberedRow> numbered;
    std::vector<RecordRow> records;

    Gathering(VRLCompte& compte, uint8_t primary, uint8_t secondary, size_t expected)
        : compte(compte), expected(expected)
    {
        for (const uint8_t key : {primary, secondary, uint8_t(kSortDate)})
            if (std::find(keys, keys + keyCount, key) == keys + keyCount) {
                byNumbers = byNumbers && IsNumericSortKey(key);
                keys[keyCount++] = key;
            }
        if (byNumbers)
            positions.reserve(expected);
        else
            records.reserve(expected);
    }
    NumberedRow Numbered(int32_t position, const OperationRecord& record) const
    {
        NumberedRow row{position, {}};
        for (size_t k = 0; k < keyCount; ++k)
            row.values[k] = SortNumber(keys[k], record);
        return row;
    }
    bool Before(const NumberedRow& a, const NumberedRow& b) const
    {
        for (size_t k = 0; k < keyCount; ++k)
            if (a.values[k] != b.values[k])
                return a.values[k] < b.values[k];
        return a.position < b.position;
    }
    void Add(int32_t position, const OperationRecord& record)
    {
        if (!byNumbers) {
            records.push_back({position, record});
            return;
        }
        // The row is numbered in the slot that is not the last row's: no row is copied whole,
        // which would read back the numbers just written.
        NumberedRow& row = slots[1 - lastSlot];
        row.position = position;
        for (size_t k = 0; k < keyCount; ++k)
            row.values[k] = SortNumber(keys[k], record);
        if (!inOrder) {
            numbered.push_back(row);
        } else if (positions.empty() || !Before(row, slots[lastSlot])) {
            positions.push_back(position);
            lastSlot = 1 - lastSlot;
        } else {
            LeaveOrder(row);
        }
    }
    // The first row out of order: the rows before it get their numbers again.
    [[gnu::noinline]] void LeaveOrder(const NumberedRow& row)
    {
        inOrder = false;
        numbered.reserve(expected);
        OperationRecord earlier;
        InitOperationForCompte(earlier, compte, false);
        for (const int32_t earlierPosition : positions) {
            compte.GetOperationAt(earlierPosition, earlier);
            numbered.push_back(Numbered(earlierPosition, earlier));
        }
        positions.clear();
        numbered.push_back(row);
    }
    // The rows' positions in row order.
    const std::vector<int32_t>& Positions()
    {
        if (byNumbers && inOrder)
            return positions;
        if (byNumbers) {
            std::sort(numbered.begin(), numbered.end(),
                      [this](const NumberedRow& a, const NumberedRow& b) { return Before(a, b); });
            for (const NumberedRow& row : numbered)
                positions.push_back(row.position);
            return positions;
        }
        std::vector<uint32_t> order(records.size());
        for (uint32_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::sort(order.begin(), order.end(), [&](uint32_t i, uint32_t j) {
            const RecordRow& a = records[i];
            const RecordRow& b = records[j];
            for (size_t k = 0; k < keyCount; ++k) {
                const int32_t result = CompareOperations(compte, a.record, compte, b.record, keys[k]);
                if (result != 0)
                    return result < 0;
            }
            return a.position < b.position;
        });
        positions.reserve(order.size());
        for (const uint32_t i : order)
            positions.push_back(records[i].position);
        return positions;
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

    ShowCardPopup(false);
    SetCurrentCard(FollowedCard());
    GetCompte()->GetModesSet().AddListener(this);
}

int16_t VRLCompteTel::FollowedCard()
{
    int16_t card = 0;
    if (GetCurrentCardId(card))
        return card;
    return mCards.Count() > 0 ? mCards.IdAt(1, true) : int16_t(0);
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

bool VRLCompteTel::KeepBankBalance(int32_t date, double amount)
{
    VRLTelPrefs prefs;
    GetTelPrefs(prefs);
    if (prefs.balanceDate != 0 && date != 0 && CompareDates(date, prefs.balanceDate) < 0)
        return false;
    SetBankBalance(date != 0 ? date : GetCurrentDateTime(), amount);
    return true;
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

// Inline in this file, the only one that asks it: the opening's walk asks it of every operation.
inline bool VRLCompteTel::IsShownWith(const OperationRecord& record, bool showPrevu, int16_t card)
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

int32_t VRLCompteTel::InsertRow(int32_t position, const OperationRecord& record)
{
    VRLStdListData row;
    row.kind = kStdRowOperation;
    row.compte = GetCompte();
    row.operationNumber = position;
    StdListSortCriteria criteria{mSortKey1, mSortKey2};
    int32_t index = 0;
    mRows.InsertSorted(row, &criteria, &CompareStdListRows, &index);
    MatchRowInserted(index, record.amount);
    return index;
}

int32_t VRLCompteTel::FindRow(int32_t position)
{
    VRLStdListData row;
    row.kind = kStdRowOperation;
    row.compte = GetCompte();
    row.operationNumber = position;
    int32_t index = 0;
    return mRows.FindItem(&row, 0, &SameStdListRow, &index) ? index : 0;
}

void VRLCompteTel::RemoveRowAt(int32_t index)
{
    mRows.RemoveItemAt(uint32_t(index));
    MatchRowRemoved(index);
}

void VRLCompteTel::RemoveRow(int32_t position)
{
    if (const int32_t index = FindRow(position); index > 0)
        RemoveRowAt(index);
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
    // The row goes to its new sorted place; a selected row stays selected there, so that dating
    // leaves the pair as it was for the next command.
    VRLTelListSelection& selection = GetRowsSelection();
    const int32_t index = FindRow(position);
    const bool selected = index > 0 && selection.IsItemSelected(index);
    if (index > 0)
        RemoveRowAt(index);
    if (!IsOperationShown(*current))
        return;
    const int32_t inserted = InsertRow(position, *current);
    if (selected)
        selection.SelectItem(inserted, true);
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
    Gathering gathering(compte, mSortKey1, mSortKey2, size_t(compte.GetOperationCount()));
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
    WalkTotals walkTotals(totals);
    // The same walk makes the account's index of the statement lines its operations were taken
    // from, when it is due: the statement's reading that follows asks it.
    VRLBankLineIndex::WorkingWalk marks(compte.GetBankLineIndex());
    for (bool more = compte.GetFirstOperation(record, position); more;
         more = compte.GetNextOperation(record, position)) {
        walkTotals.Add(record.state, record.amount);
        ++count;
        marks.Note(position, record);
        if (IsShownWith(record, showPrevu, card))
            gathering.Add(position, record);
    }
    marks.Done();
    walkTotals.CopyTo(totals);
    SetOperationCount(count);
    SetTotals(&totals);
    VRLModule::Broadcast(kMsgClassCompteModule, kMsgCompteModuleRecomputed, nullptr);
    const std::vector<int32_t>& positions = gathering.Positions();
    if (mRows.GetCount() > 0) {
        // Rows already listed: each gathered one goes to its sorted place.
        for (const int32_t rowPosition : positions) {
            compte.GetOperationAt(rowPosition, record);
            InsertRow(rowPosition, record);
        }
        return;
    }
    // Read at once: the list's storage grows to its size once and each row is written in place.
    // The amounts are indexed at the first search.
    RowsStream stream(compte, positions);
    mRows.ReadFrom(stream);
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
        message != kMsgResourceBeginUpdate && message != kMsgResourceRequest8) {
        // A card made or removed while the window is open: the current card follows, as at the
        // opening, so that lines turned into operations take its mode.
        int16_t current = 0;
        const bool known = GetCurrentCardId(current);
        const int16_t card = FollowedCard();
        if (!known && card != 0) {
            SetCurrentCard(card);
            ClearTotals();
            RecomputeTotals();
        } else {
            UpdateCardPopup();
        }
    }
    VRLCompteModule::ListenToMessage(sender, messageClass, message, parameter);
}
