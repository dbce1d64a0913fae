/*
 * Checks the conversions between Mac and Windows text: whole strings, single characters, and the
 * UTF-16 unit of a character. The string tests pass raw bytes through a Str255, so the 255-byte
 * limit shapes what a growing conversion can return. The character tests pin sample pairs first,
 * then run all 256 codes through both directions to show where the trip back gives another code.
 */
#include "foundation/MacWinText.h"
#include "foundation/Str255.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

namespace {

struct TextCase {
    const char* name;
    std::string input;
    std::string expected;
};

// Returns an owned copy of the bytes, which outlives the local Str255.
std::string MacToWin(const std::string& bytes)
{
    Str255 text = Str255::FromBytes(bytes);
    return std::string(ConvertMacToWinText(text).View());
}

std::string WinToMac(const std::string& bytes)
{
    Str255 text = Str255::FromBytes(bytes);
    return std::string(ConvertWinToMacText(text).View());
}

// With 254 bytes one more fits in a Str255, with 253 two more: the edges where an added LF or full
// stop stops fitting.
const std::string k254(254, 'x');
const std::string k253(253, 'x');

TEST(MacWinText, MacToWinTextEndsLinesWithCrLfAndExpandsEllipsisWithinRoom)
{
    // Growth stops at 255 bytes. 253 x and a CR take 254, so the LF fits; 254 x and a CR are
    // already full, so the CR stays alone. An ellipsis after 253 x has room for two of its three
    // full stops.
    const TextCase cases[] = {
        {"empty", "", ""},
        {"CR alone", "A\rB", "A\r\nB"},
        {"CR LF kept", "A\r\nB", "A\r\nB"},
        {"CR at end", "A\r", "A\r\n"},
        {"CR CR", "\r\r", "\r\n\r\n"},
        {"254 ending with CR", k253 + "\r", k253 + "\r\n"},
        {"255 ending with CR", k254 + "\r", k254 + "\r"},
        {"full text keeps inner CR alone", k253 + "\rB", k253 + "\rB"},
        {"ellipsis", "a\xC9z", "a...z"},
        {"ellipsis with room for one", std::string(253, 'x') + "\xC9", std::string(253, 'x') + ".."},
        {"ellipsis in full text", k254 + "\xC9", k254 + "."},
        {"accents", "Ch\x8Equiers \xDB", "Ch\xE9quiers \x80"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(MacToWin(c.input), c.expected) << c.name;
}

TEST(MacWinText, WinToMacTextFoldsLineEndsAndFullStops)
{
    // LFs following a line end are swallowed, so CR LF LF gives a single CR. Full stops fold in
    // threes from the left: four give an ellipsis and one full stop.
    const TextCase cases[] = {
        {"empty", "", ""},
        {"CR LF", "A\r\nB", "A\rB"},
        {"LF alone", "A\nB", "A\rB"},
        {"CR LF LF", "A\r\n\nB", "A\rB"},
        {"LF LF", "\n\n", "\r"},
        {"LF first", "\nA", "\rA"},
        {"three full stops", "...", "\xC9"},
        {"four full stops", "....", "\xC9."},
        {"two full stops", "..", ".."},
        {"six full stops", "a......b",
         "a\xC9\xC9"
         "b"},
        {"accents", "Ch\xE9quiers", "Ch\x8Equiers"},
        {"euro and currency sign", "\x80\xA4", "\xDB\xDB"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(WinToMac(c.input), c.expected) << c.name;
}

TEST(MacWinText, TextSurvivesTheRoundTrip)
{
    // The literals are split after \x8E and \xE9 because the next letter, b, is a hex digit and
    // would be read as part of the escape.
    const std::string stored = "Ligne 1\rD\x8E"
                               "bit \xDB 12\xC9\rFin";
    EXPECT_EQ(MacToWin(stored), "Ligne 1\r\nD\xE9"
                                "bit \x80 12...\r\nFin");
    EXPECT_EQ(WinToMac(MacToWin(stored)), stored);

    // 255 CRs leave no room for any LF, so the text comes back unchanged.
    const std::string full(255, '\r');
    EXPECT_EQ(MacToWin(full), full);
}

TEST(MacWinText, CharacterTableSamples)
{
    // Taken alone, 0xC9 maps to the one character 0x85; only the text conversion spells it as
    // three full stops.
    const std::pair<int, int> macToWin[] = {
        {0x41, 0x41}, {0x0D, 0x0D}, {0xA3, 0xA3}, {0xDB, 0x80}, {0xC7, 0xAB}, {0xC8, 0xBB},
        {0xC0, 0xBF}, {0xC9, 0x85}, {0xA5, 0x2A}, {0xAD, 0x80}, {0xCA, 0x20}, {0xD2, 0x22},
        {0x8E, 0xE9}, {0xC3, 0x50}, {0xFF, 0xFD}, {0x80, 0xC4},
    };
    for (const auto& [mac, win] : macToWin)
        EXPECT_EQ(MacToWinChar(uint8_t(mac)), win) << std::hex << mac;

    const std::pair<int, int> winToMac[] = {
        {0x41, 0x41}, {0x80, 0xDB}, {0xA4, 0xDB}, {0xA0, 0xA0}, {0xE9, 0x8E},
        {0x85, 0xC9}, {0xFF, 0xD8}, {0x93, 0xD2}, {0xB2, 0xC3},
    };
    for (const auto& [win, mac] : winToMac)
        EXPECT_EQ(WinToMacChar(uint8_t(win)), mac) << std::hex << win;
}

// The two tables are each other's inverse except for the characters that one side lacks.
TEST(MacWinText, TablesInvertEachOtherExceptFoldedCharacters)
{
    // Codes that don't return to themselves: Mac 0xD2 becomes 0x22, which stays 0x22 on the way
    // back.
    const int macFolded[] = {0xA5, 0xCA, 0xD2, 0xD3, 0xAD, 0xC3};
    const int winFolded[] = {0x93, 0x94, 0x95, 0xB2, 0xA0, 0xA4};
    const auto folded = [](const auto& list, int c) {
        return std::find(std::begin(list), std::end(list), c) != std::end(list);
    };
    // An int counter, since a uint8_t would wrap at 255 and never end the loop.
    for (int c = 0; c < 256; ++c) {
        if (!folded(macFolded, c)) {
            EXPECT_EQ(WinToMacChar(MacToWinChar(uint8_t(c))), c) << "mac " << std::hex << c;
        }
        if (!folded(winFolded, c)) {
            EXPECT_EQ(MacToWinChar(WinToMacChar(uint8_t(c))), c) << "win " << std::hex << c;
        }
    }
    EXPECT_EQ(MacToWinChar(WinToMacChar(0xA0)), 0x86);
    EXPECT_EQ(MacToWinChar(WinToMacChar(0xA4)), 0x80);
    EXPECT_EQ(WinToMacChar(MacToWinChar(0xAD)), 0xDB);
}

TEST(MacWinText, CharactersGiveTheirUtf16CodeUnit)
{
    struct Case {
        bool fromWindows;
        uint8_t character;
        char16_t unit;
    };
    const Case cases[] = {
        {false, 'A', u'A'},       {false, 0x8E, u'\u00E9'}, {false, 0x80, u'\u00C4'}, {false, 0x81, 0x0081},
        {false, 0xDB, u'\u20AC'}, {false, 0xF4, u'\u00D9'}, {false, 0xF5, 0x00F5},    {true, 0x80, u'\u20AC'},
        {true, 0xE9, u'\u00E9'},  {true, 0xC0, u'\u00C0'},  {true, 'z', u'z'},
    };
    for (const Case& c : cases) {
        // Both bytes start at 0xEE so that one left unwritten shows: for 'A', a high byte not set
        // to 0 would give 0xEE41.
        uint8_t low = 0xEE, high = 0xEE;
        if (c.fromWindows)
            WinCharToUnicode(c.character, low, high);
        else
            MacCharToUnicode(c.character, low, high);
        EXPECT_EQ(char16_t(low | (high << 8)), c.unit)
            << c.fromWindows << " " << std::hex << int(c.character);
    }
}

} // namespace
