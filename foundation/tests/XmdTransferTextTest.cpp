/*
 * Exercises the writing and reading of a line-based, tagged transfer text in its Windows and Mac
 * forms. The tests write elements into a stream in memory, compare the bytes, go back to the start
 * and read the text again through Next, which gathers what ReadXmdToken says of one line. The
 * order of reads matters, since each call starts where the last one stopped: header, opening tag,
 * count and records, closing tag. Other tests load damaged text and check both what is refused and
 * what had been stored by then.
 */
#include "foundation/XmdTransferText.h"

#include "CategorySetFixture.h"
#include "foundation/CPErrorCode.h"
#include "foundation/DateFunctions.h"
#include "foundation/MemoryHandles.h"
#include "foundation/NumberDateTexts.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

Str255 Tag(const char* utf8)
{
    return Str255::FromUtf8(utf8);
}

// Copies the whole stream whatever its position. The handle stays locked while its data pointer is
// in use.
std::string Bytes(CPHandleStream& stream)
{
    std::string bytes(size_t(stream.GetLength()), '\0');
    if (!bytes.empty()) {
        HandleLock lock(stream.GetHandle());
        bytes.assign(reinterpret_cast<const char*>(lock.GetData()), bytes.size());
    }
    return bytes;
}

// Replaces the content and leaves the position at 0 for the reader. One stream serves many cases
// in a test, so the old length and position have to be reset before writing.
void Load(CPHandleStream& stream, const std::string& bytes)
{
    stream.SetLength(0);
    stream.Seek(0, kSeekFromStart);
    if (!bytes.empty())
        stream.WriteBytes(bytes.data(), int32_t(bytes.size()));
    stream.Seek(0, kSeekFromStart);
}

