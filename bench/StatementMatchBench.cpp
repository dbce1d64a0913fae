// The downloaded-statement module over an account file of 30,000 engagé operations (30,000
// rows) and a ".TEL" of 1,000 "OPER" lines of which only the last has an operation within 1.0.
// The baseline, in the same run, is one walk of the account's operations
// (GetFirstOperation / GetNextOperation). Goals:
// (1) the opening's data steps (rows in key order, the file read, the shown lines rebuilt)
//     within 5 baselines;
// (2) FindNextMatchingEntry from entry 0 to that pair within 10 baselines;
// (3) the same after one operation turns pointé within 1 baseline.

#include "bench/BenchStatements.h"
#include "foundation/CPFileSpec.h"
#include "model/account/MontantSet.h"
#include "model/account/OperationRecord.h"
#include "model/group/tests/MemoryGroupe.h"
#include "modules/statements/VRLCompteTel.h"
#include "platform/win/VRLWinCompte.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kOperations = 30000;
constexpr int kLines = 1000;
constexpr int kPaired = kOperations / 2;

double Seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void FillAccount(VRLWinCompte& compte)
{
    bench::FillEngageOperations(compte, kOperations);
}

// 999 credits that no operation comes near, then the line of operation kPaired.
void WriteTelFile(VRLCompte& compte)
{
    bench::WriteStatementFile(compte, kLines, [](int k) { return k + 1 < kLines ? 5000.0 + k : bench::StatementOperationAmount(kPaired) + 0.3; });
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

// The opening's data steps.
void OpenData(VRLCompteTel& module, const CPFileSpec& file)
{
    module.ClearTotals();
    module.RecomputeTotals();
    module.LoadTelFile(file);
    module.RebuildShownLines();
}

bool FindPair(VRLCompteTel& module)
{
    int32_t entry = 0;
    int32_t row = 1;
    const bool found = module.FindNextMatchingEntry(entry, row);
    benchmark::DoNotOptimize(row);
    return found && entry == kLines;
}

void StatementMatch(benchmark::State& state)
{
    MemoryGroupe groupe;
    groupe.SetAmountDecimals(2);
    static const bench::BenchAccountFile account("statement-match-bench", FillAccount);
    double baseline = 0, opening = 0, match = 0, change = 0;
    {
        // One opening first, so that the process's first allocations are not timed.
        auto compte = account.Open();
        WriteTelFile(*compte);
        VRLCompteTel module(compte.get());
        CPFileSpec file;
        OpenData(module, compte->GetTelFileSpec(file));
        FindPair(module);
    }
    for (auto _ : state) {
        auto compte = account.Open();
        WriteTelFile(*compte);
        baseline += Walk(*compte);
        auto module = std::make_unique<VRLCompteTel>(compte.get());
        module->AttachToCompte();
        CPFileSpec file;
        compte->GetTelFileSpec(file);

        Clock::time_point start = Clock::now();
        OpenData(*module, file);
        const double opened = Seconds(start);
        opening += opened;

        start = Clock::now();
        if (!FindPair(*module))
            state.SkipWithError("the pair was not found");
        match += Seconds(start);

        // An operation far from the pair turns pointé and leaves the rows.
        OperationRecord record;
        int32_t position = 0;
        compte->GetNthOperation(int16_t(kOperations / 3), record, position);
        record.state = kStatePointe;
        compte->ModifyOperation(position, record);
        start = Clock::now();
        if (!FindPair(*module))
            state.SkipWithError("the pair was not found after the change");
        change += Seconds(start);

        module.reset();
        compte.reset();
        state.SetIterationTime(opened);
    }
    state.counters["opening_baselines"] = baseline > 0 ? opening / baseline : 0;
    state.counters["match_baselines"] = baseline > 0 ? match / baseline : 0;
    state.counters["match_after_change_baselines"] = baseline > 0 ? change / baseline : 0;
}

} // namespace

BENCHMARK(StatementMatch)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);
