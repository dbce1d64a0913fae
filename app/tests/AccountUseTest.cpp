// An account of the example group used as a person uses it, through menus, clicks and keys:
// its parameters pane, its register's settle mode, undo after a text import, a second start
// while a question is open, and the overview's balances after the program was stopped.

#include "app/tests/AppFixture.h"

#include "app/VRLMFCCompteList.h"
#include "foundation/CPFileSpec.h"
#include "model/account/VRLCompte.h"
#include "modules/common/VRLComptePropertiesWindow.h"
#include "port/gui/DeferredClose.h"
#include "port/gui/DialogWindow.h"
#include "port/gui/MainFrame.h"
#include "port/gui/VirtualKeys.h"
#include "port/sys/Files.h"

#include <filesystem>
#include <functional>
#include <utility>
#include <string>

namespace {

constexpr int32_t kPropertiesWindow = 2001;
constexpr int32_t kOk = 1;
constexpr int32_t kEventsBox = 312;

class AccountUse : public AppFixture {
protected:
    // An account of the example group, with its register.
    VRLCompte* OpenExample(const std::string& name)
    {
        CPFileSpec spec;
        const Str255 path =
            Str255::FromBytes(port::FromSystemPath((Disk("data/virelle/Exemples") / (name + ".CPT")).string()));
        MakeFileSpecFromPath(path.GetPtr(), spec);
        VRLCompte* compte = nullptr;
        EXPECT_TRUE(TheApp->OpenCompte(spec, compte));
        port::gui::RunDeferredCloses();
        return compte;
    }
    bool Choose(const char* popupUtf8, int32_t command)
    {
        const bool chosen = TheMainFrame->GetFrame().ChooseMenuCommand(
            std::string(Str255::FromUtf8(popupUtf8).View()), command);
        port::gui::RunDeferredCloses();
        return chosen;
    }
};

} // namespace

// Compte > Préférences..., "Traiter les événements à l'ouverture" clicked alone, OK clicked or
// Return pressed: the account keeps the new state, also once closed and opened again.
TEST_F(AccountUse, TheEventsBoxChangedAloneIsKeptAtOk)
{
    using port::gui::ScriptedUser;
    const std::pair<const char*, std::function<void(ScriptedUser&)>> ways[] = {
        {"click, OK", [](ScriptedUser& user) { user.Click(kEventsBox).Click(kOk); }},
        {"click, Return", [](ScriptedUser& user) { user.Click(kEventsBox).Key(port::gui::kKeyReturn); }},
    };
    ASSERT_TRUE(Start());
    for (const auto& [how, change] : ways) {
        for (bool start : {true, false}) {
            VRLCompte* compte = OpenExample("Compte chèque Madame");
            ASSERT_NE(compte, nullptr);
            compte->SetGenererAuto(start);
            compte->SetPropertiesPane(int16_t(VRLComptePane::kCompte));
            change(mUser.In(kPropertiesWindow));
            EXPECT_TRUE(Choose("Compte", VRLCompte::kCmdPreferences));
            EXPECT_EQ(compte->GetGenererAuto(), !start) << how << " from " << start;
            EXPECT_TRUE(Choose("Fichier", kCmdClose));
            compte = OpenExample("Compte chèque Madame");
            ASSERT_NE(compte, nullptr);
            EXPECT_EQ(compte->GetGenererAuto(), !start) << how << " from " << start << ", opened again";
            EXPECT_TRUE(Choose("Fichier", kCmdClose));
        }
    }
}
