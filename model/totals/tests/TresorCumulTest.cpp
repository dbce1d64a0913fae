#include "model/totals/TresorCumul.h"

#include "foundation/CPErrorCode.h"
#include "foundation/CPHandleStream.h"
#include "foundation/CPPeriod.h"
#include "foundation/DateFunctions.h"
#include "foundation/tests/ErrorCapture.h"
#include "model/account/OperationRecord.h"
#include "model/totals/tests/CriteriaTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

int32_t Day(int day)
{
    return MakeDate(uint16_t(day), 3, 2024);
}

OperationRecord Operation(int32_t date, double amount, int32_t pointedDate = 0)
{
    OperationRecord operation;
    InitOperation(operation);
    operation.date = StoredDate(date);
    operation.pointedDate = StoredDate(pointedDate);
    operation.amount = amount;
    return operation;
}

// (date, count, cumul) of every item.
std::vector<std::tuple<int32_t, int32_t, double>> Items(const TresorCumul& cumul)
{
    std::vector<std::tuple<int32_t, int32_t, double>> items;
    for (uint32_t i = 1; i <= cumul.GetCount(); ++i) {
        const TresorCumulItem item = cumul.GetItem(i);
        items.emplace_back(item.date, item.count, item.cumul);
    }
    return items;
}

double BalanceAt(const TresorCumul& cumul, int32_t date)
{
    int32_t index = -1;
    cumul.FindDateIndex(date, index);
    double balance = 0.0;
    EXPECT_TRUE(cumul.GetCumulAt(index, balance));
    return balance;
}

} // namespace

TEST(TresorCumul, EmptyCurveGivesTheOpeningBalance)
{
    TresorCumul cumul;
    cumul.SetOpening(250.0);
    int32_t index = -1;
    cumul.FindDateIndex(Day(5), index);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(BalanceAt(cumul, Day(5)), 250.0);
    double balance = 0.0;
    int32_t date = 0;
    EXPECT_FALSE(cumul.GetCumulAt(1, balance));
    EXPECT_FALSE(cumul.GetCumulAt(-1, balance));
    EXPECT_FALSE(cumul.GetItemDate(0, date));
    EXPECT_TRUE(cumul.AreExtremesValid());
    EXPECT_FALSE(cumul.IsPeriodValid());
}

TEST(TresorCumul, OperationsOfOneDateShareAnItemUntilBothAreRemoved)
{
    TresorCumul cumul;
    cumul.SetOpening(100.0);
    const OperationRecord first = Operation(Day(2), -30.0);
    const OperationRecord second = Operation(Day(2), -20.0);
    cumul.AddOperation(Operation(Day(1), 10.0), false);
    cumul.AddOperation(first, false);
    cumul.AddOperation(second, false);
    cumul.AddOperation(Operation(Day(9), 5.0), false);
    EXPECT_EQ(Items(cumul), (std::vector<std::tuple<int32_t, int32_t, double>>{
                                {Day(1), 1, 10.0}, {Day(2), 2, -40.0}, {Day(9), 1, -35.0}}));
    EXPECT_EQ(BalanceAt(cumul, Day(5)), 60.0);
    EXPECT_EQ(BalanceAt(cumul, Day(1) - 1), 100.0);

    cumul.RemoveOperation(first);
    EXPECT_EQ(Items(cumul), (std::vector<std::tuple<int32_t, int32_t, double>>{
                                {Day(1), 1, 10.0}, {Day(2), 1, -10.0}, {Day(9), 1, -5.0}}));
    cumul.RemoveOperation(second);
    EXPECT_EQ(Items(cumul),
              (std::vector<std::tuple<int32_t, int32_t, double>>{{Day(1), 1, 10.0}, {Day(9), 1, 15.0}}));

    // A date that no item has still lowers the later balances; one after the last does nothing.
    cumul.RemoveAmount(Day(4), 5.0);
    EXPECT_EQ(Items(cumul),
              (std::vector<std::tuple<int32_t, int32_t, double>>{{Day(1), 1, 10.0}, {Day(9), 1, 10.0}}));
    cumul.RemoveAmount(Day(20), 5.0);
    EXPECT_EQ(Items(cumul),
              (std::vector<std::tuple<int32_t, int32_t, double>>{{Day(1), 1, 10.0}, {Day(9), 1, 10.0}}));
}

