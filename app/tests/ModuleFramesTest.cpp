// The frames and pane layouts of the module windows whose modules come later.

#include "app/tests/AppFixture.h"

#include "app/VRLMFCModuleFrames.h"
#include "app/VRLMFCToolBar.h"
#include "app/VRLModuleLayouts.h"
#include "foundation/CPErrorCode.h"
#include "foundation/CPException.h"
#include "port/gui/MainFrame.h"
#include "resources/MenuResources.h"
#include "ui/views/CPWindowOwner.h"

#include <algorithm>
#include <string>

namespace {

std::string Text(const DeviceRect& r)
{
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) +
           ", " + std::to_string(r.bottom) + ")";
}

#define EXPECT_RECT(rect, l, t, r, b) EXPECT_EQ(Text(rect), Text(DeviceRect{l, t, r, b}))

// The owner of a frame under test.
class FrameOwner : public CPWindowOwner {};

bool HasPopup(const MenuResource& menu, const char* title)
{
    return std::any_of(menu.popups.begin(), menu.popups.end(),
                       [title](const MenuPopupResource& popup) { return std::string(popup.title) == title; });
}

bool HasButton(int16_t toolbar, int32_t command)
{
    const ToolbarResource* resource = FindToolbarResource(toolbar);
    return resource != nullptr &&
           std::find(resource->buttons.begin(), resource->buttons.end(), command) != resource->buttons.end();
}

} // namespace

TEST(ModuleLayouts, DetailPanesWithAndWithoutTotals)
{
    DetailViewRects rects = ComputeDetailViewRects({0, 0, 600, 200}, true);
    EXPECT_RECT(rects.totaux, -1, -1, 600, 28);
    EXPECT_RECT(rects.header, -1, 27, 584, 43);
    EXPECT_RECT(rects.display, 583, 27, 600, 43);
    EXPECT_RECT(rects.list, 0, 43, 600, 184);
    EXPECT_RECT(rects.bottom, -1, 184, 600, 200);
    // Hidden totals: the header at the top edge, the list 28 pixels higher.
    rects = ComputeDetailViewRects({0, 0, 600, 200}, false);
    EXPECT_RECT(rects.header, -1, -1, 584, 15);
    EXPECT_RECT(rects.list, 0, 15, 600, 184);
    EXPECT_RECT(rects.totaux, -1, -1, 600, 28);
}

TEST(ModuleLayouts, CashFlowPanesFollowTheDivider)
{
    TresorViewRects rects = ComputeTresorViewRects({0, 0, 800, 600}, 200, true);
    EXPECT_RECT(rects.header, -1, -1, 800, 36);
    EXPECT_RECT(rects.scroller, -1, 36, 800, 236);
    EXPECT_RECT(rects.rule, -1, 36, 65, 236);
    EXPECT_RECT(rects.graph, 65, 36, 800, 236);
    EXPECT_RECT(rects.filler, -10, -10, -10, -10);
    EXPECT_RECT(rects.divider, -1, 236, 800, 240);
    EXPECT_RECT(rects.simuHeader, -1, 239, 784, 256);
    EXPECT_RECT(rects.simuDisplay, 783, 239, 800, 256);
    EXPECT_RECT(rects.simuList, 0, 256, 800, 584);
    EXPECT_RECT(rects.bottom, -1, 584, 800, 600);
    // Without simulations the scroller reaches the bottom; the divider keeps its place.
    rects = ComputeTresorViewRects({0, 0, 800, 600}, 200, false);
    EXPECT_RECT(rects.scroller, -1, 36, 800, 600);
    EXPECT_RECT(rects.divider, -1, 236, 800, 240);
    // A window too short for its divider's place keeps the list's 100 pixels under it, and one
    // shorter than both minima shares the room between the chart and the list.
    const struct {
        int32_t height;
        int32_t scroller, list;
    } shorter[] = {{400, 200, 128}, {300, 128, 100}, {200, 64, 64}, {150, 39, 39}};
    for (const auto& c : shorter) {
        rects = ComputeTresorViewRects({0, 0, 600, c.height}, 200, true);
        EXPECT_EQ(rects.scroller.bottom - rects.scroller.top, c.scroller) << c.height;
        EXPECT_EQ(rects.simuList.bottom - rects.simuList.top, c.list) << c.height;
        EXPECT_EQ(rects.simuList.bottom, rects.bottom.top) << c.height;
    }
}

