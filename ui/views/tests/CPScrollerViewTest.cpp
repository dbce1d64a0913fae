/*
 * Exercises the scroller that drives a hosted scrolling view and the divider that shares space
 * between two panes. The scroller asks its view for image and visible sizes, sets its bars from
 * them, and turns scroll messages into moves of the view. The divider follows a scripted drag and
 * then resizes and moves its neighbours. Views are built as children of a top window, which is
 * created first and so outlives them.
 */
#include "port/gui/MouseTracking.h"
#include "ui/views/CPViewDivider.h"
#include "ui/views/tests/ScrollingTestViews.h"
#include "ui/views/tests/ViewTestSupport.h"

#include <gtest/gtest.h>

TEST(ScrollerView, BarsFollowTheImage)
{
    auto top = MakeTopWindow();
    HostingScroller scroller(top.get(), {0, 0, 400, 600});
    // The image is given as top, left, bottom, right, the scroller bounds as left, top, right,
    // bottom. The image is thus 1000 wide and 500 high in a 400 by 600 client: only the horizontal
    // bar (true) is needed, with range 0 to 999 and page 400.
    scroller.view->SetImage({0, 0, 500, 1000}, false);
    scroller.Update();
    port::gui::ViewWindow& window = scroller.GetViewWindow();
    ASSERT_TRUE(window.IsScrollBarShown(true));
    EXPECT_FALSE(window.IsScrollBarShown(false));
    int32_t minimum = -1, maximum = -1, page = -1;
    ASSERT_TRUE(window.GetScrollRange(true, minimum, maximum, page));
    EXPECT_EQ(minimum, 0);
    EXPECT_EQ(maximum, 999);
    EXPECT_EQ(page, 400);

    // A client smaller than the bars hides both.
    scroller.ResizeTo(10, 10, true);
    EXPECT_FALSE(window.IsScrollBarShown(true));
    EXPECT_FALSE(window.IsScrollBarShown(false));
}

TEST(ScrollerView, LineStepsStayInsideTheImage)
{
    auto top = MakeTopWindow();
    HostingScroller scroller(top.get(), {0, 0, 100, 100});
    HostedView& view = *scroller.view;
    view.SetImage({0, 0, 300, 400}, false);
    scroller.Update();
    // The vertical code sits in the high byte and the horizontal one in the low byte; kScrollNone
    // keeps the other axis still.
    const int32_t down = (port::gui::kScrollLineDown << 8) | kScrollNone;
    const int32_t up = (port::gui::kScrollLineUp << 8) | kScrollNone;
    scroller.OnScroll(up, 0, true);
    int32_t h = 0, v = 0;
    scroller.GetScrollPositionLong(h, v);
    EXPECT_EQ(v, 0);
    // The image is 300 high, so 299 is the last position and a further step down must not pass it.
    view.ScrollTo(0, 299, false);
    scroller.OnScroll(down, 0, true);
    scroller.GetScrollPositionLong(h, v);
    EXPECT_EQ(v, 299);

    // The horizontal line step is the unit; the vertical one is 1 whatever the unit.
    view.ScrollTo(0, 0, false);
    view.SetScrollUnit(10, 10);
    scroller.OnScroll((kScrollNone << 8) | port::gui::kScrollLineDown, 0, true);
    scroller.OnScroll(down, 0, true);
    scroller.GetScrollPositionLong(h, v);
    EXPECT_EQ(h, 10);
    EXPECT_EQ(v, 1);
    EXPECT_FALSE(CPScrollerView(top.get(), {0, 0, 10, 10}, 3).OnScroll(down, 0, true));
}

TEST(ScrollerView, AdjustingDoesNotStartAgain)
{
    // A view whose scroll information asks the scroller to adjust again while it adjusts.
    struct Reentrant : HostedView {
        using HostedView::HostedView;
        void GetHScrollInfoLong(int32_t& image, int32_t& visible, int16_t& unit) override
        {
            // Counted before the nested call, so that a scroller lacking the guard would recurse
            // once and fail the check, not recurse without end.
            ++asked;
            if (asked == 1)
                scroller->AdjustScrollbars();
            HostedView::GetHScrollInfoLong(image, visible, unit);
        }
        int asked = 0;
    };
    auto top = MakeTopWindow();
    HostingScroller scroller(top.get(), {0, 0, 100, 100});
    Reentrant view(&scroller.GetViewWindow(), {0, 0, 100, 100}, 4);
    view.scroller = &scroller;
    scroller.view->scroller = nullptr;
    struct Host : HostingScroller {
        using HostingScroller::HostingScroller;
    };
    // Hands the scroller a view that it neither created nor owns; the view is declared earlier and
    // so outlives it.
    struct Redirect : CPScrollerView {
        Redirect(port::gui::ViewWindow* parent, CPScrollingView* hosted)
            : CPScrollerView(parent, {0, 0, 100, 100}, 5), hosted(hosted)
        {
        }
        CPScrollingView* GetScrollingView() override { return hosted; }
        CPScrollingView* hosted;
    } redirect(top.get(), &view);
    // The nested call must reach the same scroller that is adjusting, or its guard would not be
    // tested.
    view.scroller = &redirect;
    redirect.AdjustScrollbars();
    EXPECT_EQ(view.asked, 1);
}

namespace {

class TestDivider : public CPViewDivider {
public:
    TestDivider(port::gui::ViewWindow* parent, CPPane* first, CPPane* second)
        : CPViewDivider(true, parent, {0, 100, 200, 104}, 9), mFirst(first), mSecond(second)
    {
    }
    CPPane* GetFirstPane() override { return mFirst; }
    CPPane* GetSecondPane() override { return mSecond; }

private:
    CPPane* mFirst;
    CPPane* mSecond;
};

} // namespace

TEST(ViewDivider, DraggingSharesTheSpaceWithinTheMinimums)
{
    // Drag distance, then both expected heights. The two panes share 200: +50 gives 150 and 50,
    // while +100 would leave the second nothing and -90 would leave the first 10, so both stop at
    // a minimum of 30.
    const std::tuple<int32_t, int16_t, int16_t> cases[] = {{50, 150, 50}, {100, 170, 30}, {-90, 30, 170}};
    for (auto [moved, firstHeight, secondHeight] : cases) {
        auto top = MakeTopWindow();
        CPView first(top.get(), {0, 0, 200, 100}, 1);
        CPView second(top.get(), {0, 104, 200, 204}, 2);
        TestDivider divider(top.get(), &first, &second);
        port::gui::ScriptedMouse mouse(0, 500);
        // The whole drag is scripted beforehand because Click follows the mouse to its release
        // before it returns.
        mouse.MoveTo(0, 500 + moved);
        mouse.Release();
        RecordedEnv recorded;
        divider.Click(recorded.env, {}, 1, 1, 0);
        EXPECT_EQ(first.GetHeight(), firstHeight) << moved;
        EXPECT_EQ(second.GetHeight(), secondHeight) << moved;
        // The second pane keeps its bottom edge, so its top moves by the first pane's change: +50
        // takes it from 104 to 154.
        EXPECT_EQ(second.GetViewWindow().GetGeometry().top, 104 + firstHeight - 100) << moved;
        EXPECT_EQ(divider.GetViewWindow().GetGeometry().top, firstHeight) << moved;
    }
}
