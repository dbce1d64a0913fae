/*
 * Checks the drawing state that replaces a port's text and colour settings: font ids, sizes,
 * styles, colours and series colours. A font name becomes a 16-bit id, either a fixed one or a
 * hash, and SelectEnvFont later turns the id back into a face by comparing it with the families
 * the device offers, keeping found faces in a small cache. The setters change only the
 * environment; the font is built when SelectEnvFont is called.
 */
#include "ui/views/CPGraphicEnv.h"
#include "foundation/CPRGBColor.h"
#include "foundation/Str255.h"
#include "ui/views/tests/ViewTestSupport.h"

#include <gtest/gtest.h>

namespace {

// FontIdFromName reads through a pointer into the string, so the string is a named local that
// lives through the call.
int16_t IdOf(std::string_view name)
{
    Str255 text = Str255::FromBytes(name);
    return FontIdFromName(text.GetPtr());
}

} // namespace

TEST(GraphicEnv, FixedFontIdsAndHashedNames)
{
    EXPECT_EQ(IdOf("Arial"), 2);
    EXPECT_EQ(IdOf("Geneva"), 1);
    EXPECT_EQ(IdOf("System"), 0);
    // "arial" is hashed: 'a' -> (97 + 31) mod 32 = 0; last 'l' -> (108 + 4) mod 64 = 48;
    // 5 + r i a l = 5 + 114 + 105 + 97 + 108 = 429 mod 32 = 13.
    EXPECT_EQ(IdOf("arial"), (48 << 5) + 13);
    // "Times New Roman": 'T' -> (84 + 63) mod 32 = 19; last word "Roman": 'R' -> (82 + 10) mod 64 = 28;
    // 15 + R o m a n = 15 + 82 + 111 + 109 + 97 + 110 = 524 mod 32 = 12.
    EXPECT_EQ(uint16_t(IdOf("Times New Roman")), (19 << 11) + (28 << 5) + 12);
    // A name ending in a blank has no last word: its last character and characters 2..n count.
    // "Ab ": 'A' -> (65 + 63) mod 32 = 0; ' ' -> (32 + 17) mod 64 = 49; 3 + 'b' + ' ' = 133 mod 32 = 5.
    EXPECT_EQ(IdOf("Ab "), (49 << 5) + 5);
}

TEST(GraphicEnv, FontNamesOfFixedIds)
{
    Str255 name;
    EXPECT_EQ(PStringView(FontNameFromId(0, name.GetPtr())), "MS Sans Serif");
    // Ids 0 and 1 share a face, so going from a name to an id and back does not always return the
    // name.
    EXPECT_EQ(PStringView(FontNameFromId(1, name.GetPtr())), "MS Sans Serif");
    EXPECT_EQ(PStringView(FontNameFromId(2, name.GetPtr())), "Arial");
    // An id no installed family hashes to draws in the default face.
    EXPECT_EQ(PStringView(FontNameFromId(12345, name.GetPtr())), "MS Sans Serif");
}

TEST(GraphicEnv, TextSizesGivePixelHeights)
{
    // Sizes 9 and 10 both give 11 pixels, so a size cannot be recovered from its height.
    const std::pair<int16_t, int16_t> cases[] = {{8, 9}, {9, 11}, {10, 11}, {12, 14}, {18, 20}};
    for (auto [size, height] : cases)
        EXPECT_EQ(FontPixelHeight(size), height) << size;
}

TEST(GraphicEnv, StyleBitsMakeTheFont)
{
    RecordedEnv recorded;
    SetTextStyle(recorded.env, kFontIdArial, 12, kTextStyleBold | kTextStyleUnderline, 0);
    port::gui::FontSpec font;
    SelectEnvFont(recorded.env, font);
    EXPECT_EQ(font.face, "Arial");
    EXPECT_EQ(font.pixelHeight, 14);
    EXPECT_TRUE(font.bold);
    EXPECT_TRUE(font.underline);
    EXPECT_FALSE(font.italic);
    // SetTextFace replaces the whole style instead of adding to it, so bold is gone; the font must
    // be selected again to show it.
    SetTextFace(recorded.env, kTextStyleItalic);
    SelectEnvFont(recorded.env, font);
    EXPECT_TRUE(font.italic);
    EXPECT_FALSE(font.bold);
}

TEST(GraphicEnv, FontCacheKeepsTenFaces)
{
    RecordedEnv recorded;
    std::vector<std::string> families;
    // Eleven families, one more than the cache holds. They differ in the first letter of the last
    // word, which enters the hash, so their ids differ too.
    for (char c = 'a'; c <= 'k'; ++c)
        families.push_back(std::string("Face ") + c + "x");
    recorded.device.SetFontFamilies(families);
    port::gui::FontSpec font;
    for (const std::string& family : families) {
        recorded.env.fontId = IdOf(family);
        SelectEnvFont(recorded.env, font);
        EXPECT_EQ(font.face, family);
    }
    EXPECT_EQ(recorded.env.fontCacheCount, 10);
    EXPECT_EQ(PStringView(recorded.env.fontCache[9].faceName), "Face jx");
    // The eleventh is found again by enumeration, never cached.
    recorded.device.SetFontFamilies({});
    // The current id is still that of "Face kx". With no families left to enumerate and no cache
    // entry, the face comes back empty.
    SelectEnvFont(recorded.env, font);
    EXPECT_TRUE(font.face.empty());
}

TEST(GraphicEnv, ColoursKeepHighBytesAndResetToBlackOnWhite)
{
    RecordedEnv recorded;
    // Components are cut to their high byte, not rounded: 0x1234 gives 0x12 and 0x00FF gives 0.
    SetForeColor(recorded.env, 0x1234, 0xFFFF, 0x00FF);
    EXPECT_EQ(recorded.env.foreColor.ToRgb(), 0x12FF00u);
    ResetGraphicEnv(recorded.env);
    EXPECT_EQ(recorded.env.foreColor.ToRgb(), 0x000000u);
    EXPECT_EQ(recorded.env.backColor.ToRgb(), 0xFFFFFFu);
    EXPECT_EQ(recorded.env.textSize, 12);
    EXPECT_TRUE(IsColorEnv(recorded.env));
    // Whether the environment counts as colour is asked of the device each time, so a lower depth
    // shows at once.
    recorded.device.SetBitsPerPixel(4);
    EXPECT_FALSE(IsColorEnv(recorded.env));
}

TEST(GraphicEnv, GraphSerieColors)
{
    RecordedEnv recorded;
    CPRGBColor color;
    int16_t pattern = 0;
    GetGraphSerieColor(recorded.env, 3, true, color, pattern);
    EXPECT_EQ(color, (CPRGBColor{65535, 60292, 5898}));
    EXPECT_EQ(pattern, 4);
    CPRGBColor first;
    GetGraphSerieColor(recorded.env, 0, true, first, pattern);
    // Index 13 gives the colour of index 0 again, so a graph with many series repeats its colours.
    GetGraphSerieColor(recorded.env, 13, true, color, pattern);
    EXPECT_EQ(color, first);
    // Without colour the result is black and the pattern is not written; 9 is there to show that
    // it survives.
    pattern = 9;
    GetGraphSerieColor(recorded.env, 3, false, color, pattern);
    EXPECT_EQ(color, (CPRGBColor{0, 0, 0}));
    EXPECT_EQ(pattern, 9);
}
