#pragma once
// Cutting a table's grid into printed pages: bands of whole rows down, groups of whole columns
// across. Every column has one width and every row one height, so a page's lines and sizes are
// products and no line is visited.

#include "foundation/CPArray.h"

#include <cstdint>

// One printed page: its first column and row, how many of each, and their total width and height.
struct TablePageRecord {
    int16_t firstColumn = 1;
    int16_t firstRow = 1;
    int16_t columnCount = 0;
    int16_t rowCount = 0;
    int16_t width = 0;
    int16_t height = 0;
};
static_assert(sizeof(TablePageRecord) == 12);

// The groups of lines of one axis: `count` lines of `size` pixels in pages of `usable` pixels. A
// line larger than what is left closes the group before it, so a line larger than a whole page
// makes a group with no line before it and then one group per line.
struct TableLineGroup {
    int16_t first = 1;
    int16_t count = 0;
};
void SplitTableLines(int16_t count, int16_t size, int32_t usable, CPArray_T<TableLineGroup>& groups);
// The same number of groups, their lines spread evenly (the first ones one line more where they do
// not divide): a table's last column (its Total) never stands alone on its page while the others
// fill theirs. Groups of lines larger than a page are left as they are.
void SpreadTableLines(CPArray_T<TableLineGroup>& groups);

// Lists the pages band after band from the top, left to right within a band.
void PaginateTable(int16_t columns, int16_t columnWidth, int32_t usableWidth, int16_t rows, int16_t rowHeight,
                   int32_t usableHeight, CPArray_T<TablePageRecord>& pages, int16_t& pagesAcross,
                   int16_t& pagesDown);
