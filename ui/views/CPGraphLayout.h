#pragma once
// The geometry of a graph's plot: the value axis and category slots of the axis kinds, the
// circle of a pie and the grid of pies, and the hit test that maps a point of the plot back to a
// (series, category) pair. Pure arithmetic over the graph's counts, values and scale, so the
// view and printing draw and hit with the same numbers.

#include "foundation/Point.h"
#include "foundation/Rect.h"

#include <cstdint>

class CPGraph;

enum GraphKind : int16_t {
    kGraphLines = 0,
    kGraphAreas = 1,
    kGraphPoints = 2,
    kGraphLinkedPoints = 3,
    kGraphBars = 4,
    kGraphPie = 5,
};

constexpr int16_t kGraphShadowDepth = 5;
constexpr int16_t kGraphExplodeDistance = 15;
constexpr int16_t kGraphMarkerSize = 8;
constexpr int16_t kGraphLegendHeight = 30;

// Text widths the layout depends on (font 1, size 9, plain).
struct GraphTextMetrics {
    int16_t zeroWidth = 0;  // width of "0"
    int16_t abcWidth = 0;   // width of "abc"
    int16_t labelWidth = 0; // the widest category label as drawn (the selected one bold); 0: unknown
};

// Category labels wider than their slot stand on up to this many staggered lines.
constexpr int16_t kGraphMaxLabelLines = 6;

class CPGraphLayout {
public:
    // Lays out `area` for `kind`; leaves the fields as they were when the graph has no series
    // or no category.
    void Compute(CPGraph& graph, int16_t kind, const Rect& area, bool shadow,
                 const GraphTextMetrics& metrics);

    int16_t AxisX() const { return int16_t(mPlot.left + mValueLabelWidth); }
    // Centre of category slot c.
    int16_t CategoryX(int16_t category) const;
    // Ordinate of a value.
    int16_t ValueY(double value) const;
    // The bar of (s, c) with value v: one pixel wider than the bar width, at least one high.
    Rect BarRect(int16_t series, int16_t category, double value) const;

    // The cell of series `series` in the grid of pies over `area`; false when the area or the
    // series count is empty. Each count is at least 1.
    static bool GetCellRect(const Rect& area, int16_t seriesCount, int16_t series, Rect& cell);

    // Kinds 0 to 4 on the last layout; false unless a value lies under the point.
    bool HitAxis(CPGraph& graph, int16_t kind, Point where, int16_t& series, int16_t& category) const;
    // Pie: the sector under the point in the pie of the series whose cell holds it.
    static bool HitPie(CPGraph& graph, const Rect& area, bool shadow, bool absolute, Point where,
                       int16_t& series, int16_t& category);

    const Rect& GetPlot() const { return mPlot; }
    int16_t GetValueLabelWidth() const { return mValueLabelWidth; }
    int16_t GetPlotWidth() const { return mPlotWidth; }
    int16_t GetSlotWidth() const { return mSlotWidth; }
    int16_t GetBarWidth() const { return mBarWidth; }
    int16_t GetLabelAreaHeight() const { return mLabelAreaHeight; }
    int16_t GetAxisHeight() const { return mAxisHeight; }
    bool HasVerticalLabels() const { return mVerticalLabels; }
    // Horizontal labels stand on this many lines, category c on line (c - 1) modulo the count, so
    // that a label as wide as that many slots less 2 stays whole beside its neighbours.
    int16_t GetLabelLines() const { return mLabelLines; }
    int16_t GetZeroLine() const { return mZeroLine; }
    int16_t GetStepHeight() const { return mStepHeight; }
    int16_t GetCenterH() const { return mCenterH; }
    int16_t GetCenterV() const { return mCenterV; }
    int16_t GetRadius() const { return mRadius; }
    double GetScaleMin() const { return mScaleMin; }
    double GetScaleMax() const { return mScaleMax; }
    int16_t GetLowerMantissa() const { return mLowerMantissa; }
    int16_t GetUpperMantissa() const { return mUpperMantissa; }
    int16_t GetExponent() const { return mExponent; }
    double GetPixelsPerUnit() const { return mPixelsPerUnit; }

private:
    Rect mPlot;
    int16_t mValueLabelWidth = 0;
    int16_t mPlotWidth = 0;
    int16_t mSlotWidth = 0;
    int16_t mBarWidth = 0;
    int16_t mLabelAreaHeight = 0;
    int16_t mAxisHeight = 0;
    bool mVerticalLabels = false;
    int16_t mLabelLines = 1;
    int16_t mZeroLine = 0;
    int16_t mStepHeight = 0;
    int16_t mCenterH = 0;
    int16_t mCenterV = 0;
    int16_t mRadius = 0;
    double mScaleMin = 0.0;
    double mScaleMax = 0.0;
    int16_t mLowerMantissa = 0;
    int16_t mUpperMantissa = 0;
    int16_t mExponent = 0;
    double mPixelsPerUnit = 0.0;
};
