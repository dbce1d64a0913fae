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
    // Adds into the cell at `position` when it holds the key, in place.
    const auto addAt = [&](int32_t position) {
        return cells.EditItemAt(uint32_t(position), [&](Cell& existing) {
            if (compare(&cell, &existing, position, nullptr) != 0)
                return false;
            existing.amounts.AddAtState(state, amount, income);
            cell.amounts = existing.amounts;
            return true;
        });
    };
    int32_t* hint = hints != nullptr ? &hints->positions[slot % SortedCellHints::kSlots] : nullptr;
    if (hint != nullptr && *hint >= 1 && uint32_t(*hint) <= cells.GetCount() && addAt(*hint))
        return;
    int32_t position = 0;
    bool found = false;
    const bool inside = cells.FindSortedPosition(cell, nullptr, compare, &position, &found);
    if (inside && found) {
        addAt(position);
    } else {
        ExtMontantSet amounts;
        amounts.AddAtState(state, amount, income);
        cell.amounts = amounts;
        if (inside) {
            cells.InsertItemAt(uint32_t(position), cell);
        } else {
            cells.AppendItem(cell);
            position = int32_t(cells.GetCount());
        }
    }
    if (hint != nullptr)
        *hint = position;
}
