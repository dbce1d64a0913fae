// The cash-flow chart's cursor, an account's and the group's, through the sizes a person gives its
// window (maximised, restored, a corner dragged): the cursor keeps the date a click gave it, its
// line stands on that date's column, and the header and the printed page name that date.

#include "app/tests/AppFixture.h"
#include "app/tests/TresorWindowHelpers.h"

#include "app/VRLMFCCompteTresor.h"
#include "app/VRLMFCUserTresor.h"
#include "foundation/NumberDateTexts.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/VRLModuleWindow.h"
#include "port/gui/DeferredClose.h"
#include "port/gui/MainFrame.h"
#include "port/gui/TimerSource.h"
#include "resources/MenuResources.h"
#include "ui/dialogs/CPDesktopDialogServices.h"
#include "ui/views/CPWindow.h"

#include <functional>
#include <string>

namespace {

std::string Day(int32_t date)
{
    Str255 text;
    DateToPString(date, text.GetPtr());
    return std::string(text.View());
}

// Whether column `x` of the chart's window, painted with the cursor as it stands (shown, when
// `forceShown`), differs all down from the same column painted with the cursor hidden.
bool LineAt(VRLTresorChartView& chart, int32_t x, bool forceShown)
{
    port::gui::ViewWindow& window = chart.GetViewWindow();
    if (x < 0 || x >= window.ClientWidth())
        return false;
    const auto column = [&] {
        window.PaintNow();
        std::vector<uint32_t> pixels;
        const port::gui::OffscreenImage& image = window.RetainedImage();
        for (int32_t y = 0; y < image.Height(); ++y)
            pixels.push_back(image.Pixel(x, y));
        return pixels;
    };
    const bool was = chart.IsCursorShown();
    if (forceShown)
        chart.ShowCursor(true);
    const std::vector<uint32_t> with = column();
    chart.ShowCursor(false);
    const std::vector<uint32_t> without = column();
    chart.ShowCursor(was);
    size_t differing = 0;
    for (size_t y = 0; y < with.size(); ++y)
        differing += with[y] != without[y] ? 1 : 0;
    return differing * 2 > with.size();
}

// The chart's window as painted, and whether the column `x` of its image holds the cursor's
// line (whether or not it blinks off now).
bool LineDrawnAt(VRLTresorChartView& chart, int32_t x)
{
    return LineAt(chart, x, true);
}

// Whether the chart's window, as painted now, shows the cursor's line on column `x`.
bool LineShownAt(VRLTresorChartView& chart, int32_t x)
{
    return LineAt(chart, x, false);
}

class TresorCursorSizes : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(Start());
        // Every marked account open, so that the group's window asks nothing.
        for (const char* name :
             {"Compte chèque Monsieur", "Compte Epargne", "Compte Titres", "Compte chèque Madame"})
            ASSERT_NE(OpenOrShowExampleCompte(name), nullptr);
        mCompte = OpenOrShowExampleCompte("Compte chèque Madame");
        ASSERT_NE(mCompte, nullptr);
        // A year of operations, some of them large, so that the balance differs from day to day.
        const uint16_t year = uint16_t(GetCurrentYear());
        for (int n = 0; n < 120; ++n)
            AddTickedOperation(*mCompte, (n % 7 == 3 ? -25000.0 : 310.0) + n,
                               MakeDate(uint16_t(1 + n % 28), uint16_t(1 + n % 12), year));
    }

    // The cursor's date as the module, its chart's column, its line, the header and a print
    // give it: each the same day as `day`.
    void ExpectDayEverywhere(VRLTresorDisplay& module, const std::string& title, int32_t day,
                             const std::string& step)
    {
        SCOPED_TRACE(step);
        port::gui::RunDeferredCloses();
        VRLTresorChartView* chart = module.mChart;
        ASSERT_NE(chart, nullptr);
        EXPECT_EQ(Day(module.GetCursorDate()), Day(day));
        const TresorScale& scale = module.GetScale();
        const int32_t column = int32_t(
            std::clamp<int64_t>(TresorScaleDateX(scale, day), 0, std::max<int64_t>(scale.width - 2, 0)));
        EXPECT_EQ(chart->GetCursorX(), column);
        int32_t h = 0, v = 0;
        chart->GetScrollOriginLong(h, v);
        EXPECT_TRUE(LineDrawnAt(*chart, column - h)) << "no line at column " << column - h;
        Str255 line;
        module.mHeader->GetLineText(line);
        EXPECT_NE(line.ToUtf8().find("Date : " + Day(day)), std::string::npos) << line.ToUtf8();
        const std::string printed = PrintedText(title + ".pdf");
        EXPECT_NE(printed.find("Date : " + Day(day)), std::string::npos) << printed;
    }

    // A click in April, then one in July; the window maximised, restored, then its corner
    // dragged out and back: the date of the last click everywhere after each.
    void ClickThenResize(VRLTresorDisplay& module, CPWindow& window, const std::string& title)
    {
        const uint16_t year = uint16_t(GetCurrentYear());
        const int32_t april = MakeDate(14, 4, year), july = MakeDate(9, 7, year);
        ASSERT_TRUE(ClickChartOn(module, april));
        ExpectDayEverywhere(module, title, april, "the first click");
        ASSERT_TRUE(ClickChartOn(module, july));
        Rect normal;
        window.GetFrame(normal);
        const struct {
            const char* name;
            std::function<void()> step;
        } steps[] = {
            {"maximised", [&] { window.SetMaximized(true); }},
            {"restored", [&] { window.SetMaximized(false); }},
            {"the corner dragged out",
             [&] {
                 window.SetFrame(Rect{normal.top, normal.left, int16_t(normal.bottom + 130),
                                      int16_t(normal.right + 270)});
             }},
            {"the corner dragged in",
             [&] {
                 window.SetFrame(
                     Rect{normal.top, normal.left, int16_t(normal.bottom - 60), int16_t(normal.right - 150)});
             }},
            {"maximised again", [&] { window.SetMaximized(true); }},
            {"restored again", [&] { window.SetMaximized(false); }},
        };
        ExpectDayEverywhere(module, title, july, "the second click");
        for (const auto& step : steps) {
            step.step();
            ExpectDayEverywhere(module, title, july, step.name);
        }
    }

    VRLCompte* mCompte = nullptr;
};

} // namespace

