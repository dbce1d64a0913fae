/*
 * Converts texts, single characters and dates between the engine's own form and that of another
 * platform, in place in the caller's buffer. The Encode functions go from the engine's form to the
 * descriptor's and the Decode functions go back; both only choose the direction and hand over to
 * ConvertText, ConvertChar or ShiftDate. The field functions at the end add what a record needs: a
 * limit on the text's length and dates at any address. No state is kept between calls, so the
 * descriptor passed in decides everything.
 */
#include "sync/engine/PlatformEncoding.h"

#include "foundation/MacWinText.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint8_t kCR = 0x0D;
constexpr uint8_t kLF = 0x0A;
constexpr uint8_t kMacEllipsis = 0xC9;

// Appends bytes to a text being rebuilt while it holds fewer than 255.
struct TextBuilder {
    PStr text;
    void Add(uint8_t byte)
    {
        // The length byte is raised first and then serves as the index, so the text is well formed
        // after each call.
        if (text[0] < kPStringMax)
            text[++text[0]] = byte;
    }
};

// Characters of the table whose code is their own byte (£ © ±): still two bytes in UTF-8.
bool KeepsItsCode(uint8_t mac)
{
    return mac == 0xA3 || mac == 0xA9 || mac == 0xB1;
}

// Stored (Mac) bytes to UTF-8 through the character table; a zero byte is dropped and the
// bullet is U+2022 here (U+00B7 in UTF-16).
void MacBytesToUtf8(PStr text, bool fromWindows)
{
    uint8_t source[256];
    // The result grows in the same buffer and can be longer than its source, so reading goes on
    // from a copy; otherwise output would overwrite characters not yet read.
    std::memcpy(source, text, size_t(text[0]) + 1);
    text[0] = 0;
    TextBuilder out{text};
    for (int i = 1; i <= source[0]; ++i) {
        // The table is indexed by Mac codes, so a Windows byte is turned into its Mac code first.
        const uint8_t mac = fromWindows ? WinToMacChar(source[i]) : source[i];
        uint8_t low = 0, high = 0;
        MacCharToUnicode(mac, low, high);
        uint32_t unit = uint32_t(high) << 8 | low;
        if (mac == 0xA5)
            unit = 0x2022;
        // A high byte that the table gives back as itself goes out as one raw byte, apart from the
        // three characters whose Unicode value really is that code.
        if (mac >= 0x80 && unit == mac && !KeepsItsCode(mac)) {
            out.Add(mac);
        } else if (unit < 0x80) {
            if (unit != 0)
                out.Add(uint8_t(unit));
        } else if (unit < 0x800) {
            // For é, U+00E9, this gives 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
            out.Add(uint8_t(0xC0 | unit >> 6));
            out.Add(uint8_t(0x80 | (unit & 0x3F)));
        } else {
            // The bullet U+2022 takes three bytes: E2 80 A2.
            out.Add(uint8_t(0xE0 | unit >> 12));
            out.Add(uint8_t(0x80 | (unit >> 6 & 0x3F)));
            out.Add(uint8_t(0x80 | (unit & 0x3F)));
        }
    }
}

// Each byte to one UTF-16 unit, low byte first. Stored (Mac) texts get the Windows line ends and
// full stops for the ellipsis, but their characters go straight through the table, so the
// bullet, which has no Windows-1252 place of its own in the stored conversion, is still U+00B7.
void BytesToUtf16(PStr text, bool fromWindows)
{
    uint8_t source[256];
    std::memcpy(source, text, size_t(text[0]) + 1);
    text[0] = 0;
    TextBuilder out{text};
    auto add = [&out](uint8_t mac) {
        uint8_t low = 0, high = 0;
        MacCharToUnicode(mac, low, high);
        out.Add(low);
        out.Add(high);
    };
    for (int i = 1; i <= source[0]; ++i) {
        const uint8_t c = source[i];
        if (fromWindows) {
            add(WinToMacChar(c));
        } else if (c == kCR) {
            add(kCR);
            // A CR already followed by LF adds nothing here, since the LF is copied on the next
            // pass, so CR LF does not become CR LF LF. Testing for the last character first keeps
            // the look-ahead inside the text.
            if (i == source[0] || source[i + 1] != kLF)
                add(kLF);
        } else if (c == kMacEllipsis) {
            for (int k = 0; k < 3; ++k)
                add('.');
        } else {
            add(c);
        }
    }
}

} // namespace

PStr PlatformEncoding::ConvertText(PStr text, uint8_t from, uint8_t to)
{
    if (from == kTextMacRoman && to == kTextWindows)
        return ConvertMacToWinText(text);
    if (from == kTextWindows && to == kTextMacRoman)
        return ConvertWinToMacText(text);
    // UTF-8 and UTF-16 are targets only; no branch converts from them, so decoding such a text
    // returns it as it came.
    if ((from == kTextMacRoman || from == kTextWindows) && to == kTextUtf8)
        MacBytesToUtf8(text, from == kTextWindows);
    if ((from == kTextMacRoman || from == kTextWindows) && to == kTextUtf16)
        BytesToUtf16(text, from == kTextWindows);
    return text;
}

PStr PlatformEncoding::EncodeText(PStr text, const PlatformEncoding& encoding)
{
    return ConvertText(text, kTextWindows, encoding.textEncoding);
}

PStr PlatformEncoding::DecodeText(PStr text, const PlatformEncoding& encoding)
{
    return ConvertText(text, encoding.textEncoding, kTextWindows);
}

