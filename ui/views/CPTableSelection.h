#pragma once
// The selection of a table view: whole rows, whole columns or one cell, in the view's own
// columns and rows (after any swap). It draws its changes through the view's highlight
// operations and announces each with the view's selection message. Empty stands for the
// whole table.

#include "foundation/CPArray.h"

#include <cstdint>

class CPTableView;

// {c, r}: one cell; {0, r}: row r; {c, 0}: column c.
struct CPTableSelectionItem {
    int16_t column = 0;
    int16_t row = 0;

    bool operator==(const CPTableSelectionItem&) const = default;
    // The line a row or column item stands for: its column for a column selection, else its row.
    int16_t GetLine(uint8_t selectionKind) const;
};
static_assert(sizeof(CPTableSelectionItem) == 4);

class CPTableSelection {
public:
    static constexpr uint8_t kKindNone = 0;
    static constexpr uint8_t kKindRows = 1;
    static constexpr uint8_t kKindColumns = 2;
    static constexpr uint8_t kKindCell = 3;

    explicit CPTableSelection(CPTableView* view);
    virtual ~CPTableSelection();
    CPTableSelection(const CPTableSelection&) = delete;
    CPTableSelection& operator=(const CPTableSelection&) = delete;

    virtual uint32_t GetCount() const;
    // 1-based; outside the count raises the array's index error.
    virtual void GetItem(uint32_t index, CPTableSelectionItem& item) const;
    virtual void SelectRow(int16_t row, int32_t modifiers);
    virtual void SelectColumn(int16_t column, int32_t modifiers);
    virtual void SelectCell(int16_t column, int16_t row, int32_t modifiers);
    virtual void SelectAll();
    // Listeners of the change message still find the items being cleared.
    virtual void Clear();
    virtual void MoveSelection(int16_t columnOffset, int16_t rowOffset, int32_t modifiers);
    virtual void KeyMoveDone();
    virtual bool IsRowSelected(int16_t row) const;
    virtual bool IsColumnSelected(int16_t column) const;
    virtual bool IsCellSelected(int16_t column, int16_t row) const;

    uint8_t GetKind() const { return mKind; }
    const CPTableSelectionItem& GetAnchor() const { return mAnchor; }

private:
    // Rows (orientation 0) and columns (1) share one path.
    void SelectLine(uint8_t orientation, int16_t line, int32_t modifiers);
    bool Contains(const CPTableSelectionItem& item) const;
    void RemoveItem(const CPTableSelectionItem& item);
    void HiliteLine(uint8_t orientation, int16_t line, bool selected);
    void HiliteItem(const CPTableSelectionItem& item, bool selected);
    void Announce(bool rowHeader, bool columnHeader);

    CPTableView* mView;
    uint8_t mKind = kKindNone;
    CPArray_T<CPTableSelectionItem> mItems;
    CPTableSelectionItem mAnchor;
};
