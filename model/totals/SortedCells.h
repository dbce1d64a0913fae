#pragma once
// Adding an amount into a cell of a sorted cell array, creating the cell at its place.

#include "foundation/CPArray.h"
#include "model/account/MontantSet.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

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

// Cells posted through a whole walk, gathered apart and stored into the sorted array when the
// walk ends (one search per cell instead of one per posting). Each gathered cell starts from the
// array's cell of its key, and amounts are added in the order they come, as `AddAtState` adds
// them: the cells end exactly as posting them one by one leaves them. `code` is a number that
// tells the keys apart.
template <typename Cell> class BulkCells {
public:
    bool IsActive() const { return mDepth > 0; }
    // Walks may nest (a recomputation run from inside a walk): the outermost one stores.
    void Begin()
    {
        ++mDepth;
        if (mSlots.empty()) {
            mSlots.resize(256);
            mMask = mSlots.size() - 1;
        }
    }
    // The cells were emptied: what was gathered from them is dropped too.
    void Discard()
    {
        mKeys.clear();
        mSums.resize(1);
        std::fill(mSlots.begin(), mSlots.end(), Slot{});
        if (!mDirectRows.empty()) {
            mDirectTags = NoDirectTags();
            mDirectRows.clear();
        }
    }

    // `key` is the cell whose key is `code`, or a function that makes it (called for a new key only).
    template <typename Key, typename Compare>
    [[gnu::always_inline]] void Add(const CPArray_T<Cell>& cells, const Key& key, uint64_t code,
                                    Compare compare, uint8_t state, double amount, bool income)
    {
        AddAt(IndexOf(cells, key, code, compare), state, amount, income);
    }

    // The gathered cell of the key (started from the array's cell on first sight), for `AddAt`.
    template <typename Key, typename Compare>
    [[gnu::always_inline]] uint32_t IndexOf(const CPArray_T<Cell>& cells, const Key& key, uint64_t code,
                                            Compare compare)
    {
        const Slot* slots = mSlots.data();
        size_t slot = Hash(code) & mMask;
        while (slots[slot].index != 0 && slots[slot].code != code)
            slot = (slot + 1) & mMask;
        uint32_t index = slots[slot].index;
        if (index == 0) {
            if constexpr (std::is_invocable_v<const Key&>)
                index = Gather(cells, key(), code, compare, slot);
            else
                index = Gather(cells, key, code, compare, slot);
        }
        return index;
    }

    // The member of the side and state, as `AddAtState` adds: any other state adds nothing.
    [[gnu::always_inline]] void AddAt(uint32_t index, uint8_t state, double amount, bool income)
    {
        if (state <= kStatePointe)
            mSums[index][(income ? 3 : 0) + state] += amount;
    }

    // A cell the caller names by a small row (below kDirectRows) and a column, the row standing, for
    // the whole walk, for a tag (the number the caller derived the row from) and the pair for one key:
    // once seen the cell is found by indexing, without hashing its key. A row is kept for the first
    // tag met in it; the columns indexed are the kDirectColumns around the walk's first one. Other
    // cells (and those of row kDirectRows) are looked for by their keys: `indexOf()` answers the
    // cell's `IndexOf` for one not indexed yet.
    static constexpr uint32_t kDirectRows = 512;
    static constexpr uint32_t kDirectColumns = 256;
    template <typename IndexOfKey>
    [[gnu::always_inline]] void AddDirect(uint32_t row, int32_t tag, int32_t column,
                                          const IndexOfKey& indexOf, uint8_t state, double amount,
                                          bool income)
    {
        const uint32_t at = uint32_t(column - mDirectOrigin);
        uint32_t index = 0;
        if (mDirectTags[row] == tag && at < kDirectColumns)
            index = mDirect[row][at];
        if (index == 0)
            index = Remember(row, tag, column, indexOf());
        AddAt(index, state, amount, income);
    }

    // Stores the gathered cells (new ones at their places) and stops gathering.
    template <typename Compare> void End(CPArray_T<Cell>& cells, Compare compare)
    {
        if (mDepth > 1) {
            --mDepth;
            return;
        }
        mDepth = 0;
        // In key order, each cell looked for again: a new one goes in at its place.
        std::vector<Cell> gathered;
        gathered.reserve(mKeys.size());
        for (size_t i = 0; i < mKeys.size(); ++i) {
            gathered.push_back(mKeys[i]);
            const Sums& sums = mSums[i + 1];
            ExtMontantSet amounts;
            amounts.first.Set(sums[0], sums[1], sums[2]);
            amounts.second.Set(sums[3], sums[4], sums[5]);
            gathered.back().amounts = amounts;
        }
        std::sort(gathered.begin(), gathered.end(),
                  [&](const Cell& a, const Cell& b) { return compare(&a, &b, 0, nullptr) < 0; });
        for (const Cell& cell : gathered) {
            int32_t position = 0;
            bool found = false;
            if (!cells.FindSortedPosition(cell, nullptr, compare, &position, &found))
                cells.AppendItem(cell);
            else if (found)
                cells.SetItemAt(uint32_t(position), cell);
            else
                cells.InsertItemAt(uint32_t(position), cell);
        }
        Discard();
    }

private:
    // A gathered cell's expense side's prévu, engagé, pointé, then the income side's, from the
    // array's cell of the key when there was one (kept aligned, one line each: the cells' amounts
    // are packed).
    using Sums = std::array<double, 8>;
    struct Slot {
        uint64_t code = 0;
        uint32_t index = 0; // 1 + the gathered cell's index, 0 for a free slot
    };
    static std::array<int64_t, kDirectRows + 1> NoDirectTags()
    {
        std::array<int64_t, kDirectRows + 1> tags;
        tags.fill(kNoTag);
        return tags;
    }
    uint32_t Remember(uint32_t row, int32_t tag, int32_t column, uint32_t index)
    {
        if (row >= kDirectRows)
            return index;
        if (mDirectRows.empty())
            mDirectOrigin = column - int32_t(kDirectColumns / 2);
        const uint32_t at = uint32_t(column - mDirectOrigin);
        if (at >= kDirectColumns)
            return index;
        if (mDirectTags[row] != tag) {
            if (mDirectTags[row] != kNoTag)
                return index;
            mDirectTags[row] = tag;
            mDirectRows.push_back(std::make_unique<uint32_t[]>(kDirectColumns));
            mDirect[row] = mDirectRows.back().get();
        }
        mDirect[row][at] = index;
        return index;
    }

    // A key met for the first time: its cell starts from the array's. Answers its index + 1.
    template <typename Compare>
    uint32_t Gather(const CPArray_T<Cell>& cells, const Cell& key, uint64_t code, Compare compare,
                    size_t slot)
    {
        Sums sums{};
        int32_t position = 0;
        bool found = false;
        if (cells.FindSortedPosition(key, nullptr, compare, &position, &found) && found) {
            const ExtMontantSet amounts = cells.GetItem(uint32_t(position)).amounts;
            sums = {amounts.first.prevu,  amounts.first.engage,  amounts.first.pointe,
                    amounts.second.prevu, amounts.second.engage, amounts.second.pointe};
        }
        mKeys.push_back(key);
        mSums.push_back(sums);
        const uint32_t index = uint32_t(mKeys.size());
        if (index * 2 > mSlots.size()) {
            Grow();
            const size_t mask = mSlots.size() - 1;
            for (slot = Hash(code) & mask; mSlots[slot].index != 0; slot = (slot + 1) & mask) {
            }
        }
        mSlots[slot] = Slot{code, index};
        return index;
    }
    void Grow()
    {
        std::vector<Slot> slots(mSlots.size() * 2);
        const size_t mask = slots.size() - 1;
        for (const Slot& entry : mSlots) {
            if (entry.index == 0)
                continue;
            size_t slot = Hash(entry.code) & mask;
            while (slots[slot].index != 0)
                slot = (slot + 1) & mask;
            slots[slot] = entry;
        }
        mSlots.swap(slots);
        mMask = mSlots.size() - 1;
    }
    // Every bit of the code reaches the low bits the table uses.
    static size_t Hash(uint64_t code)
    {
        code ^= code >> 33;
        code *= 0xFF51AFD7ED558CCDull;
        code ^= code >> 33;
        return size_t(code);
    }

    std::vector<Cell> mKeys;         // the gathered cells' keys
    std::vector<Sums> mSums{Sums{}}; // by index: 1 + the key's place in mKeys (0 unused)
    std::vector<Slot> mSlots;
    // The gathered cells' indexes (0 for none yet) by direct row, then by column from mDirectOrigin,
    // for the rows given a tag (kNoTag for none: row kDirectRows never has one).
    static constexpr int64_t kNoTag = INT64_MIN;
    std::array<int64_t, kDirectRows + 1> mDirectTags = NoDirectTags();
    std::array<uint32_t*, kDirectRows> mDirect{};
    std::vector<std::unique_ptr<uint32_t[]>> mDirectRows;
    int32_t mDirectOrigin = 0;
    size_t mMask = 0; // the slots' count - 1
    int mDepth = 0;
};
