#pragma once
// A point of the screen in the order the view and dialog frameworks give it: vertical first,
// 16 bits each. Separate coordinates are passed horizontal first.

#include <cstdint>

struct Point {
    int16_t v = 0;
    int16_t h = 0;

    bool operator==(const Point&) const = default;
};
