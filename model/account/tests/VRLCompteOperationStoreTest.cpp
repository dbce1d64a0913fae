/*
 * Runs an account's operation store on in-memory files and checks what it writes, totals and
 * announces. A fixture owns the files, the account and a listener, and the listener copies each
 * store message together with the account's totals at that moment. Tests change the account
 * through small helpers, then compare the recorded messages with records read back by position,
 * the operation count and the totals. A second fixture adds card modes and checks the outstanding
 * card balance. Message lists build up during a test, so a test that looks at one step clears the
 * list first.
 */
#include "model/account/OperationStoreMessages.h"
#include "model/account/tests/MemoryCompte.h"

#include "foundation/CPListener.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Keeps a copy of every record that an operation message carries.
struct StoreMessage {
    int32_t number = 0;
    int32_t position = 0;
    OperationRecord operation; // the new record for 5 and 6, the old one for 7, the parent for 8-10
    // Filled for message 6 only; for the others it keeps its default value.
    OperationRecord oldOperation;
    SousOperationRecord sousOperation; // the new split line for 8 and 9, the old one for 10
    SousOperationRecord oldSousOperation;
    // Totals read inside the callback, which shows whether the store had updated them before it
    // sent the message.
    MontantSet sommesDuring;
};

// Records are copied by value, so a test can still see them as they were at the message after
// later changes to the account.
class StoreListener : public CPListener {
public:
    // Keeps a reference and registers itself, so the account must outlive this object.
    explicit StoreListener(VRLCompte& compte) : mCompte(compte) { compte.AddListener(this); }

    void ListenToMessage(CPBroadcaster*, FourCharCode messageClass, int32_t message, void* parameter) override
    {
        // The range test relies on the six message numbers being contiguous, 5 to 10. It also
        // protects the casts below, because each number implies one block type behind the untyped
        // pointer.
        if (messageClass != kMsgClassCompte || message < kMsgOperationAdded ||
            message > kMsgSousOperationDeleted)
            return;
        StoreMessage copy;
        copy.number = message;
        // Must be read here, during the broadcast; read after the call, the totals could not show
        // the order of writing and announcing.
        mCompte.GetSommes(copy.sommesDuring);
        switch (message) {
        case kMsgOperationAdded: {
            const auto& block = *static_cast<VRLOperationAdded*>(parameter);
            copy.position = block.position;
            copy.operation = *block.record;
            break;
        }
        case kMsgOperationModified: {
            const auto& block = *static_cast<VRLOperationModified*>(parameter);
            copy.position = block.position;
            copy.oldOperation = *block.oldRecord;
            copy.operation = *block.newRecord;
            break;
        }
        case kMsgOperationDeleted: {
            const auto& block = *static_cast<VRLOperationDeleted*>(parameter);
            copy.position = block.position;
            copy.operation = *block.oldRecord;
            break;
        }
        case kMsgSousOperationAdded: {
            const auto& block = *static_cast<VRLSousOperationAdded*>(parameter);
            copy.position = block.position;
            copy.operation = *block.parent;
            copy.sousOperation = *block.sousOperation;
            break;
        }
        case kMsgSousOperationModified: {
            const auto& block = *static_cast<VRLSousOperationModified*>(parameter);
            copy.position = block.position;
            copy.operation = *block.parent;
            copy.oldSousOperation = *block.oldSousOperation;
            copy.sousOperation = *block.newSousOperation;
            break;
        }
        // With 5 to 9 handled above and the range checked on entry, only 10, a deleted split line,
        // can arrive here.
        default: {
            const auto& block = *static_cast<VRLSousOperationDeleted*>(parameter);
            copy.position = block.position;
            copy.operation = *block.parent;
            copy.oldSousOperation = *block.oldSousOperation;
            break;
        }
        }
        mMessages.push_back(copy);
    }

    // Message numbers in order of arrival, so one comparison checks kind, count and order
    // together.
    std::vector<int32_t> Numbers() const
    {
        std::vector<int32_t> numbers;
        for (const StoreMessage& message : mMessages)
            numbers.push_back(message.number);
        return numbers;
    }

    VRLCompte& mCompte;
    std::vector<StoreMessage> mMessages;
};

class OperationStore : public ::testing::Test {
protected:
    // Members are built before this body runs, so the listener is already attached while the
    // account initialises. The first test expects exactly three messages without clearing the
    // list, so initialising must not send any in the recorded range.
    OperationStore() { mCompte.Initialise(false); }