TEST(TresorCumul, PointedDatePlacesTheOperation)
{
    TresorCumul cumul;
    cumul.AddOperation(Operation(Day(1), 10.0, Day(6)), false);
    int32_t date = 0;
    ASSERT_TRUE(cumul.GetItemDate(1, date));
    EXPECT_EQ(date, Day(6));
    EXPECT_EQ(BalanceAt(cumul, Day(3)), 0.0);
}

TEST(TresorCumul, PostingBeforeTheFirstDateShiftsLaterItemsAndStalesTheExtremes)
{
    TresorCumul cumul;
    cumul.AddAmount(Day(5), 40.0, false);
    cumul.AddAmount(Day(8), -100.0, false);
    EXPECT_TRUE(cumul.AreExtremesValid());
    EXPECT_EQ(cumul.GetMaximum(), 40.0);
    EXPECT_EQ(cumul.GetMinimum(), -60.0);

    cumul.AddAmount(Day(3), 7.0, false);
    EXPECT_EQ(Items(cumul), (std::vector<std::tuple<int32_t, int32_t, double>>{
                                {Day(3), 1, 7.0}, {Day(5), 1, 47.0}, {Day(8), 1, -53.0}}));
    EXPECT_FALSE(cumul.AreExtremesValid());
    EXPECT_EQ(cumul.GetMaximum(), 40.0);
}

TEST(TresorCumul, AppendingWidensValidExtremesAndThePeriodItFallsIn)
{
    TresorCumul cumul;
    cumul.AddAmount(Day(1), 10.0, false);
    const CPPeriod period(Day(1), Day(10));
    cumul.ComputePeriodExtremes(period);
    cumul.AddAmount(Day(4), 90.0, false);
    EXPECT_TRUE(cumul.AreExtremesValid());
    EXPECT_EQ(cumul.GetMaximum(), 100.0);
    EXPECT_TRUE(cumul.IsPeriodValid());
    EXPECT_EQ(cumul.GetPeriodMaximum(period), 100.0);
    cumul.AddAmount(Day(20), -300.0, false);
    EXPECT_EQ(cumul.GetMinimum(), -200.0);
    EXPECT_EQ(cumul.GetPeriodMinimum(period), 0.0);
}

TEST(TresorCumul, PeriodExtremesIncludeTheBalanceInEffectAtTheStart)
{
    TresorCumul cumul;
    cumul.SetOpening(1000.0);
    cumul.AddAmount(Day(1), -400.0, false);
    cumul.AddAmount(Day(10), 300.0, false);
    cumul.AddAmount(Day(20), 500.0, false);
    const CPPeriod period(Day(5), Day(15));
    EXPECT_EQ(cumul.GetPeriodMinimum(period), 600.0);
    EXPECT_EQ(cumul.GetPeriodMaximum(period), 1000.0); // the opening balance always counts
    EXPECT_EQ(cumul.GetPeriodStart(), Day(5));
}

namespace {

// A batch of the given (date, amount) pairs, cumulated at once, equals posting them one by one.
void ExpectBatchEqualsPostingOneByOne(const std::vector<std::pair<int32_t, double>>& amounts)
{
    TresorCumul batch;
    TresorCumul incremental;
    for (const auto& [date, amount] : amounts) {
        batch.AddAmount(date, amount, true);
        incremental.AddAmount(date, amount, false);
    }
    EXPECT_FALSE(batch.AreExtremesValid());
    batch.Cumulate();
    const auto a = Items(batch);
    const auto b = Items(incremental);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(std::get<0>(a[i]), std::get<0>(b[i]));
        EXPECT_EQ(std::get<1>(a[i]), std::get<1>(b[i]));
        EXPECT_NEAR(std::get<2>(a[i]), std::get<2>(b[i]), 1e-6);
        if (i > 0) {
            EXPECT_LT(std::get<0>(a[i - 1]), std::get<0>(a[i]));
        }
    }
    EXPECT_TRUE(batch.AreExtremesValid());
    double lowest = 0.0;
    for (const auto& item : a)
        lowest = std::min(lowest, std::get<2>(item));
    EXPECT_EQ(batch.GetMinimum(), lowest);
}

} // namespace

