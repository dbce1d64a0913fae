/*
 * Draws graphs into recording devices and images, then checks the calls, pixels and layout for
 * bars, pies and lines. GraphWindow owns a graph and its view; a test fills values, sets options,
 * calls Draw and looks through the recorded calls with Texts and HasFill. The later tests cover
 * help text, menu commands and the twelve month names, whose placing is checked by one function
 * for both screen and print.
 */
#include "foundation/CPRGBColor.h"
#include "foundation/Str255.h"
#include "port/gui/PrintDialog.h"
#include "port/gui/PrinterSystem.h"
#include "port/gui/RecordingPrintTarget.h"
#include "resources/MenuResources.h"
#include "ui/views/CPGraph.h"
#include "ui/views/CPGraphView.h"
#include "ui/views/CPPrintFormat.h"
#include "ui/views/CPPrintHandler.h"
#include "ui/views/tests/PrintTestSupport.h"
#include "ui/views/tests/ViewTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Components have 16 bits, so the full 65535 is found as 0xFF in the recorded colours.
constexpr CPRGBColor kBlue{0, 0, 65535};

// A graph, its view and the rectangle to draw in, with the values cleared. The frame lists top,
// left, bottom, right, so height comes before width, the reverse of the view's own rectangle.
struct GraphWindow {
    explicit GraphWindow(int16_t seriesCount, int32_t width = 300, int32_t height = 212)
        : graph(seriesCount),
          view(&graph, top.get(), {0, 0, width, height}, 2), frame{0, 0, int16_t(height), int16_t(width)}
    {
        graph.ClearValues();
    }
    void Fill(int16_t series, std::vector<double> values)
    {
        // Categories count from 1: values[0] goes to category 1.
        for (size_t c = 0; c < values.size(); ++c)
            graph.SetValue(series, int16_t(c + 1), values[c], kBlue);
    }
    std::vector<port::gui::DrawCall> Draw()
    {
        // Each drawing gets a new recorder, so the calls of an earlier one are not mixed in.
        RecordedEnv recorded;
        view.Draw(recorded.env, frame, frame);
        return recorded.device.Calls();
    }

    // Declared before the view because members are built in this order, and the view takes the
    // window and the graph as it is constructed.
    std::unique_ptr<port::gui::ViewWindow> top = MakeTopWindow();
    CPGraph graph;
    CPGraphView view;
    Rect frame;
};

// Amounts and legend names are drawn bold and scale labels are not, so the flag separates the two
// groups.
std::vector<std::string> Texts(const std::vector<port::gui::DrawCall>& calls, bool bold)
{
    std::vector<std::string> texts;
    for (const auto& call : calls)
        if (call.op == "DrawText" && call.font.bold == bold)
            texts.push_back(call.text);
    return texts;
}

// Rectangle and colour must both match exactly; the rectangle is left, top, right, bottom.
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
    // The next bars follow from these numbers. A step is 10 units in 60 pixels, so the value 10
    // rises from 131 to 71 and -5 goes down 30 pixels to 161. Slots are 65 wide, which puts the
    // third bar at 34 + 2 * 65 = 164.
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
    // This point lies in the first slot, between the bar's top at 71 and the zero line at 131.
    EXPECT_EQ(drawn.At(67, 100), 0x0000FFu);
    // x = 34 + 195 + 30 = 259 falls in the fourth slot, whose value 0 leaves the background white.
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
    // Texts are drawn in a one-byte character set, where é is the byte E9, so the recorded text is
    // not UTF-8.
    EXPECT_NE(std::find(bold.begin(), bold.end(), "D\xE9penses"), bold.end());
    EXPECT_NE(std::find(bold.begin(), bold.end(), "Recettes"), bold.end());
    // Bars show filled swatches in the series colours, 8 pixels square.
    EXPECT_TRUE(HasFill(calls, {10, 11, 18, 19}, 0xFF0000));
    // The plot starts below the strip, so the bars cannot cover the names.
    EXPECT_GE(w.view.GetLayout().GetPlot().top, kGraphLegendHeight);
}

