/*
 * Checks length-limited one-byte-per-character strings: the free functions that insert, delete,
 * find and fill placeholders in place through a raw pointer, and the Str255 class around them.
 * Positions count from 1, 0 means not found, and whatever passes 255 characters is cut. Further
 * tests read messages from the string table, directly, through CPException and through the texts
 * that explain a failed write. The table's source is shared by the whole process, so the test that
 * replaces it has to clear it again.
 */
#include "foundation/CPException.h"
#include "foundation/CPFileSpec.h"
#include "foundation/NotStoredTexts.h"
#include "foundation/Str255.h"
#include "port/sys/StringTable.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Returns by value, so a pointer taken with GetPtr() on the result holds only until the end of the
// full expression. That is enough for an argument of one call, but such a pointer must not be
// stored.
Str255 Text(std::string_view utf8)
{
    return Str255::FromUtf8(utf8);
}

TEST(PString, InsertCutsInsertedTextSoTargetKeepsAllCharacters)
{
    Str255 target = Str255::FromBytes(std::string(250, 'x'));
    const Str255 inserted = Text("0123456789");
    // 250 + 10 would make 260 characters, so the inserted text gives up its last five: "01234"
    // goes in and all 250 x stay.
    InsertPString(target.GetPtr(), 1, inserted.GetPtr());
    EXPECT_EQ(target.GetLength(), 255);
    EXPECT_EQ(target.View().substr(0, 6), "01234x");
    EXPECT_EQ(inserted.GetLength(), 10);
}

TEST(PString, InsertAndDeleteAtEdges)
{
    Str255 s = Text("ac");
    InsertPString(s.GetPtr(), 2, Text("b").GetPtr());
    // The text has three characters here, so position 4, one past the last, appends.
    InsertPString(s.GetPtr(), 4, Text("d").GetPtr());
    EXPECT_EQ(s.View(), "abcd");
    // Position 5 is past the end of "abcd", and the call leaves the text alone.
    DeletePStringChar(s.GetPtr(), 5);
    EXPECT_EQ(s.View(), "abcd");
    DeletePStringChar(s.GetPtr(), 1);
    EXPECT_EQ(s.View(), "bcd");
}

TEST(PString, FindFollowsCollationAndCaseFlag)
{
    const Str255 text = Text("Relevé de compte");
    // "compte" starts at 11 because é takes one byte in a Str255; counted in UTF-8 bytes it would
    // be 12. The last argument asks for an exact match of case.
    EXPECT_EQ(FindPString(text.GetPtr(), Text("COMPTE").GetPtr(), false), 11);
    EXPECT_EQ(FindPString(text.GetPtr(), Text("COMPTE").GetPtr(), true), 0);
    EXPECT_EQ(FindPString(text.GetPtr(), Text("compte").GetPtr(), true), 11);
    EXPECT_EQ(FindPString(text.GetPtr(), Text("RELEVE").GetPtr(), false), 0); // accents count
    // An empty search text counts as not found, not as a match at position 1.
    EXPECT_EQ(FindPString(text.GetPtr(), Text("").GetPtr(), false), 0);
    EXPECT_EQ(FindPString(Text("ab").GetPtr(), Text("abc").GetPtr(), false), 0);
}

TEST(PString, PlaceholdersFillFirstOccurrenceInArgumentOrder)
{
    struct Case {
        const char* text;
        std::vector<const char*> args;
        const char* expected;
    };
    const Case cases[] = {
        {"^1 (^2)", {"Courant", "Euro"}, "Courant (Euro)"},
        {"^1 et ^1", {"A"}, "A et ^1"},
        {"fin ^", {"A"}, "fin ^"},
        {"^1 ^2", {"x^2", "y"}, "xy ^2"},
        {"^3 reste", {"A"}, "^3 reste"},
    };
    // Each argument is put in by its own call on the text left by the previous one, so a marker
    // brought in by an argument can be filled too. "^1 ^2" first becomes "x^2 ^2", then y takes
    // the first ^2 and gives "xy ^2". Markers without an argument stay as they are.
    for (const Case& c : cases) {
        Str255 s = Text(c.text);
        for (size_t i = 0; i < c.args.size(); ++i)
            ReplacePlaceholder(s.GetPtr(), int(i + 1), Text(c.args[i]).GetPtr());
        EXPECT_EQ(s.ToUtf8(), c.expected) << c.text;
    }
}

TEST(PString, PlaceholderArgumentIsCutAt255)
{
    std::string text(248, 'x');
    text += "^1";
    Str255 s = Str255::FromBytes(text);
    // The text is 250 characters with its marker and 248 without, which leaves room for 7 of the
    // 20 a's.
    ReplacePlaceholder(s.GetPtr(), 1, Str255::FromBytes(std::string(20, 'a')).GetPtr());
    EXPECT_EQ(s.GetLength(), 255);
    EXPECT_EQ(s.View().substr(248), std::string(7, 'a'));
}

