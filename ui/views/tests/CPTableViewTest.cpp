/*
 * Builds a whole table view through the shared fixture, drives it by setters, scroll actions, page
 * printing and messages sent by the table, and reads the outcome back from the view and its
 * sub-views. The sub-views matter as much as the view: a new width, position or header has to show
 * in the cells and header views too. Several cases rest on the fixture's starting sizes, columns
 * 80 wide, rows 15 high and a row header of 100. The last case compares the layout left by each
 * table message with the one a full layout gives.
 */
#include "ui/views/CPTableSelection.h"
#include "ui/views/tests/CPTableViewFixture.h"

#include "ui/views/CPPrintPage.h"
#include "ui/views/tests/ViewTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace tabletest;

namespace {

// Reads back the settings in force, after the view has corrected them; a test changes single
// fields of the result and hands the rest back as they were.
TableDisplayInfos Infos(const CPTableView& view)
{
    TableDisplayInfos infos;
    view.GetDisplayInfos(infos);
    return infos;
}

} // namespace

TEST(TableView, TextSizeLiftsHeightsThatDoNotHoldIt)
{
    TableViewFixture f(3, 2);
    TableDisplayInfos infos = Infos(*f.view);
    infos.textSize = 12;
    f.view->SetDisplayInfos(infos);
    // A text of 12 fits in a height of 15. A text of 15 needs 19, so both heights rise although
    // only the text size was set.
    EXPECT_EQ(Infos(*f.view).rowHeight, 15);
    EXPECT_EQ(Infos(*f.view).columnHeaderHeight, 15);
    infos.textSize = 15;
    f.view->SetDisplayInfos(infos);
    EXPECT_EQ(Infos(*f.view).rowHeight, 19);
    EXPECT_EQ(Infos(*f.view).columnHeaderHeight, 19);
}

TEST(TableView, DamagedSettingsAreBroughtIntoRange)
{
    TableViewFixture f(3, 2);
    TableDisplayInfos infos = Infos(*f.view);
    infos.minColumnWidth = 150; // limits the wrong way round
    infos.maxColumnWidth = 20;
    infos.columnWidth = 500;
    infos.minRowHeight = -4;
    infos.maxRowHeight = 0;
    infos.rowHeight = -7;
    infos.linesPerRow = 0;
    infos.textSize = -3;
    f.view->SetDisplayInfos(infos);
    const TableDisplayInfos fixed = Infos(*f.view);
    // The limits are exchanged first, to 20 and 150, and the width of 500 is then held to the new
    // maximum. Held to the limits as given, it could not end at 150 with both of them respected.
    EXPECT_EQ(fixed.minColumnWidth, 20);
    EXPECT_EQ(fixed.maxColumnWidth, 150);
    EXPECT_EQ(fixed.columnWidth, 150);
    EXPECT_GE(fixed.minRowHeight, 1);
    EXPECT_GE(fixed.rowHeight, fixed.minRowHeight);
    EXPECT_EQ(fixed.linesPerRow, 1);
    EXPECT_EQ(fixed.textSize, 9);
}

TEST(TableView, RowHeightFollowsTheLinesPerRow)
{
    TableViewFixture f(3, 2);
    ViewLog log;
    f.view->AddListener(&log);
    f.view->SetLinesPerRow(3);
    // The height grows in proportion to the line count: one line of 15 becomes 3 * 15 = 45.
    EXPECT_EQ(f.view->GetRowHeight(1), 45);
    f.view->SetLinesPerRow(2);
    // Set for row 0, the height also counts for row 1. Going from 2 to 3 lines gives 31 * 3 / 2 =
    // 46; dividing first would give 15 * 3 = 45 and lose the odd pixel.
    f.view->SetRowHeight(0, 31);
    f.view->SetLinesPerRow(3);
    EXPECT_EQ(f.view->GetRowHeight(1), 46);
    // The message carries the old line count, then the new one.
    EXPECT_EQ(log.mMessages.back(), (ViewMessage{kMsgTableViewLinesPerRow, 2, 3}));
    // No value line counts as one: no division by zero, no row of height 0.
    f.view->SetLinesPerRow(0);
    // From 3 lines to the one that 0 stands for: 46 * 1 / 3 = 15. Two lines then give 30 again.
    EXPECT_EQ(f.view->GetRowHeight(1), 15);
    f.view->SetLinesPerRow(2);
    EXPECT_EQ(f.view->GetRowHeight(1), 30);
}

