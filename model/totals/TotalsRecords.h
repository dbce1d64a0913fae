#pragma once
// Cell records of the totals engine. They are stored as they lie in memory in the account's
// totals stream, so their layouts are fixed.

#include "foundation/CPDate.h"
#include "model/account/MontantSet.h"

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
// One cell of a dimension keyed by (key, year, month): categories, budget lines, counterparties,
// projects. `first` of the amounts is the expense side, `second` the income side.
struct CatTotalItem {
    uint16_t month; // 1 to 12
    uint16_t year;
    int16_t key; // category, budget line, counterparty or project; 0 none
    ExtMontantSet amounts;
};

// One month of one filter.
struct FiltreTotalItem {
    uint16_t month;
    uint16_t year;
    ExtMontantSet amounts;
};

// Quantities and amounts of one security (id 0: all securities). Half A is relative to the
// securities period, half B covers the whole history; sets 0 to 8 of each half are: initial
// quantity, initial balance, quantity bought, purchases, quantity sold, sale proceeds, position
// quantity, position balance, valuation.
struct TitreTotalItem {
    int16_t id;
    MontantSet a[9];
    MontantSet b[9];
};

// One row of an account's register, named by storage numbers: an operation (kind 1), one split
// line of an expanded operation (2) or the complement of one (3). Byte 1 and, in an operation
// row, the three bytes after `expanded` are never read.
struct ListDataItem {
    uint8_t kind;
    uint8_t reserved;
    int32_t number; // kind 1: the operation; kind 2: the split line; kind 3: 0
    union {
        uint8_t expanded;     // kind 1: its split lines are shown under it
        int32_t parentNumber; // kinds 2 and 3: the operation
    };
};
#pragma pack(pop)

using PosteTotalItem = CatTotalItem;
using TiersTotalItem = CatTotalItem;
using AffaireTotalItem = CatTotalItem;

static_assert(sizeof(CatTotalItem) == 54);
static_assert(offsetof(CatTotalItem, key) == 4);
static_assert(offsetof(CatTotalItem, amounts) == 6);
static_assert(sizeof(FiltreTotalItem) == 52);
static_assert(offsetof(FiltreTotalItem, amounts) == 4);
static_assert(sizeof(TitreTotalItem) == 434);
static_assert(offsetof(TitreTotalItem, a) == 2);
static_assert(offsetof(TitreTotalItem, b) == 218);
static_assert(sizeof(ListDataItem) == 10);

// A dated security movement of the realised-gain computation.
struct TitreFiscData {
    StoredDate date;
    double quantity;
    double amount;
};

// The three int16 values of a cell message: {month, year, key}.
struct TotauxCellKey {
    int16_t month;
    int16_t year;
    int16_t key;
};
static_assert(sizeof(TotauxCellKey) == 6);