TEST(Str255, CapacityLimitsAssignmentsButNotCopies)
{
    Str255 s;
    // The maximum given here becomes the string's capacity and outlives this call: the later
    // assignment of "Banque" is cut to four characters as well.
    s.InitFromPStringMax(Text("Dizorod").GetPtr(), 4);
    EXPECT_EQ(s.View(), "Dizo");
    EXPECT_EQ(s.GetCapacity(), 4);
    s = Text("Banque");
    EXPECT_EQ(s.View(), "Banq");
    // Copy construction makes a new string with the full capacity of 255; the limit of 4 stays
    // with s.
    const Str255 copy(s);
    EXPECT_EQ(copy.GetCapacity(), 255);
}

TEST(Str255, Substrings)
{
    const Str255 source = Text("ABCDEF");
    const struct {
        int16_t start, count;
        const char* expected;
    } cases[] = {{5, 4, "EF"}, {7, 1, ""}, {2, 3, "BCD"}, {1, 6, "ABCDEF"}};
    // A count that runs past the end is shortened, so 4 characters from position 5 of "ABCDEF"
    // give "EF". A start just past the end, 7, gives an empty text.
    for (const auto& c : cases) {
        Str255 s;
        s.InitFromSubstring(source.GetPtr(), c.start, c.count);
        EXPECT_EQ(s.View(), c.expected) << c.start << "," << c.count;
    }
}

TEST(Str255, FourCharCodes)
{
    EXPECT_EQ(Text(".CPT").ToFourCharCode(), FourCharLo(".CPT"));
    // Texts shorter than four characters are filled with spaces on the right, so the empty text
    // becomes four spaces.
    EXPECT_EQ(Text("X").ToFourCharCode(), FourCharLo("X   "));
    EXPECT_EQ(Text("").ToFourCharCode(), FourCharLo("    "));
    EXPECT_EQ(Str255::FromFourCharCode(FourCharLo(".GDC")).View(), ".GDC");
}

TEST(Str255, ConcatStopsAt255)
{
    Str255 s;
    s.InitConcat(Str255::FromBytes(std::string(200, 'a')), Str255::FromBytes(std::string(100, 'b')));
    EXPECT_EQ(s.GetLength(), 255);
    // Indexing follows the same count from 1, so s[255] is the last character: 200 a's, then the
    // 55 b's that still fit.
    EXPECT_EQ(s[255], 'b');
}

TEST(Str255, StringTableTexts)
{
    EXPECT_EQ(Str255::FromStringTable(258, 2).ToUtf8(), "Une erreur de mémoire est intervenue !");
    // An entry that yields no text reads as an empty string, with no exception.
    EXPECT_EQ(Str255::FromStringTable(1, 1).GetLength(), 0);

    // The source is asked for one number made of list * 100 + index, so list 422, entry 1 arrives
    // as 42201. Every other number gets no text.
    port::SetStringTableSource([](uint32_t number) -> std::optional<std::string> {
        return number == 42201 ? std::optional<std::string>(std::string(300, 't')) : std::nullopt;
    });
    const Str255 longText = Str255::FromStringTable(422, 1);
    // Cleared before the check, so this lambda no longer answers the tests that run later in the
    // same process.
    port::SetStringTableSource({});
    EXPECT_EQ(longText.GetLength(), 254) << "the table's buffer keeps 254 characters";
}

// The texts that name files the person chose (the account and group file refusals, the register's
// import of an account, the new account's) are whole however the files are named: each name has
// room for 40 characters within the 254 a message holds.
TEST(Str255, TextsNamingFilesLeaveRoomForTheirNames)
{
    constexpr int kNameRoom = 40;
    const struct Range {
        int16_t list;
        int16_t first;
        int16_t last;
    } ranges[] = {{490, 1, 99}, {429, 65, 66}, {448, 1, 3}};
    for (const Range& range : ranges)
        for (int16_t index = range.first; index <= range.last; ++index) {
            const Str255 text = Str255::FromStringTable(range.list, index);
            const std::string_view bytes = text.View();
            int names = 0;
            // Counts the different digits in use, not the markers: a digit that appears twice adds
            // one name, as a placeholder call fills only its first occurrence.
            for (char digit = '1'; digit <= '9'; ++digit)
                names += bytes.find(std::string{'^', digit}) != std::string_view::npos ? 1 : 0;
            // Texts without markers are skipped, and so are numbers in the range that have no text
            // at all.
            if (names == 0)
                continue;
            // Each marker takes two characters that its name replaces. A text of 170 with two
            // markers has 166 fixed characters and may grow to 166 + 80 = 246, which fits in 254.
            const int fixed = int(bytes.size()) - 2 * names;
            EXPECT_LE(fixed + kNameRoom * names, 254) << range.list * 100 + index << " " << text.ToUtf8();
        }
}