    // Returns the position that the store assigned, which the other helpers take as their handle
    // to the record.
    int32_t Add(double amount, uint8_t state = kStateEngage, int16_t modeId = 0)
    {
        OperationRecord record;
        // Comes before the assignments, so that fields the test does not set hold their initial
        // values.
        InitOperation(record);
        record.amount = amount;
        record.state = state;
        record.modeId = modeId;
        int32_t position = 0;
        // With false the store gives the record its number; the first test passes true to keep a
        // number that is already set.
        mCompte.AddOperation(record, position, false);
        return position;
    }
    // Reads the parent back first, because the new line is initialised from it, then returns the
    // position of the line and not that of the parent.
    int32_t AddSplit(int32_t operationPosition, double amount, double tva = 0.0)
    {
        OperationRecord parent;
        mCompte.GetOperationAt(operationPosition, parent);
        SousOperationRecord line;
        InitSousOperationOf(line, parent);
        line.amount = amount;
        line.tvaAmount = tva;
        int32_t position = 0;
        mCompte.AddSousOperation(operationPosition, line, position);
        return position;
    }
    // Reads the store again at each call, so it shows the current record, including split sums
    // that changed since the operation was added.
    OperationRecord At(int32_t position)
    {
        OperationRecord record;
        mCompte.GetOperationAt(position, record);
        return record;
    }
    MontantSet Sommes()
    {
        MontantSet sommes;
        return mCompte.GetSommes(sommes);
    }

    // The order of these three members matters: the account is built on the files and the listener
    // on the account, and destruction runs the other way round.
    MemoryCompteFiles mFiles;
    MemoryCompte mCompte{mFiles};
    StoreListener mListener{mCompte};
};

// The first two operations get numbers 1 and 3. An operation added with its own number 40 keeps it
// and moves the counter to 41, past the kept number.
TEST_F(OperationStore, NumbersAreTwoApartAndKeptNumbersPushTheCounter)
{
    const int32_t first = Add(-10.0);
    const int32_t second = Add(-20.0);
    EXPECT_EQ(+At(first).header.number, 1);
    EXPECT_EQ(+At(second).header.number, 3);
    // A position advances by one fixed block per record, so two operations added in a row lie
    // exactly one block size apart.
    EXPECT_EQ(second - first, kStoredBlockSize);

    OperationRecord kept;
    InitOperation(kept);
    kept.header.number = 40;
    int32_t position = 0;
    mCompte.AddOperation(kept, position, true);
    EXPECT_EQ(+kept.header.number, 40);
    EXPECT_EQ(mCompte.Header().numberCounter, 41);
    EXPECT_EQ(mCompte.GetOperationCount(), 3);
    EXPECT_EQ(mListener.Numbers(), (std::vector<int32_t>{5, 5, 5}));
    EXPECT_EQ(mListener.mMessages.back().position, position);
}

// An operation in state 3 is counted and enters the change totals, but belongs to none of the
// three state sums.
TEST_F(OperationStore, StateThreeCountsAndMovesButAddsNoTotal)
{
    Add(-12.0, 3);
    Add(5.0, kStatePointe);
    EXPECT_EQ(mCompte.GetOperationCount(), 2);
    const MontantSet sommes = Sommes();
    EXPECT_DOUBLE_EQ(sommes.prevu + sommes.engage, 0.0);
    EXPECT_DOUBLE_EQ(sommes.pointe, 5.0);
    MontantDepRec all;
    mCompte.GetChangeTotals(all);
    // Debit and credit are both held as magnitudes: 12 for the state 3 operation plus 5 for the
    // other gives 17, where signed amounts would give -7.
    EXPECT_DOUBLE_EQ(all.debit + all.credit, 17.0);
    MontantDepRec pointe;
    mCompte.GetPointeChangeTotals(pointe);
    EXPECT_DOUBLE_EQ(pointe.credit + pointe.debit, 5.0);
}

