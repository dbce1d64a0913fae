/*
 * Checks a view's frame, moves, printing state and click tracking against a real top window.
 * Geometry is compared in two forms: DeviceRect runs left, top, right, bottom, while Rect runs
 * top, left, bottom, right. Click tests replay a scripted mouse in screen coordinates while the
 * view receives the same point in its own.
 */
#include "port/gui/MouseTracking.h"
#include "ui/views/CPPrintPage.h"
#include "ui/views/CPView.h"
#include "ui/views/tests/ViewTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

struct PaneFixture : ::testing::Test {
    std::unique_ptr<port::gui::ViewWindow> top = MakeTopWindow();
    // Left 30, top 40, right 130, bottom 90: 100 wide and 50 high, hence the frame {0, 0, 50, 100}
    // in the tests.
    CPView view{top.get(), {30, 40, 130, 90}, 5};
};

} // namespace

TEST_F(PaneFixture, NewPaneAndItsFrame)
{
    EXPECT_FALSE(view.HasFocus());
    EXPECT_FALSE(view.IsPrinting());
    // Starting at 1 proves that GetScrollOrigin writes both zeros.
    int16_t h = 1, v = 1;
    view.GetScrollOrigin(h, v);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(v, 0);
    Rect frame;
    EXPECT_EQ(view.GetFrame(frame), (Rect{0, 0, 50, 100}));

    int16_t across = 0, down = 0;
    bool acrossFirst = false;
    view.CountPages({}, across, down, acrossFirst);
    EXPECT_TRUE(acrossFirst);
    // The base class answers one page and down first, where the view answers across first.
    CPPrintable bare;
    bare.CountPages({}, across, down, acrossFirst);
    EXPECT_EQ(across, 1);
    EXPECT_EQ(down, 1);
    EXPECT_FALSE(acrossFirst);
}

TEST_F(PaneFixture, MovesAndResizesKeepTheOtherValues)
{
    view.MoveBy(0, 0, true);
    EXPECT_EQ(view.GetViewWindow().GetGeometry(), (port::gui::DeviceRect{30, 40, 130, 90}));
    view.MoveBy(5, -10, true);
    EXPECT_EQ(view.GetViewWindow().GetGeometry(), (port::gui::DeviceRect{35, 30, 135, 80}));
    // 100 wide less 100 gives 0.
    view.ResizeBy(-100, 0, true);
    EXPECT_EQ(view.GetWidth(), 0);
    view.ResizeTo(20, 10, true);
    Rect frame;
    EXPECT_EQ(view.GetFrame(frame), (Rect{0, 0, 10, 20}));
    // Top 1, left 2, bottom 11, right 32 come out as {2, 1, 32, 11} in device order.
    view.SetFrame({1, 2, 11, 32}, true);
    EXPECT_EQ(view.GetViewWindow().GetGeometry(), (port::gui::DeviceRect{2, 1, 32, 11}));
}

TEST_F(PaneFixture, PrintingStopsRefreshesAndCountsAsColour)
{
    // The window must start valid, or the refresh checks below would prove nothing.
    view.PaintNow();
    ASSERT_FALSE(view.GetViewWindow().IsInvalid());
    RecordedEnv recorded;
    recorded.device.SetBitsPerPixel(4);
    EXPECT_FALSE(view.IsColorContext(recorded.env));
    CPPrintPage page(&recorded.env, 1, 1, 1);
    view.BeginPrint(nullptr, &page);
    view.RefreshNow();
    EXPECT_FALSE(view.GetViewWindow().IsInvalid());
    // The same 4-bit environment was refused before BeginPrint; printing alone changes the answer.
    EXPECT_TRUE(view.IsColorContext(recorded.env));
    view.EndPrint(nullptr);
    view.RefreshNow();
    EXPECT_TRUE(view.GetViewWindow().IsInvalid());

    Str255 text;
    Rect area;
    EXPECT_FALSE(view.GetTextAt({5, 5}, text, area));
    // Even when no text is found, area is set to the whole frame.
    EXPECT_EQ(area, (Rect{0, 0, 50, 100}));
}

TEST_F(PaneFixture, TrackClickTellsClicksDragsAndLongPresses)
{
    int32_t x = 10, y = 10;
    // The scripts capture x and y by reference and move in screen coordinates, so the conversion
    // has to come first.
    view.GetViewWindow().ClientToScreen(x, y);
    struct Case {
        const char* name;
        int16_t kind;
        int16_t count;
        uint8_t button;
        std::function<void(port::gui::ScriptedMouse&)> script;
        ClickResult expected;
    };
    // A move of 2 pixels still counts as a click and 3 makes a drag, reported without waiting for
    // a release. The rows with empty scripts are settled by kind, count or button, with no mouse
    // step needed.
    const Case cases[] = {
        {"released at once", 1, 1, kMouseLeftPress, [](auto& m) { m.Release(); }, kClickSingle},
        {"moved 2 pixels", 1, 1, kMouseLeftPress, [&](auto& m) { m.MoveTo(x + 2, y - 2), m.Release(); },
         kClickSingle},
        {"moved 3 pixels", 1, 1, kMouseLeftPress, [&](auto& m) { m.MoveTo(x, y + 3); }, kClickDrag},
        {"held", 1, 1, kMouseLeftPress, [](auto& m) { m.Hold(1100), m.Release(); }, kClickLong},
        {"double", 2, 1, kMouseLeftDouble, [](auto&) {}, kClickDouble},
        {"count 2", 1, 2, kMouseLeftPress, [](auto&) {}, kClickMultiple},
        {"right press", 1, 1, kMouseRightPress, [](auto&) {}, kClickDouble},
        {"kind 0", 0, 1, kMouseLeftPress, [](auto&) {}, kClickNothing},
    };
    for (const Case& c : cases) {
        port::gui::ScriptedMouse mouse(x, y);
        c.script(mouse);
        // TrackClick takes no button argument, so the view has to be told beforehand.
        view.SetMouseButton(c.button);
        EXPECT_EQ(view.TrackClick({10, 10}, c.kind, c.count, 0), c.expected) << c.name;
    }
}