TEST(TableView, SettersBroadcastOnlyRealChanges)
{
    TableViewFixture f(3, 2);
    ViewLog log;
    f.view->AddListener(&log);
    f.view->SetHeaderSizeLimits(kRowHeaderOrientation, 30, 90);
    // New limits leave the current size alone: the header stays at 100, above its new maximum of
    // 90.
    EXPECT_EQ(f.view->GetHeaderSize(kRowHeaderOrientation), 100);
    f.view->SetColumnWidth(1, 80);
    f.view->SetColumnWidth(2, 90);
    f.view->SetHeaderSize(kColumnHeaderOrientation, 25);
    // Setting column 1 to 80 sends nothing because 80 is already the width. The second value of
    // the height message is 0 because the log reads only one value for it.
    EXPECT_EQ(log.mMessages, (std::vector<ViewMessage>{{kMsgTableViewRowHeaderLimits, 30, 90},
                                                       {kMsgTableViewColumnWidth, 2, 90},
                                                       {kMsgTableViewColumnHeaderHeight, 25, 0}}));
    // 2 is neither the row nor the column orientation, and gives no view and a size of 0.
    EXPECT_EQ(f.view->GetHeaderView(2), nullptr);
    EXPECT_EQ(f.view->GetHeaderSize(2), 0);
    // The cells take the new width at once.
    EXPECT_EQ(f.cells->GetTotalWidth(), 2 * 90);
    EXPECT_EQ(f.cells->GetImageWidth(), 2 * 90);
}

TEST(TableView, RecordsAddedToAHeaderReachTheImagesAndBars)
{
    TableViewFixture f(3, 2);
    f.rows.mItems = 50;
    // The new count reaches the view through this message. Fifty rows of 15 make an image 750
    // high, more than the 400 of the window, hence the vertical bar.
    f.table.HeaderRecordsChanged(&f.rows);
    EXPECT_EQ(f.view->RowCount(), 50);
    EXPECT_EQ(f.cells->GetImageHeight(), 50 * 15);
    EXPECT_TRUE(f.view->GetViewWindow().IsScrollBarShown(false));
}

TEST(TableView, SeparatorsMarkEveryThirdLine)
{
    TableViewFixture f(12, 2);
    for (int16_t line : {1, 4, 7, 10, 2, 3, 5})
        EXPECT_FALSE(f.view->IsSeparatorLine(kRowHeaderOrientation, line));
    f.view->ToggleSeparators();
    std::vector<int16_t> marked;
    // The row header is asked here, not the table view, to show that the switch reaches the
    // sub-view. A line is marked when (line - 1) % 3 is 0.
    for (int16_t line = 1; line <= 10; ++line)
        if (f.rowHeader->HasSeparator(line))
            marked.push_back(line);
    EXPECT_EQ(marked, (std::vector<int16_t>{1, 4, 7, 10}));
}

TEST(TableView, FittingHoldsSizesWithinTheirLimits)
{
    TableViewFixture f(2, 2);
    f.rows.mTitles = {std::string(120, 'W'), "a"};
    int16_t rowHeader = 0, columnHeader = 0, width = 0, height = 0;
    f.view->ComputeFittingSizes(rowHeader, columnHeader, width, height);
    EXPECT_EQ(rowHeader, 200); // its maximum
    f.rows.mTitles = {"", ""};
    f.view->ToggleLineSymbols(); // hidden: the empty title needs 10, the minimum is 20
    f.view->ComputeFittingSizes(rowHeader, columnHeader, width, height);
    // The symbol's 14 is added to the needed width before the limits apply: 10 + 14 = 24. Added to
    // the limited 20, it would give 34.
    EXPECT_EQ(rowHeader, 20);
    f.view->ToggleLineSymbols(); // shown: 14 more before the limits
    f.view->ComputeFittingSizes(rowHeader, columnHeader, width, height);
    EXPECT_EQ(rowHeader, 24);
    // ComputeFittingSizes only reports sizes through its arguments; FitAll puts them into force.
    f.view->FitAll();
    EXPECT_EQ(f.view->GetHeaderSize(kRowHeaderOrientation), 24);
}

