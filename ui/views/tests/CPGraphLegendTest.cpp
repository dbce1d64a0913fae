/*
 * Checks the legend list and its title against a graph view that share one selection. A click in
 * the list or a choice in the title's menu changes the view's selection, and the legend takes its
 * series and selected category from there. Rows are drawn into a recording device, so the tests
 * compare the texts and lines that would reach the screen or the printer.
 */
#include "ui/views/CPGraphLegend.h"
#include "foundation/CPRGBColor.h"
#include "foundation/Str255.h"
#include "port/gui/PopupMenu.h"
#include "ui/views/CPGraph.h"
#include "ui/views/CPGraphLegendTitle.h"
#include "ui/views/CPGraphView.h"
#include "ui/views/CPPrintPage.h"
#include "ui/views/tests/ViewTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr CPRGBColor kGreen{0, 65535, 0};

// Places the view at the left, the legend at the right and the title above the legend; DeviceRect
// lists left, top, right, bottom.
struct LegendWindow {
    LegendWindow() : graph(3)
    {
        graph.ClearValues();
        for (int16_t s = 1; s <= 3; ++s)
            graph.SetSeriesInfo(s, Str255::FromUtf8("Série " + std::to_string(s)), kGreen);
        for (int16_t c = 1; c <= 6; ++c)
            graph.SetCategoryLabel(c, Str255::FromUtf8("Catégorie " + std::to_string(c)));
        // Series 1 totals 0.2 + 999.8 = 1000, which makes its percentages easy to follow. The zero
        // in category 6 of series 2 is what brings the category count to 6, since labels alone do
        // not raise it.
        graph.SetValue(1, 1, 0.2, kGreen);
        graph.SetValue(1, 2, 999.8, kGreen);
        graph.SetValue(1, 3, 0, kGreen);
        graph.SetValue(2, 6, 0, kGreen);
        view = std::make_unique<CPGraphView>(&graph, top.get(), port::gui::DeviceRect{0, 0, 300, 200}, 2);
        legend = std::make_unique<CPGraphLegend>(view.get(), top.get(),
                                                 port::gui::DeviceRect{300, 20, 500, 200}, 3);
        title = std::make_unique<CPGraphLegendTitle>(view.get(), legend.get(), top.get(),
                                                     port::gui::DeviceRect{300, 0, 500, 20}, 4);
    }
    // The title was given pointers to the legend and the view, and the legend one to the view, so
    // they go in that order. The graph and the top window are members destroyed after this body,
    // and so outlive all three.
    ~LegendWindow()
    {
        title.reset();
        legend.reset();
        view.reset();
    }
    // Returns the texts of one row in drawing order. A fresh recording for each call keeps the
    // texts of earlier rows out.
    std::vector<std::string> RowTexts(int16_t row)
    {
        RecordedEnv recorded;
        legend->DrawRow(recorded.env, row, Rect{0, 0, 12, 200}, false);
        std::vector<std::string> texts;
        for (const auto& call : recorded.device.CallsNamed("DrawText"))
            texts.push_back(call.text);
        return texts;
    }

    std::unique_ptr<port::gui::ViewWindow> top = MakeTopWindow();
    CPGraph graph;
    std::unique_ptr<CPGraphView> view;
    std::unique_ptr<CPGraphLegend> legend;
    std::unique_ptr<CPGraphLegendTitle> title;
};

TEST(GraphLegend, RowsShowPercentLabelAndAmount)
{
    LegendWindow w;
    EXPECT_EQ(w.legend->GetRowCount(), 6);
    struct Case {
        int16_t series;
        int16_t row;
        std::vector<std::string> texts;
    };
    // 999.8 of 1000 is 99.98 percent and reads 99%, not 100%, while its amount is rounded to 1000.
    // Expected texts are in the single-byte encoding; the escape \xE9 ends before the g because g
    // is not a hex digit.
    const Case cases[] = {
        {1, 1, {"1%", "0", "Cat\xE9gorie 1"}}, // 0.2 of 1000 never reads as nothing
        {1, 2, {"99%", "1000", "Cat\xE9gorie 2"}},
        {1, 3, {"0%", "0", "Cat\xE9gorie 3"}},
        {2, 6, {"0", "Cat\xE9gorie 6"}}, // a series of total 0 shows no percentages
    };
    for (const Case& c : cases) {
        w.legend->SetSeries(c.series);
        EXPECT_EQ(w.RowTexts(c.row), c.texts) << c.series << " " << c.row;
    }
    // The graph has three series, so asking for a fourth leaves series 2 in place.
    w.legend->SetSeries(4);
    EXPECT_EQ(w.legend->GetSeries(), 2);
}