TEST(TresorCumul, BatchBuildEqualsPostingOneByOne)
{
    std::mt19937 random(20240301);
    std::uniform_int_distribution<int> day(1, 28);
    std::uniform_int_distribution<int> cents(-50000, 50000);
    // In no order at all, then as a walk over several accounts gives them: each account's
    // amounts in date order (an odd number of runs, sharing dates).
    std::vector<std::pair<int32_t, double>> unordered;
    for (int i = 0; i < 300; ++i)
        unordered.emplace_back(Day(day(random)) + 3600 * (i % 3), cents(random) / 100.0);
    ExpectBatchEqualsPostingOneByOne(unordered);

    std::vector<std::pair<int32_t, double>> runs;
    for (int compte = 0; compte < 5; ++compte) {
        std::vector<int32_t> dates;
        for (int i = 0; i < 40; ++i)
            dates.push_back(Day(day(random)));
        std::sort(dates.begin(), dates.end());
        for (int32_t date : dates)
            runs.emplace_back(date, cents(random) / 100.0);
    }
    ExpectBatchEqualsPostingOneByOne(runs);
}

// An assigned curve equals its source, whatever the target held before (more items, fewer, none,
// amounts not yet filed), and then behaves like it.
// A batch posted over a curve already cumulated (an account fed into the group's curves while
// they hold the other accounts'), then cumulated, and cumulated again with no batch between: each
// time the balances of posting every amount one by one. Table: the curve's items against the
// batch's dates (before, between, on, after them; none).
TEST(TresorCumul, ABatchOverACumulatedCurveEqualsPostingOneByOne)
{
    using Amounts = std::vector<std::pair<int32_t, double>>;
    const Amounts curve = {{Day(5), 100.0}, {Day(10), -20.0}, {Day(10), 7.5}, {Day(20), 50.0}};
    const struct {
        const char* name;
        Amounts batch;
    } cases[] = {
        {"no amount", {}},
        {"before every date", {{Day(1), 30.0}, {Day(2), -4.0}}},
        {"on the curve's dates", {{Day(5), 1.0}, {Day(10), 2.0}, {Day(10), -3.25}}},
        {"between and after", {{Day(7), 11.0}, {Day(15), -8.0}, {Day(25), 2000.0}, {Day(25), 1.0}}},
        {"in no order", {{Day(25), 3.0}, {Day(1), 9.0}, {Day(10), -1.0}, {Day(3), 4.0}}},
    };
    for (const auto& c : cases) {
        for (const bool builtInBatch : {false, true}) {
            TresorCumul fed;
            TresorCumul incremental;
            fed.SetOpening(1000.0);
            incremental.SetOpening(1000.0);
            for (const auto& [date, amount] : curve) {
                fed.AddAmount(date, amount, builtInBatch);
                incremental.AddAmount(date, amount, false);
            }
            fed.Cumulate();
            for (const auto& [date, amount] : c.batch) {
                fed.AddAmount(date, amount, true);
                incremental.AddAmount(date, amount, false);
            }
            for (int cumulated = 1; cumulated <= 2; ++cumulated) {
                fed.Cumulate();
                const std::string trace = std::string(c.name) + (builtInBatch ? ", curve built in a batch" : "") +
                                          ", cumulated " + std::to_string(cumulated);
                const auto a = Items(fed);
                const auto b = Items(incremental);
                ASSERT_EQ(a.size(), b.size()) << trace;
                for (size_t i = 0; i < a.size(); ++i) {
                    EXPECT_EQ(std::get<0>(a[i]), std::get<0>(b[i])) << trace;
                    EXPECT_EQ(std::get<1>(a[i]), std::get<1>(b[i])) << trace;
                    EXPECT_NEAR(std::get<2>(a[i]), std::get<2>(b[i]), 1e-9) << trace;
                }
                for (int day = 1; day <= 28; ++day)
                    EXPECT_NEAR(BalanceAt(fed, Day(day)), BalanceAt(incremental, Day(day)), 1e-9)
                        << trace << ", day " << day;
                double lowest = 0.0, highest = 0.0;
                for (const auto& item : b) {
                    lowest = std::min(lowest, std::get<2>(item));
                    highest = std::max(highest, std::get<2>(item));
                }
                EXPECT_TRUE(fed.AreExtremesValid()) << trace;
                EXPECT_NEAR(fed.GetMinimum(), lowest, 1e-9) << trace;
                EXPECT_NEAR(fed.GetMaximum(), highest, 1e-9) << trace;
            }
        }
    }
}

