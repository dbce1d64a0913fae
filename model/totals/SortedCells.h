#pragma once
// Adding an amount into a cell of a sorted cell array, creating the cell at its place.

#include "foundation/CPArray.h"
#include "model/account/MontantSet.h"

#include <array>
#include <cstdint>

// Last positions found, by a slot the caller derives from the cell's key. A walk meets the same
// few cells again and again; a hint is checked against the cell it names before it is trusted,
// so a stale hint only costs the search it would have saved.
struct SortedCellHints {
    static constexpr uint32_t kSlots = 64;
    std::array<int32_t, kSlots> positions{};
};

// `cell` holds the key; it comes back with the cell's new amounts.
template <typename Cell, typename Compare>
void AddToSortedCell(CPArray_T<Cell>& cells, Cell& cell, Compare compare, uint8_t state, double amount,
                     bool income, SortedCellHints* hints = nullptr, uint32_t slot = 0)
{
    int32_t position = 0;
    bool found = false;
    bool inside = false;
    ExtMontantSet amounts;
    int32_t* hint = hints != nullptr ? &hints->positions[slot % SortedCellHints::kSlots] : nullptr;
    if (hint != nullptr && *hint >= 1 && uint32_t(*hint) <= cells.GetCount()) {
        const Cell candidate = cells.GetItem(uint32_t(*hint));
        if (compare(&cell, &candidate, *hint, nullptr) == 0) {
            position = *hint;
            inside = found = true;
            amounts = candidate.amounts;
        }
    }
    if (!found) {
        inside = cells.FindSortedPosition(cell, nullptr, compare, &position, &found);
        if (inside && found)
            amounts = cells.GetItem(uint32_t(position)).amounts;
    }
    amounts.AddAtState(state, amount, income);
    cell.amounts = amounts;
    if (inside && found) {
        cells.SetItemAt(uint32_t(position), cell);
    } else if (inside) {
        cells.InsertItemAt(uint32_t(position), cell);
    } else {
        cells.AppendItem(cell);
        position = int32_t(cells.GetCount());
    }
    if (hint != nullptr)
        *hint = position;
}
