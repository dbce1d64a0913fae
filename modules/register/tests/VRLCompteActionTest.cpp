/*
 * Runs account actions through posting, undo and redo and checks that the account and the register
 * come back exactly. Actions are scripted by lambdas that call the logging methods of
 * VRLCompteAction; a fixture photographs the stored blocks before and after, then replays through
 * the module's undo handler and compares. Other tests force failures, through a throwing log
 * entry, a refusing listener or failing file writes, and check what stays undoable. The last two
 * change the account between the action and its replay and expect a refusal with one alert.
 * Records are addressed in two ways throughout: operations and lines by position when changed, but
 * an operation's lines by its record number when walked.
 */
#include "modules/register/VRLCompteAction.h"
#include "foundation/CPActionHandler.h"
#include "foundation/CPException.h"
#include "foundation/CPListener.h"
#include "foundation/CPScriptedDialogServices.h"
#include "model/account/CompteChangeScope.h"
#include "model/account/tests/MessageRecorder.h"
#include "modules/register/tests/RegisterFixture.h"
#include "modules/register/tests/ScriptedCompteAction.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <utility>

namespace registertest {
namespace {

using ScriptedAction = ScriptedCompteAction;

// A logged change whose replay fails.
class FailingExtra : public VRLCompteActionExtra {
public:
    using VRLCompteActionExtra::VRLCompteActionExtra;
    void Undo() override { throw CPException(Str255::FromUtf8("Erreur").GetPtr()); }
    // Goes through Undo, so both directions throw the same exception.
    void Redo() override { Undo(); }
};

// Refuses the account's change messages of one number once armed (the store has written).
class RefusingListener : public CPListener {
public:
    RefusingListener(VRLCompte& compte, int32_t message) : mMessage(message) { compte.AddListener(this); }
    void ListenToMessage(CPBroadcaster*, FourCharCode messageClass, int32_t message, void*) override
    {
        // The class is tested along with the number, so a message of another class with the same
        // number passes.
        if (armed && messageClass == kMsgClassCompte && message == mMessage)
            throw CPException(Str255::FromUtf8("Refus").GetPtr());
    }
    // Starts off so that setup and an action's first changes go through; a test arms it just
    // before the change to be refused.
    bool armed = false;

private:
    int32_t mMessage;
};

// The live blocks, operations by record number and split lines by (parent, line number), with
// the time stamps and the running split sums left out.
struct Snapshot {
    // Keyed by record number, not position: a replay may store a record at another position and
    // still compare equal if its bytes agree.
    std::map<int32_t, std::vector<uint8_t>> operations;
    std::map<std::pair<int32_t, int32_t>, std::vector<uint8_t>> lines;
    // The map above sorts lines by number and would hide a changed order; this list keeps the line
    // numbers in the order the account walks them.
    std::map<int32_t, std::vector<int32_t>> lineOrder;
    // Compares the three maps in full, so a missing, extra or altered record makes two snapshots
    // differ.
    bool operator==(const Snapshot&) const = default;
};

// Fixture for the tests below: snapshots, the replay cycle, and builders for records that are not
// stored yet.
class CompteActionTest : public RegisterTest {
protected:
    // Walks each operation and, inside it, its split lines. The outer and inner walks keep
    // separate positions, so reading the lines does not disturb the place reached among the
    // operations.
    Snapshot Take()
    {
        Snapshot snapshot;
        OperationRecord record;
        int32_t position = 0;
        for (bool more = mCompte.GetFirstOperation(record, position); more;
             more = mCompte.GetNextOperation(record, position)) {
            const int32_t number = record.header.number;
            SousOperationRecord line;
            int32_t linePosition = 0;
            for (bool next = mCompte.GetFirstSousOperation(number, line, linePosition); next;
                 next = mCompte.GetNextSousOperation(number, line, linePosition)) {
                // A stamp depends on when the record was written, so a correct replay could
                // otherwise look like a difference.
                line.header.created = line.header.modified = 0;
                // The struct is copied as raw bytes, so a field added to the record is compared
                // without a change here.
                const auto* bytes = reinterpret_cast<const uint8_t*>(&line);
                snapshot.lines[{number, line.header.number}].assign(bytes, bytes + sizeof line);
                snapshot.lineOrder[number].push_back(line.header.number);
            }
            record.header.created = record.header.modified = 0;
            // These doubles are built up by successive additions and removals, which can leave a
            // different last digit after a replay. CheckSplitSums tests the operation's split sum
            // with a tolerance instead.
            record.splitSum = record.splitTvaSum = 0.0;
            const auto* bytes = reinterpret_cast<const uint8_t*>(&record);
            snapshot.operations[number].assign(bytes, bytes + sizeof record);
        }
        return snapshot;
    }
    // Posts the action, then undoes, redoes, undoes and redoes it, checking the blocks and the
    // register against the states before and after.
    void CheckReplays(std::function<void(VRLCompteAction&)> steps)
    {
        const Snapshot before = Take();
        const int liveBefore = mCompte.GetOperationCount();
        CPActionHandler& handler = mModule->GetUndoHandler();
        ASSERT_TRUE(PostCompteAction(handler, std::make_unique<ScriptedAction>(mCompte, steps)));
        const Snapshot after = Take();
        const int liveAfter = mCompte.GetOperationCount();
        // The second round matters: its undo works on records put back by the first redo, whose
        // positions may differ from those of the original run. An action that kept the old
        // positions would fail here.
        for (int round = 0; round < 2; ++round) {
            ASSERT_TRUE(handler.UndoLastAction());
            EXPECT_EQ(Take(), before);
            EXPECT_EQ(mCompte.GetOperationCount(), liveBefore);
            // This also rebuilds the register, so the following redo starts from freshly computed
            // rows.
            CheckRowsMatchRebuild();
            ASSERT_TRUE(handler.RedoLastAction());
            EXPECT_EQ(Take(), after);
            EXPECT_EQ(mCompte.GetOperationCount(), liveAfter);
            CheckRowsMatchRebuild();
        }
        // Needed because the snapshots blank the running sums and cannot show a wrong one.
        CheckSplitSums();
    }
    // The operation rows and the module's count equal a rebuild's (a rebuild folds the
    // expanded operations, so split rows are left out).
    void CheckRowsMatchRebuild()
    {
        // Called once before the rebuild and once after it, so both lists are filtered in the same
        // way.
        const auto operationRows = [this] {
            std::vector<std::string> rows;
            for (std::string row : Rows())
                if (row.rfind("1:", 0) == 0) {
                    // The trailing '+' goes because the rebuild folds operations: a row ending in
                    // '+' before it may come back without the mark, and the two lists would differ
                    // for that reason alone.
                    if (row.back() == '+')
                        row.pop_back();
                    rows.push_back(row);
                }
            return rows;
        };
        const std::vector<std::string> rows = operationRows();
        // The rows had to be read before this call, which replaces them with what the account's
        // records give.
        mModule->RecomputeTotals();
        EXPECT_EQ(operationRows(), rows);
    }
    // Each operation's running split sum agrees with its lines.
    void CheckSplitSums()
    {
        OperationRecord record;
        int32_t position = 0;
        for (bool more = mCompte.GetFirstOperation(record, position); more;
             more = mCompte.GetNextOperation(record, position)) {
            double sum = 0.0;
            SousOperationRecord line;
            int32_t linePosition = 0;
            for (bool next = mCompte.GetFirstSousOperation(record.header.number, line, linePosition); next;
                 next = mCompte.GetNextSousOperation(record.header.number, line, linePosition))
                sum += line.amount;
            // The tolerance absorbs rounding: sums reached by different orders of addition need
            // not be bit-equal. An operation without lines must have a sum of zero.
            EXPECT_NEAR(+record.splitSum, sum, 0.0001);
        }
    }
    // Builds a record in memory and stores nothing; the caller hands it to an action. The date is
    // day 5 in each case.
    OperationRecord NewRecord(double amount, const char* label)
    {
        OperationRecord record;
        InitOperationForCompte(record, mCompte, false);
        record.amount = amount;
        record.date = StoredDate(Day(5));
        SetPString(record.label, label);
        return record;
    }
    // Reads the parent from the account to fill in the line, so the operation must already be
    // stored: in a script, call this after AddOperation has given the position.
    SousOperationRecord NewLine(int32_t operation, double amount)
    {
        SousOperationRecord line;
        InitSousOperationOf(line, Read(operation));
        line.amount = amount;
        return line;
    }
};

// An action with an empty log still opens and closes its replay, so listeners can rely on the pair
// of messages.
TEST_F(CompteActionTest, EmptyLogStillBracketsEachReplay)
{
    MessageRecorder recorder(mCompte);
    VRLCompteAction action(405, 1, 405, 2, mCompte);
    EXPECT_TRUE(action.Undo());
    EXPECT_TRUE(action.Redo());
    // With nothing logged, undo sends 19 then 20 and redo sends the same pair, with no change
    // message between them.
    EXPECT_EQ(recorder.NumbersOf(kMsgClassCompte), (std::vector<int32_t>{19, 20, 19, 20}));
}

// A redo that added a second copy, or an undo that missed the record, would show up in the count
// as well as in the snapshots.
TEST_F(CompteActionTest, AddThenReplaysNeverDuplicate)
{
    Add(-10.0, Day(1), "Loyer");
    Open();
    CheckReplays([this](VRLCompteAction& action) {
        OperationRecord record = NewRecord(-25.0, "Courses");
        // AddOperation writes the new position here. The variable ends with the lambda, so later
        // replays depend on the position the action itself holds.
        int32_t position = 0;
        action.AddOperation(&record, position);
    });
    // The last undo removes the operation by the position its redo gave.
    CPActionHandler& handler = mModule->GetUndoHandler();
    // CheckReplays ended on a redo, so this is a third undo. The count goes from 2 back to 1, the
    // operation added before the register was opened.
    ASSERT_TRUE(handler.UndoLastAction());
    EXPECT_EQ(mCompte.GetOperationCount(), 1);
}

// Three actions of growing size, each put through the full replay cycle on an account that already
// holds split operations.
TEST_F(CompteActionTest, MixedStepsReplayExactly)
{
    // The lines add up to their operation: -15 and -25 make -40, and below, -20 and -40 make -60.
    const int32_t kept = Add(-40.0, Day(2), "Essence");
    AddLine(kept, -15.0, "a");
    AddLine(kept, -25.0, "b");
    const int32_t other = Add(-60.0, Day(3), "Pharmacie");
    AddLine(other, -20.0, "x");
    AddLine(other, -40.0, "y");
    Open();

    // A new operation with two split lines.
    CheckReplays([this](VRLCompteAction& action) {
        OperationRecord record = NewRecord(-100.0, "Marché");
        int32_t position = 0;
        action.AddOperation(&record, position);
        int32_t line = 0;
        // Made after the add, since NewLine reads the stored operation at this position.
        SousOperationRecord first = NewLine(position, -30.0);
        action.AddSousOperation(position, &first, line, true);
        SousOperationRecord second = NewLine(position, -70.0);
        action.AddSousOperation(position, &second, line, true);
    });
    // A delete of an operation with split lines: they come back under it, in their order.
    CheckReplays([&](VRLCompteAction& action) { action.DeleteOperationWithLines(other); });
    // One action: an add, a modify of it, split-line adds, a split-line modify of another
    // operation, a delete of a third after its split lines.
    int32_t third = Add(-9.0, Day(4), "Pain");
    AddLine(third, -4.0, "c");
    AddLine(third, -5.0, "d");
    // Two kinds of address are needed: the walk takes the record number from this header, while
    // the later change takes the operation's position in kept and the line's position in keptLine.
    OperationRecord keptRecord = Read(kept);
    int32_t keptLine = 0;
    SousOperationRecord keptFirst;
    ASSERT_TRUE(mCompte.GetFirstSousOperation(keptRecord.header.number, keptFirst, keptLine));
    // CheckReplays compares the current rows with a rebuild's, so the register must match the
    // account before it starts.
    mModule->RecomputeTotals();
    // The new operation goes from -50 to -55 and its lines, -20 and -35, add up to -55. The first
    // line of the other operation goes from -15 to -10, so its split sum becomes -35 while its
    // amount stays -40. Undo has to unwind these steps in reverse, since the lines hang on an
    // operation added in the same action.
    CheckReplays([&](VRLCompteAction& action) {
        OperationRecord record = NewRecord(-50.0, "Cadeau");
        int32_t position = 0;
        action.AddOperation(&record, position);
        record.amount = -55.0;
        action.ModifyOperation(position, &record);
        int32_t line = 0;
        SousOperationRecord first = NewLine(position, -20.0);
        action.AddSousOperation(position, &first, line, true);
        SousOperationRecord second = NewLine(position, -35.0);
        action.AddSousOperation(position, &second, line, true);
        SousOperationRecord changed = keptFirst;
        changed.amount = -10.0;
        action.ModifySousOperation(kept, &changed, keptLine, false);
        action.DeleteOperationWithLines(third);
    });
}

// Checks both the stored settings, byte by byte, and the message sent for each change, on the
// first run and on the replays.
TEST_F(CompteActionTest, RemiseChangeAnnouncesEachTime)
{
    Open();
    RemiseSettings previous;
    InitRemiseSettings(previous);
    mCompte.GetRemiseSettings(previous);
    RemiseSettings next = previous;
    SetPString(next.number, "R-20");
    // Listens from here on, so the messages of opening the register are not in the list checked at
    // the end.
    MessageRecorder recorder(mCompte);
    // Driven directly, without the undo handler: the change is applied and logged by the call, and
    // Undo and Redo work from that log.
    VRLCompteAction action(405, 1, 405, 2, mCompte);
    action.ChangeRemiseSettings(&next);
    RemiseSettings current;
    EXPECT_EQ(std::memcmp(&mCompte.GetRemiseSettings(current), &next, sizeof next), 0);
    action.Undo();
    EXPECT_EQ(std::memcmp(&mCompte.GetRemiseSettings(current), &previous, sizeof next), 0);
    action.Redo();
    EXPECT_EQ(std::memcmp(&mCompte.GetRemiseSettings(current), &next, sizeof next), 0);
    // The first change sends 12 alone; the undo and the redo each send 12 between 19 and 20.
    EXPECT_EQ(recorder.NumbersOf(kMsgClassCompte), (std::vector<int32_t>{12, 19, 12, 20, 19, 12, 20}));
}

// The action logs five entries and the third throws on replay. Undo runs from the last entry back:
// 5 and 4 are reverted, 3 throws, and 2 and 1 are not reached. The account is left half undone, so
// the action can be neither undone again nor redone.
TEST_F(CompteActionTest, FailedUndoStopsAtItsEntryAndDropsTheAction)
{
    const int32_t a = Add(-1.0, Day(1), "a");
    const int32_t b = Add(-2.0, Day(2), "b");
    const int32_t c = Add(-3.0, Day(3), "c");
    Open();
    CPActionHandler& handler = mModule->GetUndoHandler();
    ASSERT_TRUE(
        PostCompteAction(handler, std::make_unique<ScriptedAction>(mCompte, [&](VRLCompteAction& action) {
                             // The first operation is changed twice, its amount in entry 1 and its
                             // label in entry 5, so one record shows which of the two entries was
                             // reverted.
                             OperationRecord record = Read(a);
                             record.amount = -11.0;
                             action.ModifyOperation(a, &record);
                             record = Read(b);
                             record.amount = -12.0;
                             action.ModifyOperation(b, &record);
                             action.AddNestedItem(std::make_unique<FailingExtra>(mCompte)); // entry 3
                             record = Read(c);
                             // The first byte of a Pascal string is its length: 0 empties the
                             // label, and 1 is the length of the original one-letter label checked
                             // below.
                             record.label[0] = 0;
                             action.ModifyOperation(c, &record);
                             record = Read(a);
                             record.label[0] = 0;
                             action.ModifyOperation(a, &record);
                         })));
    // Attached after the action was posted, so it records the undo's messages alone.
    MessageRecorder recorder(mCompte);
    EXPECT_THROW(handler.UndoLastAction(), CPException);
    // The closing message goes out even when the replay throws; without it a listener would be
    // left waiting inside an opened replay.
    EXPECT_EQ(recorder.NumbersOf(kMsgClassCompte).back(), 20);
    EXPECT_EQ(Read(a).label[0], 1);           // entry 5 replayed
    EXPECT_EQ(Read(c).label[0], 1);           // entry 4 replayed
    EXPECT_DOUBLE_EQ(+Read(a).amount, -11.0); // entries 2 and 1 untouched
    EXPECT_EQ(handler.GetLastAction(), nullptr);
    EXPECT_FALSE(handler.CanUndo() || handler.CanRedo());
}

// An action that throws halfway still goes on the undo list with the steps it completed, so what
// it stored can be taken back.
TEST_F(CompteActionTest, FailingDoKeepsWhatItLogged)
{
    Add(-1.0, Day(1), "a");
    Open();
    CPActionHandler& handler = mModule->GetUndoHandler();
    EXPECT_THROW(
        PostCompteAction(handler, std::make_unique<ScriptedAction>(mCompte,
                                                                   [&](VRLCompteAction& action) {
                                                                       OperationRecord record =
                                                                           NewRecord(-5.0, "b");
                                                                       int32_t position = 0;
                                                                       action.AddOperation(&record, position);
                                                                       // Switched on between the two adds: the first is
                                                                       // stored and logged, the second fails on its header
                                                                       // write and throws out of the script.
                                                                       mFiles.failHeaderWrites = true;
                                                                       record = NewRecord(-6.0, "c");
                                                                       action.AddOperation(&record, position);
                                                                   })),
        CPException);
    // Writes must work again before the undo, which changes the account itself.
    mFiles.failHeaderWrites = false;
    // One operation from the setup plus the add that succeeded; the failed one is not counted. The
    // undo then brings the count from 2 to 1.
    EXPECT_EQ(mCompte.GetOperationCount(), 2);
    ASSERT_TRUE(handler.CanUndo());
    ASSERT_TRUE(handler.UndoLastAction());
    EXPECT_EQ(mCompte.GetOperationCount(), 1);
}

// An undo or redo over an operation changed since the action left it (another account's transfer,
// another window) would bring back an older record: refused with a word, nothing changed. A
// change the action's own failing call stored before a listener refused it does not count.
TEST_F(CompteActionTest, AReplayOverAnOperationChangedSinceIsRefused)
{
    struct Case {
        const char* what;
        bool redo; // undone first, then redone
        bool changedSince;
        bool lastCallRefused; // the action's last change stored, then refused by a listener
    };
    const Case cases[] = {
        {"undo, nothing changed since", false, false, false},
        {"undo after another change of the operation", false, true, false},
        {"redo after another change of the operation", true, true, false},
        {"undo after the action's last change was stored and refused", false, false, true},
    };
    // Each case adds its own operation and deletes it at the end, so the cases do not depend on
    // one another.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int32_t a = Add(-1.0, Day(1), "a");
        Open();
        CPScriptedDialogServices dialogs;
        RefusingListener refusing(mCompte, 6);
        CPActionHandler& handler = mModule->GetUndoHandler();
        try {
            PostCompteAction(handler, std::make_unique<ScriptedAction>(mCompte, [&](VRLCompteAction& action) {
                                 OperationRecord record = Read(a);
                                 record.amount = -11.0;
                                 action.ModifyOperation(a, &record);
                                 // Armed after the first change: -11 is stored normally, then in
                                 // the refused case -12 is stored and the listener throws. The
                                 // record then holds a value from the action's own call, not from
                                 // another window.
                                 refusing.armed = c.lastCallRefused;
                                 record.amount = -12.0;
                                 action.ModifyOperation(a, &record);
                             }));
        } catch (const CPException&) {
            // An exception is accepted in the refused case alone; in the others it fails the test.
            EXPECT_TRUE(c.lastCallRefused);
        }
        // Disarmed so that the replay's own change messages are not refused.
        refusing.armed = false;
        if (c.redo) {
            ASSERT_TRUE(handler.UndoLastAction());
        }
        if (c.changedSince) {
            // As another window's action changes it (a change of no action ends the undo list).
            const CPActionHandler::PerformingScope anotherWindowsAction;
            OperationRecord record = Read(a);
            record.amount = -25.0;
            mCompte.ModifyOperation(a, record);
        }
        // Read after the other window's change: a refused replay must leave -25 in place, not the
        // action's amount.
        const double before = Read(a).amount;
        const bool replayed = c.redo ? handler.RedoLastAction() : handler.UndoLastAction();
        const std::vector<CPDialogCall> alerts = dialogs.CallsOf(CPDialogCallKind::kAlert);
        if (c.changedSince) {
            EXPECT_FALSE(replayed);
            EXPECT_DOUBLE_EQ(+Read(a).amount, before);
            ASSERT_EQ(alerts.size(), 1u);
            // The alert must quote the operation's label, so the user can tell which one blocked
            // the replay.
            EXPECT_NE(alerts[0].text.find("\"a\""), std::string::npos) << alerts[0].text;
        } else {
            EXPECT_TRUE(replayed);
            // Both cases that get here are undos, so the amount returns to -1, also from the
            // refused case's -12. A redo case without a later change would end at -12 and need its
            // own expectation.
            EXPECT_DOUBLE_EQ(+Read(a).amount, -1.0);
            EXPECT_TRUE(alerts.empty());
        }
        mCompte.DeleteOperation(a);
    }
}

// A split line's undo or redo checks the lines as the action left them, not the operation's
// record only (a line's label or category changed elsewhere leaves that record as it was): a
// line the action added, changed or deleted, changed since by another window (the line itself, a
// line beside it, a line added under the operation), refuses the replay with a word and touches
// nothing; the operation's own change since refuses it too.
TEST_F(CompteActionTest, ASplitLinesReplayOverLinesChangedSinceIsRefused)
{
    enum class Kind { kAdded, kModified, kDeleted };
    enum class Since { kNothing, kSameLine, kOtherLine, kLineAdded, kOperation };
    const std::pair<Kind, const char*> kinds[] = {
        {Kind::kAdded, "a line added"}, {Kind::kModified, "a line relabelled"}, {Kind::kDeleted, "a line deleted"}};
    const std::pair<Since, const char*> sinces[] = {{Since::kNothing, "nothing since"},
                                                    {Since::kSameLine, "the same line changed since"},
                                                    {Since::kOtherLine, "the other line changed since"},
                                                    {Since::kLineAdded, "a line added since"},
                                                    {Since::kOperation, "the operation changed since"}};
    Open();
    CPActionHandler& handler = mModule->GetUndoHandler();
    // Three kinds of action, five later changes and two directions make 30 runs, each on an
    // operation of its own.
    for (const auto& [kind, kindName] : kinds)
        for (const auto& [since, sinceName] : sinces)
            for (const bool redo : {false, true}) {
                SCOPED_TRACE(std::string(kindName) + ", " + sinceName + (redo ? ", redo" : ", undo"));
                CPScriptedDialogServices dialogs;
                const int32_t courses = Add(-150.0, Day(5), "Courses");
                AddLine(courses, -100.0, "Nourriture");
                // The line's position, used by the action to read, change or delete it; the record
                // number below is what the walks take.
                const int32_t produits = AddLine(courses, -50.0, "Produits");
                const int32_t number = Read(courses).header.number;
                ASSERT_TRUE(PostCompteAction(
                    handler, std::make_unique<ScriptedAction>(mCompte, [&, kind = kind](VRLCompteAction& action) {
                        SousOperationRecord line;
                        mCompte.GetSousOperationAt(produits, line);
                        if (kind == Kind::kModified) {
                            // The new label keeps its first word, by which the search further down
                            // finds this line whether or not the change was undone.
                            SetPString(line.label, Str255::FromUtf8("Produits ménagers").View());
                            action.ModifySousOperation(courses, &line, produits, false);
                        } else if (kind == Kind::kDeleted) {
                            action.DeleteSousOperation(courses, produits, false);
                        } else {
                            SousOperationRecord added;
                            InitSousOperationOf(added, Read(courses));
                            added.amount = -5.0;
                            SetPString(added.label, "Sacs");
                            int32_t at = 0;
                            action.AddSousOperation(courses, &added, at, false);
                        }
                    })));
                // For a redo the action is undone first, so the later change falls on the state
                // the undo left: the added line is gone, the deleted one is back.
                if (redo) {
                    ASSERT_TRUE(handler.UndoLastAction());
                }
                const std::vector<SousOperationRecord> left = SousOperationsOf(mCompte, number);
                // Another window's change, straight in the account.
                std::vector<SousOperationRecord> lines = left;
                int32_t position = 0;
                SousOperationRecord each;
                std::vector<int32_t> positions;
                // Collects the positions in walking order, so that positions[i] belongs to
                // lines[i]. The relabelling below depends on both lists having the same order and
                // length.
                for (bool more = mCompte.GetFirstSousOperation(number, each, position); more;
                     more = mCompte.GetNextSousOperation(number, each, position))
                    positions.push_back(position);
                // Changes the label and category but not the amount, so the operation's own record
                // gives no sign of it: the refusal must come from comparing the lines themselves.
                const auto relabel = [&](size_t index) {
                    SousOperationRecord line = lines[index];
                    SetPString(line.label, "Lessive");
                    line.categoryId = 3;
                    mCompte.ModifySousOperation(courses, line, positions[index]);
                };
                // As another window's action changes them (a change of no action ends the undo
                // list).
                const CPActionHandler::PerformingScope anotherWindowsAction;
                switch (since) {
                case Since::kNothing:
                    break;
                case Since::kSameLine: {
                    // The line the action changed, when it is there; else the last one.
                    size_t index = lines.size() - 1;
                    for (size_t i = 0; i < lines.size(); ++i)
                        if (Str255(lines[i].label).ToUtf8().rfind("Produits", 0) == 0 ||
                            Str255(lines[i].label).ToUtf8() == "Sacs")
                            index = i;
                    relabel(index);
                    break;
                }
                // The first line in the walk. When the action deleted a line and is about to be
                // undone, one line is left, so this picks the same line as the case above.
                case Since::kOtherLine:
                    relabel(0);
                    break;
                case Since::kLineAdded: {
                    SousOperationRecord added;
                    InitSousOperationOf(added, Read(courses));
                    SetPString(added.label, "Pain");
                    int32_t at = 0;
                    mCompte.AddSousOperation(courses, added, at);
                    break;
                }
                case Since::kOperation: {
                    OperationRecord record = Read(courses);
                    SetPString(record.label, "Courses du samedi");
                    mCompte.ModifyOperation(courses, record);
                    break;
                }
                }
                // Taken after the other window's change, so the comparison below shows what the
                // refused replay did and nothing else.
                const std::vector<SousOperationRecord> before = SousOperationsOf(mCompte, number);
                const OperationRecord operationBefore = Read(courses);
                const bool replayed = redo ? handler.RedoLastAction() : handler.UndoLastAction();
                const std::vector<CPDialogCall> alerts = dialogs.CallsOf(CPDialogCallKind::kAlert);
                if (since == Since::kNothing) {
                    EXPECT_TRUE(replayed);
                    EXPECT_TRUE(alerts.empty());
                    std::vector<std::string> labels;
                    for (const SousOperationRecord& line : SousOperationsOf(mCompte, number))
                        labels.push_back(Str255(line.label).ToUtf8());
                    // Sorted because a line that was deleted and put back need not be compared by
                    // place here; the labels alone matter.
                    std::sort(labels.begin(), labels.end());
                    // An undo must give back the two original lines whatever the action did. A
                    // redo gives the action's own result: three lines after an add, the longer
                    // label after a change, one line after a deletion.
                    std::vector<std::string> expected{"Nourriture", "Produits"};
                    if (redo && kind == Kind::kAdded)
                        expected = {"Nourriture", "Produits", "Sacs"};
                    else if (redo && kind == Kind::kModified)
                        expected = {"Nourriture", "Produits ménagers"};
                    else if (redo)
                        expected = {"Nourriture"};
                    EXPECT_EQ(labels, expected);
                } else {
                    EXPECT_FALSE(replayed);
                    ASSERT_EQ(alerts.size(), 1u);
                    EXPECT_NE(alerts[0].text.find("modifiée depuis"), std::string::npos) << alerts[0].text;
                    const std::vector<SousOperationRecord> after = SousOperationsOf(mCompte, number);
                    // Fatal, because the loop below indexes both lists up to the size of the
                    // first.
                    ASSERT_EQ(after.size(), before.size());
                    for (size_t i = 0; i < after.size(); ++i)
                        EXPECT_EQ(std::memcmp(&after[i], &before[i], sizeof after[i]), 0) << "line " << i;
                    // The operation's record must be untouched too, down to its time stamps, which
                    // this byte comparison includes.
                    const OperationRecord operationAfter = Read(courses);
                    EXPECT_EQ(std::memcmp(&operationBefore, &operationAfter, sizeof operationBefore), 0);
                }
                // Drops the action by hand before its operation goes, since the scope opened above
                // still marks the delete as part of an action and such a change does not end the
                // undo list.
                handler.ClearLastAction();
                mCompte.DeleteOperation(courses);
            }
}

} // namespace
} // namespace registertest