// Binary mode keeps the line ends as they are in the file, which matters because the Mac form ends
// its lines with CR alone. A file that cannot be opened gives an empty string.
std::string Fixture(const std::string& name)
{
    std::ifstream in(std::string(VIRELLE_TEST_DATA) + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct Token {
    bool ok = false;
    std::string tag;
    bool isTagLine = false;
    bool isClosing = false;
    std::string value;
    bool atEnd = false;
};

// Reads one line and moves the stream past it; some callers drop the result and call it just to
// move on.
Token Next(CPStream& stream, int8_t form)
{
    Token token;
    Str255 tag;
    Str255 value;
    token.ok = ReadXmdToken(stream, form, &tag, &token.isTagLine, &token.isClosing, &value, &token.atEnd);
    token.tag = tag.ToUtf8();
    token.value = value.ToUtf8();
    return token;
}

class XmdTransferText : public CategorySetFixture {
protected:
    // Loads a fixture file, reads its header and the line after it; answers the form.
    int8_t OpenFixtureBody(const std::string& name)
    {
        Load(mText, Fixture(name));
        Str255 creator, type, version;
        int8_t form = 0;
        int32_t date = 0;
        EXPECT_TRUE(ReadXmdHeader(mText, creator, type, version, form, date));
        // Takes the opening tag of the record set, so the stream stands at the count line, where
        // ReadXmdResourceSet begins.
        Next(mText, form);
        return form;
    }

    CPHandleStream mText{true, true};
};

TEST_F(XmdTransferText, WindowsFormFileHasTheHeaderLayoutAndReadsBack)
{
    WriteXmdHeader(mText, Tag("VRL3"), Tag("COMPTE"), Tag("2"), kXmdFormWin);
    int16_t level = 1;
    // `level` is the depth in tabs, changed by the call: the tag is written at depth 1, its count
    // and the elements after it at depth 2, and the close tag brings it back to 1.
    WriteXmdOpenTagWithCount(mText, level, Tag("COMPTES"), -3, kXmdFormWin);
    // Written with the given two decimals and a decimal comma, so -1234.5 becomes -1234,50.
    WriteXmdNumberElement(mText, level, Tag("Solde"), -1234.5, 2, kXmdFormWin);
    WriteXmdBoolElement(mText, level, Tag("Clos"), true, kXmdFormWin);
    WriteXmdBoolElement(mText, level, Tag("Actif"), false, kXmdFormWin);
    WriteXmdCloseTag(mText, level, Tag("COMPTES"), kXmdFormWin);
    EXPECT_EQ(level, 1);
    WriteXmdEnd(mText, kXmdFormWin);

    // The header carries the day of writing, so the expected text takes its date from the clock as
    // well.
    uint8_t today[256];
    DateToPString(GetCurrentDateTime(), today);
    const std::string expected = "<XMD>\r\n"
                                 "\t<HEADER>\r\n"
                                 "\t\t<VERSION>1</VERSION>\r\n"
                                 "\t\t<CHARSET>WIN</CHARSET>\r\n"
                                 "\t\t<CREATOR>VRL3</CREATOR>\r\n"
                                 "\t\t<CONTENT_TYPE>COMPTE</CONTENT_TYPE>\r\n"
                                 "\t\t<CONTENT_VERS>2</CONTENT_VERS>\r\n"
                                 "\t\t<DATE>" +
                                 std::string(PStringView(today)) +
                                 "</DATE>\r\n"
                                 "\t</HEADER>\r\n"
                                 "\t<COMPTES>\r\n"
                                 "\t\t<COUNT>-3</COUNT>\r\n"
                                 "\t\t<Solde>-1234,50</Solde>\r\n"
                                 "\t\t<Clos>YES</Clos>\r\n"
                                 "\t\t<Actif>NO</Actif>\r\n"
                                 "\t</COMPTES>\r\n"
                                 "</XMD>\r\n";
    EXPECT_EQ(Bytes(mText), expected);
    EXPECT_EQ(Bytes(mText).substr(0, 7), std::string("\x3C\x58\x4D\x44\x3E\x0D\x0A"));

    mText.Seek(0, kSeekFromStart);
    // `type` and `date` start with other contents, to show that the header replaces them.
    Str255 creator, type = Tag("avant"), version;
    int8_t form = 0;
    int32_t date = -1;
    ASSERT_TRUE(ReadXmdHeader(mText, creator, type, version, form, date));
    EXPECT_EQ(creator.ToUtf8(), "VRL3");
    EXPECT_EQ(type.ToUtf8(), "COMPTE");
    EXPECT_EQ(version.ToUtf8(), "2");
    EXPECT_EQ(form, kXmdFormWin);
    EXPECT_TRUE(SameDay(date, GetCurrentDateTime()));
    // Leaves the position where the caller needs it: the next line read is still the COMPTES tag.
    EXPECT_TRUE(IsXmdSourceAccepted(mText, form));

    const Token open = Next(mText, form);
    EXPECT_TRUE(open.ok && open.isTagLine && !open.isClosing);
    EXPECT_EQ(open.tag, "COMPTES");
    int32_t count = 0;
    EXPECT_TRUE(ReadXmdCount(mText, form, count, nullptr));
    EXPECT_EQ(count, -3);
    const Token amount = Next(mText, form);
    EXPECT_FALSE(amount.isTagLine);
    EXPECT_EQ(amount.tag, "Solde");
    EXPECT_EQ(amount.value, "-1234,50");
    // These two reads pass over Clos and Actif to reach the closing tag.
    Next(mText, form);
    Next(mText, form);
    EXPECT_TRUE(Next(mText, form).isClosing);
    // The end of the text is reported together with its last line; a further read then fails.
    const Token end = Next(mText, form);
    EXPECT_TRUE(end.ok && end.isClosing && end.atEnd);
    EXPECT_EQ(end.tag, "XMD");
    EXPECT_FALSE(Next(mText, form).ok);
}

TEST_F(XmdTransferText, ValuesWithControlCharactersAndTagTextsReadBackUnchangedInBothForms)
{
    struct Case {
        const char* value;
        const char* winLine;
        const char* macLine;
    };
    const Case cases[] = {
        {"Ligne 1\r\nLigne 2", "<Note>Ligne 1<CR><LF>Ligne 2</Note>", "<Note>Ligne 1<CR>Ligne 2</Note>"},
        {"a\tb", "<Note>a<TAB>b</Note>", "<Note>a<TAB>b</Note>"},
        {"fin</Note>", "<Note>fin</Note></Note>", "<Note>fin</Note></Note>"},
        {"x < y <TA", "<Note>x < y <TA</Note>", "<Note>x < y <TA</Note>"},
        {"", "<Note></Note>", "<Note></Note>"},
    };
    // The Mac form writes CR LF as a single <CR> and gives both characters back on reading, while
    // the Windows form writes one escape for each. A value may contain its own end tag, because
    // the one at the end of the line is the one that counts. A "<" that begins no complete escape
    // stays as it is.
    for (const Case& c : cases) {
        for (const int8_t form : {kXmdFormWin, kXmdFormMac}) {
            SCOPED_TRACE(std::string(c.value) + (form == kXmdFormWin ? " WIN" : " MAC"));
            Load(mText, "");
            WriteXmdElement(mText, 2, Tag("Note"), Str255::FromBytes(c.value), form);
            const std::string eol = form == kXmdFormWin ? "\r\n" : "\r";
            EXPECT_EQ(Bytes(mText), "\t\t" + std::string(form == kXmdFormWin ? c.winLine : c.macLine) + eol);

            mText.Seek(0, kSeekFromStart);
            const Token token = Next(mText, form);
            EXPECT_TRUE(token.ok && !token.isTagLine && token.atEnd);
            EXPECT_EQ(token.value, c.value);
        }
    }

    // A value holding the text of an escape reads back with the control character.
    Load(mText, "<Note>a<CR>b</Note>\r\n");
    EXPECT_EQ(Next(mText, kXmdFormWin).value, "a\rb");
}

TEST_F(XmdTransferText, FullLengthValueKeepsEveryEscape)
{
    // 238 letters, 14 control characters and "fin" fill a Str255 exactly. Escaped, the 5 CR and 5
    // LF take 4 characters each and the 4 TAB take 5, so the value covers 241 + 40 + 20 = 301
    // characters in the line. A reader that cut the line's text at 255 before undoing the escapes
    // would lose the end.
    std::string value(238, 'x');
    value += "\r\n\t\r\n\t\r\n\t\r\n\t\r\nfin";
    ASSERT_EQ(value.size(), 255u);
    WriteXmdElement(mText, 1, Tag("Note"), Str255::FromBytes(value), kXmdFormWin);
    WriteXmdElement(mText, 1, Tag("Suite"), Tag("ok"), kXmdFormWin);

    mText.Seek(0, kSeekFromStart);
    EXPECT_EQ(Next(mText, kXmdFormWin).value, value);
    // Finding the next element shows that the long line was consumed whole.
    EXPECT_EQ(Next(mText, kXmdFormWin).value, "ok");
}

TEST_F(XmdTransferText, MalformedLineIsRefusedAndStopsEveryLaterRead)
{
    const char* const bad[] = {
        "\r\n",          // empty line
        " <A>x</A>\r\n", // leading blank
        "<A\r\n",        // no ">"
        "</A>x\r\n",     // closing tag followed by text
        "<A>x\r\n",      // no end tag
        "<A>x</A> \r\n", // end tag followed by text
        "<A>x</B>\r\n",  // another end tag
    };
    for (const char* line : bad) {
        SCOPED_TRACE(line);
        // A good line follows each bad one, so the second read would succeed if the refusal did
        // not last.
        Load(mText, std::string(line) + "<B>y</B>\r\n");
        // Starts as true to show that the call clears it: a broken line is not the end of the
        // text. The results that are not wanted may be null.
        bool atEnd = true;
        EXPECT_FALSE(ReadXmdToken(mText, kXmdFormWin, nullptr, nullptr, nullptr, nullptr, &atEnd));
        EXPECT_FALSE(atEnd);
        EXPECT_FALSE(Next(mText, kXmdFormWin).ok);
    }

    // Far more than a Str255 can hold: the line is refused, not cut short.
    Load(mText, "<A>" + std::string(3000, 'x') + "</A>\r\n");
    EXPECT_FALSE(Next(mText, kXmdFormWin).ok);
    Load(mText, "");
    // An empty text also gives `ok` false, but with `atEnd` true, which lets a caller tell the end
    // from a broken line.
    const Token none = Next(mText, kXmdFormWin);
    EXPECT_TRUE(!none.ok && none.atEnd);

    // The last line of a text needs no line end.
    Load(mText, "\t\t<A>x</A>");
    const Token last = Next(mText, kXmdFormWin);
    EXPECT_TRUE(last.ok && last.atEnd);
    EXPECT_EQ(last.value, "x");
}

TEST_F(XmdTransferText, HeaderRules)
{
    struct Case {
        const char* text;
        bool ok;
        int8_t form;
        int32_t date;
    };
    const Case cases[] = {
        {"<XMD>\r\n<HEADER>\r\n<VERSION>1</VERSION>\r\n</HEADER>\r\n<X>\r\n", true, kXmdFormWin, 0},
        {"<XMD>\r\n<HEADER>\r\n<CHARSET>MAC</CHARSET>\r\n<DATE>01/02/03</DATE>\r\n</HEADER>\r\n<X>\r\n", true,
         kXmdFormMac, MakeDate(1, 2, 3)},
        {"<XMD>\r\n<HEADER>\r\n<CHARSET>MAC</CHARSET>\r\n<CHARSET>EBCDIC</CHARSET>\r\n</HEADER>\r\n<X>\r\n",
         true, kXmdFormMac, 0},
        {"<XMD>\r\n<HEADER>\r\n<DATE>99/99/99</DATE>\r\n</HEADER>\r\n<X>\r\n", true, kXmdFormWin, 0},
        {"<XMD>\r\n<HEADER>\r\n<VERSION>2</VERSION>\r\n</HEADER>\r\n<X>\r\n", false, 0, 0},
        {"<XMD>\r\n<HEADERS>\r\n</HEADER>\r\n<X>\r\n", false, 0, 0},
        {"<xmd>\r\n<HEADER>\r\n</HEADER>\r\n<X>\r\n", false, 0, 0},
        {"<XMD>\r\n<HEADER>", false, 0, 0},
        {"GARBAGE\r\n", false, 0, 0},
    };
    // Without a CHARSET the form is Windows, an unknown one leaves the form found before it, and a
    // missing or impossible date gives 0. VERSION may be absent, but 2 is refused. Dates are read
    // day first, so 01/02/03 is 1 February. Tags must match in full and in case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Load(mText, c.text);
        Str255 creator = Tag("ancien"), type = Tag("T"), version = Tag("V");
        int8_t form = 0;
        int32_t date = -1;
        ASSERT_EQ(ReadXmdHeader(mText, creator, type, version, form, date), c.ok);
        if (!c.ok)
            continue;
        EXPECT_EQ(form, c.form);
        EXPECT_EQ(date, c.date);
        // A creator the header does not give is emptied, while type and version keep what the
        // caller had put in them.
        EXPECT_EQ(creator.ToUtf8(), "");
        EXPECT_EQ(type.ToUtf8(), "T");
        EXPECT_EQ(version.ToUtf8(), "V");
        // Reading the header stops right after its closing tag, so the first tag of the body is
        // still to come.
        EXPECT_EQ(Next(mText, form).tag, "X");
    }
}

TEST_F(XmdTransferText, RecordSetBlockMergesIntoAnotherSet)
{
    const int16_t loyer = Add("Loyer", 500, 12.5, "Ligne 1\r\nLigne 2");
    const int16_t gaz = Add("Gaz", 75);
    CPHandleStream otherFile(true, true);
    CPStreamResourceStorage otherStorage(otherFile);
    CPResourceSet other(otherStorage, kTestCategoryType, sizeof(TestCategory));
    TestCategoryStructure otherStructure(other);
    Str255 oldName = Tag("Ancien");
    const TestCategory old{1, 2, {}};
    // Has the id of Gaz but another name and other numbers. Records are matched by id, so the
    // import has to overwrite this one and add Loyer beside it.
    other.AddRecord(gaz, oldName, &old, sizeof old, nullptr);

    // In the second pass `other` already holds both records, so its count of 2 also shows that
    // importing again doubles nothing.
    for (const int8_t form : {kXmdFormWin, kXmdFormMac}) {
        Load(mText, "");
        int16_t level = 1;
        WriteXmdResourceSet(mText, level, kTestCategoryType, mStructure, form);
        EXPECT_EQ(level, 1);
        if (form == kXmdFormWin) {
            const std::string text = Bytes(mText);
            EXPECT_TRUE(text.starts_with("\t<CATE>\r\n\t\t<COUNT>2</COUNT>\r\n\t\t<RESOURCE>\r\n\t\t\t<ID>"));
            EXPECT_NE(text.find("\t\t\t\t<Nom>Loyer</Nom>\r\n\t\t\t\t<Limite>500</Limite>\r\n"
                                "\t\t\t\t<Montant>12,50</Montant>\r\n"),
                      std::string::npos);
            // The tag's é is the single byte E9 of the Windows character set, and the memo's line
            // break appears as two escapes.
            EXPECT_NE(text.find("\t\t\t\t<M\xE9mo>Ligne 1<CR><LF>Ligne 2</M\xE9mo>"), std::string::npos);
            EXPECT_TRUE(text.ends_with("\t\t</RESOURCE>\r\n\t</CATE>\r\n"));
        }

        mText.Seek(0, kSeekFromStart);
        EXPECT_TRUE(Next(mText, form).ok);
        bool atEnd = false;
        ASSERT_TRUE(ReadXmdResourceSet(mText, otherStructure, form, &atEnd));
        // The closing CATE tag is left to the caller, so the end is not reached yet.
        EXPECT_FALSE(atEnd);
        const Token close = Next(mText, form);
        EXPECT_TRUE(close.isClosing && close.atEnd);

        EXPECT_EQ(other.Count(), 2);
        Str255 name;
        EXPECT_EQ(other.GetName(loyer, name).ToUtf8(), "Loyer");
        EXPECT_EQ(other.GetName(gaz, name).ToUtf8(), "Gaz");
        TestCategory read{};
        other.ReadRecord(loyer, &read, sizeof read);
        EXPECT_EQ(+read.limit, 500);
        EXPECT_EQ(+read.amount, 12.5);
        EXPECT_EQ(Str255(read.memo).ToUtf8(), "Ligne 1\r\nLigne 2");
        other.ReadRecord(gaz, &read, sizeof read);
        EXPECT_EQ(+read.limit, 75);
        EXPECT_EQ(+read.amount, 0);
    }
}

TEST_F(XmdTransferText, MacFormFileIsReadInWindowsCharacters)
{
    Load(mText, Fixture("xmd-mac-form.XMD"));
    Str255 creator, type, version;
    int8_t form = 0;
    int32_t date = 0;
    ASSERT_TRUE(ReadXmdHeader(mText, creator, type, version, form, date));
    EXPECT_EQ(form, kXmdFormMac);
    EXPECT_EQ(date, MakeDate(14, 7, 98));

    EXPECT_EQ(Next(mText, form).tag, "CATE");
    ASSERT_TRUE(ReadXmdResourceSet(mText, mStructure, form, nullptr));
    // Accented letters come out converted from the Mac character set, and a line break in the memo
    // as CR LF. The records keep the ids given in the file, 3 and 9.
    EXPECT_EQ(NameOf(3), "Café");
    EXPECT_EQ(+Read(3).limit, 120);
    EXPECT_EQ(MemoOf(3), "Ligne 1\r\nLigne 2");
    EXPECT_EQ(NameOf(9), "Thé");
    EXPECT_EQ(+Read(9).amount, 12.5);
    EXPECT_TRUE(Next(mText, form).isClosing);
    EXPECT_TRUE(Next(mText, form).atEnd);
}

TEST_F(XmdTransferText, RecordIdThatNamesNoRecordIsRefused)
{
    // 70000 - 65536 = 4464, so an id cut down to 16 bits would hit the record stored here and
    // change its name or limit.
    const int16_t wrapped = int16_t(70000); // where a wrapped id would land
    const int16_t kept = Add("Existant", 9);
    ASSERT_NE(kept, wrapped);
    Str255 name = Tag("Cible");
    const TestCategory data{7, 0, {}};
    mSet.AddRecord(wrapped, name, &data, sizeof data, nullptr);

    const int8_t form = OpenFixtureBody("xmd-wrapped-id.XMD");
    EXPECT_FALSE(ReadXmdResourceSet(mText, mStructure, form, nullptr));
    EXPECT_EQ(NameOf(4), "Loyer"); // the record read before stays
    EXPECT_EQ(NameOf(wrapped), "Cible");
    EXPECT_EQ(+Read(wrapped).limit, 7);
    // The two records added by the test, and number 4 from the file.
    EXPECT_EQ(mSet.Count(), 3);

    // 32768 is one more than an int16 can hold; zero, trailing letters, an empty text and a
    // leading plus are refused too. The unchanged count shows that a refused id adds no record.
    for (const char* id : {"0", "-0", "32768", "12a", "", "+5"}) {
        SCOPED_TRACE(id);
        Load(mText, std::string("<COUNT>1</COUNT>\r\n<RESOURCE>\r\n<ID>") + id +
                        "</ID>\r\n<DATA>\r\n<Nom>X</Nom>\r\n</DATA>\r\n</RESOURCE>\r\n");
        EXPECT_FALSE(ReadXmdResourceSet(mText, mStructure, kXmdFormWin, nullptr));
        EXPECT_EQ(mSet.Count(), 3);
    }
    // A record with no ID line is refused in the same way.
    Load(mText, "<COUNT>1</COUNT>\r\n<RESOURCE>\r\n<DATA>\r\n<Nom>X</Nom>\r\n</DATA>\r\n</RESOURCE>\r\n");
    EXPECT_FALSE(ReadXmdResourceSet(mText, mStructure, kXmdFormWin, nullptr));
    EXPECT_EQ(mSet.Count(), 3);
}

TEST_F(XmdTransferText, BrokenLineInsideARecordStopsTheImportAfterWhatWasRead)
{
    const int8_t form = OpenFixtureBody("xmd-missing-end-tag.XMD");
    EXPECT_FALSE(ReadXmdResourceSet(mText, mStructure, form, nullptr));
    EXPECT_EQ(NameOf(4), "Loyer");
    EXPECT_EQ(+Read(4).limit, 500);
    EXPECT_EQ(NameOf(5), "Gaz");
    // Record 5 had been added and named before the broken line. It stays in the set with its
    // numbers at zero, as a failed import does not undo what it has stored.
    EXPECT_EQ(+Read(5).limit, 0);
    EXPECT_EQ(+Read(5).amount, 0); // nothing after the broken line is taken
}

TEST_F(XmdTransferText, DataBlockSetsKnownFieldsAndPassesBadNumbersOn)
{
    int16_t id = Add("Loyer", 500, 1, "note");
    // The unknown tag Inconnu is passed over without ending the block, so Limite after it is still
    // set.
    Load(mText,
         "<DATA>\r\n<Inconnu>1</Inconnu>\r\n<Limite>42</Limite>\r\n<M\xE9mo>\r\n</DATA>\r\n<Suite>\r\n");
    bool atEnd = true;
    ASSERT_TRUE(ReadXmdData(mText, &id, mStructure, kXmdFormWin, &atEnd));
    EXPECT_FALSE(atEnd);
    EXPECT_EQ(+Read(id).limit, 42);
    EXPECT_EQ(MemoOf(id), "note"); // a tag line carries no value
    // The block's closing tag has been consumed, so the caller goes on with the line after it.
    EXPECT_EQ(Next(mText, kXmdFormWin).tag, "Suite");

    // An empty line ends the block; the caller's next read fails on it.
    Load(mText, "<DATA>\r\n<Limite>7</Limite>\r\n\r\n<Montant>9</Montant>\r\n</DATA>\r\n");
    ASSERT_TRUE(ReadXmdData(mText, &id, mStructure, kXmdFormWin, nullptr));
    EXPECT_EQ(+Read(id).limit, 7);
    // Still the 1 given to Add: the 9 stands after the empty line and is not taken.
    EXPECT_EQ(+Read(id).amount, 1);
    EXPECT_FALSE(Next(mText, kXmdFormWin).ok);

    Load(mText, "<DATA>\r\n<Montant>douze</Montant>\r\n</DATA>\r\n");
    try {
        // "douze" is no number, and the error arrives as an exception, not as a false result. The
        // field keeps its old value, and the stream can be used again after the next Load.
        ReadXmdData(mText, &id, mStructure, kXmdFormWin, nullptr);
        ADD_FAILURE() << "a bad number must reach the caller";
    } catch (const CPErrorCode& error) {
        EXPECT_EQ(error.code, kErrBadFieldText);
    }
    EXPECT_EQ(+Read(id).amount, 1);

    // Each reader insists on its own first tag: DATA for this one, COUNT for the one below.
    Load(mText, "<DATUM>\r\n</DATA>\r\n");
    EXPECT_FALSE(ReadXmdData(mText, &id, mStructure, kXmdFormWin, nullptr));
    Load(mText, "<NUMBER>1</NUMBER>\r\n");
    int32_t count = 0;
    EXPECT_FALSE(ReadXmdCount(mText, kXmdFormWin, count, nullptr));
}

} // namespace
