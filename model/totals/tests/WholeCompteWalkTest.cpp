// The shortcuts of a whole account's walk in the cross-tab totalizers: the cells gathered during
// the walk end exactly (bit for bit) as posting each record one by one leaves them, onto empty
// cells or onto another account's; the kept calendar month answers as `MonthOffset`.

#include "foundation/DateFunctions.h"
#include "model/account/OperationRecord.h"
#include "model/account/PeriodArithmetic.h"
#include "model/account/tests/MemoryCompte.h"
#include "model/totals/MonthOffsetCache.h"
#include "model/totals/VRLCompteReportTotaux.h"
#include "model/totals/VRLOperation2ResTotalizer.h"
#include "model/totals/VRLOperationResTimeTotalizer.h"
#include "model/totals/tests/CrossTabCompte.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

namespace {

class AffectationMonths : public VRLOperationResTimeTotalizer {
public:
    int16_t GetOperationResource(VRLCompte*, const OperationRecord& operation) override
    {
        return operation.affectationId;
    }
    int16_t GetSousOperationResource(VRLCompte*, const OperationRecord&,
                                     const SousOperationRecord& line) override
    {
        return line.affectationId;
    }
};

class CategoryAffectations : public VRLOperation2ResTotalizer {
public:
    int16_t GetOperationRow(VRLCompte*, const OperationRecord& operation) override
    {
        return operation.categoryId;
    }
    int16_t GetOperationColumn(VRLCompte*, const OperationRecord& operation) override
    {
        return operation.affectationId;
    }
    int16_t GetSousOperationRow(VRLCompte*, const OperationRecord&, const SousOperationRecord& line) override
    {
        return line.categoryId;
    }
    int16_t GetSousOperationColumn(VRLCompte*, const OperationRecord&,
                                   const SousOperationRecord& line) override
    {
        return line.affectationId;
    }
};

// The same cells, found by indexing in a walk (its records posted by the store itself).
class AffectationMonthsIndexed : public AffectationMonths {
protected:
    bool KeysFollowAffectations(VRLCompte&) override { return true; }
};

// An account report's totals posting each record through the handlers, as without the indexing.
class PlainCompteAffectations : public VRLCompteAffectationsTotaux {
public:
    using VRLCompteAffectationsTotaux::VRLCompteAffectationsTotaux;

protected:
    bool KeysFollowAffectations(VRLCompte&) override { return false; }
};

// Recomputes once, from inside its own walk, when asked for its 100th resource: its cells are
// emptied in the middle of a walk and the account posted again.
class RecomputingMidWalk : public AffectationMonths {
public:
    int16_t GetOperationResource(VRLCompte* account, const OperationRecord& operation) override
    {
        if (++asked == 100)
            Recompute();
        return AffectationMonths::GetOperationResource(account, operation);
    }
    void Compute() override;

    VRLCompte* compte = nullptr;
    bool walked = true;
    int asked = 0;
};

void Fill(VRLCompte& compte, uint32_t seed, int count, bool wide = false)
{
    CrossTabFill fill;
    fill.wide = wide;
    FillCrossTabCompte(compte, seed, count, fill);
}

// What posting each record by itself gives (no whole-account walk).
void PostOneByOne(VRLOperationTotalizer& totalizer, VRLCompte& compte, bool add)
{
    OperationRecord operation;
    SousOperationRecord line;
    int32_t position = 0;
    for (bool more = compte.GetFirstOperation(operation, position); more;
         more = compte.GetNextOperation(operation, position)) {
        if (add)
            totalizer.AddOperation(&compte, operation, false);
        int32_t linePosition = 0;
        for (bool found = operation.splitCount > 0 &&
                          compte.GetFirstSousOperation(operation.header.number, line, linePosition);
             found; found = compte.GetNextSousOperation(operation.header.number, line, linePosition)) {
            if (add)
                totalizer.AddSousOperation(&compte, operation, line, false);
            else
                totalizer.RemoveSousOperation(&compte, operation, line, false);
        }
        if (!add)
            totalizer.RemoveOperation(&compte, operation, false);
    }
}

void RecomputingMidWalk::Compute()
{
    if (compte == nullptr)
        return;
    if (walked)
        AddCompte(*compte, true);
    else
        PostOneByOne(*this, *compte, true);
}

template <class Cell> void ExpectIdentical(const CPArray_T<Cell>& walked, const CPArray_T<Cell>& plain)
{
    ASSERT_EQ(walked.GetCount(), plain.GetCount());
    for (uint32_t i = 1; i <= walked.GetCount(); ++i) {
        const Cell a = walked.GetItem(i);
        const Cell b = plain.GetItem(i);
        EXPECT_EQ(std::memcmp(&a, &b, sizeof(Cell)), 0) << "cell " << i;
    }
}

class WholeCompteWalk : public ::testing::Test {
protected:
    WholeCompteWalk()
    {
        Fill(mFirst, 7, 600);
        Fill(mSecond, 11, 400);
        Fill(mWideFirst, 13, 1500, true);
        Fill(mWideSecond, 17, 700, true);
    }

