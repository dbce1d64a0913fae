// Speed of the cash-flow windows over ten open account files of 30,000 operations each (three
// years), each with 20 automatic operations and 10 weekly or monthly simulations enabled, built
// once in a temporary folder outside the timing, all marked "Tresorerie" in the group. Against
// one walk of an account's operations in the same run:
// - an account's window opened with its simulations shown (items built and projected, scale,
//   first paint of a 1024 x 768 chart over 12 months): goal at most 2 walks;
// - an operation modified and the window's next paint (what the change invalidated in every
//   pane: header, ruler, chart): goal at most 0.1 walk;
// - one step of a cursor drag (cursor moved, header updated): goal at most 0.02 walk. A drag
//   paints once per pass of the event loop, and each mouse move is one pass, so a step is the
//   cursor moved, the move broadcast and the header's paint that shows the new line;
// - the group's window opened and painted: goal at most 1.5 x ten walks.

#include "bench/BenchAccounts.h"
#include "foundation/DateFunctions.h"
#include "foundation/PStringFunctions.h"
#include "foundation/Str255.h"
#include "model/account/AccountRecords.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/OperationRecord.h"
#include "model/account/VRLCompteOpAutosSet.h"
#include "model/group/VRLUserPreferences.h"
#include "modules/treasury/VRLCompteTresor.h"
#include "modules/treasury/VRLCompteTresorView.h"
#include "modules/treasury/VRLUserTresor.h"
#include "port/gui/GuiApplication.h"
#include "port/gui/ViewWindow.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kComptes = 10;
constexpr int kOperations = 30000;
constexpr int kAutos = 20;
constexpr int kSimulations = 10;
const port::gui::DeviceRect kScreen{0, 0, 1024, 768};

double Seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void FillCompte(VRLWinCompte& compte)
{
    for (int i = 0; i < kOperations; ++i) {
        OperationRecord record = bench::ThreeYearsOperation(i, kOperations);
        record.amount = i % 30 == 0 ? 2400.0 : -(5.0 + (i * 37) % 296);
        record.state = uint8_t(i % 3);
        SetPString(record.label, "Opération " + std::to_string(i));
        int32_t position = 0;
        compte.AddOperation(record, position, false);
    }
    const int32_t now = GetCurrentDateTime();
    auto& autos = compte.GetOpAutosSet();
    for (int n = 1; n <= kAutos; ++n) {
        OperationAuto record;
        record.next = StoredDate(now);
        record.periodUnit = n % 2 == 0 ? kUnitWeeks : kUnitMonths;
        record.type = n % 4 == 0 ? 1 : 0;
        SetPString(record.amountFormula, std::to_string(10 * n));
        Str255 name = Str255::FromBytes("Auto " + std::to_string(n));
        autos.AddRecord(int16_t(n), name, record, nullptr);
        // The enabled state of the automatic operation, kept as the module keeps it.
        Simulation state;
        state.kind = 1;
        state.enabled = 1;
        state.link = int16_t(n);
        Str255 empty;
        compte.GetSimulationsSet().AddRecord(int16_t(100 + n), empty, state, nullptr);
    }
    for (int n = 1; n <= kSimulations; ++n) {
        Simulation record;
        record.next = StoredDate(now);
        record.periodUnit = n % 2 == 0 ? kUnitWeeks : kUnitMonths;
        SetPString(record.amountFormula, std::to_string(25 * n));
        Str255 name = Str255::FromBytes("Simulation " + std::to_string(n));
        compte.GetSimulationsSet().AddRecord(int16_t(n), name, record, nullptr);
    }
    VRLCompteTresorPrefs prefs;
    InitModulePeriodPrefsD(prefs);
    prefs.displaySwitch = 1;
    compte.SetTresorPrefs(prefs);
}

class BenchTresor : public bench::BenchGroupAccounts {
public:
    BenchTresor() : BenchGroupAccounts("tresor-bench")
    {
        port::gui::EnsureApplication();
        Groupe().Open(false, false);
        AddComptes(kComptes, FillCompte,
                   [this](int16_t position) { Groupe().SetCompteOfKind(position, kCompteKindTresor, true); });
    }

