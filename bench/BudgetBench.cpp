// Speed of the group budget over ten account files of 30,000 operations each, all taking part
// in the budget, their categories under 40 budget lines, shown over 24 months in mode 6
// (periods N, N-1, N-2) in a 1024 x 768 view. Built once in a temporary folder outside the
// timing. Ratios against baselines of the same run:
// (1) opening (module, table views, first paint) over the group totals' rebuild of the budget
//     lines (goal: at most 1.2);
// (2) one operation modified while the budget is open (totals, refill, repaint) over a repaint
//     of the visible grid alone (goal: at most 3);
// (3) a formula applied to the 40 x 24 cells, and its undo, each over the same 960 budgeted
//     amounts set directly (goal: at most 3 each).

#include "bench/BenchAccounts.h"
#include "foundation/CPHandleStream.h"
#include "foundation/CPStreamResourceStorage.h"
#include "foundation/DateFunctions.h"
#include "foundation/Str255.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/OperationRecord.h"
#include "model/account/ResourceSetRecords.h"
#include "model/group/GroupListSets.h"
#include "model/group/VRLUserTotaux.h"
#include "modules/reports/budget/VRLBudgetActions.h"
#include "modules/reports/budget/VRLUserBudget.h"
#include "modules/reports/budget/VRLUserBudgetTable.h"
#include "modules/reports/views/VRLTableView.h"
#include "port/gui/ViewWindow.h"
#include "ui/views/CPTableHeaderView.h"
#include "ui/views/CPTableSelection.h"
#include "ui/views/CPTableTopLeftView.h"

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
constexpr int kPostes = 40;
// Must agree with the period set in BenchGroupe, January 2023 to December 2024, and with the
// columns selected in the formula benchmark.
constexpr uint32_t kMonths = 24;
constexpr int16_t kMode = 6;
constexpr int32_t kViewWidth = 1024;
constexpr int32_t kViewHeight = 768;
constexpr uint16_t kStartYear = 2023;

double Seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The fastest of `repeats` runs, which leaves out those slowed by other work on the machine. With
// no repeat the result stays at 1e9.
template <typename F> double BestSeconds(F&& run, int repeats)
{
    double best = 1e9;
    for (int i = 0; i < repeats; ++i) {
        const auto start = Clock::now();
        run();
        best = std::min(best, Seconds(start));
    }
    return best;
}

// The accounts and the group both take their names from here, so that category n is the same one
// on both sides. The formula benchmark finds the budget lines through these names too.
Str255 CategoryName(int n)
{
    return Str255::FromUtf8("Catégorie " + std::to_string(n));
}

// One category a budget line; three years of operations from 2022.
void FillCompte(VRLWinCompte& compte)
{
    CPResourceSet& categories = compte.GetCategoriesSet();
    for (int n = 1; n <= kPostes; ++n) {
        Str255 name = CategoryName(n);
        Categorie categorie;
        categories.AddRecord(int16_t(n), name, &categorie, int32_t(sizeof categorie), nullptr);
    }
    for (int i = 0; i < kOperations; ++i) {
        OperationRecord record = bench::ThreeYearsOperation(i, kOperations);
        // One in three is a credit: i = 0 gives 10, i = 1 gives -11, i = 99 gives 12.
        record.amount = (i % 3 == 0 ? 1.0 : -1.0) * (10.0 + i % 97);
        // Ids run 1 to 40 and start again: i = 39 gives 40, i = 40 gives 1. Each category thus
        // gets 750 operations per account.
        record.categoryId = int16_t(1 + i % kPostes);
        record.state = uint8_t(i % 3);
        int32_t position = 0;
        compte.AddOperation(record, position, false);
    }
}

class BenchGroupe : public bench::BenchGroupAccounts {
public:
    BenchGroupe() : BenchGroupAccounts("budget-bench")
    {
        Groupe().Open(false, false);
        // Each category gets a budget line of its own, 40 in all, before the accounts are added. A
        // failure ends the run, since the ratios would otherwise be measured on a smaller budget.
        for (int n = 1; n <= kPostes; ++n) {
            Str255 name = CategoryName(n);
            const Categorie categorie;
            Groupe().GetCategoriesSet().AddRecord(int16_t(n), name, categorie, nullptr);
            if (!Groupe().SetCategoriePoste(name, Str255::FromUtf8("Poste " + std::to_string(n)), true))
                std::abort();
        }
        AddComptes(kComptes, FillCompte);
        Groupe().GetTotaux().EnablePostes();
        // The preferences are read first and written back whole, so the fields not set here keep
        // their values.
        BudgetPrefs prefs;
        Groupe().GetBudgetPrefs(prefs);
        prefs.columns = kMode;
        prefs.periodStart = StoredDate(MakeDate(1, 1, kStartYear));
        // The end is given as the first day of the last month, December 2024.
        prefs.periodEnd = StoredDate(MakeDate(1, 12, kStartYear + 1));
        Groupe().SetBudgetPrefs(prefs);
    }
};