    // The same steps on two totalizers: whole accounts walked, and records posted one by one.
    template <class T> void Compare(void (*prepare)(T&)) { Compare(prepare, mFirst, mSecond); }
    template <class T> void Compare(void (*prepare)(T&), VRLCompte& first, VRLCompte& second)
    {
        struct Case {
            const char* name;
            bool secondFirst; // the second account's cells are there before the first is walked
            bool removeSecond;
        };
        const Case cases[] = {
            {"onto empty cells", false, false},
            {"onto another account's cells", true, false},
            {"another account taken back", true, true},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            T walked, plain;
            prepare(walked);
            prepare(plain);
            if (c.secondFirst) {
                walked.AddCompte(second, true);
                PostOneByOne(plain, second, true);
            }
            walked.AddCompte(first, true);
            PostOneByOne(plain, first, true);
            if (c.removeSecond) {
                walked.RemoveCompte(second, true);
                PostOneByOne(plain, second, false);
            }
            ASSERT_GT(walked.GetCells().GetCount(), 20u);
            ExpectIdentical(walked.GetCells(), plain.GetCells());
        }
    }

    MemoryCompteFiles mFiles;
    MemoryCompte mFirst{mFiles};
    MemoryCompte mSecond{mFiles};
    MemoryCompte mWideFirst{mFiles};
    MemoryCompte mWideSecond{mFiles};
};

} // namespace

TEST_F(WholeCompteWalk, CellsByResourceAndMonthEndAsPostedOneByOne)
{
    Compare<AffectationMonths>([](AffectationMonths&) {});
}

// The store's own walk, its cells found by allocation id and month: the same bits, also for ids,
// months, states and dates that it does not index, with and without VAT.
TEST_F(WholeCompteWalk, CellsIndexedByAffectationEndAsPostedOneByOne)
{
    for (bool wide : {false, true}) {
        SCOPED_TRACE(wide ? "wide" : "three years");
        VRLCompte& first = wide ? static_cast<VRLCompte&>(mWideFirst) : mFirst;
        VRLCompte& second = wide ? static_cast<VRLCompte&>(mWideSecond) : mSecond;
        Compare<AffectationMonthsIndexed>([](AffectationMonthsIndexed&) {}, first, second);
        Compare<AffectationMonthsIndexed>(
            [](AffectationMonthsIndexed& totalizer) { totalizer.SetTaxIncluded(false); }, first, second);
    }
}

// The account report's totals computed by its own walk and through the handlers.
TEST_F(WholeCompteWalk, CompteAffectationsTotalsEndAsThroughTheHandlers)
{
    for (VRLCompte* compte : {static_cast<VRLCompte*>(&mFirst), static_cast<VRLCompte*>(&mWideFirst)}) {
        VRLCompteAffectationsTotaux walked(*compte);
        PlainCompteAffectations plain(*compte);
        // Computed again once it is the plain class (its base computed at construction).
        plain.Recompute();
        ASSERT_GT(walked.GetCells().GetCount(), 20u);
        ExpectIdentical(walked.GetCells(), plain.GetCells());
    }
}

TEST_F(WholeCompteWalk, CellsByTwoResourcesEndAsPostedOneByOne)
{
    Compare<CategoryAffectations>([](CategoryAffectations& totalizer) {
        totalizer.SetPeriod(5, 2022, 8, 2024);
        totalizer.SetTaxIncluded(false);
    });
}

