// The category balances and the filter report over a group of ten account files of 30,000
// operations each (150 categories with objectives, 20 filters), shown in table views of
// 1024 x 768, built once in a temporary folder outside the timing. Baselines, in the same run:
// a repaint of the visible grid of the account's balance, and the totals' own rebuilds.
// Goals:
// (1) the account's general balance in mode 5 over 24 months with objectives opens (module,
//     views, table, first paint) within 3 repaints;
// (2) an operation of the account modified while its balance and the group's are open, both
//     tables refreshed and repainted, within 3 repaints;
// (3) the group's balance opens within 1.2 times the group totals' rebuild of the categories,
//     the opening counting the first build of the categories that it starts;
// (4) the account's filter report opens within 1.2 times the account totals' rebuild of the
//     filters (the account keeps them up to date, so the opening reads them).

#include "bench/BenchAccounts.h"
#include "bench/BenchTableViews.h"
#include "foundation/CPMonthPeriod.h"
#include "foundation/DateFunctions.h"
#include "foundation/Str255.h"
#include "model/account/AccountFilterSets.h"
#include "model/account/AccountRecords.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/OperationRecord.h"
#include "model/account/VRLCompteTotaux.h"
#include "model/group/GroupListSets.h"
#include "model/group/VRLUserTotaux.h"
#include "model/totals/VRLSelectionMask.h"
#include "model/totals/tests/CriteriaTestSupport.h"
#include "modules/reports/VRLCompteBilan.h"
#include "modules/reports/VRLCompteFiltres.h"
#include "modules/reports/VRLUserBilan.h"
#include "port/gui/GuiApplication.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kComptes = 10;
constexpr int kOperations = 30000;
constexpr int kCategories = 150;
constexpr int kFilters = 20;

double Seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

template <typename F> double BestSeconds(F&& run, int repeats)
{
    double best = 1e9;
    for (int i = 0; i < repeats; ++i) {
        const Clock::time_point start = Clock::now();
        run();
        best = std::min(best, Seconds(start));
    }
    return best;
}

Str255 CategoryName(int n)
{
    return Str255::FromUtf8("Catégorie " + std::to_string(n));
}

// Odd categories are expenses with a monthly objective, even ones income.
Categorie CategoryRecord(int n)
{
    Categorie record;
    record.kind = n % 2 == 1 ? 1 : 2;
    record.objective = n % 2 == 1 ? -100.0 : 0.0;
    return record;
}

// The categories, 20 filters of a few categories each, then three years of operations.
void FillCompte(VRLWinCompte& compte)
{
    CPResourceSet& categories = compte.GetCategoriesSet();
    for (int n = 1; n <= kCategories; ++n) {
        Str255 name = CategoryName(n);
        const Categorie record = CategoryRecord(n);
        categories.AddRecord(int16_t(n), name, &record, int32_t(sizeof record), nullptr);
    }
    for (int f = 1; f <= kFilters; ++f) {
        VRLSelectionMask mask;
        mask.categories = IdList({int16_t(f), int16_t(f + kFilters), int16_t(f + 2 * kFilters)});
        Str255 name = Str255::FromUtf8("Filtre " + std::to_string(f));
        compte.GetFiltersSet().AddRecord(int16_t(f), name, mask, nullptr);
    }
    for (int i = 0; i < kOperations; ++i) {
        OperationRecord record = bench::ThreeYearsOperation(i, kOperations);
        record.amount = (i % 3 == 0 ? 1.0 : -1.0) * (10.0 + i % 97);
        record.categoryId = int16_t(1 + i % kCategories);
        record.state = uint8_t(i % 3);
        int32_t position = 0;
        compte.AddOperation(record, position, false);
    }
}

// The settings of the balances: 24 months from January 2023, mode 5, objectives shown.
VRLModulePeriodPrefs BalancePrefs()
{
    VRLModulePeriodPrefs prefs;
    InitModulePeriodPrefs(prefs);
    CPMonthPeriod period;
    period.SetStart(MakeDate(1, 1, 2023));
    period.SetMonthCount(24);
    prefs.periodStart = StoredDate(period.GetStart());
    prefs.periodEnd = StoredDate(period.GetEnd());
    prefs.columns = kModePeriodesN2;
    prefs.byte8 = 1;
    return prefs;
}

// A report module with its views, started as its window would start it.
template <class Module> using Shown = bench::ShownReport<Module>;

std::unique_ptr<Shown<VRLCompteBilan>> OpenCompteBilan(VRLCompte& compte)
{
    auto bilan = std::make_unique<Shown<VRLCompteBilan>>(&compte, kBilanGeneral, compte.GetCategoriesSet(), false);
    bilan->SetUpWindow();
    bilan->GetViews().Paint();
    return bilan;
}

std::unique_ptr<Shown<VRLUserBilan>> OpenUserBilan(VRLUserPreferences& groupe)
{
    auto bilan = std::make_unique<Shown<VRLUserBilan>>(&groupe, uint8_t(0), groupe.GetCategoriesSet(), false);
    bilan->SetUpWindow();
    bilan->GetViews().Paint();
    return bilan;
}

std::unique_ptr<Shown<VRLCompteFiltres>> OpenCompteFiltres(VRLCompte& compte)
{
    auto filtres = std::make_unique<Shown<VRLCompteFiltres>>(&compte, false);
    filtres->Open();
    filtres->GetViews().Paint();
    return filtres;
}