BenchGroupe& Groupe()
{
    // Made at the first call and shared by the three benchmarks, which call it ahead of their
    // timed loops. What one of them changes in the accounts or the budgeted amounts is still there
    // for the next.
    static BenchGroupe groupe;
    return groupe;
}

// The budget module with its table view and sub-views, as its window holds them.
struct OpenBudget {
    std::unique_ptr<VRLUserBudget> module;
    // The stream, the storage and the settings are each built on the one before, so their order of
    // declaration matters.
    CPHandleStream stream{true, true};
    CPStreamResourceStorage storage{stream};
    VRLTablePrefsSet settings{storage};
    std::unique_ptr<port::gui::ViewWindow> top;
    std::unique_ptr<VRLTableView> view;
    std::unique_ptr<CPTableTopLeftView> corner;
    std::unique_ptr<CPTableHeaderView> columns;
    std::unique_ptr<CPTableHeaderView> rows;
    std::unique_ptr<VRLTableCellsView> cells;

    explicit OpenBudget(VRLUserPreferences& groupe)
    {
        module = std::make_unique<VRLUserBudget>(&groupe, false);
        const port::gui::DeviceRect all{0, 0, kViewWidth, kViewHeight};
        top = std::make_unique<port::gui::ViewWindow>(nullptr, all, nullptr);
        VRLUserBudgetTable& table = module->GetTable();
        view = std::make_unique<VRLTableView>(module.get(), &table, &settings, kBudgetModuleId, nullptr,
                                              top.get(), all, 1);
        // The corner, the headers and the cells are children of the table view's own window, not
        // of `top`.
        port::gui::ViewWindow* window = &view->GetViewWindow();
        corner = std::make_unique<CPTableTopLeftView>(view.get(), &module->GetTopLeft(), window, all, 2);
        columns = std::make_unique<CPTableHeaderView>(view.get(), kColumnHeaderOrientation,
                                                      &module->GetColumns(), window, all, 3);
        rows = std::make_unique<CPTableHeaderView>(view.get(), kRowHeaderOrientation, &module->GetRows(),
                                                   window, all, 4);
        cells = std::make_unique<VRLTableCellsView>(&table, view.get(), window, all, 5);
        view->FinishSetup();
        // The module gets its view before it opens, and the first paint ends the constructor, so
        // timing the construction times the whole opening.
        module->SetTableView(view.get());
        module->Open();
        PaintAll();
    }
    ~OpenBudget()
    {
        // The module lets go of the view before the view is deleted. The sub-views go before the
        // table view they point to, and the module last, since the views hold addresses of its
        // table and headers.
        module->SetTableView(nullptr);
        cells.reset();
        rows.reset();
        columns.reset();
        corner.reset();
        view.reset();
        module.reset();
    }
    void PaintAll()
    {
        corner->GetViewWindow().PaintNow();
        columns->GetViewWindow().PaintNow();
        rows->GetViewWindow().PaintNow();
        cells->GetViewWindow().PaintNow();
    }
    // The cells alone, without the corner and the headers: the baseline for a modified operation.
    void RepaintCells() { cells->GetViewWindow().PaintNow(true); }
};

void OpeningOverPostesRebuild(benchmark::State& state)
{
    VRLUserPreferences& groupe = Groupe().Groupe();
    VRLUserTotaux& totaux = groupe.GetTotaux();
    const double rebuild = BestSeconds([&] { totaux.RebuildDimension(kDimPostes); }, 5);
    double opening = 1e9;
    for (auto _ : state) {
        const auto start = Clock::now();
        // The time is read before this object goes out of scope, so closing the budget is not
        // counted.
        OpenBudget budget(groupe);
        const double elapsed = Seconds(start);
        opening = std::min(opening, elapsed);
        state.SetIterationTime(elapsed);
    }
    state.counters["rebuild_ms"] = rebuild * 1e3;
    state.counters["opening_ms"] = opening * 1e3;
    state.counters["ratio"] = opening / rebuild;
    // With a rebuild of 10 ms, the goal is met up to an opening of 12 ms. The best opening is set
    // against the best rebuild.
    state.counters["goal_met"] = opening <= 1.2 * rebuild ? 1 : 0;
}

