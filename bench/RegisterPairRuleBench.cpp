// Whole commands of the register, as its window runs them (the register with its panes in an
// off-screen window, each store through the register's action and the pair's rule), against the
// QIF import of the same number of transactions into an empty account in the same run:
// - the import (Fichier > Importer… of a ".QIF") into an empty account, and into one already
//   holding as many;
// - "Effacer" of 3,000 and of every one of the operations;
// - Annuler and Refaire of the import and of each "Effacer".
// Goals: each within a small factor of the import, and the cost per transaction at 30,000
// within 1.5 times the one at 3,000 (the work, not its square).

#include "bench/BenchAccounts.h"
#include "bench/BenchQif.h"
#include "bench/BenchRegisterWindow.h"
#include "foundation/CPActionHandler.h"
#include "foundation/CPScriptedDialogServices.h"
#include "model/group/VRLContainer.h"
#include "model/group/tests/MemoryGroupe.h"
#include "modules/common/VRLModule.h"
#include "modules/register/VRLCompteList.h"
#include "platform/win/VRLWinCompte.h"
#include "port/gui/GuiApplication.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kSmall = 3000;
constexpr int kLarge = 30000;
constexpr int kCategories = 200;

double Seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// A new account file with its register window; the folder goes with it.
class Session {
public:
    explicit Session(const std::string& qif) : mFolder("register-pair-rule-bench")
    {
        std::ofstream(mFolder.Path() + "/Releve.QIF", std::ios::binary) << qif;
        mFile = mFolder.Spec("Releve.QIF");
        mCompte = bench::OpenBenchCompte(mFolder.Spec("Courant.CPT"), true);
        mWindow = std::make_unique<bench::BenchRegisterWindow>(*mCompte, bench::kAllPanes);
        mWindow->list->OpenWindow();
    }
    ~Session() { mWindow->Close(mCompte); }

    VRLCompteList& List() { return *mWindow->list; }
    int Count() { return int(mCompte->GetOperationCount()); }

    double Import()
    {
        const Clock::time_point start = Clock::now();
        List().ImportOperationsFile(mFile);
        return Seconds(start);
    }
    double Command(int32_t command)
    {
        const Clock::time_point start = Clock::now();
        List().ObeyCommand(command);
        return Seconds(start);
    }
    // The first `count` rows selected, as a person extends a selection.
    void Select(int count)
    {
        VRLListView& view = *List().listView;
        view.SelectAll(count >= Count());
        for (int row = 0; count < Count() && row < count; ++row)
            view.SelectRow(row, true);
    }

private:
    bench::BenchFolder mFolder;
    CPFileSpec mFile;
    std::unique_ptr<VRLWinCompte> mCompte;
    std::unique_ptr<bench::BenchRegisterWindow> mWindow;
};

struct Figures {
    double import = 0, importUndo = 0, importRedo = 0, importFull = 0, importFullUndo = 0;
    double erase = 0, eraseUndo = 0, eraseRedo = 0;       // every operation
    double erasePart = 0, erasePartUndo = 0, erasePartRedo = 0; // 3,000 of them
};

void Check(bool ok, const char* what, int count)
{
    if (!ok)
        std::fprintf(stderr, "RegisterPairRuleBench: %s at %d\n", what, count);
}

Figures Measure(int count)
{
    const std::string qif = bench::QifText(count, kCategories, [](int i) {
        return std::to_string(1 + i % 28) + "/" + std::to_string(1 + i % 12) + "/07";
    });
    Figures f;
    {
        Session s(qif);
        f.import = s.Import();
        Check(s.Count() == count, "import", count);
        f.importUndo = s.Command(CPActionHandler::kCmdUndo);
        Check(s.Count() == 0, "undo of the import", count);
        f.importRedo = s.Command(CPActionHandler::kCmdUndo);
        Check(s.Count() == count, "redo of the import", count);
        f.importFull = s.Import();
        Check(s.Count() == 2 * count, "import into a full account", count);
        f.importFullUndo = s.Command(CPActionHandler::kCmdUndo);
        Check(s.Count() == count, "undo of the second import", count);
    }
    for (const int part : {std::min(kSmall, count), count}) {
        Session s(qif);
        s.Import();
        s.Select(part);
        const double erase = s.Command(kCmdClear);
        Check(s.Count() == count - part, "Effacer", count);
        const double undo = s.Command(CPActionHandler::kCmdUndo);
        Check(s.Count() == count, "undo of Effacer", count);
        const double redo = s.Command(CPActionHandler::kCmdUndo);
        Check(s.Count() == count - part, "redo of Effacer", count);
        if (part == count) {
            f.erase = erase, f.eraseUndo = undo, f.eraseRedo = redo;
        } else {
            f.erasePart = erase, f.erasePartUndo = undo, f.erasePartRedo = redo;
        }
    }
    return f;
}

void RegisterPairRule(benchmark::State& state)
{
    port::gui::EnsureApplication();
    VRLContainer container;
    container.Start();
    MemoryGroupe groupe;
    groupe.SetAmountDecimals(2);
    CPScriptedDialogServices dialogs;
    Figures small, large;
    for (auto _ : state) {
        small = Measure(kSmall);
        large = Measure(kLarge);
        state.SetIterationTime(large.import);
    }
    const auto ms = [](double seconds) { return seconds * 1e3; };
    state.counters["import_ms_30000"] = ms(large.import);
    state.counters["import_undo_ms_30000"] = ms(large.importUndo);
    state.counters["import_redo_ms_30000"] = ms(large.importRedo);
    state.counters["import_full_ms_30000"] = ms(large.importFull);
    state.counters["import_full_undo_ms_30000"] = ms(large.importFullUndo);
    state.counters["erase_ms_3000_of_30000"] = ms(large.erasePart);
    state.counters["erase_undo_ms_3000_of_30000"] = ms(large.erasePartUndo);
    state.counters["erase_redo_ms_3000_of_30000"] = ms(large.erasePartRedo);
    state.counters["erase_ms_30000"] = ms(large.erase);
    state.counters["erase_undo_ms_30000"] = ms(large.eraseUndo);
    state.counters["erase_redo_ms_30000"] = ms(large.eraseRedo);
    // Against the import into the empty account.
    state.counters["undo_to_import"] = large.importUndo / large.import;
    state.counters["redo_to_import"] = large.importRedo / large.import;
    state.counters["full_import_to_import"] = large.importFull / large.import;
    state.counters["erase_to_import"] = large.erase / large.import;
    state.counters["erase_undo_to_import"] = large.eraseUndo / large.import;
    state.counters["erase_redo_to_import"] = large.eraseRedo / large.import;
    // Per transaction at 30,000 against 3,000: 1 when the cost grows with the work.
    const auto growth = [](double large, double small) { return (large / kLarge) / (small / kSmall); };
    state.counters["import_growth"] = growth(large.import, small.import);
    state.counters["import_undo_growth"] = growth(large.importUndo, small.importUndo);
    state.counters["import_redo_growth"] = growth(large.importRedo, small.importRedo);
    state.counters["erase_growth"] = growth(large.erase, small.erase);
    state.counters["erase_undo_growth"] = growth(large.eraseUndo, small.eraseUndo);
}

} // namespace

BENCHMARK(RegisterPairRule)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
