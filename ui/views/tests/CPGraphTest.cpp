/*
 * Checks the graph's data model: series of coloured values, names, category labels, extremes, axis
 * scale and totals. Series and categories count from 1. Setting a value past the end lengthens its
 * series, and the category count follows the longest reach. The extremes are kept up to date as
 * values change and feed the scale, and changes are broadcast to listeners, which GraphLog
 * records.
 */
#include "ui/views/CPGraph.h"

#include "foundation/CPListener.h"
#include "foundation/Str255.h"

#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

namespace {

struct GraphLog : CPListener {
    std::vector<int32_t> messages;
    // Keeps messages of the graph's own class and drops others, so the expected lists hold graph
    // messages alone.
    void ListenToMessage(CPBroadcaster*, FourCharCode messageClass, int32_t message, void*) override
    {
        if (messageClass == kGraphMessageClass)
            messages.push_back(message);
    }
};

constexpr CPRGBColor kRed{65535, 0, 0};

} // namespace

TEST(CPGraphTest, NewGraphHasSeriesAndDefaultExtremesUntilReset)
{
    CPGraph graph(3);
    EXPECT_EQ(graph.GetSeriesCount(), 3);
    EXPECT_EQ(graph.GetCategoryCount(), 0);
    // The starting extremes of -1 and 1 are not derived from values; Reset drops them along with
    // the series.
    EXPECT_EQ(graph.GetMin(), -1.0);
    EXPECT_EQ(graph.GetMax(), 1.0);
    graph.Reset();
    EXPECT_EQ(graph.GetSeriesCount(), 0);
    EXPECT_EQ(graph.GetMin(), 0.0);
    EXPECT_EQ(graph.GetMax(), 0.0);
}

TEST(CPGraphTest, AppendingPastTheEndFillsGapsAndCountsCategories)
{
    CPGraph graph(2);
    GraphLog log;
    graph.AddListener(&log);
    // Writing category 5 into an empty series creates categories 1 to 4 with value 0 and the
    // default colour.
    graph.SetValue(1, 5, 2.5, kRed);
    EXPECT_EQ(graph.GetCategoryCount(), 5);
    // Starting values that differ from the expected ones prove that the call fills both.
    double value = -1;
    CPRGBColor color{1, 1, 1};
    EXPECT_TRUE(graph.GetValueAndColor(1, 3, value, color));
    EXPECT_EQ(value, 0.0);
    EXPECT_EQ(color, CPRGBColor{});
    // The stored value comes back through the reference; the return value is checked here just for
    // being other than 0.
    EXPECT_NE(graph.GetValue(1, 5, value), 0.0);
    EXPECT_EQ(value, 2.5);
    EXPECT_EQ(graph.GetValue(1, 6, value), 0.0);
    EXPECT_EQ(graph.GetValue(2, 1, value), 0.0);
    EXPECT_EQ(graph.GetValue(3, 1, value), 0.0);
    // Replacing never changes the category count; out-of-range series still broadcast.
    graph.SetValueKeepColor(1, 2, 7.0);
    graph.SetValue(9, 1, 1.0, kRed);
    EXPECT_EQ(graph.GetCategoryCount(), 5);
    // One message for each of the three setters, and none for the reads between them.
    EXPECT_EQ(log.messages, (std::vector<int32_t>{6, 6, 6}));
}

TEST(CPGraphTest, ReplacingTheExtremeRecomputesFromAllValues)
{
    CPGraph graph(1);
    graph.SetValue(1, 1, -3.0, kRed);
    graph.SetValue(1, 2, 4.0, kRed);
    EXPECT_EQ(graph.GetMin(), -3.0);
    // Replaces 4, the maximum, so the extremes are worked out again from -3 and -8. No value is
    // above 0, which leaves the maximum at its start of 0.
    graph.SetValue(1, 2, -8.0, kRed);
    EXPECT_EQ(graph.GetMin(), -8.0);
    EXPECT_EQ(graph.GetMax(), 0.0); // recomputation starts both extremes at 0
    // Now the minimum -8 is replaced, and -3 has to be found again among the remaining values.
    graph.SetValueKeepColor(1, 2, 1.0);
    double value = 0;
    CPRGBColor color;
    graph.GetValueAndColor(1, 2, value, color);
    EXPECT_EQ(color, kRed);
    EXPECT_EQ(graph.GetMin(), -3.0);
}

