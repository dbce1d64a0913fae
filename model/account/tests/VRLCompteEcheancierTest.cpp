// The schedule answers of an account: its last statement date, reminders of its large committed
// or planned operations and the days its real or final balance crosses a threshold.

#include "foundation/DateFunctions.h"
#include "foundation/PStringFunctions.h"
#include "model/account/EcheancierItems.h"
#include "model/account/tests/MemoryCompte.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Fixture with an empty account, whose balance starts from zero. The tests rely on the thresholds
// Initialise leaves in the preferences: 20 either way for operations, 0 and 1500 for balances.
class Echeancier : public ::testing::Test {
protected:
    Echeancier() { mCompte.Initialise(false); }

    // Adds one operation and returns its number, read from the record after the add, because
    // schedule items name their operation by number and not by position.
    int32_t Add(double amount, uint8_t state, int32_t date, int32_t pointedDate = 0, const char* label = "Op")
    {
        OperationRecord record;
        InitOperation(record);
        record.amount = amount;
        record.state = state;
        record.date = StoredDate(date);
        record.pointedDate = StoredDate(pointedDate);
        CopyPString(record.label, Str255::FromUtf8(label).GetPtr());
        int32_t position = 0;
        mCompte.AddOperation(record, position, false);
        return record.header.number;
    }
    // Reads the preferences before writing them back, so that only the four switches change and
    // the thresholds keep their values.
    void Switches(bool operations, bool balances)
    {
        EcheancierAlerts prefs;
        mCompte.GetEcheancierPrefs(prefs);
        prefs.operationPositive.enabled = prefs.operationNegative.enabled = operations ? 1 : 0;
        prefs.balancePositive.enabled = prefs.balanceNegative.enabled = balances ? 1 : 0;
        mCompte.SetEcheancierPrefs(prefs);
    }
    std::vector<VRLUserEcheancierItem> Items()
    {
        VRLEcheancierItems items;
        // A leftover item that FillEcheancier has to remove; if it stayed, the checks on counts
        // and empty lists would fail.
        items.AppendItem(VRLUserEcheancierItem{}); // emptied first
        mCompte.FillEcheancier(items);
        std::vector<VRLUserEcheancierItem> result;
        // The list counts from 1, so the last index is the count itself.
        for (int32_t index = 1; index <= int32_t(items.GetCount()); ++index) {
            VRLUserEcheancierItem item;
            items.GetItemAt(index, item);
            result.push_back(item);
        }
        return result;
    }

    MemoryCompteFiles mFiles;
    MemoryCompte mCompte{mFiles};
    // Three days in a row, 1 to 3 March 2024; MakeDate takes day, month, year.
    const int32_t mDay1 = MakeDate(1, 3, 2024);
    const int32_t mDay2 = MakeDate(2, 3, 2024);
    const int32_t mDay3 = MakeDate(3, 3, 2024);
};

TEST_F(Echeancier, LastStatementIsTheLatestEffectiveDateOfATickedOperation)
{
    // An arbitrary value that must still be there after a scan that finds no ticked operation.
    int32_t date = 7;
    Add(10.0, kStateEngage, mDay3);
    EXPECT_FALSE(mCompte.ScanOperationsOfState(date));
    EXPECT_EQ(date, 7);
    Add(10.0, kStatePointe, mDay1, mDay2);
    // Without a ticked date the operation counts by its own date, day 1; the one before counts by
    // its ticked date, day 2, which is the later. The engaged operation of day 3 plays no part.
    Add(10.0, kStatePointe, mDay1);
    ASSERT_TRUE(mCompte.ScanOperationsOfState(date));
    EXPECT_EQ(date, mDay2);
}

