#pragma once
// The display settings of a table view, stored byte for byte as one 32-byte record of a
// document's 'CALC' record set: header sizes, the one column width and row height, their
// limits, value lines per row, font and two display flags. The documents keep the records;
// the table view reads and clamps them.

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct TableDisplayInfos {
    int16_t columnHeaderHeight;
    int16_t rowHeaderWidth;
    int16_t columnWidth;
    int16_t rowHeight;
    int16_t minColumnHeaderHeight;
    int16_t minRowHeaderWidth;
    int16_t minColumnWidth;
    int16_t minRowHeight;
    int16_t maxColumnHeaderHeight;
    int16_t maxRowHeaderWidth;
    int16_t maxColumnWidth;
    int16_t maxRowHeight;
    int16_t linesPerRow;
    int16_t fontId;
    int16_t textSize;
    uint8_t showSeparators;
    uint8_t showLineSymbols;
};
#pragma pack(pop)
static_assert(sizeof(TableDisplayInfos) == 32);
static_assert(offsetof(TableDisplayInfos, rowHeaderWidth) == 2);
static_assert(offsetof(TableDisplayInfos, rowHeight) == 6);
static_assert(offsetof(TableDisplayInfos, minColumnHeaderHeight) == 8);
static_assert(offsetof(TableDisplayInfos, maxColumnHeaderHeight) == 16);
static_assert(offsetof(TableDisplayInfos, maxRowHeight) == 22);
static_assert(offsetof(TableDisplayInfos, linesPerRow) == 24);
static_assert(offsetof(TableDisplayInfos, fontId) == 26);
static_assert(offsetof(TableDisplayInfos, textSize) == 28);
static_assert(offsetof(TableDisplayInfos, showSeparators) == 30);
static_assert(offsetof(TableDisplayInfos, showLineSymbols) == 31);
