// Cost of collecting the events at opening of an account of 30,000 operations with 100 monthly
// automatic operations a year overdue and 100 forecast operations waiting (GNRT records of the
// last operations). The counter "ratio" is that cost over one FindOperation of the last
// operation, measured in the same run (goal: within 150).

#include "foundation/CPArray.h"
#include "foundation/DateFunctions.h"
#include "foundation/PStringFunctions.h"
#include "foundation/Str255.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/OperationRecord.h"
#include "model/account/VRLCompteOpAutosSet.h"
#include "model/account/tests/MemoryCompte.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace {

// Keep this at or below 65535: Seed narrows the operation number to uint16_t for the generated
// records, and a larger one would wrap.
constexpr int kOperations = 30000;
constexpr int kAutos = 100;
constexpr int kGenerated = 100;

using Clock = std::chrono::steady_clock;

// Operations go straight into the files, while the generated and automatic records go through the
// resource sets of the account, which the caller has already initialised.
void Seed(MemoryCompteFiles& files, MemoryCompte& compte, int32_t limit)
{
    const int32_t start = MakeDate(1, 1, 2018);
    for (int n = 1; n <= kOperations; ++n) {
        OperationRecord record;
        InitOperation(record);
        // Integer division puts twelve operations on a day: 12 to 23 fall one day after the start,
        // and 30,000 falls 2,500 days after it.
        record.date = StoredDate(AddDays(start, n / 12));
        record.amount = -double(n % 97);
        // With 30,000 operations and 100 generated, numbers 29,901 to 30,000 are forecast, and the
        // same test below gives each its generated record.
        record.state = n > kOperations - kGenerated ? kStatePrevu : kStateEngage;
        CopyPString(record.label, Str255::FromUtf8("Opération " + std::to_string(n)).GetPtr());
        files.SeedOperation(record, n);
        if (n > kOperations - kGenerated) {
            GenerateAuto generated;
            generated.date = record.date;
            generated.created = 1;
            generated.number = uint16_t(n);
            CopyPString(generated.label, record.label);
            Str255 name(record.label);
            compte.GetOpGeneratesSet().AddRecord(compte.GetOpGeneratesSet().NewUniqueId(), name, generated,
                                                 nullptr);
        }
    }
    // Starting 365 days before the limit leaves about a year of due dates to collect for each
    // automatic operation.
    const int32_t yearBefore = AddDays(limit, -365);
    for (int k = 1; k <= kAutos; ++k) {
        OperationAuto automatic;
        // The remainder spreads the first due dates over 28 days: k = 27 gives yearBefore + 27, k
        // = 28 gives yearBefore itself.
        automatic.next = StoredDate(AddDays(yearBefore, k % 28));
        CopyPString(automatic.label, Str255::FromUtf8("Échéance " + std::to_string(k)).GetPtr());
        CopyPString(automatic.amountFormula, Str255::FromUtf8("12*3+" + std::to_string(k)).GetPtr());
        Str255 name(automatic.label);
        compte.GetOpAutosSet().AddRecord(int16_t(k), name, automatic, nullptr);
    }
}

double Seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Seeding happens once, before the loop, so it is not timed and every iteration works on the same
// account.
void CollectAgainstOneLookup(benchmark::State& state)
{
    MemoryCompteFiles files;
    MemoryCompte compte(files);
    compte.Initialise(false);
    const int32_t limit = MakeDate(1, 6, 2026);
    Seed(files, compte, limit);

    double collect = 0;
    double lookup = 0;
    size_t listed = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        // Declared after the clock starts, so building the array counts in the collecting time.
        CPArray_T<VRLOpenEvent> events;
        compte.CollectOpeningEvents(true, limit, events);
        const double a = Seconds(start);
        listed = events.GetCount();

        start = Clock::now();
        OperationRecord found;
        int32_t position = 0;
        // Keeps the result in use, so the compiler cannot drop the lookup as dead code.
        benchmark::DoNotOptimize(compte.FindOperation(kOperations, found, position));
        const double b = Seconds(start);
        collect += a;
        lookup += b;
        state.SetIterationTime(a + b);
    }
    state.counters["events"] = double(listed);
    // Divides the summed times, not the average of per-iteration ratios, which steadies a very
    // short lookup; a zero sum reports 0.
    state.counters["ratio"] = lookup > 0 ? collect / lookup : 0;
}

} // namespace

BENCHMARK(CollectAgainstOneLookup)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