TEST(TableView, TwoSwapsBringBackTheHeaders)
{
    TableViewFixture f(3, 2);
    EXPECT_EQ(f.view->GetFirstHeaderOrientation(), kRowHeaderOrientation);
    f.view->SwapRowsAndColumns();
    EXPECT_EQ(f.view->GetFirstHeaderOrientation(), kColumnHeaderOrientation);
    // The header views stay in place and exchange the headers they show, so the row header view
    // now holds the two columns and the counts turn from 3 by 2 into 2 by 3.
    EXPECT_EQ(f.rowHeader->GetHeader(), &f.columns);
    EXPECT_EQ(f.view->RowCount(), 2);
    EXPECT_EQ(f.view->ColumnCount(), 3);
    f.view->SwapRowsAndColumns();
    EXPECT_EQ(f.view->GetFirstHeaderOrientation(), kRowHeaderOrientation);
    EXPECT_EQ(f.rowHeader->GetHeader(), &f.rows);
}

TEST(TableView, ScrollBarsCountWholeColumnsAndRows)
{
    // 20 columns of 80 with 500 pixels beside the corner: a page of 6, positions up to 14.
    const TableScrollBars bars =
        CPPlatformTableView::ComputeScrollBars(20, 3, 80, 15, 0, 0, 600, 400, 100, 15, 16, 16);
    EXPECT_TRUE(bars.horizontal);
    EXPECT_FALSE(bars.vertical);
    EXPECT_EQ(bars.pageH, 6);
    // Scrolled down by one row, the vertical bar shows even when the rest fits.
    EXPECT_TRUE(
        CPPlatformTableView::ComputeScrollBars(20, 3, 80, 15, 0, 1, 600, 400, 100, 15, 16, 16).vertical);

    TableViewFixture f(3, 20, 616, 400);
    int32_t minimum = -1, maximum = -1, page = -1;
    ASSERT_TRUE(f.view->GetViewWindow().GetScrollRange(true, minimum, maximum, page));
    EXPECT_EQ(maximum, 19);
    // The vertical action sits in the high byte and the horizontal one in the low byte;
    // kScrollNone leaves its axis alone.
    const int32_t bottom = (port::gui::kScrollBottom << 8) | kScrollNone;
    const int32_t right = (kScrollNone << 8) | port::gui::kScrollBottom;
    f.view->OnScroll(right, 0, true);
    int32_t h = 0, v = 0;
    f.view->GetScrollPositionLong(h, v);
    // The range ends at 19 for 20 columns, and the last position is 19 - page + 1, which puts the
    // last column at the right end.
    EXPECT_EQ(h, 20 - page);
    // An axis with nothing to scroll does not move, and a bar that is not shown ignores steps.
    f.view->OnScroll(bottom, 0, true);
    f.view->OnScrollBy(0, 3, true);
    f.view->GetScrollPositionLong(h, v);
    EXPECT_EQ(v, 0);

    // A table without rows has no row step: a vertical action leaves it where it is.
    TableViewFixture empty(0, 3);
    EXPECT_TRUE(empty.view->OnScroll((port::gui::kScrollPageDown << 8) | kScrollNone, 0, true));
    empty.view->GetScrollPositionLong(h, v);
    EXPECT_EQ(v, 0);
}