// Covers the order of messages, what stays readable at a deleted position, and a second delete of
// the same operation.
TEST_F(OperationStore, DeletingAnOperationDeletesItsSplitLinesFirstAndOnlyOnce)
{
    const int32_t operation = Add(-30.0);
    AddSplit(operation, -10.0, -1.0);
    const int32_t middle = AddSplit(operation, -15.0);
    AddSplit(operation, -5.0);
    const int32_t other = Add(-7.0);
    // The parent carries running figures for its lines: three lines, -10 - 15 - 5 = -30, and a tax
    // sum of -1 from the only line that has one.
    EXPECT_EQ(At(operation).splitCount, 3);
    EXPECT_DOUBLE_EQ(At(operation).splitSum, -30.0);
    EXPECT_DOUBLE_EQ(At(operation).splitTvaSum, -1.0);
    // Drops the five messages of the setup, so the indexes below count from the start of the
    // delete.
    mListener.mMessages.clear();

    mCompte.DeleteOperation(operation);
    // Each line is announced before the operation itself. The assertion is fatal because the
    // checks below index into these four messages.
    ASSERT_EQ(mListener.Numbers(), (std::vector<int32_t>{10, 10, 10, 7}));
    // The second line added is the second one deleted, so lines go in stored order.
    EXPECT_EQ(mListener.mMessages[1].position, middle);
    EXPECT_DOUBLE_EQ(mListener.mMessages[1].oldSousOperation.amount, -15.0);
    const StoreMessage& deleted = mListener.mMessages[3];
    // Message 7 carries the record as it stood just before its own deletion: still flagged live,
    // but with count and sums at zero because its lines had already gone.
    EXPECT_EQ(deleted.operation.header.flag, kBlockLive);
    EXPECT_EQ(deleted.operation.splitCount, 0);
    EXPECT_DOUBLE_EQ(deleted.operation.splitSum, 0.0);
    EXPECT_DOUBLE_EQ(deleted.operation.splitTvaSum, 0.0);
    // The file holds the deletion before the message goes out.
    EXPECT_DOUBLE_EQ(deleted.sommesDuring.engage, -7.0);
    // Deleting only flags the block. It stays in place, which is why its number can still be read
    // by position for the lookups below.
    EXPECT_EQ(At(operation).header.flag, kBlockDeleted);
    EXPECT_EQ(mCompte.GetOperationCount(), 1);

    OperationRecord found;
    int32_t position = 0;
    // Lookup by number ignores deleted blocks even though the number is still stored in them.
    EXPECT_FALSE(mCompte.FindOperation(At(operation).header.number, found, position));
    SousOperationRecord line;
    EXPECT_FALSE(mCompte.GetFirstSousOperation(At(operation).header.number, line, position));
    ASSERT_TRUE(mCompte.GetFirstOperation(found, position));
    // The walk passes over the deleted operation and its three deleted lines to reach the next
    // live one.
    EXPECT_EQ(position, other);

    mListener.mMessages.clear();
    // Deleting again does nothing. If the amount were taken out twice, the total would go from -7
    // to 23 and the count to 0.
    mCompte.DeleteOperation(operation);
    EXPECT_TRUE(mListener.mMessages.empty());
    EXPECT_EQ(mCompte.GetOperationCount(), 1);
    EXPECT_DOUBLE_EQ(Sommes().engage, -7.0);
}

TEST_F(OperationStore, SplitLinesAreNumberedAboveEveryLineTheOperationEverHad)
{
    // After line 2 of three goes, the next line is 4: no two lines ever share a number.
    const int32_t operation = Add(-60.0);
    AddSplit(operation, -10.0);
    const int32_t second = AddSplit(operation, -20.0);
    AddSplit(operation, -30.0);
    mCompte.DeleteSousOperation(operation, second);
    // Two lines are left at this point, so numbering by count would give 3 and clash with the line
    // that already has that number.
    const int32_t fourth = AddSplit(operation, -5.0);
    SousOperationRecord line;
    mCompte.GetSousOperationAt(fourth, line);
    EXPECT_EQ(+line.header.number, 4);
    EXPECT_EQ(At(operation).splitCount, 3);
    // -10 - 30 - 5: the deleted -20 has left the sum and the new line has joined it.
    EXPECT_DOUBLE_EQ(At(operation).splitSum, -45.0);
    std::vector<int32_t> numbers;
    int32_t position = 0;
    // The first call sets the position and each next call continues from it; false means there are
    // no more lines. The operation's number, not its position, selects the lines.
    for (bool more = mCompte.GetFirstSousOperation(At(operation).header.number, line, position); more;
         more = mCompte.GetNextSousOperation(At(operation).header.number, line, position))
        numbers.push_back(+line.header.number);
    EXPECT_EQ(numbers, (std::vector<int32_t>{1, 3, 4}));

    mListener.mMessages.clear();
    // A line that is already deleted is skipped without a message, and the parent's count stays at
    // 3.
    mCompte.DeleteSousOperation(operation, second);
    EXPECT_TRUE(mListener.mMessages.empty());
    EXPECT_EQ(At(operation).splitCount, 3);
}

