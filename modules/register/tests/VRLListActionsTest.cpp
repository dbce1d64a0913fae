/*
 * Runs the register's list commands over an account and checks the stored operations, the grid's
 * rows and the undo state after each one. A test adds operations to mCompte, opens the module over
 * it, selects rows and obeys a command, with the dialog answers queued beforehand where the
 * command asks something. It then reads the account back and, for most commands, undoes the step
 * to see the former values return. SplitAction and LabelAction wrap a single step each, so that it
 * can be posted to the undo handler without a menu command.
 */
#include "modules/register/VRLListActions.h"
#include "foundation/CPActionHandler.h"
#include "foundation/CPScriptedDialogServices.h"
#include "model/account/VRLScriptedEditDialogServices.h"
#include "modules/register/tests/RegisterFixture.h"

#include <cmath>
#include <cstring>

namespace registertest {
namespace {

class ListActionsTest : public RegisterTest {
protected:
    // Replaces the selection: all rows are deselected first, then each given row is added to it.
    // The tests count rows from 1 and the grid from 0, so 1 selects row 0.
    void Select(std::initializer_list<int32_t> rows)
    {
        mModule->listView->SelectAll(false);
        for (const int32_t row : rows)
            mModule->listView->SelectRow(row - 1, true);
    }
    // The split lines' amounts of the operation of that record number; empty when it is gone.
    std::vector<double> Lines(int32_t number, bool* found = nullptr)
    {
        // position first receives the operation's place and then serves as the cursor over its
        // lines. An operation without lines gives an empty vector just as a missing one does,
        // which is why found is answered apart.
        OperationRecord record;
        int32_t position = 0;
        std::vector<double> amounts;
        const bool exists = mCompte.FindOperation(number, record, position);
        if (found != nullptr)
            *found = exists;
        SousOperationRecord line;
        for (bool more = exists && mCompte.GetFirstSousOperation(number, line, position); more;
             more = mCompte.GetNextSousOperation(number, line, position))
            amounts.push_back(line.amount);
        return amounts;
    }
    void ExpandAll() { mModule->SetAllExpanded(true); }
};

TEST_F(ListActionsTest, DeleteTakesOperationsWithTheirLinesAndUndoBringsThemBack)
{
    const int32_t first = Add(-50.0, Day(1), "a");
    AddLine(first, -20.0);
    AddLine(first, -30.0);
    const int32_t second = Add(-60.0, Day(2), "b");
    AddLine(second, -10.0);
    AddLine(second, -50.0);
    // The record numbers are taken while both operations exist, because Lines looks them up by
    // number once the rows are gone.
    const int32_t firstNumber = Read(first).header.number;
    const int32_t secondNumber = Read(second).header.number;
    OpenWithGrid();
    ExpandAll();
    // Two operations and four lines, all unfolded, make the rows a, -20, -30, b, -10, -50.
    ASSERT_EQ(Rows().size(), 6u);
    Select({1, 2, 5});                          // the first operation, one of its lines, a line of the second
    ASSERT_TRUE(mModule->HandleKeyPress(8, 0)); // Backspace
    bool found = true;
    Lines(firstNumber, &found);
    EXPECT_FALSE(found);
    // Row 2 goes with the operation of row 1 and must not be deleted a second time; row 3 goes too
    // though it was not selected. The second operation loses just row 5, the -10 line, and keeps
    // -50.
    EXPECT_EQ(Lines(secondNumber), std::vector<double>{-50.0});

    CPActionHandler& handler = mModule->GetUndoHandler();
    ASSERT_TRUE(handler.UndoLastAction());
    EXPECT_EQ(Lines(firstNumber), (std::vector<double>{-20.0, -30.0}));
    // A line put back by undo comes after the one that stayed, hence -50, -10 and not the order of
    // entry.
    EXPECT_EQ(Lines(secondNumber), (std::vector<double>{-50.0, -10.0}));
    EXPECT_EQ(mCompte.GetOperationCount(), 2);
    ASSERT_TRUE(handler.RedoLastAction());
    Lines(firstNumber, &found);
    EXPECT_FALSE(found);
    EXPECT_EQ(Lines(secondNumber), std::vector<double>{-50.0});
}

TEST_F(ListActionsTest, DeleteRefusesAPointeOperation)
{
    Add(-1.0, Day(1), "a");
    Add(-2.0, Day(2), "b", kStatePointe);
    Add(-3.0, Day(3), "c");
    OpenWithGrid();
    Select({1, 2, 3});
    const int beeps = mBeeps;
    // One pointe operation among the three selected refuses the whole deletion, so the other two
    // stay as well. The command still answers true because it was handled.
    EXPECT_TRUE(mModule->ObeyCommand(kCmdClear));
    EXPECT_EQ(mCompte.GetOperationCount(), 3);
    EXPECT_GT(mBeeps, beeps); // the alert
    EXPECT_FALSE(mModule->GetUndoHandler().CanUndo());
}

TEST_F(ListActionsTest, TickKeepsTheAmountWithinTheToleranceAndStoresTheDialogsAnswers)
{
    const int32_t position = Add(-100.0, Day(4), "a");
    OpenWithGrid();
    Select({1});
    VRLScriptedEditDialogServices user;
    // Plays the person in the dialog by writing into the values the command reads back. The amount
    // entered is 0.00005 away from the stored one, so the operation must keep exactly -100.0.
    user.Accept([](VRLEditDialogCall& call) {
        auto* values = static_cast<VRLPointageValues*>(call.record);
        values->entered = -100.00005;
        call.listPrefs->rememberedDate = Day(10);
        SetPString(call.listPrefs->releve, "12");
    });
    EXPECT_TRUE(mModule->ObeyCommand(kCmdPointer));
    OperationRecord record = Read(position);
    EXPECT_DOUBLE_EQ(+record.amount, -100.0);
    EXPECT_EQ(record.state, kStatePointe);
    EXPECT_EQ(record.pointedDate.Stored(), Day(10));
    // An octal escape has at most three digits, so "\00212" is the length byte 2 followed by the
    // characters 1 and 2. The list's parameters must hold the same text afterwards.
    EXPECT_EQ(std::memcmp(record.releve, "\00212", 3), 0);
    EXPECT_EQ(std::memcmp(mModule->GetListParams()->releve, "\00212", 3), 0);

    ASSERT_TRUE(mModule->GetUndoHandler().UndoLastAction());
    EXPECT_EQ(Read(position).state, 1);
}

TEST_F(ListActionsTest, CancelledTickChangesNothing)
{
    const int32_t position = Add(-100.0, Day(4), "a");
    OpenWithGrid();
    Select({1});
    VRLScriptedEditDialogServices user;
    user.Cancel();
    EXPECT_TRUE(mModule->ObeyCommand(kCmdPointer));
    EXPECT_EQ(Read(position).state, 1);
    EXPECT_FALSE(mModule->GetUndoHandler().CanUndo());
}

// An action that only splits, for the split's own cases.
class SplitAction : public VRLCompteListAction {
public:
    SplitAction(VRLCompteList& list, int32_t position, double amount)
        : VRLCompteListAction(list, 405, 1, 405, 2), mPosition(position), mAmount(amount)
    {
    }
    bool DoCommand() override { return SplitAdizoroDolde(mPosition, mAmount); }

private:
    int32_t mPosition;
    double mAmount;
};

// An action that changes one operation's label.
class LabelAction : public VRLCompteListAction {
public:
    LabelAction(VRLCompteList& list, int32_t position)
        : VRLCompteListAction(list, 405, 1, 405, 2), mPosition(position)
    {
    }
    bool DoCommand() override
    {
        OperationRecord record;
        GetCompte().GetOperationAt(mPosition, record);
        // A zero length byte empties the label. The record was read whole just before, so writing
        // it back keeps its other fields.
        record.label[0] = 0;
        ModifyOperation(mPosition, &record);
        return true;
    }

private:
    int32_t mPosition;
};

TEST_F(ListActionsTest, SplitSharesOutAmountsVatAndLines)
{
    struct Case {
        double amount;
        double vat;
        std::vector<double> lines;
        double instalment;
        std::vector<double> keptLines;
        std::vector<double> movedLines;
        double keptVat;
        double balanceVat;
    };
    // The VAT follows the amount: 20 * 50 / 120 gives 8.33, and the balance takes the remaining
    // 11.67. Lines fill the instalment in order: of 40, 40, 20 with 50 to place, the first stays
    // whole, the second is cut into 10 and 30, and the third moves. In the last case 0.1 and 0.2
    // already use up 0.3, so the third line is cut into 0.0 and 0.7.
    const std::vector<Case> cases = {
        {100.0, 0.0, {}, 30.0, {}, {}, 0.0, 0.0},
        {120.0, 20.0, {}, 50.0, {}, {}, 8.33, 11.67},
        {100.0, 0.0, {40.0, 40.0, 20.0}, 50.0, {40.0, 10.0}, {30.0, 20.0}, 0.0, 0.0},
        {1.0, 0.0, {0.1, 0.2, 0.7}, 0.3, {0.1, 0.2, 0.0}, {0.7}, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        const int32_t position = Add(c.amount, Day(6), "Vente");
        {
            OperationRecord record = Read(position);
            record.tvaAmount = c.vat;
            mCompte.ModifyOperation(position, record);
        }
        for (const double line : c.lines)
            AddLine(position, line);
        Open();
        ASSERT_TRUE(PostCompteAction(mModule->GetUndoHandler(),
                                     std::make_unique<SplitAction>(*mModule, position, c.instalment)));
        const OperationRecord instalment = Read(position);
        EXPECT_NEAR(+instalment.amount, c.instalment, 1e-9);
        EXPECT_NEAR(+instalment.tvaAmount, c.keptVat, 1e-9);
        EXPECT_EQ(Str255(instalment.label).ToUtf8(), "Vente (acompte)");
        OperationRecord balance;
        int32_t balancePosition = 0;
        // The instalment keeps the original's position, so the balance is searched for by its
        // label at another position. The assertion on the next operation ends the test if none is
        // found.
        ASSERT_TRUE(mCompte.GetFirstOperation(balance, balancePosition));
        while (balancePosition == position || Str255(balance.label).ToUtf8() != "Vente (solde)")
            ASSERT_TRUE(mCompte.GetNextOperation(balance, balancePosition));
        EXPECT_NEAR(+balance.amount, c.amount - c.instalment, 1e-9);
        EXPECT_NEAR(+balance.tvaAmount, c.vat - c.keptVat, 1e-9);
        // The sizes are compared first because the loop indexes both vectors by the size of one. A
        // fatal assertion leaves just this lambda, not the test.
        const auto near = [](std::vector<double> actual, std::vector<double> expected) {
            ASSERT_EQ(actual.size(), expected.size());
            for (size_t i = 0; i < actual.size(); ++i)
                EXPECT_NEAR(actual[i], expected[i], 1e-12) << i;
        };
        near(Lines(instalment.header.number), c.keptLines);
        near(Lines(balance.header.number), c.movedLines);
        // One undo leaves one operation, its lines whole.
        ASSERT_TRUE(mModule->GetUndoHandler().UndoLastAction());
        EXPECT_EQ(mCompte.GetOperationCount(), 1);
        near(Lines(Read(position).header.number), c.lines);
        // The module goes before the operation is deleted, and the next case opens a new one over
        // an empty account.
        mModule.reset();
        mCompte.DeleteOperation(position);
    }
}

TEST_F(ListActionsTest, DownPaymentAsksTheAmountAndRefusesAWrongOne)
{
    const int32_t position = Add(100.0, Day(6), "Vente");
    OpenWithGrid();
    Select({1});
    // The answers are used in order: the point in "12.50" may only group thousands, so that text
    // is refused, and "30" is taken at the second question.
    CPScriptedDialogServices questions;
    // A refused answer says what to type and is asked again as typed.
    questions.AnswerText("12.50").AnswerText("30");
    EXPECT_TRUE(mModule->ObeyCommand(kCmdAcompte));
    const auto alerts = questions.CallsOf(CPDialogCallKind::kAlert);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].text, "Montant incorrect ! La virgule marque les décimales ; le point et l'espace ne "
                              "séparent que les milliers. Ce champ garde au plus 2 décimale(s).");
    const auto asked = questions.CallsOf(CPDialogCallKind::kAskText);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].proposal, "12.50");
    // The operation itself becomes the down payment, and the balance is the second operation.
    EXPECT_DOUBLE_EQ(+Read(position).amount, 30.0);
    EXPECT_EQ(mCompte.GetOperationCount(), 2);
    ASSERT_TRUE(mModule->GetUndoHandler().UndoLastAction());
    EXPECT_EQ(mCompte.GetOperationCount(), 1);
}

