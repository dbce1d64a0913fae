/*
 * Checks a list whose rows are split into cells by the columns of a separate header: on screen, as
 * text and above all in print. The test lists override the text and drawing calls to record what
 * reaches a cell, and leave the layout to the base. In print, counting or printing pages with the
 * list fits the columns to the page width, and the header holds the fitted widths. Tests therefore
 * run the list first and only then read the header's print widths or print its titles.
 */
#include "ui/views/CPListWithHeaderView.h"
#include "foundation/CPBroadcastArray.h"
#include "foundation/CPHandleStream.h"
#include "foundation/CPTabCrStream.h"
#include "foundation/Str255.h"
#include "ui/views/CPListHeaderView.h"
#include "port/gui/GuiApplication.h"
#include "port/gui/PrinterSystem.h"
#include "port/sys/tests/WaitUntil.h"
#include "ui/views/CPPrintFormat.h"
#include "ui/views/CPPrintPage.h"
#include "ui/views/CPPrintPreview.h"
#include "ui/views/TextDrawing.h"
#include "ui/views/tests/CoveredTexts.h"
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
    // Holds a plain pointer to the header, so the header must outlive the list. The tests declare
    // the header first for that reason.
    CellList(port::gui::ViewWindow* parent, CPListHeaderView* header)
        : CPListWithHeaderView(parent, {0, 20, 400, 200}, 2), mHeader(header)
    {
    }
    CPListHeaderView* GetHeaderView() override { return mHeader; }
    // Builds the text from the row, counted from 1, and the column id, so "r3c1" in an output
    // names the cell it came from.
    Str255& GetCellText(int32_t row, int16_t columnId, Str255& text) override
    {
        text = Str255::FromBytes("r" + std::to_string(row) + "c" + std::to_string(columnId));
        return text;
    }
    // Records the sides before the base draws, so a cell is logged even if none of its text fits.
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

    // Columns 1 and 3 take 0 to 80 and 80 to 200, with the hidden column 2 between them by index.
    // A walk that failed to skip it would show up as a wrong id or as sides 50 pixels off.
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
    // With the row symbol on, column 3 and the grid lines stand 12 pixels further left than the
    // header's borders: 80 and 200 become 68 and 188. The first cell still reports 0 to 80.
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
    // The qualified call goes past the override above, so the base draws without logging a cell.
    // The row need not exist in the array, as the text is made from its number. At 5 pixels a
    // character, "r12c1" needs 25 and three characters fill the room of 15.
    list.CPListWithHeaderView::DrawCell(recorded.env, 12, 1, {0, 0, 12, 15}, kColumnAlignLeft,
                                        false); // "r12c1"
    // Right alignment leaves 6 pixels of a cell 16 wide, enough for one character. It ends 4
    // pixels before the right side, hence x 7.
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
    // Point lists the vertical first, so the click is at 90 across. Column 3 starts at 80, and the
    // cell receives the remainder, 10.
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
    // Selected positions 0 and 2 are rows 1 and 3. Tabs stand between visible columns only, so the
    // hidden column 2 leaves no empty field, and each row ends with a carriage return and a line
    // feed.
    EXPECT_EQ(text, "r1c1\tr1c3\r\nr3c1\tr3c3\r\n");

    header.HideColumn(1);
    header.HideColumn(3);
    CPHandleStream empty(true, true);
    CPTabCrStream none(empty, false);
    // With every column hidden, a row writes nothing at all, not even its line end.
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
    // Reads the columns as the screen has them, so that the same call before and after printing
    // shows whether a print changed them.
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

    // Four columns with a minimum of 100 need 400 pixels and the page has 300, so keeping all four
    // inside it takes print widths below the screen minimums.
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
    // The titles are printed after the list's page and must also show four columns while leaving
    // the screen layout alone.
    header.PrintPage(nullptr, &headerPage, titles.env, page);
    EXPECT_EQ(titles.device.CallsNamed("DrawText").size(), 4u);
    EXPECT_EQ(screen(), before);
}