TEST(GraphLegend, RowsFollowTheCategoryCount)
{
    LegendWindow w;
    w.graph.SetValue(1, 8, 5, kGreen);
    EXPECT_EQ(w.legend->GetRowCount(), 8);
    // The row count comes from the graph's current state; the legend needs no call of its own to
    // notice the change.
    w.graph.ClearValues();
    EXPECT_EQ(w.legend->GetRowCount(), 0);
}

TEST(GraphLegend, FollowsTheViewsSelection)
{
    LegendWindow w;
    w.view->SetSelection(2, 5);
    EXPECT_EQ(w.legend->GetSeries(), 2);
    EXPECT_EQ(w.legend->GetSelectedCategory(), 5);

    // ClickRow counts rows from 0 while DrawRow and the categories count from 1, so row 2 here
    // selects category 3.
    w.legend->ClickRow(2, Point{}, false, 0);
    EXPECT_EQ(w.view->GetSelectedSeries(), 2);
    EXPECT_EQ(w.view->GetSelectedCategory(), 3);
}

TEST(GraphLegend, TheTitlesMenuChoosesTheSeries)
{
    LegendWindow w;
    w.view->SetSelection(1, 2);
    // Answers the next popup with item 3, so it must be in place before ChooseSeries opens the
    // menu.
    port::gui::ScriptedMenuChoices choices;
    choices.Choose({3});
    EXPECT_EQ(w.title->ChooseSeries(Point{10, 195}), 3);
    EXPECT_EQ(w.view->GetSelectedSeries(), 3);
    // Choosing another series keeps the selected category.
    EXPECT_EQ(w.view->GetSelectedCategory(), 2);
    EXPECT_EQ(w.legend->GetSeries(), 3);
    EXPECT_EQ(w.legend->GetSelectedCategory(), 2);
    ASSERT_EQ(choices.Shown().size(), 1u);
    // One menu item for each of the graph's three series.
    EXPECT_EQ(choices.Shown()[0].size(), 3u);
    // Outside the popup mark nothing pops up.
    EXPECT_EQ(w.title->ChooseSeries(Point{10, 100}), 0);
}

TEST(GraphLegend, APrintedTitleHasNoPopupMark)
{
    LegendWindow w;
    const Rect frame{0, 0, 20, 200};
    RecordedEnv screen;
    w.title->Draw(screen.env, frame, frame);
    RecordedEnv printed;
    CPPrintPage page(&printed.env, 1, 1, 1);
    // BeginPrint has to precede Draw, as it is what makes the title leave out its mark; EndPrint
    // closes the printing state again.
    w.title->BeginPrint(nullptr, &page);
    w.title->Draw(printed.env, frame, frame);
    w.title->EndPrint(nullptr);
    // Counts the lines whose second argument is 6, which tells the strokes of the mark from other
    // lines the title may draw.
    auto markLines = [](const RecordedEnv& recorded) {
        const auto lines = recorded.device.CallsNamed("LineTo");
        return std::count_if(lines.begin(), lines.end(), [](const auto& call) { return call.args[1] == 6; });
    };
    EXPECT_GT(markLines(screen), 0);
    EXPECT_EQ(markLines(printed), 0);
    ASSERT_FALSE(printed.device.CallsNamed("DrawText").empty());
    EXPECT_EQ(printed.device.CallsNamed("DrawText")[0].text, "S\xE9rie 1");
}

} // namespace