TEST(GraphDrawing, SmallSectorsHaveNoAmount)
{
    GraphWindow w(1, 300, 200);
    // The 1 is one hundredth of the total and is drawn as a sector without its amount; the 0 gets
    // neither.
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
    // The middle of three points is chosen because it belongs to both segments.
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
    // The drawing comes first: the points tested below are worked out from the layout as it stands
    // afterwards.
    w.Draw();
    // Known contents for text and area, so that the checks show whether GetTextAt wrote to them.
    Str255 text = Str255::FromUtf8("avant");
    Rect area{1, 2, 3, 4};
    const CPGraphLayout& layout = w.view.GetLayout();
    // A Point takes the vertical place first: this one is 100 down and 3 pixels into the first
    // slot.
    EXPECT_TRUE(w.view.GetTextAt(Point{100, int16_t(layout.AxisX() + 3)}, text, area));
    EXPECT_EQ(text.ToUtf8(), "Solde,Janvier : 10");
    // The area is the slot's full column over the whole height, not just the bar.
    EXPECT_EQ(area, (Rect{0, layout.AxisX(), 212, int16_t(layout.AxisX() + layout.GetSlotWidth())}));

    // The slot past the last value: no tag.
    text = Str255::FromUtf8("avant");
    area = Rect{1, 2, 3, 4};
    // Two slots further on there is no value. The answer is still true, but text and area keep
    // what they held, so the result alone does not tell that a tag was found.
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
    // Items with command 0 are left out, and the set counts a command listed twice once.
    for (const MenuPopupResource& popup : menu->popups)
        if (std::string_view(popup.title) == "Graphique")
            for (const MenuItemResource& item : popup.items)
                if (item.command != 0)
                    commands.insert(item.command);
    EXPECT_EQ(commands.size(), 12u);
    for (const int32_t command : commands) {
        bool enabled = false, checked = false;
        // Each menu command must be known to the view; whether it is enabled or checked does not
        // matter here.
        EXPECT_TRUE(w.view.FindCommandStatus(command, &enabled, &checked)) << command;
    }
    EXPECT_EQ(FindAcceleratorCommand(kGraphMenuId, '5', kAccelControl), 914);
    EXPECT_EQ(FindAcceleratorCommand(kGraphMenuId, 0x65, kAccelControl), 914); // keypad 5
    EXPECT_EQ(FindAcceleratorCommand(kGraphMenuId, 'B', kAccelControl), 925);
    // The modifier must match too: a plain 5 gives 0, which stands for no command.
    EXPECT_EQ(FindAcceleratorCommand(kGraphMenuId, '5', 0), 0);
    EXPECT_EQ(FindAcceleratorCommand(kGraphMenuId, 'P', kAccelControl), 57607);
}

} // namespace

namespace {

using PlacedText = PlacedTextsContext::Placed;

const char* const kMonths[] = {"Janvier", "Février", "Mars",      "Avril",   "Mai",      "Juin",
                               "Juillet", "Août",    "Septembre", "Octobre", "Novembre", "Décembre"};

// The month labels among the texts: each whole, inside [left, right), and none over another.
::testing::AssertionResult MonthsWholeApart(const std::vector<PlacedText>& texts, int32_t left, int32_t right)
{
    std::vector<PlacedText> labels;
    // Picks texts without digits whose first three bytes begin a month's name. A shortened label
    // such as "Sept" is therefore still collected, and is then refused for not being the whole
    // name.
    for (const PlacedText& text : texts)
        if (!text.text.empty() && text.text.find_first_of("0123456789") == std::string::npos &&
            std::any_of(std::begin(kMonths), std::end(kMonths), [&](const char* month) {
                return std::string(month).starts_with(text.text.substr(0, 3));
            }))
            labels.push_back(text);
    // A missing label, or one drawn twice, changes the count; the message lists what was found.
    if (labels.size() != std::size(kMonths)) {
        std::string all;
        for (const PlacedText& label : labels)
            all += " [" + label.text + "]";
        return ::testing::AssertionFailure() << labels.size() << " month labels:" << all;
    }
    for (size_t n = 0; n < labels.size(); ++n) {
        const PlacedText& a = labels[n];
        // Labels are compared by position, so they must have been drawn from January to December.
        if (a.text != kMonths[n])
            return ::testing::AssertionFailure() << "\"" << a.text << "\" for " << kMonths[n];
        if (a.x < left || a.x + a.width > right)
            return ::testing::AssertionFailure()
                   << a.text << " out of the graph: " << a.x << " + " << a.width;
        for (size_t m = n + 1; m < labels.size(); ++m) {
            const PlacedText& b = labels[m];
            // Two labels collide only on the same top, so names set at different heights may share
            // a horizontal range. Ends are exclusive: a label from 0 to 40 may touch one starting
            // at 40, but not one at 39.
            if (a.top == b.top && a.x < b.x + b.width && b.x < a.x + a.width)
                return ::testing::AssertionFailure() << a.text << " over " << b.text;
        }
    }
    return ::testing::AssertionSuccess();
}

} // namespace

