/*
 * Keeps a grid as one run of fixed-size items, row after row, and changes its shape by building a
 * whole new run. Single cells are checked against the bounds and turned into a 1-based item index.
 * Inserting, deleting and resizing all go through Rebuild, each with its own rule that tells which
 * old item a new cell takes. Those rules count in the old column width, so mRows and mColumns
 * change only after the last item is placed.
 */
#include "ui/views/CPTableArray.h"

#include <cstring>
#include <vector>

CPTableArray::CPTableArray(uint32_t itemSize, const void* emptyItem)
    : CPArray(itemSize), mEmptyItem(emptyItem)
{
}

CPTableArray::~CPTableArray() = default;

bool CPTableArray::Contains(TableCellAddress cell) const
{
    return cell.row >= 1 && cell.row <= mRows && cell.column >= 1 && cell.column <= mColumns;
}

uint32_t CPTableArray::IndexOf(TableCellAddress cell) const
{
    // With 4 columns, row 3 column 2 is item 4 * 2 + 2 = 10. The result means nothing for a cell
    // that Contains refuses, so callers test first.
    return uint32_t(mColumns) * uint32_t(cell.row - 1) + uint32_t(cell.column);
}

bool CPTableArray::SetItem(TableCellAddress cell, const void* item)
{
    if (!Contains(cell))
        return false;
    SetItemAt(IndexOf(cell), item);
    return true;
}

bool CPTableArray::GetItem(TableCellAddress cell, void* item) const
{
    if (!Contains(cell))
        return false;
    GetItemAt(IndexOf(cell), item);
    return true;
}

template <typename SourceOf> void CPTableArray::Rebuild(int16_t rows, int16_t columns, SourceOf sourceOf)
{
    const size_t itemSize = GetItemSize();
    // The old items are copied out before anything changes, because RemoveAll below empties the
    // array they come from.
    std::vector<uint8_t> old(size_t(GetCount()) * itemSize);
    if (!old.empty())
        CopyItemsTo(old.data());
    const size_t count = size_t(rows) * size_t(columns);
    std::vector<uint8_t> grid(count * itemSize);
    uint8_t* out = grid.data();
    for (int16_t r = 1; r <= rows; ++r) {
        for (int16_t c = 1; c <= columns; ++c, out += itemSize) {
            const uint32_t source = sourceOf(r, c);
            const void* from = source != 0 ? old.data() + size_t(source - 1) * itemSize : mEmptyItem;
            // With a null empty item a new cell keeps the zero bytes the vector was created with.
            if (from != nullptr)
                std::memcpy(out, from, itemSize);
        }
    }
    RemoveAll();
    AppendItems(uint32_t(count), grid.data());
    mRows = rows;
    mColumns = columns;
}

int16_t CPTableArray::AddRow()
{
    InsertRow(int16_t(mRows + 1));
    return mRows;
}

void CPTableArray::InsertRow(int16_t row)
{
    const int16_t columns = mColumns;
    Rebuild(int16_t(mRows + 1), columns, [&](int16_t r, int16_t c) -> uint32_t {
        if (r == row)
            return 0;
        // Rows from the inserted one on move down by one: after an insertion at 2, new row 3 takes
        // old row 2.
        const int32_t oldRow = r < row ? r : r - 1;
        return uint32_t(columns) * uint32_t(oldRow - 1) + uint32_t(c);
    });
}

void CPTableArray::DeleteRow(int16_t row)
{
    if (row < 1 || row > mRows)
        return;
    const int16_t columns = mColumns;
    Rebuild(int16_t(mRows - 1), columns, [&](int16_t r, int16_t c) -> uint32_t {
        // Rows after the deleted one move up: with row 2 deleted, new row 2 takes old row 3.
        const int32_t oldRow = r < row ? r : r + 1;
        return uint32_t(columns) * uint32_t(oldRow - 1) + uint32_t(c);
    });
}

int16_t CPTableArray::CountRows() const
{
    return mRows;
}

int16_t CPTableArray::AddColumn()
{
    InsertColumn(int16_t(mColumns + 1));
    return mColumns;
}

void CPTableArray::InsertColumn(int16_t column)
{
    const int16_t columns = mColumns;
    Rebuild(mRows, int16_t(columns + 1), [&](int16_t r, int16_t c) -> uint32_t {
        if (c == column)
            return 0;
        const int32_t oldColumn = c < column ? c : c - 1;
        // The stride is the old column count, since the index addresses the old layout. With 3
        // columns and an insertion at 2, new cell (2, 3) takes old item 3 * 1 + 2 = 5.
        return uint32_t(columns) * uint32_t(r - 1) + uint32_t(oldColumn);
    });
}

void CPTableArray::DeleteColumn(int16_t column)
{
    if (column < 1 || column > mColumns)
        return;
    const int16_t columns = mColumns;
    Rebuild(mRows, int16_t(columns - 1), [&](int16_t r, int16_t c) -> uint32_t {
        const int32_t oldColumn = c < column ? c : c + 1;
        return uint32_t(columns) * uint32_t(r - 1) + uint32_t(oldColumn);
    });
}

int16_t CPTableArray::CountColumns() const
{
    return mColumns;
}

void CPTableArray::KeepLastCells(int16_t rows, int16_t columns)
{
    if (rows == mRows && columns == mColumns)
        return;
    const int16_t oldRows = mRows;
    const int16_t oldColumns = mColumns;
    // Going from 5 rows to 3 gives a shift of 2, so new row 1 takes old row 3. When the axis grows
    // the shift is 0 and the lines past the old end come out empty.
    const int32_t rowShift = oldRows > rows ? oldRows - rows : 0;
    const int32_t columnShift = oldColumns > columns ? oldColumns - columns : 0;
    Rebuild(rows, columns, [&](int16_t r, int16_t c) -> uint32_t {
        const int32_t oldRow = r + rowShift;
        const int32_t oldColumn = c + columnShift;
        if (oldRow > oldRows || oldColumn > oldColumns)
            return 0;
        return uint32_t(oldColumns) * uint32_t(oldRow - 1) + uint32_t(oldColumn);
    });
}
