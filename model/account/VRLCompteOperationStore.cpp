// The account's part of its operation store: bookkeeping and messages of each change, the index
// of the operations by number and link and that of the statement lines they were taken from, the
// walks built on the storage layer's reads, and the outstanding card spending.

#include "model/account/AccountResourceSets.h"
#include "model/account/BankLineIndex.h"
#include "model/account/CardOutstanding.h"
#include "model/account/OperationIndex.h"
#include "model/account/OperationReader.h"
#include "model/account/OperationStoreMessages.h"
#include "model/account/VRLCompte.h"

namespace {

// The sums by state count a changed operation only while its block carries this flag;
// UpdateOperationTotals tests the old and the new record separately.
bool IsLive(const OperationRecord& record)
{
    return record.header.flag == kBlockLive;
}

// An amount of 50 in kStatePointe goes into both totals, in another state only into `all`.
void AddMovement(MontantDepRec& all, MontantDepRec& pointe, double amount, uint8_t state)
{
    all.AddAmount(amount);
    if (state == kStatePointe)
        pointe.AddAmount(amount);
}

// Undoes AddMovement only when given the same amount and state that were added, which is why the
// callers pass the old record.
void SubtractMovement(MontantDepRec& all, MontantDepRec& pointe, double amount, uint8_t state)
{
    all.SubtractAmount(amount);
    if (state == kStatePointe)
        pointe.SubtractAmount(amount);
}

} // namespace

void VRLCompte::AddOperation(OperationRecord& record, int32_t& position, bool)
{
    OperationAdded(position, record);
}

void VRLCompte::ModifyOperation(int32_t position, OperationRecord& record)
{
    OperationRecord old;
    InitOperationForCompte(old, *this, false);
    // The old values come from the store, so the block must still hold them here. If it already
    // held the new ones, the old and new amounts would cancel out and no total would move.
    GetOperationAt(position, old);
    UpdateOperationTotals(position, old, record);
}

void VRLCompte::DeleteOperation(int32_t position)
{
    OperationRecord old;
    InitOperationForCompte(old, *this, false);
    // Read before the bookkeeping, which needs the amount, state and links of the operation that
    // goes.
    GetOperationAt(position, old);
    OperationDeleted(position, old);
}

void VRLCompte::UpdateOperationTotals(int32_t position, const OperationRecord& oldRecord,
                                      const OperationRecord& newRecord)
{
    MontantSet sommes;
    GetSommes(sommes);
    // The old amount leaves under its old state and the new one enters under its new state. A
    // change from -40 to -55 in one state moves that sum by +40 - 55 = -15; a change of state
    // alone moves the whole amount from one sum to the other.
    if (IsLive(oldRecord))
        sommes.AddAtState(oldRecord.state, -oldRecord.amount);
    if (IsLive(newRecord))
        sommes.AddAtState(newRecord.state, newRecord.amount);
    SetSommes(sommes);
    // A null index has not been asked for yet and needs no upkeep, since its first use reads the
    // whole store.
    if (mOperationIndex != nullptr)
        mOperationIndex->Change(position, oldRecord, newRecord);
    if (mBankLineIndex != nullptr)
        mBankLineIndex->Change(position, oldRecord, newRecord);

    AddMovement(mChangeTotals, mPointeChangeTotals, newRecord.amount, newRecord.state);
    SubtractMovement(mChangeTotals, mPointeChangeTotals, oldRecord.amount, oldRecord.state);
    // The old and new records are tested apart, so an operation that starts or stops being
    // outstanding enters or leaves the sum. The sum is adjusted even while it is not valid,
    // because the next full count starts again from 0.
    if (IsOutstandingCardOperation(newRecord))
        mCachedBalance += newRecord.amount;
    if (IsOutstandingCardOperation(oldRecord))
        mCachedBalance -= oldRecord.amount;

    // The message points to the caller's records, so a listener must copy what it wants to keep
    // after Broadcast returns. It goes out last, when the sums and indexes already agree with the
    // new record.
    VRLOperationModified message{position, &oldRecord, &newRecord};
    Broadcast(kMsgClassCompte, kMsgOperationModified, &message);
}

