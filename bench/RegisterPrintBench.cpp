// The printed register over an account file of 30,000 operations in 20 categories (one in ten
// with two split lines), sorted by category with a new page at each category, its panes in an
// off-screen window as the register window lays them. The baseline, in the same run, is the
// drawing of one printed page of rows (bands, balances, column header, rows, totals) into an A4
// image. Goal: counting the pages (the whole cutting, with its running totals) within 5
// baselines. The first page drawn fits the columns to every row's texts; "next_page_ms" is what
// each of the following pages costs, as a long print draws them.

#include "bench/BenchRegisterAccount.h"
#include "bench/BenchRegisterWindow.h"
#include "foundation/CPFileSpec.h"
#include "foundation/PStringFunctions.h"
#include "foundation/Str255.h"
#include "model/account/AccountRecords.h"
#include "model/account/AccountResourceSets.h"
#include "model/group/tests/MemoryGroupe.h"
#include "platform/win/VRLWinCompte.h"
#include "port/gui/OffscreenImage.h"
#include "port/gui/PainterContext.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/CPPrintPage.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kCategories = 20;
constexpr Rect kA4{0, 0, 842, 595};
constexpr uint8_t kSortCategory = 4;

double Seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The register with the panes its pages print, sorted by category with a new page at each.
struct RegisterWindow : bench::BenchRegisterWindow {
    explicit RegisterWindow(VRLWinCompte& compte)
        : BenchRegisterWindow(compte,
                              bench::kPaneSoldes | bench::kPaneGrid | bench::kPaneHeader | bench::kPaneTotaux)
    {
        list->OpenWindow();
        list->SetSortKeys(kSortCategory, 0);
        VRLCompteListPrefs options = *list->GetListParams();
        options.pageBreakOnPrimary = 1;
        options.printTotalsFirstPage = 1;
        options.showTotaux = 1;
        list->SetPrintOptions(options);
    }
};

// One printed page of rows drawn into an A4 image, as the print job draws it.
double DrawOnePage(VRLCompteList& list, port::gui::OffscreenImage& image, int16_t number)
{
    port::gui::PainterContext device(image);
    CPGraphicEnv env;
    InitGraphicEnv(env, &device);
    CPPrintPage page(&env, number, 1, number);
    page.SetRect(kA4);
    const Clock::time_point start = Clock::now();
    list.PrintPage(nullptr, &page, env, kA4);
    return Seconds(start);
}

void RegisterPrintPages(benchmark::State& state)
{
    MemoryGroupe groupe;
    groupe.SetAmountDecimals(2);
    static bench::BenchRegisterAccount account(kCategories);
    port::gui::OffscreenImage image(kA4.right, kA4.bottom);
    constexpr int16_t kNextPages = 40;
    double counting = 0, drawing = 0, next = 0;
    int16_t pages = 0;
    for (auto _ : state) {
        auto compte = account.Open();
        auto window = std::make_unique<RegisterWindow>(*compte);
        int16_t across = 0;
        bool acrossFirst = false;
        const Clock::time_point start = Clock::now();
        window->list->CountPages(kA4, across, pages, acrossFirst);
        const double seconds = Seconds(start);
        counting += seconds;
        drawing += DrawOnePage(*window->list, image, 2);
        for (int16_t number = 3; number < 3 + kNextPages; ++number)
            next += DrawOnePage(*window->list, image, number);
        window->Close(compte);
        state.SetIterationTime(seconds);
    }
    state.counters["pages"] = pages;
    state.counters["count_ms"] = counting * 1000 / double(state.iterations());
    state.counters["page_ms"] = drawing * 1000 / double(state.iterations());
    state.counters["next_page_ms"] = next * 1000 / double(state.iterations() * kNextPages);
    state.counters["count_pages_baselines"] = drawing > 0 ? counting / drawing : 0;
}

} // namespace

BENCHMARK(RegisterPrintPages)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
