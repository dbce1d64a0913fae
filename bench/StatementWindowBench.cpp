// The downloaded-statement window over 30,000 engagé operations and a ".TEL" of 1,000 lines, every
// third of which has its operation, in a 1024 x 768 offscreen window. The baseline, in the same
// run, is both lists drawing their visible rows into the window's image. Goals:
// (1) the opening (module, views, columns, first paint of both lists, first pair) within 10
//     baselines;
// (2) one "Pointer" (3402) with the next pair selected and both lists repainted within 2.

#include "bench/BenchStatements.h"
#include "foundation/CPFileSpec.h"
#include "model/account/OperationRecord.h"
#include "model/group/VRLContainer.h"
#include "model/group/tests/MemoryGroupe.h"
#include "modules/statements/VRLCompteTel.h"
#include "modules/statements/VRLTelListSelection.h"
#include "modules/statements/views/VRLTelViews.h"
#include "port/gui/GuiApplication.h"
#include "port/gui/ViewWindow.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;
using port::gui::DeviceRect;
constexpr int kOperations = 30000;
constexpr int kLines = 1000;

double Seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void FillAccount(VRLWinCompte& compte)
{
    bench::FillEngageOperations(compte, kOperations);
}

// Line k: the amount of operation 30k when k is a multiple of 3, else a credit no operation has.
void WriteTelFile(VRLCompte& compte)
{
    bench::WriteStatementFile(compte, kLines, [](int k) { return k % 3 == 0 ? bench::StatementOperationAmount(30 * k) : 5000.0 + k; });
}

// The module and its nine views, laid out as the window lays them out at 1024 x 768.
struct StatementWindow {
    explicit StatementWindow(VRLCompte& compte)
        : top(std::make_unique<port::gui::ViewWindow>(nullptr, DeviceRect{0, 0, 1024, 768}, nullptr)),
          module(std::make_unique<VRLCompteTel>(&compte)),
          views(std::make_unique<VRLTelViews>(&compte, module.get(), top.get(),
                                              VRLTelPaneFrames{{-1, -1, 1024, 49},
                                                               {-1, 215, 1024, 219},
                                                               {-1, 752, 1024, 768},
                                                               {-1, 48, 1007, 65},
                                                               {0, 65, 1024, 215},
                                                               {1007, 48, 1024, 65},
                                                               {-1, 218, 1007, 235},
                                                               {1007, 218, 1024, 235},
                                                               {0, 235, 1024, 752}}))
    {
        module->OpenModule();
        views->DefineColumns();
    }
    ~StatementWindow()
    {
        views.reset();
        module->CloseModule();
        module.reset();
    }
    void Paint() { views->PaintLists(); }

    std::unique_ptr<port::gui::ViewWindow> top;
    std::unique_ptr<VRLCompteTel> module;
    std::unique_ptr<VRLTelViews> views;
};

void StatementWindowOpenAndTick(benchmark::State& state)
{
    port::gui::EnsureApplication();
    VRLContainer container;
    container.Start();
    MemoryGroupe groupe;
    groupe.SetAmountDecimals(2);
    static const bench::BenchAccountFile account("statement-window-bench", FillAccount);
    double baseline = 0, opening = 0, tick = 0;
    {
        // One window first, so that the process's first allocations are not timed.
        auto compte = account.Open();
        WriteTelFile(*compte);
        StatementWindow window(*compte);
        window.Paint();
    }
    for (auto _ : state) {
        auto compte = account.Open();
        WriteTelFile(*compte);

        Clock::time_point start = Clock::now();
        auto window = std::make_unique<StatementWindow>(*compte);
        window->Paint();
        if (!window->module->SelectFirstMatchedLine())
            state.SkipWithError("no pair");
        const double opened = Seconds(start);
        opening += opened;

        start = Clock::now();
        window->Paint();
        const double paint = Seconds(start);
        baseline += paint;

        start = Clock::now();
        window->module->ProcessCommand(kCmdTelPointer);
        window->Paint();
        tick += Seconds(start) / (paint > 0 ? paint : 1);
        int32_t line = 0;
        if (!window->module->GetLinesSelection().GetFirstSelectedItem(line))
            state.SkipWithError("no next pair");

        window.reset();
        compte.reset();
        state.SetIterationTime(opened);
    }
    state.counters["opening_baselines"] = baseline > 0 ? opening / baseline : 0;
    state.counters["tick_baselines"] = tick / double(state.iterations());
}

} // namespace

BENCHMARK(StatementWindowOpenAndTick)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