// The message carries the line before and after the change, while the parent in it still has the
// sums from before.
TEST_F(OperationStore, ModifiedSplitLineIsAnnouncedWithTheOldLineAndParent)
{
    const int32_t operation = Add(-30.0);
    const int32_t position = AddSplit(operation, -10.0, -2.0);
    SousOperationRecord line;
    mCompte.GetSousOperationAt(position, line);
    line.amount = -25.0;
    line.tvaAmount = -4.0;
    mListener.mMessages.clear();
    mCompte.ModifySousOperation(operation, line, position);

    ASSERT_EQ(mListener.Numbers(), std::vector<int32_t>{9});
    const StoreMessage& message = mListener.mMessages[0];
    EXPECT_DOUBLE_EQ(message.oldSousOperation.amount, -10.0);
    EXPECT_DOUBLE_EQ(message.sousOperation.amount, -25.0);
    // The message shows the parent at -10, but the stored parent read on the next line is already
    // at -25.
    EXPECT_DOUBLE_EQ(message.operation.splitSum, -10.0);
    EXPECT_DOUBLE_EQ(At(operation).splitSum, -25.0);
    EXPECT_DOUBLE_EQ(At(operation).splitTvaSum, -4.0);
    EXPECT_EQ(At(operation).splitCount, 1);
}

// A change of state and amount in one call takes the old amount out of its old total and puts the
// new amount into the new one: engage goes from -10 to 0, pointe from 0 to -12.
TEST_F(OperationStore, ModifyMovesTotalsBetweenStatesAndAnnouncesBothRecords)
{
    const int32_t position = Add(-10.0, kStateEngage);
    OperationRecord record = At(position);
    record.state = kStatePointe;
    record.amount = -12.0;
    mCompte.ModifyOperation(position, record);
    EXPECT_DOUBLE_EQ(Sommes().engage, 0.0);
    EXPECT_DOUBLE_EQ(Sommes().pointe, -12.0);
    const StoreMessage& message = mListener.mMessages.back();
    EXPECT_EQ(message.number, kMsgOperationModified);
    EXPECT_DOUBLE_EQ(message.oldOperation.amount, -10.0);
    EXPECT_DOUBLE_EQ(message.operation.amount, -12.0);

    // A modify that flags the record deleted takes it out of count and totals (message 6).
    record.header.flag = kBlockDeleted;
    mCompte.ModifyOperation(position, record);
    EXPECT_EQ(mCompte.GetOperationCount(), 0);
    EXPECT_DOUBLE_EQ(Sommes().pointe, 0.0);
    EXPECT_EQ(mListener.mMessages.back().number, kMsgOperationModified);
}

// Adding, modifying and deleting must write their block before they touch totals or notify anyone,
// so that a failed write leaves the account as it was.
TEST_F(OperationStore, FailedWriteLeavesTotalsAndListenersUntouched)
{
    const int32_t position = Add(-10.0);
    mListener.mMessages.clear();
    // Only writes fail from here on; the reads below still work.
    mFiles.failBlockWrites = true;

    OperationRecord record;
    InitOperation(record);
    record.amount = -99.0;
    record.state = kStateEngage;
    int32_t added = 0;
    EXPECT_THROW(mCompte.AddOperation(record, added, false), CPException);
    OperationRecord changed = At(position);
    changed.amount = -50.0;
    EXPECT_THROW(mCompte.ModifyOperation(position, changed), CPException);
    EXPECT_THROW(mCompte.DeleteOperation(position), CPException);

    EXPECT_TRUE(mListener.mMessages.empty());
    EXPECT_DOUBLE_EQ(Sommes().engage, -10.0);
    EXPECT_EQ(mCompte.GetOperationCount(), 1);
    EXPECT_DOUBLE_EQ(At(position).amount, -10.0);
    // The failed add has left no extra block behind: the one block is that of the first operation.
    EXPECT_EQ(mFiles.blocks.GetBlockCount(), 1u);
}

// Also covers the empty account, where walks return false instead of failing.
TEST_F(OperationStore, WalksSkipDeletedBlocksAndCountFromOne)
{
    OperationRecord record;
    int32_t position = 0;
    EXPECT_FALSE(mCompte.GetFirstOperation(record, position));
    EXPECT_FALSE(mCompte.GetNthOperation(1, record, position));
    EXPECT_EQ(mCompte.GetOperationCount(), 0);

    const int32_t a = Add(-1.0);
    // Puts a split line block between the operations, which the walks must step over as well as
    // the deleted one.
    AddSplit(a, -1.0);
    const int32_t b = Add(-2.0);
    const int32_t c = Add(-3.0);
    mCompte.DeleteOperation(b);

    // Any rank below 1 is taken as 1.
    for (int16_t n : {int16_t(-1), int16_t(0), int16_t(1)}) {
        ASSERT_TRUE(mCompte.GetNthOperation(n, record, position));
        EXPECT_EQ(position, a) << n;
    }
    // With b deleted, c moves up to rank 2 and rank 3 no longer exists.
    ASSERT_TRUE(mCompte.GetNthOperation(2, record, position));
    EXPECT_EQ(position, c);
    EXPECT_FALSE(mCompte.GetNthOperation(3, record, position));

    // The walk starts from the position passed in. From c it skips b and the split line to reach
    // a, and from a there is nothing before.
    position = c;
    ASSERT_TRUE(mCompte.GetPreviousOperation(record, position));
    EXPECT_EQ(position, a);
    EXPECT_FALSE(mCompte.GetPreviousOperation(record, position));

    ASSERT_TRUE(mCompte.FindOperation(At(c).header.number, record, position));
    EXPECT_EQ(position, c);
}

