/*
 * Tests of text placing, measuring, shortening and wrapping. Most run on a recorder whose
 * character widths are fixed, so the expected positions can be worked out by hand; one draws real
 * glyphs into an image. Texts pass through Str255, which holds one byte per character and at most
 * 255 of them. The style is set before measuring, since all widths depend on it.
 */
#include "ui/views/TextDrawing.h"
#include "foundation/Str255.h"
#include "ui/views/TextWrapping.h"
#include "ui/views/tests/ViewTestSupport.h"

#include <gtest/gtest.h>

// The recorder measures each character as half the pixel height: size 12 is 14 pixels high,
// 7 wide, ascent 11.

TEST(TextDrawing, StringsSitOnTheirBaseline)
{
    RecordedEnv recorded;
    Str255 text = Str255::FromBytes("Abc");
    // The recorder gets the top of the text, not its baseline: 11 rows of ascent ending on row 20
    // begin at row 10.
    DrawString(recorded.env, 10, 20, text.GetPtr());
    // Three characters of 7 make 21, so the text starts at 100 - 21 = 79.
    DrawStringRight(recorded.env, 100, 20, text.GetPtr());
    Str255 empty;
    // An empty string still reaches the device and moves the pen, here to the top row 30 - 11 + 1
    // = 20.
    DrawString(recorded.env, 50, 30, empty.GetPtr());
    const auto calls = recorded.device.CallsNamed("DrawText");
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].args, (std::vector<int32_t>{10, 10}));
    EXPECT_EQ(calls[0].font.pixelHeight, 14);
    EXPECT_EQ(calls[1].args, (std::vector<int32_t>{79, 10}));
    int32_t h = 0, v = 0;
    recorded.device.GetPenPosition(h, v);
    EXPECT_EQ(h, 50);
    EXPECT_EQ(v, 20);
}

TEST(TextDrawing, CentredTextsAndBoxes)
{
    RecordedEnv recorded;
    SetTextStyle(recorded.env, 0, 2, 0, 0); // 3 pixels high: one pixel per character
    Str255 text = Str255::FromBytes(std::string(31, 'x'));
    EXPECT_EQ(StringWidth(recorded.env, text.GetPtr()), 31);
    DrawStringCentered(recorded.env, 0, 100, 50, text.GetPtr());
    // The space left over is 100 - 31 = 69, and half of it rounds down to 34.
    EXPECT_EQ(recorded.device.CallsNamed("DrawText").back().args[0], 34);

    SetTextStyle(recorded.env, 0, 12, 0, 0);
    Str255 word = Str255::FromBytes("ab"); // 14 wide, ascent 11, descent 3
    DrawTextInBox(recorded.env, 3, 0, 100, 3, 0, 40, word.GetPtr());
    // x = 50 - 7, baseline = 20 + 5 - 1 = 24, cell top 24 - 11.
    EXPECT_EQ(recorded.device.CallsNamed("DrawText").back().args, (std::vector<int32_t>{44, 13}));
    DrawTextInBox(recorded.env, 0, 0, 100, 0, 0, 40, word.GetPtr());
    EXPECT_EQ(recorded.device.CallsNamed("DrawText").back().args, (std::vector<int32_t>{1, 29}));
}

TEST(TextDrawing, TruncationKeepsWhatFits)
{
    RecordedEnv recorded;
    Str255 text = Str255::FromBytes("abcdefghij"); // 70 pixels
    // A text exactly as wide as the room is left whole.
    TruncateToWidth(recorded.env, text.GetPtr(), 70, 0, false);
    EXPECT_EQ(text.View(), "abcdefghij");
    // The dots take 21 of the 60 pixels; the 39 left hold five letters of 7.
    TruncateToWidth(recorded.env, text.GetPtr(), 60, 0, true);
    EXPECT_EQ(text.View(), "abcde...");

    Str255 fits = Str255::FromBytes("abcdefghij");
    TruncateEndToWidth(recorded.env, fits.GetPtr(), 70, 0, true);
    EXPECT_EQ(fits.View(), "abcdefghij");
    // Without dots, five letters take 35 pixels and a sixth would need 42.
    TruncateEndToWidth(recorded.env, fits.GetPtr(), 40, 0, false);
    EXPECT_EQ(fits.View(), "abcde");
    // The dots stay even though their 21 pixels are wider than the room of 10.
    TruncateEndToWidth(recorded.env, fits.GetPtr(), 10, 0, true);
    EXPECT_EQ(fits.View(), "...");

    Str255 words = Str255::FromBytes("Compte courant");
    // Cut from the front, without dots: 63 pixels hold the last nine characters, the space
    // included.
    TruncateStartToWidth(recorded.env, words.GetPtr(), 63);
    EXPECT_EQ(words.View(), "e courant");
}

