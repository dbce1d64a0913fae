#pragma once
// Windows-1252, the program's 8-bit text, converted at every boundary with the OS and Qt.

#include <optional>
#include <string>
#include <string_view>

namespace port {

// The Unicode code point of one Windows-1252 byte (bytes without a character map to themselves).
char16_t Win1252ToUnicode(unsigned char c);

std::string Win1252ToUtf8(std::string_view text);
std::u16string Win1252ToUtf16(std::string_view text);
// Characters that Windows-1252 cannot hold (and lone surrogates) become '?'.
std::string Utf16ToWin1252(std::u16string_view text);

// Characters that Windows-1252 cannot hold become '?'. Malformed UTF-8 bytes are taken as
// Latin-1 so that nothing is silently dropped. A letter followed by its accent apart (decomposed,
// as some systems write names: "e" + U+0300) is the one accented character, never "e?"; so in
// every conversion to Windows-1252.
std::string Utf8ToWin1252(std::string_view text);

// Well-formed UTF-8 with each letter and its accents written apart made one character where
// Unicode has one (NFC): two spellings of one name compare equal once composed.
std::string ComposedUtf8(std::string_view text);

// Whether the bytes are UTF-8 text: every sequence well formed (no overlong form, surrogate or
// value past Unicode) and at least one character of several bytes. ASCII alone answers false: it
// reads the same in either set.
bool IsUtf8Text(std::string_view text);

// Whether bytes that read as UTF-8 are rather Windows-1252 that happens to be well formed, decided
// on the text as a whole. Only a text whose every character of several bytes is a pair of
// Windows-1252 characters that Windows-1252 lacks as one character can be: an accented capital
// before a punctuation mark or a no-break space ("PAYÉ…" is C9 85, U+0245 in UTF-8; "OÙ" and a
// no-break space D9 A0, U+0660). A UTF-8 text shows its French accents as characters Windows-1252
// has, and its other characters mostly in three or four bytes. Then each pair votes: a letter
// that texts of a Latin script use ("Ș", "İ", "Ł") or a word of another alphabet alone ("Αθήνα",
// "Привет", also after a QIF line's letter) for UTF-8; a character no text uses, or a word mixing
// Latin letters with one character of another alphabet standing alone (from U+0370,
// `kFirstOtherAlphabet`: Greek, Cyrillic, Armenian, Hebrew, Arabic…), for Windows-1252, which the
// text is when those votes are more.
inline constexpr char32_t kFirstOtherAlphabet = 0x370;
bool IsWin1252ShapedLikeUtf8(std::string_view text);

// Well-formed UTF-8 in Windows-1252, when Windows-1252 holds every character; otherwise false, with
// the byte offset and the code point of the first character it lacks (`out` then holds the text
// before it). A malformed sequence is taken as its Latin-1 bytes.
bool Utf8ToWin1252Whole(std::string_view text, std::string& out, size_t& failedAt, char32_t& codePoint);

// UTF-16 and UTF-8; malformed input becomes '?'.
std::string Utf16ToUtf8(std::u16string_view text);
std::u16string Utf8ToUtf16(std::string_view text);

// Bytes as hexadecimal text, two digits a byte (upper or lower case letters), and back: either
// case is read; none for a text of odd length or with a character that is no digit.
std::string HexText(std::string_view bytes, bool upper = false);
std::optional<std::string> BytesOfHexText(std::string_view hex);

} // namespace port
