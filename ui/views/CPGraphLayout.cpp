/*
 * Turns a graph's counts and value scale into pixel positions, and turns points back into a series
 * and category. Compute fills the fields that CategoryX, ValueY, BarRect and HitAxis read, so it
 * must have run for the same graph, kind and area before they are used. HitPie needs no earlier
 * layout: it finds the cell with GetCellRect and lays out that one pie itself. Sizes are whole
 * pixels rounded down, so bars, slots and plot width can be smaller than the space available.
 */
#include "ui/views/CPGraphLayout.h"

#include "ui/views/CPGraph.h"

#include <algorithm>
#include <cmath>

namespace {

// 180 / 3.1416: the pie hit converts with the same pi the drawing uses.
constexpr double kDegreesPerRadian = 57.29564553093965;

} // namespace

void CPGraphLayout::Compute(CPGraph& graph, int16_t kind, const Rect& area, bool shadow,
                            const GraphTextMetrics& metrics)
{
    // Set before the early return, so for a graph without series or categories the plot is the
    // full area while the other fields keep their former values.
    mPlot = area;
    const int16_t seriesCount = graph.GetSeriesCount();
    const int16_t categoryCount = graph.GetCategoryCount();
    if (seriesCount <= 0 || categoryCount <= 0)
        return;

    if (kind == kGraphPie) {
        // Leaves room on every side for a sector pulled out of the pie, and for the shadow if
        // there is one. With a shadow the inset is 20, so an area 200 wide and 140 high leaves 160
        // by 100 and a radius of 50.
        const int16_t inset = int16_t((shadow ? kGraphShadowDepth : 0) + kGraphExplodeDistance);
        Rect& r = mPlot;
        r = {int16_t(r.top + inset), int16_t(r.left + inset), int16_t(r.bottom - inset),
             int16_t(r.right - inset)};
        mCenterH = int16_t((r.right + r.left) / 2);
        mCenterV = int16_t((r.bottom + r.top) / 2);
        const int16_t height = int16_t(r.bottom - r.top);
        const int16_t width = int16_t(r.right - r.left);
        // The shorter side sets the radius; the longer one is then trimmed around the centre to
        // make the rectangle square.
        if (height < width) {
            mRadius = int16_t(height / 2);
            r.left = int16_t(mCenterH - mRadius);
            r.right = int16_t(mCenterH + mRadius);
        } else {
            mRadius = int16_t(width / 2);
            r.top = int16_t(mCenterV - mRadius);
            r.bottom = int16_t(mCenterV + mRadius);
        }
        return;
    }

    const int16_t margin = kGraphShadowDepth + 1;
    Rect& r = mPlot;
    r = {int16_t(r.top + margin), int16_t(r.left + margin), int16_t(r.bottom - margin),
         int16_t(r.right - margin)};
    // The scale comes first because the label width below depends on the exponent it returns.
    mScaleMin = graph.GetScaleMin(mLowerMantissa, mExponent);
    mScaleMax = graph.GetScaleMax(mUpperMantissa, mExponent);
    // With a zero 5 pixels wide and exponent 2 this reserves 5 * 4 + 10 = 30 pixels.
    mValueLabelWidth = int16_t(metrics.zeroWidth * (mExponent + 2) + 10);
    // Dividing before multiplying makes the width a whole multiple of the category count: 305 free
    // pixels and 12 categories give 300. With 3 series each bar is then 300 / 36 = 8 wide and each
    // slot 24.
    mPlotWidth = int16_t(((r.right - r.left - mValueLabelWidth) / categoryCount) * categoryCount);
    mBarWidth = int16_t(mPlotWidth / (categoryCount * seriesCount));
    mSlotWidth = int16_t(mBarWidth * seriesCount);
    mVerticalLabels = mSlotWidth < metrics.abcWidth;
    mLabelLines = 1;
    // Labels wider than their slot (month names in narrow slots) stand on staggered lines, each
    // whole, while a few lines hold them; else they are written down or cut as before.
    if (mSlotWidth > 0 && metrics.labelWidth > mSlotWidth - 2) {
        // Division rounded up, with 2 pixels of spacing: a label of 50 in slots of 20 needs 71 /
        // 20 = 3 lines. Above the limit, the vertical choice made earlier stands.
        const int32_t lines = (metrics.labelWidth + 2 + mSlotWidth - 1) / mSlotWidth;
        if (lines <= kGraphMaxLabelLines) {
            mLabelLines = int16_t(lines);
            mVerticalLabels = false;
        }
    }
    mLabelAreaHeight = mVerticalLabels ? 77 : int16_t(15 + 11 * (mLabelLines - 1));
    const int16_t steps = int16_t(mUpperMantissa - mLowerMantissa);
    // Equal mantissas leave no steps to divide by, hence the fixed height. With mantissas -1 and
    // 5, a plot 200 high and labels taking 15, each of the 6 steps gets 180 / 6 = 30 pixels.
    mStepHeight = steps == 0 ? 10 : int16_t((r.bottom - r.top - mLabelAreaHeight - 5) / steps);
    mAxisHeight = int16_t(steps * mStepHeight);
    // The zero line lies the positive steps below the top: 5 * 30 + 5 = 155 pixels down in that
    // example.
    mZeroLine = int16_t(mUpperMantissa * mStepHeight + r.top + 5);
    mPixelsPerUnit = steps == 0 ? 1.0 : mAxisHeight / (steps * std::pow(10.0, mExponent));
}

int16_t CPGraphLayout::CategoryX(int16_t category) const
{
    // Subtracting a half lands in the middle of the slot, as category 1 starts at the axis itself.
    return int16_t(std::trunc(AxisX() + (category - 0.5) * mSlotWidth));
}