void ModifiedOperationOverRepaint(benchmark::State& state)
{
    VRLUserPreferences& groupe = Groupe().Groupe();
    // Opened once and kept open through the loop, so each iteration measures the update of a
    // budget already on show.
    OpenBudget budget(groupe);
    const double repaint = BestSeconds([&] { budget.RepaintCells(); }, 20);
    VRLWinCompte& compte = Groupe().Compte(0);
    OperationRecord record;
    int32_t position = 0;
    compte.GetFirstOperation(record, position);
    double modified = 1e9;
    for (auto _ : state) {
        // The amount differs at each iteration, so there is always a real change to carry into the
        // totals. After ten iterations it stands 10 above its first value, and it is not put back.
        record.amount += 1.0;
        const auto start = Clock::now();
        compte.ModifyOperation(position, record);
        // All four views are painted here, while the baseline paints only the cells.
        budget.PaintAll();
        const double elapsed = Seconds(start);
        modified = std::min(modified, elapsed);
        state.SetIterationTime(elapsed);
    }
    state.counters["repaint_ms"] = repaint * 1e3;
    state.counters["modified_ms"] = modified * 1e3;
    state.counters["ratio"] = modified / repaint;
    state.counters["goal_met"] = modified <= 3 * repaint ? 1 : 0;
}

void FormulaAndUndoOverDirectAmounts(benchmark::State& state)
{
    VRLUserPreferences& groupe = Groupe().Groupe();
    VRLUserTotaux& totaux = groupe.GetTotaux();
    OpenBudget budget(groupe);
    // Replaces the mode 6 of the preferences for this module: the selection below takes columns 1
    // to 24 as one month each.
    budget.module->SetDisplayMode(2);
    std::vector<int16_t> ids;
    for (int n = 1; n <= kPostes; ++n) {
        int16_t id = 0;
        // The line's id is asked for by category name, not assumed to equal n.
        groupe.GetCategoriePosteId(CategoryName(n), id);
        ids.push_back(id);
    }
    // Writes 40 x 24 = 960 amounts. m = 0 is January 2023, m = 11 December 2023, m = 12 January
    // 2024 and m = 23 December 2024.
    auto setDirectly = [&](double amount) {
        for (const int16_t id : ids)
            for (uint32_t m = 0; m < kMonths; ++m)
                totaux.SetBudgetAmount(id, uint16_t(m % 12 + 1), uint16_t(kStartYear + m / 12), amount);
    };
    const double direct = BestSeconds([&] { setDirectly(100.0); }, 5);
    // Every month's column: the 40 x 24 cells of the budget lines (the Total row sets nothing).
    CPTableSelection& selection = *budget.view->GetSelection();
    // The first column is selected with no modifier, the others with Control so that they add to
    // it.
    selection.SelectColumn(1, 0);
    for (int16_t column = 2; column <= int16_t(kMonths); ++column)
        selection.SelectColumn(column, kModifierControl);
    double apply = 1e9, undo = 1e9;
    size_t changed = 0;
    for (auto _ : state) {
        // Each iteration starts again from 100, outside the timing, so the formula always has the
        // same work: 100 becomes 105, then the undo takes it back.
        setDirectly(100.0);
        VRLBudgetApplyAction action(*budget.module, budget.module->GetTable(), *budget.view,
                                    Str255::FromUtf8("Budgété()*1,05"));
        auto start = Clock::now();
        action.Do();
        changed = action.GetChanges().size();
        apply = std::min(apply, Seconds(start));
        start = Clock::now();
        action.Undo();
        undo = std::min(undo, Seconds(start));
        state.SetIterationTime(apply + undo);
    }
    state.counters["cells"] = double(changed);
    state.counters["direct_ms"] = direct * 1e3;
    state.counters["apply_ratio"] = apply / direct;
    state.counters["undo_ratio"] = undo / direct;
    // The count must be 960 as well: a formula that reached fewer cells would look fast without
    // doing the work.
    state.counters["goal_met"] =
        changed == ids.size() * kMonths && apply <= 3 * direct && undo <= 3 * direct ? 1 : 0;
}

} // namespace

// With manual time only the value given to SetIterationTime counts, so what the loops do between
// their clocks stays out of the report.
BENCHMARK(OpeningOverPostesRebuild)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(ModifiedOperationOverRepaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(FormulaAndUndoOverDirectAmounts)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
