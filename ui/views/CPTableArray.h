#pragma once
// A grid of fixed-size items addressed by (row, column), stored row after row in one array,
// growing and shrinking by whole rows and columns. The value buffer of tables builds on it.

#include "foundation/CPArray.h"
#include "foundation/CPBroadcaster.h"

#include <cstdint>

// A table cell: row line then column line, both from 1.
struct TableCellAddress {
    int16_t row = 0;
    int16_t column = 0;

    bool operator==(const TableCellAddress&) const = default;
};

constexpr TableCellAddress MakeTableCell(int16_t row, int16_t column)
{
    return TableCellAddress{row, column};
}

class CPTableArray : public CPArray, public CPBroadcaster {
public:
    // `emptyItem` (not owned) is copied into every new cell.
    CPTableArray(uint32_t itemSize, const void* emptyItem);
    ~CPTableArray() override;

    // False, nothing copied, for a cell outside 1..rows x 1..columns.
    virtual bool SetItem(TableCellAddress cell, const void* item);
    virtual bool GetItem(TableCellAddress cell, void* item) const;
    virtual int16_t AddRow();
    virtual void InsertRow(int16_t row);
    virtual void DeleteRow(int16_t row);
    virtual int16_t CountRows() const;
    virtual int16_t AddColumn();
    virtual void InsertColumn(int16_t column);
    virtual void DeleteColumn(int16_t column);
    virtual int16_t CountColumns() const;

protected:
    // Gives the grid `rows` x `columns` cells, keeping the last rows and columns when it shrinks
    // and adding empty ones at the end when it grows, in one pass over the items.
    void KeepLastCells(int16_t rows, int16_t columns);
    bool Contains(TableCellAddress cell) const;
    // The 1-based item index of a cell of the grid.
    uint32_t IndexOf(TableCellAddress cell) const;

private:
    // Rebuilds the grid as rows x columns: sourceOf(r, c) gives the 1-based index of the old item
    // that new cell (r, c) takes, 0 for an empty item. Every item moves once.
    template <typename SourceOf> void Rebuild(int16_t rows, int16_t columns, SourceOf sourceOf);

    int16_t mRows = 0;
    int16_t mColumns = 0;
    const void* mEmptyItem;
};
