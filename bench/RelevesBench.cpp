// The statements module over an account file of 30,000 operations, 24,000 of them pointé in
// 240 statements. The baseline, in the same run, is one walk of the account's operations
// (GetFirstOperation / GetNextOperation). Goals:
// (1) the first build of the statements from the module's operation list and the table's full
//     compute within 3 baselines;
// (2) the same after one pointed operation changes (its item moved first) within 1 baseline.
// The module's opening walk, which gathers the operation list, is reported beside them.

#include "bench/BenchAccounts.h"
#include "foundation/DateFunctions.h"
#include "foundation/PStringFunctions.h"
#include "foundation/Str255.h"
#include "model/account/OperationRecord.h"
#include "model/group/tests/MemoryGroupe.h"
#include "modules/common/VRLCompteReleves.h"
#include "platform/win/VRLWinCompte.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kOperations = 30000;
constexpr int kPointedEvery = 5; // one in five stays engagé
constexpr int kPerStatement = 100;

double Seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The statements module without a window: no table view, no currency list.
class BenchReleves : public VRLCompteReleves {
public:
    explicit BenchReleves(VRLCompte* compte) : VRLCompteReleves(compte, false) {}
    CPTableView* GetTableView() override { return nullptr; }
    VRLListMenuControl* GetDeviseControl() override { return nullptr; }
};

// The account's operations: four in five pointed, 100 to a statement.
void FillAccount(VRLWinCompte& compte)
{
    int pointed = 0;
    for (int i = 0; i < kOperations; ++i) {
        OperationRecord record;
        InitOperationForCompte(record, compte, false);
        record.date = StoredDate(86400 * (i / 10));
        record.amount = (i % 3 == 0 ? 1.0 : -1.0) * (10.0 + i % 97) + 0.25;
        record.state = i % kPointedEvery == 0 ? 1 : 2;
        if (record.state == 2) {
            record.pointedDate = StoredDate(AddDays(record.date.Stored(), 1));
            char number[16];
            std::snprintf(number, sizeof number, "R%03d", pointed / kPerStatement + 1);
            SetPString(record.releve, number);
            ++pointed;
        }
        int32_t position = 0;
        compte.AddOperation(record, position, false);
    }
}

double Walk(VRLCompte& compte)
{
    const Clock::time_point start = Clock::now();
    OperationRecord record;
    InitOperationForCompte(record, compte, false);
    int32_t position = 0;
    double sum = 0.0;
    for (bool more = compte.GetFirstOperation(record, position); more;
         more = compte.GetNextOperation(record, position))
        sum += record.amount;
    benchmark::DoNotOptimize(sum);
    return Seconds(start);
}

void RelevesFill(benchmark::State& state)
{
    MemoryGroupe groupe;
    groupe.SetAmountDecimals(2);
    static const bench::BenchAccountFile account("releves-bench", FillAccount);
    double baseline = 0, first = 0, change = 0, fill = 0;
    for (auto _ : state) {
        auto compte = account.Open();
        baseline += Walk(*compte);

        Clock::time_point start = Clock::now();
        auto module = std::make_unique<BenchReleves>(compte.get());
        module->RecomputeTotals();
        fill += Seconds(start);

        // The statements marked out of date as the opening walk leaves them, built again.
        module->ClearTotals();
        start = Clock::now();
        module->UpdateReleves();
        module->GetTable().TableChanged();
        const double built = Seconds(start);
        first += built;

        // A pointed operation in the middle moves to another day.
        OperationRecord previous;
        int32_t position = 0;
        compte->GetNthOperation(int16_t(kOperations / 2 + 2), previous, position);
        OperationRecord current = previous;
        current.pointedDate = StoredDate(AddDays(current.pointedDate.Stored(), 1));
        start = Clock::now();
        module->OperationModified(0, &previous, &current);
        module->GetTable().HeaderRecordsChanged(&module->GetRows());
        change += Seconds(start);

        module.reset();
        compte.reset();
        state.SetIterationTime(built);
    }
    state.counters["first_build_baselines"] = baseline > 0 ? first / baseline : 0;
    state.counters["opening_walk_baselines"] = baseline > 0 ? fill / baseline : 0;
    state.counters["change_baselines"] = baseline > 0 ? change / baseline : 0;
}

} // namespace

BENCHMARK(RelevesFill)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);