TEST(CPGraphTest, ScaleTakesOneDigitAtTheCoarserPowerOfTen)
{
    struct Case {
        double lo, hi;
        int16_t lowMantissa, highMantissa, exponent;
    };
    // Both ends share one power of ten, taken from the larger magnitude. For -15 to 4 that is
    // 10^1: -1.5 goes down to -2 and 0.4 up to 1, so the axis runs from -20 to 10. For -0.5 to 0.3
    // the exponent stays at 0.
    const Case cases[] = {
        {-3456, 12345, -1, 2, 4}, {0, 850, -1, 9, 2},    {0, 7.2, 0, 8, 0},
        {-15, 4, -2, 1, 1},       {-0.5, 0.3, -1, 1, 0}, {0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        CPGraph graph(1);
        graph.SetValue(1, 1, c.lo, kRed);
        graph.SetValue(1, 2, c.hi, kRed);
        graph.SetValue(1, 1, c.lo, kRed); // forces a full recomputation
        int16_t mantissa = 99, exponent = 99;
        const double low = graph.GetScaleMin(mantissa, exponent);
        EXPECT_EQ(mantissa, c.lowMantissa) << c.lo << ".." << c.hi;
        EXPECT_EQ(exponent, c.exponent) << c.lo << ".." << c.hi;
        // The returned bound is the rounded one, not the smallest value: -1 * 10^4 = -10000 for
        // the first case.
        EXPECT_DOUBLE_EQ(low, c.lowMantissa * std::pow(10.0, c.exponent));
        graph.GetScaleMax(mantissa, exponent);
        EXPECT_EQ(mantissa, c.highMantissa) << c.lo << ".." << c.hi;
    }
}

TEST(CPGraphTest, SeriesCountNamesAndTotals)
{
    CPGraph graph(4);
    graph.SetSeriesInfo(2, Str255::FromBytes("deux"), kRed);
    graph.SetSeriesInfo(4, Str255::FromBytes("quatre"), kRed);
    // Shrinking to two series discards the fourth one's name, and growing again brings it back
    // blank; series 2 is untouched.
    graph.SetSeriesCount(2);
    graph.SetSeriesCount(4);
    Str255 name = Str255::FromBytes("x");
    EXPECT_EQ(graph.GetSeriesName(2, name).View(), "deux");
    EXPECT_EQ(graph.GetSeriesName(4, name).View(), "");

    GraphLog log;
    graph.AddListener(&log);
    // Names are cut to 32 characters.
    graph.SetSeriesInfo(1, Str255::FromBytes(std::string(40, 'a')), kRed);
    EXPECT_EQ(graph.GetSeriesName(1, name).View(), std::string(32, 'a'));
    name = Str255::FromBytes("kept");
    // Series 7 does not exist: nothing is stored and the caller's string is left as it was, yet
    // the pair of messages 2 and 3 still goes out.
    graph.SetSeriesInfo(7, Str255::FromBytes("none"), kRed);
    EXPECT_EQ(graph.GetSeriesName(7, name).View(), "kept");
    EXPECT_EQ(log.messages, (std::vector<int32_t>{2, 3, 2, 3}));

    graph.SetValue(3, 1, 10, kRed);
    graph.SetValue(3, 2, -4, kRed);
    graph.SetValue(3, 3, 6, kRed);
    // The flag selects absolute values: 10 + 4 + 6 = 20 with it, 10 - 4 + 6 = 12 without.
    EXPECT_EQ(graph.GetSeriesTotal(3, true), 20.0);
    EXPECT_EQ(graph.GetSeriesTotal(3, false), 12.0);
    EXPECT_EQ(graph.GetSeriesTotalTo(3, 2, true), 14.0);
    // A last category beyond the end stops at the last value instead of failing.
    EXPECT_EQ(graph.GetSeriesTotalTo(3, 50, false), 12.0);
    EXPECT_EQ(graph.GetSeriesTotal(9, true), 0.0);
}

TEST(CPGraphTest, LabelsAndClearing)
{
    CPGraph graph(2);
    graph.SetCategoryLabel(3, Str255::FromBytes("mars"));
    Str255 label;
    EXPECT_EQ(graph.GetCategoryLabel(1, label).View(), "");
    EXPECT_EQ(graph.GetCategoryLabel(3, label).View(), "mars");
    // Unlike an unknown series name, a label past the end empties the caller's string, which held
    // "mars" until here.
    EXPECT_EQ(graph.GetCategoryLabel(4, label).View(), "");
    EXPECT_EQ(graph.GetCategoryCount(), 0);

    graph.SetValue(1, 2, 5, kRed);
    graph.SetValue(2, 1, -5, kRed);
    // Removing the 5 of series 1 recomputes the extremes from the -5 that remains, with the
    // maximum back at 0.
    graph.ClearSeriesValues(1);
    EXPECT_EQ(graph.GetMax(), 0.0);
    EXPECT_EQ(graph.GetMin(), -5.0);
    graph.ClearValues();
    EXPECT_EQ(graph.GetCategoryCount(), 0);
    // Clearing values empties the categories but keeps the series themselves.
    EXPECT_EQ(graph.GetSeriesCount(), 2);
    double value;
    EXPECT_EQ(graph.GetValue(2, 1, value), 0.0);
}
