/*
 * Scrambles length-prefixed strings and checks that unscrambling with the same mode gives them
 * back, from the empty text to the full 255 bytes. The length byte itself keeps its value.
 */
#include "model/account/ScrambleFunctions.h"

#include "foundation/Str255.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ScramblePString, GivesEveryPasswordBack)
{
    for (std::string text :
         {std::string(), std::string("a"), std::string("Mot de passe"), std::string(255, '\xE9')}) {
        Str255 plain;
        SetPString(plain.GetPtr(), text);
        uint8_t scrambled[256];
        uint8_t back[256];
        ScramblePString(plain.GetPtr(), kScrambleMode, scrambled);
        EXPECT_EQ(scrambled[0], text.size());
        UnscramblePString(scrambled, kScrambleMode, back);
        EXPECT_EQ(PStringView(back), text);
        if (!text.empty() && text.size() < 255) {
            EXPECT_NE(PStringView(scrambled), text);
        }
    }
    Str255 source = Str255::FromUtf8("abcd");
    Str255 changed = Str255::FromUtf8("abXd");
    uint8_t a[256];
    uint8_t b[256];
    ScramblePString(source.GetPtr(), kScrambleMode, a);
    ScramblePString(changed.GetPtr(), kScrambleMode, b);
    EXPECT_EQ(a[1], b[1]);
    EXPECT_EQ(a[2], b[2]);
    // Changing the third character also alters the fourth scrambled byte, though both sources end
    // in "d"; the bytes before the change stay equal.
    EXPECT_NE(a[3], b[3]);
    EXPECT_NE(a[4], b[4]);
    // Mode 0 copies the text unchanged, while mode 2 yields an empty string.
    ScramblePString(source.GetPtr(), 0, a);
    EXPECT_EQ(PStringView(a), "abcd");
    ScramblePString(source.GetPtr(), 2, a);
    EXPECT_EQ(a[0], 0);
}

} // namespace
