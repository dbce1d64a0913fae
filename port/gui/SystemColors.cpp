#include "port/gui/SystemColors.h"

#include <array>
#include <cstddef>

namespace port::gui {

namespace {

constexpr std::array<uint32_t, 25> kSystemColors = {
    0xC8C8C8, // 0 scroll bar
    0x000000, // 1 desktop
    0x99B4D1, // 2 active caption
    0xBFCDDB, // 3 inactive caption
    0xF0F0F0, // 4 menu
    0xFFFFFF, // 5 window
    0x646464, // 6 window frame
    0x000000, // 7 menu text
    0x000000, // 8 window text
    0x000000, // 9 caption text
    0xB4B4B4, // 10 active border
    0xF4F7FC, // 11 inactive border
    0xABABAB, // 12 workspace
    0x0078D7, // 13 highlight
    0xFFFFFF, // 14 highlight text
    0xF0F0F0, // 15 button face
    0xA0A0A0, // 16 button shadow
    0x6D6D6D, // 17 grey text
    0x000000, // 18 button text
    0x000000, // 19 inactive caption text
    0xFFFFFF, // 20 button highlight
    0x696969, // 21 dark shadow
    0xE3E3E3, // 22 light
    0x000000, // 23 tooltip text
    0xFFFFE1, // 24 tooltip background
};

} // namespace

uint32_t GetSystemColor(int32_t index)
{
    if (index < 0 || index >= int32_t(kSystemColors.size()))
        return 0;
    return kSystemColors[std::size_t(index)];
}

} // namespace port::gui
