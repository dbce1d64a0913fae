// The first paint of a report table view (layout and the four sub-views) of 30,000 rows x 8
// columns, drawn into the off-screen images of a 1024 x 768 view, as a ratio to drawing its
// visible cells alone; the same at 3,000 rows. The buffer is filled before timing. Sizes are
// uniform, so the first paint should not grow with the rows: the goal is a 30,000-row ratio
// within 1.5 times the 3,000-row one.

#include "foundation/CPRGBColor.h"
#include "foundation/Str255.h"
#include "port/gui/ViewWindow.h"
#include "ui/views/CPTable.h"
#include "ui/views/CPTableBuffer.h"
#include "ui/views/CPTableCellsView.h"
#include "ui/views/CPTableHeader.h"
#include "ui/views/CPTableHeaderView.h"
#include "ui/views/CPTableTopLeft.h"
#include "ui/views/CPTableTopLeftView.h"
#include "ui/views/CPTableView.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

namespace {

// Builds a complete report table view over synthetic amounts and times its layout and paint
// against a paint of the cells alone. ReportView owns the table, headers, buffer, window and
// views, and its FirstPaint is the timed unit. FirstPaintRatio divides that time by the cells-only
// time, so the machine's speed largely cancels out. One benchmark reports this ratio for a given
// row count, the other the quotient of the ratios at two sizes. Both paint once untimed
// beforehand.
constexpr int32_t kViewWidth = 1024;
constexpr int32_t kViewHeight = 768;
constexpr int16_t kColumns = 8;

struct Amounts {
    double value[3] = {};
};

// A base rather than members of AmountBuffer: bases are built in declaration order, so both items
// exist before CPTableBuffer's constructor receives their addresses.
struct AmountItems {
    Amounts mEmpty;
    Amounts mWork;
};

// The report tables' buffer: three amounts per cell.
class AmountBuffer : private AmountItems, public CPTableBuffer {
public:
    AmountBuffer() : CPTableBuffer(sizeof(Amounts), &mEmpty, &mWork) {}
    int16_t CountValueKinds() const override { return 3; }
    double GetItemValue(const void* item, int16_t kind) const override
    {
        // Kinds count from 1: kind 3 reads value[2], while kinds 0 and 4 read as 0.0.
        return kind >= 1 && kind <= 3 ? static_cast<const Amounts*>(item)->value[kind - 1] : 0.0;
    }
    void SetItemValue(void* item, int16_t kind, double value) override
    {
        // A kind outside 1 to 3 is ignored, so the write stays within the array.
        if (kind >= 1 && kind <= 3)
            static_cast<Amounts*>(item)->value[kind - 1] = value;
    }
};

class Lines : public CPTableHeader {
public:
    Lines(CPTable* table, bool isRows, int32_t count) : CPTableHeader(table, isRows), mCount(count) {}
    int32_t CountItems() override { return mCount; }
    bool HasTotal() override { return true; }
    Str255& GetLineTitle(int16_t line, Str255& title, int16_t& style, CPRGBColor& color) override
    {
        if (line > mCount)
            return CPTableHeader::GetLineTitle(line, title, style, color);
        title = Str255::FromBytes("Catégorie " + std::to_string(line));
        return title;
    }

private:
    int32_t mCount;
};

class AmountTable : public CPTable {
public:
    double ComputeCellValue(int16_t row, int16_t column, int16_t kind, CPRGBColor&, int16_t&,
                            uint8_t&) override
    {
        // Only kind 1 varies: row 2, column 4 gives 25 - 13 = 12.
        return kind == 1 ? row * 12.5 - column * 3.25 : 0.0;
    }
};

// A report window's table view, assembled and laid out.
struct ReportView {
    // Declared first because the headers and the corner take its address while they are
    // constructed.
    AmountTable table;
    Lines rows;
    Lines columns{&table, false, kColumns};
    CPTableTopLeft corner{&table};
    AmountBuffer buffer;
    std::unique_ptr<port::gui::ViewWindow> top;
    std::unique_ptr<CPTableView> view;
    std::unique_ptr<CPTableTopLeftView> cornerView;
    std::unique_ptr<CPTableHeaderView> columnHeader;
    std::unique_ptr<CPTableHeaderView> rowHeader;
    std::unique_ptr<CPTableCellsView> cells;

