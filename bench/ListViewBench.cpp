// A list with header of 8 columns in a 1024 x 768 window: the first paint (building the list
// and its header, fitting the columns, painting) against drawing its visible rows alone, at
// 3,000 and at 30,000 rows. The first paint must not grow with the rows: the goal is a
// 30,000-row ratio within 1.5 times the 3,000-row one ("growth" at most 1.5).

#include "bench/BenchList.h"
#include "foundation/CPBroadcastArray.h"
#include "foundation/Str255.h"
#include "port/gui/OffscreenImage.h"
#include "port/gui/PainterContext.h"
#include "port/gui/ViewWindow.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/CPListHeaderView.h"
#include "ui/views/CPListWithHeaderView.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

using namespace bench;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void DefineColumns(CPListHeaderView& header)
{
    const Str255 title = Str255::FromUtf8("Colonne");
    for (int16_t id = 1; id <= kColumns; ++id)
        header.AddColumn(id, true, 120, 40, 400, title.GetPtr(), id % 2 ? kColumnStretching : kColumnFixed);
}

// Builds the window, header and list over the rows and paints both once.
double FirstPaint(port::gui::ViewWindow& top, CPBroadcastArray& rows)
{
    const Clock::time_point start = Clock::now();
    CPListHeaderView header(&top, {0, 0, kWidth, kHeaderHeight}, 1);
    BenchList list(&top, &header);
    DefineColumns(header);
    list.SetArray(&rows);
    header.FrameResized(int16_t(kWidth), int16_t(kHeaderHeight));
    header.PaintNow();
    list.PaintNow();
    return SecondsSince(start);
}

// Draws the rows a screen shows, cell by cell, straight into an image.
double VisibleRows(port::gui::ViewWindow& top, CPBroadcastArray& rows, port::gui::OffscreenImage& image)
{
    CPListHeaderView header(&top, {0, 0, kWidth, kHeaderHeight}, 1);
    BenchList list(&top, &header);
    DefineColumns(header);
    header.FrameResized(int16_t(kWidth), int16_t(kHeaderHeight));
    list.SetArray(&rows);
    port::gui::PainterContext device(image);
    CPGraphicEnv env;
    InitGraphicEnv(env, &device);
    const int16_t height = list.GetRowHeight();
    const int16_t visible = int16_t((kHeight - kHeaderHeight) / height + 1);
    const Clock::time_point start = Clock::now();
    for (int16_t row = 1; row <= visible; ++row) {
        const Rect rect{int16_t((row - 1) * height), 0, int16_t(row * height), int16_t(kWidth)};
        list.DrawRowBackground(env, row, rect, false);
        list.DrawRow(env, row, rect, false);
    }
    return SecondsSince(start);
}

void Fill(CPBroadcastArray& rows, int32_t count)
{
    for (int32_t i = 0; i < count; ++i)
        rows.AppendItem(&i);
}

void ListWithHeaderFirstPaint(benchmark::State& state)
{
    port::gui::ViewWindow top(nullptr, {0, 0, kWidth, kHeight}, nullptr);
    port::gui::OffscreenImage image(kWidth, kHeight);
    CPBroadcastArray small(sizeof(int32_t)), large(sizeof(int32_t));
    Fill(small, 3000);
    Fill(large, 30000);
    double paintSmall = 0, visibleSmall = 0, paintLarge = 0, visibleLarge = 0;
    for (auto _ : state) {
        paintSmall += FirstPaint(top, small);
        visibleSmall += VisibleRows(top, small, image);
        const double seconds = FirstPaint(top, large);
        paintLarge += seconds;
        visibleLarge += VisibleRows(top, large, image);
        state.SetIterationTime(seconds);
    }
    const double ratioSmall = visibleSmall > 0 ? paintSmall / visibleSmall : 0;
    const double ratioLarge = visibleLarge > 0 ? paintLarge / visibleLarge : 0;
    state.counters["ratio_3000"] = ratioSmall;
    state.counters["ratio_30000"] = ratioLarge;
    state.counters["growth"] = ratioSmall > 0 ? ratioLarge / ratioSmall : 0;
}

} // namespace

BENCHMARK(ListWithHeaderFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