TEST(TableView, LongTableScrolledToItsEndDrawsItsLastRow)
{
    // 30000 rows of 15 make an image 450000 pixels high, far beyond 16 bits, while the row numbers
    // themselves still fit in int16_t.
    TableViewFixture f(30000, 8, 1024, 768);
    f.cells->mDrawn.clear();
    f.cells->PaintNow();
    ASSERT_FALSE(f.cells->mDrawn.empty());
    // A height of 768 holds about 51 rows of 15, so 60 rows of 8 cells leaves some room.
    EXPECT_LT(f.cells->mDrawn.size(), 8u * 60); // only the visible cells
    f.view->OnScroll((port::gui::kScrollBottom << 8) | kScrollNone, 0, true);
    f.cells->mDrawn.clear();
    f.cells->PaintNow();
    ASSERT_FALSE(f.cells->mDrawn.empty());
    // Cells are drawn with the bottom right one last, so the last entry tells whether the end of
    // the table was reached.
    EXPECT_EQ(f.cells->mDrawn.back(), std::make_pair(int16_t(30000), int16_t(8)));
    // The row header followed the cells.
    int32_t h = 0, v = 0;
    f.rowHeader->GetScrollPositionLong(h, v);
    int32_t cellsH = 0, cellsV = 0;
    f.cells->GetScrollPositionLong(cellsH, cellsV);
    EXPECT_EQ(v, cellsV);
    EXPECT_GT(v, 0);
}

TEST(TableView, WheelScrollsTheCellsAndHeaders)
{
    TableViewFixture f(200, 3);
    f.view->WheelScroll(0, 0, true, -4, 0);
    int32_t h = 0, v = 0;
    f.cells->GetScrollPositionLong(h, v);
    // A negative wheel amount moves down, one row per unit. The later 10 upwards from row 4 stops
    // at 0 instead of going to -6.
    EXPECT_EQ(v, 4);
    f.rowHeader->GetScrollPositionLong(h, v);
    EXPECT_EQ(v, 4);
    f.view->WheelScroll(0, 0, true, 10, 0);
    f.cells->GetScrollPositionLong(h, v);
    EXPECT_EQ(v, 0);
}

TEST(TableView, PagesRepeatTheHeadersAndSkipUnknownNumbers)
{
    TableViewFixture f(25, 10);
    int16_t across = 0, down = 0;
    bool acrossFirst = false;
    // 300 pixels beside the row header and 10 rows below the column header.
    f.view->CountPages(Rect{0, 0, 15 + 150, 100 + 300}, across, down, acrossFirst);
    // The rectangle lists top, left, bottom, right: 165 high and 400 wide. 300 / 80 gives 3 whole
    // columns a page, so ten columns take 4 pages; 150 / 15 gives 10 rows, so 25 rows take 3.
    EXPECT_EQ(across, 4);
    EXPECT_EQ(down, 3);
    EXPECT_TRUE(acrossFirst);

    ImageEnv page(600, 400);
    CPPrintPage last(&page.env, 12, 4, 3);
    f.cells->mDrawn.clear();
    f.view->PrintPage(nullptr, &last, page.env, Rect{0, 0, 400, 600});
    // This rectangle is larger than the counted one, yet page 12 still starts at row 21: printing
    // keeps to the split CountPages made.
    EXPECT_EQ(f.view->GetCurrentPage().firstRow, 21);
    ASSERT_FALSE(f.cells->mDrawn.empty());
    // The ten columns spread 3, 3, 2, 2 over the four pages: the last holds columns 9 and 10.
    EXPECT_EQ(f.cells->mDrawn.front(), std::make_pair(int16_t(21), int16_t(9)));
    // Rows 21 to 25 by columns 9 and 10.
    EXPECT_EQ(f.cells->mDrawn.size(), 10u);

    CPPrintPage beyond(&page.env, 13, 1, 4);
    f.cells->mDrawn.clear();
    f.view->PrintPage(nullptr, &beyond, page.env, Rect{0, 0, 400, 600});
    EXPECT_TRUE(f.cells->mDrawn.empty());
    // The fourth page down does not exist: nothing is drawn and the current page stays the one
    // printed before.
    EXPECT_EQ(f.view->GetCurrentPage().firstRow, 21);
}

