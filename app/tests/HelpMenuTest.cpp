// The "?" menu in the running program: its document and web items enabled with or without a
// group, each opening its page or saying in an alert what is missing.

#include "app/tests/AppFixture.h"

#include "model/group/VRLContainer.h"
#include "port/gui/DialogWindow.h"
#include "port/gui/GuiApplication.h"
#include "port/sys/ProfileStore.h"
#include "port/sys/Shell.h"
#include "port/sys/tests/WaitUntil.h"
#include "ui/dialogs/CPDesktopDialogServices.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int32_t kHelpCommands[] = {kCmdUpdates, kCmdUserManual, kCmdHTMLDocumentation,
                                     kCmdOnlineInformation};

class HelpMenu : public AppFixture {
protected:
    void TearDown() override
    {
        port::SetShellOpener("");
        AppFixture::TearDown();
    }
    // Chooses the item in the "?" menu and answers the alert it shows; its text.
    std::string ChooseAndReadAlert(int32_t command)
    {
        std::string alert;
        mUser.In(kAlertTemplate)
            .Check([&] { alert = port::gui::DialogWindow::Active()->GetControlText(kMessageTextId); })
            .Click(1);
        EXPECT_TRUE(TheMainFrame->GetFrame().ChooseMenuCommand("?", command)) << command;
        return alert;
    }
    // What the stand-in opener was handed, one line each, once `count` arrived.
    std::vector<std::string> Opened(size_t count)
    {
        std::vector<std::string> lines;
        WaitUntil(
            [&] {
                lines.clear();
                std::ifstream in(Disk("files/opened.txt"));
                for (std::string line; std::getline(in, line);)
                    lines.push_back(line);
                return lines.size() >= count;
            },
            "the opener's lines");
        return lines;
    }
};

} // namespace

TEST_F(HelpMenu, ItemsAreEnabledAndEachOpensItsPageOrSaysWhatIsMissing)
{
    ASSERT_TRUE(Start());
    for (const int32_t command : kHelpCommands)
        EXPECT_TRUE(Enabled(command)) << command;
    mApp->CloseGroupeAtExit();
    ASSERT_EQ(CurrentGroupe, nullptr);
    for (const int32_t command : kHelpCommands)
        EXPECT_TRUE(Enabled(command)) << command;

    // Nothing set up: each item says what is missing and where.
    EXPECT_NE(ChooseAndReadAlert(kCmdUpdates).find("UpdatesAddress"), std::string::npos);
    const std::string manual = ChooseAndReadAlert(kCmdUserManual);
    EXPECT_NE(manual.find("Manuel Virelle.pdf"), std::string::npos) << manual;
    EXPECT_NE(manual.find("/virelle/Documentation"), std::string::npos) << manual;
    const std::string pages = ChooseAndReadAlert(kCmdHTMLDocumentation);
    EXPECT_NE(pages.find("couleurs/indigo/index.html"), std::string::npos) << pages;
    EXPECT_NE(pages.find("Documentation HTML"), std::string::npos) << pages;
    EXPECT_NE(ChooseAndReadAlert(kCmdOnlineInformation).find("OnlineInformationAddress"), std::string::npos);
    // A setting that is no web address opens nothing either.
    port::ProfileStore profile("Ostrel Editions", "Virelle");
    profile.SetString("Web", "UpdatesAddress", "/usr/bin/xterm");
    EXPECT_NE(ChooseAndReadAlert(kCmdUpdates).find("UpdatesAddress"), std::string::npos);

    // Set up: the documents beside the program's folders and the addresses in the profile.
    const std::string opener = Disk("files/opener.sh").string();
    {
        std::ofstream script(opener);
        script << "#!/bin/sh\necho \"$1\" >> '" << Disk("files/opened.txt").string() << "'\n";
    }
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    port::SetShellOpener(opener);
    const std::filesystem::path documentation = Disk("data/virelle/Documentation");
    std::ofstream(documentation / "Manuel Virelle.pdf") << "%PDF-1.4\n";
    std::filesystem::create_directories(documentation / "Documentation HTML/couleurs/indigo");
    std::ofstream(documentation / "Documentation HTML/couleurs/indigo/index.html") << "<html></html>\n";
    profile.SetString("Web", "UpdatesAddress", "https://www.ostrel-editions.fr/virelle/mises-a-jour");
    profile.SetString("Web", "OnlineInformationAddress", "https://www.ostrel-editions.fr/virelle/^1/");
    for (const int32_t command : kHelpCommands)
        EXPECT_TRUE(TheMainFrame->GetFrame().ChooseMenuCommand("?", command)) << command;
    // Each opener runs on its own, so they may write in any order.
    std::vector<std::string> opened = Opened(4);
    std::sort(opened.begin(), opened.end());
    std::vector<std::string> expected{
        "https://www.ostrel-editions.fr/virelle/mises-a-jour",
        (documentation / "Manuel Virelle.pdf").string(),
        (documentation / "Documentation HTML/couleurs/indigo/index.html").string(),
        "https://www.ostrel-editions.fr/virelle/indigo/"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(opened, expected);
    EXPECT_EQ(mUser.PendingSteps(), 0u);
}
