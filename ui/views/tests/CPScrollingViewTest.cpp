/*
 * Checks how a scrolling view relates its image, scroll unit and position, and how it uses them
 * for clicks, painting and the wheel. The origin is in image pixels, the position in units, so the
 * origin is the position times the unit. Client coordinates become image coordinates by adding the
 * origin, and drawing goes the opposite way. Most tests share a fixture whose view is 200 wide and
 * 100 high.
 */
#include "ui/views/MFCGraphicContextBuilder.h"
#include "ui/views/ShapeDrawing.h"
#include "ui/views/tests/ScrollingTestViews.h"
#include "ui/views/tests/ViewTestSupport.h"

#include <gtest/gtest.h>

namespace {

struct ScrollingFixture : ::testing::Test {
    std::unique_ptr<port::gui::ViewWindow> top = MakeTopWindow();
    HostedView view{top.get(), {0, 0, 200, 100}, 1};
};

} // namespace

TEST_F(ScrollingFixture, NewViewUnitsAndImage)
{
    Rect image;
    EXPECT_EQ(view.GetImage(image), (Rect{0, 0, 32000, 32000}));
    int16_t h = 0, v = 0;
    view.GetScrollUnit(h, v);
    EXPECT_EQ(h, 1);
    EXPECT_EQ(v, 1);
    // A unit of 0 is taken as 1, since positions counted in units need a nonzero size.
    view.SetScrollUnit(0, 0);
    view.GetScrollUnit(h, v);
    EXPECT_EQ(h, 1);
    EXPECT_EQ(v, 1);

    // Rect runs top, left, bottom, right, so the horizontal origin is 20 and the vertical one 10.
    // Setting an image scrolls to its top left corner.
    view.SetImage({10, 20, 500, 800}, false);
    int16_t oh = 0, ov = 0;
    view.GetScrollOrigin(oh, ov);
    EXPECT_EQ(oh, 20);
    EXPECT_EQ(ov, 10);

    view.SetScrollUnit(8, 16);
    // Positions round down to whole units: 40 / 8 is 5 and 33 / 16 is 2.
    view.SetImage({33, 40, 500, 800}, false);
    view.GetScrollPosition(h, v);
    EXPECT_EQ(h, 5);
    EXPECT_EQ(v, 2);
}

TEST_F(ScrollingFixture, ScrollByStopsAtTheImageEdge)
{
    view.SetImage({0, 0, 300, 500}, false);
    // The limit is the image size less the view size: 500 - 200 = 300 across and 300 - 100 = 200
    // down.
    view.ScrollBy(1000, 1000, false);
    int32_t h = 0, v = 0;
    view.GetScrollOriginLong(h, v);
    EXPECT_EQ(h, 300);
    EXPECT_EQ(v, 200);
    EXPECT_EQ(view.scrolledBy, 1);

    view.ScrollBy(0, 0, false);
    EXPECT_EQ(view.scrolledBy, 1);

    // The image is now smaller than the view on one axis at least (150 against 200 across, 50
    // against 100 down), so no scrolling room is left and both origins stay at 0.
    view.SetImage({0, 0, 50, 150}, false);
    view.ScrollBy(10, 10, false);
    view.GetScrollOriginLong(h, v);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(v, 0);
}

TEST_F(ScrollingFixture, ClicksArriveInImageCoordinates)
{
    view.SetImage({0, 0, 1000, 1000}, false);
    view.ScrollTo(100, 50, false);
    view.GetViewWindow().SendMouseDown(port::gui::kMouseLeft, false, 10, 10);
    // Point holds vertical first: 50 + 10 = 60, then 100 + 10 = 110.
    EXPECT_EQ(view.lastClick, (Point{60, 110}));
    EXPECT_EQ(view.lastCount, 1);
    view.GetViewWindow().SendMouseDown(port::gui::kMouseLeft, true, 10, 10);
    EXPECT_EQ(view.lastCount, 2);
}