TEST(TextDrawing, EllipsisStopsAt255Characters)
{
    RecordedEnv recorded;
    Str255 text = Str255::FromBytes(std::string(254, 'a'));
    // The width has room for 253 letters and three dots, which is 256 characters, one more than a
    // Str255 can hold; the last dot is dropped instead of a letter.
    TruncateToWidth(recorded.env, text.GetPtr(), 253 * 7 + 21, 0, true);
    ASSERT_EQ(text.GetLength(), 255);
    EXPECT_EQ(text[253], 'a');
    EXPECT_EQ(text[254], '.');
    EXPECT_EQ(text[255], '.');
}

TEST(TextDrawing, FontMetrics)
{
    RecordedEnv recorded;
    const std::pair<int16_t, int16_t> heights[] = {{12, 14}, {9, 11}, {10, 11}};
    for (auto [size, height] : heights) {
        SetTextStyle(recorded.env, 0, size, 0, 0);
        EXPECT_EQ(GetFontHeight(recorded.env), height);
    }
    SetTextStyle(recorded.env, 0, 12, 0, 0);
    // Ascent and descent add up to the height: 11 + 3 = 14.
    EXPECT_EQ(GetFontAscent(recorded.env), 11);
    EXPECT_EQ(GetFontDescent(recorded.env), 3);
}

TEST(TextDrawing, TextReachesTheImageInTheForeColour)
{
    ImageEnv canvas(80, 30);
    SetTextStyle(canvas.env, kFontIdArial, 12, 0, 0);
    SetForeColor(canvas.env, 65535, 0, 0);
    Str255 text = Str255::FromBytes("HHH");
    DrawString(canvas.env, 5, 20, text.GetPtr());
    // Only pure red counts, so blended pixels at the glyphs' edges are in neither sum.
    int32_t red = 0, below = 0;
    for (int32_t y = 0; y < 30; ++y)
        for (int32_t x = 0; x < 80; ++x)
            if (canvas.At(x, y) == 0xFF0000u)
                (y <= 20 ? red : below)++;
    EXPECT_GT(red, 10);
    EXPECT_EQ(below, 0); // capitals end on the baseline row
}

// A text wraps at its words, a ':' of a category's path ending one, and breaks inside a word
// only when that word alone is wider than the room it may take (one pixel per character here).
TEST(TextDrawing, ATextWrapsAtItsWordsAndAPathAtItsParts)
{
    RecordedEnv recorded;
    SetTextStyle(recorded.env, 0, 2, 0, 0);
    const struct {
        const char* text;
        // A word wider than the room is split only if it is also wider than breakPast. The 11
        // letters of Wissembourg stay whole in a room of 10 with breakPast 11, but split with 10;
        // a breakPast of 0 forbids splitting.
        int16_t room, breakPast;
        std::vector<std::string> lines;
    } cases[] = {
        {"Alimentation:Supermarché", 24, 24, {"Alimentation:Supermarché"}},
        {"Alimentation:Supermarché", 20, 20, {"Alimentation:", "Supermarché"}},
        {"Santé:Pharmacie", 12, 12, {"Santé:", "Pharmacie"}},
        {"Transport:Carburant gazole", 20, 20, {"Transport:Carburant", "gazole"}},
        {"Remise de chèques clients", 12, 12, {"Remise de", "chèques", "clients"}},
        {"Wissembourg", 6, 6, {"Wissem", "bourg"}},
        {"Wissembourg", 10, 11, {"Wissembourg"}},
        {"Wissembourg", 10, 10, {"Wissembour", "g"}},
        {"Wissembourg", 6, 0, {"Wissembourg"}},
        {"Frais  bancaires", 20, 20, {"Frais bancaires"}},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(std::string(entry.text) + " in " + std::to_string(entry.room));
        // Converted first so that an accented letter is one byte and one pixel wide; in UTF-8 it
        // takes two bytes, and the first case would no longer fit its room of 24.
        const std::string text(Str255::FromUtf8(entry.text).View());
        std::vector<std::string> expected;
        for (const std::string& line : entry.lines)
            expected.emplace_back(Str255::FromUtf8(line).View());
        EXPECT_EQ(WrapTextAtWords(recorded.env, text, entry.room, entry.breakPast), expected);
    }
}