TEST(TresorCumul, AssignedCurveEqualsItsSource)
{
    const auto build = [](int items, bool pending) {
        TresorCumul cumul;
        cumul.SetOpening(items * 10.0);
        for (int i = 0; i < items; ++i)
            cumul.AddAmount(Day(1 + i % 28) + 60 * i, 5.0 + i, false);
        if (pending)
            cumul.AddAmount(Day(15), -7.5, true);
        return cumul;
    };
    const struct {
        int sourceItems;
        bool sourcePending;
        int targetItems;
    } cases[] = {{0, false, 40}, {3, false, 0}, {3, true, 40}, {40, false, 3}, {40, true, 40}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sourceItems << " items over " << c.targetItems);
        const TresorCumul source = build(c.sourceItems, c.sourcePending);
        TresorCumul target = build(c.targetItems, false);
        target = source;
        TresorCumul copy(source);
        EXPECT_EQ(Items(target), Items(copy));
        EXPECT_EQ(target.GetOpening(), copy.GetOpening());
        EXPECT_EQ(target.AreExtremesValid(), copy.AreExtremesValid());
        target.AddAmount(Day(10), 3.0, false);
        copy.AddAmount(Day(10), 3.0, false);
        EXPECT_EQ(Items(target), Items(copy));
        EXPECT_EQ(target.GetMinimum(), copy.GetMinimum());
        EXPECT_EQ(target.GetMaximum(), copy.GetMaximum());
    }
}

// Posting or taking back one amount moves the later items and balances in one pass: the same
// items as inserting or removing the item, then shifting every later balance.
TEST(TresorCumul, OnePassInsertAndRemoveMatchMoveThenShift)
{
    TresorCumul base;
    for (int day : {2, 4, 4, 6, 9, 12})
        base.AddAmount(Day(day), -10.0 * day, false);
    struct Case {
        int day;
        double amount;
        bool add;
    };
    const Case cases[] = {
        {1, 7.5, true},      {3, -2.25, true},  {5, 100.0, true},  {11, 0.5, true},
        {13, -3.0, true},    {4, 1.0, true},    {2, -20.0, false}, {6, -60.0, false},
        {12, -120.0, false}, {4, -40.0, false}, {5, 8.0, false},
    };
    for (const Case& c : cases) {
        TresorCumul onePass = base;
        TresorCumul plain = base;
        const TresorCumulItem key{Day(c.day), 1, c.amount};
        int32_t position = 0;
        bool found = false;
        const bool within =
            plain.FindSortedPosition(key, nullptr, &TresorCumul::CompareDates, &position, &found);
        if (c.add) {
            onePass.AddAmount(Day(c.day), c.amount, false);
            if (!within || found) {
                plain.AddAmount(Day(c.day), c.amount, false);
            } else {
                TresorCumulItem item = key;
                if (position > 1)
                    item.cumul += plain.GetItem(uint32_t(position - 1)).cumul;
                plain.InsertItemAt(uint32_t(position), item);
                plain.ShiftFrom(position + 1, c.amount);
            }
        } else {
            onePass.RemoveAmount(Day(c.day), c.amount);
            if (found && plain.GetItem(uint32_t(position)).count == 1) {
                plain.RemoveItemAt(uint32_t(position));
                plain.ShiftFrom(position, -c.amount);
            } else {
                plain.RemoveAmount(Day(c.day), c.amount);
            }
        }
        EXPECT_EQ(Items(onePass), Items(plain)) << c.day << (c.add ? " added" : " removed");
        // In the later half the later items move, as an insertion or a removal moves them; in
        // the earlier half the earlier ones move, into or out of room kept before the first.
        if (!within || position > int32_t(base.GetCount()) / 2) {
            EXPECT_EQ(onePass.GetCapacity(), plain.GetCapacity()) << c.day;
        }
        EXPECT_FALSE(onePass.AreExtremesValid()) << c.day;
    }
}

