// Speed of the allocation reports and the cross balance over a group of ten open account files
// of 30,000 operations each (three years, one in ten with two split lines, six allocations and
// eight categories), built once in a temporary folder outside the timing. Against one walk of
// one account's operations in the same run: the account's allocation report opened (totals,
// table, views and first paint; goal: at most 2 walks), one operation ticked and the table
// refilled (goal: at most 0.05 walk; also told without what the account spends on the change
// alone), the cross balance's period moved (its three totals and the table; goal: at most 4
// walks). Against one walk of the ten accounts (`group_ten_walks`, goal: at most 2): the group's
// allocation report opened (totals, table, views and first paint). Also told: both openings
// without their views (`open_table_walks`, `group_table_ten_walks`).

#include "bench/BenchAccounts.h"
#include "bench/BenchTableViews.h"
#include "foundation/CPResourceSet.h"
#include "foundation/Str255.h"
#include "model/account/AccountRecords.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/OperationRecord.h"
#include "model/group/GroupListSets.h"
#include "modules/reports/crosstab/VRLCompteAffectations.h"
#include "modules/reports/crosstab/VRLCompteBilanCroise.h"
#include "modules/reports/crosstab/VRLUserAffectations.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kComptes = 10;
constexpr int kOperations = 30000;
constexpr int kAffectations = 6;
constexpr int kCategories = 8;

double Seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void AddRecords(CPResourceSet& set, const char* prefix, int count, const void* record, int32_t size)
{
    for (int n = 1; n <= count; ++n) {
        Str255 name = Str255::FromBytes(prefix + std::to_string(n));
        set.AddRecord(int16_t(n), name, record, size, nullptr);
    }
}

void FillCompte(VRLWinCompte& compte)
{
    Affectation affectation;
    AddRecords(compte.GetAffectationsSet(), "Affectation ", kAffectations, &affectation,
               int32_t(sizeof affectation));
    Categorie categorie;
    InitCategorie(categorie);
    AddRecords(compte.GetCategoriesSet(), "Categorie ", kCategories, &categorie, int32_t(sizeof categorie));
    for (int i = 0; i < kOperations; ++i) {
        OperationRecord record = bench::ThreeYearsOperation(i, kOperations);
        record.amount = i % 30 == 0 ? 2400.0 : -(5.0 + (i * 37) % 296);
        record.affectationId = int16_t(1 + i % kAffectations);
        record.categoryId = int16_t(1 + i % kCategories);
        record.state = uint8_t(i % 3);
        int32_t position = 0;
        compte.AddOperation(record, position, false);
        if (i % 10 != 0)
            continue;
        compte.GetOperationAt(position, record);
        for (int line = 0; line < 2; ++line) {
            SousOperationRecord split;
            InitSousOperationOf(split, record);
            split.amount = record.amount / 4;
            split.affectationId = int16_t(1 + (i + line + 1) % kAffectations);
            split.categoryId = int16_t(1 + (i + line + 1) % kCategories);
            int32_t linePosition = 0;
            compte.AddSousOperation(position, split, linePosition);
        }
    }
}

// A report without its window: the table is filled all the same.
template <class Report> class Headless : public Report {
public:
    using Report::Report;
    CPTableView* GetTableView() override { return nullptr; }
    VRLListMenuControl* GetDevisePopup() override { return nullptr; }
};

// A report opened as its window opens it: started, its table filled, its views painted.
template <class Report, class Owner> std::unique_ptr<bench::ShownReport<Report>> Open(Owner* owner)
{
    auto report = std::make_unique<bench::ShownReport<Report>>(owner, false);
    report->SetUpWindow();
    report->GetTable().TableChanged();
    report->GetViews().Paint();
    return report;
}

class BenchCrossTab : public bench::BenchGroupAccounts {
public:
    BenchCrossTab() : BenchGroupAccounts("crosstab-bench")
    {
        Groupe().Open(false, false);
        AddComptes(kComptes, FillCompte);
    }

