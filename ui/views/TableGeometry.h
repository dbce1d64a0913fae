#pragma once
// Rectangles of the table views, computed in 32 bits and handed to the 16-bit drawing layer.
// Drawing coordinates are relative to the visible area, so whatever lies near it fits; what
// lies far outside is pulled to the edge of the 16-bit range, where nothing is seen.

#include "foundation/Rect.h"

#include <algorithm>
#include <cstdint>

constexpr int32_t kTableDrawingLimit = 30000;

constexpr int16_t ClampToDrawing(int32_t value)
{
    return int16_t(std::clamp(value, -kTableDrawingLimit, kTableDrawingLimit));
}

constexpr Rect MakeDrawingRect(int32_t top, int32_t left, int32_t bottom, int32_t right)
{
    return Rect{ClampToDrawing(top), ClampToDrawing(left), ClampToDrawing(bottom), ClampToDrawing(right)};
}