    explicit ReportView(int32_t rowCount) : rows(&table, true, rowCount)
    {
        table.SetBuffer(&buffer);
        const port::gui::DeviceRect all{0, 0, kViewWidth, kViewHeight};
        top = std::make_unique<port::gui::ViewWindow>(nullptr, all, nullptr);
        view = std::make_unique<CPTableView>(&table, top.get(), all, 1);
        // The sub-views are children of the table view's own window, not of the top window.
        port::gui::ViewWindow* window = &view->GetViewWindow();
        cornerView = std::make_unique<CPTableTopLeftView>(view.get(), &corner, window, all, 2);
        columnHeader = std::make_unique<CPTableHeaderView>(view.get(), kColumnHeaderOrientation, &columns,
                                                           window, all, 3);
        rowHeader =
            std::make_unique<CPTableHeaderView>(view.get(), kRowHeaderOrientation, &rows, window, all, 4);
        cells = std::make_unique<CPTableCellsView>(&table, view.get(), window, all, 5);
        // Each sub-view was created with the full rectangle; the layout runs once all four exist.
        view->AdjustLayout();
    }
    ~ReportView()
    {
        // The sub-views go before the table view whose pointer and window they were given; the top
        // window outlives them all, as it is released with the members.
        cells.reset();
        rowHeader.reset();
        columnHeader.reset();
        cornerView.reset();
        view.reset();
    }

    void FirstPaint()
    {
        TableDisplayInfos infos;
        view->GetDisplayInfos(infos);
        view->SetDisplayInfos(infos); // lays the four sub-views out
        cornerView->PaintNow();
        columnHeader->PaintNow();
        rowHeader->PaintNow();
        cells->PaintNow();
    }
};

template <typename F> double BestSeconds(F&& run, int repeats)
{
    // Starts above any real duration, so the first run replaces it; with no repeats, 1e9 itself is
    // returned.
    double best = 1e9;
    for (int i = 0; i < repeats; ++i) {
        const auto start = std::chrono::steady_clock::now();
        run();
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        best = std::min(best, elapsed.count());
    }
    return best;
}

// First paint over visible cells alone, for one table.
double FirstPaintRatio(ReportView& report, benchmark::State* state)
{
    constexpr int kRepeats = 20;
    const double cellsOnly = BestSeconds([&] { report.cells->PaintNow(); }, kRepeats);
    double firstPaint = 0;
    // With a state, the benchmark library sets the number of runs and the numerator is their mean;
    // without one, it is the fastest of 20. The divisor is the fastest of 20 either way.
    if (state != nullptr) {
        double total = 0;
        int64_t runs = 0;
        for (auto _ : *state) {
            const auto start = std::chrono::steady_clock::now();
            report.FirstPaint();
            const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
            total += elapsed.count();
            ++runs;
        }
        // At least 1, so a loop that never ran gives 0 rather than a division by zero.
        firstPaint = total / double(std::max<int64_t>(runs, 1));
    } else {
        firstPaint = BestSeconds([&] { report.FirstPaint(); }, kRepeats);
    }
    return firstPaint / cellsOnly;
}

void BM_TableViewFirstPaint(benchmark::State& state)
{
    ReportView report(int32_t(state.range(0)));
    // Keeps work done only by the very first paint out of the timing.
    report.FirstPaint();
    const double ratio = FirstPaintRatio(report, &state);
    state.counters["ratio_to_visible_cells"] = ratio;
}

// Both sizes measured in one run; the goal holds when the quotient is at most 1.5.
void BM_TableViewFirstPaintGrowth(benchmark::State& state)
{
    ReportView small(3000);
    ReportView large(30000);
    small.FirstPaint();
    large.FirstPaint();
    double quotient = 0;
    // Each pass takes 80 timed paints, 20 of each sort per table, and overwrites the quotient, so
    // the counters show the last pass.
    for (auto _ : state)
        quotient = FirstPaintRatio(large, nullptr) / FirstPaintRatio(small, nullptr);
    state.counters["ratio_30000_over_3000"] = quotient;
    // Ratios of 1.8 and 1.2 give 1.5, which still counts as met; the result is only reported and
    // stops nothing.
    state.counters["goal_met"] = quotient <= 1.5 ? 1 : 0;
}

} // namespace

BENCHMARK(BM_TableViewFirstPaint)->Arg(3000)->Arg(30000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableViewFirstPaintGrowth)->Iterations(3)->Unit(benchmark::kMillisecond);
