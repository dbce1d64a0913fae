// The descriptor's converters: dates across epochs, byte orders, and texts into each encoding.

#include "sync/engine/PlatformEncoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platformencodingtest {

namespace {

// Runs one text through ConvertText in place. SetPString stores a length byte before the
// characters, so the buffer is 256 bytes: the length byte and the 255 bytes it can count at most.
std::vector<uint8_t> Converted(const std::string& characters, uint8_t from, uint8_t to)
{
    uint8_t text[256] = {};
    SetPString(text, characters);
    PlatformEncoding::ConvertText(text, from, to);
    // The length is read again after the conversion, because the text may have grown or shrunk.
    return {text + 1, text + 1 + text[0]};
}

std::vector<uint8_t> Bytes(std::initializer_list<int> values)
{
    // Pointers to int cannot become uint8_t elements, so the braces pick the range constructor,
    // which narrows each value.
    return {values.begin(), values.end()};
}

} // namespace

TEST(PlatformEncoding, DefaultIsTheEngineFormAndNeedsNothing)
{
    const PlatformEncoding standard;
    EXPECT_EQ(standard.byteOrder, 1);
    EXPECT_EQ(standard.textEncoding, 2);
    EXPECT_EQ(standard.dateEpoch, 2);
    EXPECT_FALSE(PlatformEncoding::NeedsConversion(standard));
    // The values stand in the order byteOrder, textEncoding, dateEpoch. Byte order 0 already
    // counts as a difference from the default, although it swaps nothing.
    EXPECT_TRUE(PlatformEncoding::NeedsConversion({0, 2, 2}));
    EXPECT_TRUE(PlatformEncoding::Differs({1, 2, 2}, {1, 2, 1}));
}

TEST(PlatformEncoding, ByteOrdersZeroAndOneDoNotSwap)
{
    for (int order : {0, 1})
        EXPECT_FALSE(PlatformEncoding::NeedsSwap(uint8_t(order))) << order;
    for (int order : {2, 255})
        EXPECT_TRUE(PlatformEncoding::NeedsSwap(uint8_t(order))) << order;
}

TEST(PlatformEncoding, DatesShiftBetweenEpochsAndZeroStays)
{
    // Zero means no date and must survive each pair of epochs, the unknown 0 and 3 included. A
    // plain shift would turn a missing date into 2082844800.
    for (int from : {0, 1, 2, 3})
        for (int to : {0, 1, 2, 3})
            EXPECT_EQ(PlatformEncoding::ShiftDate(0, uint8_t(from), uint8_t(to)), 0);
    const PlatformEncoding mac{1, 2, 1};
    EXPECT_EQ(uint32_t(PlatformEncoding::EncodeDate(1000, mac)), 1000u + 2082844800u);
    EXPECT_EQ(PlatformEncoding::DecodeDate(PlatformEncoding::EncodeDate(1000, mac), mac), 1000);
    // A date before 1970 read as a 1904 date wraps rather than failing.
    EXPECT_EQ(uint32_t(PlatformEncoding::DecodeDate(1000, mac)), uint32_t(1000 - 2082844800ll + (1ll << 32)));
    // An epoch the converter does not know leaves the date alone.
    EXPECT_EQ(PlatformEncoding::EncodeDate(1000, {1, 2, 9}), 1000);
    EXPECT_EQ(PlatformEncoding::EncodeDate(1000, PlatformEncoding{}), 1000);
}

