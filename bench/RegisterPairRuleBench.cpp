// Whole commands of the register, as its window runs them (the register with its panes in an
// off-screen window, each store through the register's action and the pair's rule), against the
// QIF import of the same number of transactions into an empty account in the same run:
// - the import (Fichier > Importer… of a ".QIF") into an empty account, and into one already
//   holding as many;
// - "Effacer" of a tenth and of every one of the operations;
// - Annuler and Refaire of each import and of each "Effacer".
// Each is measured at 3,000 and at 30,000 transactions. Then the account file's size and the time
// of each step through Annuler and Refaire several deep, of the import of 30,000 transactions and
// of "Effacer" of all of them (`UndoRedoDepth`): the size against the file after the import
// (`<command>_size_growth`, 1 when it follows the live operations) and the last Refaire's time
// against the first's. Goals: each within a small factor of the
// import of as many transactions (`<measure>_to_import_<n>`; a tenth's "Effacer" against the
// import of a tenth), and the cost per transaction at 30,000 within 1.5 times the one at 3,000
// (`<measure>_growth`: the work, not its square). Only calls the register has had for several
// rounds, so that the same source measures the previous code beside the current one.

#include "bench/BenchAccounts.h"
#include "bench/BenchDesktop.h"
#include "bench/BenchQif.h"
#include "bench/BenchQuick.h"
#include "bench/BenchRegisterWindow.h"
#include "foundation/CPActionHandler.h"
#include "modules/common/VRLModule.h"
#include "modules/register/ListDataItems.h"
#include "modules/register/VRLCompteList.h"
#include "platform/win/VRLWinCompte.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>

namespace {

using Clock = std::chrono::steady_clock;

const int kSmall = bench::Sized(3000);
const int kLarge = bench::Sized(30000);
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
    double FileMegabytes() const
    {
        return double(std::filesystem::file_size(mFolder.Path() + "/Courant.CPT")) / (1024.0 * 1024.0);
    }
    double Command(int32_t command)
    {
        const Clock::time_point start = Clock::now();
        List().ObeyCommand(command);
        return Seconds(start);
    }
    // The first `count` operations selected, as a person extends a selection (the rows of
    // split lines shown under their operation left out: Effacer takes them with it).
    void Select(int count)
    {
        VRLListView& view = *List().listView;
        view.SelectAll(count >= Count());
        const int32_t rows = List().CountRows();
        for (int32_t row = 1, selected = 0; count < Count() && selected < count && row <= rows; ++row) {
            if (List().GetRowKind(row) != kRowOperation)
                continue;
            view.SelectRow(row - 1, true);
            ++selected;
        }
    }

private:
    bench::BenchFolder mFolder;
    CPFileSpec mFile;
    std::unique_ptr<VRLWinCompte> mCompte;
    std::unique_ptr<bench::BenchRegisterWindow> mWindow;
};

// The measures of one size, in the order they are reported.
enum Measure {
    kImport, // into an empty account: the floor of every ratio
    kImportUndo,
    kImportRedo,
    kImportFull, // into an account holding as many
    kImportFullUndo,
    kImportFullRedo,
    kErasePart, // "Effacer" of a tenth of the operations
    kErasePartUndo,
    kErasePartRedo,
    kErase, // "Effacer" of every operation
    kEraseUndo,
    kEraseRedo,
    kMeasures
};

constexpr const char* kNames[kMeasures] = {"import",      "import_undo",      "import_redo",
                                           "import_full", "import_full_undo", "import_full_redo",
                                           "erase_tenth", "erase_tenth_undo", "erase_tenth_redo",
                                           "erase_all",   "erase_all_undo",   "erase_all_redo"};

struct Figures {
    double seconds[kMeasures] = {};
};

void Check(bool ok, const char* what, int count)
{
    if (!ok)
        std::fprintf(stderr, "RegisterPairRuleBench: %s at %d\n", what, count);
}

std::string QifOf(int count)
{
    return bench::QifText(count, kCategories, [](int i) {
        return std::to_string(1 + i % 28) + "/" + std::to_string(1 + i % 12) + "/07";
    });
}

