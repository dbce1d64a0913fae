// A QIF import into a group's account while the group's "Détail global" "Tout" is open, against
// the same import with no detail open (the baseline, in the same run), at 3,000 and 30,000
// transactions (one in ten with two split lines). The group holds three accounts of 30,000
// operations, one in ten with two split lines (108,000 lines in the detail), and the empty
// account imported into (a new one for each import), with its register. The transactions' dates
// spread over the accounts' three years, so that the detail takes their lines among its own.
// The timing holds the import and the detail's paint after it; the import is undone, with the
// detail closed, outside the timing. What it shows: adding n lines to an open detail costs about
// n, not the detail's size for each line: the extra time a transaction is about the same at both
// sizes, and the ratio to the import alone small.

#include "bench/BenchAccounts.h"
#include "bench/BenchDetailWindow.h"
#include "bench/BenchQif.h"
#include "foundation/CPActionHandler.h"
#include "foundation/CPScriptedDialogServices.h"
#include "model/account/OperationRecord.h"
#include "model/totals/VRLSelectionMask.h"
#include "modules/register/VRLCompteAction.h"
#include "modules/register/VRLListImportFileAction.h"
#include "modules/register/VRLWinCompteList.h"
#include "modules/reports/VRLUserDetailFilter.h"
#include "platform/win/VRLWinCompte.h"
#include "port/gui/GuiApplication.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kOperations = 30000;
constexpr int kComptes = 3;
constexpr int kSmall = 3000;
constexpr int kLarge = 30000;

double Seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void FillAccount(VRLWinCompte& compte)
{
    bench::FillThreeYearsWithSplitLines(compte, kOperations);
}

// `count` transactions dated over 2022 to 2024, in no order.
std::string QifText(int count)
{
    return bench::QifText(count, 200, [](int i) {
        return std::to_string(1 + i * 7 % 28) + "/" + std::to_string(1 + i * 5 % 12) + "/" +
               std::to_string(22 + i % 3);
    });
}

// The group's "Détail global" over every line ("Tout").
std::unique_ptr<bench::DetailWindow> OpenGroupDetail(bench::BenchGroupAccounts& group)
{
    VRLSelectionMask everything;
    Handle criteria = nullptr;
    everything.EncodeWithGroupeSets(criteria, group.Groupe());
    auto window = std::make_unique<bench::DetailWindow>(
        group.Groupe(),
        new VRLUserDetailDetailFilter(group.Groupe(), kCompteKindSearch, criteria, Str255::FromUtf8("Tout")),
        FourCharCode(group.Groupe().GetReferenceDeviseCode()));
    window->detail->Open();
    window->Paint();
    return window;
}

void DetailImport(benchmark::State& state)
{
    port::gui::EnsureApplication();
    bench::BenchGroupAccounts group("detail-import-bench");
    group.AddComptes(kComptes, FillAccount);
    CPScriptedDialogServices dialogs;
    std::ofstream(group.Path("Petit.QIF"), std::ios::binary) << QifText(kSmall);
    std::ofstream(group.Path("Grand.QIF"), std::ios::binary) << QifText(kLarge);
    const CPFileSpec small = group.Spec("Petit.QIF");
    const CPFileSpec large = group.Spec("Grand.QIF");
    int32_t detailLines = 0;
    int imports = 0;

    // Each import goes to a new empty account of the group (an account's numbers are not given
    // again once used, even by an operation taken back), and is undone afterwards.
    const auto import = [&](const CPFileSpec& file, int count, bool detailOpen) {
        VRLWinCompte& compte = group.AddEmptyCompte("Import" + std::to_string(++imports));
        auto* list = new VRLWinCompteList(&compte); // the account deletes it
        list->AttachToCompte();
        list->RecomputeTotals();
        std::unique_ptr<bench::DetailWindow> window;
        if (detailOpen) {
            window = OpenGroupDetail(group);
            detailLines = window->detail->CountItems();
        }
        const Clock::time_point start = Clock::now();
        PostCompteAction(list->GetUndoHandler(), std::make_unique<VRLListImportFileAction>(*list, file));
        if (window != nullptr)
            window->Paint();
        const double seconds = Seconds(start);
        if (compte.GetOperationCount() != count)
            std::fprintf(stderr, "DetailImportBench: %d operations imported of %d\n",
                         int(compte.GetOperationCount()), count);
        window.reset();
        list->GetUndoHandler().UndoLastAction();
        return seconds;
    };

    double smallAlone = 0, smallDetail = 0, largeAlone = 0, largeDetail = 0;
    for (auto _ : state) {
        smallAlone += import(small, kSmall, false);
        smallDetail += import(small, kSmall, true);
        largeAlone += import(large, kLarge, false);
        const double l = import(large, kLarge, true);
        largeDetail += l;
        state.SetIterationTime(l);
    }
    const double n = double(state.iterations());
    state.counters["detail_lines"] = detailLines;
    state.counters["alone_ms_3000"] = smallAlone / n * 1e3;
    state.counters["detail_ms_3000"] = smallDetail / n * 1e3;
    state.counters["ratio_3000"] = smallAlone > 0 ? smallDetail / smallAlone : 0;
    state.counters["extra_us_per_tx_3000"] = (smallDetail - smallAlone) / n / kSmall * 1e6;
    state.counters["alone_ms_30000"] = largeAlone / n * 1e3;
    state.counters["detail_ms_30000"] = largeDetail / n * 1e3;
    state.counters["ratio_30000"] = largeAlone > 0 ? largeDetail / largeAlone : 0;
    state.counters["extra_us_per_tx_30000"] = (largeDetail - largeAlone) / n / kLarge * 1e6;
}

} // namespace

BENCHMARK(DetailImport)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
