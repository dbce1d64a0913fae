// Undo and redo of the register's actions over account files on disk, beside a second open
// account: each step, undone, redone, undone and redone, leaves exactly the records it found or
// made, never one twice, and the register's rows as a rebuild gives them.

#include "foundation/CPActionHandler.h"
#include "foundation/CPScriptedDialogServices.h"
#include "foundation/PStringFunctions.h"
#include "model/account/VRLCompteTargetsSet.h"
#include "model/account/VRLScriptedEditDialogServices.h"
#include "model/group/VRLContainer.h"
#include "modules/editdialogs/VRLCompteOperationDialog.h"
#include "modules/editdialogs/VRLDizoroDsOperationDialog.h"
#include "modules/register/VRLCompteAction.h"
#include "modules/register/VRLListHeaderView.h"
#include "modules/register/VRLListView.h"
#include "modules/register/VRLWinCompteList.h"
#include "modules/register/tests/OperationDialogScripts.h"
#include "platform/win/tests/WinCompteTestSupport.h"
#include "port/gui/DialogWindow.h"
#include "port/gui/GuiApplication.h"
#include "port/gui/ScriptedUser.h"
#include "port/gui/ViewWindow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <map>

namespace {

constexpr int32_t kOk = 1;
constexpr int32_t kCancel = 2;
// Sums reached by adding and taking away doubles can differ in their last bits from the same sums
// reached another way.
constexpr double kTolerance = 0.0001;

// The edit dialogs of the test, with the destination chooser answering one destination.
class Dialogs : public VRLScriptedEditDialogServices {
public:
    // A destination of 0 plays the user who cancels: the method then returns false, though the 0
    // is still written to the output.
    bool ChooseDestinationDialog(VRLCompte&, bool, int16_t& destination, WindowPosition&) override
    {
        destination = chosenDestination;
        return destination != 0;
    }
    int16_t chosenDestination = 0;
};

// The live records of an account: operations by record number, split lines by (operation
// number, line number).
struct Snapshot {
    // Keyed by number and not by position, so a record put back elsewhere in the file still
    // compares as the same operation.
    std::map<int32_t, OperationRecord> operations;
    std::map<std::pair<int32_t, int32_t>, SousOperationRecord> lines;
    // The account's own count, kept beside the walk so that a count out of step with the records
    // shows up.
    int32_t liveCount = 0;
    MontantSet sommes;
};

Snapshot Take(VRLCompte& compte)
{
    Snapshot snapshot;
    OperationRecord record;
    int32_t position = 0;
    for (bool more = compte.GetFirstOperation(record, position); more;
         more = compte.GetNextOperation(record, position)) {
        // Checked before the store, because the map would quietly replace the first record with
        // the second and hide the duplicate.
        EXPECT_EQ(snapshot.operations.count(record.header.number), 0u) << "operation twice";
        snapshot.operations[record.header.number] = record;
        SousOperationRecord line;
        int32_t linePosition = 0;
        const int32_t number = record.header.number;
        for (bool lineMore = compte.GetFirstSousOperation(number, line, linePosition); lineMore;
             lineMore = compte.GetNextSousOperation(number, line, linePosition)) {
            const std::pair<int32_t, int32_t> key{number, line.header.number};
            EXPECT_EQ(snapshot.lines.count(key), 0u) << "split line twice";
            snapshot.lines[key] = line;
        }
    }
    snapshot.liveCount = compte.GetOperationCount();
    compte.GetSommes(snapshot.sommes);
    return snapshot;
}

// Equal byte for byte but the time stamps (bytes 6 to 13) and, within the tolerance, the
// operations' running split sums.
template <typename Record> bool SameRecord(Record a, Record b)
{
    // The records come in by value, so blanking the stamps here leaves the snapshots untouched.
    std::memset(reinterpret_cast<uint8_t*>(&a) + 6, 0, 8);
    std::memset(reinterpret_cast<uint8_t*>(&b) + 6, 0, 8);
    // For split lines this branch is discarded at compile time, so their record type need not have
    // these sums.
    if constexpr (std::is_same_v<Record, OperationRecord>) {
        if (std::fabs(a.splitSum - b.splitSum) > kTolerance ||
            std::fabs(a.splitTvaSum - b.splitTvaSum) > kTolerance)
            return false;
        // Once found close enough, the sums are zeroed on both sides, or a difference in the last
        // bit would fail the byte comparison below.
        a.splitSum = b.splitSum = 0.0;
        a.splitTvaSum = b.splitTvaSum = 0.0;
    }
    // Raw bytes are compared, so values equal as numbers but stored differently, such as 0.0 and
    // -0.0, count as a difference.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

void ExpectSame(const Snapshot& actual, const Snapshot& expected, const std::string& when)
{
    EXPECT_EQ(actual.liveCount, expected.liveCount) << when;
    // With the sizes equal, finding each expected key is enough to show that there is no extra
    // one, so the walk goes one way only. A failed assertion leaves this function but not its
    // caller.
    ASSERT_EQ(actual.operations.size(), expected.operations.size()) << when;
    for (const auto& [number, record] : expected.operations) {
        const auto found = actual.operations.find(number);
        ASSERT_NE(found, actual.operations.end()) << when << ": operation " << number;
        EXPECT_TRUE(SameRecord(found->second, record)) << when << ": operation " << number;
    }
    ASSERT_EQ(actual.lines.size(), expected.lines.size()) << when;
    for (const auto& [key, line] : expected.lines) {
        const auto found = actual.lines.find(key);
        ASSERT_NE(found, actual.lines.end()) << when << ": line " << key.first << "/" << key.second;
        EXPECT_TRUE(SameRecord(found->second, line)) << when << ": line " << key.first << "/" << key.second;
    }
    EXPECT_NEAR(+actual.sommes.prevu, +expected.sommes.prevu, kTolerance) << when;
    EXPECT_NEAR(+actual.sommes.engage, +expected.sommes.engage, kTolerance) << when;
    EXPECT_NEAR(+actual.sommes.pointe, +expected.sommes.pointe, kTolerance) << when;
}

// One action of every kind of change: an add, a modify of it, split-line adds, a split-line
// modify, then the deletion of another operation after its split lines.
class MixedAction : public VRLCompteAction {
public:
    MixedAction(VRLCompte& compte, int32_t other) : VRLCompteAction(407, 2, 407, 1, compte), mOther(other) {}
    // Reads go straight to the account, while changes go through the methods inherited from
    // VRLCompteAction. The operation is added at -80, changed to -90 and split into -50 and -40;
    // the second line then becomes -45, so the lines add up to -95.
    bool DoCommand() override
    {
        OperationRecord record;
        InitOperationForCompte(record, GetCompte(), false);
        record.amount = -80.0;
        SetPString(record.label, "mixte");
        int32_t position = 0;
        AddOperation(&record, position);
        // Read back after the addition so that the change starts from the record as stored, header
        // included.
        GetCompte().GetOperationAt(position, record);
        record.amount = -90.0;
        ModifyOperation(position, &record);
        int32_t linePosition = 0;
        for (const double amount : {-50.0, -40.0}) {
            // Read again on each pass, so the second line is prepared from the operation as the
            // first line left it.
            GetCompte().GetOperationAt(position, record);
            SousOperationRecord line;
            InitSousOperationOf(line, record);
            line.amount = amount;
            AddSousOperation(position, &line, linePosition, true);
        }
        SousOperationRecord line;
        // linePosition still comes from the last pass of the loop, so it is the -40 line that
        // changes.
        GetCompte().GetSousOperationAt(linePosition, line);
        line.amount = -45.0;
        ModifySousOperation(position, &line, linePosition, true);
        DeleteOperationWithLines(mOther);
        return true;
    }

private:
    // A position in the account, not a record number. It is fixed when the action is built, so it
    // must be looked up just before.
    int32_t mOther;
};

// The container outlives the group of the account files' fixture.
struct ContainerHolder {
    VRLContainer mContainer;
};

class RegisterReplay : public ContainerHolder, public WinCompteFiles {
protected:
    // The files live in the test's folder, made by the base's SetUp.
    void SetUp() override
    {
        WinCompteFiles::SetUp();
        mContainer.Start();
        mGroupe.SetAmountDecimals(2);
        port::gui::EnsureApplication();
        mSource = Open("Courant");
        mDestination = Open("Epargne");
        CompteTarget target;
        // Fills mTarget with the identifier of the target, which the scripted chooser then answers
        // whenever a transfer asks for a destination.
        ASSERT_TRUE_VOID(mSource->AddTarget(Compte("Epargne"), Str255::FromUtf8("Epargne"), mTarget, target));
        mDialogs.chosenDestination = mTarget;
        mList = new VRLWinCompteList(mSource.get());
        mWindow =
            std::make_unique<port::gui::ViewWindow>(nullptr, port::gui::DeviceRect{0, 0, 900, 300}, nullptr);
        // Both panes are built before the list is used any further: InitColumns is reached through
        // the list's headerView, and SelectOperation later goes through its listView.
        mViews.push_back(std::make_unique<VRLListHeaderView>(mSource.get(), mList, mWindow.get(),
                                                             port::gui::DeviceRect{0, 0, 884, 17}, 3));
        mViews.push_back(std::make_unique<VRLListView>(mSource.get(), mList, mWindow.get(),
                                                       port::gui::DeviceRect{0, 17, 900, 300}, 2));
        mList->AttachToCompte();
        mList->headerView->InitColumns();
        mList->RecomputeTotals();
    }
    // The panes hold bare pointers to the account, the list and the window, so they go first.
    // Resetting the source account then deletes the list, and the window stays until the fixture
    // itself is destroyed.
    void TearDown() override
    {
        mViews.clear();
        mSource.reset();
        mDestination.reset();
        WinCompteFiles::TearDown();
    }
    // ASSERT_TRUE returns from the function it stands in, here this helper, so a failure is
    // recorded but the caller carries on.
    static void ASSERT_TRUE_VOID(bool value) { ASSERT_TRUE(value); }

    void SelectOperation(int32_t position)
    {
        // The previous selection is cleared first, so the command that follows acts on this
        // operation alone.
        mList->listView->SelectAll(false);
        int32_t row = 0;
        ASSERT_TRUE(mList->FindOperationRow(position, &row));
        // FindOperationRow counts rows from 1 and SelectRow from 0, hence the subtraction.
        mList->listView->SelectRow(row - 1, true);
    }
    // Gives the position of the first operation whose number is not in the snapshot, or 0 when
    // there is none.
    int32_t OnlyNew(const Snapshot& before)
    {
        OperationRecord record;
        int32_t position = 0;
        for (bool more = mSource->GetFirstOperation(record, position); more;
             more = mSource->GetNextOperation(record, position))
            if (before.operations.count(record.header.number) == 0)
                return position;
        return 0;
    }
    // The test holds on to numbers and turns them into positions just before each use, since undo
    // and redo may put a record back elsewhere. Gives 0 when the number is not found.
    int32_t PositionOf(int32_t number)
    {
        OperationRecord record;
        int32_t position = 0;
        return mSource->FindOperation(number, record, position) ? position : 0;
    }
    // The operations as listed and the totals, then the same after a rebuild.
    void ExpectRowsOfARebuild(const std::string& when)
    {
        auto rows = [this] {
            std::vector<int32_t> listed;
            for (int32_t n = 1; n <= mList->CountRows(); ++n) {
                ListDataItem item;
                mList->GetRow(n, item);
                // A rebuild lists every operation contracted: the split-line rows are not compared.
                if (item.kind == kRowOperation)
                    listed.push_back(item.number);
            }
            ExtMontantSet totals;
            mList->GetTotals(&totals);
            return std::make_pair(listed, totals);
        };
        // These are the rows as the undo or redo left them, so they must be read before
        // RecomputeTotals replaces them. The list stays rebuilt afterwards, and the next undo or
        // redo starts from there.
        const auto before = rows();
        mList->RecomputeTotals();
        const auto after = rows();
        EXPECT_EQ(before.first, after.first) << when;
        // The totals are compared to the last bit, without the tolerance that ExpectSame allows.
        EXPECT_EQ(std::memcmp(&before.second, &after.second, sizeof before.second), 0) << when;
    }
    // Makes the step, then undoes, redoes, undoes and redoes it, checking the account each time.
    void Step(const std::string& name, const std::function<void()>& step)
    {
        const Snapshot before = Take(*mSource);
        step();
        const Snapshot after = Take(*mSource);
        CPActionHandler& handler = mList->GetUndoHandler();
        ASSERT_TRUE(handler.CanUndo()) << name;
        for (int round = 1; round <= 2; ++round) {
            ASSERT_TRUE(handler.UndoLastAction()) << name;
            ExpectSame(Take(*mSource), before, name + ", undo " + std::to_string(round));
            ExpectRowsOfARebuild(name + ", undo");
            ASSERT_TRUE(handler.RedoLastAction()) << name;
            ExpectSame(Take(*mSource), after, name + ", redo " + std::to_string(round));
            ExpectRowsOfARebuild(name + ", redo");
        }
    }

    CPScriptedDialogServices mQuestions;
    Dialogs mDialogs;
    port::gui::ScriptedUser mUser;
    std::unique_ptr<VRLWinCompte> mSource;
    std::unique_ptr<VRLWinCompte> mDestination;
    int16_t mTarget = 0;
    VRLWinCompteList* mList = nullptr; // the account deletes it
    std::unique_ptr<port::gui::ViewWindow> mWindow;
    std::vector<std::unique_ptr<CPPane>> mViews;
};

} // namespace

TEST_F(RegisterReplay, EveryStepUndoneAndRedoneNeitherDuplicatesNorLoses)
{
    // A plain operation first, which the mixed action deletes with its lines.
    OperationRecord plain = Operation(-25.0, 1, 86400 * 10);
    int32_t plainPosition = 0;
    // Added straight to the account, outside any step, so it belongs to the starting state and no
    // undo below removes it.
    mSource->AddOperation(plain, plainPosition, false);
    for (const double amount : {-10.0, -15.0}) {
        SousOperationRecord line = Line(amount);
        mSource->GetOperationAt(plainPosition, plain);
        InitSousOperationOf(line, plain);
        // Set again because InitSousOperationOf has worked on the line since Line gave it its
        // amount. The two lines, -10 and -15, add up to the operation's -25.
        line.amount = amount;
        int32_t linePosition = 0;
        mSource->AddSousOperation(plainPosition, line, linePosition);
    }
    mSource->GetOperationAt(plainPosition, plain);
    const int32_t plainNumber = plain.header.number;

    // Filled in by the closure, which Step runs only once. The later lookups by this number
    // therefore also depend on redo bringing the operation back under the number it first had.
    int32_t enteredNumber = 0;
    Step("new with two split lines", [&] {
        const Snapshot before = Take(*mSource);
        // The user's answers are lined up before the command, which opens the dialog and needs
        // them while it runs.
        registertest::ScriptNewOperationWithTwoSplitLines(mUser);
        ASSERT_TRUE(mList->ObeyCommand(kCmdNewOperations));
        const int32_t entered = OnlyNew(before);
        ASSERT_NE(entered, 0);
        OperationRecord added;
        mSource->GetOperationAt(entered, added);
        enteredNumber = added.header.number;
    });
    OperationRecord record;
    mSource->GetOperationAt(PositionOf(enteredNumber), record);
    // The unary plus hands the macro a plain value instead of a reference to the record's field.
    EXPECT_EQ(+record.splitCount, 2);

    Step("edit", [&] {
        SelectOperation(PositionOf(enteredNumber));
        mUser.In(VRLCompteOperationDialog::kTemplateId)
            .Check([] { port::gui::DialogWindow::Active()->SetControlText(operationdialog::kAmount, "120"); })
            .Hit(kOk);
        ASSERT_TRUE(mList->ObeyCommand(kCmdEditOperation));
    });

    Step("transfer", [&] {
        SelectOperation(PositionOf(plainNumber));
        mDialogs.Accept();
        ASSERT_TRUE(mList->ObeyCommand(kCmdVirement));
        // Inside the closure, so checked once, right after the transfer is made and before Step
        // undoes it.
        EXPECT_EQ(Take(*mDestination).operations.size(), 1u);
    });
    // Undo takes the counterpart away with the transfer (once the user agrees), redo makes it
    // again under the same link.
    mSource->GetOperationAt(PositionOf(plainNumber), record);
    // Kept before the undo, which clears it from the record; it is then the only way to look for
    // the counterpart.
    const int32_t link = record.transferLink;
    ASSERT_NE(link, 0);
    mQuestions.AnswerYes();
    ASSERT_TRUE(mList->GetUndoHandler().UndoLastAction());
    mSource->GetOperationAt(PositionOf(plainNumber), record);
    EXPECT_EQ(record.transferLink, 0);
    EXPECT_EQ(record.targetId, 0);
    OperationRecord counterpart;
    int32_t counterpartPosition = 0;
    EXPECT_FALSE(mDestination->FindOperationByLink(link, counterpart, counterpartPosition));
    mQuestions.AnswerYes();
    ASSERT_TRUE(mList->GetUndoHandler().RedoLastAction());
    ASSERT_TRUE(mDestination->FindOperationByLink(link, counterpart, counterpartPosition));
    // The counterpart has the opposite sign: -25 leaves the source and 25 enters the destination.
    EXPECT_DOUBLE_EQ(+counterpart.amount, 25.0);
    // Both answers have been used, so the undo and the redo each asked their question.
    EXPECT_EQ(mQuestions.PendingAnswers(), 0u);
    // The transfer shown: its counterpart is found in the open destination, nothing is said.
    SelectOperation(PositionOf(plainNumber));
    ASSERT_TRUE(mList->ObeyCommand(kCmdShowVirement));
    EXPECT_TRUE(mQuestions.CallsOf(CPDialogCallKind::kAlert).empty());

    Step("down payment", [&] {
        SelectOperation(PositionOf(enteredNumber));
        // Queued before the command, which asks for the amount while it runs.
        mQuestions.AnswerText("50");
        ASSERT_TRUE(mList->ObeyCommand(kCmdAcompte));
    });

    Step("mixed action", [&] {
        // The plain operation still carries the transfer redone above, so the deletion that ends
        // the action meets a linked operation. Its position is looked up here, as the action is
        // built.
        ASSERT_TRUE(PostCompteAction(mList->GetUndoHandler(),
                                     std::make_unique<MixedAction>(*mSource, PositionOf(plainNumber))));
    });

    // Deletes the operation entered in the first step, by now edited and given a down payment, so
    // undo has to bring back the result of all those steps along with its lines.
    Step("delete with split lines", [&] {
        SelectOperation(PositionOf(enteredNumber));
        ASSERT_TRUE(mList->ObeyCommand(kCmdClear));
    });
}
