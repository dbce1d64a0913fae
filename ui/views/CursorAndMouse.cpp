/*
 * Passes cursor and mouse requests on to the platform layer and narrows its 32-bit coordinates to
 * a 16-bit Point.
 */
#include "ui/views/CursorAndMouse.h"

#include "port/gui/MouseTracking.h"

#include <algorithm>

void SetCursorEx(int32_t cursorId)
{
    SetCursorById(cursorId == kCursorDivider ? kCursorHand : int16_t(cursorId));
}

bool StillDown()
{
    return port::gui::StillDown();
}

Point& GetMouseLocation(Point& where)
{
    int32_t x = 0, y = 0;
    // A coordinate of 40000 is pinned to 32767 instead of wrapping to a negative one.
    port::gui::GetMouseLocation(x, y);
    where.h = int16_t(std::clamp<int32_t>(x, INT16_MIN, INT16_MAX));
    where.v = int16_t(std::clamp<int32_t>(y, INT16_MIN, INT16_MAX));
    return where;
}
