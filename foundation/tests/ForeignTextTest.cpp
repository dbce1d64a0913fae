// Another program's text in the program's Windows-1252: UTF-8 when its bytes are, with or without
// a byte-order mark, Windows-1252 otherwise; a character Windows-1252 lacks refuses the text.

#include "foundation/ForeignText.h"

#include "foundation/CPException.h"
#include "foundation/Str255.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ForeignText, TheBytesDecideHowTheTextIsRead)
{
    const struct {
        const char* name;
        std::string bytes;
        std::string read;
    } cases[] = {
        {"ASCII", "Loyer -1 120,00", "Loyer -1 120,00"},
        {"Windows-1252", "Sant\xE9:Pharmacie \x80", "Sant\xE9:Pharmacie \x80"},
        {"UTF-8 without a mark", "Sant\xC3\xA9:Pharmacie \xE2\x82\xAC \xC5\x92uvre",
         "Sant\xE9:Pharmacie \x80 \x8Cuvre"},
        {"UTF-8 with a mark", "\xEF\xBB\xBFInt\xC3\xA9r\xC3\xAAts", "Int\xE9r\xEAts"},
        {"a mark over ASCII", "\xEF\xBB\xBFLoyer", "Loyer"},
        {"a mark over Windows-1252",
         "\xEF\xBB\xBF"
         "Caf\xE9",
         "Caf\xE9"},
        // One byte that is no UTF-8 makes the whole text Windows-1252.
        {"UTF-8 and a stray byte", "Caf\xC3\xA9 \xE9", "Caf\xC3\xA9 \xE9"},
        {"a cut sequence at the end", "Caf\xC3", "Caf\xC3"},
        // The blanks UTF-8 exports put between groups of digits.
        {"group blanks",
         "1\xE2\x80\xAF"
         "234,56 2\xE2\x80\x89"
         "000 3\xE2\x80\x87"
         "000 \xC3\xA9",
         "1\xA0"
         "234,56 2\xA0"
         "000 3\xA0"
         "000 \xE9"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadForeignText(c.bytes), c.read) << c.name;
}

TEST(ForeignText, ACharacterWindows1252LacksIsNamedWithItsLine)
{
    const struct {
        std::string bytes;
        std::string said;
    } cases[] = {
        {"!Type:Bank\r\nPCaf\xC3\xA9 \xE2\x98\x95 Loyer\r\n^\r\n",
         "U+2615 à la ligne 2 («\u00A0PCafé ?\u00A0»)"},
        {"\xEF\xBB\xBF"
         "a\nb\rc\td \xF0\x9F\x98\x80",
         "U+1F600 à la ligne 3 («\u00A0c d ?\u00A0»)"},
        {std::string(50, 'x') + "\xE4\xB8\xAD",
         "U+4E2D à la ligne 1 («\u00A0..." + std::string(39, 'x') + "?\u00A0»)"},
    };
    for (const auto& c : cases) {
        try {
            ReadForeignText(c.bytes);
            ADD_FAILURE() << c.said;
        } catch (const CPException& failure) {
            EXPECT_EQ(failure.GetCode(), kExceptionMessage);
            EXPECT_EQ(
                Str255(failure.GetMessage()).ToUtf8(),
                "Caractère " + c.said +
                    " : il n'existe pas dans les textes du programme (Windows-1252). Le fichier n'a pas "
                    "été importé.");
        }
    }
}

} // namespace
