/*
 * Divides a table into pages by splitting columns and rows separately into groups of lines and
 * pairing the groups. Lines, groups and pages all count from 1. Columns are evened out over their
 * pages, while rows fill each page in turn.
 */
#include "ui/views/TablePagination.h"

#include <algorithm>

void SplitTableLines(int16_t count, int16_t size, int32_t usable, CPArray_T<TableLineGroup>& groups)
{
    groups.RemoveAll();
    if (size > usable) {
        // Each line is larger than what any page leaves: an empty group, then one line a page.
        groups.AppendItem(TableLineGroup{1, 0});
        for (int32_t line = 1; line <= count; ++line)
            groups.AppendItem(TableLineGroup{int16_t(line), 1});
        return;
    }
    // With 100 usable and a size of 30, three lines fit, so 10 lines split into 3, 3, 3 and 1. A
    // size of 0 puts all lines in one group.
    const int32_t perPage = size > 0 ? std::max<int32_t>(usable / size, 1) : std::max<int32_t>(count, 1);
    if (count <= 0) {
        // A table without lines still gets one group, so there is at least one page.
        groups.AppendItem(TableLineGroup{1, 0});
        return;
    }
    for (int32_t first = 1; first <= count; first += perPage)
        groups.AppendItem(
            TableLineGroup{int16_t(first), int16_t(std::min<int32_t>(perPage, count - first + 1))});
}

void SpreadTableLines(CPArray_T<TableLineGroup>& groups)
{
    const int32_t count = int32_t(groups.GetCount());
    // An empty first group marks lines too large for a page; spreading them would break the
    // one-line-per-page layout.
    if (count < 2 || groups.GetItem(1).count == 0)
        return;
    int32_t lines = 0;
    for (int32_t group = 1; group <= count; ++group)
        lines += groups.GetItem(uint32_t(group)).count;
    // As many pages as the fill gave, each as full as the others within one line.
    const int32_t base = lines / count, extra = lines % count;
    int32_t first = groups.GetItem(1).first;
    for (int32_t group = 1; group <= count; ++group) {
        const int32_t taken = base + (group <= extra ? 1 : 0);
        groups.SetItemAt(uint32_t(group), TableLineGroup{int16_t(first), int16_t(taken)});
        first += taken;
    }
}

void PaginateTable(int16_t columns, int16_t columnWidth, int32_t usableWidth, int16_t rows, int16_t rowHeight,
                   int32_t usableHeight, CPArray_T<TablePageRecord>& pages, int16_t& pagesAcross,
                   int16_t& pagesDown)
{
    CPArray_T<TableLineGroup> across;
    CPArray_T<TableLineGroup> down;
    SplitTableLines(columns, columnWidth, usableWidth, across);
    SpreadTableLines(across);
    SplitTableLines(rows, rowHeight, usableHeight, down);
    pages.RemoveAll();
    // Pages run across first, then down: with three groups across, the first page of the second
    // band is page 4.
    for (uint32_t band = 1; band <= down.GetCount(); ++band) {
        const TableLineGroup rowGroup = down.GetItem(band);
        for (uint32_t group = 1; group <= across.GetCount(); ++group) {
            const TableLineGroup columnGroup = across.GetItem(group);
            pages.AppendItem(TablePageRecord{columnGroup.first, rowGroup.first, columnGroup.count,
                                             rowGroup.count, int16_t(columnGroup.count * columnWidth),
                                             int16_t(rowGroup.count * rowHeight)});
        }
    }
    pagesAcross = int16_t(across.GetCount());
    pagesDown = int16_t(down.GetCount());
}