namespace {

// A header whose column 9 shows dates.
class KnownTextsHeader : public CPListHeaderView {
public:
    using CPListHeaderView::CPListHeaderView;
    // Adds the digit forms of a sample date for column 9 and nothing for other ids.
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
    // Ignores the row, so every row prints the same texts and a text shown whole in both rows is
    // drawn twice. An id absent from the map gives an empty text.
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
    // At 5 pixels a character the label takes 210 and the figure 85, so together they pass 250 and
    // the label is cut. The title "Affectation" takes 55 more: with it the three come to 350
    // before any margins, too wide for 330 but not for 400. At 200, the date and the two figures
    // alone take 40, 85 and 85, or 210, so only a smaller print keeps them whole.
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
            // A call's x is relative to its origin, so the two are added before the text's width.
            // One pixel past the page width is allowed.
            EXPECT_LE(call.originX + call.args[0] + width, c.pageWidth + 1) << call.text;
        }
        for (const auto& [id, title, text] : c.columns) {
            const bool leftOff = std::find(c.leftOff.begin(), c.leftOff.end(), id) != c.leftOff.end();
            // An empty text gives no drawing call to look for, and neither does a column that left
            // the page.
            if (text.empty() || leftOff)
                continue;
            // The label alone may be cut, and then it must still show four letters before the
            // three dots and begin as the full text does. The first check is exact: whole in both
            // rows if, and only if, the case says so.
            if (id == 1) {
                // Whole, or cut with its mark after a few letters at least.
                bool shown = drawn[label] == 2;
                EXPECT_EQ(shown, c.labelWhole);
                for (const auto& [printed, count] : drawn)
                    shown = shown || (printed.size() >= 7 && printed.ends_with("...") &&
                                      label.starts_with(printed.substr(0, printed.size() - 3)));
                EXPECT_TRUE(shown);
            } else {
                // Dates and figures must appear uncut in both rows, whatever the page width.
                EXPECT_EQ(drawn[text], 2) << text;
            }
        }
        RecordedEnv titles;
        CPPrintPage headerPage(&titles.env, 1, 1, 1);
        header.PrintPage(nullptr, &headerPage, titles.env, page);
        // A column left off the page loses its title too: three columns with one left off print
        // two titles.
        EXPECT_EQ(titles.device.CallsNamed("DrawText").size(), c.columns.size() - c.leftOff.size());
        EXPECT_EQ(smaller, c.smaller);
    }
}

namespace {

// Rows of texts by row and column id, printed at one size; column 5 prints blank (its letters
// serve the rows' text forms only). What each drawn cell printed is kept by row and column.
class RowsList : public CPListWithHeaderView {
public:
    RowsList(port::gui::ViewWindow* parent, CPListHeaderView* header,
             std::vector<std::map<int16_t, std::string>> rows, int16_t size)
        : CPListWithHeaderView(parent, {0, 20, 400, 200}, 2), mHeader(header), mRows(std::move(rows)),
          mSize(size)
    {
        // The array supplies the number of rows only; its items are one byte each and their
        // content is not used. The texts come from mRows.
        for (size_t n = 0; n < mRows.size(); ++n)
            mArray.AppendItem("x");
        SetArray(&mArray);
    }
    CPListHeaderView* GetHeaderView() override { return mHeader; }
    // Gives the size that PrepareRowStyle sets, so that the size reported for the cells and the
    // one used for drawing agree.
    int16_t GetCellTextSize() override { return mSize; }
    void PrepareRowStyle(CPGraphicEnv& env, int32_t) override
    {
        // Resets first and sets the style after, as a reset in second place could undo it.
        ResetGraphicEnv(env);
        SetTextStyle(env, kFontIdGeneva, mSize, 0, 0);
    }
    // Rows count from 1 and the vector from 0. A row outside the vector throws, while a missing
    // column id gives an empty text.
    Str255& GetCellText(int32_t row, int16_t columnId, Str255& text) override
    {
        text = Str255::FromUtf8(mRows.at(size_t(row - 1))[columnId]);
        return text;
    }
    // Empties column 5 for print only; GetCellText still returns its letter, so the column has
    // text in the rows but none on paper.
    Str255& GetPrintCellText(int32_t row, int16_t columnId, Str255& text) override
    {
        if (columnId == kBlankOnPaper) {
            text.InitEmpty();
            return text;
        }
        return GetCellText(row, columnId, text);
    }
    void DrawCell(CPGraphicEnv& env, int32_t row, int16_t columnId, const Rect& cell, uint16_t flags,
                  bool selected) override
    {
        // Returns before anything is recorded, so column 5 adds neither a printed text nor a lower
        // bottom while printing.
        if (columnId == kBlankOnPaper && IsPrinting())
            return;
        // Needs env.device to be a RecordingContext, as the cast does not check it.
        auto* device = static_cast<port::gui::RecordingContext*>(env.device);
        const size_t before = device->CallsNamed("DrawText").size();
        CPListWithHeaderView::DrawCell(env, row, columnId, cell, flags, selected);
        const auto calls = device->CallsNamed("DrawText");
        // Takes the last text drawn by this cell, or an empty one if the count of calls did not
        // grow. For a cell drawn in several calls, only the final one is kept.
        printed[{row, columnId}] = calls.size() > before ? calls.back().text : "";
        lowest = std::max(lowest, cell.bottom);
    }

