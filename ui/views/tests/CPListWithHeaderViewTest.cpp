#include "ui/views/CPListWithHeaderView.h"
#include "foundation/CPBroadcastArray.h"
#include "foundation/CPHandleStream.h"
#include "foundation/CPTabCrStream.h"
#include "foundation/Str255.h"
#include "ui/views/CPListHeaderView.h"
#include "ui/views/CPPrintPage.h"
#include "ui/views/tests/ViewTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

class CellList : public CPListWithHeaderView {
public:
    CellList(port::gui::ViewWindow* parent, CPListHeaderView* header)
        : CPListWithHeaderView(parent, {0, 20, 400, 200}, 2), mHeader(header)
    {
    }
    CPListHeaderView* GetHeaderView() override { return mHeader; }
    Str255& GetCellText(int32_t row, int16_t columnId, Str255& text) override
    {
        text = Str255::FromBytes("r" + std::to_string(row) + "c" + std::to_string(columnId));
        return text;
    }
    void DrawCell(CPGraphicEnv& env, int32_t row, int16_t columnId, const Rect& cell, uint16_t flags,
                  bool selected) override
    {
        cells.push_back({columnId, cell.left, cell.right});
        CPListWithHeaderView::DrawCell(env, row, columnId, cell, flags, selected);
    }
    void ClickCell(int32_t position, int16_t columnId, Point where, bool, int32_t) override
    {
        clicked = {position, columnId, where.h};
    }

    struct Cell {
        int16_t id, left, right;
        bool operator==(const Cell&) const = default;
    };
    std::vector<Cell> cells;
    std::tuple<int32_t, int16_t, int16_t> clicked{};

private:
    CPListHeaderView* mHeader;
};

struct ListWithHeaderFixture : ::testing::Test {
    std::unique_ptr<port::gui::ViewWindow> top = MakeTopWindow();
    CPListHeaderView header{top.get(), {0, 0, 400, 20}, 1};
    CellList list{top.get(), &header};
    CPBroadcastArray rows{1};

    ListWithHeaderFixture()
    {
        Str255 title = Str255::FromUtf8("T");
        header.AddColumn(1, true, 80, 10, 500, title.GetPtr(), kColumnFixed);
        header.AddColumn(2, false, 50, 10, 500, title.GetPtr(), kColumnFixed);
        header.AddColumn(3, true, 120, 10, 500, title.GetPtr(), kColumnFixed);
        for (char c : std::string("abc"))
            rows.AppendItem(&c);
        list.SetArray(&rows);
    }
};

} // namespace

TEST_F(ListWithHeaderFixture, CellsFollowTheVisibleColumns)
{
    RecordedEnv recorded;
    list.DrawRow(recorded.env, 1, {0, 0, 12, 400}, false);
    EXPECT_EQ(list.cells, (std::vector<CellList::Cell>{{1, 0, 80}, {3, 80, 200}}));

    list.cells.clear();
    list.SetReorderByDrag(true);
    list.SetRowSymbol(1);
    list.SetGridLines(true);
    RecordedEnv withSymbol;
    list.DrawRow(withSymbol.env, 1, {0, 0, 12, 400}, false);
    EXPECT_EQ(list.cells, (std::vector<CellList::Cell>{{1, 0, 80}, {3, 68, 188}}));
    std::vector<int32_t> gridX;
    for (const auto& line : withSymbol.device.CallsNamed("LineTo"))
        gridX.push_back(line.args[2] + 1); // the rectangle was moved one pixel left
    EXPECT_EQ(gridX, (std::vector<int32_t>{68, 188}));
}

TEST_F(ListWithHeaderFixture, CellTextRoomAndAlignment)
{
    RecordedEnv recorded; // size 9: 11 pixels high, 5 per character
    SetTextStyle(recorded.env, kFontIdGeneva, 9, 0, 0);
    list.CPListWithHeaderView::DrawCell(recorded.env, 12, 1, {0, 0, 12, 15}, kColumnAlignLeft,
                                        false); // "r12c1"
    list.CPListWithHeaderView::DrawCell(recorded.env, 12, 1, {0, 0, 12, 16}, kColumnAlignRight, false);
    const auto texts = recorded.device.CallsNamed("DrawText");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "r12"); // room 15
    EXPECT_EQ(texts[0].args[0], 4);
    EXPECT_EQ(texts[1].text, "r"); // room 6
    EXPECT_EQ(texts[1].args[0], 16 - 4 - 5);
}

