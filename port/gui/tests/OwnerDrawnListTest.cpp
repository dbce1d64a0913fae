/*
 * Runs an owner-drawn list without a parent and checks painting, clicks, keys and selection
 * through what the list tells its handler and what its queries answer. RowLog makes rows ten
 * pixels high and keeps the positions drawn and pressed. The second test compares NextSelected
 * with a plain scan of IsSelected after groups of changes.
 */
#include "port/gui/OwnerDrawnList.h"
#include "port/gui/RecordingContext.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class RowLog : public port::gui::OwnerDrawnListHandler {
public:
    int32_t ItemHeight() override { return 10; }
    void DrawItem(port::gui::DrawContext&, int32_t position, const port::gui::DeviceRect&, bool,
                  bool) override
    {
        drawn.push_back(position);
    }
    void ItemPressed(int32_t, bool, int32_t position, int32_t, int32_t y) override
    {
        pressed = position;
        pressedY = y;
    }
    std::vector<int32_t> drawn;
    int32_t pressed = -2;
    int32_t pressedY = -1;
};

} // namespace

TEST(OwnerDrawnList, DrawsVisibleRowsAndSelectsOnClicks)
{
    RowLog log;
    port::gui::OwnerDrawnList list(nullptr, {0, 0, 100, 50}, &log);
    list.SetItemCount(1000);
    list.SetTopIndex(500);
    list.Window().PaintNow(true);
    EXPECT_EQ(log.drawn, (std::vector<int32_t>{500, 501, 502, 503, 504, 505}));

    // With rows of 10 pixels, y = 23 falls in row 500 + 2, and the handler gets the y within that
    // row, 3.
    list.Window().SendMouseDown(port::gui::kMouseLeft, false, 5, 23);
    EXPECT_EQ(log.pressed, 502);
    EXPECT_EQ(log.pressedY, 3);
    EXPECT_TRUE(list.IsSelected(502));
    list.Window().SendKey(port::gui::kKeyDown);
    EXPECT_EQ(list.NextSelected(0), 503);
    EXPECT_EQ(list.CountSelected(), 1);
    list.Window().SendKey(port::gui::kKeyEnd);
    EXPECT_EQ(list.NextSelected(0), 999);
    // Five whole rows fit in 50 pixels, so the last top row is 1000 - 5 = 995. Deleting row 999
    // lowers it to 994 and leaves nothing selected.
    EXPECT_EQ(list.GetTopIndex(), 995);
    list.DeleteItem(999);
    EXPECT_EQ(list.CountSelected(), 0);
    EXPECT_EQ(list.GetTopIndex(), 994);
}

// The next selected row is the first selected at or after the start, whichever way rows were
// selected, rows were inserted or removed.
TEST(OwnerDrawnList, NextSelectedIsTheFirstSelectedFromTheStart)
{
    RowLog log;
    port::gui::OwnerDrawnList list(nullptr, {0, 0, 100, 50}, &log);
    list.SetItemCount(300);
    auto check = [&](const char* step) {
        // Starts run from before the first row to past the last: negative ones count as row 0, and
        // those past the end must give -1.
        for (int32_t from = -2; from <= list.GetItemCount() + 1; ++from) {
            int32_t expected = -1;
            for (int32_t at = std::max(from, 0); at < list.GetItemCount() && expected < 0; ++at)
                if (list.IsSelected(at))
                    expected = at;
            ASSERT_EQ(list.NextSelected(from), expected) << step << " from " << from;
        }
    };
    check("none");
    list.SetSelected(0, true);
    list.SetSelected(299, true);
    list.SetSelected(17, true);
    check("first, last and one");
    list.SetSelected(17, false);
    list.InsertItems(5, 3);
    list.DeleteItem(0);
    check("inserted and removed");
    list.SelectAll(true);
    list.SetSelected(100, false);
    check("all but one");
    list.SetItemCount(40);
    check("fewer rows");
}
