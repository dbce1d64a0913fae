#pragma once
// The system colours of the desktop by index (15 button face, 16 button shadow, 13 highlight,
// 20 button highlight...): one fixed table, so that drawings are the same on every desktop.

#include <cstdint>

namespace port::gui {

constexpr int32_t kColorHighlight = 13;
constexpr int32_t kColorButtonFace = 15;
constexpr int32_t kColorButtonShadow = 16;
constexpr int32_t kColorButtonHighlight = 20;

// 0xRRGGBB of the colour of that index; black for an index outside the table.
uint32_t GetSystemColor(int32_t index);

} // namespace port::gui