uint8_t PlatformEncoding::ConvertChar(uint8_t character, uint8_t from, uint8_t to)
{
    // One byte in, one byte out: with UTF-8 or UTF-16 on either side the character comes back
    // unchanged.
    if (from == kTextMacRoman && to == kTextWindows)
        return MacToWinChar(character);
    if (from == kTextWindows && to == kTextMacRoman)
        return WinToMacChar(character);
    return character;
}

uint8_t PlatformEncoding::EncodeChar(uint8_t character, const PlatformEncoding& encoding)
{
    return ConvertChar(character, kTextWindows, encoding.textEncoding);
}

uint8_t PlatformEncoding::DecodeChar(uint8_t character, const PlatformEncoding& encoding)
{
    return ConvertChar(character, encoding.textEncoding, kTextWindows);
}

int32_t PlatformEncoding::ShiftDate(int32_t date, uint8_t from, uint8_t to)
{
    // Tested before any shift, or a missing date would turn into a real one.
    if (date == 0)
        return 0;
    if (from == kEpoch1904 && to == kEpoch1970)
        return int32_t(uint32_t(date) - kEpochShift);
    // The sum is unsigned because it may pass the int32 range: 100000000 becomes 2182844800, held
    // as -2112122496, and the subtraction above brings back 100000000.
    if (from == kEpoch1970 && to == kEpoch1904)
        return int32_t(uint32_t(date) + kEpochShift);
    return date;
}

int32_t PlatformEncoding::EncodeDate(int32_t date, const PlatformEncoding& encoding)
{
    return ShiftDate(date, kEpoch1970, encoding.dateEpoch);
}

int32_t PlatformEncoding::DecodeDate(int32_t date, const PlatformEncoding& encoding)
{
    return ShiftDate(date, encoding.dateEpoch, kEpoch1970);
}

bool PlatformEncoding::Differs(const PlatformEncoding& a, const PlatformEncoding& b)
{
    return a.byteOrder != b.byteOrder || a.textEncoding != b.textEncoding || a.dateEpoch != b.dateEpoch;
}

bool PlatformEncoding::NeedsConversion(const PlatformEncoding& encoding)
{
    // A byte order of 0 counts as a difference here although NeedsSwap treats it as no swap.
    return Differs(encoding, PlatformEncoding{});
}

void SwapBytesAt(uint8_t* bytes, int width)
{
    std::reverse(bytes, bytes + width);
}

namespace {

// Whether a text changes at all: encoding to 1, 3 or 4, decoding from 1.
bool TextChanges(const PlatformEncoding& encoding, bool encode)
{
    const uint8_t other = encoding.textEncoding;
    return encode ? other == kTextMacRoman || other == kTextUtf8 || other == kTextUtf16
                  : other == kTextMacRoman;
}

void ConvertTextField(uint8_t* field, int room, const PlatformEncoding& encoding, bool encode)
{
    // When nothing changes, the field keeps all its bytes, even a length byte larger than its
    // room.
    if (room <= 0 || !TextChanges(encoding, encode))
        return;
    uint8_t text[256] = {};
    const int length = std::min<int>(field[0], room - 1);
    text[0] = uint8_t(length);
    std::memcpy(text + 1, field + 1, size_t(length));
    if (encode)
        PlatformEncoding::EncodeText(text, encoding);
    else
        PlatformEncoding::DecodeText(text, encoding);
    // With a room of 9, six letters turned into UTF-16 make 12 bytes, of which the first 8 are
    // kept. Bytes of the field behind the new length keep their old content.
    const int stored = std::min<int>(text[0], room - 1);
    field[0] = uint8_t(stored);
    std::memcpy(field + 1, text + 1, size_t(stored));
}

// The date must lie in the engine's byte order, because the shift is arithmetic on an int32:
// callers swap before decoding and after encoding.
void ConvertDateField(uint8_t* field, const PlatformEncoding& encoding, bool encode)
{
    int32_t date = 0;
    std::memcpy(&date, field, sizeof date);
    date =
        encode ? PlatformEncoding::EncodeDate(date, encoding) : PlatformEncoding::DecodeDate(date, encoding);
    std::memcpy(field, &date, sizeof date);
}

} // namespace

void EncodeTextField(uint8_t* field, int room, const PlatformEncoding& encoding)
{
    ConvertTextField(field, room, encoding, true);
}

void DecodeTextField(uint8_t* field, int room, const PlatformEncoding& encoding)
{
    ConvertTextField(field, room, encoding, false);
}

void EncodeDateField(uint8_t* field, const PlatformEncoding& encoding)
{
    ConvertDateField(field, encoding, true);
}

void DecodeDateField(uint8_t* field, const PlatformEncoding& encoding)
{
    ConvertDateField(field, encoding, false);
}

void EncodeStreamDate(uint8_t* date, const PlatformEncoding& encoding)
{
    EncodeDateField(date, encoding);
    // A date of 1 moved to the 1904 epoch is 0x7C25B081, which then lies in the stream as 7C 25 B0
    // 81.
    if (PlatformEncoding::NeedsSwap(encoding))
        SwapBytesAt(date, 4);
}

void DecodeStreamDate(uint8_t* date, const PlatformEncoding& encoding)
{
    if (PlatformEncoding::NeedsSwap(encoding))
        SwapBytesAt(date, 4);
    DecodeDateField(date, encoding);
}
