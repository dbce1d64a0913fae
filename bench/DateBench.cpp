// Cost of the date value type against the raw 32-bit stored value it orders, over 300,000
// operation dates spread across the whole window (1950-2086): each measure is taken with both in
// the same run and printed as a ratio (goal: at most 1).
// (1) A sort of (date, position) items by date, as the copy of an account sorts its operations:
//     by the CPDate of the stored field against the raw int32 of the same field (which
//     misorders every date from 20 January 2038).
// (2) A walk counting the dates within a period, as the details and reports do: CPDate
//     comparisons against raw int32 ones.
// (3) For reference, the same sort through CompareDateTimes (64-bit seconds on each call).

#include "foundation/CPDate.h"
#include "foundation/DateFunctions.h"
#include "model/account/OperationRecord.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <random>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kCount = 300000;

std::vector<OperationRecord> Records()
{
    std::mt19937 random(20380119);
    const int64_t first = DateToSeconds(FirstWindowDay());
    const int64_t days = (DateToSeconds(LastWindowDay()) - first) / kSecondsPerDay;
    std::vector<OperationRecord> records(kCount);
    for (OperationRecord& record : records)
        record.date = StoredDate(SecondsToDate(first + int64_t(random() % uint32_t(days)) * kSecondsPerDay));
    return records;
}

// The stored value as the raw order reads it.
int32_t Raw(const OperationRecord& record)
{
    int32_t stored = 0;
    std::memcpy(&stored, reinterpret_cast<const char*>(&record) + offsetof(OperationRecord, date), 4);
    return stored;
}

struct Item {
    StoredDate date;
    int32_t position;
};

int32_t Raw(const Item& item)
{
    return item.date.Stored();
}

std::vector<Item> Items(const std::vector<OperationRecord>& records)
{
    std::vector<Item> items;
    for (const OperationRecord& record : records)
        items.push_back({record.date, int32_t(items.size())});
    return items;
}

template <typename Less> double SortSeconds(const std::vector<Item>& items, Less less)
{
    std::vector<Item> copy = items;
    const auto t0 = Clock::now();
    std::sort(copy.begin(), copy.end(), less);
    const auto t1 = Clock::now();
    benchmark::DoNotOptimize(copy.data());
    return std::chrono::duration<double>(t1 - t0).count();
}

void SortByDate(benchmark::State& state)
{
    const std::vector<Item> items = Items(Records());
    double typed = 1e9, raw = 1e9, compared = 1e9;
    for (auto _ : state) {
        typed = std::min(typed, SortSeconds(items, [](const Item& a, const Item& b) {
                             return a.date.Date() < b.date.Date();
                         }));
        raw = std::min(raw, SortSeconds(items, [](const Item& a, const Item& b) { return Raw(a) < Raw(b); }));
        compared = std::min(compared, SortSeconds(items, [](const Item& a, const Item& b) {
                                return CompareDateTimes(a.date.Stored(), b.date.Stored()) < 0;
                            }));
        state.SetIterationTime(typed + raw + compared);
    }
    state.counters["typed_ms"] = typed * 1e3;
    state.counters["raw_ms"] = raw * 1e3;
    state.counters["typed_to_raw"] = raw > 0 ? typed / raw : 0;
    state.counters["compare_functions_to_raw"] = raw > 0 ? compared / raw : 0;
}

void CountWithinPeriod(benchmark::State& state)
{
    const std::vector<OperationRecord> records = Records();
    const int32_t start = MakeDate(1, 1, 2030);
    const int32_t end = MakeDate(31, 12, 2040);
    double typed = 1e9, raw = 1e9;
    for (auto _ : state) {
        auto t0 = Clock::now();
        const CPDate from = CPDate::FromStored(start), to = CPDate::FromStored(end);
        int64_t within = 0;
        for (int round = 0; round < 10; ++round)
            for (const OperationRecord& record : records)
                within += record.date.Date() >= from && record.date.Date() <= to ? 1 : 0;
        benchmark::DoNotOptimize(within);
        auto t1 = Clock::now();
        int64_t rawWithin = 0;
        for (int round = 0; round < 10; ++round)
            for (const OperationRecord& record : records)
                rawWithin += Raw(record) >= start && Raw(record) <= end ? 1 : 0;
        benchmark::DoNotOptimize(rawWithin);
        auto t2 = Clock::now();
        typed = std::min(typed, std::chrono::duration<double>(t1 - t0).count());
        raw = std::min(raw, std::chrono::duration<double>(t2 - t1).count());
        state.SetIterationTime(std::chrono::duration<double>(t2 - t0).count());
    }
    state.counters["typed_ms"] = typed * 1e3;
    state.counters["raw_ms"] = raw * 1e3;
    state.counters["typed_to_raw"] = raw > 0 ? typed / raw : 0;
}

BENCHMARK(SortByDate)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(CountWithinPeriod)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