// Unlike UpdateOperationTotals, this adds the amount without looking at the block's flag, so it
// expects a live operation.
void VRLCompte::OperationAdded(int32_t position, const OperationRecord& record)
{
    MontantSet sommes;
    GetSommes(sommes);
    sommes.AddAtState(record.state, record.amount);
    SetSommes(sommes);

    AddMovement(mChangeTotals, mPointeChangeTotals, record.amount, record.state);
    if (IsOutstandingCardOperation(record))
        mCachedBalance += record.amount;

    // Kept even when a listener refuses the add: the storage layer may keep the block (its sums
    // written) or take it back, which the find's check of the block sees.
    if (mOperationIndex != nullptr)
        mOperationIndex->Add(position, record);
    if (mBankLineIndex != nullptr)
        mBankLineIndex->Add(position, record);
    VRLOperationAdded message{position, &record};
    Broadcast(kMsgClassCompte, kMsgOperationAdded, &message);
}

// Mirror of OperationAdded: it takes out what the record brought in, so oldRecord must carry the
// amount and state last counted. Listeners are told after the sums and indexes have let the
// operation go.
void VRLCompte::OperationDeleted(int32_t position, const OperationRecord& oldRecord)
{
    MontantSet sommes;
    GetSommes(sommes);
    sommes.AddAtState(oldRecord.state, -oldRecord.amount);
    SetSommes(sommes);

    SubtractMovement(mChangeTotals, mPointeChangeTotals, oldRecord.amount, oldRecord.state);
    if (IsOutstandingCardOperation(oldRecord))
        mCachedBalance -= oldRecord.amount;
    if (mOperationIndex != nullptr)
        mOperationIndex->Remove(position, oldRecord);
    if (mBankLineIndex != nullptr)
        mBankLineIndex->Remove(position, oldRecord);

    VRLOperationDeleted message{position, &oldRecord};
    Broadcast(kMsgClassCompte, kMsgOperationDeleted, &message);
}

void VRLCompte::AddSousOperation(int32_t operationPosition, SousOperationRecord& sousOperation,
                                 int32_t& position, bool)
{
    OperationRecord parent;
    InitOperationForCompte(parent, *this, false);
    // The parent is read only so that the message can carry it; its own totals are not touched.
    GetOperationAt(operationPosition, parent);
    SousOperationAdded(operationPosition, parent, position, sousOperation);
}

void VRLCompte::ModifySousOperation(int32_t operationPosition, SousOperationRecord& sousOperation,
                                    int32_t position)
{
    OperationRecord parent;
    InitOperationForCompte(parent, *this, false);
    GetOperationAt(operationPosition, parent);
    SousOperationRecord old;
    // Set up from the parent first, then overwritten by the stored line, which must still hold the
    // former values for the message to show the change.
    InitSousOperationOf(old, parent);
    GetSousOperationAt(position, old);
    SousOperationModified(operationPosition, parent, position, old, sousOperation);
}

void VRLCompte::DeleteSousOperation(int32_t operationPosition, int32_t position)
{
    OperationRecord parent;
    InitOperationForCompte(parent, *this, false);
    GetOperationAt(operationPosition, parent);
    SousOperationRecord old;
    InitSousOperationOf(old, parent);
    GetSousOperationAt(position, old);
    SousOperationDeleted(operationPosition, parent, position, old);
}

// Split lines move neither the account's sums nor its indexes, which work on whole operations, so
// the three methods from here on only broadcast.
void VRLCompte::SousOperationAdded(int32_t operationPosition, const OperationRecord& parent, int32_t position,
                                   const SousOperationRecord& sousOperation)
{
    VRLSousOperationAdded message{operationPosition, &parent, position, &sousOperation};
    Broadcast(kMsgClassCompte, kMsgSousOperationAdded, &message);
}

void VRLCompte::SousOperationModified(int32_t operationPosition, const OperationRecord& oldParent,
                                      int32_t position, const SousOperationRecord& oldSousOperation,
                                      const SousOperationRecord& newSousOperation)
{
    VRLSousOperationModified message{operationPosition, &oldParent, position, &oldSousOperation,
                                     &newSousOperation};
    Broadcast(kMsgClassCompte, kMsgSousOperationModified, &message);
}

void VRLCompte::SousOperationDeleted(int32_t operationPosition, const OperationRecord& parent,
                                     int32_t position, const SousOperationRecord& oldSousOperation)
{
    VRLSousOperationDeleted message{operationPosition, &parent, position, &oldSousOperation};
    Broadcast(kMsgClassCompte, kMsgSousOperationDeleted, &message);
}

