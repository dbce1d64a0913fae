#pragma once
// Style bits of texts, shared by dialog items and the drawing layer.

#include <cstdint>

constexpr int16_t kTextStyleBold = 1;
constexpr int16_t kTextStyleUnderline = 2;
constexpr int16_t kTextStyleItalic = 4;
