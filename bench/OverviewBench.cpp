// Speed of the accounts overview over ten open accounts of 30,000 operations each, made once in
// a temporary folder outside the timing: one full paint of its list (every row, heading and the
// total computed from the open documents) as a ratio to each account's GetCumulativeBalance
// and GetBalance called once in the same run (goal: at most 4).

#include "app/VRLUserDizorod.h"
#include "app/VRLUserDizorodHeaderView.h"
#include "app/VRLUserDizorodListView.h"
#include "bench/BenchAccounts.h"
#include "foundation/DateFunctions.h"
#include "foundation/Str255.h"
#include "model/account/MontantSet.h"
#include "model/account/OperationRecord.h"
#include "port/gui/ViewWindow.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kComptes = 10;
constexpr int kOperations = 30000;
constexpr int32_t kWidth = 1024;
constexpr int32_t kHeight = 768;

double Seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Three years of operations, one in three a credit, states in turn.
void FillCompte(VRLWinCompte& compte)
{
    for (int i = 0; i < kOperations; ++i) {
        OperationRecord record = bench::ThreeYearsOperation(i, kOperations);
        record.amount = (i % 3 == 0 ? 1.0 : -1.0) * (10.0 + i % 97);
        record.state = uint8_t(i % 3);
        int32_t position = 0;
        compte.AddOperation(record, position, false);
    }
}

// The group with its ten open accounts and its overview's header and list in a window.
class BenchOverview : public bench::BenchGroupAccounts {
public:
    BenchOverview() : BenchGroupAccounts("overview-bench")
    {
        Groupe().Open(false, false);
        AddComptes(kComptes, FillCompte);
        mWindow = std::make_unique<port::gui::ViewWindow>(
            nullptr, port::gui::DeviceRect{0, 0, kWidth, kHeight}, nullptr);
        mOverview = std::make_unique<VRLUserDizorod>(&Groupe());
        mHeader = std::make_unique<VRLUserDizorodHeaderView>(*mOverview, mWindow.get(),
                                                             port::gui::DeviceRect{0, 0, kWidth, 16}, 1);
        mList = std::make_unique<VRLUserDizorodListView>(*mOverview, mWindow.get(),
                                                         port::gui::DeviceRect{0, 16, kWidth, kHeight}, 2);
        mOverview->SetClassement(kClassementType);
    }
    ~BenchOverview()
    {
        mList.reset();
        mHeader.reset();
        mOverview.reset();
    }

    VRLUserDizorodListView& List() { return *mList; }
    VRLUserDizorod& Overview() { return *mOverview; }

private:
    std::unique_ptr<port::gui::ViewWindow> mWindow;
    std::unique_ptr<VRLUserDizorod> mOverview;
    std::unique_ptr<VRLUserDizorodHeaderView> mHeader;
    std::unique_ptr<VRLUserDizorodListView> mList;
};

void PaintAgainstBalances(benchmark::State& state)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    BenchOverview overview;
    // The fastest of each, so that a busy machine spoils the ratio less.
    double paint = 1e9;
    double balances = 1e9;
    for (auto _ : state) {
        auto t0 = Clock::now();
        overview.List().PaintNow();
        paint = std::min(paint, Seconds(t0));
        t0 = Clock::now();
        for (auto& compte : overview.Comptes()) {
            MontantSet cumulative;
            MontantSet balance;
            compte->GetCumulativeBalance(cumulative);
            compte->GetBalance(balance);
            benchmark::DoNotOptimize(cumulative);
            benchmark::DoNotOptimize(balance);
        }
        balances = std::min(balances, Seconds(t0));
        state.SetIterationTime(paint);
    }
    // Each kind of row computed alone, as the paint computes it, against the calls it stands for.
    auto fastest = [&](int32_t index) {
        double best = 1e9;
        for (int n = 0; n < 20; ++n) {
            const auto t0 = Clock::now();
            overview.List().ComputeRow(index);
            best = std::min(best, Seconds(t0));
        }
        return best;
    };
    const int32_t rows = overview.Overview().CountItems();
    const double perCompte = balances / kComptes;
    state.counters["paint_ratio"] = balances > 0 ? paint / balances : 0;
    state.counters["row_ratio"] = perCompte > 0 ? fastest(2) / perCompte : 0;
    state.counters["heading_ratio"] = balances > 0 ? fastest(1) / balances : 0;
    state.counters["total_ratio"] = balances > 0 ? fastest(rows) / balances : 0;
    state.counters["goal"] = 4;
    state.counters["balances_us"] = balances * 1e6;
}

} // namespace

BENCHMARK(PaintAgainstBalances)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