// Walks forward from the first operation, so the cost grows with the distance, and relies on
// positions rising along the walk. With operations at 100, 180 and 260, a position of 260 gives
// the one at 180. A position of 100 gives false and leaves record and position unchanged.
bool VRLCompte::GetPreviousOperation(OperationRecord& record, int32_t& position)
{
    OperationRecord current;
    int32_t walk = 0;
    int32_t previous = 0;
    bool found = false;
    for (bool more = GetFirstOperation(current, walk); more && walk < position;
         more = GetNextOperation(current, walk)) {
        record = current;
        previous = walk;
        found = true;
    }
    // Written only after the loop, whose condition still compares against the position passed in.
    if (found)
        position = previous;
    return found;
}

// Counts from 1: n = 3 reads the first operation and then two more. An n below 1 also gives the
// first one, so callers check the range. After false, the record may hold the last operation
// reached.
bool VRLCompte::GetNthOperation(int16_t n, OperationRecord& record, int32_t& position)
{
    bool found = GetFirstOperation(record, position);
    for (int16_t index = 1; found && index < n; ++index)
        found = GetNextOperation(record, position);
    return found;
}

// For use when blocks have moved and the stored positions no longer hold. Nothing is read here;
// the next search rebuilds what it needs.
void VRLCompte::ForgetOperationIndex()
{
    if (mOperationIndex != nullptr)
        mOperationIndex->Clear();
    // The history part may have moved with the blocks (a working history date).
    if (mBankLineIndex != nullptr)
        mBankLineIndex->BlocksChanged();
}

// May return an index that is still empty or out of date; CurrentBankLineIndex is the one that
// fills it.
VRLBankLineIndex& VRLCompte::GetBankLineIndex()
{
    if (mBankLineIndex == nullptr)
        mBankLineIndex = std::make_unique<VRLBankLineIndex>();
    return *mBankLineIndex;
}

// The working and history parts are refreshed independently, so a change to one does not force the
// other to be read again.
VRLBankLineIndex& VRLCompte::CurrentBankLineIndex()
{
    VRLBankLineIndex& index = GetBankLineIndex();
    if (!index.IsWorkingPartCurrent()) {
        index.StartWorkingPart();
        try {
            // Read in place: only the mark of each operation is looked at.
            const std::unique_ptr<VRLOperationReader> reader = ReadOperations();
            // A bankLine of 0 means the operation carries no statement mark, and it is left out.
            for (const OperationRecord* record = reader->NextOperation(); record != nullptr;
                 record = reader->NextOperation())
                if (record->bankLine != 0)
                    index.Add(reader->OperationPosition(), *record);
        } catch (...) {
            // Without this, a walk broken off midway would leave a partial index that passes for
            // current on the next call.
            index.ForgetWorkingPart();
            throw;
        }
    }
    if (!index.IsHistoryPartCurrent()) {
        class Marks : public HistoryPartVisitor {
        public:
            explicit Marks(VRLBankLineIndex& index) : mIndex(index) {}
            HistoryVisit Operation(OperationRecord& operation) override
            {
                // Every history operation is handed over without a test of its mark here; split
                // lines are passed over.
                mIndex.AddHistoryOperation(operation);
                return HistoryVisit::kGoOn;
            }
            HistoryVisit SousOperation(const OperationRecord&, SousOperationRecord&) override
            {
                return HistoryVisit::kGoOn;
            }

        private:
            VRLBankLineIndex& mIndex;
        };
        index.StartHistoryPart();
        Marks marks(index);
        try {
            VisitHistoryPart(marks);
        } catch (...) {
            // Drops only the history part, so the working part filled above stays usable.
            index.ForgetHistoryPart();
            throw;
        }
    }
    return index;
}

// Fills the index on first use and after each Clear, with one walk over the operations.
VRLOperationIndex& VRLCompte::BuiltOperationIndex()
{
    if (mOperationIndex == nullptr)
        mOperationIndex = std::make_unique<VRLOperationIndex>();
    if (!mOperationIndex->IsBuilt()) {
        mOperationIndex->Clear();
        mOperationIndex->MarkBuilt();
        try {
            OperationRecord current;
            int32_t walk = 0;
            for (bool more = GetFirstOperation(current, walk); more; more = GetNextOperation(current, walk))
                mOperationIndex->Add(walk, current);
        } catch (...) {
            // The index was marked as built before the walk, so a failed read must clear it, or
            // later searches would miss the operations not reached.
            mOperationIndex->Clear();
            throw;
        }
    }
    return *mOperationIndex;
}

