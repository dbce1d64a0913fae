/*
 * Checks a list view over an array of letters: keys, wheel, clicks, moving rows, printing,
 * painting and drags. The test list overrides row drawing to log row numbers, so painted and
 * printed rows can be compared without looking at pixels. Each letter is one row, which makes the
 * order after a move readable as a string. Selection positions start at 0, while drawn and visible
 * rows start at 1.
 */
#include "ui/views/CPListView.h"
#include "foundation/CPBroadcastArray.h"
#include "foundation/SystemUtilities.h"
#include "port/gui/SystemColors.h"
#include "ui/views/CPPrintPage.h"
#include "ui/views/ShapeDrawing.h"
#include "ui/views/tests/ViewTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// A list over an array of letters that logs the rows it draws.
class LetterList : public CPListView {
public:
    using CPListView::CPListView;
    void DrawRow(CPGraphicEnv&, int32_t row, const Rect&, bool) override { drawn.push_back(row); }
    void SelectionChanged() override { ++selectionChanges; }
    std::vector<int32_t> drawn;
    int selectionChanges = 0;
};

struct ListViewFixture : ::testing::Test {
    std::unique_ptr<port::gui::ViewWindow> top = MakeTopWindow();
    // Declared before the list, so the array outlives the view bound to it.
    CPBroadcastArray letters{1};
    LetterList list{top.get(), {0, 0, 300, 120}, 1};

    // Appends first and binds last, so the list takes its row count from an array that is already
    // full.
    void Fill(std::string_view text)
    {
        for (char c : text)
            letters.AppendItem(&c);
        list.SetArray(&letters);
    }
    std::string Letters()
    {
        std::string text;
        for (uint32_t i = 1; i <= letters.GetCount(); ++i) {
            char c = 0;
            letters.GetItemAt(i, &c);
            text += c;
        }
        return text;
    }
    std::vector<int32_t> Selection()
    {
        std::vector<int32_t> positions;
        list.CollectSelection(positions);
        return positions;
    }
};

} // namespace

TEST_F(ListViewFixture, KeysMoveTheSelection)
{
    Fill("ABCDEFGHIJKLMNOPQRSTUVWXYZ"); // a page holds 10 rows of 12 pixels
    struct Case {
        std::vector<int32_t> before;
        uint8_t key;
        int32_t modifiers;
        std::vector<int32_t> after;
    };
    // With nothing selected, Up picks the first row and Down the last, 25. Shift adds the
    // neighbouring row and keeps the old ones. A page moves by 10 rows, so 3 goes to 13, while 22
    // and 5 stop at the ends, 25 and 0.
    const Case cases[] = {
        {{}, port::gui::kKeyUp, 0, {0}},
        {{}, port::gui::kKeyDown, 0, {25}},
        {{0}, port::gui::kKeyUp, kModifierShift, {0}},
        {{3}, port::gui::kKeyUp, kModifierShift, {2, 3}},
        {{3, 4}, port::gui::kKeyDown, kModifierShift, {3, 4, 5}},
        {{25}, port::gui::kKeyDown, kModifierShift, {25}},
        {{25}, port::gui::kKeyPageDown, 0, {25}},
        {{3}, port::gui::kKeyPageDown, 0, {13}},
        {{22}, port::gui::kKeyPageDown, 0, {25}},
        {{5}, port::gui::kKeyPageUp, 0, {0}},
    };
    for (const Case& c : cases) {
        // Clears what the previous case selected, as the cases share one list.
        list.SelectAll(false);
        for (int16_t p : c.before)
            list.SelectRow(p, true);
        // The key counts as handled even when the selection is already at an end and cannot move.
        EXPECT_TRUE(list.HandleKeyDown(c.key, c.modifiers));
        EXPECT_EQ(Selection(), c.after) << int(c.key);
    }
    EXPECT_FALSE(list.HandleKeyDown('A', 0));
    list.HandleKeyDown(port::gui::kKeyEnd, 0);
    EXPECT_EQ(list.GetLastVisibleRow(), 26);
}