TEST_F(ListWithHeaderFixture, ClicksNameTheCell)
{
    list.ClickRow(1, {5, 90}, false, 0);
    EXPECT_EQ(list.clicked, std::make_tuple(int32_t(1), int16_t(3), int16_t(10)));
}

TEST_F(ListWithHeaderFixture, SelectedRowsAsTabSeparatedLines)
{
    list.SelectRow(0, true);
    list.SelectRow(2, true);
    CPHandleStream bytes(true, true);
    CPTabCrStream stream(bytes, false);
    list.WriteSelectedRows(stream);
    std::string text(size_t(bytes.GetLength()), '\0');
    bytes.Seek(0, 0);
    int32_t count = bytes.GetLength();
    bytes.Read(text.data(), count);
    EXPECT_EQ(text, "r1c1\tr1c3\r\nr3c1\tr3c3\r\n");

    header.HideColumn(1);
    header.HideColumn(3);
    CPHandleStream empty(true, true);
    CPTabCrStream none(empty, false);
    list.WriteRowText(1, none);
    EXPECT_EQ(empty.GetLength(), 0);
}

TEST(ListWithHeaderPrinting, PrintingOnANarrowPageLeavesTheScreenLayout)
{
    std::unique_ptr<port::gui::ViewWindow> top = MakeTopWindow(900, 600);
    CPListHeaderView header{top.get(), {0, 0, 800, 20}, 1};
    CellList list{top.get(), &header};
    CPBroadcastArray rows{1};
    const Str255 title = Str255::FromUtf8("T");
    for (int16_t id = 1; id <= 4; ++id)
        header.AddColumn(id, true, 200, 100, 500, title.GetPtr(), kColumnFixed);
    header.FrameResized(800, 20);
    for (char c : std::string("abc"))
        rows.AppendItem(&c);
    list.SetArray(&rows);

    struct Layout {
        int16_t id;
        bool visible;
        int16_t width;
        uint16_t flags;
        bool operator==(const Layout&) const = default;
    };
    auto screen = [&header] {
        std::vector<Layout> columns;
        for (int16_t index = 1; index <= header.CountColumns(); ++index) {
            Layout column{};
            header.GetColumnLayout(index, column.id, column.visible, column.width, column.flags);
            columns.push_back(column);
        }
        return columns;
    };
    const std::vector<Layout> before = screen();
    ASSERT_EQ(before.size(), 4u);
    for (const Layout& column : before)
        EXPECT_TRUE(column.visible);

    const Rect page{0, 0, 200, 300};
    RecordedEnv recorded;
    CPPrintPage first(&recorded.env, 1, 1, 1);
    list.PrintPage(nullptr, &first, recorded.env, page);
    // The page shows the four columns, narrower, within its width; the screen keeps them as
    // they were.
    ASSERT_FALSE(list.cells.empty());
    std::set<int16_t> printed;
    for (const CellList::Cell& cell : list.cells) {
        printed.insert(cell.id);
        EXPECT_LE(cell.right, 300);
    }
    EXPECT_EQ(printed, (std::set<int16_t>{1, 2, 3, 4}));
    EXPECT_EQ(screen(), before);

    RecordedEnv titles;
    CPPrintPage headerPage(&titles.env, 1, 1, 1);
    header.PrintPage(nullptr, &headerPage, titles.env, page);
    EXPECT_EQ(titles.device.CallsNamed("DrawText").size(), 4u);
    EXPECT_EQ(screen(), before);
}

namespace {

// A header whose column 9 shows dates.
class KnownTextsHeader : public CPListHeaderView {
public:
    using CPListHeaderView::CPListHeaderView;
    void GetColumnTexts(int16_t id, std::vector<Str255>& texts) override
    {
        if (id == 9)
            AppendDigitForms(Str255::FromUtf8("28/12/28").GetPtr(), texts);
    }
};

// Rows of fixed texts by column id.
class TextList : public CPListWithHeaderView {
public:
    TextList(port::gui::ViewWindow* parent, CPListHeaderView* header, std::map<int16_t, std::string> texts)
        : CPListWithHeaderView(parent, {0, 20, 400, 200}, 2), mHeader(header), mTexts(std::move(texts))
    {
    }
    CPListHeaderView* GetHeaderView() override { return mHeader; }
    Str255& GetCellText(int32_t, int16_t columnId, Str255& text) override
    {
        text = Str255::FromUtf8(mTexts[columnId]);
        return text;
    }

private:
    CPListHeaderView* mHeader;
    std::map<int16_t, std::string> mTexts;
};

} // namespace

