#include "foundation/CPCSVStream.h"
#include "foundation/CPHandleStream.h"
#include "foundation/CPTabCrStream.h"
#include "foundation/Str255.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A handle stream holding the given bytes, positioned at 0.
struct TextStream {
    explicit TextStream(const std::string& bytes) : stream(true, true)
    {
        if (!bytes.empty())
            stream.WriteBytes(bytes.data(), int32_t(bytes.size()));
        stream.Seek(0, kSeekFromStart);
    }
    std::string Contents()
    {
        std::string bytes(size_t(stream.GetLength()), '\0');
        HandleLock lock(stream.GetHandle());
        if (!bytes.empty())
            bytes.assign(reinterpret_cast<const char*>(lock.GetData()), bytes.size());
        return bytes;
    }
    CPHandleStream stream;
};

struct Field {
    std::string text;
    bool endOfLine;
    bool endOfStream;
};

std::vector<Field> ReadAll(CPFormattedStream& formatted, int maximum = 20)
{
    std::vector<Field> fields;
    for (int i = 0; i < maximum; ++i) {
        Str255 text;
        bool endOfLine = false;
        const bool endOfStream = formatted.ReadField(text, endOfLine);
        fields.push_back({std::string(text.View()), endOfLine, endOfStream});
        if (endOfStream)
            break;
    }
    return fields;
}

void ExpectFields(const std::vector<Field>& actual, const std::vector<Field>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(actual[i].text, expected[i].text);
        EXPECT_EQ(actual[i].endOfLine, expected[i].endOfLine);
        EXPECT_EQ(actual[i].endOfStream, expected[i].endOfStream);
    }
}

TEST(TabCrStream, ReadsFieldsLinesAndTheFinalFieldWithoutLineEnd)
{
    TextStream text("a\tb\r\nc");
    CPTabCrStream tab(text.stream, false);
    ExpectFields(ReadAll(tab),
                 {{"a", false, false}, {"b", true, false}, {"c", false, false}, {"", true, true}});
}