// The same on curves long enough for the wide moves, odd and even numbers of later items, at the
// first, second, middle and last places, and posting and taking back one date again and again.
TEST(TresorCumul, LongCurvesInsertAndRemoveMatchMoveThenShift)
{
    constexpr int32_t kHour = 3600;
    const auto dateAt = [](int32_t n) { return Day(1) + n * kHour; };
    for (const int32_t length : {2, 3, 256, 257, 1000, 1001}) {
        TresorCumul base;
        for (int32_t n = 0; n < length; ++n)
            base.AddAmount(dateAt(2 * n + 2), double((n * 37) % 1000) / 7.0 - 60.0, false);
        // Odd hours fall between the items (or before the first, after the last).
        const int32_t lastItem = 2 * length;
        for (const int32_t hour : {1, 3, length | 1, lastItem - 1, lastItem + 1, 2, 4, length / 2 * 2 + 2,
                                   lastItem - 2, lastItem}) {
            const bool add = hour % 2 == 1;
            const int32_t date = dateAt(hour);
            const double amount = 0.1 * hour + 1.0 / 3.0;
            TresorCumul onePass = base;
            TresorCumul plain = base;
            int32_t position = 0;
            bool found = false;
            const TresorCumulItem key{date, 1, amount};
            const bool within =
                plain.FindSortedPosition(key, nullptr, &TresorCumul::CompareDates, &position, &found);
            if (add) {
                onePass.AddAmount(date, amount, false);
                if (!within) {
                    plain.AddAmount(date, amount, false);
                } else {
                    TresorCumulItem item = key;
                    if (position > 1)
                        item.cumul += plain.GetItem(uint32_t(position - 1)).cumul;
                    plain.InsertItemAt(uint32_t(position), item);
                    plain.ShiftFrom(position + 1, amount);
                }
            } else {
                ASSERT_TRUE(found) << length << " " << hour;
                onePass.RemoveAmount(date, amount);
                plain.RemoveItemAt(uint32_t(position));
                plain.ShiftFrom(position, -amount);
            }
            EXPECT_EQ(Items(onePass), Items(plain)) << length << " items, hour " << hour;
        }
        // One date posted and taken back in turn, as a ticked operation: each step against the
        // same step made by moves and shifts.
        TresorCumul onePass = base;
        TresorCumul plain = base;
        for (int step = 0; step < 6; ++step) {
            const double amount = 12.3456789 + step;
            if (step % 2 == 0) {
                onePass.AddAmount(dateAt(1), amount, false);
                plain.InsertItemAt(1, TresorCumulItem{dateAt(1), 1, amount});
                plain.ShiftFrom(2, amount);
            } else {
                const double previous = 12.3456789 + step - 1;
                onePass.RemoveAmount(dateAt(1), previous);
                plain.RemoveItemAt(1);
                plain.ShiftFrom(1, -previous);
            }
            ASSERT_EQ(Items(onePass), Items(plain)) << length << " items, step " << step;
        }
    }
}

TEST(TresorCumul, StreamFormKeepsItsOffsetsAndRefusesAnotherItemSize)
{
    TresorCumul cumul;
    cumul.AddAmount(Day(1), 10.0, false);
    cumul.AddAmount(Day(2), -30.0, false);
    CPHandleStream stream(true, true);
    cumul.WriteTo(stream);
    const Bytes bytes = BytesOf(stream.GetHandle());
    ASSERT_EQ(bytes.size(), 25u + 2 * 16);
    EXPECT_EQ(ValueAs<double>(Bytes(bytes.begin(), bytes.begin() + 8)), -20.0);
    EXPECT_EQ(ValueAs<double>(Bytes(bytes.begin() + 8, bytes.begin() + 16)), 10.0);
    EXPECT_EQ(bytes[16], 1);
    EXPECT_EQ(ValueAs<int32_t>(Bytes(bytes.begin() + 17, bytes.begin() + 21)), 2);
    EXPECT_EQ(ValueAs<int32_t>(Bytes(bytes.begin() + 21, bytes.begin() + 25)), 16);
    EXPECT_EQ(ValueAs<int32_t>(Bytes(bytes.begin() + 25, bytes.begin() + 29)), Day(1));
    EXPECT_EQ(ValueAs<double>(Bytes(bytes.begin() + 49, bytes.begin() + 57)), -20.0);

    TresorCumul read;
    read.SetOpening(5.0);
    stream.Seek(0, kSeekFromStart);
    read.ReadFrom(stream);
    EXPECT_EQ(Items(read), Items(cumul));
    EXPECT_EQ(read.GetMinimum(), -20.0);
    EXPECT_EQ(read.GetOpening(), 5.0);

    auto readBack = [](Bytes damaged) {
        CPHandleStream in(NewHandleFromData(damaged.data(), uint32_t(damaged.size())), true);
        TresorCumul target;
        target.AddAmount(Day(3), 1.0, false);
        const int32_t code = ErrorCodeOf([&] { target.ReadFrom(in); });
        EXPECT_EQ(target.GetCount(), 0u);
        return code;
    };
    Bytes otherSize = bytes;
    otherSize[21] = 12;
    EXPECT_EQ(readBack(otherSize), kErrBadCountedBlock);
    Bytes tooMany = bytes;
    tooMany[17] = 3;
    EXPECT_EQ(readBack(tooMany), kErrBadCountedBlock);
}