// The index only proposes positions; each candidate is read again from the store and checked
// before it is returned. With `next`, the search goes on after the given position: from 180,
// candidates 100, 180 and 260 give 260. The record and position change only on success.
bool VRLCompte::FindIndexed(uint8_t key, int32_t value, OperationRecord& record, int32_t& position, bool next)
{
    const auto which = VRLOperationIndex::Key(key);
    // Kept apart because `position` is also the output, and the second look must start from the
    // same place.
    const int32_t after = position;
    for (int look = 0; look < 2; ++look) {
        bool stale = false;
        OperationRecord there;
        // Returning false moves on to the next candidate, returning true ends the search.
        const bool found = BuiltOperationIndex().Each(which, value, [&](int32_t at) {
            if (next && at <= after)
                return false;
            try {
                GetOperationAt(at, there);
            } catch (...) {
                // A position that can no longer be read counts as an outdated index, not as an
                // error for the caller.
                stale = true;
                return true;
            }
            const int32_t held = which == VRLOperationIndex::kByNumber ? there.header.number
                                 : which == VRLOperationIndex::kByCounterpartLink ? there.counterpartNumber
                                                                                  : there.transferLink;
            // The block may since have been deleted, reused for another kind or given another
            // number or link; each of these shows that the index is out of date.
            if (there.header.kind != kBlockKindOperation || there.header.flag != kBlockLive || held != value) {
                stale = true;
                return true;
            }
            record = there;
            position = at;
            return true;
        });
        // Tested before `found`, because an outdated candidate also ends the search with true.
        if (!stale)
            return found;
        // Blocks changed behind the store: walked again once.
        mOperationIndex->Clear();
    }
    // Reached when the freshly built index proves outdated as well; two looks are the limit, so
    // the search cannot go on forever.
    return false;
}

bool VRLCompte::FindOperation(int32_t number, OperationRecord& record, int32_t& position)
{
    return FindIndexed(VRLOperationIndex::kByNumber, number, record, position);
}

// Calling again with `next` and the position last returned steps through the operations that share
// a link.
bool VRLCompte::FindOperationByTransferLink(int32_t link, OperationRecord& record, int32_t& position,
                                            bool next)
{
    return FindIndexed(VRLOperationIndex::kByTransferLink, link, record, position, next);
}

bool VRLCompte::IsOutstandingCardOperation(const OperationRecord& record)
{
    // The leading :: reaches the free function, which the member of the same name would otherwise
    // hide.
    return ::IsOutstandingCardOperation(record, GetModesSet());
}

namespace {

// The outstanding card operations of the history part: committed, not yet debited, whatever
// their date; the closed account's reading counts them as well.
class HistoryCardSpending : public VRLCompte::HistoryPartVisitor {
public:
    explicit HistoryCardSpending(VRLCompte& compte) : mCompte(compte) {}
    double Sum() const { return mSum; }
    VRLCompte::HistoryVisit Operation(OperationRecord& operation) override
    {
        // Uses the same test as the working part, so both halves of the balance follow one rule.
        if (mCompte.IsOutstandingCardOperation(operation))
            mSum += operation.amount;
        return VRLCompte::HistoryVisit::kGoOn;
    }
    VRLCompte::HistoryVisit SousOperation(const OperationRecord&, SousOperationRecord&) override
    {
        return VRLCompte::HistoryVisit::kGoOn;
    }

private:
    VRLCompte& mCompte;
    double mSum = 0.0;
};

} // namespace

// The first call reads the whole account; after that, adds, changes and deletions keep the sum up
// to date, and it is counted again only once the history part has changed.
double VRLCompte::GetOutstandingCardBalance()
{
    if (!mCachedBalanceValid) {
        // Drops whatever the changes added while the sum was not valid, since the walk below
        // counts those operations itself.
        mCachedBalance = 0.0;
        OperationRecord record;
        int32_t position = 0;
        for (bool more = GetFirstOperation(record, position); more;
             more = GetNextOperation(record, position)) {
            if (IsOutstandingCardOperation(record))
                mCachedBalance += record.amount;
        }
        HistoryCardSpending history(*this);
        VisitHistoryPart(history);
        mCachedBalance += history.Sum();
        // Set last, so that a read that throws leaves the sum to be counted again.
        mCachedBalanceValid = true;
    }
    // The cache keeps the plain signed sum that single changes can adjust; the conversion is
    // applied to the result only.
    return OutstandingCardSpending(mCachedBalance);
}

// No old or new amounts are known here, so the sum cannot be adjusted and has to be counted
// afresh. The operation index stays, as it is filled from the GetFirstOperation walk alone.
void VRLCompte::HistoryPartChanged()
{
    mCachedBalanceValid = false;
    if (mBankLineIndex != nullptr)
        mBankLineIndex->HistoryPartChanged();
}
