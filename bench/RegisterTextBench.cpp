// Paste into the register of an account file: 2,000 and then 10,000 operations of
// tab-separated text (every second one followed by one split line) pasted into a new ".CPT"
// whose register is open with its grid, then undone and redone. Printed per operation for each
// size, with the ratio of the large to the small (goal: within 1.5 for paste, undo and redo).

#include "bench/BenchAccounts.h"
#include "foundation/CPActionHandler.h"
#include "foundation/CPClipboard.h"
#include "foundation/CPScriptedDialogServices.h"
#include "model/group/VRLContainer.h"
#include "model/group/tests/MemoryGroupe.h"
#include "modules/register/VRLCompteAction.h"
#include "modules/register/VRLListHeaderView.h"
#include "modules/register/VRLListPasteAction.h"
#include "modules/register/VRLListView.h"
#include "modules/register/VRLWinCompteList.h"
#include "platform/win/VRLWinCompte.h"
#include "port/gui/GuiApplication.h"
#include "port/gui/ViewWindow.h"
#include "port/sys/TextEncoding.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// `count` operation lines of the default 18 columns; every second one has one split line.
std::string PasteText(int count)
{
    // Both kinds of line have 17 tabs, hence 18 columns; a split line leaves its date empty. The
    // last column of an operation is 1 when a split line follows. Operation 30 gives "3/7/07",
    // "Opération 30", "Catégorie 30", "-40,50" and 1, then its split line.
    std::string text;
    for (int i = 0; i < count; ++i) {
        const bool split = i % 2 == 0;
        text += std::to_string(1 + i % 28) + "/" + std::to_string(1 + i % 12) + "/07\t\tOpération " +
                std::to_string(i % 500) + "\t\tCatégorie " + std::to_string(i % 40) + "\t\t\t\t\t-" +
                std::to_string(10 + i % 97) + ",50\t\t\t\t\t\t\t\t" + (split ? "1" : "0") + "\r\n";
        if (split)
            text += "\t\tpart\t\tCatégorie 1\t\t\t\t\t-5\t\t\t\t\t\t\t\t\r\n";
    }
    return text;
}

// In seconds; holds one run's times, and also the sums over the iterations in RegisterPaste.
struct Timings {
    double paste = 0;
    double undo = 0;
    double redo = 0;
};

// A new account file with its register and grid in an off-screen window.
Timings PasteUndoRedo(int count)
{
    // Declared outside the inner block, so the account and window are gone before the folder is.
    const bench::BenchFolder folder("register-text-bench");
    Timings timings;
    {
        auto compte = bench::OpenBenchCompte(folder.Spec("Coller.CPT"));
        port::gui::ViewWindow top(nullptr, {0, 0, 1024, 768}, nullptr);
        auto* list = new VRLWinCompteList(compte.get()); // the account deletes it
        // The panes receive pointers to the account, the list and the window, so they must not
        // outlive them.
        std::vector<std::unique_ptr<CPPane>> panes;
        panes.push_back(std::make_unique<VRLListHeaderView>(compte.get(), list, &top,
                                                            port::gui::DeviceRect{0, 0, 1008, 17}, 3));
        panes.push_back(std::make_unique<VRLListView>(compte.get(), list, &top,
                                                      port::gui::DeviceRect{0, 17, 1024, 768}, 2));
        list->OpenWindow();

        // The text is built, converted to Windows-1252 and put on the clipboard before the clock
        // starts, so the paste measure excludes this work.
        GetClipboard().PutText(port::Utf8ToWin1252(PasteText(count)));
        CPScriptedDialogServices dialogs;
        // The answer is scripted ahead of the paste, as nobody is there to reply to a question.
        dialogs.AnswerYes();
        CPActionHandler& handler = list->GetUndoHandler();
        Clock::time_point start = Clock::now();
        PostCompteAction(handler, std::make_unique<VRLListPasteAction>(*list));
        timings.paste = Seconds(start);
        // Taken from the paste's own result, split lines included if listed, to compare with the
        // list after the redo.
        const int32_t rows = list->CountRows();
        start = Clock::now();
        handler.UndoLastAction();
        timings.undo = Seconds(start);
        start = Clock::now();
        handler.RedoLastAction();
        timings.redo = Seconds(start);
        // The operation count is checked against what was asked for, the row count against what
        // the paste produced. A difference is printed and the times are still used.
        if (list->CountRows() != rows || compte->GetOperationCount() != count)
            std::fprintf(stderr, "RegisterTextBench: the redo did not list the %d operations again\n", count);
        // Removes the panes while the window, list and account they point to still exist.
        panes.clear();
    }
    return timings;
}

void RegisterPaste(benchmark::State& state)
{
    // The application, container and group are set up once, ahead of the loop, so no measure
    // includes them.
    port::gui::EnsureApplication();
    VRLContainer container;
    container.Start();
    MemoryGroupe groupe;
    groupe.SetAmountDecimals(2);
    constexpr int kSmall = 2000;
    constexpr int kLarge = 10000;
    Timings small, large;
    for (auto _ : state) {
        const Timings s = PasteUndoRedo(kSmall);
        const Timings l = PasteUndoRedo(kLarge);
        small.paste += s.paste;
        small.undo += s.undo;
        small.redo += s.redo;
        large.paste += l.paste;
        large.undo += l.undo;
        large.redo += l.redo;
        // The time reported by the benchmark is the large paste; undo and redo appear as counters.
        state.SetIterationTime(l.paste);
    }
    const double iterations = double(state.iterations());
    // Microseconds per operation, averaged over the iterations; split lines are not counted in the
    // divisor. A total of 0.6 s over 3 iterations of 2,000 operations gives 0.6 / 3 / 2000 * 1e6 =
    // 100.
    auto perLine = [&](double total, int count) { return total / iterations / count * 1e6; };
    state.counters["paste_us_2000"] = perLine(small.paste, kSmall);
    state.counters["paste_us_10000"] = perLine(large.paste, kLarge);
    // Close to 1 when the cost per operation stays the same at five times the size; a cost growing
    // with the square would give about 5.
    state.counters["paste_ratio"] = perLine(large.paste, kLarge) / perLine(small.paste, kSmall);
    state.counters["undo_us_2000"] = perLine(small.undo, kSmall);
    state.counters["undo_us_10000"] = perLine(large.undo, kLarge);
    state.counters["redo_us_10000"] = perLine(large.redo, kLarge);
    state.counters["undo_ratio"] = perLine(large.undo, kLarge) / perLine(small.undo, kSmall);
    state.counters["redo_ratio"] = perLine(large.redo, kLarge) / perLine(small.redo, kSmall);
}

} // namespace

BENCHMARK(RegisterPaste)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
