#include "foundation/CPException.h"
#include "foundation/CPHandleStream.h"
#include "foundation/FourCharCode.h"
#include "foundation/tests/FileTestFolder.h"
#include "web/CPHtmlWebPage.h"
#include "web/CPHtmlWebSession.h"

#include <gtest/gtest.h>

#include <string>

namespace {

void Fill(CPHtmlWebPage& page, std::string_view html, std::string_view url = "http://h/a/b/page.html")
{
    const CPHtmlWebSession session;
    page.SetContent(session, Str255::FromBytes(url), NewHandleFromData(html.data(), uint32_t(html.size())));
    ASSERT_TRUE(page.Parse());
}

std::string StreamText(const CPHandleStream& stream)
{
    HandleLock lock(stream.GetHandle());
    return std::string(reinterpret_cast<const char*>(lock.GetData()), GetHandleSize(stream.GetHandle()));
}

// form (1, level 0) > table (2) > tr (3) > td (4) "Total", td (5) "12,50"; input a (6), input b (7)
// at level 1; second form (8).
constexpr std::string_view kPage = "<form name=f1><table><tr><td>Total</td><td>12,50</td></tr></table>"
                                   "<input name=a value=1><input name=b value=2></form><form name=f2></form>";

TEST(HtmlWebPage, SearchesWalkFromTheMarkerWithinTheirScope)
{
    CPHtmlWebPage page;
    Fill(page, kPage);
    ASSERT_EQ(page.GetItemCount(), 8u);
    EXPECT_FALSE(page.FindNthItem(HtmlItemKind::kForm, 1, ElementSearchScope::kSub));
    EXPECT_EQ(page.GetMarker(), 1);
    EXPECT_TRUE(page.FindNthItem(HtmlItemKind::kInput, 1, ElementSearchScope::kSub));
    EXPECT_EQ(page.GetMarker(), 6);
    EXPECT_TRUE(page.FindNthItem(HtmlItemKind::kInput, 1, ElementSearchScope::kSame));
    EXPECT_EQ(page.GetMarker(), 7);
    page.SetMarker(1);
    EXPECT_FALSE(page.FindNthItem(HtmlItemKind::kTableData, 1, ElementSearchScope::kSub));
    EXPECT_TRUE(page.FindNthItem(HtmlItemKind::kTableData, 2, ElementSearchScope::kAllSub));
    EXPECT_EQ(page.GetMarker(), 5);
    page.SetMarker(1);
    EXPECT_TRUE(page.FindNthItem(HtmlItemKind::kForm, 1, ElementSearchScope::kAll));
    EXPECT_EQ(page.GetMarker(), 8);
    EXPECT_FALSE(page.FindNthItem(HtmlItemKind::kForm, 1, ElementSearchScope::kAll));
    EXPECT_EQ(page.GetMarker(), 8);
    for (const int32_t outside : {9, 99999, 1 << 30}) {
        page.SetMarker(outside);
        for (uint8_t scope = 0; scope <= 3; ++scope)
            EXPECT_FALSE(page.FindNthItem(HtmlItemKind::kForm, 1, scope)) << outside;
        EXPECT_EQ(page.GetMarker(), outside);
    }
    page.SetMarker(-5); // below 1 searches as 1
    EXPECT_TRUE(page.FindNthItem(HtmlItemKind::kInput, 2, ElementSearchScope::kAll));
    EXPECT_EQ(page.GetMarker(), 7);
}

TEST(HtmlWebPage, MatchingComparesNamesValuesAndCellTextsWithoutCase)
{
    CPHtmlWebPage page;
    Fill(page, kPage);
    struct Case {
        uint8_t kind;
        uint8_t test;
        const char* pattern;
        bool byName;
        int32_t marker; // 0: not found
    };
    const Case cases[] = {
        {HtmlItemKind::kTableData, ElementTextTest::kEqual, "TOTAL", false, 4},
        {HtmlItemKind::kTableData, ElementTextTest::kBeginsWith, "12,", false, 5},
        {HtmlItemKind::kTableData, ElementTextTest::kContains, "2,5", false, 5},
        {HtmlItemKind::kTableData, ElementTextTest::kBeginsWith, "Totals", false, 0},
        {HtmlItemKind::kInput, ElementTextTest::kEqual, "B", true, 7},
        {HtmlItemKind::kInput, ElementTextTest::kNotEqual, "a", true, 7},
        {HtmlItemKind::kInput, ElementTextTest::kEqual, "2", false, 7},
        {HtmlItemKind::kTableRow, ElementTextTest::kNotEqual, "x", true, 0},
        {HtmlItemKind::kInput, 9, "a", true, 0},
    };
    for (const Case& c : cases) {
        page.SetMarker(1);
        EXPECT_EQ(page.FindMatchingItem(c.kind, c.test, c.pattern, c.byName, ElementSearchScope::kAll),
                  c.marker != 0)
            << c.pattern;
        EXPECT_EQ(page.GetMarker(), c.marker != 0 ? c.marker : 1) << c.pattern;
    }
}

TEST(HtmlWebPage, AccentedTextsCompareByTheUsersCollation)
{
    CPHtmlWebPage page;
    Fill(page, "<html><td>\xC9t\xE9</td><td>Ete</td>"); // Windows-1252 "Été"
    EXPECT_TRUE(page.FindMatchingItem(HtmlItemKind::kTableData, ElementTextTest::kEqual, "\xE9T\xC9", false,
                                      ElementSearchScope::kAll));
    EXPECT_EQ(page.GetMarker(), 2);
    page.SetMarker(1);
    EXPECT_TRUE(page.FindMatchingItem(HtmlItemKind::kTableData, ElementTextTest::kEqual, "ete", false,
                                      ElementSearchScope::kAll));
    EXPECT_EQ(page.GetMarker(), 3);
}

TEST(HtmlWebPage, ContentPropertiesAndItemsAreWrittenAsText)
{
    CPHtmlWebPage page;
    Str255 base;
    EXPECT_EQ(page.GetBaseURL(base).View(), "");
    EXPECT_FALSE(page.Parse());
    Fill(page, "<html><table><tr><td>7</td><td><input name=n type=text value=v checked></td>");
    EXPECT_EQ(page.GetBaseURL(base).View(), "http://h/a/b/");
    CPHandleStream items(true, true);
    page.WriteItems(items);
    EXPECT_EQ(StreamText(items), "1\t0\tPage\r\n"
                                 "2\t1\t\tTable\r\n"
                                 "3\t2\t\t\tRow\r\n"
                                 "4\t3\t\t\t\tData\t7\r\n"
                                 "5\t3\t\t\t\tData\t\r\n"
                                 "6\t4\t\t\t\t\tInput\tn\ttext\tv\tChecked\r\n");
    CPHandleStream content(true, true);
    page.WriteContent(content);
    const uint32_t size = uint32_t(page.GetContent().size());
    EXPECT_EQ(StreamText(content), std::string({char(size), 0, 0, 0}) + std::string(page.GetContent()));
    CPHandleStream properties(true, true);
    page.WriteProperties(properties);
    EXPECT_EQ(StreamText(properties), "");
    // A null handle leaves the page without content; the items of the last parse stay.
    const CPHtmlWebSession session;
    page.SetContent(session, Str255::FromBytes("x"), nullptr);
    EXPECT_FALSE(page.Parse());
    EXPECT_EQ(page.GetItemCount(), 6u);
    CPHtmlParserItem item;
    EXPECT_THROW(page.GetItem(7, item), CPException);
}

TEST(HtmlWebPage, ALargePageIsIndexedBeyondSixteenBits)
{
    std::string html;
    for (int i = 1; i <= 40000; ++i)
        html.append("<td>").append(std::to_string(i)).append("</td>");
    CPHtmlWebPage page;
    Fill(page, html);
    ASSERT_EQ(page.GetItemCount(), 40000u);
    EXPECT_TRUE(page.FindMatchingItem(HtmlItemKind::kTableData, ElementTextTest::kEqual, "39999", false,
                                      ElementSearchScope::kAll));
    EXPECT_EQ(page.GetMarker(), 39999);
    EXPECT_TRUE(page.FindNthItem(HtmlItemKind::kTableData, 1, ElementSearchScope::kSame));
    EXPECT_EQ(page.GetMarker(), 40000);
}

class HtmlWebPageFiles : public FileTestFolder {};

TEST_F(HtmlWebPageFiles, APageIsReadFromAFileAndItsDumpsWritten)
{
    Make("page.htm", "<html><td>7</td>");
    CPHtmlWebPage page;
    page.LoadFromFile(File("page", FourCharLo(".htm")));
    Str255 url;
    EXPECT_NE(page.GetURL(url).View().find("page.htm"), std::string_view::npos);
    ASSERT_TRUE(page.Parse());
    EXPECT_EQ(page.GetItemCount(), 2u);
    page.SaveItemsToFile(File("items", FourCharLo(".TXT")));
    EXPECT_EQ(Contents("items.TXT"), "1\t0\tPage\r\n2\t1\t\tData\t7\r\n");
    page.SaveContentToFile(File("content", FourCharLo(".TXT")));
    EXPECT_EQ(Contents("content.TXT"), std::string("\x10\0\0\0", 4) + "<html><td>7</td>");
    EXPECT_ANY_THROW(page.LoadFromFile(File("missing", FourCharLo(".htm"))));
    EXPECT_EQ(page.GetItemCount(), 2u);
}

} // namespace