TEST(TresorCumul, HoldsMoreDatesThanASixteenBitIndexReaches)
{
    TresorCumul cumul;
    const int32_t first = Day(1);
    constexpr int32_t kDates = 40000;
    for (int32_t i = 0; i < kDates; ++i)
        cumul.AddAmount(first + i * 60, 1.0, true);
    cumul.Cumulate();
    int32_t index = 0;
    cumul.FindDateIndex(first + (kDates - 1) * 60 + 30, index);
    EXPECT_EQ(index, kDates);
    EXPECT_EQ(BalanceAt(cumul, first + 35000 * 60), 35001.0);
    cumul.RemoveAmount(first + 35000 * 60, 1.0);
    EXPECT_EQ(BalanceAt(cumul, first + (kDates - 1) * 60), double(kDates - 1));
}

namespace {

// The curve as it was kept before later shifts were set aside: every shift moved each later
// item at once. The curve must give the same items and balances bit for bit.
struct PlainCurve {
    std::vector<TresorCumulItem> items;

    // The first item (from 0) not dated before the date; `found` when it is on it.
    size_t Find(int32_t date, bool& found) const
    {
        size_t at = 0;
        while (at < items.size() && CompareDateTimes(items[at].date, date) < 0)
            ++at;
        found = at < items.size() && CompareDateTimes(items[at].date, date) == 0;
        return at;
    }
    void Shift(size_t from, double amount)
    {
        for (size_t i = from; i < items.size(); ++i)
            items[i].cumul += amount;
    }
    void Add(int32_t date, double amount)
    {
        bool found = false;
        const size_t at = Find(date, found);
        if (found) {
            items[at].count += 1;
            items[at].cumul += amount;
        } else {
            const double cumul = at > 0 ? amount + items[at - 1].cumul : amount;
            items.insert(items.begin() + std::ptrdiff_t(at), TresorCumulItem{date, 1, cumul});
        }
        Shift(at + 1, amount);
    }
    void Remove(int32_t date, double amount)
    {
        bool found = false;
        const size_t at = Find(date, found);
        if (at == items.size())
            return;
        if (found && --items[at].count <= 0)
            items.erase(items.begin() + std::ptrdiff_t(at));
        Shift(at, -amount);
    }
    double PeriodMinimum(int32_t start, int32_t end) const
    {
        double minimum = 0.0;
        bool found = false;
        size_t at = Find(start, found);
        if (!found && at > 0)
            --at;
        for (; at < items.size() && CompareDateTimes(items[at].date, end) <= 0; ++at)
            minimum = std::min(minimum, items[at].cumul);
        return minimum;
    }
};

void ExpectSameItems(const TresorCumul& curve, const PlainCurve& plain)
{
    ASSERT_EQ(curve.GetCount(), plain.items.size());
    for (uint32_t i = 1; i <= curve.GetCount(); ++i) {
        const TresorCumulItem item = curve.GetItem(i);
        const TresorCumulItem& expected = plain.items[i - 1];
        ASSERT_EQ(item.date, expected.date) << i;
        ASSERT_EQ(item.count, expected.count) << i;
        ASSERT_EQ(item.cumul, expected.cumul) << i; // bit for bit, not within a tolerance
    }
}

} // namespace

