// The cursor of the cash-flow windows blinks on the event loop's clock while the window is open:
// each second its column is drawn again (from the chart's retained image, without the cursor),
// and a window closed while it blinks leaves no timer behind.

#include "app/tests/AppFixture.h"
#include "app/tests/TresorWindowHelpers.h"

#include "app/VRLMFCCompteTresor.h"
#include "app/VRLMFCUserTresor.h"
#include "foundation/CPFileSpec.h"
#include "foundation/CPScriptedDialogServices.h"
#include "model/account/VRLCompte.h"
#include "model/group/VRLModuleWindow.h"
#include "model/group/VRLUserPreferences.h"
#include "modules/treasury/VRLCompteTresorView.h"
#include "modules/treasury/VRLUserTresor.h"
#include "port/gui/DeferredClose.h"
#include "port/gui/GuiApplication.h"
#include "port/gui/MainFrame.h"
#include "port/gui/OffscreenImage.h"
#include "port/gui/TimerSource.h"
#include "port/sys/Shell.h"
#include "ui/views/CPWindowOwner.h"

#include <algorithm>

namespace {

// The program's event loop run for a while, as it runs between a person's actions.
void RunEventLoopFor(int32_t milliseconds)
{
    port::gui::Timer quit;
    quit.Start(milliseconds, [] { port::gui::PostQuit(0); });
    port::gui::RunEventLoop();
    quit.Stop();
}

// The pixel of the chart's window in the cursor's column, halfway down the chart.
uint32_t CursorPixel(VRLTresorChartView& chart, const TresorScale& scale)
{
    int32_t h = 0, v = 0;
    chart.GetScrollOriginLong(h, v);
    port::gui::ViewWindow& window = chart.GetViewWindow();
    const int32_t y =
        std::clamp(std::min(window.ClientHeight(), scale.height - v) / 2, 0, window.ClientHeight() - 1);
    return window.RetainedImage().Pixel(chart.GetCursorX() - h, y);
}

// Two seconds of blinking: the column shows and hides the cursor in turn.
void ExpectBlinks(VRLTresorDisplay& module)
{
    ASSERT_NE(module.mChart, nullptr);
    VRLTresorChartView& chart = *module.mChart;
    EXPECT_TRUE(chart.IsBlinking());
    RunEventLoopFor(50);
    const bool shown = chart.IsCursorShown();
    const uint32_t before = CursorPixel(chart, module.GetScale());
    RunEventLoopFor(1100);
    EXPECT_NE(chart.IsCursorShown(), shown);
    const uint32_t after = CursorPixel(chart, module.GetScale());
    EXPECT_NE(after, before) << "the cursor's column drawn again";
    RunEventLoopFor(1000);
    EXPECT_EQ(chart.IsCursorShown(), shown);
    EXPECT_EQ(CursorPixel(chart, module.GetScale()), before);
}

class TresorCursorBlink : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(Start());
    }
};

} // namespace

TEST_F(TresorCursorBlink, TheAccountWindowBlinksUntilItCloses)
{
    VRLCompte* compte = OpenExampleCompte(*this, "Compte chèque Madame.CPT");
    ASSERT_NE(compte, nullptr);
    ASSERT_TRUE(TheMainFrame->GetFrame().ChooseMenuCommand("Compte", VRLCompte::kCmdOpenTresor));
    port::gui::RunDeferredCloses();
    auto* tresor = static_cast<VRLMFCCompteTresor*>(compte->GetTresorModule());
    ASSERT_NE(tresor, nullptr);
    ExpectBlinks(*tresor);

    // Closed while its cursor blinks: the loop runs on past the next tick with nothing left.
    EXPECT_TRUE(TheMainFrame->GetFrame().ChooseMenuCommand("Fichier", kCmdClose));
    port::gui::RunDeferredCloses();
    EXPECT_EQ(compte->GetTresorModule(), nullptr);
    RunEventLoopFor(1200);
}

TEST_F(TresorCursorBlink, TheGroupWindowBlinksUntilItCloses)
{
    CPScriptedDialogServices dialogs;
    dialogs.AnswerNo();
    ASSERT_TRUE(TheMainFrame->GetFrame().ChooseMenuCommand("Groupe", kCmdOpenUserTresor));
    port::gui::RunDeferredCloses();
    auto* tresor = dynamic_cast<VRLMFCUserTresor*>(CurrentGroupe->GetModuleSlot(GroupeModuleSlot::kTresor));
    ASSERT_NE(tresor, nullptr);
    ExpectBlinks(*tresor);

    EXPECT_TRUE(TheMainFrame->GetFrame().ChooseMenuCommand("Fichier", kCmdClose));
    port::gui::RunDeferredCloses();
    EXPECT_EQ(CurrentGroupe->GetModuleSlot(GroupeModuleSlot::kTresor), nullptr);
    RunEventLoopFor(1200);
}
