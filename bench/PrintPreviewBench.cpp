// Recording the print preview of a list with header of 8 columns: every page is printed into a
// picture (page 1 as the preview opens, the others as they are shown). The time per page must
// not grow with the list: the goal is the time per page at 30,000 rows (about 470 pages) within
// 1.5 times the time per page at 3,000 rows ("growth" at most 1.5).

#include "bench/BenchList.h"
#include "bench/BenchQuick.h"
#include "foundation/CPBroadcastArray.h"
#include "foundation/Str255.h"
#include "port/gui/PrinterSystem.h"
#include "port/gui/ViewWindow.h"
#include "ui/views/CPListHeaderView.h"
#include "ui/views/CPListWithHeaderView.h"
#include "ui/views/CPPrintFormat.h"
#include "ui/views/CPPrintPreview.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

using namespace bench;

// Records the preview of the rows; answers the seconds per recorded page.
double SecondsPerPage(port::gui::ViewWindow& top, CPBroadcastArray& rows, int& pages, double& firstPage)
{
    CPListHeaderView header(&top, {0, 0, kWidth, kHeaderHeight}, 1);
    BenchList list(&top, &header);
    const Str255 title = Str255::FromUtf8("Colonne");
    for (int16_t id = 1; id <= kColumns; ++id)
        header.AddColumn(id, true, 120, 40, 400, title.GetPtr(), id % 2 ? kColumnStretching : kColumnFixed);
    list.SetArray(&rows);
    CPPrintFormat format;
    CPPrintPreview preview(0, &list, format, Str255::FromUtf8("Aperçu"));
    const Clock::time_point start = Clock::now();
    preview.RecordPages();
    firstPage += std::chrono::duration<double>(Clock::now() - start).count();
    // Pages are recorded as they are shown: every one of them, as a person going through them
    // (the count done, where the preview counts after page 1).
    preview.FinishCount();
    pages = preview.GetPageCount();
    for (int number = 2; number <= pages; ++number)
        preview.GetPicture(number);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return pages > 0 ? seconds / pages : 0;
}

void Fill(CPBroadcastArray& rows, int32_t count)
{
    for (int32_t i = 0; i < count; ++i)
        rows.AppendItem(&i);
}

void PrintPreviewRecording(benchmark::State& state)
{
    port::gui::ScriptedPrinters printers({port::gui::kPdfWriterName});
    port::gui::ViewWindow top(nullptr, {0, 0, kWidth, kHeight}, nullptr);
    CPBroadcastArray small(sizeof(int32_t)), large(sizeof(int32_t));
    Fill(small, Sized(3000));
    Fill(large, Sized(30000));
    double perPageSmall = 0, perPageLarge = 0, firstSmall = 0, firstLarge = 0;
    int pagesSmall = 0, pagesLarge = 0;
    for (auto _ : state) {
        perPageSmall += SecondsPerPage(top, small, pagesSmall, firstSmall);
        const double seconds = SecondsPerPage(top, large, pagesLarge, firstLarge);
        perPageLarge += seconds;
        state.SetIterationTime(seconds * pagesLarge);
    }
    state.counters["pages_3000"] = pagesSmall;
    state.counters["pages_30000"] = pagesLarge;
    state.counters["ms_per_page_3000"] = perPageSmall * 1000 / double(state.iterations());
    state.counters["ms_per_page_30000"] = perPageLarge * 1000 / double(state.iterations());
    // Until page 1 shows.
    state.counters["first_page_ms_3000"] = firstSmall * 1000 / double(state.iterations());
    state.counters["first_page_ms_30000"] = firstLarge * 1000 / double(state.iterations());
    state.counters["growth"] = perPageSmall > 0 ? perPageLarge / perPageSmall : 0;
}

} // namespace

BENCHMARK(PrintPreviewRecording)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
