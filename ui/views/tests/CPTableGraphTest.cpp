/*
 * Checks that a graph built over a table view takes its series from the view's selection, its
 * categories from the other header and its values from the table. Each test selects first and then
 * constructs the graph on the view. Two of them go on to change the view or the table and expect
 * the same graph object to answer with the new shape, without being rebuilt.
 */
#include "ui/views/CPTableGraph.h"

#include "foundation/Str255.h"
#include "ui/views/CPTableSelection.h"
#include "ui/views/tests/CPTableViewFixture.h"

#include <gtest/gtest.h>

using namespace tabletest;

namespace {

std::string SeriesName(CPGraph& graph, int16_t s)
{
    Str255 name;
    return std::string(graph.GetSeriesName(s, name).View());
}

} // namespace

TEST(CPTableGraphTest, SelectedRowsBecomeSeriesPerValueKind)
{
    TableViewFixture f(4, 3);
    f.columns.mTotal = true;
    f.columns.mCumul = true;
    f.table.mKindTitles = {"a", "b", "c"};
    f.view->GetSelection()->SelectRow(2, 0);
    // The 8 adds row 4 to the selected row 2, which gives two series.
    f.view->GetSelection()->SelectRow(4, 8);
    CPTableGraph graph(f.view.get());
    EXPECT_EQ(graph.GetSeriesCount(), 2);
    EXPECT_EQ(graph.GetCategoryCount(), 3); // no Total or Cumul category
    EXPECT_EQ(SeriesName(graph, 1), "L2 (a)");
    double value = 0;
    // Series 2 is the second selected row, row 4, so category 3 reads 4 x 10 + 3 = 43.
    ASSERT_NE(graph.GetValue(2, 3, value), 0.0);
    EXPECT_EQ(value, 43.0);
    Str255 label;
    EXPECT_EQ(graph.GetCategoryLabel(3, label).View(), "L3");

    // The view showing three kinds is heard: six series "line (kind)".
    f.view->SetLinesPerRow(3);
    ASSERT_EQ(graph.GetSeriesCount(), 6);
    EXPECT_EQ(SeriesName(graph, 3), "L2 (c)");
    // Kinds vary fastest: series 1 to 3 are row 2 with kinds a to c, and series 4 starts row 4.
    EXPECT_EQ(SeriesName(graph, 4), "L4 (a)");

    graph.OpenValue(4, 2);
    // Series 4 is traced back to table row 4, and category 2 is column 2.
    EXPECT_EQ(f.table.mEvents.back(), "detail 4,2");
}

TEST(CPTableGraphTest, RedefinedLinesRecountCategories)
{
    TableViewFixture f(3, 5);
    f.view->GetSelection()->SelectRow(1, 0);
    CPTableGraph graph(f.view.get());
    EXPECT_EQ(graph.GetCategoryCount(), 5);
    f.columns.mItems = 2;
    f.columns.mTitles = {"jan", "fev"};
    // The header's fields were set directly, which announces nothing, so the message is sent by
    // hand for the graph to recount.
    f.table.Broadcast(kMsgClassTable, kMsgTableColumnLinesChanged);
    EXPECT_EQ(graph.GetCategoryCount(), 2);
    Str255 label;
    EXPECT_EQ(graph.GetCategoryLabel(2, label).View(), "fev");
}

TEST(CPTableGraphTest, CellSelectionTakesTheOtherHeaderAsLines)
{
    TableViewFixture f(4, 3);
    f.view->GetSelection()->SelectCell(2, 3, 0);
    CPTableGraph graph(f.view.get());
    EXPECT_EQ(graph.GetLineHeader(), f.table.GetColumnsHeader());
    ASSERT_EQ(graph.GetSeriesCount(), 1);
    EXPECT_EQ(graph.GetCategoryCount(), 4);
    double value = 0;
    graph.GetValue(1, 4, value);
    EXPECT_EQ(value, 43.0); // row 4 of column 3
}
