// The cells of an account's allocation report and cross balance as the account changes: split
// lines, ticks and new dates, the months of attribution and the period of the cross balance.

#include "foundation/DateFunctions.h"
#include "model/account/AccountRecords.h"
#include "model/account/OperationRecord.h"
#include "model/account/tests/MemoryCompte.h"
#include "model/totals/VRLCompteReportTotaux.h"

#include <gtest/gtest.h>

#include <type_traits>
#include <utility>
#include <vector>

namespace {

// Fixture around one in-memory account. A test creates totals over mCompte, changes the account
// through the helpers and reads the same totals again, which must have followed the change.
class CompteReportTotaux : public ::testing::Test {
protected:
    // Adds a zeroed record under a newly drawn id and returns that id, which the tests use as the
    // cell key.
    int16_t AddAffectation(const char* name)
    {
        Affectation record{};
        Str255 text = Str255::FromUtf8(name);
        const int16_t id = mCompte.GetAffectationsSet().NewUniqueId();
        mCompte.GetAffectationsSet().AddRecord(id, text, &record, int32_t(sizeof record), nullptr);
        return id;
    }
    // Returns the operation's position, which AddSplit and Modify need. The month is passed apart
    // from the date so that a test can make the two disagree, and the state is kStateEngage, so
    // the amount is expected under `engage`.
    int32_t AddOperation(double amount, int16_t category, int16_t affectation, int32_t date, uint16_t month)
    {
        OperationRecord operation;
        InitOperationForCompte(operation, mCompte, false);
        operation.amount = amount;
        operation.categoryId = category;
        operation.affectationId = affectation;
        operation.date = StoredDate(date);
        operation.month = month;
        operation.state = kStateEngage;
        int32_t position = 0;
        mCompte.AddOperation(operation, position, false);
        return position;
    }
    int32_t AddSplit(int32_t position, double amount, int16_t category, int16_t affectation, uint16_t month)
    {
        // The parent is read from the account, so the line starts from the operation as it stands
        // after earlier changes.
        OperationRecord operation;
        mCompte.GetOperationAt(position, operation);
        SousOperationRecord line;
        InitSousOperationOf(line, operation);
        line.amount = amount;
        line.categoryId = category;
        line.affectationId = affectation;
        line.month = month;
        int32_t linePosition = 0;
        mCompte.AddSousOperation(position, line, linePosition);
        return linePosition;
    }
    // Reads the whole record, lets `change` edit it and writes it back, so fields left alone keep
    // their values. `change` is a plain function pointer: a lambda passed here cannot capture
    // anything.
    void Modify(int32_t position, void (*change)(OperationRecord&))
    {
        OperationRecord operation;
        mCompte.GetOperationAt(position, operation);
        change(operation);
        mCompte.ModifyOperation(position, operation);
    }
    static ExtMontantSet Month(VRLCompteAffectationsTotaux& totaux, int16_t affectation, uint16_t month,
                               uint16_t year)
    {
        // Start and end are the same month, so the total is that month's cell and the series
        // itself is not needed.
        CPArray_T<VRLResTimeTotalItem> series;
        ExtMontantSet total;
        totaux.GetMonthSeries(affectation, month, year, month, year, series, total);
        return total;
    }
    // Negative amounts are expected in `first` and positive ones in `second`. The result is
    // returned by value and so outlives the local set.
    static ExtMontantSet Cell(const VRLCompteBilanCroiseTotaux& totaux, int16_t category, int16_t affectation)
    {
        ExtMontantSet amounts;
        return totaux.GetCell(category, affectation, amounts);
    }
    // The cells kept so far equal those of a fresh computation (cells back at zero count as none).
    template <class T> static void ExpectSameCells(const T& kept, const T& fresh)
    {
        using Item = std::remove_cvref_t<decltype(kept.GetCells().GetItem(1))>;
        // Leaves out cells whose amounts are all back at zero: updated totals may still hold them
        // where a fresh computation never made them.
        auto nonZero = [](const T& totaux) {
            std::vector<Item> cells;
            for (uint32_t i = 1; i <= totaux.GetCells().GetCount(); ++i) {
                const Item cell = totaux.GetCells().GetItem(i);
                const ExtMontantSet amounts = cell.amounts;
                if (!amounts.IsZero())
                    cells.push_back(cell);
            }
            return cells;
        };
        const std::vector<Item> a = nonZero(kept);
        const std::vector<Item> b = nonZero(fresh);
        // The sizes must agree before the loop, which indexes both vectors by the length of the
        // first. Cells are then compared by rank, so both totals must list them in the same order.
        ASSERT_EQ(a.size(), b.size());
        for (size_t i = 0; i < a.size(); ++i) {
            const ExtMontantSet x = a[i].amounts;
            const ExtMontantSet y = b[i].amounts;
            for (const auto& [p, q] : {std::pair{x.first, y.first}, std::pair{x.second, y.second}}) {
                // Amounts reached through successive updates can differ from a fresh sum in the
                // last bits of a double, hence the tolerance.
                EXPECT_NEAR(p.prevu, q.prevu, 1e-9) << i;
                EXPECT_NEAR(p.engage, q.engage, 1e-9) << i;
                EXPECT_NEAR(p.pointe, q.pointe, 1e-9) << i;
            }
        }
    }

