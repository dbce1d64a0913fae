#include "AppFixture.h"

#include "app/VRLMFCShowView.h"
#include "app/VRLMFCShowViewWindow.h"
#include "model/group/VRLContainer.h"
#include "model/group/VRLShowView.h"
#include "platform/window/VRLWindow.h"
#include "port/gui/ViewWindow.h"

namespace {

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
    auto* page = dynamic_cast<VRLMFCShowView*>(TheShowView);
    return dynamic_cast<VRLMFCShowViewWindow&>(*page->GetFrameWindow()).ViewWindow();
}

TEST_F(GraphicEnvironment, FirstStartSeedsItShowsItBehindAndTheMenuHidesAndShowsIt)
{
    bool seeded = false, shown = false, hiddenByMenu = false, shownByMenu = false;
    std::optional<ScreenMargins> margins;
    Rect area;
    std::vector<int32_t> sent;
    RecordingCommands commands;
    mUser
        .Check([&] {
            seeded = std::filesystem::exists(Disk("data/virelle/Environnement graphique/Script.SVS"));
            shown = TheShowView != nullptr && TheShowView->IsReady() && TheShowView->IsActive();
            margins = GetShowViewMargins();
            if (TheContainer->CountWindows() > 0)
                area = TheContainer->GetNthWindow(1)->GetWindowArea();
            // The page's "Ouvrir un groupe" button, pressed and released as a person does.
            TheShowView->SetCommandTarget(&commands);
            port::gui::ViewWindow& window = PageWindow();
            window.PaintNow(true);
            window.SendMouseDown(port::gui::kMouseLeft, false, 440, 50);
            window.SendMouseUp(port::gui::kMouseLeft, 440, 50);
            sent = commands.commands;
            TheShowView->SetCommandTarget(TheContainer);
        })
        .ChooseMainMenu("Fenêtres", 9502)
        .Check([&] { hiddenByMenu = !TheShowView->IsActive(); })
        .ChooseMainMenu("Fenêtres", 9502)
        .Check([&] { shownByMenu = TheShowView->IsActive(); })
        .ChooseMainMenu("Fichier", 57665);
    char name[] = "virelle";
    char* argv[] = {name, nullptr};
    EXPECT_EQ(RunVirelle(1, argv), 0);
    EXPECT_TRUE(seeded);
    EXPECT_TRUE(shown);
    ASSERT_TRUE(margins && margins->left && margins->top);
    EXPECT_EQ(*margins->left, 232);
    EXPECT_EQ(*margins->top, 100);
    EXPECT_GE(area.left, 232);
    EXPECT_EQ(sent, std::vector<int32_t>{57601});
    EXPECT_TRUE(hiddenByMenu);
    EXPECT_TRUE(shownByMenu);
}

} // namespace
