/*
 * Edits strings whose first byte holds the length, so each edit must keep that byte in step with
 * the characters moved behind it. Insertion and deletion shift the tail in place, and placeholder
 * replacement is built from those two. Target buffers need room for whatever length results, up to
 * 256 bytes, since no function is told a buffer's size.
 */
#include "foundation/PStringFunctions.h"

#include "port/sys/Collation.h"
#include "port/sys/StringTable.h"

#include <algorithm>
#include <cstring>

PStr InsertPString(PStr target, int16_t position, ConstPStr inserted)
{
    const int n = target[0];
    // With 250 characters in the target and 10 to insert, only the first 5 go in.
    const int m = std::min<int>(inserted[0], kPStringMax - n);
    if (m <= 0)
        return target;
    // Copy the inserted text first: it may be the target itself.
    uint8_t piece[kPStringMax];
    std::memcpy(piece, inserted + 1, m);
    // The tail must move before the piece is written over its old place; at position n + 1 it is
    // empty.
    std::memmove(target + position + m, target + position, n - position + 1);
    std::memcpy(target + position, piece, m);
    target[0] = uint8_t(n + m);
    return target;
}

PStr DeletePStringChar(PStr target, int16_t position)
{
    const int n = target[0];
    if (position > n || position < 1)
        return target;
    std::memmove(target + position, target + position + 1, n - position);
    target[0] = uint8_t(n - 1);
    return target;
}

int16_t FindPString(ConstPStr text, ConstPStr pattern, bool caseSensitive)
{
    const int n = text[0];
    const int m = pattern[0];
    if (m == 0 || m > n)
        return 0;
    const std::string_view wanted = PStringView(pattern);
    const std::string_view all = PStringView(text);
    // The last start leaves room for the whole pattern: lengths 5 and 2 try positions 1 to 4.
    for (int k = 1; k <= n - m + 1; ++k) {
        if (port::EqualText(all.substr(k - 1, m), wanted, !caseSensitive))
            return int16_t(k);
    }
    return 0;
}

PStr ReplacePlaceholder(PStr text, int digit, ConstPStr argument)
{
    const uint8_t digitChar = uint8_t('0' + digit);
    // Stops one short of the length because the test reads the character after '^'.
    for (int i = 1; i < text[0]; ++i) {
        if (text[i] == '^' && text[i + 1] == digitChar) {
            DeletePStringChar(text, int16_t(i));
            // Same position again: the first deletion moved the digit to where '^' stood.
            DeletePStringChar(text, int16_t(i));
            return InsertPString(text, int16_t(i), argument);
        }
    }
    return text;
}

PStr CopyPString(PStr target, ConstPStr source)
{
    std::memmove(target, source, source[0] + 1);
    return target;
}

PStr SetPString(PStr target, std::string_view characters)
{
    const size_t n = std::min<size_t>(characters.size(), kPStringMax);
    if (n > 0)
        std::memcpy(target + 1, characters.data(), n); // an empty view may have no data at all
    target[0] = uint8_t(n);
    return target;
}

PStr GetStringTableText(PStr target, int16_t list, int16_t index)
{
    // List 12, index 3 reads text 1203.
    const uint32_t number = uint32_t(int32_t(list) * 100 + index);
    const std::string text = port::LoadStringText(number);
    return SetPString(target, std::string_view(text).substr(0, kPStringMax - 1));
}