// Shifts set aside per block give every reader what shifting each later item at once gave: random
// postings, removals, replaced amounts and shifts over a curve of several blocks, read sparsely
// between the changes (so blocks fall behind by many shifts), copied and stored on the way.
TEST(TresorCumul, LaterShiftsSetAsideMatchShiftingEveryItemAtOnce)
{
    const struct {
        uint32_t seed;
        int steps;
        int readsPerStep;   // balances read between two changes
        int fullCheckEvery; // steps between two comparisons of every item
        bool copies;        // copy-constructed, assigned and stored curves carry on
        bool inPlace;       // no date comes or goes (which brings every block up to date)
    } cases[] = {{1, 400, 0, 400, false, false},
                 {2, 400, 1, 50, false, false},
                 {3, 400, 3, 7, true, false},
                 {4, 400, 0, 60, true, false},
                 // More shifts than are kept aside: blocks are brought up to date round the curve.
                 {5, 12000, 0, 3000, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "seed " << c.seed);
        std::mt19937 random(c.seed);
        std::uniform_int_distribution<int> cents(-90000, 90000);
        const auto amount = [&] { return random() % 4 == 0 ? cents(random) / 3.0 : cents(random) / 100.0; };
        const int32_t first = Day(1);
        const int32_t items = 5 * TresorCumul::kBlockItems + 37;
        TresorCumul curve;
        PlainCurve plain;
        for (int32_t i = 0; i < items; ++i) {
            const double value = amount();
            curve.AddAmount(first + 600 * i, value, false);
            plain.Add(first + 600 * i, value);
        }
        const auto anyDate = [&] { return first + 300 * int32_t(random() % uint32_t(2 * items + 20)); };
        const auto heldDate = [&] { return plain.items[random() % plain.items.size()].date; };
        for (int step = 1; step <= c.steps; ++step) {
            const uint32_t kind = c.inPlace ? std::array<uint32_t, 3>{2, 4, 5}[random() % 3] : random() % 7;
            if (kind == 0) {
                const int32_t date = random() % 2 == 0 ? heldDate() : anyDate();
                const double value = amount();
                curve.AddAmount(date, value, false);
                plain.Add(date, value);
            } else if (kind == 1) {
                const int32_t date = random() % 3 == 0 ? anyDate() : heldDate();
                const double value = amount();
                curve.RemoveAmount(date, value);
                plain.Remove(date, value);
            } else if (kind == 2 || kind == 3) {
                // Mostly a date with one amount, as a modified operation's.
                const int32_t date = kind == 2 ? heldDate() : anyDate();
                const double previous = amount(), current = amount();
                curve.ReplaceAmount(date, previous, current);
                plain.Remove(date, previous);
                plain.Add(date, current);
            } else if (kind == 4) {
                const int32_t from = int32_t(random() % (plain.items.size() + 2));
                const double value = amount();
                curve.ShiftFrom(from, value);
                plain.Shift(size_t(std::max(from, 1) - 1), value);
            } else if (kind == 5) {
                const int32_t start = anyDate();
                const int32_t end = start + 300 * int32_t(random() % 400);
                EXPECT_EQ(curve.GetPeriodMinimum(CPPeriod(start, end)), plain.PeriodMinimum(start, end));
            } else {
                // The array's own interface, as the cash-flow module files its projections: an
                // item rewritten, one appended after the last date, every item copied out.
                const uint32_t at = 1 + uint32_t(random() % plain.items.size());
                TresorCumulItem item = curve.GetItem(at);
                item.cumul += amount();
                curve.SetItemAt(at, item);
                plain.items[at - 1] = item;
                const TresorCumulItem last{plain.items.back().date + 60, 1,
                                           plain.items.back().cumul + amount()};
                curve.AppendItems(1, &last);
                plain.items.push_back(last);
                std::vector<TresorCumulItem> copied(curve.GetCount());
                curve.CopyItemsTo(copied.data());
                ASSERT_EQ(copied.back().cumul, plain.items.back().cumul);
                ASSERT_EQ(copied[at - 1].cumul, plain.items[at - 1].cumul);
            }
            for (int r = 0; r < c.readsPerStep; ++r) {
                const int32_t index = 1 + int32_t(random() % plain.items.size());
                double balance = 0.0;
                ASSERT_TRUE(curve.GetCumulAt(index, balance));
                ASSERT_EQ(balance, plain.items[size_t(index - 1)].cumul) << "step " << step;
            }
            if (c.copies && step % 45 == 0) {
                TresorCumul copy(curve);
                curve.RemoveAll();
                curve = copy;
            }
            if (c.copies && step % 70 == 0) {
                CPHandleStream stream(true, true);
                curve.WriteTo(stream);
                stream.Seek(0, kSeekFromStart);
                TresorCumul read;
                read.ReadFrom(stream);
                ExpectSameItems(read, plain);
            }
            if (step % c.fullCheckEvery == 0)
                ExpectSameItems(curve, plain);
        }
        ExpectSameItems(curve, plain);
    }
}

