/*
 * Keeps which rows, columns or single cell of a table view are selected and draws the changes
 * through that view. SelectRow and SelectColumn share SelectLine, while SelectCell has its own
 * path; both empty the old selection with Clear when the kind changes. mKind tells how the entries
 * of mItems are to be read, and mAnchor is the item from which MoveSelection starts. Announce
 * tells the view first and then the headers concerned.
 */
#include "ui/views/CPTableSelection.h"

#include "ui/views/CPTableCellsView.h"
#include "ui/views/CPTableHeaderView.h"
#include "ui/views/CPTableView.h"

#include "foundation/SystemUtilities.h"

#include <algorithm>

namespace {

constexpr uint8_t kRowOrientation = 0;
constexpr uint8_t kColumnOrientation = 1;

// Brings a line number into 1..count and answers 1 for an empty table, a line the select methods
// then refuse. From row 2 an offset of -5 gives -3 and so 1; with 10 rows, 12 gives 10.
int16_t ClampLine(int32_t line, int16_t count)
{
    if (line < 1 || count < 1)
        return 1;
    return int16_t(std::min<int32_t>(line, count));
}

} // namespace

int16_t CPTableSelectionItem::GetLine(uint8_t selectionKind) const
{
    return selectionKind == CPTableSelection::kKindColumns ? column : row;
}

CPTableSelection::CPTableSelection(CPTableView* view) : mView(view) {}

CPTableSelection::~CPTableSelection() = default;

uint32_t CPTableSelection::GetCount() const
{
    return mItems.GetCount();
}

void CPTableSelection::GetItem(uint32_t index, CPTableSelectionItem& item) const
{
    mItems.GetItemAt(index, item);
}

bool CPTableSelection::Contains(const CPTableSelectionItem& item) const
{
    for (uint32_t i = 1; i <= mItems.GetCount(); ++i)
        if (mItems.GetItem(i) == item)
            return true;
    return false;
}

void CPTableSelection::RemoveItem(const CPTableSelectionItem& item)
{
    for (uint32_t i = 1; i <= mItems.GetCount(); ++i) {
        if (mItems.GetItem(i) == item) {
            mItems.RemoveItemAt(i);
            // The loop ends here, so the index is not used again after the array has changed.
            return;
        }
    }
}

// A line's title and every cell along it.
void CPTableSelection::HiliteLine(uint8_t orientation, int16_t line, bool selected)
{
    if (orientation == kRowOrientation) {
        mView->HiliteRowHeaderLine(line, selected);
        for (int16_t column = 1, count = mView->ColumnCount(); column <= count; ++column)
            mView->HiliteCell(column, line, selected);
    } else {
        mView->HiliteColumnHeaderLine(line, selected);
        for (int16_t row = 1, count = mView->RowCount(); row <= count; ++row)
            mView->HiliteCell(line, row, selected);
    }
}

void CPTableSelection::HiliteItem(const CPTableSelectionItem& item, bool selected)
{
    // A cell has both numbers set, so it must be tested before rows and columns. An item with both
    // at 0 draws nothing.
    if (item.column != 0 && item.row != 0)
        mView->HiliteCell(item.column, item.row, selected);
    else if (item.row != 0)
        HiliteLine(kRowOrientation, item.row, selected);
    else if (item.column != 0)
        HiliteLine(kColumnOrientation, item.column, selected);
}

void CPTableSelection::Announce(bool rowHeader, bool columnHeader)
{
    mView->SelectionChanged();
    if (rowHeader)
        if (CPTableHeaderView* header = mView->GetHeaderView(kRowOrientation))
            header->TitleChanged();
    if (columnHeader)
        if (CPTableHeaderView* header = mView->GetHeaderView(kColumnOrientation))
            header->TitleChanged();
}

