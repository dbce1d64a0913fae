/*
 * Sends mouse presses, keys and paint requests to a small view inside a parent view and checks
 * what reaches each of them. The counting view records its drawings, clicks and keys, and the
 * parent records the keys passed up to it. The fixture builds the window, then the parent, then
 * the view, as each needs the one before.
 */
#include "ui/views/CPView.h"
#include "ui/views/ShapeDrawing.h"
#include "ui/views/tests/ViewTestSupport.h"

#include <gtest/gtest.h>

namespace {

// A view that counts its drawings and clicks and takes the keys it is told to.
class CountingView : public CPView {
public:
    using CPView::CPView;

    void Draw(CPGraphicEnv& env, Rect frame, Rect) override
    {
        ++draws;
        PaintRect(env, frame);
    }
    bool Click(CPGraphicEnv&, Point where, int16_t kind, int16_t count, int32_t) override
    {
        clicks.push_back({where, kind, count});
        return true;
    }
    bool HandleKeyDown(uint8_t key, int32_t) override
    {
        keys.push_back(key);
        // True keeps the key here; false lets it go on to the parent.
        return key == takenKey;
    }

    struct ClickSeen {
        Point where;
        int16_t kind;
        int16_t count;
    };
    int draws = 0;
    std::vector<ClickSeen> clicks;
    std::vector<uint8_t> keys;
    uint8_t takenKey = 0;
};

// A parent view that records the keys its children pass up.
class ParentView : public CPView {
public:
    using CPView::CPView;
    void KeyDown(uint8_t key, int32_t) override { keys.push_back(key); }
    std::vector<uint8_t> keys;
};

struct ViewFixture : ::testing::Test {
    std::unique_ptr<port::gui::ViewWindow> top = MakeTopWindow();
    ParentView parent{top.get(), {0, 0, 400, 300}, 1};
    // The rectangle is left, top, right, bottom, so the view is 100 wide and 50 high.
    CountingView view{&parent.GetViewWindow(), {10, 10, 110, 60}, 2};
};

} // namespace

TEST_F(ViewFixture, OffscreenImageIsDrawnOnceUntilDiscarded)
{
    EXPECT_FALSE(view.IsOffscreen());
    EXPECT_FALSE(view.HasOffscreen());
    // SetOffscreen returns the former setting: false the first time, true the second.
    EXPECT_FALSE(view.SetOffscreen(true));
    EXPECT_TRUE(view.SetOffscreen(true));
    view.PaintNow();
    view.PaintNow();
    EXPECT_EQ(view.draws, 1);
    // The middle of the view is black from PaintRect, so the second paint still showed the stored
    // image.
    EXPECT_EQ(view.GetViewWindow().RetainedImage().Pixel(50, 25), 0x000000u);
    view.DiscardOffscreen();
    view.PaintNow();
    EXPECT_EQ(view.draws, 2);
    // A new size makes the old image useless.
    view.ResizeTo(120, 60, true);
    view.PaintNow();
    EXPECT_EQ(view.draws, 3);
    EXPECT_TRUE(view.SetOffscreen(false));
    EXPECT_FALSE(view.HasOffscreen());
}

TEST_F(ViewFixture, FlagSaverRestoresTheSettingInForce)
{
    {
        ViewFlagSaver saver(&view);
        // The saver switches the offscreen image on for its scope and puts the former setting back
        // at its end, be it off or on.
        EXPECT_TRUE(view.IsOffscreen());
    }
    EXPECT_FALSE(view.IsOffscreen());
    view.SetOffscreen(true);
    {
        ViewFlagSaver saver(&view);
    }
    EXPECT_TRUE(view.IsOffscreen());
}

TEST_F(ViewFixture, PointsInsideAndPinned)
{
    // Points are vertical first. Coordinate 0 counts as outside on both axes, and so does 50, the
    // height.
    EXPECT_FALSE(view.PointInView({10, 0}));
    EXPECT_FALSE(view.PointInView({0, 10}));
    EXPECT_TRUE(view.PointInView({1, 1}));
    EXPECT_FALSE(view.PointInView({50, 10}));
    Point outside{-5, -7};
    // Pinning stops on the edges themselves, so a pinned point may still fail PointInView.
    EXPECT_EQ(view.PinPoint(outside), (Point{0, 0}));
    Point beyond{80, 300};
    EXPECT_EQ(view.PinPoint(beyond), (Point{50, 100}));
}

TEST_F(ViewFixture, PressesBecomeClicks)
{
    port::gui::ViewWindow& window = view.GetViewWindow();
    window.SendMouseDown(port::gui::kMouseLeft, false, 7, 9);
    window.SendMouseDown(port::gui::kMouseLeft, true, 7, 9);
    window.SendMouseDown(port::gui::kMouseRight, false, 3, 4);
    ASSERT_EQ(view.clicks.size(), 3u);
    // The window takes x then y, while the click's point holds the vertical value first: 7, 9
    // becomes {9, 7}.
    EXPECT_EQ(view.clicks[0].where, (Point{9, 7}));
    EXPECT_EQ(view.clicks[1].kind, 2);
    EXPECT_EQ(view.GetMouseButton(), kMouseRightPress);
    window.SendMouseDown(port::gui::kMouseRight, true, 3, 4);
    // A right double press makes no click, yet the button state still records it.
    EXPECT_EQ(view.clicks.size(), 3u);
    EXPECT_EQ(view.GetMouseButton(), kMouseRightDouble);
}

TEST_F(ViewFixture, KeysGoToTheViewThenToTheParent)
{
    port::gui::ViewWindow& window = view.GetViewWindow();
    window.SendKey('A');
    // The press of a character key reaches nobody; the character arrives as text.
    EXPECT_TRUE(view.keys.empty());
    EXPECT_TRUE(parent.keys.empty());

    window.SendText('a');
    EXPECT_EQ(view.keys, (std::vector<uint8_t>{'a'}));
    EXPECT_EQ(parent.keys, (std::vector<uint8_t>{'a'}));

    window.SendKey(port::gui::kKeyShift);
    // Shift goes to the parent without the view being asked.
    EXPECT_EQ(view.keys.size(), 1u);
    EXPECT_EQ(parent.keys.back(), port::gui::kKeyShift);

    view.takenKey = port::gui::kKeyDown;
    window.SendKey(port::gui::kKeyDown);
    window.SendKey(port::gui::kKeyUp);
    EXPECT_EQ(view.keys.back(), port::gui::kKeyUp);
    EXPECT_EQ(parent.keys.back(), port::gui::kKeyUp);
    // The three are 'a', Shift and the up key; the down key was taken by the view.
    EXPECT_EQ(parent.keys.size(), 3u);
}
