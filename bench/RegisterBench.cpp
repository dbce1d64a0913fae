// The account register over an account file of 30,000 operations (one in ten with two split
// lines), in a 1024 x 768 off-screen window with the "Solde" column shown. The baseline, in the
// same run, is the grid drawing its visible rows alone into an image. Goals:
// (1) opening the register (panes built, full rebuild, first paint) within 10 baselines;
// (2) opening it over the rows kept from its last closing within 4 baselines;
// (3) a page down to the end and its repaint within 1.5 baselines.

#include "bench/BenchRegisterAccount.h"
#include "bench/BenchRegisterWindow.h"
#include "foundation/CPFileSpec.h"
#include "foundation/PStringFunctions.h"
#include "foundation/Str255.h"
#include "model/account/VRLCompteTotaux.h"
#include "model/group/tests/MemoryGroupe.h"
#include "platform/win/VRLWinCompte.h"
#include "port/gui/OffscreenImage.h"
#include "port/gui/PainterContext.h"
#include "ui/views/CPGraphicEnv.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int32_t kWidth = bench::kRegisterWidth;
constexpr int32_t kHeight = bench::kRegisterHeight;
constexpr int16_t kSoldeColumn = 27;

double Seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The register and its six panes, opened and painted as the register window does it.
struct RegisterWindow : bench::BenchRegisterWindow {
    explicit RegisterWindow(VRLWinCompte& compte) : BenchRegisterWindow(compte, bench::kAllPanes) {}
    // The register's opening: columns, listeners, rows; then every pane painted.
    void OpenAndPaint()
    {
        list->OpenWindow();
        VRLListHeaderView& header = *list->headerView;
        header.SetColumnVisible(header.IndexOfId(kSoldeColumn), true);
        Paint();
    }
    void Paint()
    {
        for (const std::unique_ptr<CPPane>& pane : panes) {
            if (auto* view = dynamic_cast<CPView*>(pane.get()))
                view->PaintNow();
        }
        list->listView->PaintNow();
    }
};

// The visible rows drawn alone, cell by cell, into an image.
double VisibleRows(VRLListView& grid, port::gui::OffscreenImage& image)
{
    port::gui::PainterContext device(image);
    CPGraphicEnv env;
    InitGraphicEnv(env, &device);
    const int16_t height = grid.GetRowHeight();
    const int32_t first = grid.GetFirstVisibleRow();
    const int32_t last = std::min(grid.GetRowCount(), first + (kHeight - 109) / height);
    const Clock::time_point start = Clock::now();
    grid.BeginDraw();
    for (int32_t row = first; row <= last; ++row) {
        const Rect rect{int16_t((row - first) * height), 0, int16_t((row - first + 1) * height),
                        int16_t(kWidth)};
        grid.DrawRowBackground(env, row, rect, false);
        grid.DrawRow(env, row, rect, false);
    }
    return Seconds(start);
}

void RegisterOpening(benchmark::State& state)
{
    MemoryGroupe groupe;
    groupe.SetAmountDecimals(2);
    static bench::BenchRegisterAccount account;
    port::gui::OffscreenImage image(kWidth, kHeight);
    double baseline = 0, full = 0, saved = 0, pageDown = 0;
    for (auto _ : state) {
        auto compte = account.Open();
        compte->GetTotaux()->ClearListData();
        Clock::time_point start = Clock::now();
        auto window = std::make_unique<RegisterWindow>(*compte);
        window->OpenAndPaint();
        const double opening = Seconds(start);
        full += opening;
        baseline += VisibleRows(*window->list->listView, image);
        window->Close(compte);
        window.reset();

        compte = account.Open();
        start = Clock::now();
        window = std::make_unique<RegisterWindow>(*compte);
        window->OpenAndPaint();
        saved += Seconds(start);
        window->list->listView->ScrollToTop();
        window->Paint();
        start = Clock::now();
        window->list->listView->ScrollToEnd();
        window->list->listView->PaintNow();
        pageDown += Seconds(start);
        window->Close(compte);
        window.reset();
        state.SetIterationTime(opening);
    }
    state.counters["opening_baselines"] = baseline > 0 ? full / baseline : 0;
    state.counters["saved_rows_baselines"] = baseline > 0 ? saved / baseline : 0;
    state.counters["page_down_baselines"] = baseline > 0 ? pageDown / baseline : 0;
}

} // namespace

BENCHMARK(RegisterOpening)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);