TEST_F(ListActionsTest, EventsAtAnImpossibleDateKeepTheUndo)
{
    const int32_t position = Add(-10.0, Day(6), "a");
    OpenWithGrid();
    Select({1});
    ASSERT_TRUE(
        PostCompteAction(mModule->GetUndoHandler(), std::make_unique<LabelAction>(*mModule, position)));
    CPScriptedDialogServices questions;
    // February has no 31st, so the command stops at the date. The label change posted above must
    // still be undoable, since nothing was done after it.
    questions.AnswerText("31/02/07");
    const int beeps = mBeeps;
    EXPECT_TRUE(mModule->ObeyCommand(kCmdProcessEvents));
    EXPECT_GT(mBeeps, beeps); // "Date incorrecte !"
    EXPECT_TRUE(mModule->GetUndoHandler().CanUndo());
}

TEST_F(ListActionsTest, HideTakesRowsOutAndUndoPutsThemBack)
{
    const int32_t first = Add(-1.0, Day(1), "a");
    Add(-2.0, Day(2), "b");
    OpenWithGrid();
    Select({1});
    EXPECT_TRUE(mModule->ObeyCommand(kCmdMasquer));
    EXPECT_EQ(mModule->CountRows(), 1);
    // Hiding concerns the grid alone: one row is left while the account still holds both
    // operations.
    EXPECT_EQ(mCompte.GetOperationCount(), 2);
    ASSERT_TRUE(mModule->GetUndoHandler().UndoLastAction());
    EXPECT_EQ(Rows().front(), Op(first));
    ASSERT_TRUE(mModule->GetUndoHandler().RedoLastAction());
    EXPECT_EQ(mModule->CountRows(), 1);
}

