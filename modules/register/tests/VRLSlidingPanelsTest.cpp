/*
 * Checks the sliding panel strip at two levels: the free functions that compute widths, positions
 * and slide steps from plain numbers, and the control itself in a window of 300 by 60. FivePanels
 * supplies the answers the base class asks for and keeps what it is handed, so a test acts on the
 * base class and then reads the stub's fields. The last test compares the window's pixels after
 * two paints at the same position.
 */
#include "modules/register/VRLSlidingPanels.h"

#include "port/gui/OffscreenImage.h"
#include "port/gui/ViewWindow.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/ShapeDrawing.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class FivePanels : public VRLSlidingPanels {
public:
    FivePanels(port::gui::ViewWindow* parent, int32_t width)
        : VRLSlidingPanels(parent, port::gui::DeviceRect{0, 0, width, 60}, 1)
    {
        // Laid out here because a virtual call made from the base constructor would not yet reach
        // this class's GetPanelCount.
        LayoutPanels();
    }
    int16_t GetPanelCount() override { return 5; }
    int16_t GetCurrentPanel() override { return current; }
    int16_t SetCurrentPanel(int16_t panel) override
    {
        current = panel;
        SlideToPanel(panel, 30);
        return panel;
    }
    void DrawPanel(CPGraphicEnv&, int16_t, const Rect&) override {}
    void AdjustPanelCursor(int16_t, const Rect&, Point, int32_t) override {}
    bool ClickPanel(CPGraphicEnv&, int16_t, const Rect&, Point, int32_t) override { return false; }
    bool GetPanelHelpText(int16_t, const Rect&, Point, Str255&) override { return false; }
    void AddFlavor(DragReference, int32_t item, FourCharCode type, int32_t size, const void* data,
                   int32_t) override
    {
        // The bytes are copied with their given size, so the test can read them after the call and
        // needs no terminator.
        flavors.push_back({item, type, std::string(static_cast<const char*>(data), size_t(size))});
    }
    void SetDragText(const char* text) { mDragText = Str255::FromBytes(text); }

    struct Flavor {
        int32_t item;
        FourCharCode type;
        std::string data;
    };
    std::vector<Flavor> flavors;
    int16_t current = 1;
};

using QRgbPixels = std::vector<uint32_t>;

QRgbPixels Pixels(port::gui::ViewWindow& window)
{
    port::gui::OffscreenImage& image = window.RetainedImage();
    QRgbPixels pixels;
    for (int32_t y = 0; y < image.Height(); ++y)
        for (int32_t x = 0; x < image.Width(); ++x)
            pixels.push_back(image.Pixel(x, y));
    return pixels;
}

} // namespace

TEST(SlidingPanels, GeometryOfFivePanelsInThreeHundredPixels)
{
    // A panel leaves one 16-pixel handle free: 300 - 16 = 284. Five panels and one handle make 5 *
    // 284 + 16 = 1436, and panel 3 starts after two panels, at 568.
    EXPECT_EQ(SlidingPanelWidth(300, 16), 284);
    EXPECT_EQ(SlidingImageWidth(300, 16, 5), 1436);
    EXPECT_EQ(SlidingPanelPosition(300, 16, 3), 568);

    port::gui::ViewWindow window(nullptr, port::gui::DeviceRect{0, 0, 300, 60}, nullptr);
    FivePanels panels(&window, 300);
    EXPECT_EQ(panels.GetVerticalMargin(), 6);
    EXPECT_EQ(panels.GetHorizontalInset(), 16);
    EXPECT_EQ(panels.GetHandleWidth(), 16);
    EXPECT_EQ(panels.GetDragText().GetLength(), 0);
    EXPECT_EQ(panels.GetImageWidth(), 1436);
    // Negative steps go forward: from panel 1, -2 leads to panel 3 and its position 568. Ten steps
    // back from there stop at panel 1.
    panels.StepPanels(-2);
    int32_t h = 0, v = 0;
    panels.GetScrollPositionLong(h, v);
    EXPECT_EQ(h, 568);
    panels.StepPanels(10);
    EXPECT_EQ(panels.GetCurrentPanel(), 1);
}

TEST(SlidingPanels, SlidesEndOnThePanelAndDragsNeedTwoHandles)
{
    for (const int16_t speed : {5, 30, 80}) {
        // 1136 is 4 * 284, the way from panel 1 to panel 5. The last position must be the target
        // exactly, at each speed and in both directions.
        const std::vector<int32_t> steps = SlidingSteps(0, 1136, speed);
        ASSERT_FALSE(steps.empty());
        EXPECT_EQ(steps.back(), 1136);
        const std::vector<int32_t> back = SlidingSteps(1136, 0, speed);
        EXPECT_EQ(back.back(), 0);
    }
    EXPECT_TRUE(SlidingSteps(40, 40, 30).empty());
    // The drag must pass two handles, 2 * 16 = 32: 33 pixels change the panel, 32 do not. At
    // either end the panel stays.
    EXPECT_EQ(PanelAfterDrag(2, 5, 33, 16), 3);
    EXPECT_EQ(PanelAfterDrag(2, 5, 32, 16), 2);
    EXPECT_EQ(PanelAfterDrag(5, 5, 100, 16), 5);
    EXPECT_EQ(PanelAfterDrag(2, 5, -40, 16), 1);
    EXPECT_EQ(PanelAfterDrag(1, 5, -40, 16), 1);
}