    // Declared before mCompte, which is constructed on it and must be destroyed first.
    MemoryCompteFiles mFiles;
    MemoryCompte mCompte{mFiles};
};

const int32_t kMarch = MakeDate(15, 3, 2024);

TEST_F(CompteReportTotaux, AllocationCellsFollowSplitLinesTicksAndNewDates)
{
    const int16_t a = AddAffectation("A");
    const int16_t b = AddAffectation("B");
    // Created while the account has no operation, so the amounts read below come from following
    // the changes.
    VRLCompteAffectationsTotaux totaux(mCompte);
    EXPECT_EQ(totaux.GetSource(), &mCompte.GetAffectationsSet());
    const int32_t position = AddOperation(-50.0, 0, a, kMarch, 3);
    EXPECT_DOUBLE_EQ(Month(totaux, a, 3, 2024).first.engage, -50.0);

    // The two lines use up the operation: -50 + 30 + 20 leaves it no part of its own. A then shows
    // its line's -30 rather than -50, and B shows -20.
    AddSplit(position, -30.0, 0, a, 3);
    AddSplit(position, -20.0, 0, b, 3);
    EXPECT_DOUBLE_EQ(Month(totaux, a, 3, 2024).first.engage, -30.0);
    EXPECT_DOUBLE_EQ(Month(totaux, b, 3, 2024).first.engage, -20.0);

    // Ticked: the split lines go to pointé with their operation.
    Modify(position, [](OperationRecord& operation) { operation.state = kStatePointe; });
    // The amounts must move, not be counted twice: `engage` goes back to zero while `pointe`
    // receives them.
    EXPECT_DOUBLE_EQ(Month(totaux, a, 3, 2024).first.engage, 0.0);
    EXPECT_DOUBLE_EQ(Month(totaux, a, 3, 2024).first.pointe, -30.0);
    EXPECT_DOUBLE_EQ(Month(totaux, b, 3, 2024).first.engage, 0.0);
    EXPECT_DOUBLE_EQ(Month(totaux, b, 3, 2024).first.pointe, -20.0);

    // Dated 20 December with month 3: March of the next year, split lines included.
    Modify(position, [](OperationRecord& operation) { operation.date = StoredDate(MakeDate(20, 12, 2024)); });
    // The cell of the old year must be emptied as well as the new one filled.
    EXPECT_TRUE(Month(totaux, b, 3, 2024).IsZero());
    EXPECT_DOUBLE_EQ(Month(totaux, b, 3, 2025).first.pointe, -20.0);
    // Totals created now compute their cells from the account as it stands, which gives the
    // reference for those kept up to date since the start.
    VRLCompteAffectationsTotaux fresh(mCompte);
    ExpectSameCells(totaux, fresh);
}

TEST_F(CompteReportTotaux, MonthsOfAttributionAndTinyAmounts)
{
    const int16_t a = AddAffectation("A");
    VRLCompteAffectationsTotaux totaux(mCompte);
    // The year of attribution is the one that brings the month nearest to the date: month 1 on 20
    // December 2024 is January 2025, and month 12 on 5 January 2025 is December 2024.
    AddOperation(-10.0, 0, a, MakeDate(20, 12, 2024), 1);
    AddOperation(-7.0, 0, a, MakeDate(5, 1, 2025), 12);
    EXPECT_DOUBLE_EQ(Month(totaux, a, 1, 2025).first.engage, -10.0);
    EXPECT_DOUBLE_EQ(Month(totaux, a, 12, 2024).first.engage, -7.0);
    const uint32_t cells = totaux.GetCells().GetCount();
    // March 2024 has no cell yet, so the unchanged count shows that an amount as small as 0.00005
    // is taken as zero and creates none.
    AddOperation(0.00005, 0, a, kMarch, 3);
    EXPECT_EQ(totaux.GetCells().GetCount(), cells);
}

TEST_F(CompteReportTotaux, CrossCellsSpreadAnOperationOverItsSplitLines)
{
    const int16_t x = AddAffectation("X");
    const int16_t y = AddAffectation("Y");
    VRLCompteBilanCroiseTotaux totaux(mCompte);
    // The operation keeps what its line does not take: -50 + 20 = -30 stays in category 1 with X,
    // and -20 goes to category 2 with Y.
    const int32_t expense = AddOperation(-50.0, 1, x, kMarch, 3);
    AddSplit(expense, -20.0, 2, y, 3);
    // A line of opposite sign raises the operation's own part: 10 + 30 = 40, counted in `second`,
    // while the line's -30 is counted in `first` of its own cell.
    const int32_t income = AddOperation(10.0, 3, 0, kMarch, 3);
    AddSplit(income, -30.0, 4, 0, 3);
    // Nothing is in range before the period is set.
    EXPECT_EQ(totaux.GetCells().GetCount(), 0u);

    totaux.SetPeriod(3, 2024, 5, 2024);
    EXPECT_DOUBLE_EQ(Cell(totaux, 1, x).first.engage, -30.0);
    EXPECT_DOUBLE_EQ(Cell(totaux, 2, y).first.engage, -20.0);
    EXPECT_DOUBLE_EQ(Cell(totaux, 3, 0).second.engage, 40.0);
    EXPECT_DOUBLE_EQ(Cell(totaux, 4, 0).first.engage, -30.0);

    // The same months a year before hold nothing.
    VRLCompteBilanCroiseTotaux before(mCompte);
    before.SetPeriod(3, 2023, 5, 2023);
    EXPECT_EQ(before.GetCells().GetCount(), 0u);
}

TEST_F(CompteReportTotaux, CrossCellsStayConsistentWhenSplitLinesLeaveThePeriod)
{
    VRLCompteBilanCroiseTotaux totaux(mCompte);
    totaux.SetPeriod(3, 2024, 3, 2024);
    // A split line in April while its operation is in March: the operation's cell keeps only
    // its own part, the line counts nowhere in March.
    const int32_t position = AddOperation(-100.0, 1, 0, kMarch, 3);
    AddSplit(position, -40.0, 2, 0, 4);
    // The -40 is taken off the operation even though its line lies outside the period: -100 + 40 =
    // -60.
    EXPECT_DOUBLE_EQ(Cell(totaux, 1, 0).first.engage, -60.0);
    EXPECT_TRUE(Cell(totaux, 2, 0).IsZero());

    // Modifications leave no drift: the cells equal a fresh computation after each one.
    Modify(position, [](OperationRecord& operation) { operation.amount = -120.0; });
    Modify(position, [](OperationRecord& operation) { operation.state = kStatePointe; });
    // Month 4 takes the operation out of the period and month 3 brings it back, so its cell is
    // emptied and filled again.
    Modify(position, [](OperationRecord& operation) { operation.month = 4; });
    Modify(position, [](OperationRecord& operation) { operation.month = 3; });
    // The new amount less the unchanged line, -120 + 40 = -80, now under `pointe` since the
    // operation was ticked on the way.
    EXPECT_DOUBLE_EQ(Cell(totaux, 1, 0).first.pointe, -80.0);
    VRLCompteBilanCroiseTotaux fresh(mCompte);
    fresh.SetPeriod(3, 2024, 3, 2024);
    ExpectSameCells(totaux, fresh);
}

} // namespace

