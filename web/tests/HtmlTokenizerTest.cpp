#include "web/HtmlTokenizer.h"
#include "foundation/CPException.h"
#include "foundation/CPHandleStream.h"
#include "web/CPHtmlWebData.h"
#include "web/CPHtmlWebPage.h"
#include "web/CPHtmlWebSession.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

CPHtmlParserItemList Tokenize(std::string_view html)
{
    CPHtmlParserItemList items;
    HtmlTokenize(reinterpret_cast<const uint8_t*>(html.data()), uint32_t(html.size()), items);
    return items;
}

std::vector<uint8_t> Kinds(const CPHtmlParserItemList& items)
{
    std::vector<uint8_t> kinds;
    for (uint32_t i = 1; i <= items.GetCount(); ++i)
        kinds.push_back(items.GetKind(i));
    return kinds;
}

std::string T(const HtmlText& text)
{
    return std::string(HtmlTextView(text));
}

std::vector<std::pair<std::string, std::string>> Options(std::string_view text)
{
    CPArray_T<CPHtmlItemOption> options;
    ParseItemOptions(text, options);
    std::vector<std::pair<std::string, std::string>> pairs;
    for (uint32_t i = 1; i <= options.GetCount(); ++i) {
        const CPHtmlItemOption option = options.GetItem(i);
        pairs.emplace_back(T(option.name), T(option.value));
    }
    return pairs;
}

using Pairs = std::vector<std::pair<std::string, std::string>>;

