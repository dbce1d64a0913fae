// The currency-change assistant: the group's other currencies offered, Suite only with one
// chosen, and the answer it hands to the group's command.

#include "foundation/CPScriptedDialogServices.h"
#include "model/group/tests/MemoryGroupe.h"
#include "modules/common/VRLUserConvertDeviseAssistant.h"
#include "port/gui/DialogWindow.h"
#include "port/gui/GuiApplication.h"
#include "port/gui/ScriptedUser.h"
#include "port/gui/VirtualKeys.h"

#include <gtest/gtest.h>

namespace convertdeviseassistanttest {

namespace {

constexpr int32_t kAssistant = CPUserAssistant::kTemplateId;
constexpr int32_t kUseConvertedBox = 150;

// The assistant receives no group as an argument: it works on the one the fixture has built. The
// script is queued on mUser first, then played while RunUserConvertDeviseAssistant has its window
// open.
class ConvertDeviseAssistant : public ::testing::Test {
protected:
    void SetUp() override { port::gui::EnsureApplication(); }

    port::gui::ScriptedUser mUser;
    CPScriptedDialogServices mDialogs;
    // The group's own currency is EUR, which is not one to change to. Tests add the others before
    // the run.
    MemoryGroupe mGroupe{"EUR"};
};

// Needs the assistant's window to be active, so it is called from Check callbacks.
bool NextEnabled()
{
    return port::gui::DialogWindow::Active()->IsControlEnabled(CPUserAssistant::kNextId);
}

} // namespace

TEST_F(ConvertDeviseAssistant, OtherCurrenciesListedFirstChosen)
{
    mGroupe.AddDevise(2, "USD", 0.9);
    mGroupe.AddDevise(3, "CHF", 1.05);
    // These are filled while the window is up and compared once the run has returned.
    bool next = false;
    // The page shows its texts whole: the three-line introduction pushes the note down.
    std::vector<int32_t> clipped;
    port::gui::WindowRect introduction;
    port::gui::WindowRect note;
    port::gui::WindowRect lastText;
    port::gui::WindowRect buttons;
    mUser.In(kAssistant)
        .Check([&] {
            port::gui::DialogWindow& window = *port::gui::DialogWindow::Active();
            next = NextEnabled();
            clipped = window.ClippedTextControls();
            window.GetControlRect(CPUserAssistant::kExplanationId, introduction);
            window.GetControlRect(CPUserAssistant::kFirstPageControl, note);
            window.GetControlRect(CPUserAssistant::kFirstPageControl + 1, lastText);
            window.GetControlRect(CPUserAssistant::kQuitId, buttons);
        })
        .Key(port::gui::kKeyReturn);
    // Both results start at values the run must change, so an assistant that writes nothing is
    // caught.
    int32_t code = 0;
    bool useConverted = false;

    EXPECT_TRUE(RunUserConvertDeviseAssistant(code, useConverted));

    EXPECT_TRUE(next);
    EXPECT_EQ(clipped, std::vector<int32_t>{});
    // Vertical positions grow downwards: one text ends above another when its bottom is not past
    // the other's top.
    EXPECT_LE(introduction.bottom, note.top);
    EXPECT_LE(lastText.bottom, buttons.top);
    // USD was added first and no row was clicked, so Return takes the first currency. The name is
    // padded with a space to fill the four-byte code.
    EXPECT_EQ(code, int32_t(FourCharLo("USD ")));
    // The box was not touched, so it is ticked when the page opens.
    EXPECT_TRUE(useConverted);
}

TEST_F(ConvertDeviseAssistant, UntickedBoxComesBack)
{
    mGroupe.AddDevise(2, "USD", 0.9);
    mUser.In(kAssistant).Click(kUseConvertedBox).Key(port::gui::kKeyReturn);
    int32_t code = 0;
    // Starts as true, so the false checked below can only come from the click on the box.
    bool useConverted = true;
    EXPECT_TRUE(RunUserConvertDeviseAssistant(code, useConverted));
    EXPECT_FALSE(useConverted);
}

TEST_F(ConvertDeviseAssistant, NoOtherCurrencyLeavesOnlyQuitter)
{
    // Starts as true so that the callback has to find the button disabled.
    bool next = true;
    mUser.In(kAssistant).Check([&] { next = NextEnabled(); }).Hit(CPUserAssistant::kQuitId);
    int32_t code = 0;
    bool useConverted = false;
    EXPECT_FALSE(RunUserConvertDeviseAssistant(code, useConverted));
    EXPECT_FALSE(next);
    // Quitting leaves the caller's code as it was.
    EXPECT_EQ(code, 0);
}

}  // namespace convertdeviseassistanttest