// The three cross totals of a period change, recomputed with one walk, end as each recomputed
// alone; one whose months are unchanged is not recomputed, one with no month in range walks nothing.
TEST_F(WholeCompteWalk, TotalizersRecomputedTogetherEndAsEachAlone)
{
    struct Period {
        uint16_t m1, y1, m2, y2;
    };
    struct Case {
        const char* name;
        Period periods[3];
        bool recomputed[3];
    };
    const Case cases[] = {
        {"a year and the two before",
         {{1, 2024, 12, 2024}, {1, 2023, 12, 2023}, {1, 2022, 12, 2022}},
         {true, true, true}},
        {"across years, one kept",
         {{5, 2023, 4, 2024}, {1, 2023, 12, 2023}, {5, 2021, 4, 2022}},
         {true, false, true}},
        {"end before start",
         {{6, 2024, 5, 2024}, {3, 2022, 3, 2022}, {1, 2022, 12, 2024}},
         {true, true, true}},
    };
    VRLCompteBilanCroiseTotaux together[3] = {VRLCompteBilanCroiseTotaux(mFirst),
                                              VRLCompteBilanCroiseTotaux(mFirst),
                                              VRLCompteBilanCroiseTotaux(mFirst)};
    for (int i = 0; i < 3; ++i)
        together[i].SetPeriod(1, 2020, 12, 2020);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VRLCompteBilanCroiseTotaux::Layer* changed[3] = {};
        size_t count = 0;
        for (int i = 0; i < 3; ++i) {
            const Period& p = c.periods[i];
            EXPECT_EQ(together[i].ChangePeriod(p.m1, p.y1, p.m2, p.y2), c.recomputed[i]);
            if (c.recomputed[i])
                changed[count++] = &together[i];
        }
        VRLCompteBilanCroiseTotaux::Layer::RecomputeTogether({changed, count});
        for (int i = 0; i < 3; ++i) {
            VRLCompteBilanCroiseTotaux alone(mFirst);
            const Period& p = c.periods[i];
            alone.SetPeriod(p.m1, p.y1, p.m2, p.y2);
            ExpectIdentical(together[i].GetCells(), alone.GetCells());
        }
    }
}

TEST(MonthOffsetCache, AnswersAsMonthOffset)
{
    // Dates every 7 hours (and a second either side of each month's start) from 1950 to 2086,
    // asked in date order, backwards and at random, with every month of attribution (and two that
    // a damaged record may hold).
    std::vector<int32_t> dates;
    for (int64_t seconds = kFirstDateSeconds; seconds <= kLastDateSeconds; seconds += 7 * 3600)
        dates.push_back(SecondsToDate(seconds));
    for (uint16_t year = 1950; year <= 2085; ++year)
        for (uint16_t month = 1; month <= 12; ++month) {
            const int64_t start = DateToSeconds(MakeDate(1, month, year));
            for (int64_t seconds : {start - 1, start, start + 1})
                if (seconds >= kFirstDateSeconds)
                    dates.push_back(SecondsToDate(seconds));
        }
    std::vector<int32_t> backwards(dates.rbegin(), dates.rend());
    std::vector<int32_t> shuffled = dates;
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(3));
    for (const std::vector<int32_t>* order : {&dates, &backwards, &shuffled}) {
        MonthOffsetCache cache;
        int failures = 0;
        for (int32_t date : *order)
            for (int month = 0; month <= 13 && failures < 5; ++month)
                if (cache.Offset(month, date) != MonthOffset(month, date)) {
                    ADD_FAILURE() << "month " << month << " near " << DateToSeconds(date);
                    ++failures;
                }
    }
}

TEST_F(WholeCompteWalk, CellsEmptiedInsideAWalkEndAsPostedOneByOne)
{
    RecomputingMidWalk walked, plain;
    for (RecomputingMidWalk* totalizer : {&walked, &plain})
        totalizer->compte = &mFirst;
    plain.walked = false;
    walked.Compute();
    plain.Compute();
    EXPECT_GT(walked.asked, 100);
    ExpectIdentical(walked.GetCells(), plain.GetCells());
}