// Without a period, or with its end before its start, nothing is in range and the account is not
// walked; changes meanwhile and the period set afterwards give a fresh computation's cells.
TEST_F(CompteReportTotaux, CrossCellsWithoutAPeriodStayEmptyUntilOneIsSet)
{
    const int32_t position = AddOperation(-100.0, 1, 0, kMarch, 3);
    AddSplit(position, -40.0, 2, 0, 3);
    VRLCompteBilanCroiseTotaux totaux(mCompte);
    EXPECT_EQ(totaux.GetCells().GetCount(), 0u);
    // April to March of the same year: the end comes before the start.
    totaux.SetPeriod(4, 2024, 3, 2024);
    EXPECT_EQ(totaux.GetCells().GetCount(), 0u);
    // Both changes fall while no period holds, so the totals have no cell to update and must find
    // them when the period is set.
    Modify(position, [](OperationRecord& operation) { operation.state = kStatePointe; });
    AddOperation(-7.0, 3, 0, kMarch, 3);
    EXPECT_EQ(totaux.GetCells().GetCount(), 0u);
    totaux.SetPeriod(3, 2024, 3, 2024);
    // -100 + 40 = -60, under `pointe`: the tick made in the meantime is taken into account.
    EXPECT_DOUBLE_EQ(Cell(totaux, 1, 0).first.pointe, -60.0);
    VRLCompteBilanCroiseTotaux fresh(mCompte);
    fresh.SetPeriod(3, 2024, 3, 2024);
    ExpectSameCells(totaux, fresh);
}
