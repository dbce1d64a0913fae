#include "modules/register/VRLListActions.h"
#include "foundation/CPActionHandler.h"
#include "model/account/VRLScriptedEditDialogServices.h"
#include "modules/register/tests/RegisterFixture.h"

#include <cstring>

namespace registertest {
namespace {

class ListActionsTest : public RegisterTest {
protected:
    void Select(std::initializer_list<int32_t> rows)
    {
        mModule->listView->SelectAll(false);
        for (const int32_t row : rows)
            mModule->listView->SelectRow(row - 1, true);
    }
    // The split lines' amounts of the operation of that record number; empty when it is gone.
    std::vector<double> Lines(int32_t number, bool* found = nullptr)
    {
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
    const int32_t firstNumber = Read(first).header.number;
    const int32_t secondNumber = Read(second).header.number;
    OpenWithGrid();
    ExpandAll();
    ASSERT_EQ(Rows().size(), 6u);
    Select({1, 2, 5});                          // the first operation, one of its lines, a line of the second
    ASSERT_TRUE(mModule->HandleKeyPress(8, 0)); // Backspace
    bool found = true;
    Lines(firstNumber, &found);
    EXPECT_FALSE(found);
    EXPECT_EQ(Lines(secondNumber), std::vector<double>{-50.0});

    CPActionHandler& handler = mModule->GetUndoHandler();
    ASSERT_TRUE(handler.UndoLastAction());
    EXPECT_EQ(Lines(firstNumber), (std::vector<double>{-20.0, -30.0}));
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
    EXPECT_EQ(+record.pointedDate, Day(10));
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

} // namespace
} // namespace registertest
