// Speed of the ledger book over ten open account files of 30,000 operations each (three years,
// eight categories), built once in a temporary folder outside the timing, ordering 1 (category,
// then month). Against one walk of the ten accounts' operations in the same run: counting the
// pages (collection, sort and layout; goal: at most 4 walks), and drawing page 2,000 against
// drawing page 1 (goal: at most 1.5; each page is drawn from the state its layout recorded).

#include "bench/BenchLedgerGroup.h"
#include "foundation/DateFunctions.h"
#include "foundation/Str255.h"
#include "modules/reports/ledger/VRLLivreDizorod.h"
#include "port/gui/RecordingContext.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/CPPrintFormat.h"
#include "ui/views/CPPrintPage.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kComptes = 10;
constexpr int kOperations = 30000;
constexpr int16_t kFarPage = 2000;
constexpr Rect kA4{0, 0, 842, 595};

double Seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Ten accounts of 30,000 operations, the book over their three years.
class BenchLedger : public bench::BenchLedgerGroup {
public:
    BenchLedger()
        : BenchLedgerGroup("ledger-bench", kComptes, kOperations, MakeDate(1, 1, 2022),
                           MakeDate(31, 12, 2024))
    {
    }
};

BenchLedger& Ledger()
{
    static BenchLedger ledger;
    return ledger;
}

double DrawPage(VRLLivreDizorod& book, int16_t number)
{
    port::gui::RecordingContext device;
    CPGraphicEnv env;
    InitGraphicEnv(env, &device);
    CPPrintPage page(&env, number, 1, number);
    const auto start = Clock::now();
    book.DrawPrintPage(nullptr, &page, env, kA4);
    return Seconds(start);
}

void CountAndDrawAgainstOneWalk(benchmark::State& state)
{
    BenchLedger& ledger = Ledger();
    // The fastest of each, so that a busy machine spoils the ratios less.
    double walk = 1e9, count = 1e9, first = 1e9, far = 1e9;
    int16_t pages = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        benchmark::DoNotOptimize(ledger.WalkOperations());
        walk = std::min(walk, Seconds(t0));
        VRLLivreDizorod book(ledger.Groupe(), ledger.mParams, &ledger.mFormat);
        int16_t across = 0;
        bool acrossFirst = true;
        auto t1 = Clock::now();
        book.CountPages(kA4, across, pages, acrossFirst);
        count = std::min(count, Seconds(t1));
        first = std::min(first, DrawPage(book, 1));
        far = std::min(far, DrawPage(book, kFarPage));
        state.SetIterationTime(Seconds(t0));
    }
    state.counters["pages"] = pages;
    state.counters["walk_ms"] = walk * 1e3;
    state.counters["count_ms"] = count * 1e3;
    state.counters["count_walks"] = walk > 0 ? count / walk : 0;
    state.counters["page1_ms"] = first * 1e3;
    state.counters["page2000_ms"] = far * 1e3;
    state.counters["page2000_ratio"] = first > 0 ? far / first : 0;
}

} // namespace

BENCHMARK(CountAndDrawAgainstOneWalk)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