TEST_F(Echeancier, RemindersOfLargeOperationsNotTicked)
{
    Switches(true, false);
    struct Case {
        double amount;
        uint8_t state;
        bool reminded;
    };
    // The threshold is strict in both directions: 20.00 is not reminded, 20.01 is. A ticked
    // operation is left out whatever its size, as the 500.0 shows.
    const Case cases[] = {
        {20.0, kStateEngage, false}, {20.01, kStateEngage, true},    {-20.0, kStatePrevu, false},
        {-20.01, kStatePrevu, true}, {0.00005, kStateEngage, false}, {500.0, kStatePointe, false},
    };
    std::vector<int32_t> expected;
    for (const Case& c : cases) {
        // The two dates differ so that the item's date reveals which of them was used.
        const int32_t number = Add(c.amount, c.state, mDay1, mDay3);
        if (c.reminded)
            expected.push_back(number);
    }
    const std::string longLabel(40, 'L');
    // Planned, with a ticked date that must be ignored and a label of 40 characters that the item
    // cuts to 31.
    const int32_t planned = Add(-100.0, kStatePrevu, mDay2, mDay3, longLabel.c_str());
    expected.push_back(planned);

    const auto items = Items();
    std::vector<int32_t> numbers;
    for (const auto& item : items)
        numbers.push_back(+item.operationNumber);
    // Items are not sorted by the date they show: here these are day 3, day 1, then day 2.
    EXPECT_EQ(numbers, expected);
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(items[0].date, mDay3) << "an engagé operation by its ticked date";
    const VRLUserEcheancierItem& last = items.back();
    EXPECT_EQ(last.kind, kEcheancierItemOperation);
    EXPECT_EQ(last.date, mDay2) << "a planned operation by its own date";
    EXPECT_EQ(PStringView(last.label), std::string(31, 'L'));
    EXPECT_EQ(+last.amount, -100.0);
    // A reminder of an operation has no direction; balance items carry 1 for rising and -1 for
    // falling.
    EXPECT_EQ(+last.direction, 0);

    Switches(false, false);
    EXPECT_TRUE(Items().empty());
}

TEST_F(Echeancier, BalanceCrossingsFromTheLastStatement)
{
    Switches(false, true);
    // A crossing before the last statement is history: it is not reported.
    Add(2000.0, kStateEngage, MakeDate(1, 1, 2024));
    // Up to 3 January the balance runs 2000, 0, 2000, 0, rising above 1500 twice, all before the
    // last statement.
    Add(-2000.0, kStatePointe, MakeDate(2, 1, 2024));
    Add(2000.0, kStatePointe, MakeDate(2, 1, 2024));
    Add(-2000.0, kStateEngage, MakeDate(3, 1, 2024));
    // The latest ticked operation, which sets the last statement on day 1 and the balance the
    // search starts from: 100.
    Add(100.0, kStatePointe, mDay1);
    // Real balance 100 → -10 on day 2: one item from the real balance only, though the final
    // balance crosses the same day.
    Add(-110.0, kStateEngage, mDay2);
    // Final balance -10 → 0.00 → 1600 on day 3: rising above 1500.
    Add(1610.0, kStatePrevu, mDay3);

    const auto items = Items();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].kind, kEcheancierItemBalance);
    EXPECT_EQ(items[0].date, mDay2);
    EXPECT_EQ(+items[0].direction, -1);
    // 1 marks the real balance and 0 the final one. The planned 1610 counts only in the final
    // balance, so the rise on day 3 is reported with 0.
    EXPECT_EQ(items[0].state, 1);
    EXPECT_DOUBLE_EQ(items[0].amount, -10.0);
    EXPECT_EQ(PStringView(items[0].label), "Courant");
    EXPECT_EQ(items[1].date.Stored(), mDay3);
    EXPECT_EQ(items[1].direction, 1);
    EXPECT_EQ(items[1].state, 0);
    EXPECT_DOUBLE_EQ(items[1].amount, 1600.0);
}

TEST_F(Echeancier, ThresholdsAreCrossedStrictly)
{
    // The balance goes 0.01, 0.00, then 1500.00, so it lands exactly on each threshold without
    // passing it.
    Switches(false, true);
    // 0.01 → 0.00 is not below 0.0; 1500 held exactly is not above 1500.
    Add(0.01, kStatePointe, mDay1);
    Add(-0.01, kStateEngage, mDay2);
    Add(1500.0, kStateEngage, mDay3);
    EXPECT_TRUE(Items().empty());
}

} // namespace
