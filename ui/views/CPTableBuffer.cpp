/*
 * Gives access to the doubles held in the grid's items and finds the Total and Cumul lines by
 * counting back from the end of the grid. Single values pass through one shared work item, while
 * SetValues and GetBlockValues work on the items in place. Both ways end in the item accessors,
 * which hold no values here and are meant to be overridden. Resize sets the flags that the line
 * lookups depend on.
 */
#include "ui/views/CPTableBuffer.h"

#include <algorithm>

CPTableBuffer::CPTableBuffer(uint32_t itemSize, const void* emptyItem, void* workItem)
    : CPTableArray(itemSize, emptyItem), mWorkItem(workItem)
{
}

CPTableBuffer::~CPTableBuffer() = default;

int16_t CPTableBuffer::CountValueKinds() const
{
    return 0;
}

double CPTableBuffer::GetItemValue(const void*, int16_t) const
{
    return 0.0;
}

void CPTableBuffer::SetItemValue(void*, int16_t, double) {}

void CPTableBuffer::GetItemValues(const void* item, int16_t kinds, double* values) const
{
    for (int16_t kind = 1; kind <= kinds; ++kind)
        values[kind - 1] = GetItemValue(item, kind);
}

void CPTableBuffer::SetItemValues(void* item, int16_t kinds, const double* values)
{
    for (int16_t kind = 1; kind <= kinds; ++kind)
        SetItemValue(item, kind, values[kind - 1]);
}

void CPTableBuffer::SetValue(TableCellAddress cell, int16_t kind, double value)
{
    // The whole item is read first so that its other value kinds survive when it is written back.
    if (!GetItem(cell, mWorkItem))
        return;
    SetItemValue(mWorkItem, kind, value);
    SetItem(cell, mWorkItem);
}

double CPTableBuffer::GetValue(TableCellAddress cell, int16_t kind)
{
    // This overwrites the shared work item, so nothing left there by an earlier call can be relied
    // on.
    if (!GetItem(cell, mWorkItem))
        return 0.0;
    return GetItemValue(mWorkItem, kind);
}

// In the cell's item where it lies: nothing watches the array's item writes.
void CPTableBuffer::SetValues(TableCellAddress cell, const double* values, int16_t kinds)
{
    if (!Contains(cell))
        return;
    SetItemValues(ItemAddress(IndexOf(cell)), kinds, values);
}

void CPTableBuffer::GetBlockValues(int16_t rows, int16_t columns, int16_t kinds, double* values)
{
    const size_t itemSize = GetItemSize();
    const uint8_t* items = PeekItems();
    const int16_t gridRows = CountRows();
    const int16_t gridColumns = CountColumns();
    for (int16_t row = 1; row <= rows; ++row) {
        // The output pointer moves on for cells outside the grid too, which keeps the requested
        // layout. With 3 columns and 2 kinds asked for, cell (2, 1) starts at values[6], whatever
        // the width of the grid.
        for (int16_t column = 1; column <= columns; ++column, values += kinds) {
            if (row <= gridRows && column <= gridColumns)
                GetItemValues(items + (size_t(row - 1) * size_t(gridColumns) + size_t(column - 1)) * itemSize,
                              kinds, values);
            else
                std::fill(values, values + kinds, 0.0);
        }
    }
}

double CPTableBuffer::GetRowTotalValue(int16_t row, int16_t kind)
{
    // Cumul is the last line and Total the one before it: of 7 columns, Total is column 6 with a
    // Cumul and column 7 without. The Total flag is not tested, so the caller must know that the
    // line exists.
    const int16_t column = int16_t(CountColumns() - (mColumnsHaveCumul ? 1 : 0));
    return column < 1 ? 0.0 : GetValue(MakeTableCell(row, column), kind);
}

double CPTableBuffer::GetRowCumulValue(int16_t row, int16_t kind)
{
    return GetValue(MakeTableCell(row, CountColumns()), kind);
}

double CPTableBuffer::GetTotalValue(int16_t column, int16_t kind)
{
    const int16_t row = int16_t(CountRows() - (mRowsHaveCumul ? 1 : 0));
    return row < 1 ? 0.0 : GetValue(MakeTableCell(row, column), kind);
}

double CPTableBuffer::GetCumulValue(int16_t column, int16_t kind)
{
    return GetValue(MakeTableCell(CountRows(), column), kind);
}

void CPTableBuffer::Resize(int16_t rowCount, bool rowsHaveTotal, bool rowsHaveCumul, int16_t,
                           int16_t columnCount, bool columnsHaveTotal, bool columnsHaveCumul, int16_t)
{
    mRowsHaveTotal = rowsHaveTotal;
    mRowsHaveCumul = rowsHaveCumul;
    mColumnsHaveTotal = columnsHaveTotal;
    mColumnsHaveCumul = columnsHaveCumul;
    // The flags above are replaced even when a count of 0 leaves the axis at its present size.
    KeepLastCells(rowCount > 0 ? rowCount : CountRows(), columnCount > 0 ? columnCount : CountColumns());
}
