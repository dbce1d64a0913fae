#include "port/gui/OwnerDrawnList.h"
#include "port/gui/RecordingContext.h"

#include <gtest/gtest.h>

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

    list.Window().SendMouseDown(port::gui::kMouseLeft, false, 5, 23);
    EXPECT_EQ(log.pressed, 502);
    EXPECT_EQ(log.pressedY, 3);
    EXPECT_TRUE(list.IsSelected(502));
    list.Window().SendKey(port::gui::kKeyDown);
    EXPECT_EQ(list.NextSelected(0), 503);
    EXPECT_EQ(list.CountSelected(), 1);
    list.Window().SendKey(port::gui::kKeyEnd);
    EXPECT_EQ(list.NextSelected(0), 999);
    EXPECT_EQ(list.GetTopIndex(), 995);
    list.DeleteItem(999);
    EXPECT_EQ(list.CountSelected(), 0);
    EXPECT_EQ(list.GetTopIndex(), 994);
}