TEST(SlidingPanels, SlidesAccelerateRunAndBrakeByTheDistanceLeft)
{
    const struct {
        int32_t distance;
        int16_t speed;
        // 0 means the count is left unchecked for that case.
        size_t steps;
        std::vector<int32_t> first;
    } cases[] = {
        {184, 30, 31, {18, 17, 16}},
        {1000, 30, 70, {10, 11, 12, 13, 14, 15, 42, 41}},
        {2000, 30, 104, {10, 11}},
        {184, 5, 0, {}},
    };
    for (const auto& c : cases) {
        const std::vector<int32_t> positions = SlidingSteps(0, c.distance, c.speed);
        std::vector<int32_t> steps;
        int32_t last = 0;
        for (const int32_t position : positions) {
            // SlidingSteps returns positions; their differences give the step lengths the cases
            // list, the first one measured from 0.
            steps.push_back(position - last);
            last = position;
        }
        if (c.steps != 0) {
            EXPECT_EQ(steps.size(), c.steps) << c.distance;
        }
        for (size_t i = 0; i < c.first.size(); ++i)
            EXPECT_EQ(steps[i], c.first[i]) << c.distance << " step " << i;
        EXPECT_EQ(positions.back(), c.distance);
    }
    // Past 465 pixels the 2000-pixel slide runs at full speed, never faster.
    const std::vector<int32_t> far = SlidingSteps(0, 2000, 30);
    EXPECT_EQ(far[22] - far[21], 32);
    EXPECT_EQ(far[23] - far[22], 30);
    // Speeds are bounded at both ends: 5 slides as 10 does, and 200 as 50.
    EXPECT_EQ(SlidingSteps(0, 184, 5), SlidingSteps(0, 184, 10));
    EXPECT_EQ(SlidingSteps(0, 3000, 200), SlidingSteps(0, 3000, 50));
}

TEST(SlidingPanels, TheWheelStepsThroughThePanelsWithinTheCount)
{
    port::gui::ViewWindow window(nullptr, port::gui::DeviceRect{0, 0, 300, 60}, nullptr);
    FivePanels panels(&window, 300);
    // A positive notch steps back: from 2, three notches would give -1 and stop at 1, while nine
    // the other way would give 11 and stop at 5.
    const struct {
        int16_t from;
        int32_t notches;
        int16_t to;
    } cases[] = {{2, -9, 5}, {2, 3, 1}, {3, -1, 4}, {4, 1, 3}};
    for (const auto& c : cases) {
        panels.current = c.from;
        panels.GetViewWindow().SendWheel(c.notches * 120);
        EXPECT_EQ(panels.current, c.to) << c.from << " " << c.notches;
    }
}

TEST(SlidingPanels, TheDragTextGoesAsText)
{
    port::gui::ViewWindow window(nullptr, port::gui::DeviceRect{0, 0, 300, 60}, nullptr);
    FivePanels panels(&window, 300);
    // An empty drag text offers no flavor; once set, the text goes as a single one.
    panels.AddItemFlavors(1, 1);
    EXPECT_TRUE(panels.flavors.empty());
    panels.SetDragText("1 234,50");
    panels.AddItemFlavors(1, 1);
    ASSERT_EQ(panels.flavors.size(), 1u);
    EXPECT_EQ(panels.flavors[0].type, FourCharHi("TEXT"));
    EXPECT_EQ(panels.flavors[0].data, "1 234,50");
}

// Only the panels near the visible part are drawn, and the window shows the same pixels as when
// every panel is drawn.
TEST(SlidingPanels, APaintDrawsThePanelsInSightOnly)
{
    struct Coloured : FivePanels {
        using FivePanels::FivePanels;
        void DrawPanel(CPGraphicEnv& env, int16_t panel, const Rect& content) override
        {
            drawn.push_back(panel);
            // The colour depends on the panel, so a missing or misplaced one shows in the pixels.
            // Panel 5 gives 60000 and 20535, still within 16 bits.
            SetForeColor(env, uint16_t(panel * 12000), 20000, uint16_t(65535 - panel * 9000));
            PaintRect(env, content);
        }
        void Draw(CPGraphicEnv& env, Rect frame, Rect visible) override
        {
            // Passing the whole frame as the visible part makes the base class draw the five
            // panels.
            FivePanels::Draw(env, frame, everything ? frame : visible);
        }
        std::vector<int16_t> drawn;
        bool everything = false;
    };
    port::gui::ViewWindow window(nullptr, port::gui::DeviceRect{0, 0, 300, 60}, nullptr);
    Coloured panels(&window, 300);
    for (const int16_t current : {1, 3, 5}) {
        panels.current = current;
        panels.ScrollTo(SlidingPanelPosition(300, 16, current), 0, false);
        std::vector<QRgbPixels> images;
        for (const bool everything : {false, true}) {
            panels.everything = everything;
            panels.drawn.clear();
            panels.GetPlatformWindow()->PaintNow(true);
            // Panel 3 has a neighbour on both sides, which makes three drawn; panels 1 and 5 have
            // one, which makes two.
            if (!everything)
                EXPECT_EQ(panels.drawn.size(), current == 3 ? 3u : 2u) << current;
            else
                EXPECT_EQ(panels.drawn.size(), 5u);
            images.push_back(Pixels(*panels.GetPlatformWindow()));
        }
        EXPECT_EQ(images[0], images[1]) << "panel " << current;
    }
}