    static constexpr int16_t kBlankOnPaper = 5;
    std::map<std::pair<int32_t, int16_t>, std::string> printed;
    int16_t lowest = 0; // the lowest printed cell's bottom

private:
    CPListHeaderView* mHeader;
    std::vector<std::map<int16_t, std::string>> mRows;
    int16_t mSize;
    CPBroadcastArray mArray{1};
};

} // namespace

// Rows whose names share a long beginning, beside figures of ten digits, printed at sizes 9,
// 12 and 14 on pages of several widths: any two cells of a column whose texts differ print
// differently (a cut text keeps what tells it from the others of its column, the name from
// its start, the file from its end), and a column blank on every printed row leaves the page
// before any text is cut.
TEST(ListWithHeaderPrinting, CutTextsStayAsDistinctAsTheirCells)
{
    // The texts are chosen to clash when cut. In column 2, the third row is the beginning of the
    // first two, which differ only in their last word. In column 4, rows 1 and 2 differ near the
    // end and rows 1 and 4 in the year before it, so keeping the end alone is not always enough.
    // Rows 1 and 3 share their texts in columns 1 and 4 and are not compared there.
    const std::vector<std::map<int16_t, std::string>> rows = {
        {{1, "Compte chèque Monsieur"},
         {2, "Prélèvement assurance habitation janvier"},
         {3, "-9 876 543 210,98"},
         {4, "Banque\\Relevés\\2026\\Monsieur.TEL"},
         {5, "T"}},
        {{1, "Compte chèque Madame"},
         {2, "Prélèvement assurance habitation février"},
         {3, "-1 517 479,55"},
         {4, "Banque\\Relevés\\2026\\Madame.TEL"},
         {5, "E"}},
        {{1, "Compte chèque Monsieur"},
         {2, "Prélèvement assurance habitation"},
         {3, "1 234 567 890,12"},
         {4, "Banque\\Relevés\\2026\\Monsieur.TEL"},
         {5, "P"}},
        {{1, "Compte chèque"},
         {2, "Virement"},
         {3, "12,00"},
         {4, "Banque\\Relevés\\2025\\Monsieur.TEL"},
         {5, "T"}},
    };
    for (const int16_t size : {9, 12, 14}) {
        for (const int16_t pageWidth : {260, 360, 480, 640}) {
            SCOPED_TRACE("size " + std::to_string(size) + ", page " + std::to_string(pageWidth));
            std::unique_ptr<port::gui::ViewWindow> top = MakeTopWindow(900, 600);
            CPListHeaderView header{top.get(), {0, 0, 800, 20}, 1};
            header.AddColumn(1, true, 60, 10, 500, Str255::FromUtf8("Compte").GetPtr(), kColumnFixed);
            header.AddColumn(2, true, 60, 10, 500, Str255::FromUtf8("Libellé").GetPtr(), kColumnStretching);
            header.AddColumn(3, true, 60, 10, 500, Str255::FromUtf8("Montant").GetPtr(), kColumnAlignRight);
            header.AddColumn(4, true, 60, 10, 500, Str255::FromUtf8("Fichier").GetPtr(),
                             kColumnFixed | kColumnTruncateStart);
            header.AddColumn(RowsList::kBlankOnPaper, true, 20, 10, 500, Str255::FromUtf8("").GetPtr(),
                             kColumnFixed);
            header.FrameResized(800, 20);
            RowsList list{top.get(), &header, rows, size};

            RecordedEnv recorded;
            CPPrintPage first(&recorded.env, 1, 1, 1);
            list.PrintPage(nullptr, &first, recorded.env, Rect{0, 0, 400, pageWidth});
            bool cut = false;
            for (int16_t id = 1; id <= 4; ++id) {
                for (int32_t a = 1; a <= int32_t(rows.size()); ++a) {
                    const std::string printedA = list.printed[std::pair{a, id}];
                    // Compared in Str255 form, since the recorded texts come from such strings and
                    // accented letters need not have the same bytes in UTF-8. Any difference from
                    // the whole text counts as a cut.
                    cut = cut || printedA != Str255::FromUtf8(rows[size_t(a - 1)].at(id)).View();
                    // Starts after a, so the pairs of rows are taken once each: six pairs for four
                    // rows. Equal source texts are skipped, as they may print alike.
                    for (int32_t b = a + 1; b <= int32_t(rows.size()); ++b)
                        if (const std::string printedB = list.printed[std::pair{b, id}];
                            rows[size_t(a - 1)].at(id) != rows[size_t(b - 1)].at(id)) {
                            EXPECT_NE(printedA, printedB)
                                << "column " << id << ": " << rows[size_t(a - 1)].at(id) << " / "
                                << rows[size_t(b - 1)].at(id);
                        }
                }
            }
            // Applies only when some text was not printed whole; with room for everything, the
            // blank column may stay on the page.
            if (cut) {
                for (const auto& [id, width] : header.GetPrintWidths())
                    EXPECT_NE(id, RowsList::kBlankOnPaper) << "texts cut beside a column blank on paper";
            }
        }
    }
}

