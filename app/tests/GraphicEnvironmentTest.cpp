/*
 * Scripts one user session on the start page, runs the application once, and then checks what the
 * session saw. The steps given to mUser run inside RunVirelle, so they leave their results in the
 * test's local variables, and the expectations are read only after it returns. The two page
 * buttons are clicked twice: first with a recorder as command target, then with the real one.
 */
#include "AppFixture.h"

#include "app/VRLMFCShowView.h"
#include "app/VRLMFCShowViewWindow.h"
#include "model/group/VRLContainer.h"
#include "model/group/VRLShowView.h"
#include "platform/window/VRLWindow.h"
#include "port/gui/FileChooser.h"
#include "port/gui/ViewWindow.h"

namespace {

// Reports every command as enabled and handled but only stores its number, so a click can be
// observed without a group being opened or made.
class RecordingCommands : public CPCommandHandler {
public:
    void CommandHook() override {}
    bool FindCommandStatus(int32_t, bool* enabled, bool*) override
    {
        *enabled = true;
        return true;
    }
    bool ObeyCommand(int32_t command) override
    {
        commands.push_back(command);
        return true;
    }
    std::vector<int32_t> commands;
};

using GraphicEnvironment = AppFixture;

port::gui::ViewWindow& PageWindow()
{
    // Valid only while TheShowView is a VRLMFCShowView; the reference cast below throws
    // std::bad_cast for another kind of frame window.
    auto* page = dynamic_cast<VRLMFCShowView*>(TheShowView);
    return dynamic_cast<VRLMFCShowViewWindow&>(*page->GetFrameWindow()).ViewWindow();
}

TEST_F(GraphicEnvironment, FirstStartSeedsItShowsItBehindAndTheMenuHidesAndShowsIt)
{
    bool seeded = false, shown = false, hiddenByMenu = false, shownByMenu = false;
    std::optional<ScreenMargins> margins;
    Rect area;
    std::vector<int32_t> sent;
    std::vector<std::string> asked;
    RecordingCommands commands;
    mUser.Check([&] {
        seeded = std::filesystem::exists(Disk("data/virelle/Environnement graphique/Script.SVS"));
        shown = TheShowView != nullptr && TheShowView->IsReady() && TheShowView->IsActive();
        margins = GetShowViewMargins();
        if (TheContainer->CountWindows() > 0)
            area = TheContainer->GetNthWindow(1)->GetWindowArea();
        // The page's "Ouvrir un groupe" and "Nouveau groupe" buttons, pressed and released as
        // a person does: the group commands, not the account ones.
        TheShowView->SetCommandTarget(&commands);
        port::gui::ViewWindow& window = PageWindow();
        window.PaintNow(true);
        // The order matters to the check on sent: x = 440 yields 1025, then x = 580 yields 1024.
        for (const int32_t x : {440, 580}) {
            window.SendMouseDown(port::gui::kMouseLeft, false, x, 50);
            window.SendMouseUp(port::gui::kMouseLeft, x, 50);
        }
        sent = commands.commands;
        // Without this the clicks below would still reach the recorder and no file chooser would
        // open.
        TheShowView->SetCommandTarget(TheContainer);
    });
    // Run for real, each asks for a group file (".GDC"): to open, then to make.
    for (const int32_t x : {440, 580}) {
        // x is captured by value because the loop variable is gone when the step runs.
        mUser
            .Check([x] {
                port::gui::ViewWindow& window = PageWindow();
                window.SendMouseDown(port::gui::kMouseLeft, false, x, 50);
                window.SendMouseUp(port::gui::kMouseLeft, x, 50);
            })
            .CancelFile()
            .Check([&] {
                const port::gui::FileChooserRequest& request = mUser.LastFileRequest();
                // A save request whose first pattern is *.GDC becomes "save *.GDC"; without
                // filters only the verb remains.
                asked.push_back(std::string(request.save ? "save" : "open") +
                                (request.filters.empty() ? "" : " " + request.filters[0].pattern));
            });
    }
    // The same menu command toggles the page: the first choice hides it, the second shows it.
    mUser.ChooseMainMenu("Fenêtres", 9502)
        .Check([&] { hiddenByMenu = !TheShowView->IsActive(); })
        .ChooseMainMenu("Fenêtres", 9502)
        .Check([&] { shownByMenu = TheShowView->IsActive(); })
        .ChooseMainMenu("Fichier", 57665);
    char name[] = "virelle";
    char* argv[] = {name, nullptr};
    EXPECT_EQ(RunVirelle(1, argv), 0);
    EXPECT_TRUE(seeded);
    EXPECT_TRUE(shown);
    // Stops the test here if a margin is missing, since the next lines dereference both.
    ASSERT_TRUE(margins && margins->left && margins->top);
    EXPECT_EQ(*margins->left, 232);
    EXPECT_EQ(*margins->top, 100);
    EXPECT_GE(area.left, 232);
    EXPECT_EQ(sent, (std::vector<int32_t>{1025, 1024}));
    EXPECT_EQ(asked, (std::vector<std::string>{"open *.GDC", "save *.GDC"}));
    EXPECT_TRUE(hiddenByMenu);
    EXPECT_TRUE(shownByMenu);
}

} // namespace
