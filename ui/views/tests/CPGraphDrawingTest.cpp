#include "foundation/CPRGBColor.h"
#include "foundation/Str255.h"
#include "resources/MenuResources.h"
#include "ui/views/CPGraph.h"
#include "ui/views/CPGraphView.h"
#include "ui/views/tests/ViewTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr CPRGBColor kBlue{0, 0, 65535};

struct GraphWindow {
    explicit GraphWindow(int16_t seriesCount, int32_t width = 300, int32_t height = 212)
        : graph(seriesCount),
          view(&graph, top.get(), {0, 0, width, height}, 2), frame{0, 0, int16_t(height), int16_t(width)}
    {
        graph.ClearValues();
    }
    void Fill(int16_t series, std::vector<double> values)
    {
        for (size_t c = 0; c < values.size(); ++c)
            graph.SetValue(series, int16_t(c + 1), values[c], kBlue);
    }
    std::vector<port::gui::DrawCall> Draw()
    {
        RecordedEnv recorded;
        view.Draw(recorded.env, frame, frame);
        return recorded.device.Calls();
    }

    std::unique_ptr<port::gui::ViewWindow> top = MakeTopWindow();
    CPGraph graph;
    CPGraphView view;
    Rect frame;
};

std::vector<std::string> Texts(const std::vector<port::gui::DrawCall>& calls, bool bold)
{
    std::vector<std::string> texts;
    for (const auto& call : calls)
        if (call.op == "DrawText" && call.font.bold == bold)
            texts.push_back(call.text);
    return texts;
}

bool HasFill(const std::vector<port::gui::DrawCall>& calls, std::vector<int32_t> rect, uint32_t rgb)
{
    return std::any_of(calls.begin(), calls.end(), [&](const port::gui::DrawCall& call) {
        return call.op == "FillRect" && call.args == rect && call.brush == rgb;
    });
}

TEST(GraphDrawing, BarsDrawTheirScaleBarsAndAmounts)
{
    GraphWindow w(1);
    w.Fill(1, {10, 20, -5, 0});
    w.view.SetLegend(false);
    const auto calls = w.Draw();
    const CPGraphLayout& layout = w.view.GetLayout();
    EXPECT_EQ(layout.AxisX(), 34);
    EXPECT_EQ(layout.GetStepHeight(), 60);
    EXPECT_EQ(layout.GetZeroLine(), 131);
    // Bars in the value's colour: the first from its top down to the zero line, the third down
    // from the zero line.
    EXPECT_TRUE(HasFill(calls, {34, 71, 100, 132}, 0x0000FF));
    EXPECT_TRUE(HasFill(calls, {164, 131, 230, 161}, 0x0000FF));
    // Scale steps of 10 with half steps (60 pixels a step), no quarter steps.
    const std::vector<std::string> labels = Texts(calls, false);
    for (const char* label : {"-10", "0", "10", "20", "-5", "5", "15"})
        EXPECT_NE(std::find(labels.begin(), labels.end(), label), labels.end()) << label;
    EXPECT_EQ(std::find(labels.begin(), labels.end(), "2.5"), labels.end());
    // Amounts are bold; the value 0 has none.
    EXPECT_EQ(Texts(calls, true), (std::vector<std::string>{"10", "20", "-5"}));
}

TEST(GraphDrawing, OffscreenBarsShowTheirValuesColour)
{
    GraphWindow w(1);
    w.Fill(1, {10, 20, -5, 0});
    w.view.SetLegend(false);
    ImageEnv drawn(300, 212);
    w.view.Draw(drawn.env, w.frame, w.frame);
    EXPECT_EQ(drawn.At(67, 100), 0x0000FFu);
    EXPECT_EQ(drawn.At(34 + 65 * 3 + 30, 100), 0xFFFFFFu); // above the bar of 0
}

TEST(GraphDrawing, TheLegendStripNamesEverySeries)
{
    GraphWindow w(2);
    w.graph.SetSeriesInfo(1, Str255::FromUtf8("Dépenses"), CPRGBColor{65535, 0, 0});
    w.graph.SetSeriesInfo(2, Str255::FromUtf8("Recettes"), CPRGBColor{0, 65535, 0});
    w.Fill(1, {10, 20});
    w.Fill(2, {5, 15});
    const auto calls = w.Draw();
    const std::vector<std::string> bold = Texts(calls, true);
    EXPECT_NE(std::find(bold.begin(), bold.end(), "D\xE9penses"), bold.end());
    EXPECT_NE(std::find(bold.begin(), bold.end(), "Recettes"), bold.end());
    // Bars show filled swatches in the series colours, 8 pixels square.
    EXPECT_TRUE(HasFill(calls, {10, 11, 18, 19}, 0xFF0000));
    EXPECT_GE(w.view.GetLayout().GetPlot().top, kGraphLegendHeight);
}