// A printed page of rows ends with its last whole row: the frame and the grid lines stop at its
// line, leaving no sliver of an empty row under it, whatever room the page has left.
TEST(ListWithHeaderPrinting, ThePageFrameEndsAtTheLastWholeRow)
{
    const std::vector<std::map<int16_t, std::string>> rows(40, {{1, "Loyer"}, {2, "-1 517 479,55"}});
    for (const int16_t size : {9, 12, 14}) {
        // Six heights, 200 to 215 in steps of 3, leave different amounts of room below the last
        // whole row, at each of the three sizes.
        for (int16_t height = 200; height < 216; height += 3) {
            SCOPED_TRACE("size " + std::to_string(size) + ", height " + std::to_string(height));
            std::unique_ptr<port::gui::ViewWindow> top = MakeTopWindow(900, 600);
            CPListHeaderView header{top.get(), {0, 0, 800, 20}, 1};
            header.AddColumn(1, true, 120, 10, 500, Str255::FromUtf8("Libellé").GetPtr(), kColumnStretching);
            header.AddColumn(2, true, 120, 10, 500, Str255::FromUtf8("Montant").GetPtr(), kColumnAlignRight);
            header.FrameResized(800, 20);
            RowsList list{top.get(), &header, rows, size};
            list.SetGridLines(true);
            RecordedEnv recorded;
            CPPrintPage first(&recorded.env, 1, 1, 1);
            list.PrintPage(nullptr, &first, recorded.env, Rect{10, 0, int16_t(10 + height), 400});
            // At least one cell must have been printed below the page's top of 10; otherwise the
            // comparison at the end would say nothing.
            ASSERT_GT(list.lowest, 10);
            int32_t lowestLine = 0;
            for (const auto& call : recorded.device.CallsNamed("LineTo"))
                lowestLine = std::max(lowestLine, LineBox(call.args[0], call.args[1] + call.originY,
                                                          call.args[2], call.args[3] + call.originY)
                                                          .bottom -
                                                      1);
            // A bottom is the first line outside its box, so both sides are brought to the last
            // pixel inside: a cell ending at 202 needs its lowest line at 201.
            EXPECT_EQ(lowestLine, list.lowest - 1);
        }
    }
}

// A column whose one short text is on every row, beside a label wider than the page on most:
// the printed fit gives that column its whole text and the label the rest (the fewest printed
// lines), not one common width that wraps both on every row.
TEST(ListWithHeaderPrinting, TheFitGivesRoomWhereTheTextsNeedIt)
{
    const std::string account = "Compte chèque Monsieur";
    // Rows with n divisible by 4, 75 of the 300, get the long label, and the other 225 a short
    // one. The account text is the same on all of them, so a narrow account column would cost a
    // second line on every row.
    std::vector<std::map<int16_t, std::string>> rows;
    for (int n = 0; n < 300; ++n)
        rows.push_back({{1, n % 4 == 0 ? "Remise de chèques clients Durand Fontaine Wissembourg pour la facture "
                                         "de novembre " + std::to_string(n)
                                       : "Boulangerie " + std::to_string(n)},
                        {2, account},
                        {3, "-1 517,55"}});
    const struct Case {
        int16_t size, pageWidth;
    } cases[] = {{9, 290}, {9, 300}, {12, 390}, {12, 400}};
    for (const Case& c : cases) {
        SCOPED_TRACE("size " + std::to_string(c.size) + ", page " + std::to_string(c.pageWidth));
        std::unique_ptr<port::gui::ViewWindow> top = MakeTopWindow(900, 600);
        CPListHeaderView header{top.get(), {0, 0, 800, 20}, 1};
        header.AddColumn(1, true, 120, 10, 500, Str255::FromUtf8("Libellé").GetPtr(), kColumnStretching);
        header.AddColumn(2, true, 60, 10, 500, Str255::FromUtf8("Compte").GetPtr(), kColumnFixed);
        header.AddColumn(3, true, 60, 10, 500, Str255::FromUtf8("Montant").GetPtr(), kColumnAlignRight);
        header.FrameResized(800, 20);
        RowsList list{top.get(), &header, rows, c.size};
        int16_t across = 0, down = 0;
        bool acrossFirst = false;
        // Counting the pages is enough to fit the columns; no page is printed here, and the print
        // widths are read from the header afterwards.
        list.CountPages(Rect{0, 0, 800, c.pageWidth}, across, down, acrossFirst);
        ScreenMeasuringEnv measuring;
        SetTextStyle(measuring.Env(), kFontIdGeneva, c.size, 0, 0);
        // Measures the account text in the same font and size as the rows and adds 10 pixels, the
        // least the column must have to show it whole.
        const int32_t whole = StringWidth(measuring.Env(), Str255::FromUtf8(account).GetPtr()) + 10;
        // Stays 0 if column 2 is missing from the print widths, so a column dropped from the page
        // fails the check too.
        int16_t accountWidth = 0;
        for (const auto& [id, width] : header.GetPrintWidths())
            if (id == 2)
                accountWidth = width;
        EXPECT_GE(accountWidth, whole);
        // The short labels' rows print on one line.
        const int16_t base = 20;
        // Rows 2 to 4 are n 1 to 3, the first ones with short labels. A height equal to the base
        // passed in means a single line; row 1 has the long label and is left out.
        for (int32_t row = 2; row <= 4; ++row)
            EXPECT_EQ(list.PrintedRowHeight(row, base), base) << row;
    }
}

