/*
 * Checks conversions between UTF-8, UTF-16 and Windows-1252, and between bytes and hexadecimal
 * text. The cases centre on input that has no exact counterpart: characters outside the code page,
 * malformed sequences, lone surrogates and wrong digits.
 */
#include "port/sys/TextEncoding.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TextEncoding, Utf8BecomesWindows1252AndMalformedBytesStayAsTheyAre)
{
    // A valid character the code page lacks becomes one question mark, whereas malformed bytes are
    // copied unchanged. The overlong slash must therefore stay C0 AF and never turn into a real
    // slash.
    const struct {
        const char* name;
        std::string utf8;
        std::string win1252;
    } cases[] = {
        {"accents and euro", "Épargne 5 €", "\xC9pargne 5 \x80"},
        {"outside the code page", "a\xE4\xB8\xADz", "a?z"},
        {"cut sequence", "a\xC3", "a\xC3"},
        {"stray continuation", "\xA9", "\xA9"},
        {"overlong slash", "..\xC0\xAFx", "..\xC0\xAFx"},
        {"overlong three bytes", "\xE0\x80\xAF", "\xE0\x80\xAF"},
        {"surrogate", "\xED\xA0\x80", "\xED\xA0\x80"},
        {"past Unicode", "\xF4\x90\x80\x80", "\xF4\x90\x80\x80"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(port::Utf8ToWin1252(c.utf8), c.win1252) << c.name;
}

TEST(TextEncoding, EveryWindows1252ByteSurvivesTheRoundTrip)
{
    std::string all;
    // The range includes 81, 8D, 8F, 90 and 9D in hexadecimal, to which Windows-1252 assigns no
    // character; they too must come back unchanged.
    for (int c = 1; c < 256; ++c)
        all += char(c);
    EXPECT_EQ(port::Utf8ToWin1252(port::Win1252ToUtf8(all)), all);
    EXPECT_EQ(port::Win1252ToUtf16("\x80\x85")[1], u'\u2026');
    EXPECT_EQ(port::Utf16ToWin1252(port::Win1252ToUtf16(all)), all);
}

TEST(TextEncoding, Utf16OutsideTheCodePageBecomesAQuestionMark)
{
    EXPECT_EQ(port::Utf16ToWin1252(u"\u00C9t\u00E9 \u20AC"), "\xC9t\xE9 \x80");
    EXPECT_EQ(port::Utf16ToWin1252(u"a\u4E2Dz"), "a?z");
    EXPECT_EQ(port::Utf16ToWin1252(u"a\U0001F600z"), "a?z"); // one character, one mark
    // The length is passed explicitly below because this array has no terminating zero.
    const char16_t lone[] = {u'a', char16_t(0xD800), u'z'};
    EXPECT_EQ(port::Utf16ToWin1252(std::u16string_view(lone, 3)), "a?z");
}

TEST(TextEncoding, Utf8AndUtf16CarryEveryCharacterAndMarkTheMalformed)
{
    const std::u16string text = u"\u00C9t\u00E9 \u20AC \u4E2D \U0001F600";
    EXPECT_EQ(port::Utf8ToUtf16(port::Utf16ToUtf8(text)), text);
    EXPECT_EQ(port::Utf16ToUtf8(u"\u00E9"), "\xC3\xA9");
    // Here each malformed byte gives its own mark, so C0 AF becomes two, unlike Utf8ToWin1252,
    // which keeps such bytes.
    EXPECT_EQ(port::Utf8ToUtf16("a\xC0\xAFz"), u"a??z");
    const char16_t lone[] = {u'a', char16_t(0xDC00), u'z'};
    EXPECT_EQ(port::Utf16ToUtf8(std::u16string_view(lone, 3)), "a?z");
}

} // namespace

TEST(HexText, BytesGoThereAndBackInEitherCase)
{
    // The explicit length keeps the leading zero byte, at which a C string would end.
    const std::string bytes("\x00\x01\x7F\x80\xAB\xFF", 6);
    EXPECT_EQ(port::HexText(bytes), "00017f80abff");
    EXPECT_EQ(port::HexText(bytes, true), "00017F80ABFF");
    EXPECT_EQ(port::BytesOfHexText("00017f80abff"), bytes);
    EXPECT_EQ(port::BytesOfHexText("00017F80aBfF"), bytes);
    // Empty text is valid and gives an empty string, which differs from the nullopt given for
    // wrong text.
    EXPECT_EQ(port::BytesOfHexText(""), std::string());
    // The first has an odd number of digits; the others have an even length but hold a character
    // that is no hexadecimal digit.
    for (const char* wrong : {"0", "0g", "0 ", "x0", "-1"})
        EXPECT_EQ(port::BytesOfHexText(wrong), std::nullopt) << wrong;
}
