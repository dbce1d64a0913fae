#include "port/sys/TextEncoding.h"

#include <unicode/unorm2.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace port {

namespace {

// Code points of bytes 0x80 to 0x9F; the five bytes without a character keep their value.
constexpr char16_t kHighControls[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                        0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// The Windows-1252 byte of a code point; false when the set has none.
bool FindWin1252Byte(char32_t cp, char& byte)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
        byte = char(cp);
        return true;
    }
    for (int i = 0; i < 32; ++i) {
        if (kHighControls[i] == cp) {
            byte = char(0x80 + i);
            return true;
        }
    }
    return false;
}

char UnicodeToWin1252(char32_t cp)
{
    char byte = '?';
    return FindWin1252Byte(cp, byte) ? byte : '?';
}

// Decodes one UTF-8 sequence at `i` and moves past it; answers -1 for a malformed one.
int32_t DecodeUtf8(std::string_view text, size_t& i)
{
    const auto lead = uint8_t(text[i]);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    const int extra = lead >= 0xF8 ? -1 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0 || i + extra >= text.size())
        return -1;
    int32_t cp = lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        const auto next = uint8_t(text[i + k]);
        if ((next & 0xC0) != 0x80)
            return -1;
        cp = (cp << 6) | (next & 0x3F);
    }
    // Overlong forms (an overlong '/' would cut paths), surrogates and values past Unicode are
    // malformed too.
    constexpr int32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kSmallest[extra] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
        return -1;
    i += extra + 1;
    return cp;
}

// Whether the UTF-16 text holds a combining mark (U+0300 to U+036F): an accent written apart from
// its letter, as names from some systems are ("e" + U+0300 for "è").
bool HasCombiningMark(std::u16string_view text)
{
    for (char16_t unit : text)
        if (unit >= 0x0300 && unit <= 0x036F)
            return true;
    return false;
}

// The same in UTF-8 (U+0300 to U+036F are CC 80 to CD AF), one look per byte.
bool HasCombiningMark(std::string_view text)
{
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        const auto lead = uint8_t(text[i]);
        const auto next = uint8_t(text[i + 1]);
        if ((lead == 0xCC && next >= 0x80 && next <= 0xBF) || (lead == 0xCD && next >= 0x80 && next <= 0xAF))
            return true;
    }
    return false;
}

// The text with each letter and its combining accents made one character where Unicode has one
// (NFC); unchanged when it holds no combining mark.
std::u16string Composed(std::u16string_view text)
{
    if (!HasCombiningMark(text))
        return std::u16string(text);
    UErrorCode status = U_ZERO_ERROR;
    const UNormalizer2* nfc = unorm2_getNFCInstance(&status);
    if (U_FAILURE(status))
        return std::u16string(text);
    std::u16string out(text.size(), u'\0');
    const int32_t length =
        unorm2_normalize(nfc, reinterpret_cast<const UChar*>(text.data()), int32_t(text.size()),
                         reinterpret_cast<UChar*>(out.data()), int32_t(out.size()), &status);
    if (U_FAILURE(status))
        return std::u16string(text);
    out.resize(size_t(length));
    return out;
}

// UTF-8 in Windows-1252; a stray byte is taken as the Latin-1 character it would be. A character
// Windows-1252 lacks becomes '?', or with `stopAtMissing` ends the conversion (false), noted.
bool ConvertUtf8ToWin1252Written(std::string_view text, std::string& out, bool stopAtMissing, size_t* failedAt,
                                 char32_t* codePoint);

// The same, a letter and its accent written apart taken as the one character Windows-1252 holds
// ("e" + U+0300 is "è", never "e?"). A text that cannot be held whole is told at its offset as
// given.
bool ConvertUtf8ToWin1252(std::string_view text, std::string& out, bool stopAtMissing, size_t* failedAt,
                          char32_t* codePoint)
{
    if (HasCombiningMark(text) && IsUtf8Text(text)) {
        const std::string composed = ComposedUtf8(text);
        if (ConvertUtf8ToWin1252Written(composed, out, stopAtMissing, failedAt, codePoint))
            return true;
    }
    return ConvertUtf8ToWin1252Written(text, out, stopAtMissing, failedAt, codePoint);
}

