#pragma once
// A colour as documents store it: three channels from 0 to 65535, 32 bits each.

#include <cstdint>

struct CPRGBColor {
    uint32_t red = 0;
    uint32_t green = 0;
    uint32_t blue = 0;

    bool operator==(const CPRGBColor&) const = default;
};
