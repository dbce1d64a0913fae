#include "sync/provider/datafile/DazodoData.h"

#include "port/sys/TextEncoding.h"

#include <cstring>

std::string DazodoTextGet(const uint8_t* field, size_t units)
{
    std::u16string text;
    for (size_t i = 0; i < units; ++i) {
        const char16_t unit = char16_t(field[2 * i] | field[2 * i + 1] << 8);
        if (unit == 0)
            break;
        text += unit;
    }
    return port::Utf16ToWin1252(text);
}

void DazodoTextSet(uint8_t* field, size_t units, std::string_view win1252, bool terminated)
{
    std::memset(field, 0, units * 2);
    const std::u16string text = port::Win1252ToUtf16(win1252);
    const size_t room = terminated ? units - 1 : units;
    for (size_t i = 0; i < text.size() && i < room; ++i) {
        field[2 * i] = uint8_t(text[i] & 0xFF);
        field[2 * i + 1] = uint8_t(text[i] >> 8);
    }
}