bool ConvertUtf8ToWin1252Written(std::string_view text, std::string& out, bool stopAtMissing, size_t* failedAt,
                                 char32_t* codePoint)
{
    out.clear();
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        size_t next = i;
        const int32_t cp = DecodeUtf8(text, next);
        if (cp < 0) {
            out += text[i++];
            continue;
        }
        char byte = '?';
        if (!FindWin1252Byte(char32_t(cp), byte) && stopAtMissing) {
            *failedAt = i;
            *codePoint = char32_t(cp);
            return false;
        }
        out += byte;
        i = next;
    }
    return true;
}

} // namespace

char16_t Win1252ToUnicode(unsigned char c)
{
    if (c >= 0x80 && c < 0xA0)
        return kHighControls[c - 0x80];
    return c;
}

std::string Win1252ToUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    for (const char c : text)
        AppendUtf8(out, Win1252ToUnicode(uint8_t(c)));
    return out;
}

std::u16string Win1252ToUtf16(std::string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    for (const char c : text)
        out += Win1252ToUnicode(uint8_t(c));
    return out;
}

std::string Utf16ToWin1252(std::u16string_view given)
{
    // A letter and its accent written apart are the one character Windows-1252 holds.
    const std::u16string composed = Composed(given);
    const std::u16string_view text(composed);
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        const bool pair = unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
                          text[i + 1] <= 0xDFFF;
        if (pair) {
            out += '?'; // a character beyond the first plane: one character, one mark
            ++i;
            continue;
        }
        out += UnicodeToWin1252(char32_t(unit));
    }
    return out;
}

std::string ComposedUtf8(std::string_view text)
{
    if (!HasCombiningMark(text) || !IsUtf8Text(text))
        return std::string(text);
    return Utf16ToUtf8(Composed(Utf8ToUtf16(text)));
}

std::string Utf8ToWin1252(std::string_view text)
{
    std::string out;
    ConvertUtf8ToWin1252(text, out, false, nullptr, nullptr);
    return out;
}

bool IsUtf8Text(std::string_view text)
{
    bool several = false;
    size_t i = 0;
    while (i < text.size()) {
        // Runs of ASCII, most of a statement, are passed eight bytes at a time.
        uint64_t eight = 0;
        if (i + sizeof eight <= text.size()) {
            std::memcpy(&eight, text.data() + i, sizeof eight);
            if ((eight & 0x8080808080808080ULL) == 0) {
                i += sizeof eight;
                continue;
            }
        }
        if (uint8_t(text[i]) < 0x80) {
            ++i;
            continue;
        }
        if (DecodeUtf8(text, i) < 0)
            return false;
        several = true;
    }
    return several;
}

