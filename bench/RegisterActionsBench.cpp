// The register's add action over account files of 3,000 and 30,000 operations, register open
// with its panes in an off-screen window. In the same run the baselines are the account's own
// store calls, with no register, on a second file of the same size. Goals:
// (1) one operation entered through the add action (the dialog's answer prepared; the logged add
//     in its change: store, log, rows, totals, panes) within 4 times VRLWinCompte::AddOperation
//     of the same record, and that ratio at 30,000 within 1.5 times the one at 3,000;
// (2) undo then redo of that entry within 4 times the account's delete then add.

#include "bench/BenchRegisterAccount.h"
#include "bench/BenchRegisterWindow.h"
#include "foundation/CPActionHandler.h"
#include "model/group/tests/MemoryGroupe.h"
#include "modules/editdialogs/VRLCompteOperationDialog.h"
#include "modules/register/VRLOperationEditActions.h"
#include "platform/win/VRLWinCompte.h"
#include "port/gui/GuiApplication.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kEntries = 100;

double Seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void Fill(const CPFileSpec& spec, int count)
{
    auto compte = bench::OpenBenchCompte(spec, true);
    for (int i = 0; i < count; ++i) {
        OperationRecord record = bench::RegisterOperation(*compte, i);
        int32_t position = 0;
        compte->AddOperation(record, position, false);
    }
}

// The add action with the operation dialog answered by one prepared record.
class PreparedAddAction : public VRLListAddOperationsAction {
public:
    PreparedAddAction(VRLCompteList& list, const OperationRecord& record)
        : VRLListAddOperationsAction(list), mRecord(record)
    {
    }

protected:
    bool RunDialog(std::unique_ptr<VRLCompteOperationDialog>&, bool isNew, int16_t, OperationRecord& record,
                   bool& more, bool&, int16_t&) override
    {
        if (!isNew || mDone)
            return false;
        record = mRecord;
        more = false;
        mDone = true;
        return true;
    }

private:
    OperationRecord mRecord;
    bool mDone = false;
};

struct Ratios {
    double add = 0.0;
    double undoRedo = 0.0;
};

Ratios Measure(int count)
{
    const bench::BenchFolder folder("register-actions-bench");
    const CPFileSpec withRegister = folder.Spec("Courant.CPT");
    const CPFileSpec plain = folder.Spec("Seul.CPT");
    Fill(withRegister, count);
    Fill(plain, count);

    // The account's own calls, no register.
    double plainAdd = 0.0, plainDeleteAdd = 0.0;
    {
        auto compte = bench::OpenBenchCompte(plain, true);
        for (int i = 0; i < kEntries; ++i) {
            OperationRecord record = bench::RegisterOperation(*compte, count + i);
            int32_t position = 0;
            Clock::time_point start = Clock::now();
            compte->AddOperation(record, position, false);
            plainAdd += Seconds(start);
            compte->GetOperationAt(position, record);
            start = Clock::now();
            compte->DeleteOperation(position);
            compte->AddOperation(record, position, true);
            plainDeleteAdd += Seconds(start);
        }
    }

    double actionAdd = 0.0, undoRedo = 0.0;
    {
        auto compte = bench::OpenBenchCompte(withRegister, true);
        bench::BenchRegisterWindow window(*compte, bench::kPaneSoldes | bench::kPaneGrid |
                                                       bench::kPaneHeader | bench::kPaneTotaux |
                                                       bench::kPaneBottom);
        VRLWinCompteList* list = window.list;
        list->OpenWindow();
        CPActionHandler& handler = list->GetUndoHandler();
        for (int i = 0; i < kEntries; ++i) {
            const OperationRecord record = bench::RegisterOperation(*compte, count + i);
            Clock::time_point start = Clock::now();
            PostCompteAction(handler, std::make_unique<PreparedAddAction>(*list, record));
            actionAdd += Seconds(start);
            start = Clock::now();
            handler.UndoLastAction();
            handler.RedoLastAction();
            undoRedo += Seconds(start);
        }
        window.Close(compte);
    }
    if (std::getenv("BENCH_DETAIL") != nullptr)
        std::fprintf(stderr, "%d: plain add %.1f us, action %.1f us, delete+add %.1f us, undo+redo %.1f us\n",
                     count, plainAdd / kEntries * 1e6, actionAdd / kEntries * 1e6,
                     plainDeleteAdd / kEntries * 1e6, undoRedo / kEntries * 1e6);
    return {actionAdd / plainAdd, undoRedo / plainDeleteAdd};
}

void RegisterActions(benchmark::State& state)
{
    port::gui::EnsureApplication();
    MemoryGroupe groupe;
    groupe.SetAmountDecimals(2);
    Ratios small, large;
    for (auto _ : state) {
        small = Measure(3000);
        large = Measure(30000);
    }
    state.counters["add_ratio_3000"] = small.add;
    state.counters["add_ratio_30000"] = large.add;
    state.counters["add_ratio_growth"] = small.add > 0 ? large.add / small.add : 0;
    state.counters["undo_redo_ratio_30000"] = large.undoRedo;
}

} // namespace

BENCHMARK(RegisterActions)->Unit(benchmark::kMillisecond)->Iterations(1);