TEST(HtmlTokenizer, TagNamesEndAtABlankOnly)
{
    struct Case {
        const char* html;
        std::vector<uint8_t> kinds;
    };
    const Case cases[] = {
        {"<TD >x", {HtmlItemKind::kTableData}},
        {"<td\n>x", {}},
        {"<!-- <td> -->", {}},
        {"<!-->x<td>", {HtmlItemKind::kTableData}}, // "<!-->" is a whole comment
        {"<!---->x<td>", {HtmlItemKind::kTableData}},
        {"<!-- never closed <td>", {}},
        {"<td", {}},
        {"< td>", {}},
        {"<a name=x>a</a><a href=y>b</a>", {HtmlItemKind::kLink}},
        {"<options><opt>", {HtmlItemKind::kOption}},
        {"<!DOCTYPE html><html>", {HtmlItemKind::kPage}},
        {"<script>\"<td>\"</script>", {HtmlItemKind::kTableData}},
        {"just text", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Kinds(Tokenize(c.html)), c.kinds) << c.html;
}

TEST(HtmlTokenizer, AttributesAreCutAtBlanksAndQuotesOnly)
{
    EXPECT_EQ(Options("x=ab\"c d\"e"), (Pairs{{"x", "ab\"c d\""}, {"e", ""}}));
    EXPECT_EQ(Options("  a=1  b c= d =e"), (Pairs{{"a", "1"}, {"b", ""}, {"c", ""}, {"d", ""}, {"", "e"}}));
    EXPECT_EQ(Options("a=\"open b=2"), (Pairs{{"a", ""}, {"\"open", ""}, {"b", "2"}}));
    EXPECT_EQ(Options("a='x y'"), (Pairs{{"a", "'x"}, {"y'", ""}}));
    EXPECT_EQ(Options("t=a\tb"), (Pairs{{"t", "a\tb"}}));

    CPArray_T<CPHtmlItemOption> options;
    ParseItemOptions("action=\"go.asp\" method='post' one=\" Checked", options);
    HtmlText value{};
    ASSERT_TRUE(GetItemOption(options, "ACTION", value, true));
    EXPECT_EQ(T(value), "go.asp");
    ASSERT_TRUE(GetItemOption(options, "method", value, true));
    EXPECT_EQ(T(value), "post");
    EXPECT_TRUE(HasItemOption(options, "checked"));
    SetHtmlText(value, "kept");
    EXPECT_FALSE(GetItemOption(options, "target", value, true));
    EXPECT_EQ(T(value), "kept");
}

TEST(HtmlTokenizer, ItemsCarryTheirTextsLevelsAndPositions)
{
    const std::string html = "<html><form name=f action=\"a.asp\" method=post target=_top>"
                             "<input type=checkbox name=c checked><select name=s>"
                             "<option value=1 selected>Un</option><option value=2>Deux</option></select>"
                             "</form><a href=l.htm target=w>x</a><img src=i.gif alt=Logo></html>";
    const CPHtmlParserItemList items = Tokenize(html);
    ASSERT_EQ(items.GetCount(), 8u);
    const CPHtmlParserItem form = items.GetItem(2);
    EXPECT_EQ(form.kind, HtmlItemKind::kForm);
    EXPECT_EQ(form.level, 1);
    EXPECT_EQ(T(form.text1), "f");
    EXPECT_EQ(T(form.text2), "a.asp");
    EXPECT_EQ(T(form.text3), "post");
    EXPECT_EQ(T(form.text4), "_top");
    EXPECT_EQ(html.substr(size_t(form.position), 6), "<input");
    const CPHtmlParserItem input = items.GetItem(3);
    EXPECT_EQ(input.level, 2);
    EXPECT_EQ(input.text4[0], 1);
    EXPECT_EQ(T(input.text3), "");
    const CPHtmlParserItem one = items.GetItem(5);
    const CPHtmlParserItem two = items.GetItem(6);
    EXPECT_EQ(one.level, 3);
    EXPECT_EQ(T(one.text1), "Un");
    EXPECT_EQ(one.text3[0], 1);
    EXPECT_EQ(T(two.text1), "Deux");
    EXPECT_EQ(two.text3[0], 0);
    HtmlText value{};
    items.GetItem(7).GetValue(value);
    EXPECT_EQ(T(value), "l.htm#w");
    EXPECT_EQ(items.GetItem(8).GetName(), "Logo");
    EXPECT_EQ(items.GetItem(8).level, 1);
}

// Damaged pages: every run stays inside the bytes it was given and every text within 255.
TEST(HtmlTokenizer, DamagedPagesAreReadWithinBounds)
{
    std::vector<std::string> pages = {
        std::string("<td a=\"") + std::string(100000, 'x'),
        "<input name=" + std::string(100000, 'n') + " value=v>",
        std::string(100000, '<'),
        "<!--",
        "<!-",
        "<",
        std::string("<td>\0<tr\0>\0", 12),
        "<option>" + std::string(1000, 'o') + "</option>",
        "<a href=\"x",
    };
    std::string deep;
    for (int i = 0; i < 50000; ++i)
        deep.append("<table><tr><td>");
    pages.push_back(deep);
    std::mt19937 random(42);
    const std::string alphabet = "<>!-\"' =/atdrhefoimnpuslcAT\n\t\0";
    for (int n = 0; n < 200; ++n) {
        std::string page;
        const int length = int(random() % 400);
        for (int i = 0; i < length; ++i)
            page.push_back(alphabet[random() % alphabet.size()]);
        pages.push_back(page);
    }
    for (const std::string& page : pages) {
        CPHtmlParserItemList items;
        // An exact-size copy so that a read past the end is seen by the sanitizer.
        std::vector<uint8_t> bytes(page.begin(), page.end());
        HtmlTokenize(bytes.data(), uint32_t(bytes.size()), items);
        for (uint32_t i = 1; i <= items.GetCount(); ++i) {
            const CPHtmlParserItem item = items.GetItem(i);
            EXPECT_LE(item.position, int32_t(page.size()));
        }
        CPArray_T<CPHtmlDataItem> data;
        ParseDataItems(0, bytes.data(), uint32_t(bytes.size()), data);
    }
    EXPECT_EQ(Tokenize(deep).GetItem(150000).level, 149999);
    EXPECT_EQ(Tokenize(pages[1]).GetItem(1).text1[0], 250); // the attribute text stops at 255
}

TEST(HtmlWebData, CellTextAndFormattingItems)
{
    const std::string html = "<table><tr><td> 12,50 </td><td><b>7</b></td><td><font face=\"Arial\" color=red>"
                             "<i>x</i></font>&amp;<frame name=f src=s></td></table>after";
    CPHtmlWebPage page;
    const CPHtmlWebSession session;
    page.SetContent(session, Str255::FromBytes("http://h/p.html"),
                    NewHandleFromData(html.data(), html.size()));
    ASSERT_TRUE(page.Parse());
    HtmlText text{};
    GetHtmlItemText(page, 3, text);
    EXPECT_EQ(T(text), " 12,50 ");
    CPHtmlWebData bold(page, 4);
    ASSERT_TRUE(bold.Parse());
    ASSERT_EQ(bold.GetItemCount(), 1u);
    CPHtmlDataItem item;
    bold.GetItem(1, item);
    EXPECT_EQ(item.kind, HtmlDataKind::kBold);
    EXPECT_EQ(html.substr(size_t(item.position), 1), "7");
    EXPECT_EQ(T(bold.GetText(0, text)), "7");
    EXPECT_EQ(T(bold.GetText(1, text)), "7");
    CPHtmlWebData font(page, 5);
    ASSERT_TRUE(font.Parse());
    ASSERT_EQ(font.GetItemCount(), 3u);
    font.GetItem(1, item);
    EXPECT_EQ(T(item.text1), "\"Arial\"");
    EXPECT_EQ(T(item.text2), "red");
    // The frame is a page item: the cell's stretch ends with its tag. Entities stay as written.
    EXPECT_EQ(T(font.GetText(0, text)), "x&amp;");
    font.GetItem(3, item);
    EXPECT_EQ(item.kind, HtmlDataKind::kFrame);
    EXPECT_EQ(item.level, 0);
    GetHtmlItemText(page, 6, text); // the last item's stretch runs to the end of the page
    EXPECT_EQ(T(text), "after");
    CPHandleStream dump(true, true);
    font.WriteItems(dump);
    HandleLock lock(dump.GetHandle());
    const std::string written(reinterpret_cast<const char*>(lock.GetData()), GetHandleSize(dump.GetHandle()));
    EXPECT_EQ(written.substr(0, 2), "0\t");
    EXPECT_NE(written.find("\tFont\t\"Arial\"\tred\r\n1\t"), std::string::npos);
    EXPECT_NE(written.find("\tItalic\r\n0\t"), std::string::npos);
    EXPECT_EQ(written.substr(written.size() - 12), "\tUndefined\r\n");
    EXPECT_TRUE(font.FindNthItem(HtmlDataKind::kFrame, 1, 0));
    EXPECT_EQ(font.GetMarker(), 3);
    EXPECT_THROW(CPHtmlWebData(page, 99), CPException);
}

} // namespace
