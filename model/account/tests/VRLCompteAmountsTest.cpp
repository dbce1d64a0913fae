/*
 * Checks three calculations of an account: the value date that a payment mode gives, the day on
 * which a monthly rule books, and the VAT contained in an inclusive amount. The tests add mode and
 * rate records to the sets of an in-memory account, then ask for the result by record id. The
 * monthly rule is called directly, without a stored mode. The number of decimals comes from the
 * group, so changing it there changes the VAT result.
 */
#include "foundation/DateFunctions.h"
#include "model/account/tests/MemoryCompte.h"
#include "model/group/tests/MemoryGroupe.h"

#include <gtest/gtest.h>

namespace {

class CompteAmounts : public ::testing::Test {
protected:
    CompteAmounts() { mCompte.Initialise(false); }

    void AddMode(int16_t id, const ModeRule& debit, const ModeRule& credit = {})
    {
        Mode mode;
        mode.debit = debit;
        mode.credit = credit;
        Str255 name = Str255::FromUtf8("Mode " + std::to_string(id));
        mCompte.GetModesSet().AddRecord(id, name, mode, nullptr);
    }
    int32_t Monthly(int32_t date, int16_t bookingDay, int16_t closingDay)
    {
        // The leading 1 and 2 switch the rule on and pick the monthly kind; the value date test
        // below uses 1 in second place for a plain count of days.
        return mCompte.ApplyValueDateRule(date, ModeRule{1, 2, bookingDay, closingDay});
    }

    MemoryGroupe mGroupe;
    MemoryCompteFiles mFiles;
    MemoryCompte mCompte{mFiles};
};

TEST_F(CompteAmounts, MonthlyRuleBooksOnTheDayAfterTheClosingDay)
{
    struct Case {
        int32_t date;
        int16_t booking;
        int16_t closing;
        int32_t expected;
    };
    // The closing day still belongs to its month: with closing 25, 25 March books on 5 April but
    // 26 March on 5 May. A booking day later than the closing day stays in the closing month, so 5
    // March with 30 and 10 gives 30 March. A day past the end of the month becomes its last day,
    // and the time of day is dropped.
    const Case cases[] = {
        {MakeDate(10, 3, 2026), 5, 25, MakeDate(5, 4, 2026)},
        {MakeDate(25, 3, 2026), 5, 25, MakeDate(5, 4, 2026)},
        {MakeDate(26, 3, 2026), 5, 25, MakeDate(5, 5, 2026)},
        {MakeDate(10, 2, 2026), 31, 20, MakeDate(28, 2, 2026)},
        {MakeDate(10, 2, 2028), 31, 20, MakeDate(29, 2, 2028)},
        {MakeDate(25, 4, 2026), 31, 20, MakeDate(31, 5, 2026)},
        {MakeDate(10, 4, 2026), 31, 20, MakeDate(30, 4, 2026)},
        {MakeDate(5, 3, 2026), 30, 10, MakeDate(30, 3, 2026)},
        {MakeDate(15, 3, 2026), 30, 10, MakeDate(30, 4, 2026)},
        {MakeDate(26, 12, 2026) + 3600, 5, 25, MakeDate(5, 2, 2027)},
        // A stored day of 0 or below books on the first of the month.
        {MakeDate(10, 3, 2026), 0, 25, MakeDate(1, 4, 2026)},
        {MakeDate(10, 3, 2026), -3, 25, MakeDate(1, 4, 2026)},
    };
    for (const Case& test : cases)
        EXPECT_EQ(Monthly(test.date, test.booking, test.closing), test.expected) << test.date;
}

TEST_F(CompteAmounts, ValueDateOfAMode)
{
    // The nine hours show that a rule in days moves the date by whole days and keeps the time.
    const int32_t date = MakeDate(10, 3, 2026) + 9 * 3600;
    AddMode(1, ModeRule{1, 1, 3, 0}, ModeRule{0, 1, 5, 0});
    AddMode(2, ModeRule{1, 1, 0, 0});

    int32_t valueDate = 0;
    // Without a mode (0) or with an unknown one (7) the call returns false, yet still fills the
    // result with the date it was given.
    EXPECT_FALSE(mCompte.ComputeValueDate(date, 0, 0, valueDate));
    EXPECT_EQ(valueDate, date);
    EXPECT_FALSE(mCompte.ComputeValueDate(date, 7, 0, valueDate));
    EXPECT_EQ(valueDate, date);

    ASSERT_TRUE(mCompte.ComputeValueDate(date, 1, 0, valueDate));
    EXPECT_EQ(valueDate, date + 3 * 86400);
    ASSERT_TRUE(mCompte.ComputeValueDate(date, 1, 1, valueDate)); // credit rule off
    EXPECT_EQ(valueDate, date);
    ASSERT_TRUE(mCompte.ComputeValueDate(date, 1, 2, valueDate)); // no such side
    EXPECT_EQ(valueDate, date);
    ASSERT_TRUE(mCompte.ComputeValueDate(date, 2, 0, valueDate));
    EXPECT_EQ(valueDate, date);
}

TEST_F(CompteAmounts, VATPartOfAnInclusiveAmount)
{
    TauxTVA taux;
    InitTauxTVA(taux);
    taux.rate = 19.6;
    Str255 name = Str255::FromUtf8("Normal");
    mCompte.GetTauxTVASet().AddRecord(1, name, taux, nullptr);

    // The tax is inside the amount: 10.00 * 19.6 / 119.6 = 1.6388, rounded to 1.64.
    EXPECT_NEAR(mCompte.ComputeVATAmount(119.60, 1), 19.60, 1e-9);
    EXPECT_NEAR(mCompte.ComputeVATAmount(10.00, 1), 1.64, 1e-9);
    EXPECT_NEAR(mCompte.ComputeVATAmount(-10.00, 1), -1.64, 1e-9);
    EXPECT_EQ(mCompte.ComputeVATAmount(10.00, 0), 0.0);
    EXPECT_EQ(mCompte.ComputeVATAmount(10.00, 9), 0.0);

    // With no decimals the same 1.6388 rounds to 2.
    mGroupe.SetAmountDecimals(0);
    EXPECT_NEAR(mCompte.ComputeVATAmount(10.0, 1), 2.0, 1e-9);
}

} // namespace