    static double Walk(VRLCompte& compte)
    {
        double sum = 0.0;
        OperationRecord record;
        int32_t position = 0;
        for (bool more = compte.GetFirstOperation(record, position); more;
             more = compte.GetNextOperation(record, position))
            sum += record.amount;
        return sum;
    }
    double WalkAll()
    {
        double sum = 0.0;
        for (int n = 0; n < kComptes; ++n)
            sum += Walk(Compte(n));
        return sum;
    }
};

BenchCrossTab& Group()
{
    static BenchCrossTab group;
    return group;
}

void ReportsAgainstWalks(benchmark::State& state)
{
    BenchCrossTab& group = Group();
    VRLCompte& compte = group.Compte(0);
    // The fastest of each over eight rounds, so that a busy machine spoils the ratios less and
    // the slower first rounds, while the process settles, do not decide alone.
    double walk = 1e9, walkAll = 1e9, open = 1e9, tick = 1e9, period = 1e9, groupOpen = 1e9, bare = 1e9;
    // The openings again without views: the totals and the table alone.
    double openTable = 1e9, groupTable = 1e9;
    // One tick of the first operation (split lines) to `state`, timed with what `after` reads.
    auto tickFirst = [&compte](uint8_t state, const std::function<void()>& after) {
        OperationRecord record;
        int32_t position = 0;
        compte.GetFirstOperation(record, position);
        record.state = state;
        const auto start = Clock::now();
        compte.ModifyOperation(position, record);
        after();
        return Seconds(start);
    };
    for (auto _ : state) {
        auto t0 = Clock::now();
        benchmark::DoNotOptimize(BenchCrossTab::Walk(compte));
        walk = std::min(walk, Seconds(t0));
        auto t = Clock::now();
        benchmark::DoNotOptimize(group.WalkAll());
        walkAll = std::min(walkAll, Seconds(t));

        t = Clock::now();
        {
            auto report = Open<VRLCompteAffectations>(&compte);
            open = std::min(open, Seconds(t));
            // Ticked, then back, the table refilled.
            for (uint8_t state : {uint8_t(2), uint8_t(0)})
                tick = std::min(tick, tickFirst(state, [&report] { report->GetTable().PrepareRow(1); }));
        }
        // The same without the report: what the account itself spends.
        for (uint8_t state : {uint8_t(2), uint8_t(0)})
            bare = std::min(bare, tickFirst(state, [] {}));
        {
            Headless<VRLCompteBilanCroise> croise(&compte, false);
            t = Clock::now();
            croise.NextPeriod();
            croise.GetTable().PrepareRow(1);
            period = std::min(period, Seconds(t));
        }
        t = Clock::now();
        {
            auto report = Open<VRLUserAffectations>(&group.Groupe());
            groupOpen = std::min(groupOpen, Seconds(t));
        }
        t = Clock::now();
        {
            Headless<VRLCompteAffectations> report(&compte, false);
            report.GetTable().TableChanged();
            openTable = std::min(openTable, Seconds(t));
        }
        t = Clock::now();
        {
            Headless<VRLUserAffectations> report(&group.Groupe(), false);
            report.GetTable().TableChanged();
            groupTable = std::min(groupTable, Seconds(t));
        }
        state.SetIterationTime(Seconds(t0));
    }
    state.counters["walk_ms"] = walk * 1e3;
    state.counters["open_walks"] = open / walk;
    state.counters["tick_walks"] = tick / walk;
    state.counters["tick_report_walks"] = (tick - bare) / walk;
    state.counters["period_walks"] = period / walk;
    // In walks of the ten accounts, as the goal counts them.
    state.counters["group_ten_walks"] = groupOpen / walkAll;
    state.counters["open_table_walks"] = openTable / walk;
    state.counters["group_table_ten_walks"] = groupTable / walkAll;
}

} // namespace

BENCHMARK(ReportsAgainstWalks)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);
