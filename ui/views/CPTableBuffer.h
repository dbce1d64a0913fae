#pragma once
// The value buffer of a table: one item per cell holding one double per value kind, read and
// written through a work item. It knows whether the rows and columns end with Total and Cumul
// lines so that it can find those lines. A derived buffer says what an item holds.

#include "ui/views/CPTableArray.h"

class CPTableBuffer : public CPTableArray {
public:
    // `emptyItem` and `workItem` are not owned and hold one item each.
    CPTableBuffer(uint32_t itemSize, const void* emptyItem, void* workItem);
    ~CPTableBuffer() override;

    virtual int16_t CountValueKinds() const;
    virtual double GetItemValue(const void* item, int16_t kind) const;
    virtual void SetItemValue(void* item, int16_t kind, double value);
    // Kinds 1 to `kinds` of an item at once (`values[kind - 1]`), as the calls above give and
    // take them one kind after the other; a buffer whose items are plain values copies them.
    virtual void GetItemValues(const void* item, int16_t kinds, double* values) const;
    virtual void SetItemValues(void* item, int16_t kinds, const double* values);
    // Outside the grid a write changes nothing and a read gives 0.0.
    virtual void SetValue(TableCellAddress cell, int16_t kind, double value);
    virtual double GetValue(TableCellAddress cell, int16_t kind);
    virtual double GetRowTotalValue(int16_t row, int16_t kind);
    virtual double GetRowCumulValue(int16_t row, int16_t kind);
    virtual double GetTotalValue(int16_t column, int16_t kind);
    virtual double GetCumulValue(int16_t column, int16_t kind);
    // Kinds 1 to `kinds` of a cell at once (`values[kind - 1]`), as SetValue writes them one kind
    // after the other, written into the cell's item where it lies.
    void SetValues(TableCellAddress cell, const double* values, int16_t kinds);
    // Kinds 1 to `kinds` of the cells (1..rows) x (1..columns), row after row, read where the
    // items lie: what GetValue gives cell by cell and kind by kind (0.0 outside the grid).
    void GetBlockValues(int16_t rows, int16_t columns, int16_t kinds, double* values);

    // Line counts of 0 or less leave that axis as it is; the data counts are not used. A grid
    // that shrinks drops its first lines.
    void Resize(int16_t rowCount, bool rowsHaveTotal, bool rowsHaveCumul, int16_t dataRows,
                int16_t columnCount, bool columnsHaveTotal, bool columnsHaveCumul, int16_t dataColumns);

    bool RowsHaveTotal() const { return mRowsHaveTotal; }
    bool RowsHaveCumul() const { return mRowsHaveCumul; }
    bool ColumnsHaveTotal() const { return mColumnsHaveTotal; }
    bool ColumnsHaveCumul() const { return mColumnsHaveCumul; }

private:
    bool mRowsHaveTotal = false;
    bool mRowsHaveCumul = false;
    bool mColumnsHaveTotal = false;
    bool mColumnsHaveCumul = false;
    void* mWorkItem;
};
