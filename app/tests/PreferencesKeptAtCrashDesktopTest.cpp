// What a person confirms with OK in the preference windows of the program, reached through its
// menus with the scripted user, and what a person chooses in a report window left open (its
// toolbar's buttons and currency list, its menu's questions, its keys), is in the files at once:
// the example group's files copied while the program runs (as a kill -9 leaves them), then a new
// start over that copy, show each change.

#include "app/tests/AppFixture.h"

#include "app/VRLMFCToolBar.h"
#include "foundation/CPFileSpec.h"
#include "foundation/DateFunctions.h"
#include "foundation/PStringFunctions.h"
#include "model/account/AccountFilterSets.h"
#include "model/account/AccountRecords.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/VRLCompte.h"
#include "model/group/GroupModulePrefs.h"
#include "model/group/VRLUserPreferences.h"
#include "model/group/VRLUserRecordSets.h"
#include "modules/common/VRLComptePropertiesWindow.h"
#include "modules/reports/VRLCompteBilan.h"
#include "modules/reports/VRLFiltresModule_T.h"
#include "modules/treasury/VRLCompteTresor.h"
#include "modules/treasury/VRLTresorSimuViews.h"
#include "modules/treasury/VRLUserSoldes.h"
#include "port/gui/DeferredClose.h"
#include "port/gui/MainFrame.h"
#include "port/sys/Files.h"
#include "resources/MenuResources.h"
#include "ui/dialogs/CPDesktopDialogServices.h"
#include "ui/views/CPListHeaderView.h"
#include "ui/views/CPTableHeaderView.h"
#include "ui/views/CPTableTopLeftView.h"
#include "ui/views/CPTableView.h"

#include <algorithm>
#include <cstdio>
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

// "2026-06-01": a stored date as a person reads it.
std::string DateText(int32_t date)
{
    int16_t year = 0, month = 0;
    GetYearMonthOfDate(date, year, month);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", int(year), int(month), int(GetDayOfMonth(date)));
    return text;
}

int32_t MonthsFrom(int32_t start, int32_t last)
{
    int16_t y1 = 0, m1 = 0, y2 = 0, m2 = 0;
    GetYearMonthOfDate(start, y1, m1);
    GetYearMonthOfDate(last, y2, m2);
    return (y2 - y1) * 12 + m2 - m1 + 1;
}

