#pragma once
// Adding an amount into a cell of a sorted cell array, creating the cell at its place.

#include "foundation/CPArray.h"
#include "model/account/MontantSet.h"

#include <cstdint>

// `cell` holds the key; it comes back with the cell's new amounts.
template <typename Cell, typename Compare>
void AddToSortedCell(CPArray_T<Cell>& cells, Cell& cell, Compare compare, uint8_t state, double amount, bool income)
{
    int32_t position = 0;
    bool found = false;
    const bool inside = cells.FindSortedPosition(cell, nullptr, compare, &position, &found);
    ExtMontantSet amounts;
    if (inside && found)
        amounts = cells.GetItem(uint32_t(position)).amounts;
    amounts.AddAtState(state, amount, income);
    cell.amounts = amounts;
    if (inside && found)
        cells.SetItemAt(uint32_t(position), cell);
    else if (inside)
        cells.InsertItemAt(uint32_t(position), cell);
    else
        cells.AppendItem(cell);
}