// Dates put in and taken out in the first half of the curve move the items before them into or
// out of the room kept before the first item, across block bounds, while later shifts wait.
TEST(TresorCumul, EarlyDatesPutInAndTakenOutMatchAPlainCurveWhileShiftsWait)
{
    constexpr int32_t kHour = 3600;
    constexpr int32_t kBlock = TresorCumul::kBlockItems;
    constexpr int32_t kItems = 8 * kBlock;
    const auto dateAt = [](int32_t hour) { return Day(1) + hour * kHour; };
    for (const int32_t shiftAt : {1, kBlock / 2, kBlock + 3, 2 * kBlock - 1, 3 * kBlock})
        for (const int32_t place :
             {1, 2, kBlock - 1, kBlock, kBlock + 1, 2 * kBlock + 5, 3 * kBlock + 1, kItems / 2 - 2}) {
            SCOPED_TRACE(testing::Message() << "shift at " << shiftAt << ", place " << place);
            TresorCumul curve;
            PlainCurve plain;
            for (int32_t n = 1; n <= kItems; ++n) {
                const double value = double((n * 37) % 1000) / 7.0 - 60.0;
                curve.AddAmount(dateAt(2 * n), value, false);
                plain.Add(dateAt(2 * n), value);
            }
            const auto add = [&](int32_t hour, double value) {
                curve.AddAmount(dateAt(hour), value, false);
                plain.Add(dateAt(hour), value);
                ExpectSameItems(curve, plain);
            };
            const auto remove = [&](int32_t hour, double value) {
                curve.RemoveAmount(dateAt(hour), value);
                plain.Remove(dateAt(hour), value);
                ExpectSameItems(curve, plain);
            };
            // Not read before the next change, so that the later blocks still wait for it.
            const auto shift = [&](int32_t from, double value) {
                curve.ShiftFrom(from, value);
                plain.Shift(size_t(from - 1), value);
            };
            add(1, 0.25); // before the first date: the room is made
            shift(shiftAt, 1.0 / 3.0);
            add(2 * place - 1, 0.7);
            shift(shiftAt + 7, -0.1);
            remove(2 * place, 1.1);
            shift(shiftAt, 0.5);
            remove(1, 0.25);
            shift(1, 2.0);
            add(2 * place + 1, -2.5);
        }
}

namespace {

int32_t At(int day, int64_t seconds)
{
    return SecondsToDate(DateToSeconds(Day(day)) + seconds);
}

} // namespace

// Operations are posted at the day they take effect on, whatever time of day their dates carry,
// so a day's balance read at its midnight holds them; a curve stored with times of day (posted at
// the moment) reads back as days, so that an operation taken back at its day finds its amount.
TEST(TresorCumul, OperationsOfADayArePostedAtItsMidnightAndStoredTimesFoldIntoDays)
{
    TresorCumul cumul;
    cumul.AddOperation(Operation(At(5, 0), 10.0), false);
    cumul.AddOperation(Operation(At(5, 12 * 3600), 20.0), false);
    cumul.AddOperation(Operation(Day(1), 40.0, At(5, 86399)), false);
    cumul.AddOperation(Operation(At(6, 1), 80.0), false);
    using Item = std::tuple<int32_t, int32_t, double>;
    EXPECT_EQ(Items(cumul), (std::vector<Item>{{Day(5), 3, 70.0}, {Day(6), 1, 150.0}}));
    EXPECT_EQ(cumul.BalanceAt(Day(5)), 70.0);
    EXPECT_EQ(cumul.BalanceAt(Day(4)), 0.0);
    cumul.RemoveOperation(Operation(At(5, 12 * 3600), 20.0));
    EXPECT_EQ(cumul.BalanceAt(Day(5)), 50.0);

    TresorCumul timed;
    timed.AddAmount(At(5, 0), 10.0, false);
    timed.AddAmount(At(5, 12 * 3600), 20.0, false);
    timed.AddAmount(At(5, 86399), 40.0, false);
    timed.AddAmount(At(6, 3600), 80.0, false);
    CPHandleStream stream(true, true);
    timed.WriteTo(stream);
    TresorCumul read;
    stream.Seek(0, kSeekFromStart);
    read.ReadFrom(stream);
    read.FoldIntoDays();
    EXPECT_EQ(Items(read), (std::vector<Item>{{Day(5), 3, 70.0}, {Day(6), 1, 150.0}}));
    read.RemoveOperation(Operation(At(5, 86399), 40.0));
    EXPECT_EQ(Items(read), (std::vector<Item>{{Day(5), 2, 30.0}, {Day(6), 1, 110.0}}));
}