// Printed on a page too narrow for every text, a list keeps each figure and date whole and
// within the page: empty columns leave the page before any text is cut, free texts are then cut
// to a few letters with a mark, and when that is not enough the print is smaller. The
// recorder's characters are half the font's height wide.
TEST(ListWithHeaderPrinting, FiguresDatesAndWholeColumnsPrintWholeWithinThePage)
{
    constexpr int16_t kRowSize = 9; // the rows' size by default
    const std::string label = "Loyer appartement rue des Lilas et charges";
    const std::string figure = "-9 876 543 210,98";
    const struct Case {
        const char* name;
        int16_t pageWidth;
        // Column id, its title and its text: 1 the stretching label, 2 an empty column, 3 and 4
        // figures, 9 dates.
        std::vector<std::tuple<int16_t, const char*, std::string>> columns;
        std::vector<int16_t> leftOff;
        bool smaller;
        bool labelWhole;
    } cases[] = {
        {"the label gives way", 250, {{1, "Libellé", label}, {3, "Montant", figure}}, {}, false, false},
        {"an empty column leaves first",
         220,
         {{1, "Libellé", label}, {2, "Affectation", ""}, {3, "Montant", figure}},
         {2},
         false,
         false},
        {"an empty column leaves before the label is cut",
         330,
         {{1, "Libellé", label}, {2, "Affectation", ""}, {3, "Montant", figure}},
         {2},
         false,
         true},
        {"the empty column stays while there is room",
         400,
         {{1, "Libellé", label}, {2, "Affectation", ""}, {3, "Montant", figure}},
         {},
         false,
         true},
        {"whole columns alone too wide: smaller",
         200,
         {{9, "Date", "22/11/26"},
          {3, "Montant", figure},
          {4, "Solde", "-1 234 567 890,12"},
          {1, "Libellé", label}},
         {},
         true,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<port::gui::ViewWindow> top = MakeTopWindow(900, 600);
        KnownTextsHeader header{top.get(), {0, 0, 800, 20}, 1};
        std::map<int16_t, std::string> texts;
        for (const auto& [id, title, text] : c.columns) {
            const bool figures = id == 3 || id == 4;
            header.AddColumn(id, true, 60, 10, 500, Str255::FromUtf8(title).GetPtr(),
                             id == 1   ? kColumnStretching
                             : figures ? kColumnAlignRight
                                       : kColumnFixed);
            texts[id] = text;
        }
        header.FrameResized(800, 20);
        TextList list{top.get(), &header, texts};
        CPBroadcastArray rows{1};
        for (char row : std::string("ab"))
            rows.AppendItem(&row);
        list.SetArray(&rows);

        const Rect page{0, 0, 200, c.pageWidth};
        RecordedEnv recorded;
        CPPrintPage first(&recorded.env, 1, 1, 1);
        list.PrintPage(nullptr, &first, recorded.env, page);
        std::map<std::string, int> drawn;
        bool smaller = false;
        for (const auto& call : recorded.device.CallsNamed("DrawText")) {
            ++drawn[call.text];
            smaller = smaller || call.font.pixelHeight < FontPixelHeight(kRowSize);
            const int32_t width = int32_t(call.text.size()) * (call.font.pixelHeight / 2);
            EXPECT_LE(call.originX + call.args[0] + width, c.pageWidth + 1) << call.text;
        }
        for (const auto& [id, title, text] : c.columns) {
            const bool leftOff = std::find(c.leftOff.begin(), c.leftOff.end(), id) != c.leftOff.end();
            if (text.empty() || leftOff)
                continue;
            if (id == 1) {
                // Whole, or cut with its mark after a few letters at least.
                bool shown = drawn[label] == 2;
                EXPECT_EQ(shown, c.labelWhole);
                for (const auto& [printed, count] : drawn)
                    shown = shown || (printed.size() >= 7 && printed.ends_with("...") &&
                                      label.starts_with(printed.substr(0, printed.size() - 3)));
                EXPECT_TRUE(shown);
            } else {
                EXPECT_EQ(drawn[text], 2) << text;
            }
        }
        RecordedEnv titles;
        CPPrintPage headerPage(&titles.env, 1, 1, 1);
        header.PrintPage(nullptr, &headerPage, titles.env, page);
        EXPECT_EQ(titles.device.CallsNamed("DrawText").size(), c.columns.size() - c.leftOff.size());
        EXPECT_EQ(smaller, c.smaller);
    }
}
