#pragma once
// A rectangle of the screen in the order the view and dialog frameworks have always given it:
// top, left, bottom, right, 16 bits each.

#include <cstdint>

struct Rect {
    int16_t top = 0;
    int16_t left = 0;
    int16_t bottom = 0;
    int16_t right = 0;

    bool operator==(const Rect&) const = default;
};