TEST(CPException, CodesAndMessages)
{
    // Three arguments are code, list and entry. With two, list and entry, the code is 1; with a
    // code alone, the message is the general one, even for code 0.
    const CPException memory(3, 258, 2);
    EXPECT_EQ(memory.GetCode(), 3);
    EXPECT_EQ(Str255(memory.GetMessage()).ToUtf8(), "Une erreur de mémoire est intervenue !");
    const CPException date(258, 9);
    EXPECT_EQ(date.GetCode(), 1);
    EXPECT_EQ(Str255(date.GetMessage()).ToUtf8(), "Date incorrecte !");
    const CPException silent(0);
    EXPECT_EQ(silent.GetCode(), 0);
    EXPECT_EQ(Str255(silent.GetMessage()).ToUtf8(), "Une erreur est intervenue !");
    const CPException copy = memory;
    EXPECT_EQ(copy.GetCode(), 3);
    EXPECT_EQ(copy.MessageView(), memory.MessageView());
}

} // namespace

// Every write failure is said in words naming the file: the disk full, the file another program
// holds, a read-only file and a disk that failed the write, for an account, a group and any other
// file; another error number names the number.
TEST(NotStoredTexts, EveryCauseIsSaidInWordsNamingTheFile)
{
    // Turns each no-break space, two bytes in UTF-8, into a plain one, so that the expected texts
    // can be typed with ordinary spaces. Every pass removes one, so the loop ends.
    const auto Spaced = [](const Str255& text) {
        std::string said = text.ToUtf8();
        for (size_t at = said.find("\u00A0"); at != std::string::npos; at = said.find("\u00A0"))
            said.replace(at, 2, " ");
        return said;
    };
    // The type chooses the wording: .CPT and .RSC both speak of the account and .GDC of the group,
    // with the extension dropped, while .PDF and .TXT keep it in the name. Code 87 has no wording
    // of its own and is quoted as a number.
    const struct Case {
        const char* type;
        uint32_t code;
        const char* cause;
    } cases[] = {
        {".CPT", 112, "le disque du compte « Madame » est plein"},
        {".RSC", 32, "le compte « Madame » est ouvert par un autre programme"},
        {".CPT", 5, "le compte « Madame » est en lecture seule"},
        {".CPT", 1117, "le disque du compte « Madame » n'a pas pu écrire (erreur de lecture ou d'écriture)"},
        {".CPT", 87, "le disque du compte « Madame » a répondu par l'erreur 87"},
        {".GDC", 112, "le disque du groupe de comptes « Madame » est plein"},
        {".GDC", 5, "le groupe de comptes « Madame » est en lecture seule"},
        {".GDC", 1117,
         "le disque du groupe de comptes « Madame » n'a pas pu écrire (erreur de lecture ou d'écriture)"},
        {".PDF", 112, "le disque du fichier « Madame.PDF » est plein"},
        {".PDF", 32, "le fichier « Madame.PDF » est ouvert par un autre programme"},
        {".TXT", 5, "le fichier « Madame.TXT » est en lecture seule"},
        {".PDF", 1117,
         "le disque du fichier « Madame.PDF » n'a pas pu écrire (erreur de lecture ou d'écriture)"},
        {".PDF", 87, "le disque du fichier « Madame.PDF » a répondu par l'erreur 87"},
    };
    for (const Case& c : cases) {
        CPFileSpec file;
        // Only the last part of the path reaches the text, so the folder never shows in the
        // expected causes.
        MakeFileSpecFromPath(Str255::FromUtf8(std::string("\\tmp\\Madame") + c.type).GetPtr(), file);
        EXPECT_EQ(Spaced(WriteFailureCause(file, int32_t(c.code))), c.cause) << c.type << " " << c.code;
    }
    // A file written whole or not at all is named once, whole, with its extension.
    const struct Written {
        const char* path;
        uint32_t code;
        const char* said;
    } written[] = {
        {"\\tmp\\print.pdf", 112,
         "Rien n'a été écrit : le disque du fichier « print.pdf » est plein. Aucun fichier incomplet n'a été "
         "laissé."},
        {"\\tmp\\export-madame.TXT", 5,
         "Rien n'a été écrit : le fichier « export-madame.TXT » est en lecture seule. Aucun fichier "
         "incomplet n'a "
         "été laissé."},
        {"\\tmp\\relevé.2026.csv", 32,
         "Rien n'a été écrit : le fichier « relevé.2026.csv » est ouvert par un autre programme. Aucun "
         "fichier "
         "incomplet n'a été laissé."},
    };
    for (const Written& w : written) {
        CPFileSpec file;
        MakeFileSpecFromPath(Str255::FromUtf8(w.path).GetPtr(), file);
        // The sentence wraps the same kind of cause in a statement that nothing was written.
        // "relevé.2026.csv" checks that a dot inside the name does not shorten it.
        EXPECT_EQ(Spaced(FileNotWrittenText(file, int32_t(w.code))), w.said) << w.path;
    }
}