// The group, its container and its ten open accounts, made once per run.
class BenchGroupe : public bench::BenchGroupAccounts {
public:
    BenchGroupe() : BenchGroupAccounts("balance-bench")
    {
        port::gui::EnsureApplication();
        Groupe().SetAmountDecimals(2);
        Groupe().Open(false, false);
        for (int n = 1; n <= kCategories; ++n) {
            Str255 name = CategoryName(n);
            Groupe().GetCategoriesSet().AddRecord(int16_t(n), name, CategoryRecord(n), nullptr);
        }
        Groupe().SetBilanPrefs(0, BalancePrefs());
        AddComptes(kComptes, FillCompte);
        Compte(0).SetBilanPrefs(0, BalancePrefs());
        VRLCompteFiltresPrefs filtres;
        InitModulePeriodPrefsB(filtres);
        filtres.period = BalancePrefs();
        filtres.period.columns = kModeMontants;
        Compte(0).SetFiltresPrefs(filtres);
        Groupe().GetTotaux().EnableCategories();
    }
};

BenchGroupe& Groupe()
{
    static BenchGroupe groupe;
    return groupe;
}

void AccountBalanceOpening(benchmark::State& state)
{
    VRLWinCompte& compte = Groupe().Compte(0);
    double opening = 1e9, repaint = 1e9, rebuildTable = 1e9;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        auto bilan = OpenCompteBilan(compte);
        const double seconds = Seconds(start);
        opening = std::min(opening, seconds);
        repaint = std::min(repaint, BestSeconds([&] { bilan->GetViews().cells->PaintNow(); }, 5));
        rebuildTable = std::min(rebuildTable, BestSeconds([&] { bilan->GetTable().TableChanged(); }, 3));
        state.SetIterationTime(seconds);
    }
    state.counters["table_rebuild_repaints"] = repaint > 0 ? rebuildTable / repaint : 0;
    state.counters["repaints"] = repaint > 0 ? opening / repaint : 0;
    state.counters["goal_met"] = opening <= 3 * repaint ? 1 : 0;
}

void ModifiedOperationWithBothBalances(benchmark::State& state)
{
    BenchGroupe& groupe = Groupe();
    VRLWinCompte& compte = groupe.Compte(0);
    auto bilan = OpenCompteBilan(compte);
    auto global = OpenUserBilan(groupe.Groupe());
    const double repaint = BestSeconds([&] { bilan->GetViews().cells->PaintNow(); }, 5);
    double change = 1e9;
    int step = 0;
    for (auto _ : state) {
        OperationRecord record;
        int32_t position = 0;
        compte.GetNthOperation(int16_t(kOperations / 2), record, position);
        record.amount += ++step % 2 == 0 ? 1.0 : -1.0;
        const Clock::time_point start = Clock::now();
        compte.ModifyOperation(position, record);
        bilan->GetViews().cells->PaintNow();
        global->GetViews().cells->PaintNow();
        const double seconds = Seconds(start);
        change = std::min(change, seconds);
        state.SetIterationTime(seconds);
    }
    state.counters["repaints"] = repaint > 0 ? change / repaint : 0;
    state.counters["goal_met"] = change <= 3 * repaint ? 1 : 0;
}

void GroupBalanceOpening(benchmark::State& state)
{
    VRLUserTotaux& totaux = Groupe().Groupe().GetTotaux();
    double opening = 1e9, rebuild = 1e9;
    for (auto _ : state) {
        totaux.ResetDimension(kDimCategories);
        Clock::time_point start = Clock::now();
        totaux.RebuildDimension(kDimCategories);
        rebuild = std::min(rebuild, Seconds(start));
        // As before the group's first balance: the categories not kept, built on the first read.
        totaux.SetMaintained(kDimCategories, false);
        totaux.ResetDimension(kDimCategories);
        start = Clock::now();
        auto bilan = OpenUserBilan(Groupe().Groupe());
        const double seconds = Seconds(start);
        opening = std::min(opening, seconds);
        state.SetIterationTime(seconds);
    }
    const double kept = BestSeconds([&] { OpenUserBilan(Groupe().Groupe()); }, 3);
    state.counters["rebuilds"] = rebuild > 0 ? opening / rebuild : 0;
    state.counters["kept_rebuilds"] = rebuild > 0 ? kept / rebuild : 0;
    state.counters["goal_met"] = opening <= 1.2 * rebuild ? 1 : 0;
}

void FilterReportOpening(benchmark::State& state)
{
    VRLWinCompte& compte = Groupe().Compte(0);
    VRLTotaux& totaux = *compte.GetTotaux();
    double opening = 1e9, rebuild = 1e9;
    for (auto _ : state) {
        totaux.ResetDimension(kDimFiltres);
        Clock::time_point start = Clock::now();
        totaux.RebuildDimension(kDimFiltres);
        rebuild = std::min(rebuild, Seconds(start));
        // The account keeps its filters' months up to date: the report reads them.
        start = Clock::now();
        auto filtres = OpenCompteFiltres(compte);
        const double seconds = Seconds(start);
        opening = std::min(opening, seconds);
        state.SetIterationTime(seconds);
    }
    state.counters["rebuilds"] = rebuild > 0 ? opening / rebuild : 0;
    state.counters["goal_met"] = opening <= 1.2 * rebuild ? 1 : 0;
}

} // namespace

BENCHMARK(AccountBalanceOpening)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(ModifiedOperationWithBothBalances)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(GroupBalanceOpening)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(FilterReportOpening)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
