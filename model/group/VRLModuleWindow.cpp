/*
 * Pulls a stray window rectangle back into its area by running the same one-axis rule on the
 * horizontal and then the vertical edges.
 */
#include "model/group/VRLModuleWindow.h"

namespace {

constexpr int32_t kSlack = 100;

// One axis: `low` and `high` are the window's edges, `areaLow` and `areaHigh` the area's.
bool FitAxis(int32_t& low, int32_t& high, int16_t areaLow, int16_t areaHigh)
{
    if (low < areaLow) {
        const int16_t d = int16_t(areaLow - low);
        low += d;
        // With area 0 to 800, edges -20 and 300 become 0 and 320; a high edge of 750 would stay.
        if (high < areaHigh - kSlack)
            high += d;
        return true;
    }
    if (low > areaLow + kSlack) {
        const int16_t d = int16_t(low - areaLow);
        low -= d;
        if (high < areaHigh - kSlack)
            high -= d;
        return true;
    }
    return false;
}

} // namespace

bool FitRectToArea(int32_t rect[4], const Rect& area)
{
    // Both axes are fitted before the results are combined, since || would skip the second.
    const bool horizontal = FitAxis(rect[0], rect[2], area.left, area.right);
    const bool vertical = FitAxis(rect[1], rect[3], area.top, area.bottom);
    return horizontal || vertical;
}