    double WalkOperations(int n)
    {
        double sum = 0.0;
        OperationRecord record;
        int32_t position = 0;
        for (bool more = Compte(n).GetFirstOperation(record, position); more;
             more = Compte(n).GetNextOperation(record, position))
            sum += record.amount;
        return sum;
    }
};

BenchTresor& Tresor()
{
    static BenchTresor tresor;
    return tresor;
}

// The panes of a window whose chart is painted as a screen would paint it.
struct Panes {
    std::unique_ptr<port::gui::ViewWindow> top =
        std::make_unique<port::gui::ViewWindow>(nullptr, kScreen, nullptr);
    std::unique_ptr<VRLTresorHeaderView> header;
    std::unique_ptr<VRLTresorScrollView> scroller;
    std::unique_ptr<VRLTresorChartView> chart;
    std::unique_ptr<VRLTresorRuleView> rule;

    explicit Panes(VRLTresorDisplay& module)
    {
        header = std::make_unique<VRLTresorHeaderView>(module, top.get(),
                                                       port::gui::DeviceRect{0, 0, 1024, 37}, 1);
        scroller = std::make_unique<VRLTresorScrollView>(module, top.get(),
                                                         port::gui::DeviceRect{0, 37, 1024, 768}, 2);
        chart = std::make_unique<VRLTresorChartView>(module, &scroller->GetViewWindow(),
                                                     port::gui::DeviceRect{66, 0, 1024, 731}, 3);
        rule = std::make_unique<VRLTresorRuleView>(module, &scroller->GetViewWindow(),
                                                   port::gui::DeviceRect{0, 0, 66, 731}, 4);
    }
    // What the panes' windows have invalidated painted, as the window's next paint event does.
    void PaintInvalidated()
    {
        header->GetViewWindow().PaintNow();
        scroller->GetViewWindow().PaintNow();
        rule->GetViewWindow().PaintNow();
        chart->GetViewWindow().PaintNow();
    }
    ~Panes()
    {
        rule.reset();
        chart.reset();
        scroller.reset();
        header.reset();
    }
};

void TresorWindowsAgainstOneWalk(benchmark::State& state)
{
    BenchTresor& tresor = Tresor();
    // The fastest of eight rounds of each: the first two run slower on every measure while the
    // process's code, allocations and files settle, and one round left would decide alone.
    double walk = 1e9, open = 1e9, modify = 1e9, step = 1e9, group = 1e9;
    for (auto _ : state) {
        auto t0 = Clock::now();
        benchmark::DoNotOptimize(tresor.WalkOperations(0));
        walk = std::min(walk, Seconds(t0));

        VRLCompte& compte = tresor.Compte(0);
        auto t1 = Clock::now();
        {
            VRLCompteTresor module(&compte, false);
            Panes panes(module);
            module.OpenWindow();
            panes.chart->PaintNow();
            open = std::min(open, Seconds(t1));

            // The other panes' first paint belongs to the opening, not to the change.
            panes.PaintInvalidated();
            OperationRecord record;
            int32_t position = 0;
            compte.GetFirstOperation(record, position);
            record.amount -= 1.0;
            auto t2 = Clock::now();
            compte.ModifyOperation(position, record);
            panes.PaintInvalidated();
            modify = std::min(modify, Seconds(t2));

            auto t3 = Clock::now();
            constexpr int kSteps = 50;
            for (int x = 0; x < kSteps; ++x) {
                panes.chart->SetCursorX(10 + x);
                module.BroadcastCursorMoved();
                panes.header->GetViewWindow().PaintNow();
            }
            step = std::min(step, Seconds(t3) / kSteps);
        }

        auto t4 = Clock::now();
        {
            VRLUserTresor module(&tresor.Groupe(), false);
            Panes panes(module);
            module.OpenWindow();
            panes.chart->PaintNow();
        }
        group = std::min(group, Seconds(t4));
        state.SetIterationTime(Seconds(t0));
    }
    state.counters["walk_ms"] = walk * 1e3;
    state.counters["open_walks"] = open / walk;
    state.counters["modify_walks"] = modify / walk;
    state.counters["cursor_step_walks"] = step / walk;
    state.counters["group_ten_walks"] = group / (kComptes * walk);
}

} // namespace

BENCHMARK(TresorWindowsAgainstOneWalk)->UseManualTime()->Iterations(8)->Unit(benchmark::kMillisecond);
