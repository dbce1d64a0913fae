#include "web/CPSimpleScriptReader.h"
#include "web/tests/ScriptTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Item {
    std::string name;
    std::string raw;
    std::string value;
    bool more = false;
    bool atEnd = false;
};

Item ReadItem(CPSimpleScriptReader& reader)
{
    Str255 name;
    Str255 raw;
    Str255 value;
    Item item;
    item.atEnd = reader.ReadParameter(name, raw, value, item.more);
    item.name = std::string(name.View());
    item.raw = std::string(raw.View());
    item.value = std::string(value.View());
    return item;
}

std::string ReadField(CPSimpleScriptReader& reader, bool* endedByTab = nullptr, bool* atEnd = nullptr)
{
    Str255 field;
    bool tab = false;
    const bool end = reader.ReadKeyword(field, tab);
    if (endedByTab != nullptr)
        *endedByTab = tab;
    if (atEnd != nullptr)
        *atEnd = end;
    return std::string(field.View());
}

// The first item of a line that holds only items.
Item FirstItem(const std::string& text, CPSimpleScriptRunner* variables = nullptr)
{
    TextStream stream(text);
    CPSimpleScriptReader reader(variables, stream);
    return ReadItem(reader);
}

TEST(ScriptReader, EmptyTextGivesAnEmptyFieldAtTheEnd)
{
    TextStream stream("");
    CPSimpleScriptReader reader(nullptr, stream);
    bool tab = true;
    bool atEnd = false;
    EXPECT_EQ(ReadField(reader, &tab, &atEnd), "");
    EXPECT_FALSE(tab);
    EXPECT_TRUE(atEnd);
}

TEST(ScriptReader, KeywordThenItemThenTheLineFeed)
{
    TextStream stream("ALERT\tMESSAGE=Bonjour\r\n");
    CPSimpleScriptReader reader(nullptr, stream);
    bool tab = false;
    bool atEnd = true;
    EXPECT_EQ(ReadField(reader, &tab, &atEnd), "ALERT");
    EXPECT_TRUE(tab);
    EXPECT_FALSE(atEnd);
    EXPECT_EQ(reader.GetLineStart(), 0);

    const Item item = ReadItem(reader);
    EXPECT_EQ(item.name, "MESSAGE");
    EXPECT_EQ(item.raw, "Bonjour");
    EXPECT_EQ(item.value, "Bonjour");
    EXPECT_FALSE(item.more);
    EXPECT_FALSE(item.atEnd);

    EXPECT_EQ(ReadField(reader, &tab, &atEnd), "");
    EXPECT_FALSE(tab);
    EXPECT_TRUE(atEnd);
    EXPECT_EQ(reader.GetLineStart(), 22);
}

TEST(ScriptReader, CommaAndTabSeparateItemsTheLineEndEndsThem)
{
    TextStream stream("A=1,B=2\tC=3\rD");
    CPSimpleScriptReader reader(nullptr, stream);
    const Item a = ReadItem(reader);
    const Item b = ReadItem(reader);
    const Item c = ReadItem(reader);
    EXPECT_EQ(a.name + a.value, "A1");
    EXPECT_TRUE(a.more);
    EXPECT_EQ(b.name + b.value, "B2");
    EXPECT_TRUE(b.more);
    EXPECT_EQ(c.name + c.value, "C3");
    EXPECT_FALSE(c.more);
    EXPECT_FALSE(c.atEnd);
    bool atEnd = false;
    EXPECT_EQ(ReadField(reader, nullptr, &atEnd), "D");
    EXPECT_TRUE(atEnd);
}

TEST(ScriptReader, StringsKeepSeparatorsReferencesAndEscapedQuotes)
{
    struct Case {
        const char* text;
        const char* name;
        const char* raw;
        const char* value;
        bool more;
    };
    const Case cases[] = {
        {"NAME = \"a, b\",X=1", "NAME", " \"a, b\"", " a, b", true},
        {"MY NAME=1", "MYNAME", "1", "1", false},
        {"V=\"<Total>\"\n", "V", "\"<Total>\"", "<Total>", false},
        {"V=\"a\\\"b\"\n", "V", "\"a\\\"b\"", "a\\\"b", false},
        {"V=x\"open, \r\nY=2", "V", "x\"open, \r\nY=2", "x", false},
        {"NAMEONLY\r", "NAMEONLY", "", "", false},
        {"=orphan\r", "", "orphan", "orphan", false},
        {"A=b=c\t", "A", "b=c", "b=c", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Item item = FirstItem(c.text);
        EXPECT_EQ(item.name, c.name);
        EXPECT_EQ(item.raw, c.raw);
        EXPECT_EQ(item.value, c.value);
        EXPECT_EQ(item.more, c.more);
    }
}

TEST(ScriptReader, ReferencesReadTheRunnersVariablesAndDropUnknownOnes)
{
    CPSimpleScriptRunner runner(nullptr, ScriptLocation());
    EXPECT_EQ(FirstItem("V=<Total> EUR\r", &runner).value, " EUR");
    runner.SetVariable(0, S("total"), S("12"));
    const Item item = FirstItem("V=<Total> EUR\r", &runner);
    EXPECT_EQ(item.value, "12 EUR");
    EXPECT_EQ(item.raw, "<Total> EUR");
    // An open reference swallows the rest of the window and gives nothing.
    EXPECT_EQ(FirstItem("V=a<Total, b", &runner).value, "a");
}

TEST(ScriptReader, LongPiecesComeInWindowsOf255)
{
    TextStream stream(std::string(300, 'k') + "\r");
    CPSimpleScriptReader reader(nullptr, stream);
    EXPECT_EQ(ReadField(reader).size(), 255u);
    EXPECT_EQ(ReadField(reader), std::string(45, 'k'));

    // A value assembled from strings and references never passes 255 characters.
    CPSimpleScriptRunner runner(nullptr, ScriptLocation());
    runner.SetVariable(0, S("A"), Str255::FromBytes(std::string(200, 'a')));
    const Item item = FirstItem("V=<A>\"" + std::string(100, 'b') + "\"<A>", &runner);
    EXPECT_EQ(item.value, std::string(200, 'a') + std::string(55, 'b'));
}

TEST(ScriptReader, TraceCopiesKeywordsAndItems)
{
    TextStream stream("GOTO\tLABEL=fin\r\n");
    TextStream trace("");
    CPSimpleScriptReader reader(nullptr, stream);
    reader.SetTraceStream(&trace);
    ReadField(reader);
    ReadItem(reader);
    ReadField(reader);
    EXPECT_EQ(trace.Text(), "\r\rSCRIPT: GOTO, LABEL=fin [fin]");
}

TEST(ScriptReader, PositionPastTheEndReadsNothingAndLeavesTheTextAlone)
{
    TextStream stream("BEEP\r\n");
    CPSimpleScriptReader reader(nullptr, stream);
    EXPECT_TRUE(reader.SetPosition(4));
    EXPECT_FALSE(reader.SetPosition(5000));
    EXPECT_EQ(stream.GetLength(), 6);
    bool atEnd = false;
    EXPECT_EQ(ReadField(reader, nullptr, &atEnd), "");
    EXPECT_TRUE(atEnd);
    EXPECT_TRUE(ReadItem(reader).atEnd);

    // A stream that already stands past its end reads an empty window too.
    TextStream past("BEEP");
    CPSimpleScriptReader pastReader(nullptr, past);
    past.Seek(3, kSeekFromStart);
    past.SetLength(2);
    EXPECT_EQ(ReadField(pastReader, nullptr, &atEnd), "");
    EXPECT_TRUE(atEnd);
}

} // namespace