TEST_F(TresorCursorSizes, TheAccountsCursorKeepsItsDateThroughEverySize)
{
    ASSERT_TRUE(TheMainFrame->GetFrame().PressKey('T', kAccelControl));
    port::gui::RunDeferredCloses();
    auto* tresor = dynamic_cast<VRLMFCCompteTresor*>(mCompte->GetTresorModule());
    ASSERT_NE(tresor, nullptr);
    ASSERT_NE(tresor->GetWindow(), nullptr);
    ClickThenResize(*tresor, *tresor->GetWindow(), "Compte");
}

TEST_F(TresorCursorSizes, TheGroupsCursorKeepsItsDateThroughEverySize)
{
    EXPECT_TRUE(TheMainFrame->GetFrame().ChooseMenuCommand("Groupe", kCmdOpenUserTresor));
    port::gui::RunDeferredCloses();
    auto* tresor = dynamic_cast<VRLMFCUserTresor*>(CurrentGroupe->GetModuleSlot(GroupeModuleSlot::kTresor));
    ASSERT_NE(tresor, nullptr);
    ASSERT_NE(tresor->GetWindow(), nullptr);
    ClickThenResize(*tresor, *tresor->GetWindow(), "Groupe");
}

// The first click in a window just opened, late in the cursor's blink: the line stands at the
// clicked day at once and for a whole blink period after it.
TEST_F(TresorCursorSizes, AClickShowsTheLineForAWholeBlink)
{
    port::gui::ManualTimerClock clock;
    ASSERT_TRUE(TheMainFrame->GetFrame().PressKey('T', kAccelControl));
    port::gui::RunDeferredCloses();
    auto* tresor = dynamic_cast<VRLMFCCompteTresor*>(mCompte->GetTresorModule());
    ASSERT_NE(tresor, nullptr);
    clock.Advance(900);
    const int32_t april = MakeDate(14, 4, uint16_t(GetCurrentYear()));
    ASSERT_TRUE(ClickChartOn(*tresor, april));
    VRLTresorChartView& chart = *tresor->mChart;
    int32_t h = 0, v = 0;
    chart.GetScrollOriginLong(h, v);
    EXPECT_TRUE(LineShownAt(chart, chart.GetCursorX() - h)) << "at the click";
    clock.Advance(300);
    EXPECT_TRUE(LineShownAt(chart, chart.GetCursorX() - h)) << "300 ms after the click";
    clock.Advance(800);
    EXPECT_FALSE(LineShownAt(chart, chart.GetCursorX() - h)) << "a blink after the click";
}