TEST(TabCrStream, LineCountsAndLineJumps)
{
    struct Case {
        std::string bytes;
        int32_t lines;
    };
    const Case cases[] = {
        {"a\tb\r\nc", 2}, {"", 1}, {"a\rb\r", 2}, {"a\nb\nc", 3}, {"a\r\n\r\nb", 3}, {"a\tb\nc\td\n", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        TextStream text(c.bytes);
        CPTabCrStream tab(text.stream, false);
        const int32_t position = c.bytes.empty() ? 0 : 1;
        text.stream.Seek(position, kSeekFromStart);
        EXPECT_EQ(tab.CountLines(true), c.lines);
        EXPECT_EQ(text.stream.GetPos(), position);
    }

    TextStream text("a\rb");
    CPTabCrStream tab(text.stream, false);
    EXPECT_TRUE(tab.GoToLine(2));
    Str255 field;
    bool endOfLine = false;
    tab.ReadField(field, endOfLine);
    EXPECT_EQ(field.View(), "b");
    EXPECT_FALSE(tab.GoToLine(3));
    EXPECT_TRUE(tab.GoToLine(1));
    EXPECT_EQ(text.stream.GetPos(), 0);
}

TEST(TabCrStream, LineFeedAloneEndsALineEverywhere)
{
    TextStream text("a\tb\nc\td\ne");
    CPTabCrStream tab(text.stream, false);
    EXPECT_EQ(tab.CountLines(false), 3);
    ASSERT_TRUE(tab.GoToLine(3));
    Str255 field;
    bool endOfLine = false;
    tab.ReadField(field, endOfLine);
    EXPECT_EQ(field.View(), "e");

    ASSERT_TRUE(tab.GoToLine(1));
    EXPECT_FALSE(tab.SkipFields(3)); // the first line has two fields only
    ASSERT_TRUE(tab.GoToLine(2));
    EXPECT_TRUE(tab.SkipFields(2));
    tab.ReadField(field, endOfLine);
    EXPECT_EQ(field.View(), "d");
}

TEST(TabCrStream, CountFieldsRestoresThePosition)
{
    TextStream text("x\ty\tz\r\nw");
    CPTabCrStream tab(text.stream, false);
    bool endOfStream = true;
    EXPECT_EQ(tab.CountFields(true, endOfStream), 3);
    EXPECT_FALSE(endOfStream);
    EXPECT_EQ(text.stream.GetPos(), 0);
    tab.CountFields(false, endOfStream);
    EXPECT_EQ(tab.CountFields(false, endOfStream), 1);
}

TEST(TabCrStream, LongFieldIsCutAndReadingGoesOnAfterIt)
{
    const std::string longField(300, 'k');
    for (const std::string& end : {std::string("\tnext"), std::string("\r\nnext")}) {
        TextStream text(longField + end);
        CPTabCrStream tab(text.stream, false);
        const std::vector<Field> fields = ReadAll(tab);
        ASSERT_GE(fields.size(), 2u);
        EXPECT_EQ(fields[0].text, std::string(255, 'k'));
        EXPECT_EQ(fields[1].text, "next");
    }
    // A long field ended by a CR as the very last byte gives no extra empty field.
    TextStream text(longField + "\r");
    CPTabCrStream tab(text.stream, false);
    ExpectFields(ReadAll(tab), {{std::string(255, 'k'), true, true}});
}

TEST(TabCrStream, WritesTabsAndLineEnds)
{
    TextStream text("");
    CPTabCrStream tab(text.stream, false);
    tab.WriteField(Str255::FromBytes("a").GetPtr(), false);
    tab.WriteField(Str255::FromBytes("x").GetPtr(), true);
    EXPECT_EQ(text.Contents(), "a\tx\r\n");

    TextStream crOnly("");
    CPTabCrStream tabCr(crOnly.stream, true);
    tabCr.WriteField(Str255::FromBytes("x").GetPtr(), true);
    EXPECT_EQ(crOnly.Contents(), "x\r");
}

TEST(CSVStream, ReadsSeparatorsAndQuotes)
{
    struct Case {
        std::string bytes;
        std::vector<Field> fields;
    };
    const Case cases[] = {
        {"x;y\r\n", {{"x", false, false}, {"y", true, true}}},
        {"\"a;b\";c", {{"a;b", false, false}, {"c", false, false}, {"", true, true}}},
        {"\"say \"\"hi\"\"\"\r\n", {{"say \"hi\"", true, true}}},
        {"ab\"c;\"\"", {{"abc", false, false}, {"", false, false}, {"", true, true}}},
        {"\"l1\r\nl2\";z\n", {{"l1\r\nl2", false, false}, {"z", true, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        TextStream text(c.bytes);
        CPCSVStream csv(text.stream, ';', true);
        ExpectFields(ReadAll(csv), c.fields);
    }
}

TEST(CSVStream, SetSeparatorChangesTheFieldsAndLineCount)
{
    TextStream text("a,b;c\nd");
    CPCSVStream csv(text.stream, ';', true);
    csv.SetSeparator(',');
    bool endOfStream = false;
    EXPECT_EQ(csv.CountFields(true, endOfStream), 2);
    EXPECT_EQ(csv.CountLines(true), 2);
    ExpectFields(ReadAll(csv, 2), {{"a", false, false}, {"b;c", true, false}});
}

TEST(CSVStream, WrittenFieldsReadBackUnchanged)
{
    TextStream text("");
    CPCSVStream csv(text.stream, ';', true);
    csv.WriteField(Str255::FromBytes("x").GetPtr(), false);
    EXPECT_EQ(text.Contents(), "\"x\";");
    csv.WriteField(Str255::FromBytes("a \"b\"; c").GetPtr(), true);
    EXPECT_EQ(text.Contents(), "\"x\";\"a \"\"b\"\"; c\"\r\n");

    text.stream.Seek(0, kSeekFromStart);
    ExpectFields(ReadAll(csv), {{"x", false, false}, {"a \"b\"; c", true, true}});

    TextStream plain("");
    CPCSVStream unquoted(plain.stream, ';', false);
    unquoted.WriteField(Str255::FromBytes("x").GetPtr(), false);
    unquoted.WriteField(Str255::FromBytes("y").GetPtr(), true);
    EXPECT_EQ(plain.Contents(), "x;y\r\n");
}

TEST(DelimitedField, ArbitraryBytesAreReadThroughToTheEnd)
{
    // Pseudo-random bytes rich in delimiters and quotes: the reader always moves forward and
    // reaches the end of the stream.
    std::string bytes;
    uint32_t seed = 12345;
    for (int i = 0; i < 20000; ++i) {
        seed = seed * 1103515245 + 12345;
        const uint8_t pick = uint8_t(seed >> 16);
        const char special[] = {'"', ';', '\r', '\n', '\t'};
        bytes.push_back(pick % 4 == 0 ? special[pick % 5] : char(pick));
    }
    for (uint8_t mode : {kFieldModeTab, kFieldModeSeparator}) {
        TextStream text(bytes);
        uint8_t field[kPStringMax + 1];
        uint8_t delimiter = 0;
        bool endOfStream = false;
        int32_t reads = 0;
        while (!endOfStream && reads < 40000) {
            const int32_t before = text.stream.GetPos();
            ReadDelimitedField(text.stream, field, delimiter, endOfStream, mode, 0);
            ASSERT_TRUE(text.stream.GetPos() > before || endOfStream || before == text.stream.GetLength());
            ++reads;
        }
        EXPECT_TRUE(endOfStream);
    }
}

} // namespace
