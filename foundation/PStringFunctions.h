#pragma once
// Pascal strings: one length byte followed by at most 255 characters, 1-based positions.
// The functions edit a string in place and return it; none of them fails or allocates.

#include <cstdint>
#include <string_view>

using PStr = uint8_t*;
using ConstPStr = const uint8_t*;

constexpr int kPStringMax = 255;

inline uint8_t PStringLength(ConstPStr s)
{
    return s[0];
}

// The characters of a Pascal string as a view (no copy).
inline std::string_view PStringView(ConstPStr s)
{
    return {reinterpret_cast<const char*>(s + 1), s[0]};
}

// Inserts `inserted` before character `position` (length + 1 appends); what would pass 255
// characters is cut from the inserted text, so the target loses nothing.
PStr InsertPString(PStr target, int16_t position, ConstPStr inserted);

// Removes character `position` when it exists.
PStr DeletePStringChar(PStr target, int16_t position);

// 1-based position of the leftmost occurrence of `pattern` in `text` by the user's collation,
// or 0. An empty pattern or one longer than the text gives 0.
int16_t FindPString(ConstPStr text, ConstPStr pattern, bool caseSensitive);

// Replaces the first "^d" of `text` by `argument`, cut to fit 255 characters.
PStr ReplacePlaceholder(PStr text, int digit, ConstPStr argument);

// Copies a Pascal string (length byte and characters).
PStr CopyPString(PStr target, ConstPStr source);

// Sets a Pascal string from raw 8-bit characters, cut at 255.
PStr SetPString(PStr target, std::string_view characters);

// Reads text number list x 100 + index of the string table, at most 254 characters; a number
// without text gives the empty string.
PStr GetStringTableText(PStr target, int16_t list, int16_t index);
