// Speed of the accounts overview over ten open accounts of 30,000 operations each, made once in
// a temporary folder outside the timing: one full paint of its list (every row, heading and the
// total computed from the open documents) as a ratio to each account's GetCumulativeBalance
// and GetBalance called once in the same run (goal: at most 4).

#include "app/VRLUserDizorod.h"
#include "app/VRLUserDizorodHeaderView.h"
#include "app/VRLUserDizorodListView.h"
#include "bench/BenchFiles.h"
#include "foundation/CPFileSpec.h"
#include "foundation/DateFunctions.h"
#include "foundation/Str255.h"
#include "model/account/MontantSet.h"
#include "model/account/OperationRecord.h"
#include "model/group/VRLContainer.h"
#include "model/group/tests/MemoryGroupe.h"
#include "platform/win/VRLWinCompte.h"
#include "port/gui/ViewWindow.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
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

// The group with its ten open accounts and its overview's header and list in a window.
class BenchOverview {
public:
    BenchOverview()
    {
        char pattern[] = "/tmp/overview-bench-XXXXXX";
        mFolder = mkdtemp(pattern);
        mContainer.Start();
        const CPFileSpec groupFile = Spec("Famille.GDC");
        mGroupe = std::make_unique<MemoryGroupe>("EUR", &groupFile);
        mGroupe->Open(false, false);
        BuildFirstCompte();
        for (int n = 2; n <= kComptes; ++n)
            for (const char* extension : {".CPT", ".RSC"})
                std::filesystem::copy_file(mFolder + "/Compte1" + extension,
                                           mFolder + "/Compte" + std::to_string(n) + extension);
        for (int n = 1; n <= kComptes; ++n) {
            const CPFileSpec file = Spec("Compte" + std::to_string(n) + ".CPT");
            mGroupe->AddCompteRef(file);
            mComptes.push_back(std::make_unique<VRLWinCompte>(nullptr, file, true));
            mComptes.back()->Initialise(false, true);
        }
        mWindow = std::make_unique<port::gui::ViewWindow>(
            nullptr, port::gui::DeviceRect{0, 0, kWidth, kHeight}, nullptr);
        mOverview = std::make_unique<VRLUserDizorod>(mGroupe.get());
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
        mContainer.SetQuitting();
        mComptes.clear();
        mGroupe.reset();
        std::filesystem::remove_all(mFolder);
    }

    VRLUserDizorodListView& List() { return *mList; }
    VRLUserDizorod& Overview() { return *mOverview; }
    std::vector<std::unique_ptr<VRLWinCompte>>& Comptes() { return mComptes; }

private:
    CPFileSpec Spec(const std::string& name) const { return bench::FileInFolder(mFolder, name); }

    void BuildFirstCompte()
    {
        VRLWinCompte compte(nullptr, Spec("Compte1.CPT"), false);
        compte.Initialise(false, true);
        const int32_t start = MakeDate(1, 1, 2022);
        for (int i = 0; i < kOperations; ++i) {
            OperationRecord record;
            InitOperation(record);
            record.date = start + int32_t(int64_t(i) * (3 * 365 * 86400LL) / kOperations);
            record.month = uint16_t(GetMonthOfDate(record.date));
            record.amount = (i % 3 == 0 ? 1.0 : -1.0) * (10.0 + i % 97);
            record.state = uint8_t(i % 3);
            int32_t position = 0;
            compte.AddOperation(record, position, false);
        }
    }

    std::string mFolder;
    VRLContainer mContainer;
    std::unique_ptr<MemoryGroupe> mGroupe;
    std::vector<std::unique_ptr<VRLWinCompte>> mComptes;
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
