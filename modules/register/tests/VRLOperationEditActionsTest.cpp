/*
 * Drives the register's operation commands from the outside: a test fills an account in memory,
 * opens the grid, queues the answers the dialogs will get, sends a command through ObeyCommand,
 * then checks the account and steps through the undo handler. The answers have to be queued before
 * the command, because it runs its dialogs to the end before it returns. Commands that enter
 * several records reopen their dialog after each OK, so such a script ends with a cancel. Amounts
 * are typed without a sign and read back from the stored records with one.
 */
#include "modules/register/VRLOperationEditActions.h"
#include "foundation/CPActionHandler.h"
#include "foundation/CPScriptedDialogServices.h"
#include "modules/editdialogs/VRLCompteOperationDialog.h"
#include "modules/editdialogs/VRLDizoroDsOperationDialog.h"
#include "modules/register/tests/RegisterFixture.h"
#include "port/gui/DialogWindow.h"
#include "port/gui/ScriptedUser.h"
#include "port/gui/VirtualKeys.h"

namespace registertest {
namespace {

constexpr int32_t kOk = 1;
constexpr int32_t kCancel = 2;

class OperationEditActionsTest : public RegisterTest {
protected:
    // The next operation dialog takes this amount and label, then OK.
    void Enter(const char* amount, const char* label)
    {
        // The check runs later, while the dialog is up, so the two pointers are captured by value
        // and must still be valid then; string literals are.
        mUser.In(VRLCompteOperationDialog::kTemplateId)
            .Check([amount, label] {
                auto& window = *port::gui::DialogWindow::Active();
                window.SetControlText(operationdialog::kAmount, amount);
                window.SetControlText(operationdialog::kLabel, label);
            })
            .Hit(kOk);
    }
    // Answers the plain questions and keeps a list of them, apart from mUser, which works the
    // controls of the dialog windows.
    CPScriptedDialogServices mServices;
    port::gui::ScriptedUser mUser;
};

TEST_F(OperationEditActionsTest, OneUndoRemovesEveryOperationEnteredInARun)
{
    OpenWithGrid();
    // A run cancelled at its first dialog still counts as a handled command but leaves no action
    // behind.
    mUser.In(VRLCompteOperationDialog::kTemplateId).Hit(kCancel);
    EXPECT_TRUE(mModule->ObeyCommand(kCmdNewOperations));
    EXPECT_FALSE(mModule->GetUndoHandler().CanUndo()); // nothing to undo

    // Three dialogs for one command: two accepted, the third cancelled to end the run. Both
    // operations belong to a single action, so one undo goes from 2 to 0.
    Enter("12,50", "Pain");
    Enter("30", "Essence");
    mUser.In(VRLCompteOperationDialog::kTemplateId).Hit(kCancel);
    EXPECT_TRUE(mModule->ObeyCommand(kCmdNewOperations));
    EXPECT_EQ(mCompte.GetOperationCount(), 2);
    EXPECT_EQ(mModule->CountRows(), 2);
    ASSERT_TRUE(mModule->GetUndoHandler().UndoLastAction());
    EXPECT_EQ(mCompte.GetOperationCount(), 0);
    EXPECT_EQ(mModule->CountRows(), 0);
    // No dialog is scripted here: redo puts the operations back without asking for them again.
    ASSERT_TRUE(mModule->GetUndoHandler().RedoLastAction());
    EXPECT_EQ(mCompte.GetOperationCount(), 2);
}

// The register's "Saisie rapide" and current statement number reach the dialog it opens.
TEST_F(OperationEditActionsTest, TheDialogTakesTheRegistersQuickEntryAndStatementNumber)
{
    // Two earlier operations with this label give the quick entry something to complete "sup"
    // with.
    for (int day : {1, 2})
        Add(-40.0, Day(day), "SUPERMARCHE");
    OpenWithGrid();
    // A copy of the preferences; changes reach the register only when SetListParams hands them
    // back.
    VRLCompteListPrefs params = *mModule->GetListParams();
    SetPString(params.releve, "R12");
    std::string label;
    std::string statement;
    // The controls must be read while the dialog is open, hence a check inside the script and not
    // a look after the command.
    const auto look = [&] {
        label = port::gui::DialogWindow::Active()->GetControlText(operationdialog::kLabel);
        statement = port::gui::DialogWindow::Active()->GetControlText(operationdialog::kStatement);
    };
    // With quick entry at 0 the typed "sup" stays as it is; at 1 the same keys give "SUPERMARCHE".
    // The cancel adds nothing, so both passes start from the same two operations.
    for (const uint8_t quickEntry : {0, 1}) {
        params.autoCompleteLabel = quickEntry;
        mModule->SetListParams(params);
        mUser.In(VRLCompteOperationDialog::kTemplateId)
            .Type("sup")
            .Key(port::gui::kKeyDown)
            .Choose(operationdialog::kStatus, 3)
            .Check(look)
            .Hit(kCancel);
        EXPECT_TRUE(mModule->ObeyCommand(kCmdNewOperations));
        EXPECT_EQ(label, quickEntry != 0 ? "SUPERMARCHE" : "sup");
        EXPECT_EQ(statement, "R12");
    }
}

// The estimated bank date is moved past the last statement only when there is one to move.
TEST_F(OperationEditActionsTest, NoBankDateQuestionForAnEmptyEstimatedDate)
{
    // A ticked operation in 2080 puts the last statement far ahead, so the bank date of 2020 typed
    // below falls before it.
    Add(-5.0, MakeDate(1, 6, 2080), "relevé", kStatePointe);
    OpenWithGrid();
    Enter("12", "Pain");
    mUser.In(VRLCompteOperationDialog::kTemplateId).Hit(kCancel);
    EXPECT_TRUE(mModule->ObeyCommand(kCmdNewOperations));
    EXPECT_TRUE(mServices.CallsOf(CPDialogCallKind::kAskYesNo).empty());

    // The refusal is queued for the one question expected. It concerns only the bank date: the
    // operation is still added, making three with the ticked one and "Pain".
    mServices.AnswerNo();
    mUser.In(VRLCompteOperationDialog::kTemplateId)
        .Check([] {
            auto& window = *port::gui::DialogWindow::Active();
            window.SetControlText(operationdialog::kAmount, "3");
            window.SetControlText(operationdialog::kBankDate, "01/01/2020");
        })
        .Hit(kOk);
    mUser.In(VRLCompteOperationDialog::kTemplateId).Hit(kCancel);
    EXPECT_TRUE(mModule->ObeyCommand(kCmdNewOperations));
    EXPECT_EQ(mServices.CallsOf(CPDialogCallKind::kAskYesNo).size(), 1u);
    EXPECT_EQ(mCompte.GetOperationCount(), 3);
}

TEST_F(OperationEditActionsTest, EditChangesTheSelectedOperationUndoably)
{
    const int32_t position = Add(-10.0, Day(3), "Loyer");
    OpenWithGrid();
    mModule->listView->SelectRow(0, true);
    Enter("25", "Loyer mars");
    EXPECT_TRUE(mModule->ObeyCommand(kCmdEditOperation));
    // 25 typed without a sign is stored as -25, like the -10 it replaces.
    EXPECT_DOUBLE_EQ(+Read(position).amount, -25.0);
    ASSERT_TRUE(mModule->GetUndoHandler().UndoLastAction());
    EXPECT_DOUBLE_EQ(+Read(position).amount, -10.0);
    EXPECT_EQ(Str255(Read(position).label).ToUtf8(), "Loyer");
}

TEST_F(OperationEditActionsTest, DuplicateCopiesTheOperationWithItsLinesAndSumTakesTheirTotal)
{
    const int32_t position = Add(-10.0, Day(3), "Courses", kStatePointe);
    // The lines add up to -12 while the operation says -10; the gap is what the total command
    // closes further down.
    AddLine(position, -4.0);
    AddLine(position, -8.0);
    OperationRecord taken = Read(position); // taken from a statement line
    taken.bankLine = 0x5A17U;
    mCompte.ModifyOperation(position, taken);
    // The number is noted before duplicating, as it is how the copy is told from its original.
    const int32_t number = Read(position).header.number;
    OpenWithGrid();
    // Expanded, row 0 is the operation and row 1 its first line.
    mModule->SetAllExpanded(true);
    mModule->listView->SelectRow(0, true);
    mModule->listView->SelectRow(1, true); // one of its lines: duplicated with it, once
    mUser.In(VRLCompteOperationDialog::kTemplateId).Hit(kOk);
    EXPECT_TRUE(mModule->ObeyCommand(kCmdDupliquer));
    ASSERT_EQ(mCompte.GetOperationCount(), 2);
    OperationRecord copy;
    // The copy may come before or after the original, so the first operation read is skipped when
    // it is the original.
    int32_t copyPosition = 0;
    ASSERT_TRUE(mCompte.GetFirstOperation(copy, copyPosition));
    if (copyPosition == position) {
        ASSERT_TRUE(mCompte.GetNextOperation(copy, copyPosition));
    }
    EXPECT_NE(+copy.header.number, number);
    // The copy starts as a committed operation with no statement line, though the original is
    // ticked and keeps its own.
    EXPECT_EQ(copy.state, kStateEngage);
    EXPECT_EQ(+copy.bankLine, 0U);
    EXPECT_EQ(+Read(position).bankLine, 0x5A17U);
    EXPECT_EQ(+copy.splitCount, 2);
    EXPECT_DOUBLE_EQ(+copy.splitSum, -12.0);

    mModule->listView->SelectAll(false);
    int32_t row = 0;
    ASSERT_TRUE(mModule->FindOperationRow(copyPosition, &row));
    // FindOperationRow counts rows from 1 and SelectRow from 0.
    mModule->listView->SelectRow(row - 1, true);
    EXPECT_TRUE(mModule->ObeyCommand(kCmdAjustTotal));
    // -4 and -8 give -12, which replaces the -10; undo brings the -10 back.
    EXPECT_DOUBLE_EQ(+Read(copyPosition).amount, -12.0);
    ASSERT_TRUE(mModule->GetUndoHandler().UndoLastAction());
    EXPECT_DOUBLE_EQ(+Read(copyPosition).amount, -10.0);
}

TEST_F(OperationEditActionsTest, SplitLinesEnteredAndEditedUnderTheSelectedOperation)
{
    const int32_t position = Add(-100.0, Day(3), "Courses");
    OpenWithGrid();
    mModule->listView->SelectRow(0, true);
    for (const char* amount : {"30", "20"})
        mUser.In(VRLDizoroDsOperationDialog::kTemplateId)
            .Check(
                [amount] { port::gui::DialogWindow::Active()->SetControlText(splitdialog::kAmount, amount); })
            .Hit(kOk);
    // Ends the run of split lines after the two accepted ones.
    mUser.In(VRLDizoroDsOperationDialog::kTemplateId).Hit(kCancel);
    EXPECT_TRUE(mModule->ObeyCommand(kCmdNewSousOperations));
    EXPECT_EQ(+Read(position).splitCount, 2);
    // 30 and 20 become -30 and -20 under an expense, so the sum is -50. The operation's own amount
    // stays at -100.
    EXPECT_DOUBLE_EQ(+Read(position).splitSum, -50.0);
    EXPECT_DOUBLE_EQ(+Read(position).amount, -100.0);
    ASSERT_TRUE(mModule->GetUndoHandler().UndoLastAction());
    EXPECT_EQ(+Read(position).splitCount, 0);
    ASSERT_TRUE(mModule->GetUndoHandler().RedoLastAction());
    EXPECT_EQ(+Read(position).splitCount, 2);

    mModule->SetAllExpanded(true);
    mModule->listView->SelectAll(false);
    mModule->listView->SelectRow(1, true); // the first split line
    // On a split line the same edit command opens the split line dialog, not the operation's.
    mUser.In(VRLDizoroDsOperationDialog::kTemplateId)
        .Check([] { port::gui::DialogWindow::Active()->SetControlText(splitdialog::kAmount, "40"); })
        .Hit(kOk);
    EXPECT_TRUE(mModule->ObeyCommand(kCmdEditOperation));
    // 40 takes the place of 30: -40 and -20 make -60, and undo returns to -50.
    EXPECT_DOUBLE_EQ(+Read(position).splitSum, -60.0);
    ASSERT_TRUE(mModule->GetUndoHandler().UndoLastAction());
    EXPECT_DOUBLE_EQ(+Read(position).splitSum, -50.0);
}

} // namespace
} // namespace registertest
