// Another program's text in the program's Windows-1252: UTF-8 when its bytes are, with or without
// a byte-order mark, Windows-1252 otherwise; a character Windows-1252 lacks refuses the text.

#include "foundation/ForeignText.h"

#include "foundation/CPException.h"
#include "foundation/Str255.h"
#include "foundation/tests/WideTextBytes.h"
#include "port/sys/TextEncoding.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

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
        // Windows-1252 whose accented capitals stand before punctuation reads as UTF-8 too
        // ("É…" is U+0245): UTF-8 lacking, it is the Windows-1252 it looks like.
        {"Windows-1252 shaped like UTF-8", "PAY\xC9\x85 LOYER", "PAY\xC9\x85 LOYER"},
        {"Windows-1252 shaped like UTF-8 twice", "R\xC8\x80GLEMENT \xC9\x96 FIN\r\nN\xCB\xA7",
         "R\xC8\x80GLEMENT \xC9\x96 FIN\r\nN\xCB\xA7"},
        {"a cut sequence at the end", "Caf\xC3", "Caf\xC3"},
        // A French statement in Windows-1252, all in capitals: every accent stands before a
        // punctuation mark or a no-break space, so the whole text reads as UTF-8 too, as
        // characters no text uses (U+0245) or as words mixing Latin letters with Arabic ("O" and
        // U+0660, "MEN" U+06A0 "DEL", "D" U+06E0). Taken as a whole, it is Windows-1252.
        {"Windows-1252 French, PAYÉ… and OÙ before a no-break space",
         "!Type:Bank\r\nD05/06/26\r\nT-12,50\r\nPPAY\xC9\x85 EDF\r\nMO\xD9\xA0 VOUS SAVEZ\r\n^\r\n",
         "!Type:Bank\r\nD05/06/26\r\nT-12,50\r\nPPAY\xC9\x85 EDF\r\nMO\xD9\xA0 VOUS SAVEZ\r\n^\r\n"},
        {"Windows-1252 French, MENÚ before a no-break space",
         "CB MEN\xDA\xA0"
         "DEL DIA",
         "CB MEN\xDA\xA0"
         "DEL DIA"},
        {"Windows-1252 French, DÛ before a no-break space", "RESTE D\xDB\xA0LOYER", "RESTE D\xDB\xA0LOYER"},
        {"Windows-1252 French, all three", "PAY\xC9\x85\r\nO\xD9\xA0\r\nMEN\xDA\xA0\r\nD\xDB\xA0",
         "PAY\xC9\x85\r\nO\xD9\xA0\r\nMEN\xDA\xA0\r\nD\xDB\xA0"},
        {"a word mixing a Latin and a Greek letter", "Caf\xCE\xB1", "Caf\xCE\xB1"},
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
    for (const auto& c : cases) {
        EXPECT_EQ(ReadForeignText(c.bytes), c.read) << c.name;
        // The quick test never takes a text that the reading would change.
        if (IsTextAsRead(c.bytes)) {
            EXPECT_EQ(c.read, c.bytes) << c.name;
        }
    }
}

