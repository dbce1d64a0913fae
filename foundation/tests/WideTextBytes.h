#pragma once
// The bytes of a text written in UTF-16 or UTF-32 (two or four bytes a character), either byte
// order, with or without a byte-order mark: what another program saves as "Unicode".

#include <string>
#include <string_view>

inline std::string WideTextBytes(std::u16string_view units, size_t width, bool bigEndian, bool marked)
{
    std::u16string text(units);
    if (marked)
        text.insert(text.begin(), u'\xFEFF');
    std::string bytes;
    bytes.reserve(text.size() * width);
    for (const char16_t unit : text) {
        std::string character(width, '\0');
        character[bigEndian ? width - 2 : 0] = char(bigEndian ? unit >> 8 : unit & 0xFF);
        character[bigEndian ? width - 1 : 1] = char(bigEndian ? unit & 0xFF : unit >> 8);
        bytes += character;
    }
    return bytes;
}