TEST_F(ListActionsTest, SettleOneOperationWithAmountOrDownPayment)
{
    const int32_t first = Add(-50.0, Day(7), "Facture", kStatePrevu);
    OpenWithGrid();
    Select({1});
    VRLScriptedEditDialogServices user;
    user.Accept([](VRLEditDialogCall& call) {
        auto* values = static_cast<VRLReglementValues*>(call.record);
        values->settled = -45.0;
        values->mode = 3;
        SetPString(values->number, "1234567");
    });
    EXPECT_TRUE(mModule->ObeyCommand(kCmdRegler));
    OperationRecord record = Read(first);
    EXPECT_DOUBLE_EQ(+record.amount, -45.0);
    EXPECT_EQ(record.state, kStateEngage);
    EXPECT_EQ(+record.modeId, 3);
    EXPECT_EQ(Str255(record.noPiece).ToUtf8(), "1234567");
    // The absolute value leaves the sign of the debit total out of the check.
    EXPECT_DOUBLE_EQ(std::fabs(+mModule->GetCounterTotals().debit), 45.0);
    ASSERT_TRUE(mModule->GetUndoHandler().UndoLastAction());
    EXPECT_DOUBLE_EQ(+Read(first).amount, -50.0);

    mCompte.DeleteOperation(first);
    const int32_t second = Add(-120.0, Day(7), "Facture", kStatePrevu);
    // The second operation was written straight into the account, so the list is recomputed before
    // its row is selected.
    mModule->RecomputeTotals();
    Select({1});
    user.Accept([](VRLEditDialogCall& call) {
        auto* values = static_cast<VRLReglementValues*>(call.record);
        values->settled = -20.0;
        values->partial = true;
    });
    EXPECT_TRUE(mModule->ObeyCommand(kCmdRegler));
    // With partial set, the settled -20 stays in the operation itself and a second operation is
    // created beside it. One undo removes that one and restores -120.
    EXPECT_DOUBLE_EQ(+Read(second).amount, -20.0);
    EXPECT_EQ(Read(second).state, kStateEngage);
    EXPECT_EQ(mCompte.GetOperationCount(), 2);
    ASSERT_TRUE(mModule->GetUndoHandler().UndoLastAction());
    EXPECT_EQ(mCompte.GetOperationCount(), 1);
    EXPECT_DOUBLE_EQ(+Read(second).amount, -120.0);
}

} // namespace
} // namespace registertest
