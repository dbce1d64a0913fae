// Speed of the group schedule over ten open account files of 30,000 operations each, built once
// in a temporary folder outside the timing: three years of operations, reconciled but for the
// last tenth (planned and committed, nearly all above the reminder thresholds), a salary every
// month, so that the balances rise above 1,500 and fall below 0 now and then.
// Collecting the whole schedule (every account's items merged into one sorted list) and drawing
// one month of it into an off-screen image, as a ratio to the ten accounts' own schedule
// computations in the same run (goal: at most 1.5).

#include "app/calendar/VRLUserEcheancier.h"
#include "app/calendar/VRLUserEcheancierView.h"
#include "bench/BenchAccounts.h"
#include "foundation/DateFunctions.h"
#include "model/account/OperationRecord.h"
#include "port/gui/GuiApplication.h"
#include "port/gui/OffscreenImage.h"
#include "port/gui/PainterContext.h"
#include "port/gui/ViewWindow.h"
#include "ui/views/CPGraphicEnv.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kComptes = 10;
constexpr int kOperations = 30000;
// The schedule window's first size.
constexpr int32_t kWidth = 800;
constexpr int32_t kHeight = 600;

double Seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Three years of operations, reconciled but for the last tenth, a salary every month.
void FillCompte(VRLWinCompte& compte)
{
    for (int i = 0; i < kOperations; ++i) {
        OperationRecord record = bench::ThreeYearsOperation(i, kOperations);
        record.amount = i % 30 == 0 ? 2400.0 : -(5.0 + (i * 37) % 296);
        record.state = i < kOperations * 9 / 10 ? kStatePointe : uint8_t(i % 2);
        SetPString(record.label, "Opération " + std::to_string(i));
        int32_t position = 0;
        compte.AddOperation(record, position, false);
    }
}

// The group with its ten accounts in its schedule, and the schedule's view in a window.
class BenchSchedule : public bench::BenchGroupAccounts {
public:
    BenchSchedule() : BenchGroupAccounts("schedule-bench")
    {
        Groupe().Open(false, false);
        AddComptes(kComptes, FillCompte, [this](int16_t position) {
            Groupe().SetCompteOfKind(position, kCompteKindEcheancier, true);
        });
        mWindow = std::make_unique<port::gui::ViewWindow>(
            nullptr, port::gui::DeviceRect{0, 0, kWidth, kHeight}, nullptr);
        mModule = std::make_unique<VRLUserEcheancier>(&Groupe(), false);
        mView = std::make_unique<VRLUserEcheancierView>(*mModule, mWindow.get(),
                                                        port::gui::DeviceRect{0, 0, kWidth, kHeight}, 1);
        mView->SetShownDate(MakeDate(15, 11, 2024));
        mModule->Start();
    }
    ~BenchSchedule()
    {
        mView.reset();
        mModule.reset();
    }

    VRLUserEcheancier& Module() { return *mModule; }
    VRLUserEcheancierView& View() { return *mView; }

private:
    std::unique_ptr<port::gui::ViewWindow> mWindow;
    std::unique_ptr<VRLUserEcheancier> mModule;
    std::unique_ptr<VRLUserEcheancierView> mView;
};

BenchSchedule& Schedule()
{
    port::gui::EnsureApplication();
    static BenchSchedule schedule;
    return schedule;
}

void CollectAndDrawAgainstTheAccounts(benchmark::State& state)
{
    BenchSchedule& schedule = Schedule();
    port::gui::OffscreenImage image(kWidth, kHeight);
    const Rect frame{0, 0, int16_t(kHeight), int16_t(kWidth)};
    // The fastest of each, so that a busy machine spoils the ratio less.
    double collect = 1e9;
    double fill = 1e9;
    double attachBest = 1e9;
    size_t items = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        schedule.Module().AttachDizorod();
        const double attach = Seconds(t0);
        attachBest = std::min(attachBest, attach);
        {
            port::gui::PainterContext device(image);
            CPGraphicEnv env;
            InitGraphicEnv(env, &device);
            schedule.View().Draw(env, frame, frame);
        }
        collect = std::min(collect, Seconds(t0));
        items = schedule.Module().GetItems().size();
        auto t1 = Clock::now();
        size_t filled = 0;
        for (int n = 0; n < kComptes; ++n) {
            CPArray_T<VRLUserEcheancierItem> own;
            schedule.Compte(n).FillEcheancier(own);
            filled += own.GetCount();
        }
        benchmark::DoNotOptimize(filled);
        fill = std::min(fill, Seconds(t1));
        state.SetIterationTime(Seconds(t0));
    }
    state.counters["items"] = double(items);
    state.counters["collect_draw_ms"] = collect * 1e3;
    state.counters["fill_ms"] = fill * 1e3;
    state.counters["collect_ms"] = attachBest * 1e3;
    state.counters["ratio"] = fill > 0 ? collect / fill : 0;
}

} // namespace

BENCHMARK(CollectAndDrawAgainstTheAccounts)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