// What a report's settings make it show: the display currency, the states counted (prévu,
// engagé, pointé), the first day and the number of months.
std::string Shown(uint32_t currency, uint8_t prevu, uint8_t engage, uint8_t pointe, int32_t start,
                  int32_t months)
{
    return Str255::FromFourCharCode(FourCharCode(currency)).ToUtf8() + " " + std::to_string(+prevu) +
           std::to_string(+engage) + std::to_string(+pointe) + " " + DateText(start) + " " +
           std::to_string(months);
}
std::string Shown(const VRLModulePeriodPrefs& p)
{
    return Shown(p.currency, p.countPrevu, p.countEngage, p.countPointe, p.periodStart,
                 MonthsFrom(p.periodStart, p.periodEnd));
}
// The cash-flow period ends on the day after its last month.
std::string Shown(const VRLCompteTresorPrefs& p)
{
    return Shown(p.currency, p.countPrevu, p.countEngage, p.countPointe, p.periodStart,
                 MonthsFrom(p.periodStart, AddDays(p.periodEnd, -1)));
}
std::string SheetName(CPResourceSet& sheets, int16_t id)
{
    Str255 name;
    return id != 0 && sheets.Exists(id) ? sheets.GetName(id, name).ToUtf8() : "base";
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

// Each report window, the account's and the group's, chosen as the person chose them and
// left open: the months button "3", "Franc" in the currency list, "Début de période..." 01/06/26,
// Ctrl+1 (prévu, or the final curve, left out), and what the window has of its own. The files as
// the program running leaves them give those choices back after a new start.
TEST_F(PreferencesKeptAtCrashDesktop, WhatAReportWindowLeftOpenChoseIsInTheFilesAtOnce)
{
    const std::vector<std::string> comptes = {"Compte chèque Monsieur", "Compte Epargne", "Compte Titres",
                                              kCompte};
    struct Row {
        const char* window;
        // The account whose window it is; none for the group's.
        std::string compte;
        int32_t open;
        // The window's own pop-up, which asks the period's start; none for a window without a
        // period, which takes only the currency list and its own steps.
        const char* popup;
        // What the person does in that window after the shared steps.
        std::function<void(VRLCompte*)> more;
        std::function<std::string(VRLCompte*)> read;
        std::string expected;
    };
    // The main window of the program running now (each start makes its own).
    const auto frame = []() -> port::gui::MainFrame& { return TheMainFrame->GetFrame(); };
    const auto askInMenu = [this](const char* popup, int32_t command, const char* answer) {
        mUser.In(kAskTemplate).Type(answer).Click(1);
        EXPECT_TRUE(Choose(popup, command));
    };
    const std::string franc = "FRF ";
    const std::vector<Row> rows = {
        // Also the table's separators, from its corner's menu, and the legend of the graph of a
        // line, the group's graph options.
        {"Compte > Bilan, its table and its graph", kCompte, VRLCompte::kCmdOpenBilan, "Bilan",
         [&](VRLCompte* c) {
             CPTableView& view = *c->GetBilanModule(kBilanGeneral)->GetTableView();
             mUser.ChooseMenu({11});
             view.GetCornerView()->GetViewWindow().SendMouseDown(port::gui::kMouseLeft, false, 5, 5);
             port::gui::ViewWindow& rows = view.GetHeaderView(kRowHeaderOrientation)->GetViewWindow();
             rows.SendMouseDown(port::gui::kMouseLeft, false, 5, 5);
             rows.SendMouseUp(port::gui::kMouseLeft, 5, 5);
             EXPECT_TRUE(Choose("Bilan", kCmdMakeGraph));
             EXPECT_TRUE(frame().PressKey('L', kAccelControl));
         },
         [](VRLCompte* c) {
             VRLCompteBilanPrefs p;
             TableDisplayInfos table{};
             GraphOptions graph;
             CurrentGroupe->GetGraphOptions(graph);
             return Shown(c->GetBilanPrefs(0, p)) + " separators " +
                    (c->GetTablePrefsSet().ReadRecordIfExists(kBilanKind, table)
                         ? std::to_string(+table.showSeparators)
                         : "-") +
                    " legend " + std::to_string(+graph.flags[2]);
         },
         franc + " 011 2026-06-01 3 separators 1 legend 0"},
        // Also the simulations shown, and the column "À partir du" shown from the list's corner.
        {"Compte > Trésorerie, its simulations", kCompte, VRLCompte::kCmdOpenTresor, "Trésorerie",
         [&](VRLCompte* c) {
             askInMenu("Trésorerie", 9106, "18");
             EXPECT_TRUE(frame().PressKey('3', kAccelControl));
             EXPECT_TRUE(Choose("Trésorerie", kCmdTresorSimulations));
             auto* tresor = static_cast<VRLCompteTresor*>(c->GetTresorModule());
             ASSERT_NE(tresor->mSimuDisplay, nullptr);
             mUser.ChooseMenu({kSimuColumnFrom});
             tresor->mSimuDisplay->GetViewWindow().SendMouseDown(port::gui::kMouseLeft, false, 5, 5);
         },
         [](VRLCompte* c) {
             VRLCompteTresorPrefs p;
             c->GetTresorPrefs(p);
             CPListHeaderColumns columns;
             std::string from = "-";
             if (c->GetPreferencesSet().ReadArray(kTresorSimuColumnsRecordId, columns))
                 for (uint32_t n = 1; n <= columns.GetCount(); ++n)
                     if (const CPListHeaderItem item = columns.GetItem(n); item.id == kSimuColumnFrom)
                         from = std::to_string(+item.visible);
             return Shown(p) + " simulations " + std::to_string(+p.displaySwitch) + " from " + from;
         },
         franc + " 010 2026-06-01 18 simulations 1 from 1"},
        {"Compte > Filtres, a new sheet shown", kCompte, VRLCompte::kCmdOpenFiltres, "Filtres",
         [&](VRLCompte*) {
             mUser.In(kAskTemplate).Type("Voiture").Click(1);
             frame().GetShownToolBar()->ChooseComboEntry(kCmdFeuilleList, kFeuilleLineNew - 1);
         },
         [](VRLCompte* c) {
             VRLCompteFiltresPrefs p;
             c->GetFiltresPrefs(p);
             return Shown(p.period) + " " + SheetName(c->GetFiltersSetsSet(), p.filterSheetId);
         },
         franc + " 011 2026-06-01 3 Voiture"},
        {"Compte > Bilan par affectations", kCompte, VRLCompte::kCmdOpenAffectations, "Bilan", nullptr,
         [](VRLCompte* c) {
             VRLCompteAffectationsPrefs p;
             return Shown(c->GetAffectationsPrefs(p).period);
         },
         franc + " 011 2026-06-01 3"},
        {"Compte > Bilan croisé", kCompte, VRLCompte::kCmdOpenBilanCroise, "Bilan", nullptr,
         [](VRLCompte* c) {
             VRLCompteBilanCroisePrefs p;
             return Shown(c->GetBilanCroisePrefs(p).period);
         },
         franc + " 011 2026-06-01 3"},
        {"Compte > Portefeuille", "Compte Titres", VRLCompte::kCmdOpenTitres, "Portefeuille", nullptr,
         [](VRLCompte* c) {
             VRLCompteTitresPrefs p;
             return Shown(c->GetTitresPrefs(p));
         },
         franc + " 011 2026-06-01 3"},
        {"Groupe > Bilan global", "", 2012, "Bilan global", nullptr,
         [](VRLCompte*) {
             BilanPrefs p;
             return Shown(CurrentGroupe->GetBilanPrefs(0, p));
         },
         franc + " 011 2026-06-01 3"},
        {"Groupe > Filtres globaux", "", 2013, "Filtres globaux", nullptr,
         [](VRLCompte*) {
             FiltresPrefs p;
             return Shown(CurrentGroupe->GetFiltresPrefs(p).period);
         },
         franc + " 011 2026-06-01 3"},
        {"Groupe > Bilan par affectations", "", 2026, "Bilan global", nullptr,
         [](VRLCompte*) {
             AffectationsPrefs p;
             return Shown(CurrentGroupe->GetAffectationsPrefs(p).period);
         },
         franc + " 011 2026-06-01 3"},
        {"Groupe > Bilan croisé", "", 2027, "Bilan global", nullptr,
         [](VRLCompte*) {
             BilanCroisePrefs p;
             return Shown(CurrentGroupe->GetBilanCroisePrefs(p).period);
         },
         franc + " 011 2026-06-01 3"},
        {"Groupe > Trésorerie", "", 2011, "Trésorerie", nullptr,
         [](VRLCompte*) {
             TresorPrefs p;
             return Shown(CurrentGroupe->GetTresorPrefs(p));
         },
         franc + " 011 2026-06-01 3"},
        {"Groupe > Portefeuille global", "", 2015, "Portefeuille global", nullptr,
         [](VRLCompte*) {
             TitresPrefs p;
             return Shown(CurrentGroupe->GetTitresPrefs(p));
         },
         franc + " 011 2026-06-01 3"},
        {"Groupe > Budget", "", 2016, "Budget", nullptr,
         [](VRLCompte*) {
             BudgetPrefs p;
             return Shown(CurrentGroupe->GetBudgetPrefs(p));
         },
         franc + " 011 2026-06-01 3"},
        {"Groupe > Solde global, detailed", "", 2010, nullptr,
         [&](VRLCompte*) { EXPECT_TRUE(Choose("&Solde global", kCmdSoldesDetailed)); },
         [](VRLCompte*) {
             SoldesPrefs p;
             CurrentGroupe->GetSoldesPrefs(p);
             return Str255::FromFourCharCode(FourCharCode(p.value)).ToUtf8() + " " + std::to_string(p.flag);
         },
         franc + " 2"},
    };
    ASSERT_TRUE(Start());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.window);
        // Every account open, so that no group window offers to open the others.
        VRLCompte* compte = nullptr;
        for (const std::string& name : comptes)
            ASSERT_NE(compte = OpenOrShowExampleCompte(name), nullptr);
        if (!row.compte.empty())
            compte = OpenOrShowExampleCompte(row.compte);
        const std::string before = row.read(compte);
        if (row.compte.empty())
            ASSERT_TRUE(Choose("Groupe", row.open) || frame().RunCommandIfEnabled(row.open));
        else
            ASSERT_TRUE(Choose("Compte", row.open));
        port::gui::RunDeferredCloses();
        port::gui::FrameToolBar* bar = frame().GetShownToolBar();
        ASSERT_NE(bar, nullptr);
        if (row.popup != nullptr)
            EXPECT_TRUE(bar->ClickButton(9110));
        const std::vector<std::string> devises = bar->ComboEntries(kCmdDevisesList);
        const auto chosen =
            std::find(devises.begin(), devises.end(), std::string(Str255::FromUtf8("Franc").View()));
        ASSERT_NE(chosen, devises.end());
        bar->ChooseComboEntry(kCmdDevisesList, int32_t(chosen - devises.begin()));
        if (row.popup != nullptr) {
            askInMenu(row.popup, 9105, "01/06/26");
            EXPECT_TRUE(frame().PressKey('1', kAccelControl));
        }
        if (row.more)
            row.more(compte);
        port::gui::RunDeferredCloses();
        EXPECT_NE(row.read(compte), before);

        // The window stays open while the files are taken.
        StopAsAKillLeavesTheFiles();
        ASSERT_TRUE(Start());
        compte = row.compte.empty() ? nullptr : OpenOrShowExampleCompte(row.compte);
        EXPECT_EQ(row.read(compte), row.expected);
    }
}