namespace {

// What a layout sets: the sub-views' frames, images and positions, the bars and their ranges.
struct LaidOut {
    // All arrays start at zero because the defaulted comparison looks at every element, including
    // those LaidOutOf leaves unset, such as the last two images and the ranges of a hidden bar.
    Rect frames[4]{};
    int32_t images[8]{};
    int32_t positions[8]{};
    bool bars[2]{};
    int32_t ranges[6]{};
    bool operator==(const LaidOut&) const = default;
};

LaidOut LaidOutOf(TableViewFixture& f)
{
    LaidOut state;
    f.cornerView->GetFrame(state.frames[0]);
    f.columnHeader->GetFrame(state.frames[1]);
    f.rowHeader->GetFrame(state.frames[2]);
    f.cells->GetFrame(state.frames[3]);
    CPScrollingView* scrolling[] = {f.columnHeader.get(), f.rowHeader.get(), f.cells.get()};
    for (int n = 0; n < 3; ++n) {
        state.images[2 * n] = scrolling[n]->GetImageWidth();
        state.images[2 * n + 1] = scrolling[n]->GetImageHeight();
        scrolling[n]->GetScrollPositionLong(state.positions[2 * n], state.positions[2 * n + 1]);
    }
    // The table view's own position follows those of its three scrolling sub-views, in the last
    // pair.
    f.view->GetScrollPositionLong(state.positions[6], state.positions[7]);
    port::gui::ViewWindow& window = f.view->GetViewWindow();
    for (int n = 0; n < 2; ++n) {
        const bool horizontal = n == 0;
        state.bars[n] = window.IsScrollBarShown(horizontal);
        if (state.bars[n])
            window.GetScrollRange(horizontal, state.ranges[3 * n], state.ranges[3 * n + 1],
                                  state.ranges[3 * n + 2]);
    }
    return state;
}

// The table's messages against a full layout (display settings given again) of the same view.
void ExpectFullLayout(TableViewFixture& f)
{
    // The state has to be taken first, since giving the settings again lays the view out anew.
    // Each call thus also leaves a full layout as the start of the next step.
    const LaidOut afterMessage = LaidOutOf(f);
    f.view->SetDisplayInfos(Infos(*f.view));
    EXPECT_EQ(afterMessage, LaidOutOf(f));
}

} // namespace

TEST(TableView, TableMessagesLeaveTheLayoutAFullLayoutGives)
{
    TableViewFixture f(3, 2);
    // Nothing changed: the view is laid out as it was, and drawn again all the same.
    f.view->GetViewWindow().PaintNow(true);
    // The window must be clean here, or finding it invalid after the message would prove nothing.
    ASSERT_FALSE(f.view->GetViewWindow().IsInvalid());
    f.table.TableChanged();
    EXPECT_TRUE(f.view->GetViewWindow().IsInvalid());
    ExpectFullLayout(f);
    f.view->GetViewWindow().PaintNow(true);
    f.table.HeaderLinesChanged(&f.rows);
    EXPECT_TRUE(f.view->GetViewWindow().IsInvalid());
    ExpectFullLayout(f);

    // More lines on both axes, scrolled down, then fewer rows: the position comes back within them.
    f.rows.mItems = 60;
    f.table.HeaderRecordsChanged(&f.rows);
    ExpectFullLayout(f);
    f.columns.mItems = 30;
    f.table.HeaderLinesChanged(&f.columns);
    ExpectFullLayout(f);
    f.view->WheelScroll(0, 0, true, -40, 0);
    f.table.TableChanged();
    ExpectFullLayout(f);
    f.rows.mItems = 4;
    f.table.HeaderRecordsChanged(&f.rows);
    ExpectFullLayout(f);
    int32_t h = 0, v = 0;
    f.view->GetScrollPositionLong(h, v);
    // The position comes back to 3, the last of the four rows, and not to 0, although all four
    // would fit in the window.
    EXPECT_EQ(v, 3);

    // A narrower window: the message after it lays out for the new size.
    f.view->GetViewWindow().SetGeometry(0, 0, 300, 200);
    f.table.TableChanged();
    ExpectFullLayout(f);
}