int16_t CPGraphLayout::ValueY(double value) const
{
    // Vertical coordinates grow downwards, so larger values are subtracted from the zero line.
    return int16_t(std::trunc(mZeroLine - mPixelsPerUnit * value));
}

Rect CPGraphLayout::BarRect(int16_t series, int16_t category, double value) const
{
    Rect bar;
    bar.left = int16_t((series - 1) * mBarWidth + (category - 1) * mSlotWidth + AxisX());
    bar.right = int16_t(bar.left + mBarWidth + 1);
    bar.top = value > 0 ? ValueY(value) : mZeroLine;
    bar.bottom = value < 0 ? ValueY(value) : int16_t(mZeroLine + 1);
    return bar;
}

bool CPGraphLayout::GetCellRect(const Rect& area, int16_t seriesCount, int16_t series, Rect& cell)
{
    if (area.bottom <= area.top || area.right <= area.left || seriesCount <= 0)
        return false;
    const double width = area.right - area.left;
    const double height = area.bottom - area.top;
    const double ratio = width / height;
    // Chooses columns and rows whose product is the series count and whose ratio matches the area,
    // making cells nearly square. An area of 300 by 200 with 6 series gives 3 columns and 2 rows
    // of 100 by 100 cells; series 5 sits in the second column of the second row.
    double columns = std::sqrt(seriesCount * ratio);
    double rows = std::sqrt(seriesCount / ratio);
    // A very narrow or flat area could truncate a count to 0: keep each at least 1.
    if (columns - std::floor(columns) < rows - std::floor(rows)) {
        columns = std::max(1.0, std::trunc(columns));
        rows = std::max(1.0, std::ceil(seriesCount / columns));
    } else {
        rows = std::max(1.0, std::trunc(rows));
        columns = std::max(1.0, std::ceil(seriesCount / rows));
    }
    const int32_t cellWidth = int32_t(std::trunc(width / columns));
    const int32_t cellHeight = int32_t(std::trunc(height / rows));
    const int32_t cols = int32_t(columns);
    cell.left = int16_t(((series - 1) % cols) * cellWidth + area.left);
    cell.right = int16_t(cell.left + cellWidth);
    cell.top = int16_t(((series - 1) / cols) * cellHeight + area.top);
    cell.bottom = int16_t(cell.top + cellHeight);
    return true;
}

bool CPGraphLayout::HitAxis(CPGraph& graph, int16_t kind, Point where, int16_t& series,
                            int16_t& category) const
{
    if (mBarWidth <= 0 || mSlotWidth <= 0 || where.h < AxisX())
        return false;
    const int16_t offset = int16_t(where.h - AxisX());
    // Bars are found from the horizontal position alone. With bars of 8 and slots of 24, offset 60
    // is slot 2 with 12 left over: category 3, series 2.
    if (kind == kGraphBars) {
        const int16_t slot = int16_t(offset / mSlotWidth);
        const int16_t rest = int16_t(offset - slot * mSlotWidth);
        series = int16_t(rest / mBarWidth + 1);
        category = int16_t(slot + 1);
        return true;
    }
    const int16_t c = int16_t(offset / mSlotWidth + 1);
    for (int16_t s = 1; s <= graph.GetSeriesCount(); ++s) {
        double value = 0.0;
        if (graph.GetValue(s, c, value) == 0.0)
            continue;
        // Distance from the point to the height ValueY gives for this value; under 4 pixels counts
        // as a hit, and the lowest-numbered series wins when markers overlap.
        const double distance = std::trunc(where.v - mZeroLine + mPixelsPerUnit * value);
        if (std::abs(distance) < kGraphMarkerSize / 2) {
            series = s;
            category = c;
            return true;
        }
    }
    return false;
}

bool CPGraphLayout::HitPie(CPGraph& graph, const Rect& area, bool shadow, bool absolute, Point where,
                           int16_t& series, int16_t& category)
{
    const int16_t seriesCount = graph.GetSeriesCount();
    for (int16_t s = 1; s <= seriesCount; ++s) {
        Rect cell;
        if (!GetCellRect(area, seriesCount, s, cell))
            return false;
        if (where.v < cell.top || where.v > cell.bottom || where.h < cell.left || where.h > cell.right)
            continue;
        CPGraphLayout layout;
        // Empty text metrics are enough, since the pie branch returns before they are used.
        layout.Compute(graph, kGraphPie, cell, shadow, GraphTextMetrics{});
        const double total = graph.GetSeriesTotal(s, absolute);
        const double dx = where.h - layout.mCenterH;
        const double dy = layout.mCenterV - where.v;
        const double distance = std::sqrt(dx * dx + dy * dy);
        // Without a total there are no sectors, and at the exact centre the division below would
        // be by zero.
        if (total == 0.0 || distance == 0.0)
            return false;
        // Measures clockwise from the top: a point straight above gives 0, one to the right about
        // 90. The arcsine cannot tell left from right, so points on the left are mirrored.
        double angle = (M_PI / 2 - std::asin(dy / distance)) * kDegreesPerRadian;
        if (dx < 0)
            angle = 360.0 - angle;
        for (int16_t c = 1; c <= graph.GetCategoryCount(); ++c) {
            // Compares running totals without dividing. For values 2, 3, 3 and an angle of 120,
            // 960 exceeds 2 * 360 = 720 but not 5 * 360 = 1800, so category 2 is hit.
            if (angle * total <= graph.GetSeriesTotalTo(s, c, absolute) * 360.0) {
                series = s;
                category = c;
                return true;
            }
        }
        return false;
    }
    return false;
}