// The quick test of a text already in the program's form, and what it leaves to the reading.
TEST(ForeignText, ATextInTheProgramsFormIsTakenAsItStands)
{
    using namespace std::string_literals;
    const struct {
        const char* name;
        std::string bytes;
        bool asRead;
    } cases[] = {
        {"empty", "", true},
        {"ASCII with CR LF", "<XMD>\r\n<HEADER>\r\n", true},
        {"Windows-1252", "Sant\xE9 \x80\r\n", true},
        {"Windows-1252 then UTF-8", "\xE9t\xC3\xA9", true},
        {"UTF-8", "Sant\xC3\xA9", false},
        {"Windows-1252 shaped like UTF-8", "PAY\xC9\x85 LOYER", false},
        {"a byte-order mark", "\xEF\xBB\xBFLoyer", false},
        {"a zero byte", "Loyer\0-1"s, false},
        {"UTF-16 by its mark", "\xFF\xFEL", false},
        {"UTF-16 big-endian by its mark", "\xFE\xFFL", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsTextAsRead(c.bytes), c.asRead) << c.name;
    // A high or zero byte is found wherever it stands in a long text, at every place of a step.
    for (const auto& [inside, asRead] : {std::pair{"\xE9"s, true}, std::pair{"\xC3\xA9"s, false},
                                         std::pair{"\0"s, false}}) {
        for (size_t at = 4000; at < 4040; ++at) {
            std::string text(8192, 'a');
            text.replace(at, inside.size(), inside);
            EXPECT_EQ(IsTextAsRead(text), asRead) << at;
        }
    }
}

TEST(ForeignText, ACharacterWindows1252LacksIsNamedWithItsLine)
{
    const struct {
        std::string bytes;
        std::string said;
    } cases[] = {
        {"!Type:Bank\r\nPCaf\xC3\xA9 \xE2\x98\x95 Loyer\r\n^\r\n",
         "U+2615 à la ligne 2 («\u00A0PCafé ? Loyer\u00A0»)"},
        {"\xEF\xBB\xBF"
         "a\nb\rc\td \xF0\x9F\x98\x80",
         "U+1F600 à la ligne 3 («\u00A0c d ?\u00A0»)"},
        {std::string(50, 'x') + "\xE4\xB8\xAD",
         "U+4E2D à la ligne 1 («\u00A0..." + std::string(25, 'x') + "?\u00A0»)"},
        // UTF-8 that is no Windows-1252 in disguise: a character of three or four bytes, a mark
        // that says UTF-8, an accent Windows-1252 has, a byte Windows-1252 lacks.
        {"Caf\xE2\x98\x95", "U+2615 à la ligne 1 («\u00A0Caf?\u00A0»)"},
        {"Pizza \xF0\x9F\x8D\x95", "U+1F355 à la ligne 1 («\u00A0Pizza ?\u00A0»)"},
        {"\xEF\xBB\xBFPAY\xC9\x85", "U+0245 à la ligne 1 («\u00A0PAY?\u00A0»)"},
        {"PAY\xC9\x85 Caf\xC3\xA9", "U+0245 à la ligne 1 («\u00A0PAY? Café\u00A0»)"},
        {"\xC5\x81od\xC5\xBA", "U+0141 à la ligne 1 («\u00A0?od?\u00A0»)"},
        // Latin letters of other languages, in UTF-8 with no other accent: never taken for
        // Windows-1252 ("BRAÈ˜OV"), refused with the line shown whole.
        {"CB BRA\xC8\x98OV 12,50", "U+0218 à la ligne 1 («\u00A0CB BRA?OV 12,50\u00A0»)"},
        {"D05/06/26\r\nPCB \xC4\xB0STANBUL\r\n", "U+0130 à la ligne 2 («\u00A0PCB ?STANBUL\u00A0»)"},
        {"CB TIMI\xC8\x98OARA\r\nCB BRA\xC8\x98OV", "U+0218 à la ligne 1 («\u00A0CB TIMI?OARA\u00A0»)"},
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

// UTF-8 of another alphabet is two-byte characters Windows-1252 lacks, as "PAYÉ…" in Windows-1252
// reads: a letter from U+0370 on (Greek, Cyrillic, Armenian, Hebrew, Arabic…) is never taken for
// Windows-1252 and refuses the text naming its line. A zero byte, which no text of the program
// holds, refuses it too, wherever it stands (a label, an amount, a date), with its whole line.
TEST(ForeignText, AnotherAlphabetOrAZeroByteRefusesTheTextNamingItsLine)
{
    using namespace std::string_literals;
    const struct {
        const char* name;
        std::string bytes;
        std::string said;
    } cases[] = {
        {"Greek", "!Type:Bank\r\nD05/06/26\r\nT-12,50\r\nP\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1\r\n^\r\n",
         "U+0391 à la ligne 4 («\u00A0P?????\u00A0»)"},
        {"Cyrillic", "PLoyer\r\nM\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82",
         "U+041F à la ligne 2 («\u00A0M??????\u00A0»)"},
        {"Greek words among Latin ones", "CB \xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1 12,50",
         "U+0391 à la ligne 1 («\u00A0CB ????? 12,50\u00A0»)"},
        {"Cyrillic words among Latin ones", "VIR \xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0 SEPA",
         "U+041C à la ligne 1 («\u00A0VIR ?????? SEPA\u00A0»)"},
        {"Armenian", "\xD4\xB1\xD6\x80", "U+0531 à la ligne 1 («\u00A0??\u00A0»)"},
        {"Hebrew", "x \xD7\xA9\xD7\x9C", "U+05E9 à la ligne 1 («\u00A0x ??\u00A0»)"},
        {"Arabic", "\xD8\xB3\xD9\x84", "U+0633 à la ligne 1 («\u00A0??\u00A0»)"},
        // As many votes each way: a Greek word alone keeps the text UTF-8.
        {"Windows-1252 and a Greek letter", "PAY\xC9\x85 \xCE\xB1",
         "U+0245 à la ligne 1 («\u00A0PAY? ?\u00A0»)"},
        // The rule's cost: Windows-1252 whose pair alone reads as a word of another alphabet ("Ú"
        // and a no-break space at a line's start is U+06A0) is refused too.
        {"Windows-1252 read as Arabic", "FIN\r\n\xDA\xA0 VOIR", "U+06A0 à la ligne 2 («\u00A0? VOIR\u00A0»)"},
        {"a zero byte in a Windows-1252 label", "!Type:Bank\r\nT-1,00\r\nPPharma\0cie Sant\xE9\r\n^\r\n"s,
         "U+0000 à la ligne 3 («\u00A0PPharma?cie Santé\u00A0»)"},
        {"a zero byte in a UTF-8 memo", "PCaf\xC3\xA9\nMcr\xC3\xA8me\0\n"s,
         "U+0000 à la ligne 2 («\u00A0Mcrème?\u00A0»)"},
        {"a zero byte in an amount", "D05/06/26\r\nT-12\0,50\r\n"s,
         "U+0000 à la ligne 2 («\u00A0T-12?,50\u00A0»)"},
        {"a zero byte in a date",
         "D05/0\0"
         "6/26\r\n"s,
         "U+0000 à la ligne 1 («\u00A0D05/0?6/26\u00A0»)"},
        {"a zero byte at the end", "PLoyer\r\n\0"s, "U+0000 à la ligne 2 («\u00A0?\u00A0»)"},
        {"a zero byte in a long line", std::string(60, 'x') + "\0"s + std::string(10, 'y'),
         "U+0000 à la ligne 1 («\u00A0..." + std::string(25, 'x') + "?" + std::string(10, 'y') + "\u00A0»)"},
        {"a zero byte amid a long line", std::string(30, 'x') + "\0"s + std::string(40, 'y'),
         "U+0000 à la ligne 1 («\u00A0..." + std::string(25, 'x') + "?" + std::string(14, 'y') +
             "...\u00A0»)"},
    };
    for (const auto& c : cases) {
        try {
            const std::string read = ReadForeignText(c.bytes);
            ADD_FAILURE() << c.name << ": read " << port::Win1252ToUtf8(read);
        } catch (const CPException& failure) {
            EXPECT_EQ(Str255(failure.GetMessage()).ToUtf8(),
                      "Caractère " + c.said +
                          " : il n'existe pas dans les textes du programme (Windows-1252). Le fichier n'a "
                          "pas été importé.")
                << c.name;
        }
    }
}

// Text whose characters take two or four bytes (UTF-16, UTF-32), with a byte-order mark or
// without: refused, its encoding named, rather than read as bytes where no line is found.
TEST(ForeignText, AWideEncodingIsNamedAndRefused)
{
    const std::u16string qif =
        port::Utf8ToUtf16("!Type:Bank\r\nD05/06/26\r\nT-45,20\r\nPEDF \u00C9lectricit\u00E9\r\n^\r\n"
                          "D06/06/26\r\nT-12,50\r\nPSant\u00E9\r\n^\r\nD07/06/26\r\nT3,21\r\n"
                          "PBanque \u20AC\r\n^\r\n");
    const auto wide = [&](bool bigEndian, size_t width, bool marked) {
        return WideTextBytes(qif, width, bigEndian, marked);
    };
    const struct {
        const char* name;
        std::string bytes;
        const char* encoding;
    } cases[] = {
        {"UTF-16 LE without a mark", wide(false, 2, false), "UTF-16"},
        {"UTF-16 BE without a mark", wide(true, 2, false), "UTF-16"},
        {"UTF-16 LE with a mark", wide(false, 2, true), "UTF-16"},
        {"UTF-16 BE with a mark", wide(true, 2, true), "UTF-16"},
        {"UTF-32 LE without a mark", wide(false, 4, false), "UTF-32"},
        {"UTF-32 BE with a mark", wide(true, 4, true), "UTF-32"},
        {"UTF-16 LE, one character", std::string("!\0", 2), "UTF-16"},
    };
    for (const auto& c : cases) {
        try {
            ReadForeignText(c.bytes);
            ADD_FAILURE() << c.name;
        } catch (const CPException& failure) {
            EXPECT_EQ(Str255(failure.GetMessage()).ToUtf8(),
                      std::string("Ce fichier est en ") + c.encoding +
                          ", un codage que le programme ne lit pas : il lit les textes en UTF-8 ou en "
                          "Windows-1252 (ANSI). Enregistrez-le dans l'un de ces codages, puis importez-le à "
                          "nouveau. Le fichier n'a pas été importé.")
                << c.name;
        }
    }
}

} // namespace