TEST(PlatformEncoding, MacTextToUtf8)
{
    // In Mac Roman 0x8E is é, 0x88 is à and 0xDB is the euro sign, so one byte becomes two or
    // three. The carriage return stays one byte here, while UTF-16 and Windows-1252 add a line
    // feed.
    EXPECT_EQ(Converted("\x8E\x88\xDB\x81\r", 1, 3),
              Bytes({0xC3, 0xA9, 0xC3, 0xA0, 0xE2, 0x82, 0xAC, 0x81, 0x0D}));
    EXPECT_EQ(Converted("\xA5\xA3", 1, 3), Bytes({0xE2, 0x80, 0xA2, 0xC2, 0xA3}));
    // Windows-1252 é goes through its stored form.
    EXPECT_EQ(Converted("\xE9", 2, 3), Bytes({0xC3, 0xA9}));
    // The explicit length 3 keeps the zero byte in the string. The conversion drops it, so three
    // bytes give two.
    EXPECT_EQ(Converted(std::string("a\0b", 3), 1, 3), Bytes({'a', 'b'}));
}

TEST(PlatformEncoding, MacTextToUtf16)
{
    // Each character becomes two bytes, low byte first, and the return becomes a return and a line
    // feed. 0xA5 gives U+00B7 here but U+2022 in UTF-8.
    EXPECT_EQ(Converted("\xF2\xF4\xA5\r", 1, 4), Bytes({0xDA, 0, 0xD9, 0, 0xB7, 0, 0x0D, 0, 0x0A, 0}));
    uint8_t text[256] = {};
    SetPString(text, "\xE9");
    PlatformEncoding::EncodeText(text, {1, 4, 2});
    // The length counts bytes, not characters: one é gives a length of 2.
    EXPECT_EQ(std::vector<uint8_t>(text, text + 3), Bytes({2, 0xE9, 0}));
}

TEST(PlatformEncoding, LongTextIsCutAt255Bytes)
{
    uint8_t text[256] = {};
    // 200 characters would need 400 bytes, but the length byte stops at 255. That is 127 whole
    // units and the low byte of the next, so 'x' falls on the odd offsets and the last byte is
    // half a character.
    SetPString(text, std::string(200, 'x'));
    PlatformEncoding::EncodeText(text, {1, 4, 2});
    EXPECT_EQ(text[0], 255);
    EXPECT_EQ(text[255], 'x');
    EXPECT_EQ(text[254], 0);
}

TEST(PlatformEncoding, TextsBetweenMacAndWindowsAndNothingReadBack)
{
    EXPECT_EQ(Converted("\x8E\r", 1, 2), Bytes({0xE9, 0x0D, 0x0A}));
    EXPECT_EQ(Converted("\xE9\r\n", 2, 1), Bytes({0x8E, 0x0D}));
    // Encodings 3 and 4 are only written, never read: as a source they leave the bytes as they
    // are, like the unknown 9.
    for (int from : {3, 4, 9})
        EXPECT_EQ(Converted("\xC3\xA9", uint8_t(from), 2), Bytes({0xC3, 0xA9})) << from;
    EXPECT_EQ(PlatformEncoding::EncodeChar(0xE9, {1, 1, 2}), 0x8E);
    EXPECT_EQ(PlatformEncoding::DecodeChar(0x8E, {1, 1, 2}), 0xE9);
    // A single byte has no room for the UTF-8 or UTF-16 form of é, so only encoding 1 changes a
    // lone character.
    for (int encoding : {2, 3, 4})
        EXPECT_EQ(PlatformEncoding::EncodeChar(0xE9, {1, uint8_t(encoding), 2}), 0xE9);
}

TEST(PlatformEncoding, TextFieldNeverPassesItsRoom)
{
    uint8_t record[12];
    std::fill(record, record + 12, 0x55);
    SetPString(record, "\xE9\xE9\xE9");
    PlatformEncoding::EncodeText(record, PlatformEncoding{}); // the default changes nothing
    // The room of 6 includes the length byte. Three characters in UTF-16 need 6 bytes, so the text
    // is cut to 5 and the 0x55 just behind the field must remain.
    EncodeTextField(record, 6, {1, 4, 2});
    EXPECT_EQ(record[0], 5);
    EXPECT_EQ(std::vector<uint8_t>(record + 1, record + 6), Bytes({0xE9, 0, 0xE9, 0, 0xE9}));
    EXPECT_EQ(record[6], 0x55);
}

}  // namespace platformencodingtest
