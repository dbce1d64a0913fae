/*
 * Checks the arithmetic of amounts kept by state, by expense and income side, and by credit and
 * debit. The first set holds one amount per state, and the second pairs two such sets, so its
 * totals build on the first. The third splits signed amounts into two positive parts. All cases
 * work on plain values without an account.
 */
#include "model/account/MontantSet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

// The test is strict and made on each part: 0.00009 counts as zero and 0.0001 does not. A NaN must
// not pass as zero, nor may the result of dividing by zero.
TEST(MontantSet, ZeroOnlyStrictlyInsideTheTolerance)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double prevu, engage, pointe;
        bool zero;
    };
    const Case cases[] = {
        {0.00009, -0.00009, 0.0, true}, {0.0001, 0.0, 0.0, false}, {0.0, -0.0001, 0.0, false},
        {0.0, 0.0, 0.00011, false},     {nan, 0.0, 0.0, false},    {0.0, 0.0, nan, false},
    };
    for (const Case& c : cases) {
        MontantSet set;
        set.Set(c.prevu, c.engage, c.pointe);
        EXPECT_EQ(set.IsZero(), c.zero) << c.prevu << " " << c.engage << " " << c.pointe;
    }
    EXPECT_FALSE(MontantSet::Divide(MontantSet{1.0, 0.0, 0.0}, 0.0).IsZero());
}

TEST(MontantSet, AddsAtTheStateByteOnly)
{
    MontantSet set;
    set.AddAtState(0, 1.0);
    set.AddAtState(1, 2.0);
    set.AddAtState(2, 4.0);
    // States other than 0, 1 and 2 are ignored, so the total stays 1 + 2 + 4 = 7.
    set.AddAtState(3, 100.0);
    set.AddAtState(255, 100.0);
    EXPECT_EQ(set.prevu, 1.0);
    EXPECT_EQ(set.engage, 2.0);
    EXPECT_EQ(set.pointe, 4.0);
    EXPECT_EQ(set.Total(), 7.0);

    set.KeepStates(true, false, true);
    EXPECT_EQ(set.engage, 0.0);
    EXPECT_EQ(set.Total(), 5.0);

    const MontantSet difference = MontantSet::Difference(set, MontantSet{1.0, 1.0, 1.0});
    EXPECT_EQ(difference.engage, -1.0);
    EXPECT_EQ(MontantSet::Multiply(set, 2.0).pointe, 8.0);
}

TEST(ExtMontantSet, SideFlagChoosesTheIncomeSet)
{
    ExtMontantSet ext;
    ext.AddAtState(kStateEngage, 0.0, false);
    ext.AddAtState(kStateEngage, -30.0, false);
    ext.AddAtState(kStatePointe, 50.0, true);
    EXPECT_EQ(ext.first.engage, -30.0);
    EXPECT_EQ(ext.second.pointe, 50.0);
    EXPECT_EQ(ext.second.engage, 0.0);
    EXPECT_EQ(ext.Total(), 20.0);
    EXPECT_EQ(ext.Combined().engage, -30.0);
    EXPECT_EQ(ext.TotalPointe(), 50.0);

    ExtMontantSet set;
    set.Set(MontantSet{1.0, 0.0, 0.0}, MontantSet{0.0, 2.0, 0.0});
    EXPECT_EQ(set.second.prevu, 1.0); // the income side is given first
    EXPECT_EQ(set.first.engage, 2.0);
    // The expense sides are added together: 2 - 30 = -28.
    EXPECT_EQ(ExtMontantSet::Sum(set, ext).first.engage, -28.0);
    set.Clear();
    EXPECT_TRUE(set.IsZero());
}

TEST(MontantDepRec, SplitsCreditsAndDebitsKeepingBothPositive)
{
    MontantDepRec rec;
    rec.AddAmount(100.0);
    rec.AddAmount(-40.0);
    rec.AddAmount(0.0);
    EXPECT_EQ(rec.credit, 100.0);
    EXPECT_EQ(rec.debit, 40.0);
    EXPECT_EQ(rec.Sum(), 140.0);
    EXPECT_EQ(rec.Difference(), 60.0);

    // The first call raises the debit from 40 to 65 and the second brings it back to 40.
    rec.PlusAmount(-25.0).MinusAmount(-25.0);
    EXPECT_EQ(rec.debit, 40.0);
    rec.SubtractAmount(100.0);
    EXPECT_EQ(rec.credit, 0.0);

    rec.SetFromAmount(0.0);
    EXPECT_EQ(rec.credit, 0.0);
    EXPECT_EQ(rec.debit, 0.0);
    rec.SetFromAmount(-12.5);
    EXPECT_EQ(rec.debit, 12.5);
    rec.Add(MontantDepRec{3.0, 0.5});
    EXPECT_EQ(rec.credit, 3.0);
    EXPECT_EQ(rec.debit, 13.0);
}
