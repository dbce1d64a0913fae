// The detail windows over 30,000 operations, one in ten with two split lines. The baseline, in
// the same run, is one walk of the operations and their split lines (of the ten accounts for the
// group detail). Goals:
// (1) the account's "Total" detail (states 7, split lines) opened in a 1024 x 768 window with
//     "Solde": load, sort and first paint within 4 walks;
// (2) a modified operation while it is open within 1.5 repaints of the visible rows;
// (3) the last page's repaint within 1.5 first pages';
// (4) the group detail of 2014 "Tout" (ten accounts, two in USD) opened within 4 walks.

#include "bench/BenchAccounts.h"
#include "bench/BenchDetailWindow.h"
#include "foundation/MemoryHandles.h"
#include "model/account/OperationRecord.h"
#include "model/group/GroupResourceSets.h"
#include "model/totals/VRLSelectionMask.h"
#include "modules/reports/VRLCompteDetailFilter.h"
#include "modules/reports/VRLUserDetailFilter.h"
#include "platform/win/VRLWinCompte.h"
#include "port/gui/GuiApplication.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kOperations = 30000;
constexpr int kComptes = 10;

double Seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void FillAccount(VRLWinCompte& compte)
{
    bench::FillThreeYearsWithSplitLines(compte, kOperations);
}

double Walk(VRLCompte& compte)
{
    const Clock::time_point start = Clock::now();
    OperationRecord record;
    InitOperationForCompte(record, compte, false);
    int32_t position = 0;
    double sum = 0.0;
    for (bool more = compte.GetFirstOperation(record, position); more;
         more = compte.GetNextOperation(record, position)) {
        sum += record.amount;
        if (record.splitCount <= 0)
            continue;
        SousOperationRecord sous;
        InitSousOperationOf(sous, record);
        int32_t sousPosition = 0;
        for (bool line = compte.GetFirstSousOperation(record.header.number, sous, sousPosition); line;
             line = compte.GetNextSousOperation(record.header.number, sous, sousPosition))
            sum += sous.amount;
    }
    benchmark::DoNotOptimize(sum);
    return Seconds(start);
}

using bench::DetailWindow;

// One opening of the account's "Total" detail and the steps after it, in seconds.
struct CompteTotalTimes {
    double baseline = 0, window = 0, load = 0, open = 0, repaint = 0, change = 0, lastPage = 0;
};

CompteTotalTimes OpenCompteTotalDetail(const bench::BenchAccountFile& account)
{
    CompteTotalTimes times;
    auto compte = account.Open();
    times.baseline = Walk(*compte);

    Clock::time_point start = Clock::now();
    DetailWindow window(*compte, new VRLCompteTotalDetailFilter(*compte, false, true, 7, 2),
                        compte->GetDeviseCode());
    times.window = Seconds(start);
    window.detail->Open();
    const double loaded = Seconds(start);
    window.header->SetVisibleById(kDetailColumnSolde, true);
    window.Paint();
    times.open = Seconds(start);
    times.load = loaded - times.window;

    start = Clock::now();
    window.list->PaintNow();
    times.repaint = Seconds(start);

    OperationRecord record;
    int32_t position = 0;
    compte->GetNthOperation(int16_t(kOperations / 2), record, position);
    record.amount += 1.0;
    start = Clock::now();
    compte->ModifyOperation(position, record);
    window.list->PaintNow();
    times.change = Seconds(start);

    window.list->ScrollToEnd();
    start = Clock::now();
    window.list->PaintNow();
    times.lastPage = Seconds(start);
    return times;
}

void CompteTotalDetail(benchmark::State& state)
{
    port::gui::EnsureApplication();
    VRLContainer container;
    container.Start();
    MemoryGroupe groupe;
    static const bench::BenchAccountFile account("detail-bench", FillAccount);
    // One opening before the measured ones: the process's first texts load the font database
    // and its first images take fresh memory, which the program has done long before a person
    // opens a detail.
    OpenCompteTotalDetail(account);
    double baseline = 0, open = 0, change = 0, firstPaint = 0, lastPaint = 0, windowTime = 0, loadTime = 0;
    for (auto _ : state) {
        const CompteTotalTimes times = OpenCompteTotalDetail(account);
        baseline += times.baseline;
        windowTime += times.window;
        loadTime += times.load;
        open += times.open;
        firstPaint += times.repaint;
        change += times.change / (times.repaint > 0 ? times.repaint : 1);
        lastPaint += times.lastPage;
        state.SetIterationTime(times.open);
    }
    const double n = double(state.iterations());
    state.counters["open_walks"] = baseline > 0 ? open / baseline : 0;
    state.counters["window_walks"] = baseline > 0 ? windowTime / baseline : 0;
    state.counters["load_walks"] = baseline > 0 ? loadTime / baseline : 0;
    state.counters["change_repaints"] = change / n;
    state.counters["last_page_first_pages"] = firstPaint > 0 ? lastPaint / firstPaint : 0;
}

void GroupDetailTout(benchmark::State& state)
{
    port::gui::EnsureApplication();
    bench::BenchGroupAccounts group("detail-group-bench");
    group.Groupe().AddDevise(2, "USD", 0.5);
    group.AddComptes(kComptes, FillAccount);
    for (int n = 0; n < 2; ++n)
        group.Compte(n).SetDeviseCode(FourCharLo("USD "));
    // Five openings added up, against five walks: the first takes fresh memory for its lines
    // and is slower; alone, it made the ratio swing with how fast the system handed it over.
    double baseline = 0, open = 0, loadTime = 0;
    for (auto _ : state) {
        for (auto& compte : group.Comptes())
            baseline += Walk(*compte);
        VRLSelectionMask everything;
        Handle criteria = nullptr;
        everything.EncodeWithGroupeSets(criteria, group.Groupe());
        const Clock::time_point start = Clock::now();
        DetailWindow window(group.Groupe(),
                            new VRLUserDetailDetailFilter(group.Groupe(), kCompteKindSearch, criteria,
                                                          Str255::FromUtf8("Tout")),
                            FourCharCode(group.Groupe().GetReferenceDeviseCode()));
        window.detail->Open();
        loadTime += Seconds(start);
        window.Paint();
        const double opened = Seconds(start);
        open += opened;
        state.SetIterationTime(opened);
    }
    state.counters["open_walks"] = baseline > 0 ? open / baseline : 0;
    // The window, the load and the sort: the lines' storage is new memory, written once.
    state.counters["load_walks"] = baseline > 0 ? loadTime / baseline : 0;
}

} // namespace

BENCHMARK(CompteTotalDetail)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(GroupDetailTout)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