namespace {

// Letters that UTF-8 texts of Latin script hold and Windows-1252 lacks: the Latin Extended-A
// letters of Central and Eastern European languages and Turkish ("Ł", "İ", "ő"), Romanian's
// comma-below letters ("Ș", "ț"), Vietnamese's horned letters, pinyin's tone letters, and the
// combining accents of decomposed texts.
bool IsLatinLetterOfTexts(char32_t cp)
{
    return (cp >= 0x100 && cp <= 0x17F) || (cp >= 0x218 && cp <= 0x21B) || cp == 0x1A0 || cp == 0x1A1 ||
           cp == 0x1AF || cp == 0x1B0 || (cp >= 0x1CD && cp <= 0x1DC) || (cp >= 0x300 && cp < 0x370);
}

bool IsLatinLetter(char32_t cp)
{
    return (cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z') ||
           (cp >= 0xC0 && cp < kFirstOtherAlphabet && cp != 0xD7 && cp != 0xF7);
}

// A character of a word: a digit or a letter of any script (what stands between blanks and
// punctuation).
bool IsWordCharacter(char32_t cp)
{
    return (cp >= '0' && cp <= '9') || (cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z') ||
           (cp >= 0xC0 && cp != 0xD7 && cp != 0xF7 && (cp < 0x2000 || cp > 0x206F));
}

} // namespace

bool IsWin1252ShapedLikeUtf8(std::string_view text)
{
    // The text read as UTF-8, character by character, with where each one starts.
    std::vector<char32_t> characters;
    characters.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (uint8_t(text[i]) < 0x80) {
            characters.push_back(char32_t(uint8_t(text[i++])));
            continue;
        }
        const size_t start = i;
        const int32_t cp = DecodeUtf8(text, i);
        char byte = 0;
        // A character Windows-1252 holds, or one of three or four bytes, is UTF-8 as written.
        if (cp < 0 || i - start != 2 || FindWin1252Byte(char32_t(cp), byte))
            return false;
        // A byte Windows-1252 leaves without a character (0x81, 0x8D, 0x8F, 0x90, 0x9D).
        const auto second = uint8_t(text[start + 1]);
        if (second < 0xA0 && Win1252ToUnicode(second) == second)
            return false;
        characters.push_back(char32_t(cp));
    }
    // Each pair votes: a letter of a Latin-script language, or a word of another script alone
    // ("Αθήνα", "Привет"), for UTF-8; a character no text uses ("PAYÉ…" reads U+0245) or a word
    // mixing Latin letters with another script ("OÙ" and a no-break space read "O" and U+0660)
    // for Windows-1252.
    int32_t utf8 = 0;
    int32_t win1252 = 0;
    for (size_t at = 0; at < characters.size(); ++at) {
        const char32_t cp = characters[at];
        if (cp < 0x80)
            continue;
        if (IsLatinLetterOfTexts(cp)) {
            ++utf8;
            continue;
        }
        if (cp < kFirstOtherAlphabet) {
            ++win1252;
            continue;
        }
        // Two letters of another alphabet side by side are a word of it, even after a Latin
        // letter (a QIF line's "P" before a Greek payee); a misread pair stands alone.
        const bool besideAnother = (at > 0 && characters[at - 1] >= kFirstOtherAlphabet) ||
                                   (at + 1 < characters.size() && characters[at + 1] >= kFirstOtherAlphabet);
        bool mixed = false;
        for (size_t k = at; k > 0 && IsWordCharacter(characters[k - 1]) && !mixed; --k)
            mixed = IsLatinLetter(characters[k - 1]);
        for (size_t k = at + 1; k < characters.size() && IsWordCharacter(characters[k]) && !mixed; ++k)
            mixed = IsLatinLetter(characters[k]);
        ++(mixed && !besideAnother ? win1252 : utf8);
    }
    return win1252 > utf8;
}

bool Utf8ToWin1252Whole(std::string_view text, std::string& out, size_t& failedAt, char32_t& codePoint)
{
    return ConvertUtf8ToWin1252(text, out, true, &failedAt, &codePoint);
}

std::string Utf16ToUtf8(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF)
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[++i] - 0xDC00);
        else if (cp >= 0xD800 && cp <= 0xDFFF)
            cp = u'?'; // a lone half of a pair
        AppendUtf8(out, cp);
    }
    return out;
}

std::u16string Utf8ToUtf16(std::string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const int32_t cp = DecodeUtf8(text, i);
        if (cp < 0) {
            out += u'?';
            ++i;
        } else if (cp >= 0x10000) {
            out += char16_t(0xD800 + ((cp - 0x10000) >> 10));
            out += char16_t(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            out += char16_t(cp);
        }
    }
    return out;
}

std::string HexText(std::string_view bytes, bool upper)
{
    const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (const unsigned char c : bytes) {
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    return hex;
}

std::optional<std::string> BytesOfHexText(std::string_view hex)
{
    if (hex.size() % 2 != 0)
        return std::nullopt;
    const auto digit = [](char c) {
        return c >= '0' && c <= '9'   ? c - '0'
               : c >= 'a' && c <= 'f' ? c - 'a' + 10
               : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                      : -1;
    };
    std::string bytes;
    bytes.reserve(hex.size() / 2);
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int high = digit(hex[i]);
        const int low = digit(hex[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes += char(high * 16 + low);
    }
    return bytes;
}

} // namespace port
