/*
 * Checks the graph view's commands, selection and mouse handling. Commands change the kind and
 * display options, and FindCommandStatus reports them back as enabled and checked flags. A click
 * is turned into a series and category through the view's layout, becomes the selection and can be
 * passed to the graph's OpenValue, which OpeningGraph records.
 */
#include "ui/views/CPGraphView.h"

#include "foundation/CPListener.h"
#include "ui/views/CPGraph.h"
#include "ui/views/tests/ViewTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct ViewLog : CPListener {
    std::vector<int32_t> messages;
    void ListenToMessage(CPBroadcaster*, FourCharCode messageClass, int32_t message, void*) override
    {
        if (messageClass == kGraphViewMessageClass)
            messages.push_back(message);
    }
};

struct OpeningGraph : CPGraph {
    OpeningGraph() : CPGraph(2) {}
    void OpenValue(int16_t s, int16_t c) override { opened = {s, c}; }
    std::pair<int16_t, int16_t> opened{0, 0};
};

// The view is built from the top window and the graph, so it is declared last: constructed after
// both and destroyed before them.
struct GraphViewFixture {
    std::unique_ptr<port::gui::ViewWindow> top = MakeTopWindow();
    OpeningGraph graph;
    CPGraphView view{&graph, top.get(), {0, 0, 300, 212}, 2};
};

} // namespace

TEST(CPGraphViewTest, KindAndOptionCommands)
{
    GraphViewFixture f;
    bool enabled = false, checked = false;
    ASSERT_TRUE(f.view.ObeyCommand(915));
    EXPECT_FALSE(f.view.HasOwnColors());
    ASSERT_TRUE(f.view.FindCommandStatus(923, &enabled, &checked));
    EXPECT_TRUE(checked);
    // Changing the kind also changes the state of 923, though that command was never given.
    f.view.ObeyCommand(914);
    f.view.FindCommandStatus(923, &enabled, &checked);
    EXPECT_FALSE(checked);
    f.view.FindCommandStatus(914, &enabled, &checked);
    EXPECT_TRUE(checked);

    f.view.ObeyCommand(925);
    f.view.ObeyCommand(924);
    f.view.FindCommandStatus(925, &enabled, &checked);
    // A disabled option keeps its check mark, so the two flags must be read separately.
    EXPECT_FALSE(enabled);
    EXPECT_TRUE(checked);
    EXPECT_FALSE(f.view.ObeyCommand(916));
    EXPECT_FALSE(f.view.FindCommandStatus(930, &enabled, &checked));
}

TEST(CPGraphViewTest, SelectionBroadcastsOnceAndClicksSelectAndOpen)
{
    GraphViewFixture f;
    ViewLog log;
    f.view.AddListener(&log);
    // The graph is still empty, yet the selection is accepted; repeating the same pair sends no
    // second message.
    f.view.SetSelection(2, 5);
    f.view.SetSelection(2, 5);
    EXPECT_EQ(log.messages, (std::vector<int32_t>{3}));

    const CPRGBColor color{0, 0, 65535};
    f.graph.SetValue(1, 1, 10, color);
    f.graph.SetValue(1, 2, 20, color);
    f.graph.SetValue(2, 1, 5, color);
    f.graph.SetValue(2, 2, 15, color);
    f.view.SetLegend(false);
    // Bars: the second bar of the first slot, at any height.
    int16_t s = 0, c = 0;
    // The layout is computed as part of the hit test, so this call has to come before the axis and
    // bar width are read below.
    f.view.HitTest(Point{0, 0}, s, c); // lays the frame out
    const CPGraphLayout& layout = f.view.GetLayout();
    const Point secondBar{100, int16_t(layout.AxisX() + layout.GetBarWidth() + 1)};
    CPGraphicEnv env;
    // One call does both: it selects series 2, category 1 and opens that same value.
    f.view.Click(env, secondBar, 2, 1, 0);
    EXPECT_EQ(f.view.GetSelectedSeries(), 2);
    EXPECT_EQ(f.view.GetSelectedCategory(), 1);
    EXPECT_EQ(f.graph.opened, (std::pair<int16_t, int16_t>{2, 1}));
}
