/*
 * Checks how a header titles its data, Total and Cumul lines, how a value kind's title is joined
 * to them, and how preparing or reading a line is passed on to the table. The headers are built on
 * a small table that records its hook calls, and building one also attaches it to that table as
 * its rows or columns header. Line numbers run through the data lines first, then Total, then
 * Cumul.
 */
#include "ui/views/tests/CPTableTestSupport.h"

#include <gtest/gtest.h>

using namespace tabletest;

namespace {

// Starts from an empty title and style 0, so a line the header leaves untouched comes back as an
// empty, plain title.
std::string TitleOf(CPTableHeader& header, int16_t line, int16_t* styleOut = nullptr)
{
    Str255 title;
    int16_t style = 0;
    CPRGBColor color;
    header.GetLineTitle(line, title, style, color);
    if (styleOut != nullptr)
        *styleOut = style;
    return title.ToUtf8();
}

} // namespace

TEST(TableHeader, TotalAndCumulLinesFollowTheDataLinesInBold)
{
    struct Case {
        bool total, cumul;
        std::vector<std::string> titles; // lines 1 .. 4 after two data lines "L1", "L2"
    };
    const Case cases[] = {
        {false, false, {"L1", "L2", "", ""}},
        {true, false, {"L1", "L2", "Total", ""}},
        {false, true, {"L1", "L2", "Cumul", ""}},
        {true, true, {"L1", "L2", "Total", "Cumul"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.total << c.cumul);
        GridTable table;
        FixedHeader header(&table, true, 2, c.total, c.cumul);
        // The flags add as 0 or 1, so two data lines with both flags on make 4.
        EXPECT_EQ(header.GetLineCount(), 2 + c.total + c.cumul);
        for (int16_t line = 1; line <= 4; ++line) {
            int16_t style = 0;
            EXPECT_EQ(TitleOf(header, line, &style), c.titles[size_t(line - 1)]) << line;
            // Bold is expected only on a line past the data that has a title; a line number beyond
            // the end must leave the style at 0.
            EXPECT_EQ(style, line > 2 && !c.titles[size_t(line - 1)].empty() ? kStyleBold : 0) << line;
        }
    }
}

TEST(TableHeader, KindTitlesGoInParenthesesAfterTheLineTitle)
{
    GridTable table;
    FixedHeader header(&table, true, 1, true);
    table.mKindTitles = {"Prévu", ""};
    table.mKindColor = {100, 200, 300};
    Str255 title;
    int16_t style = 0;
    CPRGBColor color;
    EXPECT_EQ(header.GetLineKindTitle(1, 1, title, style, color).ToUtf8(), "L1 (Prévu)");
    EXPECT_EQ(color, (CPRGBColor{100, 200, 300}));
    EXPECT_EQ(header.GetLineKindTitle(2, 1, title, style, color).ToUtf8(), "Total (Prévu)");
    EXPECT_EQ(style, kStyleBold);
    // The second kind has an empty title, so no parentheses are added.
    EXPECT_EQ(header.GetLineKindTitle(1, 2, title, style, color).ToUtf8(), "L1");
    // A title holding "^1" itself is not replaced again.
    header.mTitles = {"a^1"};
    EXPECT_EQ(header.GetLineKindTitle(1, 1, title, style, color).ToUtf8(), "a^1 (Prévu)");
}

TEST(TableHeader, LinesRouteToTheTablesRowTotalOrCumul)
{
    GridTable table;
    FixedHeader rows(&table, true, 2, true, true);
    FixedHeader columns(&table, false, 2);
    ThreeValueBuffer buffer;
    table.SetBuffer(&buffer);
    // The buffer is made stale first, so that its being valid again can only come from BeginLine.
    table.Invalidate();
    Str255 text;
    CPRGBColor color;
    int16_t style = 0;
    uint8_t alignment = 0;
    rows.BeginLine(3);
    EXPECT_TRUE(table.IsBufferValid()); // the Total line's preparation refilled the buffer
    // Total of column 2: 12 + 22 = 34.
    EXPECT_EQ(rows.GetLineCellText(3, 2, 1, text, color, style, alignment).ToUtf8(), "34,00");
    rows.EndLine(3);
    rows.BeginLine(4);
    // The Cumul line at column 2 adds the totals of columns 1 and 2: 32 + 34 = 66.
    EXPECT_EQ(rows.GetLineCellText(4, 2, 1, text, color, style, alignment).ToUtf8(), "66,00");
    rows.BeginLine(1);
    EXPECT_EQ(rows.GetLineCellText(1, 2, 1, text, color, style, alignment).ToUtf8(), "12,00");

    GridTable onDemand;
    FixedHeader demandRows(&onDemand, true, 1, true, true);
    for (int16_t line = 1; line <= 3; ++line) {
        demandRows.BeginLine(line);
        demandRows.EndLine(line);
    }
    // With no buffer the calls reach the table's hooks. Only the data line has an end hook; Total
    // and Cumul leave one event each.
    EXPECT_EQ(onDemand.mEvents, (std::vector<std::string>{"begin 1", "end 1", "totals", "cumuls"}));
}