TEST(ModuleLayouts, DownloadedStatementsPanesKeepTheUpperListAtTheDivider)
{
    const TelViewRects rects = ComputeTelViewRects({0, 0, 800, 600}, 150);
    EXPECT_RECT(rects.soldes, -1, -1, 800, 49);
    EXPECT_RECT(rects.dataHeader, -1, 48, 784, 65);
    EXPECT_RECT(rects.dataDisplay, 783, 48, 800, 65);
    EXPECT_RECT(rects.dataList, 0, 65, 800, 215);
    EXPECT_RECT(rects.divider, -1, 215, 800, 219);
    EXPECT_RECT(rects.header, -1, 218, 784, 235);
    EXPECT_RECT(rects.display, 783, 218, 800, 235);
    EXPECT_RECT(rects.list, 0, 235, 800, 584);
    EXPECT_RECT(rects.bottom, -1, 584, 800, 600);
}

TEST(ModuleLayouts, DividerPositionsAndDrags)
{
    // A report of 0 or less: 200 for the cash flow, 150 for the statements.
    EXPECT_EQ(DividerPosition(0, kTresorDefaultDivider), 200);
    EXPECT_EQ(DividerPosition(-7, kTelDefaultDivider), 150);
    EXPECT_EQ(DividerPosition(90, kTelDefaultDivider), 90);
    struct Case {
        int32_t first, second, move, minimum, limited;
    };
    const Case cases[] = {
        {300, 300, 250, 100, 200},   // the lower pane keeps 100
        {300, 300, -250, 100, -200}, // the upper pane keeps 100
        {120, 60, 30, 50, 10},       // statements: 50
        {90, 80, 0, 100, 10},        // too small for both: the upper pane's minimum wins
        {300, 300, 40, 100, 40},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LimitDividerMove(c.first, c.second, c.move, c.minimum), c.limited) << c.move;
}

TEST(ModuleLayouts, BudgetGroupCashFlowAndGraph)
{
    const BudgetViewRects budget = ComputeBudgetViewRects({0, 0, 700, 500});
    EXPECT_RECT(budget.band, 0, 0, 700, 30);
    EXPECT_RECT(budget.views, 0, 30, 700, 500);

    const UserTresorPaneRects tresor = ComputeUserTresorPaneRects({0, 0, 700, 500});
    EXPECT_RECT(tresor.header, -1, -1, 700, 36);
    EXPECT_RECT(tresor.scroller, -1, 36, 700, 500);
    const auto split = SplitTresorScroller({0, 0, 684, 449});
    EXPECT_RECT(split[0], 0, 0, 66, 449);
    EXPECT_RECT(split[1], 66, 0, 684, 449);

    GraphLayout graph = ComputeGraphLayout({0, 0, 600, 400}, kGraphLegendWidth, true);
    EXPECT_RECT(graph.graph, -1, -1, 450, 400);
    EXPECT_RECT(graph.divider, 449, -1, 453, 400);
    EXPECT_RECT(graph.legend, 453, 14, 600, 400);
    EXPECT_RECT(graph.legendTitle, 452, -1, 600, 14);
    graph = ComputeGraphLayout({0, 0, 600, 400}, kGraphLegendWidth, false);
    EXPECT_RECT(graph.graph, -1, -1, 600, 400);
    EXPECT_EQ(GraphLegendWidthAt({0, 0, 600, 400}, 420), 180);
}

TEST(ModuleLayouts, BudgetEntryCommandsNeedTheFieldAndItsFocus)
{
    for (const int32_t command : {3700, 3701, 3702})
        EXPECT_FALSE(IsBudgetEntryCommandEnabled(command, nullptr)) << command;
    BudgetEntryField field;
    EXPECT_FALSE(IsBudgetEntryCommandEnabled(3701, &field));
    field.focused = true;
    EXPECT_TRUE(IsBudgetEntryCommandEnabled(3700, &field));
    EXPECT_TRUE(IsBudgetEntryCommandEnabled(3701, &field));
    EXPECT_FALSE(IsBudgetEntryCommandEnabled(3702, &field));
    field.empty = false;
    EXPECT_TRUE(IsBudgetEntryCommandEnabled(3702, &field));
}

class ModuleFrames : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(Start());
    }
};

