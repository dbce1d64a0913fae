#pragma once
// Small record types that record sets of the account and of the group hold and that no other
// record layout defines: colours, names-only records, points, window placements and table
// display settings.

#include "foundation/CPRGBColor.h"
#include "foundation/TableDisplayInfos.h"

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

// The record of sets whose records are names only (the dictionary).
struct CPNullStruct {
    uint8_t unused = 0;
};
static_assert(sizeof(CPNullStruct) == 1);

// A remembered dialog position: vertical, then horizontal.
struct CPPoint {
    int16_t v = 0;
    int16_t h = 0;
};
static_assert(sizeof(CPPoint) == 4);

// The placement of a module window when it was last closed, as the window layer records it:
// length, flags, show state, minimised and maximised positions, normal rectangle.
struct WindowPlacementRecord {
    uint32_t length = 44;
    uint32_t flags = 0;
    uint32_t showCommand = 0;
    int32_t minPosition[2] = {};
    int32_t maxPosition[2] = {};
    int32_t normalPosition[4] = {};
};
static_assert(sizeof(WindowPlacementRecord) == 44);
static_assert(offsetof(WindowPlacementRecord, minPosition) == 12);
static_assert(offsetof(WindowPlacementRecord, normalPosition) == 28);

#pragma pack(pop)

// The conversions between a palette colour and its 8-bit components.
inline uint8_t ColorComponent(uint32_t channel)
{
    return static_cast<uint8_t>((channel >> 8) & 0xFF);
}

inline uint32_t ColorChannel(uint8_t component)
{
    return static_cast<uint32_t>(component) * 256u;
}