// The preview of a long list shows page 1 once its rows are laid out and counts the rest after
// it, in steps: the pages it ends with are those a print counts at once, row for row.
TEST(ListWithHeaderPrinting, APreviewShowsPageOneFirstAndCountsThePagesAPrintCounts)
{
    // Set up before the page format and the preview, and destroyed after them.
    port::gui::ScriptedPrinters printers{{port::gui::kPdfWriterName}};
    std::vector<std::map<int16_t, std::string>> rows;
    // Every fifth label is long, so row heights can differ and the page count depends on how the
    // rows are laid out, not just on their number.
    for (int n = 0; n < 6000; ++n)
        rows.push_back({{1, n % 5 == 0 ? "Remise de chèques clients Durand Fontaine Wissembourg " + std::to_string(n)
                                       : "Boulangerie " + std::to_string(n)},
                        {2, "-1 517,55"}});
    std::unique_ptr<port::gui::ViewWindow> top = MakeTopWindow(900, 600);
    CPListHeaderView header{top.get(), {0, 0, 800, 20}, 1};
    header.AddColumn(1, true, 120, 10, 500, Str255::FromUtf8("Libellé").GetPtr(), kColumnStretching);
    header.AddColumn(2, true, 60, 10, 500, Str255::FromUtf8("Montant").GetPtr(), kColumnAlignRight);
    header.FrameResized(800, 20);
    RowsList list{top.get(), &header, rows, 12};
    CPPrintFormat format;
    const Rect pageRect = format.GetPrintedPageRect();
    int16_t across = 0, down = 0;
    bool acrossFirst = false;
    // Counts everything in one go first. The result and the row heights taken below are what the
    // stepwise count has to match.
    list.CountPages(pageRect, across, down, acrossFirst);
    // Makes sure the list is long enough that fewer than three pages, seen later, means a count
    // still under way.
    ASSERT_GT(down, 20);
    std::vector<int16_t> heights;
    // Taken before the preview exists, because the preview works on the same list and lays its
    // rows out again.
    for (int32_t row = 1; row <= list.GetRowCount(); ++row)
        heights.push_back(list.PrintedRowHeight(row, 20));

    CPPrintPreview preview(0, &list, format, Str255::FromUtf8("Aperçu"));
    // Returns with page 1 recorded and the count unfinished, so a first picture is there without
    // waiting for all 6000 rows.
    preview.RecordPages();
    EXPECT_TRUE(preview.IsCounting());
    EXPECT_LT(preview.GetPageCount(), 3);
    EXPECT_NE(preview.GetPicture(1), nullptr);
    // The rest is counted in steps between the program's events, with nobody paging.
    ASSERT_TRUE(WaitUntil([&] { return !preview.IsCounting(); }, "the preview's count",
                          [] { port::gui::RunPostedTasks(); }));
    // The page total alone could agree by chance, so the loop below also compares the height of
    // every row and stops at the first that differs.
    EXPECT_EQ(preview.GetPageCount(), down);
    for (int32_t row = 1; row <= list.GetRowCount(); ++row)
        ASSERT_EQ(list.PrintedRowHeight(row, 20), heights[size_t(row - 1)]) << row;
}