TEST_F(ListViewFixture, WheelMovesTheTopRowBothWays)
{
    Fill("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    // A negative amount moves down the list: -3 takes the top row from 1 to 4. The wheel message
    // of 120 then moves one row back up, and a scroll of 10 from row 3 stops at row 1.
    list.WheelScroll(0, 0, true, -3, 0);
    EXPECT_EQ(list.GetFirstVisibleRow(), 4);
    list.GetControl().Window().SendWheel(120);
    EXPECT_EQ(list.GetFirstVisibleRow(), 3);
    list.WheelScroll(0, 0, true, 10, 0);
    EXPECT_EQ(list.GetFirstVisibleRow(), 1);
}

TEST_F(ListViewFixture, SelectedRowsMoveBeforeTheTarget)
{
    Fill("ABCDE");
    list.SelectRow(1, true);
    list.SelectRow(4, true);
    // The target is position 3, the letter D, counted before anything moves. B and E leave their
    // places, A, C and D remain, and the two go in before D in their own order.
    list.MoveSelectedRowsTo(3);
    EXPECT_EQ(Letters(), "ACBED");
    EXPECT_FALSE(list.HasSelection());
}

TEST_F(ListViewFixture, PagesPrintTheirOwnRows)
{
    Fill("ABCDEFGHIJKLMNOPQRSTUVWXY"); // 25 rows
    // At 14 pixels a row, 140 pixels hold 10 rows, so 25 rows need three pages and the third
    // prints rows 21 to 25.
    const Rect page{0, 0, 140, 200};   // 10 printed rows of 14
    int16_t across = 0, down = 0;
    bool acrossFirst = true;
    list.CountPages(page, across, down, acrossFirst);
    EXPECT_EQ(across, 1);
    EXPECT_EQ(down, 3);
    EXPECT_FALSE(acrossFirst);

    RecordedEnv recorded;
    CPPrintPage third(&recorded.env, 3, 1, 3);
    // Drops rows logged earlier, so that the log holds this page alone.
    list.drawn.clear();
    list.PrintPage(nullptr, &third, recorded.env, page);
    EXPECT_EQ(list.drawn, (std::vector<int32_t>{21, 22, 23, 24, 25}));

    // A page too short for one row still prints one.
    const Rect tiny{0, 0, 5, 200};
    list.CountPages(tiny, across, down, acrossFirst);
    EXPECT_EQ(down, 25);
}

TEST_F(ListViewFixture, OnlyVisibleRowsArePaintedAndSeparatorsReach2000)
{
    for (int i = 0; i < 3000; ++i) {
        char c = 'a';
        letters.AppendItem(&c);
    }
    list.SetArray(&letters);
    list.SetSeparatorLines(true);
    list.PaintNow();
    // The frame of 120 pixels holds ten rows of 12. One more is drawn after them, and the rest of
    // the 3000 must not be.
    EXPECT_EQ(list.drawn.size(), 11u);
    // Separators run to the right edge, and at least to 2000.
    struct Exposed : LetterList {
        using CPListView::DrawItem;
        using LetterList::LetterList;
    } exposed(top.get(), {0, 0, 10, 10}, 3);
    exposed.SetSeparatorLines(true);
    // The separator's pixels are those of a line from 0 to its end (the end left out), in the
    // button-face colour, and the pen stands at its end.
    const uint32_t face = port::gui::GetSystemColor(port::gui::kColorButtonFace);
    for (auto [right, end] : {std::pair{300, 2000}, std::pair{2500, 2500}}) {
        // Both images are 8 pixels wider than the line's end, so a separator that runs too far is
        // caught as well as one that stops short. The row is 12 high, which puts the line at y 11.
        ImageEnv drawn(end + 8, 12), line(end + 8, 12);
        exposed.DrawItem(drawn.device, 0, {0, 0, right, 12}, false, true);
        SetForeToSystemColor(line.env, port::gui::kColorButtonFace);
        ::MoveTo(line.env, 0, 11);
        ::LineTo(line.env, int16_t(end), 11);
        for (int32_t x = 0; x < end + 8; ++x)
            ASSERT_EQ(drawn.At(x, 11) == face, line.At(x, 11) == face) << "x " << x << " end " << end;
        int32_t x = 0, y = 0;
        drawn.device.GetPenPosition(x, y);
        EXPECT_EQ(std::pair(x, y), std::pair(end, 11));
    }
}

TEST_F(ListViewFixture, DragsFromElsewhereAreRefused)
{
    Fill("ABC");
    list.SetReorderByDrag(true);
    // Reordering is on, but no datum of this list's own is found in the drag, so it is refused.
    EXPECT_FALSE(list.DragIsAcceptable(1, 1));
    // A drop target that finds this list's own 'Self' datum accepts it, another list's not.
    struct Finding : LetterList {
        using LetterList::LetterList;
        // Answers only for the 4-byte 'Self' flavor, with whatever id the test has put in datum.
        // The three checks below then vary one thing at a time: another list's id, this list's id,
        // and its own id with reordering off.
        bool GetFlavorData(DragReference, int32_t, FourCharCode type, int32_t size, void* data) override
        {
            if (type != kFlavorSelf || size != 4)
                return false;
            std::memcpy(data, &datum, 4);
            return true;
        }
        uint32_t datum = 0;
    } finding(top.get(), {0, 0, 10, 10}, 2);
    finding.SetReorderByDrag(true);
    finding.datum = list.GetObjectId();
    EXPECT_FALSE(finding.DragIsAcceptable(1, 1));
    finding.datum = finding.GetObjectId();
    EXPECT_TRUE(finding.DragIsAcceptable(1, 1));
    finding.SetReorderByDrag(false);
    EXPECT_FALSE(finding.DragIsAcceptable(1, 1));
}

TEST_F(ListViewFixture, ClicksSelectAndSelectAllIsACommand)
{
    Fill("ABCDE");
    // At 12 pixels a row, y 30 falls in the third row, which is position 2.
    list.GetControl().Window().SendMouseDown(port::gui::kMouseLeft, false, 5, 30);
    EXPECT_EQ(Selection(), (std::vector<int32_t>{2}));
    EXPECT_GE(list.selectionChanges, 1);
    bool enabled = false;
    EXPECT_TRUE(list.FindCommandStatus(kCmdSelectAll, &enabled, nullptr));
    EXPECT_TRUE(enabled);
    list.ObeyCommand(kCmdSelectAll);
    EXPECT_EQ(Selection().size(), 5u);
}