Figures MeasureAt(int count)
{
    const std::string qif = QifOf(count);
    Figures f;
    double* t = f.seconds;
    {
        Session s(qif);
        t[kImport] = s.Import();
        Check(s.Count() == count, "import", count);
        t[kImportUndo] = s.Command(CPActionHandler::kCmdUndo);
        Check(s.Count() == 0, "undo of the import", count);
        t[kImportRedo] = s.Command(CPActionHandler::kCmdUndo);
        Check(s.Count() == count, "redo of the import", count);
        t[kImportFull] = s.Import();
        Check(s.Count() == 2 * count, "import into a full account", count);
        t[kImportFullUndo] = s.Command(CPActionHandler::kCmdUndo);
        Check(s.Count() == count, "undo of the second import", count);
        t[kImportFullRedo] = s.Command(CPActionHandler::kCmdUndo);
        Check(s.Count() == 2 * count, "redo of the second import", count);
    }
    for (const int part : {count / 10, count}) {
        Session s(qif);
        s.Import();
        s.Select(part);
        double* erase = t + (part == count ? kErase : kErasePart);
        erase[0] = s.Command(kCmdClear);
        Check(s.Count() == count - part, "Effacer", count);
        erase[1] = s.Command(CPActionHandler::kCmdUndo);
        Check(s.Count() == count, "undo of Effacer", count);
        erase[2] = s.Command(CPActionHandler::kCmdUndo);
        Check(s.Count() == count - part, "redo of Effacer", count);
    }
    return f;
}

// The work each measure does, in transactions, at a size: what its import floor imports.
int WorkOf(int measure, int count)
{
    return measure >= kErasePart && measure <= kErasePartRedo ? count / 10 : count;
}

void RegisterPairRule(benchmark::State& state)
{
    const bench::BenchDesktop desktop;
    Figures tenth, small, large;
    for (auto _ : state) {
        // The import of a tenth of the small size is the floor of the small size's tenth.
        tenth = MeasureAt(kSmall / 10);
        small = MeasureAt(kSmall);
        large = MeasureAt(kLarge);
        state.SetIterationTime(large.seconds[kImport]);
    }
    // The import floor of `work` transactions in this run.
    const auto floor = [&](int work) {
        return work == kLarge   ? large.seconds[kImport]
               : work == kSmall ? small.seconds[kImport]
                                : tenth.seconds[kImport];
    };
    for (int m = 0; m < kMeasures; ++m) {
        const std::string name = kNames[m];
        for (const auto& [count, figures] :
             {std::pair<int, const Figures*>{kSmall, &small}, {kLarge, &large}}) {
            const double seconds = figures->seconds[m];
            const std::string size = std::to_string(count);
            state.counters[name + "_ms_" + size] = seconds * 1e3;
            if (m != kImport)
                state.counters[name + "_to_import_" + size] = seconds / floor(WorkOf(m, count));
        }
        // Per transaction at 30,000 against 3,000: 1 when the cost grows with the work.
        state.counters[name + "_growth"] =
            (large.seconds[m] / WorkOf(m, kLarge)) / (small.seconds[m] / WorkOf(m, kSmall));
    }
}

// The import of 30,000 transactions, then "Effacer" of all of them, each followed by Annuler and
// Refaire three times: the file's size after each step and the times of the steps.
void UndoRedoDepth(benchmark::State& state)
{
    const bench::BenchDesktop desktop;
    constexpr int kRounds = 3;
    const std::string qif = QifOf(kLarge);
    for (auto _ : state) {
        for (const bool erase : {false, true}) {
            const std::string name = erase ? "erase_all" : "import";
            Session s(qif);
            double seconds = s.Import();
            if (erase) {
                s.Select(kLarge);
                seconds = s.Command(kCmdClear);
                Check(s.Count() == 0, "Effacer", kLarge);
            }
            const double first = s.FileMegabytes();
            double firstRedo = 0;
            double lastRedo = 0;
            double lastUndo = 0;
            for (int round = 1; round <= kRounds; ++round) {
                lastUndo = s.Command(CPActionHandler::kCmdUndo);
                lastRedo = s.Command(CPActionHandler::kCmdUndo);
                if (round == 1)
                    firstRedo = lastRedo;
            }
            Check(s.Count() == (erase ? 0 : kLarge), "Annuler and Refaire", kLarge);
            const double last = s.FileMegabytes();
            state.counters[name + "_mb"] = first;
            state.counters[name + "_mb_after_" + std::to_string(kRounds) + "_rounds"] = last;
            state.counters[name + "_size_growth"] = last / first;
            state.counters[name + "_ms"] = seconds * 1e3;
            state.counters[name + "_last_undo_ms"] = lastUndo * 1e3;
            state.counters[name + "_last_redo_ms"] = lastRedo * 1e3;
            state.counters[name + "_redo_growth"] = firstRedo > 0 ? lastRedo / firstRedo : 0;
            if (!erase)
                state.SetIterationTime(seconds);
        }
    }
}

} // namespace

BENCHMARK(RegisterPairRule)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(UndoRedoDepth)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