TEST(GraphDrawing, SmallSectorsHaveNoAmount)
{
    GraphWindow w(1, 300, 200);
    w.Fill(1, {1, 99, 0});
    w.view.SetKind(kGraphPie);
    const auto calls = w.Draw();
    const std::vector<std::string> bold = Texts(calls, true);
    EXPECT_NE(std::find(bold.begin(), bold.end(), "99"), bold.end());
    EXPECT_EQ(std::find(bold.begin(), bold.end(), "1"), bold.end());
    // Shadows and sectors: two filled pies a value, none for the value 0.
    const auto pies =
        std::count_if(calls.begin(), calls.end(), [](const auto& call) { return call.op == "FillPie"; });
    EXPECT_EQ(pies, 4);
}

TEST(GraphDrawing, LinesMarkOnlyTheSelectedPoint)
{
    GraphWindow w(1);
    w.Fill(1, {10, 20, 5});
    w.view.SetKind(kGraphLines);
    w.view.SetSelection(1, 2);
    const auto calls = w.Draw();
    const auto ellipses =
        std::count_if(calls.begin(), calls.end(), [](const auto& c) { return c.op == "Ellipse"; });
    // Drawn as the end of the first segment and the start of the second, in the shadow pass
    // and again in the normal one.
    EXPECT_EQ(ellipses, 4);
}

TEST(GraphDrawing, TheHelpTextNamesTheValueUnderThePoint)
{
    GraphWindow w(1);
    w.graph.SetSeriesInfo(1, Str255::FromUtf8("Solde"), kBlue);
    w.graph.SetCategoryLabel(1, Str255::FromUtf8("Janvier"));
    w.Fill(1, {10, 20});
    w.view.SetLegend(false);
    w.Draw();
    Str255 text = Str255::FromUtf8("avant");
    Rect area{1, 2, 3, 4};
    const CPGraphLayout& layout = w.view.GetLayout();
    EXPECT_TRUE(w.view.GetTextAt(Point{100, int16_t(layout.AxisX() + 3)}, text, area));
    EXPECT_EQ(text.ToUtf8(), "Solde,Janvier : 10");
    EXPECT_EQ(area, (Rect{0, layout.AxisX(), 212, int16_t(layout.AxisX() + layout.GetSlotWidth())}));

    // The slot past the last value: no tag.
    text = Str255::FromUtf8("avant");
    area = Rect{1, 2, 3, 4};
    EXPECT_TRUE(
        w.view.GetTextAt(Point{100, int16_t(layout.AxisX() + 2 * layout.GetSlotWidth() + 3)}, text, area));
    EXPECT_EQ(text.ToUtf8(), "avant");
    EXPECT_EQ(area, (Rect{1, 2, 3, 4}));
}

TEST(GraphDrawing, MenuAndAcceleratorsCoverTheViewsCommands)
{
    GraphWindow w(1);
    const MenuResource* menu = FindMenuResource(kGraphMenuId);
    ASSERT_NE(menu, nullptr);
    // The graph's own popup among the main window's.
    std::set<int32_t> commands;
    for (const MenuPopupResource& popup : menu->popups)
        if (std::string_view(popup.title) == "Graphique")
            for (const MenuItemResource& item : popup.items)
                if (item.command != 0)
                    commands.insert(item.command);
    EXPECT_EQ(commands.size(), 12u);
    for (const int32_t command : commands) {
        bool enabled = false, checked = false;
        EXPECT_TRUE(w.view.FindCommandStatus(command, &enabled, &checked)) << command;
    }
    EXPECT_EQ(FindAcceleratorCommand(kGraphMenuId, '5', kAccelControl), 914);
    EXPECT_EQ(FindAcceleratorCommand(kGraphMenuId, 0x65, kAccelControl), 914); // keypad 5
    EXPECT_EQ(FindAcceleratorCommand(kGraphMenuId, 'B', kAccelControl), 925);
    EXPECT_EQ(FindAcceleratorCommand(kGraphMenuId, '5', 0), 0);
    EXPECT_EQ(FindAcceleratorCommand(kGraphMenuId, 'P', kAccelControl), 57607);
}

} // namespace
