#include "modules/register/VRLSlidingPanels.h"

#include "port/gui/ViewWindow.h"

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
        offered.push_back({item, type, std::string(static_cast<const char*>(data), size_t(size))});
    }
    void SetDragText(const char* text) { mDragText = Str255::FromUtf8(text); }

    struct Offer {
        int32_t item;
        FourCharCode type;
        std::string text;
    };
    int16_t current = 1;
    std::vector<Offer> offered;
};

} // namespace

TEST(SlidingPanels, ADragOffersTheDragTextOnlyWhenThereIsOne)
{
    port::gui::ViewWindow window(nullptr, port::gui::DeviceRect{0, 0, 300, 60}, nullptr);
    FivePanels panels(&window, 300);
    bool started = false;
    panels.BeginDrag(0, 0, Point{}, 1, started);
    panels.AddFlavors(1);
    EXPECT_TRUE(panels.offered.empty());
    panels.SetDragText("Solde : 12,50");
    panels.AddFlavors(1);
    ASSERT_EQ(panels.offered.size(), 1u);
    EXPECT_EQ(panels.offered[0].item, 1);
    EXPECT_EQ(panels.offered[0].type, kFlavorText);
    EXPECT_EQ(panels.offered[0].text, "Solde : 12,50");
}

TEST(SlidingPanels, GeometryOfFivePanelsInThreeHundredPixels)
{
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
        const std::vector<int32_t> steps = SlidingSteps(0, 1136, speed);
        ASSERT_FALSE(steps.empty());
        EXPECT_EQ(steps.back(), 1136);
        const std::vector<int32_t> back = SlidingSteps(1136, 0, speed);
        EXPECT_EQ(back.back(), 0);
    }
    EXPECT_TRUE(SlidingSteps(40, 40, 30).empty());
    EXPECT_EQ(PanelAfterDrag(2, 5, 33, 16), 3);
    EXPECT_EQ(PanelAfterDrag(2, 5, 32, 16), 2);
    EXPECT_EQ(PanelAfterDrag(5, 5, 100, 16), 5);
    EXPECT_EQ(PanelAfterDrag(2, 5, -40, 16), 1);
    EXPECT_EQ(PanelAfterDrag(1, 5, -40, 16), 1);
}