TEST_F(ScrollingFixture, PaintsTheWholeImageWithTheVisiblePartAsUpdate)
{
    view.SetImage({0, 0, 1000, 1000}, false);
    view.ScrollTo(100, 50, false);
    view.PaintNow();
    EXPECT_EQ(view.lastFrame, (Rect{0, 0, 1000, 1000}));
    EXPECT_EQ(view.lastUpdate, (Rect{50, 100, 150, 300}));
}

TEST_F(ScrollingFixture, TallImagesKeepThirtyTwoBitPositions)
{
    // Unlike SetImage, the long form takes left, top, right, bottom, so this image is 450000 high.
    // At 15 pixels a unit, position 29990 is origin 449850, far beyond 16 bits.
    view.SetImageLong({0, 0, 1000, 450000}, false);
    view.SetScrollUnit(1, 15);
    view.ScrollTo(0, 29990, false);
    int32_t h = 0, v = 0;
    view.GetScrollOriginLong(h, v);
    EXPECT_EQ(v, 449850);
    view.GetScrollPositionLong(h, v);
    EXPECT_EQ(v, 29990);
    int32_t image = 0, visible = 0;
    int16_t unit = 0;
    view.GetVScrollInfoLong(image, visible, unit);
    EXPECT_EQ(image, 450000);
}

TEST_F(ScrollingFixture, TooLargeOffscreenImageDrawsDirectly)
{
    view.SetImageLong({0, 0, 5000, 5000}, false);
    view.SetOffscreen(true);
    view.PaintNow();
    EXPECT_FALSE(view.HasOffscreen());
    EXPECT_EQ(view.draws, 1);

    view.SetImage({0, 0, 300, 300}, false);
    view.PaintNow();
    // The second paint reuses the offscreen image, so draws rises by only one over the two paints.
    view.PaintNow();
    EXPECT_TRUE(view.HasOffscreen());
    EXPECT_EQ(view.draws, 2);
    // A new image size discards the old image.
    view.SetImageSize(400, 400, false);
    EXPECT_FALSE(view.HasOffscreen());
}

TEST(ScrollingWheel, NotchesScrollByUnits)
{
    auto top = MakeTopWindow();
    HostingScroller scroller(top.get(), {0, 0, 200, 100});
    HostedView& view = *scroller.view;
    view.SetImage({0, 0, 1000, 1000}, false);
    scroller.Update();
    view.ScrollTo(5, 5, false);
    // Wheel delta, modifiers, then the expected position; the cases build on each other from (5,
    // 5). Half a notch (60) moves nothing, -240 moves two units down, and modifier 4 turns the
    // movement sideways.
    const std::tuple<int32_t, uint16_t, int32_t, int32_t> cases[] = {
        {120, 0, 5, 4}, {60, 0, 5, 4}, {-240, 0, 5, 6}, {120, 4, 4, 6}};
    for (auto [delta, modifiers, h, v] : cases) {
        view.GetViewWindow().SendWheel(delta, modifiers);
        int16_t ph = 0, pv = 0;
        view.GetScrollPosition(ph, pv);
        EXPECT_EQ(ph, h) << delta;
        EXPECT_EQ(pv, v) << delta;
    }
    // Without a scroller the wheel is not used.
    HostedView alone(top.get(), {0, 0, 10, 10}, 3);
    EXPECT_FALSE(alone.Wheel(120, 0, 0, 0));
}

TEST_F(ScrollingFixture, BuilderDrawsInScrolledCoordinates)
{
    view.SetImage({0, 0, 1000, 1000}, false);
    view.ScrollTo(100, 50, false);
    {
        MFCGraphicContextBuilder builder(view);
        // One pixel at image row 60, column 110 lands at client (10, 10) once the origin (100, 50)
        // is taken off; its neighbour must stay white.
        PaintRect(*builder.GetGraphicEnv(), {60, 110, 61, 111});
    }
    port::gui::OffscreenImage& image = view.GetViewWindow().RetainedImage();
    EXPECT_EQ(image.Pixel(10, 10), 0x000000u);
    EXPECT_EQ(image.Pixel(11, 10), 0xFFFFFFu);
}