void CPTableSelection::SelectLine(uint8_t orientation, int16_t line, int32_t modifiers)
{
    const bool rows = orientation == kRowOrientation;
    const int16_t count = rows ? mView->RowCount() : mView->ColumnCount();
    if (line > count)
        return;
    const uint8_t kind = rows ? kKindRows : kKindColumns;
    // Items of two kinds never mix: the first press on a row empties a column or cell selection,
    // whatever the modifiers.
    if (mKind != kind) {
        Clear();
        mKind = kind;
    }
    const CPTableSelectionItem item = rows ? CPTableSelectionItem{0, line} : CPTableSelectionItem{line, 0};
    // Columns take a Shift or right-button press as a plain one; rows ignore it.
    const bool toggle = (modifiers & kModifierControl) != 0;
    const bool plain = rows ? modifiers == 0 : !toggle;
    if (plain) {
        // A plain press on a line already selected keeps the whole selection, other lines
        // included; just the announcement goes out.
        if (!Contains(item)) {
            Clear();
            // Clear has set mKind to none, so the kind is stored again before the item goes in.
            mKind = kind;
            mItems.AppendItem(item);
            mAnchor = item;
            HiliteLine(orientation, line, true);
        }
    } else if (toggle) {
        if (Contains(item)) {
            RemoveItem(item);
            // Without an anchor MoveSelection does nothing until another item is selected. mKind
            // stays as it is, even when this was the last item.
            mAnchor = {};
            HiliteLine(orientation, line, false);
        } else {
            mItems.AppendItem(item);
            mAnchor = item;
            HiliteLine(orientation, line, true);
        }
    }
    Announce(rows, !rows);
}

void CPTableSelection::SelectRow(int16_t row, int32_t modifiers)
{
    SelectLine(kRowOrientation, row, modifiers);
}

void CPTableSelection::SelectColumn(int16_t column, int32_t modifiers)
{
    SelectLine(kColumnOrientation, column, modifiers);
}

void CPTableSelection::SelectCell(int16_t column, int16_t row, int32_t)
{
    // A cell outside the table leaves the selection alone, but the announcement below still goes
    // out.
    if (column >= 1 && row >= 1 && column <= mView->ColumnCount() && row <= mView->RowCount()) {
        if (mKind != kKindCell) {
            Clear();
            mKind = kKindCell;
        }
        const CPTableSelectionItem item{column, row};
        // Selecting the one selected cell again neither clears nor redraws it.
        if (!(mItems.GetCount() == 1 && mItems.GetItem(1) == item)) {
            Clear();
            mKind = kKindCell;
            mItems.AppendItem(item);
            mAnchor = item;
            mView->HiliteCell(column, row, true);
        }
    }
    Announce(true, true);
}

void CPTableSelection::SelectAll()
{
    Clear();
}

void CPTableSelection::Clear()
{
    // The items must still be there for their highlights to be taken off, so they are removed
    // last, after the message and the tracking resets.
    for (uint32_t i = 1; i <= mItems.GetCount(); ++i)
        HiliteItem(mItems.GetItem(i), false);
    Announce(true, true);
    for (uint8_t orientation : {kRowOrientation, kColumnOrientation})
        if (CPTableHeaderView* header = mView->GetHeaderView(orientation))
            header->ResetTracking();
    if (CPTableCellsView* cells = mView->GetCellsView())
        cells->ResetTracking();
    mItems.RemoveAll();
    mAnchor = {};
    mKind = kKindNone;
}

void CPTableSelection::MoveSelection(int16_t columnOffset, int16_t rowOffset, int32_t modifiers)
{
    // Copied because Clear below empties mAnchor.
    const CPTableSelectionItem anchor = mAnchor;
    if (anchor.column == 0 && anchor.row == 0)
        return;
    const int16_t column = ClampLine(int32_t(anchor.column) + columnOffset, mView->ColumnCount());
    const int16_t row = ClampLine(int32_t(anchor.row) + rowOffset, mView->RowCount());
    Clear();
    // The anchor's form picks the kind: {3, 2} moves as a cell, {3, 0} as a column, where the row
    // offset does not change which column is taken.
    if (anchor.column != 0 && anchor.row != 0)
        SelectCell(column, row, modifiers);
    else if (anchor.column != 0)
        SelectColumn(column, modifiers);
    else
        SelectRow(row, modifiers);
}

void CPTableSelection::KeyMoveDone() {}

bool CPTableSelection::IsRowSelected(int16_t row) const
{
    return Contains({0, row});
}

bool CPTableSelection::IsColumnSelected(int16_t column) const
{
    return Contains({column, 0});
}

bool CPTableSelection::IsCellSelected(int16_t column, int16_t row) const
{
    // A cell counts as selected through its own item, its row or its column.
    return Contains({column, row}) || Contains({0, row}) || Contains({column, 0});
}
