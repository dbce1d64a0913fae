// The printed register over an account file of 30,000 operations in 20 categories (one in ten
// with two split lines), sorted by category with a new page at each category, its panes in an
// off-screen window as the register window lays them. The baseline, in the same run, is the
// drawing of one printed page of rows (bands, balances, column header, rows, totals) into an A4
// image. Goal: counting the pages (the whole cutting, with its running totals) within 5
// baselines.

#include "bench/BenchRegisterAccount.h"
#include "foundation/CPFileSpec.h"
#include "foundation/PStringFunctions.h"
#include "foundation/Str255.h"
#include "model/account/AccountRecords.h"
#include "model/account/AccountResourceSets.h"
#include "model/group/tests/MemoryGroupe.h"
#include "modules/register/VRLListHeaderView.h"
#include "modules/register/VRLListSoldesView.h"
#include "modules/register/VRLListTotauxView.h"
#include "modules/register/VRLListView.h"
#include "modules/register/VRLWinCompteList.h"
#include "platform/win/VRLWinCompte.h"
#include "port/gui/OffscreenImage.h"
#include "port/gui/PainterContext.h"
#include "port/gui/ViewWindow.h"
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
constexpr int32_t kWidth = 1024;
constexpr int32_t kHeight = 768;
constexpr Rect kA4{0, 0, 842, 595};
constexpr uint8_t kSortCategory = 4;

double Seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The register with the panes its pages print, laid as the register window lays them.
struct RegisterWindow {
    explicit RegisterWindow(VRLWinCompte& compte)
        : top(nullptr, {0, 0, kWidth, kHeight}, nullptr), list(new VRLWinCompteList(&compte))
    {
        panes.push_back(std::make_unique<VRLListSoldesView>(&compte, list, &top,
                                                            port::gui::DeviceRect{-1, -1, kWidth, 49}, 1));
        panes.push_back(std::make_unique<VRLListView>(&compte, list, &top,
                                                      port::gui::DeviceRect{0, 65, kWidth, kHeight - 44}, 2));
        panes.push_back(std::make_unique<VRLListHeaderView>(
            &compte, list, &top, port::gui::DeviceRect{-1, 48, kWidth - 16, 65}, 3));
        panes.push_back(std::make_unique<VRLListTotauxView>(
            &compte, list, &top, port::gui::DeviceRect{-1, kHeight - 44, kWidth, kHeight - 15}, 5));
        list->OpenWindow();
        list->SetSortKeys(kSortCategory, 0);
        VRLCompteListPrefs options = *list->GetListParams();
        options.pageBreakOnPrimary = 1;
        options.printTotalsFirstPage = 1;
        options.showTotaux = 1;
        list->SetPrintOptions(options);
    }
    void Close(std::unique_ptr<VRLWinCompte>& compte)
    {
        panes.clear();
        compte.reset();
    }

    port::gui::ViewWindow top;
    VRLWinCompteList* list; // the account deletes it
    std::vector<std::unique_ptr<CPPane>> panes;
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
    double counting = 0, drawing = 0;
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
        window->Close(compte);
        state.SetIterationTime(seconds);
    }
    state.counters["pages"] = pages;
    state.counters["count_ms"] = counting * 1000 / double(state.iterations());
    state.counters["page_ms"] = drawing * 1000 / double(state.iterations());
    state.counters["count_pages_baselines"] = drawing > 0 ? counting / drawing : 0;
}

} // namespace

BENCHMARK(RegisterPrintPages)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
