// An account of the example group used as a person uses it, through menus, clicks and keys:
// its parameters pane, its register's settle mode, undo after a text import, a second start
// while a question is open, and the overview's balances after the program was stopped.

#include "app/tests/AppFixture.h"

#include "app/VRLMFCCompteList.h"
#include "foundation/CPActionHandler.h"
#include "foundation/DateFunctions.h"
#include "foundation/PStringFunctions.h"
#include "model/account/VRLCompteOpAutosSet.h"
#include "model/account/AccountRecords.h"
#include "model/account/MontantSet.h"
#include "model/group/GroupResourceSets.h"
#include "model/account/OperationRecord.h"
#include "modules/common/VRLModule.h"
#include "modules/register/ListDataItems.h"
#include "modules/register/VRLListView.h"
#include "foundation/CPFileSpec.h"
#include "model/account/VRLCompte.h"
#include "modules/common/VRLComptePropertiesWindow.h"
#include "port/gui/DeferredClose.h"
#include "port/gui/DialogWindow.h"
#include "port/gui/GuiApplication.h"
#include "port/gui/MainFrame.h"
#include "port/gui/OwnerDrawnList.h"
#include "port/gui/PrintDialog.h"
#include "port/gui/PrinterSystem.h"
#include "port/gui/ViewWindow.h"
#include "port/gui/VirtualKeys.h"
#include "port/sys/Files.h"
#include "resources/MenuResources.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <utility>
#include <vector>
#include <string>

