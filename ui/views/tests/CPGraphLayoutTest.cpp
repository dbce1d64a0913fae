/*
 * Checks the pixel arithmetic of the graph layout against worked-out positions, with characters
 * fixed at 6 by 18 pixels. Axis graphs take two steps: Compute measures a graph into the layout,
 * then the getters, BarRect and HitAxis answer from the latest Compute. The pie functions are
 * static, take the area as an argument and need no Compute. Rect lists top, left, bottom, right,
 * and Point lists the vertical coordinate first.
 */
#include "ui/views/CPGraphLayout.h"

#include "ui/views/CPGraph.h"

#include <gtest/gtest.h>

namespace cpgraphlayouttest {

namespace {

constexpr GraphTextMetrics kSixPixelCharacters{6, 18};
constexpr CPRGBColor kBlue{0, 0, 65535};

// Categories count from 1, so the first value of the list lands in category 1 and lists filled
// into different series line up.
void Fill(CPGraph& graph, int16_t series, std::initializer_list<double> values)
{
    int16_t c = 1;
    for (double v : values)
        graph.SetValue(series, c++, v, kBlue);
}

} // namespace

TEST(CPGraphLayoutTest, BarsPlaceAxisZeroLineAndBars)
{
    CPGraph graph(1);
    Fill(graph, 1, {10, 20, -5, 0});
    CPGraphLayout layout;
    layout.Compute(graph, kGraphBars, Rect{0, 0, 212, 300}, true, kSixPixelCharacters);
    EXPECT_EQ(layout.AxisX(), 34);
    // Values from -5 to 20 take a scale of -10 to 20: three steps of 10, each 60 pixels high, so 6
    // pixels per unit.
    EXPECT_EQ(layout.GetStepHeight(), 60);
    EXPECT_EQ(layout.GetZeroLine(), 131);
    EXPECT_EQ(layout.GetSlotWidth(), 65);
    EXPECT_FALSE(layout.HasVerticalLabels());
    // Value 10 rises 60 pixels above the zero line, 131 - 60 = 71; the bottom of 132 is exclusive,
    // so the bar covers the line itself.
    EXPECT_EQ(layout.BarRect(1, 1, 10), (Rect{71, 34, 132, 100}));
    const Rect negative = layout.BarRect(1, 3, -5);
    // A negative bar hangs from the zero line instead: 5 * 6 = 30 pixels, down to 161.
    EXPECT_EQ(negative.top, 131);
    EXPECT_EQ(negative.bottom, 161);
    const Rect zero = layout.BarRect(1, 4, 0);
    EXPECT_EQ(zero.bottom - zero.top, 1);
}

TEST(CPGraphLayoutTest, FlatGraphAndNarrowSlots)
{
    CPGraph graph(2);
    graph.ClearValues(); // a new graph's extremes are -1 and 1 until values are cleared
    Fill(graph, 1, {0, 0, 0});
    Fill(graph, 2, {0, 0, 0});
    CPGraphLayout layout;
    layout.Compute(graph, kGraphLines, Rect{0, 0, 200, 100}, true, kSixPixelCharacters);
    // With every value 0 there is no range to scale by; the layout must still give a usable step
    // and one pixel per unit.
    EXPECT_EQ(layout.GetStepHeight(), 10);
    EXPECT_EQ(layout.GetPixelsPerUnit(), 1.0);
    // (88 - 22) / 3 * 3 = 66 wide, bars of 11, slots of 22: wider than "abc".
    EXPECT_EQ(layout.GetSlotWidth(), 22);
    EXPECT_FALSE(layout.HasVerticalLabels());
    // Computing again with the same object replaces the earlier result: 40 pixels less width
    // narrows the slots until the labels turn vertical.
    layout.Compute(graph, kGraphLines, Rect{0, 0, 200, 60}, true, kSixPixelCharacters);
    EXPECT_TRUE(layout.HasVerticalLabels());
    EXPECT_EQ(layout.GetLabelAreaHeight(), 77);
}

TEST(CPGraphLayoutTest, PieCellsKeepEveryCountAtLeastOne)
{
    struct Case {
        Rect area;
        int16_t series;
        int16_t last;
        Rect lastCell;
    };
    // Three series in 300 by 200 pixels make two columns of 150 and two rows of 100, so the third
    // cell starts the second row. Five in 400 by 300 make two columns and three rows.
    const Case cases[] = {
        {{0, 0, 200, 300}, 3, 3, {100, 0, 200, 150}},
        {{0, 0, 300, 400}, 5, 5, {200, 0, 300, 200}},
        {{0, 0, 333, 30}, 1, 1, {0, 0, 333, 30}},
    };
    for (const Case& c : cases) {
        Rect cell;
        ASSERT_TRUE(CPGraphLayout::GetCellRect(c.area, c.series, c.last, cell));
        EXPECT_EQ(cell, c.lastCell);
    }
    Rect cell;
    // An area without height has no cells to give.
    EXPECT_FALSE(CPGraphLayout::GetCellRect(Rect{0, 0, 0, 100}, 2, 1, cell));
}

TEST(CPGraphLayoutTest, PointHitWithinThreePixels)
{
    CPGraph graph(2);
    Fill(graph, 1, {10, 20});
    Fill(graph, 2, {5, 15});
    CPGraphLayout layout;
    int16_t s = 0, c = 0;
    EXPECT_FALSE(layout.HitAxis(graph, kGraphPoints, Point{100, 100}, s, c)); // nothing laid out yet
    layout.Compute(graph, kGraphPoints, Rect{0, 0, 212, 300}, true, kSixPixelCharacters);
    // The expected point is taken from the layout itself, so the test depends on the hit tolerance
    // and not on the scale.
    const int16_t y = layout.ValueY(15);
    const int16_t x = layout.CategoryX(2);
    EXPECT_TRUE(layout.HitAxis(graph, kGraphPoints, Point{int16_t(y + 3), x}, s, c));
    EXPECT_EQ(s, 2);
    EXPECT_EQ(c, 2);
    EXPECT_FALSE(layout.HitAxis(graph, kGraphPoints, Point{int16_t(y + 4), x}, s, c));
    EXPECT_FALSE(layout.HitAxis(graph, kGraphPoints, Point{y, int16_t(layout.AxisX() - 1)}, s, c));
    // Bars answer by slot and bar, whatever the height.
    layout.Compute(graph, kGraphBars, Rect{0, 0, 212, 300}, true, kSixPixelCharacters);
    // One whole slot plus one bar past the axis lands in the second bar of the second slot.
    const int16_t h = int16_t(layout.AxisX() + layout.GetSlotWidth() + layout.GetBarWidth() + 1);
    EXPECT_TRUE(layout.HitAxis(graph, kGraphBars, Point{0, h}, s, c));
    EXPECT_EQ(s, 2);
    EXPECT_EQ(c, 2);
}

TEST(CPGraphLayoutTest, PieHitFindsTheSectorClockwiseFromTop)
{
    CPGraph graph(1);
    Fill(graph, 1, {1, 1, -2}); // quarter, quarter, half by absolute values
    const Rect area{0, 0, 200, 200};
    int16_t s = 0, c = 0;
    // From the centre (100, 100) this point lies 40 up and 20 right, about 27 degrees clockwise
    // from the top, inside the first quarter (0 to 90). The next two lie at 135 and 315 degrees.
    ASSERT_TRUE(CPGraphLayout::HitPie(graph, area, true, true, Point{60, 120}, s, c)); // up right
    EXPECT_EQ(c, 1);
    ASSERT_TRUE(CPGraphLayout::HitPie(graph, area, true, true, Point{130, 130}, s, c)); // down right
    EXPECT_EQ(c, 2);
    ASSERT_TRUE(CPGraphLayout::HitPie(graph, area, true, true, Point{60, 60}, s, c)); // up left
    EXPECT_EQ(c, 3);
    EXPECT_FALSE(CPGraphLayout::HitPie(graph, area, true, true, Point{100, 100}, s, c)); // centre
}

}  // namespace cpgraphlayouttest
