// The ledger book's print preview opened until page 1 shows, over five open accounts of 3,000
// operations (15,000) and of 30,000 (150,000), six years, ordering 1 (category, then month): the
// book counted as a preview counts it (lines collected and sorted, page 1 laid out), the preview
// made with its two views in a 640 x 760 window, page 1 recorded and the view painted into an
// image. Goal: the time at 150,000 at most twice the time at 15,000 ("ratio"). Also printed:
// the pages of the whole book, the page pictures the preview keeps and their drawing calls, and
// the growth of the process's resident memory while the preview opened (of which the book's
// own lines, 40 bytes each). The floor of that path, in the same run: one plain walk that reads
// every operation of the five accounts at each size, and page 1 alone (laid out into a picture
// as the preview records it, and the view's first paint of it); "floor_ratio" is the walk at
// 150,000 with page 1 against the whole path at 15,000: above 2, no path that reads every
// operation before page 1 can meet the goal.

#include "bench/BenchLedgerGroup.h"
#include "foundation/DateFunctions.h"
#include "foundation/Str255.h"
#include "modules/reports/ledger/VRLLivreDizorod.h"
#include "port/gui/OffscreenImage.h"
#include "port/gui/PainterContext.h"
#include "port/gui/Picture.h"
#include "port/gui/PrinterSystem.h"
#include "port/gui/ViewWindow.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/CPPrintFormat.h"
#include "ui/views/CPPrintPage.h"
#include "ui/views/CPPrintPreview.h"
#include "ui/views/CPPrintPreviewView.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kComptes = 5;
constexpr int kRounds = 5;
constexpr int32_t kWidth = 640;
constexpr int32_t kHeight = 760;

// Five accounts of `operations` each, spread over three years; the book over six years.
class PreviewLedger : public bench::BenchLedgerGroup {
public:
    explicit PreviewLedger(int operations)
        : BenchLedgerGroup("ledger-preview-bench", kComptes, operations, MakeDate(1, 1, 2020),
                           MakeDate(31, 12, 2025))
    {
    }
};

double Seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Page 1 of a counted book laid out into a picture, as the preview records it.
double RecordFirstPage(VRLLivreDizorod& book, const CPPrintFormat& format)
{
    port::gui::OffscreenImage measureImage(1, 1);
    port::gui::PainterContext measure(measureImage);
    port::gui::PictureRecorder recorder(&measure);
    CPGraphicEnv env;
    InitGraphicEnv(env, &recorder);
    CPPrintPage page(&env, 1, 1, 1);
    const Clock::time_point start = Clock::now();
    book.DrawPrintPage(nullptr, &page, env, format.GetPageRect());
    benchmark::DoNotOptimize(recorder.Finish());
    return Seconds(start);
}

struct PaintedPreviewView : CPPrintPreviewView {
    using CPPrintPreviewView::CPPrintPreviewView;
    using CPPrintPreviewView::Paint;
};

double ResidentMegabytes()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

struct Opening {
    double seconds = 1e9;
    double walkSeconds = 1e9;
    double paintSeconds = 1e9; // page 1 laid out and the view's first paint of it
    double residentGrowth = 0;
    int pagesCounted = 0;
    int pages = 0;
    size_t keptPictures = 0;
    size_t keptCalls = 0;
};

// The preview of the book opened until page 1 is painted; the fastest of the rounds.
Opening OpenPreview(int operations)
{
    PreviewLedger ledger(operations);
    port::gui::ViewWindow top(nullptr, {0, 0, kWidth, kHeight}, nullptr);
    port::gui::OffscreenImage image(kWidth, kHeight);
    Opening opening;
    for (int round = 0; round < kRounds; ++round) {
        const Clock::time_point walkStart = Clock::now();
        benchmark::DoNotOptimize(ledger.WalkOperations());
        opening.walkSeconds = std::min(opening.walkSeconds, Seconds(walkStart));
        const double residentBefore = ResidentMegabytes();
        const Clock::time_point start = Clock::now();
        VRLLivreDizorod book(ledger.Groupe(), ledger.mParams, &ledger.mFormat);
        auto preview = std::make_unique<CPPrintPreview>(0, &book, ledger.mFormat, Str255::FromUtf8("Livre"));
        auto scroller = std::make_unique<CPPrintPreviewScrollerView>(
            preview.get(), &top, port::gui::DeviceRect{0, 0, kWidth, kHeight}, 1);
        auto view = std::make_unique<PaintedPreviewView>(preview.get(), &scroller->GetViewWindow(),
                                                         port::gui::DeviceRect{0, 0, kWidth, kHeight}, 2);
        preview->RecordPages();
        const Clock::time_point paintStart = Clock::now();
        {
            port::gui::PainterContext context(image);
            view->Paint(context);
        }
        const double viewPaint = Seconds(paintStart);
        opening.seconds = std::min(opening.seconds, Seconds(start));
        opening.paintSeconds =
            std::min(opening.paintSeconds, RecordFirstPage(book, ledger.mFormat) + viewPaint);
        // The first round's growth: later rounds reuse the memory the first one freed.
        if (round == 0)
            opening.residentGrowth = ResidentMegabytes() - residentBefore;
        opening.pagesCounted = preview->GetPageCount();
        opening.keptPictures = preview->GetKeptPictureCount();
        opening.keptCalls = preview->GetPicture(1)->Calls().size();
        preview->FinishCount();
        opening.pages = preview->GetPageCount();
        view.reset();
        scroller.reset();
    }
    return opening;
}

void LedgerPreviewFirstPage(benchmark::State& state)
{
    port::gui::ScriptedPrinters printers({port::gui::kPdfWriterName});
    Opening small, large;
    for (auto _ : state) {
        small = OpenPreview(3000);
        large = OpenPreview(30000);
        state.SetIterationTime(large.seconds);
    }
    state.counters["ms_15000"] = small.seconds * 1e3;
    state.counters["ms_150000"] = large.seconds * 1e3;
    state.counters["ratio"] = small.seconds > 0 ? large.seconds / small.seconds : 0;
    state.counters["walk_ms_15000"] = small.walkSeconds * 1e3;
    state.counters["walk_ms_150000"] = large.walkSeconds * 1e3;
    const double paint = large.paintSeconds;
    state.counters["paint_ms"] = paint * 1e3;
    state.counters["floor_ratio"] = small.seconds > 0 ? (large.walkSeconds + paint) / small.seconds : 0;
    state.counters["pages_15000"] = small.pages;
    state.counters["pages_150000"] = large.pages;
    state.counters["counted_at_page1_150000"] = large.pagesCounted;
    state.counters["pictures_kept_150000"] = double(large.keptPictures);
    state.counters["page1_calls_150000"] = double(large.keptCalls);
    state.counters["rss_growth_MB_15000"] = small.residentGrowth;
    state.counters["rss_growth_MB_150000"] = large.residentGrowth;
}

} // namespace

BENCHMARK(LedgerPreviewFirstPage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