namespace {

constexpr int32_t kPropertiesWindow = 2001;
constexpr int32_t kOk = 1;
constexpr int32_t kEventsBox = 312;
constexpr int32_t kReglementDialog = 1005;
constexpr int32_t kOpenEventsDialog = 1034;

// The row of the register's first operation in that state, -1 when there is none.
int32_t FirstRowInState(VRLCompteList& list, VRLCompte& compte, uint8_t state)
{
    for (int32_t row = 1; row <= list.CountRows(); ++row) {
        ListDataItem item;
        list.GetRow(row, item);
        OperationRecord record;
        if (item.kind != kRowOperation)
            continue;
        compte.GetOperationAt(item.number, record);
        if (record.state == state)
            return row;
    }
    return -1;
}

class AccountUse : public AppFixture {
protected:
    // An account of the example group, with its register, opened by this call.
    VRLCompte* OpenExample(const std::string& name)
    {
        bool opened = false;
        VRLCompte* compte = OpenOrShowExampleCompte(name, &opened);
        EXPECT_TRUE(opened);
        return compte;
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

// "Mode Règlement" chosen in the menu, then Return on the selected operation: the settle dialog,
// whose OK makes the operation engaged.
TEST_F(AccountUse, ReturnSettlesInSettleMode)
{
    ASSERT_TRUE(Start());
    VRLCompte* compte = OpenExample("Compte chèque Madame");
    ASSERT_NE(compte, nullptr);
    auto& list = *static_cast<VRLMFCCompteList*>(compte->GetListModule());
    // A planned operation, selected.
    OperationRecord record;
    InitOperationForCompte(record, *compte, false);
    record.amount = -30.0;
    record.state = kStatePrevu;
    int32_t position = 0;
    compte->AddOperation(record, position, false);
    port::gui::RunDeferredCloses();
    const int32_t row = FirstRowInState(list, *compte, kStatePrevu);
    ASSERT_GE(row, 0);
    EXPECT_TRUE(Choose("Liste", kCmdModeReglement));
    // The row clicked, as a person selects it.
    port::gui::OwnerDrawnList& grid = list.listView->GetControl();
    const port::gui::DeviceRect cell = grid.GetItemRect(row - 1);
    const int32_t x = cell.left + 40, y = (cell.top + cell.bottom) / 2;
    grid.Window().SendMouseDown(port::gui::kMouseLeft, false, x, y);
    grid.Window().SendMouseUp(port::gui::kMouseLeft, x, y);
    ListDataItem item;
    list.GetRow(row, item);

    bool shown = false;
    mUser.In(kReglementDialog).Check([&] { shown = true; }).Key(port::gui::kKeyReturn);
    EXPECT_TRUE(TheMainFrame->GetFrame().PressKey(port::gui::kKeyReturn, 0));
    port::gui::RunDeferredCloses();
    EXPECT_TRUE(shown);
    compte->GetOperationAt(item.number, record);
    EXPECT_EQ(record.state, kStateEngage);
}

// Operations imported from a file with Fichier > Importer..., then Ctrl+Z pressed at once, with
// no click between: the import is undone.
TEST_F(AccountUse, CtrlZRightAfterATextImportUndoesIt)
{
    ASSERT_TRUE(Start());
    VRLCompte* compte = OpenExample("Compte chèque Madame");
    ASSERT_NE(compte, nullptr);
    auto& list = *static_cast<VRLMFCCompteList*>(compte->GetListModule());
    const int32_t before = list.CountRows();
    const std::filesystem::path file = Disk("files/Releve.QIF");
    std::ofstream(file, std::ios::binary) << "!Type:Bank\r\nD01/02/26\r\nT-12.50\r\nPPain\r\n^\r\n"
                                             "D02/02/26\r\nT-3.10\r\nPJournal\r\n^\r\n";
    mUser.ChooseFile(file.string());
    EXPECT_TRUE(Choose("Fichier", kCmdImport));
    ASSERT_EQ(list.CountRows(), before + 2);
    EXPECT_TRUE(TheMainFrame->GetFrame().PressKey('Z', kAccelControl));
    port::gui::RunDeferredCloses();
    EXPECT_EQ(list.CountRows(), before);
}

// The program stopped while an account was open and changed: the group file still holds the
// balances from before. At the next start the overview takes those of the account file.
TEST_F(AccountUse, TheOverviewTakesTheAccountFilesBalancesAfterAStop)
{
    ASSERT_TRUE(Start());
    const std::filesystem::path folder = Disk("data/virelle/Exemples");
    const std::filesystem::path saved = Disk("files");
    for (const char* name : {"Dizorod de la famille.GDC", "Dizorod de la famille.RSC"})
        std::filesystem::copy_file(folder / name, saved / name, std::filesystem::copy_options::overwrite_existing);
    VRLCompte* compte = OpenExample("Compte chèque Madame");
    ASSERT_NE(compte, nullptr);
    OperationRecord record;
    InitOperationForCompte(record, *compte, false);
    record.amount = 2000.0;
    record.state = kStatePointe;
    int32_t position = 0;
    compte->AddOperation(record, position, false);
    MontantSet expected;
    compte->GetSommes(expected);
    Stop();
    // The group's files as they were before the account was opened.
    for (const char* name : {"Dizorod de la famille.GDC", "Dizorod de la famille.RSC"})
        std::filesystem::copy_file(saved / name, folder / name, std::filesystem::copy_options::overwrite_existing);

    ASSERT_TRUE(Start());
    ASSERT_NE(CurrentGroupe, nullptr);
    VRLUserDizorodSet& references = CurrentGroupe->GetDizorodSet();
    bool found = false;
    for (int16_t n = 1; n <= CurrentGroupe->GetCompteCount(); ++n) {
        Str255 name;
        if (references.GetNameAt(n, name).ToUtf8() != "Compte chèque Madame")
            continue;
        found = true;
        UserCompte reference;
        ASSERT_TRUE(CurrentGroupe->ReadCompteRefAt(n, reference));
        const MontantSet held = reference.amounts38;
        EXPECT_DOUBLE_EQ(held.pointe, expected.pointe);
        EXPECT_DOUBLE_EQ(held.engage, expected.engage);
        EXPECT_DOUBLE_EQ(held.prevu, expected.prevu);
    }
    EXPECT_TRUE(found);
}

// A later start of the program hands over an account whose opening asks about its events; the
// running program opens it once the request is read whole, the question answered OK, while the
// later start has already gone: nothing breaks, the account is open with its event carried out.
TEST_F(AccountUse, ALaterStartOpensAnAccountThatAsksAboutItsEvents)
{
    ASSERT_TRUE(Start());
    VRLCompte* monsieur = OpenExample("Compte chèque Monsieur");
    ASSERT_NE(monsieur, nullptr);
    monsieur->SetGenererAuto(true);
    OperationAuto automatic;
    InitOperationAuto(automatic, 0);
    automatic.next = StoredDate(GetCurrentDateTime() - 3 * 86400);
    SetPString(automatic.label, "Loyer");
    SetPString(automatic.amountFormula, "-10");
    Str255 name = Str255::FromUtf8("Loyer");
    monsieur->GetOpAutosSet().AddRecord(1, name, &automatic, sizeof automatic, nullptr);
    const int32_t operations = monsieur->GetOperationCount();
    EXPECT_TRUE(Choose("Fichier", kCmdClose));

    bool asked = false;
    mUser.In(kOpenEventsDialog).Check([&] { asked = true; }).Click(kOk);
    const std::string file = (Disk("data/virelle/Exemples") / "Compte chèque Monsieur.CPT").string();
    EXPECT_EQ(LaterStart(file), 0);
    for (int round = 0; round < 50 && !asked; ++round)
        port::gui::RunPostedTasks();
    port::gui::RunDeferredCloses();
    EXPECT_TRUE(asked);
    VRLCompte* opened = nullptr;
    CPFileSpec spec;
    MakeFileSpecFromPath(Str255::FromBytes(port::FromSystemPath(file)).GetPtr(), spec);
    ASSERT_TRUE(CurrentGroupe->FindOpenCompteDocumentBySpec(spec, opened));
    EXPECT_GT(opened->GetOperationCount(), operations);
    EXPECT_NE(opened->GetListModule(), nullptr);
}

// Edition > Tout sélectionner: disabled while the register has no row, then it selects them all.
TEST_F(AccountUse, SelectAllNeedsRows)
{
    constexpr int32_t kCmdSelectAll = 57642;
    ASSERT_TRUE(Start());
    VRLCompte* compte = OpenExample("Compte chèque Madame");
    ASSERT_NE(compte, nullptr);
    auto& list = *static_cast<VRLMFCCompteList*>(compte->GetListModule());
    ASSERT_EQ(list.CountRows(), 0);
    EXPECT_FALSE(Choose("Edition", kCmdSelectAll));
    for (double amount : {-12.0, -30.0}) {
        OperationRecord record;
        InitOperationForCompte(record, *compte, false);
        record.amount = amount;
        int32_t position = 0;
        compte->AddOperation(record, position, false);
    }
    port::gui::RunDeferredCloses();
    EXPECT_TRUE(Choose("Edition", kCmdSelectAll));
    std::vector<int32_t> rows;
    list.listView->CollectSelection(rows);
    EXPECT_EQ(int32_t(rows.size()), list.CountRows());
}

// Compte > Relevés printed to a PDF file: every column, the total included, on the first page.
TEST_F(AccountUse, ThePrintedStatementsFitThePageWidth)
{
    ASSERT_TRUE(Start());
    ASSERT_NE(OpenExample("Compte chèque Madame"), nullptr);
    EXPECT_TRUE(Choose("Compte", 1103));
    const std::string pdf = PrintToPdf("Releves.pdf");
    const std::string first = CommandOutput("pdftotext -f 1 -l 1 -layout '" + pdf + "' -");
    const std::string pages = CommandOutput("pdfinfo '" + pdf + "' | grep Pages");
    ASSERT_FALSE(first.empty());
    EXPECT_NE(first.find("Total"), std::string::npos) << pages << first;
    // The column titles whole, none shortened.
    for (const char* title : {"Solde initial", "Solde final", "Début", "Crédit"})
        EXPECT_NE(first.find(title), std::string::npos) << title << "\n" << first;
    EXPECT_EQ(first.find("..."), std::string::npos) << first;
}

// Groupe > Echéancier printed to a PDF file: the month names stand apart from the day numbers.
TEST_F(AccountUse, ThePrintedScheduleKeepsMonthNamesApartFromDays)
{
    constexpr int32_t kCmdEcheancier = 2009;
    ASSERT_TRUE(Start());
    EXPECT_TRUE(Choose("Groupe", kCmdEcheancier));
    const std::string text = CommandOutput("pdftotext -layout '" + PrintToPdf("Echeancier.pdf") + "' -");
    ASSERT_FALSE(text.empty());
    bool named = false;
    for (const char* month : {"Janvier", "Février", "Mars", "Avril", "Mai", "Juin", "Juillet", "Août",
                              "Septembre", "Octobre", "Novembre", "Décembre"}) {
        for (size_t at = text.find(month); at != std::string::npos; at = text.find(month, at + 1)) {
            named = true;
            const size_t after = at + std::string(month).size();
            EXPECT_TRUE(after >= text.size() || !std::isdigit(static_cast<unsigned char>(text[after])))
                << month << "\n" << text;
        }
    }
    EXPECT_TRUE(named) << text;
}
