// Speed of the label completion's search: "sup" over 30,000 operation labels drawn from 400
// names, 5 % of them matching, against plain prefix comparisons (French collation, case ignored)
// over the same labels in memory, in the same run; split lines, two per operation, too.

#include "foundation/Str255.h"
#include "model/account/OperationRecord.h"
#include "modules/editdialogs/VRLLabelCompletion.h"
#include "port/sys/Collation.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {

// Builds records whose labels cycle through a fixed name list, then times two ways of finding a
// prefix in them. RunSearch prepares one vector and hands it to both BaselineSeconds and Search,
// so the two times cover identical data. The baseline is the best of five runs while the search
// time is a mean, so a disturbed machine tends to raise the ratio.
constexpr int kOperationCount = 30000;
constexpr int kNameCount = 400;

// 400 names, 20 of them (5 %) beginning with "sup" in various cases.
std::vector<Str255> Names()
{
    std::vector<Str255> names;
    for (int i = 0; i < kNameCount; ++i) {
        std::string name;
        // Multiples of 40 give the upper-case name and the other multiples of 20 the mixed-case
        // one, ten of each. With 30,000 records each name occurs 75 times, so 1,500 labels match.
        if (i % 20 == 0)
            name = (i % 40 == 0 ? "SUPERMARCHE " : "Supplément ") + std::to_string(i);
        else
            name = "Opération " + std::to_string(i) + " chez le fournisseur";
        names.push_back(Str255::FromUtf8(name));
    }
    return names;
}

std::vector<OperationRecord> Operations(int count)
{
    const std::vector<Str255> names = Names();
    std::vector<OperationRecord> operations(size_t(count), OperationRecord{});
    for (int i = 0; i < count; ++i) {
        const Str255& name = names[size_t(i % kNameCount)];
        SetPString(operations[size_t(i)].label, name.View());
        // Dates rise with the index, so a later record with the same label is always the more
        // recent one.
        operations[size_t(i)].date = StoredDate(1000000 + i * 60);
    }
    return operations;
}

size_t Search(const std::vector<OperationRecord>& operations, const Str255& prefix)
{
    // A new collector for each search keeps matches from carrying over between iterations; its
    // construction and the final ranking are part of the measured time.
    VRLLabelMatches matches(prefix);
    int32_t position = 0;
    for (const OperationRecord& operation : operations)
        matches.Offer(operation.label, operation.date, position++);
    return matches.Ranked().size();
}

// Seconds for the plain prefix comparisons: the best of a few runs.
double BaselineSeconds(const std::vector<OperationRecord>& operations, const Str255& prefix)
{
    double best = 1e9;
    for (int run = 0; run < 5; ++run) {
        const auto start = std::chrono::steady_clock::now();
        int found = 0;
        for (const OperationRecord& operation : operations) {
            const std::string_view label = PStringView(operation.label);
            // The length test comes first because substr would quietly shorten its result for a
            // label shorter than the prefix.
            if (label.size() >= prefix.GetLength() &&
                port::EqualText(label.substr(0, prefix.GetLength()), prefix.View(), true))
                ++found;
        }
        benchmark::DoNotOptimize(found);
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        best = std::min(best, elapsed.count());
    }
    return best;
}

void RunSearch(benchmark::State& state, int count)
{
    // Built before the state loop, so neither the framework's timer nor the local clock counts
    // this setup.
    const std::vector<OperationRecord> operations = Operations(count);
    const Str255 prefix = Str255::FromUtf8("sup");
    const double baseline = BaselineSeconds(operations, prefix);
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(Search(operations, prefix));
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        total += elapsed.count();
    }
    const double perSearch = total / double(state.iterations());
    state.counters["ms_per_search"] = perSearch * 1000.0;
    state.counters["ratio_to_plain_compare"] = perSearch / baseline; // goal: at most 3
}

void BM_FindMatchesOperations(benchmark::State& state)
{
    RunSearch(state, kOperationCount);
}

void BM_FindMatchesSplitLines(benchmark::State& state)
{
    // Two lines per operation make 60,000 records, and the baseline is measured again over that
    // same number.
    RunSearch(state, 2 * kOperationCount);
}

} // namespace

BENCHMARK(BM_FindMatchesOperations)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindMatchesSplitLines)->Unit(benchmark::kMillisecond);
