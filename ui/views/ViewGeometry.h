#pragma once
// Conversions between the framework's 16-bit rectangles and the 32-bit ones of the drawing
// device, shared by the views.

#include "foundation/Rect.h"
#include "port/gui/DrawContext.h"

#include <algorithm>
#include <cstdint>

inline int16_t Clamp16(int32_t value)
{
    return int16_t(std::clamp<int32_t>(value, INT16_MIN, INT16_MAX));
}

inline Rect ToRect(const port::gui::DeviceRect& rect)
{
    return {Clamp16(rect.top), Clamp16(rect.left), Clamp16(rect.bottom), Clamp16(rect.right)};
}

inline port::gui::DeviceRect ToDeviceRect(const Rect& rect)
{
    return {rect.left, rect.top, rect.right, rect.bottom};
}
