/*
 * Fills the table display settings with defaults and forces a record into range. ClampPair does
 * the work for one size and its two limits; the row height is handled apart because its upper
 * limit grows with the lines per row.
 */
#include "ui/views/TableDisplayInfos.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace {

constexpr int16_t kDefaultTextSize = 9;
constexpr int16_t kLargestTextSize = 255;

void ClampPair(int16_t& value, int16_t& minimum, int16_t& maximum)
{
    // The order matters: std::clamp needs minimum <= maximum. Limits of 20 and -5 are swapped,
    // then raised to 1 and 20, and a value of 50 ends as 20.
    if (minimum > maximum)
        std::swap(minimum, maximum);
    minimum = std::max<int16_t>(minimum, 1);
    maximum = std::max(maximum, minimum);
    value = std::clamp(value, minimum, maximum);
}

} // namespace

void InitTableDisplayInfos(TableDisplayInfos& infos)
{
    infos =
        TableDisplayInfos{15, 100, 80, 15, 10, 20, 20, 10, 80, 200, 150, 60, 1, 1, kDefaultTextSize, 0, 1};
}

void ClampTableDisplayInfos(TableDisplayInfos& infos)
{
    ClampPair(infos.columnHeaderHeight, infos.minColumnHeaderHeight, infos.maxColumnHeaderHeight);
    ClampPair(infos.rowHeaderWidth, infos.minRowHeaderWidth, infos.maxRowHeaderWidth);
    ClampPair(infos.columnWidth, infos.minColumnWidth, infos.maxColumnWidth);
    infos.linesPerRow = std::max<int16_t>(infos.linesPerRow, 1);
    // The row limits hold for one value line; a row stacks linesPerRow of them.
    int16_t rowHeight = infos.minRowHeight;
    // Called to put the two limits in order; the clamped copy is not used.
    ClampPair(rowHeight, infos.minRowHeight, infos.maxRowHeight);
    // Needs linesPerRow already raised to 1. A limit of 60 with 3 lines allows 180, and the
    // product is capped to fit 16 bits.
    const int32_t tallest = std::min<int32_t>(int32_t(infos.maxRowHeight) * infos.linesPerRow, INT16_MAX);
    infos.rowHeight = int16_t(std::clamp<int32_t>(infos.rowHeight, infos.minRowHeight, tallest));
    if (infos.textSize <= 0)
        infos.textSize = kDefaultTextSize;
    infos.textSize = std::min(infos.textSize, kLargestTextSize);
}