// Deferred-debit card modes: 1 credit card, deferred; 2 credit card, immediate; 3 store card,
// deferred but its rule switched off.
class OutstandingCards : public OperationStore {
protected:
    // The base constructor has already initialised the account, so its modes set can take records
    // here.
    OutstandingCards()
    {
        AddMode(1, 2, true, 2);
        AddMode(2, 2, true, 0);
        AddMode(3, 3, false, 2);
    }
    void AddMode(int16_t id, uint8_t type, bool ruleOn, uint8_t rule)
    {
        Mode mode;
        mode.type = type;
        mode.debit.enabled = ruleOn ? 1 : 0;
        mode.debit.kind = rule;
        Str255 name = Str255::FromUtf8("Carte " + std::to_string(id));
        mCompte.GetModesSet().AddRecord(id, name, mode, nullptr);
    }
};

// The balance is the negated sum of the amounts, cut off at zero: -30 - 20 + 10 gives 40, while a
// refund of 60 would give -10 and yields 0. The last case has a tiny refund and no payment, and
// must give exactly 0.
TEST_F(OutstandingCards, DeferredPaymentsAddUpAndRefundsNeverMakeItNegative)
{
    struct Case {
        std::vector<double> amounts;
        double expected;
    };
    const Case cases[] = {{{-30.0, -20.0, 10.0}, 40.0}, {{-30.0, -20.0, 60.0}, 0.0}, {{0.00005}, 0.0}};
    for (const Case& test : cases) {
        // Each case gets its own account, as amounts from an earlier case would otherwise add to
        // the balance.
        MemoryCompteFiles files;
        MemoryCompte compte(files);
        compte.Initialise(false);
        Mode mode;
        mode.type = 2;
        mode.debit.enabled = 1;
        mode.debit.kind = 2;
        Str255 name = Str255::FromUtf8("Carte");
        compte.GetModesSet().AddRecord(1, name, mode, nullptr);
        for (double amount : test.amounts) {
            OperationRecord record;
            InitOperation(record);
            record.amount = amount;
            record.state = kStateEngage;
            record.modeId = 1;
            int32_t position = 0;
            compte.AddOperation(record, position, false);
        }
        EXPECT_DOUBLE_EQ(compte.GetOutstandingCardBalance(), test.expected) << test.amounts.back();
    }
}

// The balance is read between changes, so a value kept from an earlier read would show up as a
// wrong result.
TEST_F(OutstandingCards, CacheFollowsChangesAndOnlyDeferredEngagedCount)
{
    const int32_t paid = Add(-30.0, kStateEngage, 1);
    Add(-20.0, kStateEngage, 1);
    EXPECT_DOUBLE_EQ(mCompte.GetOutstandingCardBalance(), 50.0);

    Add(-5.0, kStateEngage, 2); // immediate debit
    Add(-6.0, kStateEngage, 3); // rule switched off
    Add(-7.0, kStatePrevu, 1);  // not yet committed
    Add(-8.0, kStateEngage, 9); // mode gone
    // Each of the four operations misses just one condition, so none may move the balance from 50.
    EXPECT_DOUBLE_EQ(mCompte.GetOutstandingCardBalance(), 50.0);

    OperationRecord ticked = At(paid);
    ticked.state = kStatePointe;
    mCompte.ModifyOperation(paid, ticked);
    // Marking the 30 payment as pointe removes it and leaves the 20.
    EXPECT_DOUBLE_EQ(mCompte.GetOutstandingCardBalance(), 20.0);

    const int32_t another = Add(-4.0, kStateEngage, 1);
    // The extra 4 is added and deleted before the next read, so the balance must come back to 20
    // and not stay at 24.
    mCompte.DeleteOperation(another);
    EXPECT_DOUBLE_EQ(mCompte.GetOutstandingCardBalance(), 20.0);
}

} // namespace