// A row's graph over the twelve months, on screen at several widths and on the recording
// printer: every month's name is written whole, inside the graph, beside its neighbours.
TEST(GraphDrawing, MonthNamesStandWholeOnScreenAndPaper)
{
    // At 330 pixels a month has less than 330 / 12 = 27.5 pixels, and at 760 about 63.
    for (const int32_t width : {760, 560, 420, 330}) {
        SCOPED_TRACE(width);
        GraphWindow w(1, width, 260);
        for (int16_t c = 1; c <= 12; ++c) {
            w.graph.SetCategoryLabel(c, Str255::FromUtf8(kMonths[c - 1]));
            // Spreads the values from -2000 to 2000: c = 1 gives 7 % 5 - 2 = 0, c = 2 gives 2000
            // and c = 5 gives -2000, so there are bars on both sides of the zero line.
            w.graph.SetValue(1, c, 1000.0 * ((c * 7) % 5 - 2), kBlue);
        }
        w.view.SetLegend(false);
        port::gui::OffscreenImage image(width, 260);
        // Notes the place and width of each text drawn, which the check needs.
        PlacedTextsContext device(image);
        CPGraphicEnv env;
        InitGraphicEnv(env, &device);
        ResetGraphicEnv(env);
        w.view.Draw(env, w.frame, w.frame);
        EXPECT_TRUE(MonthsWholeApart(device.placed, 0, width));
    }

    port::gui::ScriptedPrinters printers{{"Enregistreur"}};
    port::gui::ScriptedPrintDialog dialog;
    port::gui::PrintDialogAnswer answer;
    // Must be the name registered in printers above, so that the job goes to the recording target.
    answer.printer = "Enregistreur";
    dialog.Answer(answer);
    GraphWindow w(1, 420, 260);
    for (int16_t c = 1; c <= 12; ++c) {
        w.graph.SetCategoryLabel(c, Str255::FromUtf8(kMonths[c - 1]));
        w.graph.SetValue(1, c, 1000.0 * ((c * 7) % 5 - 2), kBlue);
    }
    CPPrintFormat format;
    CPPrintHandler handler(&w.view, &format);
    handler.DoPrint(true);
    // These checks stop the test before back() or pages[0] is used on an empty list.
    ASSERT_FALSE(printers.Targets().empty());
    const auto& pages = printers.Targets().back()->Pages();
    ASSERT_EQ(pages.size(), 1u);
    std::vector<PlacedText> placed;
    int32_t right = 0;
    for (const auto& call : pages[0].Calls()) {
        if (call.op != "DrawText")
            continue;
        // The recorder keeps no width, so one is estimated as half the font's height per
        // character. The text still has one byte per character here, which makes size() the number
        // of letters.
        const int32_t width = int32_t(call.text.size()) * (call.font.pixelHeight / 2);
        // Converted to UTF-8 to be comparable with kMonths, which is written in it.
        placed.push_back({call.args[0], call.args[1], width, Str255::FromBytes(call.text).ToUtf8()});
        right = std::max(right, call.args[0] + width);
    }
    // The right limit is the furthest end among the page's texts, and at least 1 so that the range
    // is not empty.
    EXPECT_TRUE(MonthsWholeApart(placed, 0, std::max(right, 1)));
}
