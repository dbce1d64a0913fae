#pragma once
// The two byte orders of four-character codes. Message classes and record field codes
// keep their first character in the most significant byte; resource types, file types,
// field type codes and object-model codes keep it first in memory (least significant byte).

#include <cstdint>

using FourCharCode = uint32_t;

// 'ARAY' -> 0x41524159
constexpr FourCharCode FourCharHi(const char (&s)[5])
{
    return (FourCharCode(uint8_t(s[0])) << 24) | (FourCharCode(uint8_t(s[1])) << 16) |
           (FourCharCode(uint8_t(s[2])) << 8) | FourCharCode(uint8_t(s[3]));
}

// "num " -> 0x206D756E: the four characters in memory order on a little-endian machine.
constexpr FourCharCode FourCharLo(const char (&s)[5])
{
    return FourCharCode(uint8_t(s[0])) | (FourCharCode(uint8_t(s[1])) << 8) |
           (FourCharCode(uint8_t(s[2])) << 16) | (FourCharCode(uint8_t(s[3])) << 24);
}

static_assert(FourCharHi("ARAY") == 0x41524159);
static_assert(FourCharLo("num ") == 0x206D756E);
