// What a person confirms with OK in the preference windows of the program, reached through its
// menus with the scripted user, is in the files at once: the example group's files copied while
// the program runs (as a kill -9 leaves them), then a new start over that copy, show each change.

#include "app/tests/AppFixture.h"

#include "foundation/CPFileSpec.h"
#include "foundation/PStringFunctions.h"
#include "model/account/AccountRecords.h"
#include "model/account/VRLCompte.h"
#include "model/group/VRLUserPreferences.h"
#include "modules/common/VRLComptePropertiesWindow.h"
#include "port/gui/DeferredClose.h"
#include "port/gui/MainFrame.h"
#include "port/sys/Files.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int32_t kComptePropertiesWindow = 2001;
constexpr int32_t kGroupePreferencesWindow = 2000;
constexpr int32_t kGroupePreferencesCommand = 2002;
constexpr int16_t kGroupeIdentityPane = 1;
constexpr int32_t kOk = 1;
const std::string kCompte = "Compte chèque Madame";

std::string Text(const uint8_t* pstring)
{
    return Str255(pstring).ToUtf8();
}

class PreferencesKeptAtCrashDesktop : public AppFixture {
protected:
    VRLCompte* OpenExample() { return OpenOrShowExampleCompte(kCompte); }
    // The group's files as they are now (the program running), put in place of the group's
    // folder once the program stopped, as a kill leaves them to the next start.
    void StopAsAKillLeavesTheFiles()
    {
        const std::filesystem::path folder = Disk("data/virelle/Exemples");
        const std::filesystem::path kept = Disk("kept");
        std::filesystem::copy(folder, kept, std::filesystem::copy_options::recursive);
        Stop();
        std::filesystem::remove_all(folder);
        std::filesystem::rename(kept, folder);
    }
};

} // namespace

TEST_F(PreferencesKeptAtCrashDesktop, WhatTheWindowsConfirmedIsInTheFilesAtOnce)
{
    struct Row {
        const char* pane;
        // The person's steps: the window's pane chosen, typed, OK.
        std::function<void(VRLCompte&)> confirm;
        std::function<std::string(VRLCompte&)> read;
        std::string expected;
    };
    const std::vector<Row> rows = {
        {"Compte > Préférences… > Banque",
         [this](VRLCompte& compte) {
             compte.SetPropertiesPane(int16_t(VRLComptePane::kBanque));
             mUser.In(kComptePropertiesWindow).Type("Banque du Lac").Click(kOk);
             EXPECT_TRUE(Choose("Compte", VRLCompte::kCmdPreferences));
         },
         [](VRLCompte& compte) {
             BankInfo bank;
             compte.GetBankInfo(bank);
             return Text(bank.bankName);
         },
         "Banque du Lac"},
        {"Compte > Préférences… > Identité",
         [this](VRLCompte& compte) {
             compte.SetPropertiesPane(int16_t(VRLComptePane::kIdentite));
             mUser.In(kComptePropertiesWindow).Type("Martin").Click(kOk);
             EXPECT_TRUE(Choose("Compte", VRLCompte::kCmdPreferences));
         },
         [](VRLCompte& compte) {
             VRLOwnerAddress address;
             compte.GetOwnerAddress(address);
             return Text(address.lines[1]);
         },
         "Martin"},
        {"Compte > Préférences… > Echéancier",
         [this](VRLCompte& compte) {
             compte.SetPropertiesPane(int16_t(VRLComptePane::kEcheancier));
             mUser.In(kComptePropertiesWindow).Type("35").Click(kOk);
             EXPECT_TRUE(Choose("Compte", VRLCompte::kCmdPreferences));
         },
         [](VRLCompte& compte) {
             EcheancierAlerts alerts;
             compte.GetEcheancierPrefs(alerts);
             return std::to_string(+alerts.operationNegative.amount);
         },
         std::to_string(35.0)},
        {"Groupe > Préférences… > Identité",
         [this](VRLCompte&) {
             CurrentGroupe->SetPreferencesPane(kGroupeIdentityPane);
             mUser.In(kGroupePreferencesWindow).Type("Durand").Click(kOk);
             EXPECT_TRUE(Choose("Groupe", kGroupePreferencesCommand));
         },
         [](VRLCompte&) {
             VRLOwnerAddress address;
             CurrentGroupe->GetAdresse(address);
             return Text(address.lines[1]);
         },
         "Durand"},
    };
    ASSERT_TRUE(Start());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pane);
        VRLCompte* compte = OpenExample();
        ASSERT_NE(compte, nullptr);
        const std::string before = row.read(*compte);
        row.confirm(*compte);
        const std::string shown = row.read(*compte);
        ASSERT_NE(shown, before);
        EXPECT_EQ(shown, row.expected);

        StopAsAKillLeavesTheFiles();
        ASSERT_TRUE(Start());
        compte = OpenExample();
        ASSERT_NE(compte, nullptr);
        EXPECT_EQ(row.read(*compte), shown);
    }
}
