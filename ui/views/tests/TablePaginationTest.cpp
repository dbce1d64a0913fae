/*
 * Tests of how a table of equal columns and equal rows is cut into printed pages. Paginate runs
 * PaginateTable and turns its records into plain Page values, which compare with == and print
 * readably when a check fails. The pages come band by band: all column groups of the first rows,
 * then those of the next rows. Column and row numbers start at 1.
 */
#include "ui/views/TablePagination.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

namespace {

struct Page {
    int16_t firstColumn, firstRow, columns, rows, width, height;
    bool operator==(const Page&) const = default;
    friend void PrintTo(const Page& p, std::ostream* out)
    {
        *out << "{" << p.firstColumn << "," << p.firstRow << "," << p.columns << "," << p.rows << ","
             << p.width << "," << p.height << "}";
    }
};

std::vector<Page> Paginate(int16_t columns, int16_t width, int32_t usableWidth, int16_t rows, int16_t height,
                           int32_t usableHeight, int16_t& across, int16_t& down)
{
    CPArray_T<TablePageRecord> pages;
    PaginateTable(columns, width, usableWidth, rows, height, usableHeight, pages, across, down);
    std::vector<Page> result;
    // CPArray_T is indexed from 1 up to and including its count.
    for (uint32_t i = 1; i <= pages.GetCount(); ++i) {
        const TablePageRecord r = pages.GetItem(i);
        result.push_back({r.firstColumn, r.firstRow, r.columnCount, r.rowCount, r.width, r.height});
    }
    return result;
}

} // namespace

TEST(TablePagination, GridFittingOnePageGivesOnePage)
{
    int16_t across = 0, down = 0;
    // 3 columns of 80 make 240 and 4 rows of 15 make 60, both within the usable area.
    EXPECT_EQ(Paginate(3, 80, 500, 4, 15, 700, across, down), (std::vector<Page>{{1, 1, 3, 4, 240, 60}}));
    EXPECT_EQ(across, 1);
    EXPECT_EQ(down, 1);
}

TEST(TablePagination, ColumnsGoAcrossInWholeColumnsAndBandsFollowEachOther)
{
    int16_t across = 0, down = 0;
    // 10 columns of 80 in 300 pixels, spread over the four pages they take (3, 3, 2, 2: the last
    // one never alone); 25 rows of 20 in 200 pixels: bands of 10, 10 and 5.
    const auto pages = Paginate(10, 80, 300, 25, 20, 200, across, down);
    EXPECT_EQ(across, 4);
    EXPECT_EQ(down, 3);
    ASSERT_EQ(pages.size(), 12u);
    EXPECT_EQ(pages[0], (Page{1, 1, 3, 10, 240, 200}));
    EXPECT_EQ(pages[2], (Page{7, 1, 2, 10, 160, 200}));
    EXPECT_EQ(pages[3], (Page{9, 1, 2, 10, 160, 200}));
    // With four pages across, index 4 opens the second band at row 11, and index 11 is the last
    // group of the third band, which has only rows 21 to 25.
    EXPECT_EQ(pages[4], (Page{1, 11, 3, 10, 240, 200}));
    EXPECT_EQ(pages[11], (Page{9, 21, 2, 5, 160, 100}));
}

TEST(TablePagination, LinesLargerThanAPageGetAnEmptyFirstGroupThenOneEach)
{
    int16_t across = 0, down = 0;
    const auto pages = Paginate(1, 80, 300, 2, 500, 400, across, down);
    // A row of 500 does not fit in 400, so the first page closes with no rows and no height; each
    // row then gets a page of its own with its full height.
    EXPECT_EQ(pages, (std::vector<Page>{{1, 1, 1, 0, 80, 0}, {1, 1, 1, 1, 80, 500}, {1, 2, 1, 1, 80, 500}}));
    EXPECT_EQ(down, 3);

    // A 30,000-row table paginates without overflow.
    const auto tall = Paginate(8, 80, 1000, 30000, 15, 750, across, down);
    // 750 / 15 gives 50 rows a page and 30,000 / 50 gives 600 pages, the last starting at row
    // 29,951. The whole table is 450,000 pixels high, far beyond a 16-bit value.
    EXPECT_EQ(down, 600);
    EXPECT_EQ(tall.back(), (Page{1, 29951, 8, 50, 640, 750}));
}

// A table one column too wide for a page (twelve months and the Total) prints half on each page,
// its Total beside other columns.
TEST(TablePagination, TheLastColumnNeverStandsAloneOnItsPage)
{
    int16_t across = 0, down = 0;
    // 720 / 60 gives 12 columns a page. Filling pages greedily would split 13 into 12 and 1 and 25
    // into 12, 12 and 1; an even spread gives 7 and 6, and 9, 8 and 8.
    for (const int16_t columns : {int16_t(13), int16_t(14), int16_t(25)}) {
        const auto pages = Paginate(columns, 60, 720, 4, 15, 700, across, down);
        SCOPED_TRACE(columns);
        ASSERT_GE(pages.size(), 2u);
        int16_t fewest = columns, most = 0, total = 0;
        for (const Page& page : pages) {
            fewest = std::min(fewest, page.columns);
            most = std::max(most, page.columns);
            // The four rows fit in one band, so each column is counted once and the sum must equal
            // the table's columns.
            total = int16_t(total + page.columns);
        }
        EXPECT_EQ(total, columns);
        EXPECT_LE(most - fewest, 1);
        EXPECT_GT(pages.back().columns, 1);
    }
}
