#pragma once
// A colour as documents store it: three channels from 0 to 65535 (an 8-bit component times
// 256), 32 bits each.

#include <cstddef>
#include <cstdint>

struct CPRGBColor {
    uint32_t red = 0;
    uint32_t green = 0;
    uint32_t blue = 0;

    bool operator==(const CPRGBColor&) const = default;
};
static_assert(sizeof(CPRGBColor) == 12);
static_assert(offsetof(CPRGBColor, green) == 4);
static_assert(offsetof(CPRGBColor, blue) == 8);