TEST_F(ModuleFrames, EveryFrameLoadsItsMenuKeysAndToolbar)
{
    for (int frame = 0; frame <= int(ModuleFrame::kGraph); ++frame) {
        const ModuleFrameSpec& spec = GetModuleFrameSpec(ModuleFrame(frame));
        SCOPED_TRACE(spec.className);
        FrameOwner owner;
        auto window = std::make_unique<VRLMFCModuleFrame>(ModuleFrame(frame), owner, nullptr);
        EXPECT_EQ(window->GetWindowKind(), spec.kind);
        const int16_t menuId = spec.menu != 0 ? spec.menu : spec.resource;
        const MenuResource* menu = FindMenuResource(menuId);
        ASSERT_NE(menu, nullptr);
        EXPECT_STREQ(menu->popups.front().title, "Fichier");
        EXPECT_TRUE(HasPopup(*menu, "Fenêtres"));
        EXPECT_EQ(HasPopup(*menu, "Graphique"), spec.resource == 301);
        EXPECT_NE(FindAcceleratorTable(menuId), nullptr);
        ASSERT_TRUE(window->HasToolBar());
        // The currency list wherever the toolbar has 9200; the sheets' or cards' list as told.
        EXPECT_EQ(window->GetDevisesComboBox() != nullptr, HasButton(spec.resource, 9200));
        EXPECT_EQ(window->HasToolbarList(), spec.toolbarList != 0);
        window->Close();
    }
}

TEST_F(ModuleFrames, MenusAndKeysOfTheFamily)
{
    // A detail opened from a report cell has neither "Groupe" nor "Compte": its Ctrl+K is the one
    // its "Fenêtres" shows beside the group's accounts window.
    EXPECT_FALSE(HasPopup(*FindMenuResource(300), "Groupe"));
    EXPECT_FALSE(HasPopup(*FindMenuResource(300), "Compte"));
    EXPECT_EQ(FindAcceleratorCommand(300, 'K', kAccelControl), 9310);
    EXPECT_EQ(FindAcceleratorCommand(149, 'K', kAccelControl), 2028);
    EXPECT_EQ(FindAcceleratorCommand(149, 'L', kAccelControl), 1100);
    // The filter reports have no "Tout sélectionner..." nor Ctrl+A; Ctrl+H is the "Compte" menu's
    // "Filtres", bound where that menu is.
    EXPECT_EQ(FindAcceleratorCommand(144, 'A', kAccelControl), 0);
    EXPECT_EQ(FindAcceleratorCommand(143, 'A', kAccelControl), 57642);
    for (const int16_t id : {132, 133})
        EXPECT_EQ(FindAcceleratorCommand(id, 'H', kAccelControl), 0) << id;
    for (const int16_t id : {143, 144, 145, 146, 149, 151})
        EXPECT_EQ(FindAcceleratorCommand(id, 'H', kAccelControl), 1105) << id;
    // Report digits on both keyboards; no Ctrl+4 in the cross-tab tables, Ctrl+4 in the budget.
    EXPECT_EQ(FindAcceleratorCommand(151, 0x60, kAccelControl), 1903);
    EXPECT_EQ(FindAcceleratorCommand(151, '4', kAccelControl), 0);
    EXPECT_EQ(FindAcceleratorCommand(137, 0x64, kAccelControl), 3703);
    // Return alone is the statements module's own key (dating or ticking by its preferences).
    EXPECT_EQ(FindAcceleratorCommand(146, 0x0D, 0), 0);
    // The small note's menu is the main window's.
    EXPECT_EQ(FindMenuResource(303)->popups.size(), FindMenuResource(kMainMenuId)->popups.size());
    EXPECT_EQ(FindToolbarResource(303), nullptr);
    // The preview: its keys and toolbar.
    EXPECT_EQ(FindAcceleratorCommand(302, 0x24, 0), 931);
    EXPECT_EQ(FindAcceleratorCommand(302, 0x61, kAccelControl), 938);
    EXPECT_FALSE(HasButton(302, 57609));
    EXPECT_TRUE(HasButton(302, 935));
}

TEST_F(ModuleFrames, AFrameWithoutItsMenuRaisesCodeTwo)
{
    FrameOwner owner;
    try {
        VRLMFCModuleWindow window(owner, nullptr, 1009, 999, "VRLTEST", true);
        FAIL() << "a frame without menu was made";
    } catch (const CPException& exception) {
        EXPECT_EQ(exception.GetCode(), 2);
    }
}
