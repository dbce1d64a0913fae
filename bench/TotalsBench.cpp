// Speed of the account totals over an in-memory account of operations spread over three years,
// twenty categories and the three states, built outside the timing.
// (1) A reset and full rebuild of categories and cash flow, as a ratio to one pass over the same
//     operation blocks copied into records and summed by state (goal: at most 3).
// (2) One operation dated after all others, added then deleted through the account's messages,
//     at 3,000 and 30,000 operations: the ratio of the two costs (goal: at most 1.5).

#include "foundation/DateFunctions.h"
#include "model/account/OperationStoreMessages.h"
#include "model/account/VRLCompteTotaux.h"
#include "model/account/tests/MemoryCompte.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;

struct Fixture {
    explicit Fixture(int count) : compte(files), totaux(compte)
    {
        const int32_t start = MakeDate(1, 1, 2022);
        for (int i = 0; i < count; ++i) {
            OperationRecord op;
            op.date = StoredDate(start + int32_t(int64_t(i) * (3 * 365 * 86400LL) / count));
            op.month = uint16_t(GetMonthOfDate(op.date.Stored()));
            op.amount = (i % 3 == 0 ? 1.0 : -1.0) * (10.0 + i % 97);
            op.categoryId = int16_t(1 + i % 20);
            op.state = uint8_t(i % 3);
            files.SeedOperation(op, i + 1);
        }
        totaux.SetMaintained(kDimFiltres, false);
        totaux.SetMaintained(kDimTitres, false);
        totaux.Attach();
    }
    MemoryCompteFiles files;
    MemoryCompte compte;
    VRLCompteTotaux totaux;
};

void RebuildAgainstOnePass(benchmark::State& state)
{
    Fixture fixture(30000);
    TotauxDimensions dims;
    dims.categories = true;
    dims.tresor = true;
    // The fastest of each, so that a busy machine spoils the ratio less.
    double rebuild = 1e9;
    double pass = 1e9;
    for (auto _ : state) {
        auto t0 = Clock::now();
        fixture.totaux.ResetDimensions(dims);
        fixture.totaux.Rebuild(dims);
        auto t1 = Clock::now();
        MontantSet sums;
        OperationRecord op;
        int32_t position = 0;
        for (bool more = fixture.compte.GetFirstOperation(op, position); more;
             more = fixture.compte.GetNextOperation(op, position))
            sums.AddAtState(op.state, op.amount);
        benchmark::DoNotOptimize(sums);
        auto t2 = Clock::now();
        rebuild = std::min(rebuild, std::chrono::duration<double>(t1 - t0).count());
        pass = std::min(pass, std::chrono::duration<double>(t2 - t1).count());
        state.SetIterationTime(std::chrono::duration<double>(t2 - t0).count());
    }
    state.counters["rebuild_ms"] = rebuild * 1e3;
    state.counters["pass_ms"] = pass * 1e3;
    state.counters["ratio"] = pass > 0 ? rebuild / pass : 0;
}

double AddDeleteSeconds(Fixture& fixture, int rounds)
{
    fixture.totaux.ResetAll();
    fixture.totaux.RebuildAll();
    double best = 1e9;
    for (int r = 0; r < rounds; ++r) {
        OperationRecord op;
        op.date = StoredDate(MakeDate(1, 6, 2025));
        op.month = 6;
        op.amount = -42.0;
        op.categoryId = 3;
        op.state = kStateEngage;
        // The holder hears the add and the deletion as the account sends them; the account's
        // own store work is not part of what is measured.
        const int32_t position = 0x7FFF0000;
        VRLOperationAdded added{position, &op};
        VRLOperationDeleted deleted{position, &op};
        auto t0 = Clock::now();
        fixture.totaux.ListenToMessage(&fixture.compte, kMsgClassCompte, kMsgOperationAdded, &added);
        fixture.totaux.ListenToMessage(&fixture.compte, kMsgClassCompte, kMsgOperationDeleted, &deleted);
        best = std::min(best, std::chrono::duration<double>(Clock::now() - t0).count());
    }
    return best;
}

void NewOperationCostBySize(benchmark::State& state)
{
    Fixture small(3000);
    Fixture large(30000);
    double smallSeconds = 0.0;
    double largeSeconds = 0.0;
    for (auto _ : state) {
        smallSeconds = AddDeleteSeconds(small, 50);
        largeSeconds = AddDeleteSeconds(large, 50);
        state.SetIterationTime(smallSeconds + largeSeconds);
    }
    state.counters["us_3000"] = smallSeconds * 1e6;
    state.counters["us_30000"] = largeSeconds * 1e6;
    state.counters["ratio"] = smallSeconds > 0 ? largeSeconds / smallSeconds : 0;
}

} // namespace

BENCHMARK(RebuildAgainstOnePass)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK(NewOperationCostBySize)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
