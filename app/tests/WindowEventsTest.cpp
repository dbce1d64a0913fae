// The shell driven as a person drives it: menus clicked and keys pressed on an account's
// register, which closes, quits and gets the activation back after a dialog; the keys of a
// window right after a question or an assistant it opened, pressed as the window system
// delivers them.

#include "app/tests/AppFixture.h"

#include "app/VRLMFCCompteBilan.h"
#include "app/VRLMFCCompteList.h"
#include "app/VRLMFCCompteTel.h"
#include "app/VRLUserDizorod.h"
#include "foundation/CPFileSpec.h"
#include "foundation/DateFunctions.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/PStringFunctions.h"
#include "model/account/MontantSet.h"
#include "model/account/OperationRecord.h"
#include "model/account/VRLCompte.h"
#include "modules/editdialogs/VRLCompteOperationDialog.h"
#include "modules/register/VRLCompteList.h"
#include "modules/reports/VRLPeriodReport_T.h"
#include "modules/statements/VRLCompteTel.h"
#include "port/gui/DeferredClose.h"
#include "port/gui/DialogWindow.h"
#include "port/gui/MainFrame.h"
#include "port/gui/MdiWindow.h"
#include "port/gui/MessageBox.h"
#include "port/gui/PrintDialog.h"
#include "port/gui/PrinterSystem.h"
#include "port/gui/VirtualKeys.h"
#include "port/gui/WindowSystemInput.h"
#include "port/sys/Shell.h"
#include "resources/MenuResources.h"
#include "ui/dialogs/CPChooseItemDialog.h"
#include "ui/dialogs/CPDesktopDialogServices.h"
#include "ui/dialogs/CPUserAssistant.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace {

constexpr int32_t kCmdWriteLetter = 1109;
constexpr int32_t kCmdBankIdentity = 1110;

class WindowEvents : public AppFixture {
protected:
    // "Compte chèque Madame" of the example group, with its register.
    VRLCompte* OpenMadame()
    {
        CPFileSpec spec;
        const Str255 path = Str255::FromBytes(
            port::FromSystemPath((Disk("data/virelle/Exemples") / "Compte chèque Madame.CPT").string()));
        MakeFileSpecFromPath(path.GetPtr(), spec);
        VRLCompte* compte = nullptr;
        EXPECT_TRUE(TheApp->OpenCompte(spec, compte));
        port::gui::RunDeferredCloses();
        return compte;
    }
    // The running program's register windows (RunVirelle makes its own application).
    static size_t Registers()
    {
        size_t count = 0;
        for (int16_t n = 1; n <= TheApp->CountWindows(); ++n)
            if (VRLModuleWindow* window = TheApp->GetNthWindow(n))
                count += dynamic_cast<VRLMFCCompteList*>(window->GetOwnerCommandHandler()) != nullptr;
        return count;
    }
};

} // namespace

TEST_F(WindowEvents, FermerAndCtrlWCloseTheRegisterEveryTime)
{
    ASSERT_TRUE(Start());
    port::gui::MainFrame& frame = TheMainFrame->GetFrame();
    for (int round = 0; round < 10; ++round) {
        ASSERT_NE(OpenMadame(), nullptr);
        ASSERT_EQ(Registers(), 1u) << round;
        if (round % 2 == 0)
            EXPECT_TRUE(frame.ChooseMenuCommand("Fichier", kCmdClose)) << round;
        else
            EXPECT_TRUE(frame.PressKey('W', kAccelControl)) << round;
        port::gui::RunDeferredCloses();
        EXPECT_EQ(Registers(), 0u) << round;
    }
}

TEST_F(WindowEvents, QuitterWithARegisterOpenEndsWithZero)
{
    bool opened = false;
    mUser.Check([&] { opened = OpenMadame() != nullptr && Registers() == 1; })
        .ChooseMainMenu("Fichier", kCmdQuit);
    char name[] = "virelle";
    char* argv[] = {name, nullptr};
    EXPECT_EQ(RunVirelle(1, argv), 0);
    EXPECT_TRUE(opened);
    EXPECT_EQ(CurrentGroupe, nullptr);
}

TEST_F(WindowEvents, TheRegisterIsActiveAgainAfterADialogItOpened)
{
    ASSERT_TRUE(Start());
    VRLCompte* compte = OpenMadame();
    ASSERT_NE(compte, nullptr);
    auto& list = *static_cast<VRLMFCCompteList*>(compte->GetListModule());
    ASSERT_TRUE(list.GetFrame().IsActive());
    // The about box, chosen in the register's menu and left with "Quitter".
    mUser.In(999).Key(port::gui::kKeyReturn).In(10).Hit(CPUserAssistant::kQuitId);
    EXPECT_TRUE(TheMainFrame->GetFrame().ChooseMenuCommand("?", kCmdAbout));
    port::gui::RunDeferredCloses();
    EXPECT_TRUE(list.GetFrame().IsActive());
    for (VRLUserDizorod* overview : WindowOwners<VRLUserDizorod>())
        EXPECT_FALSE(overview->GetWindow() != nullptr && overview->GetWindow()->IsActive());
}

// The register of the example account printed into a PDF from its window: whole labels, whole
// month names, every split line.
TEST_F(WindowEvents, ThePrintedRegisterShowsWholeTexts)
{
    ASSERT_TRUE(Start());
    VRLCompte* compte = OpenMadame();
    ASSERT_NE(compte, nullptr);
    int32_t position = 0;
    for (const char* label : {"Boulangerie", "Electricit\xE9 et gaz de la maison principale"}) {
        OperationRecord record;
        InitOperationForCompte(record, *compte, false);
        record.amount = -42.5;
        SetPString(record.label, label);
        compte->AddOperation(record, position, false);
    }
    for (const char* label : {"Pain", "Croissants"}) {
        SousOperationRecord line;
        InitSousOperation(line);
        line.amount = -21.25;
        SetPString(line.label, label);
        int32_t linePosition = 0;
        compte->AddSousOperation(position, line, linePosition);
    }
    // The longest month names print whole in "Mois", whatever the month the test runs in.
    for (const uint16_t month : {9, 11, 12}) {
        OperationRecord record;
        InitOperationForCompte(record, *compte, false);
        record.amount = -3.0;
        record.month = month;
        SetPString(record.label, "Timbres");
        int32_t added = 0;
        compte->AddOperation(record, added, false);
    }
    port::gui::RunDeferredCloses();
    const std::string pdf = PrintToPdf("Madame.pdf");
    if (const char* keep = std::getenv("VRL_KEEP_PDF"))
        std::filesystem::copy_file(pdf, keep, std::filesystem::copy_options::overwrite_existing);
    const std::string text = CommandOutput("pdftotext -layout '" + pdf + "' -");
    ASSERT_FALSE(text.empty());
    for (const char* whole :
         {"Libellé", "Montant", "Boulangerie", "Décembre", "Pain", "Croissants", "Septembre", "Novembre"})
        EXPECT_NE(text.find(whole), std::string::npos) << whole << "\n" << text;
}

// "Relevé d'identité..." and "Courrier..." fill the shipped templates into documents; with the
// folder emptied, the command says where a template is missing.
TEST_F(WindowEvents, BankIdentityUsesTheShippedTemplateAndSaysWhenNoneIsLeft)
{
    ASSERT_TRUE(Start());
    ASSERT_NE(OpenMadame(), nullptr);
    port::SetShellOpener("true");
    const std::string output = Disk("files/Mon RIB.rtf").string();
    mUser.In(kChooseQuestionItemTemplate).DoubleClickRow(CPChooseItemDialog::kListId, 0).ChooseFile(output);
    EXPECT_TRUE(TheMainFrame->GetFrame().ChooseMenuCommand("Compte", kCmdBankIdentity));
    // The document takes the template's type.
    std::ifstream written(Disk("files/Mon RIB.RTF"), std::ios::binary);
    const std::string document((std::istreambuf_iterator<char>(written)), {});
    EXPECT_NE(document.find("identit\\'e9 bancaire"), std::string::npos);
    EXPECT_EQ(document.find('\xC7'), std::string::npos); // every mark filled

    // "Courrier...": a contact, the shipped letter, the document.
    mUser.In(kChooseQuestionItemTemplate)
        .DoubleClickRow(CPChooseItemDialog::kListId, 0)
        .In(kChooseQuestionItemTemplate)
        .DoubleClickRow(CPChooseItemDialog::kListId, 0)
        .ChooseFile(Disk("files/Ma lettre.rtf").string());
    EXPECT_TRUE(TheMainFrame->GetFrame().ChooseMenuCommand("Compte", kCmdWriteLetter));
    EXPECT_TRUE(std::filesystem::exists(Disk("files/Ma lettre.RTF")));

    std::filesystem::remove_all(Disk("data/virelle/Modèles/RIBs"));
    std::filesystem::create_directories(Disk("data/virelle/Modèles/RIBs"));
    std::string alert;
    mUser.In(kAlertTemplate)
        .Check([&] { alert = port::gui::DialogWindow::Active()->GetControlText(kMessageTextId); })
        .Click(1);
    EXPECT_TRUE(TheMainFrame->GetFrame().ChooseMenuCommand("Compte", kCmdBankIdentity));
    EXPECT_NE(alert.find("Aucun mod"), std::string::npos) << alert;
    EXPECT_NE(alert.find("RIBs"), std::string::npos) << alert;
    port::SetShellOpener("");
}

// Without the models' "Remises" or "Documents" folder (a fresh install has none), the deposit with
// its document and "Générer un document..." say that no template exists and where to put one, as
// for an empty folder; the deposit is then not made, and one without its document still is.
TEST_F(WindowEvents, WithoutATemplatesFolderTheDepositAndTheDocumentSayWhereToPutOne)
{
    ASSERT_TRUE(Start());
    VRLCompte* compte = OpenMadame();
    ASSERT_NE(compte, nullptr);
    auto& list = *static_cast<VRLMFCCompteList*>(compte->GetListModule());
    for (const char* folder : {"Remises", "Documents"})
        std::filesystem::remove_all(Disk("data/virelle/Modèles") / folder);
    OperationRecord cheque;
    InitOperationForCompte(cheque, *compte, false);
    cheque.amount = 1260.0;
    cheque.state = kStatePrevu;
    SetPString(cheque.label, "Ch\xe8que Durand");
    int32_t position = 0;
    compte->AddOperation(cheque, position, false);
    const int32_t number = [&] {
        OperationRecord added;
        compte->GetOperationAt(position, added);
        return added.header.number;
    }();
    const auto state = [&] {
        OperationRecord record;
        int32_t at = 0;
        return compte->FindOperation(number, record, at) ? int(record.state) : -1;
    };
    port::gui::MainFrame& frame = TheMainFrame->GetFrame();
    const auto alertOf = [&](int32_t command, bool deposit, bool withDocument) {
        list.SelectOperationRow(number);
        std::string alert;
        if (deposit) {
            mUser.In(1030);
            if (withDocument)
                mUser.Click(7).Click(17);
            mUser.Click(1);
        }
        if (withDocument || !deposit)
            mUser.In(kAlertTemplate)
                .Check([&] { alert = port::gui::DialogWindow::Active()->GetControlText(kMessageTextId); })
                .Click(1);
        EXPECT_TRUE(frame.ChooseMenuCommand("Edition", command));
        port::gui::RunDeferredCloses();
        return alert;
    };
    const std::string deposit = alertOf(3007, true, true);
    EXPECT_NE(deposit.find("Aucun mod"), std::string::npos) << deposit;
    EXPECT_NE(deposit.find("Remises"), std::string::npos) << deposit;
    EXPECT_EQ(state(), int(kStatePrevu)) << "no deposit without its document";

    const std::string document = alertOf(3018, false, false);
    EXPECT_NE(document.find("Aucun mod"), std::string::npos) << document;
    EXPECT_NE(document.find("Documents"), std::string::npos) << document;

    // Grouped, without its document: made.
    alertOf(3007, true, false);
    EXPECT_EQ(state(), -1) << "the cheque grouped into the deposit";
}

// "Mode Règlement" stands beside "Mode Pointage" in the register's menu, checked while on.
TEST_F(WindowEvents, ModeReglementIsChosenInTheRegistersMenu)
{
    ASSERT_TRUE(Start());
    VRLCompte* compte = OpenMadame();
    ASSERT_NE(compte, nullptr);
    auto& list = *static_cast<VRLMFCCompteList*>(compte->GetListModule());
    port::gui::MainFrame& frame = TheMainFrame->GetFrame();
    EXPECT_TRUE(frame.ChooseMenuCommand("Liste", kCmdModeReglement));
    EXPECT_EQ(list.GetCounterMode(), kCounterReglement);
    bool enabled = false, checked = false;
    EXPECT_TRUE(list.FindCommandStatus(kCmdModeReglement, &enabled, &checked));
    EXPECT_TRUE(enabled && checked);

    EXPECT_TRUE(frame.ChooseMenuCommand("Liste", kCmdModeReglement));
    EXPECT_EQ(list.GetCounterMode(), kCounterEdition);
}

// The overview chosen in "Fenêtres" while a register is open, and after the account's
// preferences: the menu bar is the overview's own, with "Groupe" and "Dizorod".
TEST_F(WindowEvents, TheOverviewShowsItsOwnMenusWhenChosenAgain)
{
    ASSERT_TRUE(Start());
    ASSERT_NE(OpenMadame(), nullptr);
    port::gui::MainFrame& frame = TheMainFrame->GetFrame();
    const auto titles = [&frame] {
        std::vector<std::string> all;
        if (const port::gui::FrameMenu* menu = frame.GetMenu())
            for (int32_t popup = 0; popup < menu->PopupCount(); ++popup)
                all.push_back(menu->PopupTitle(popup));
        return all;
    };
    EXPECT_TRUE(frame.ChooseMenuCommand(std::string(Str255::FromUtf8("Fenêtres").View()), kCmdGroupeWindow));
    port::gui::RunDeferredCloses();
    const std::vector<std::string> shown = titles();
    EXPECT_NE(std::find(shown.begin(), shown.end(), "Groupe"), shown.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), "Dizorod"), shown.end());
}

// Ctrl+2 ("Engagé") right after "Nombre de mois..." is answered: the balance has its keys, no
// click between; then Ctrl+W closes it and the register it was opened from comes back, not the
// overview.
TEST_F(WindowEvents, TheBalanceHasItsKeysRightAfterItsQuestion)
{
    ASSERT_TRUE(Start());
    VRLCompte* compte = OpenMadame();
    ASSERT_NE(compte, nullptr);
    auto& list = *static_cast<VRLMFCCompteList*>(compte->GetListModule());
    port::gui::MainFrame& frame = TheMainFrame->GetFrame();
    ASSERT_TRUE(frame.ChooseMenuCommand("Compte", VRLCompte::kCmdOpenBilan));
    VRLCompteBilan* bilan = compte->GetBilanModule(kBilanGeneral);
    ASSERT_NE(bilan, nullptr);

    mUser.In(kAskTemplate)
        .Key(port::gui::kKeyEnd)
        .Key(port::gui::kKeyBack)
        .Key(port::gui::kKeyBack)
        .Type("6")
        .Click(1);
    ASSERT_TRUE(frame.ChooseMenuCommand("Bilan", kCmdAskMonthCount));
    EXPECT_EQ(bilan->GetPeriod().GetMonthCount(), 6);
    const bool engage = bilan->IsEngageShown();
    EXPECT_TRUE(port::gui::PressKeyAtKeyboard('2', kAccelControl));
    EXPECT_NE(bilan->IsEngageShown(), engage);

    EXPECT_TRUE(port::gui::PressKeyAtKeyboard('W', kAccelControl));
    port::gui::RunDeferredCloses();
    EXPECT_EQ(compte->GetBilanModule(kBilanGeneral), nullptr);
    EXPECT_TRUE(list.GetFrame().IsActive());
    for (VRLUserDizorod* overview : WindowOwners<VRLUserDizorod>())
        EXPECT_FALSE(overview->GetWindow() != nullptr && overview->GetWindow()->IsActive());
}

// Ctrl+Y ("Pointer") right after the statement window's loading assistant is left ticks the
// pair, and Ctrl+W closes the window: the register comes back.
TEST_F(WindowEvents, TheStatementWindowHasItsKeysRightAfterItsAssistant)
{
    ASSERT_TRUE(Start());
    VRLCompte* compte = nullptr;
    ASSERT_TRUE(mApp->CreateCompteDocument(File("Courant.CPT"), compte));
    port::gui::RunDeferredCloses();
    OperationRecord record;
    InitOperationForCompte(record, *compte, false);
    record.amount = -50.0;
    record.date = StoredDate(MakeDate(1, 3, 2026));
    record.month = uint16_t(GetMonthOfDate(record.date.Stored()));
    record.state = kStateEngage;
    int32_t bread = 0;
    compte->AddOperation(record, bread, false);
    Str255 date;
    DateToPString(MakeDate(5, 3, 2026), date.GetPtr());
    std::ofstream(Disk("files/Courant.TEL"), std::ios::binary)
        << "OPER\t" << std::string(date.View()) << "\tPAIN\t-50,00\t\t\r\n";
    port::gui::MainFrame& frame = TheMainFrame->GetFrame();
    ASSERT_TRUE(frame.ChooseMenuCommand("Compte", VRLCompte::kCmdOpenTel));
    ASSERT_NE(compte->GetTelModule(), nullptr);

    mUser.In(10).Hit(CPUserAssistant::kQuitId);
    ASSERT_TRUE(frame.ChooseMenuCommand("Internet", kCmdTelLoadInternet));
    EXPECT_TRUE(port::gui::PressKeyAtKeyboard('Y', kAccelControl));
    compte->GetOperationAt(bread, record);
    EXPECT_EQ(record.state, kStatePointe);

    EXPECT_TRUE(port::gui::PressKeyAtKeyboard('W', kAccelControl));
    port::gui::RunDeferredCloses();
    EXPECT_EQ(compte->GetTelModule(), nullptr);
    auto* list = static_cast<VRLMFCCompteList*>(compte->GetListModule());
    EXPECT_TRUE(list != nullptr && list->GetFrame().IsActive());
}

// Ctrl+Shift+B ("Bilan global") and Ctrl+Shift+T ("Trésorerie globale") pressed at the keyboard
// in the accounts overview, whose key table lists each twice: each opens its window.
TEST_F(WindowEvents, TheGroupKeysOpenTheirWindowsFromTheOverview)
{
    ASSERT_TRUE(Start());
    const auto overviewActive = [this] {
        for (VRLUserDizorod* overview : WindowOwners<VRLUserDizorod>())
            if (overview->GetWindow() != nullptr && overview->GetWindow()->IsActive())
                return true;
        return false;
    };
    ASSERT_TRUE(overviewActive());
    // "Non" to opening the group's accounts first.
    mUser.In(port::gui::kMessageBoxTemplateId).Hit(7);
    EXPECT_TRUE(port::gui::PressKeyAtKeyboard('B', kAccelControl | kAccelShift));
    port::gui::RunDeferredCloses();
    EXPECT_NE(CurrentGroupe->GetBilanModule(0), nullptr);

    // Ctrl+K brings the overview forward again.
    EXPECT_TRUE(port::gui::PressKeyAtKeyboard('K', kAccelControl));
    port::gui::RunDeferredCloses();
    ASSERT_TRUE(overviewActive());
    mUser.In(port::gui::kMessageBoxTemplateId).Hit(7);
    EXPECT_TRUE(port::gui::PressKeyAtKeyboard('T', kAccelControl | kAccelShift));
    port::gui::RunDeferredCloses();
    EXPECT_NE(CurrentGroupe->GetTresorModule(), nullptr);
}

// "Fenêtres" opened right after a window opens names it: each window of the group's kinds that
// is titled after it is listed (the balances, "Bilan global", the budget, a new group's
// overview) shows its title, as every other listed window does.
TEST_F(WindowEvents, TheWindowsMenuNamesTheWindowJustOpened)
{
    ASSERT_TRUE(Start());
    port::gui::MainFrame& frame = TheMainFrame->GetFrame();
    const std::string windowsMenu(Str255::FromUtf8("Fenêtres").View());
    // The list as the opened pop-up shows it: every listed window named by its title now.
    const auto checkList = [&](const std::string& step) {
        ASSERT_TRUE(frame.OpenMenu(windowsMenu)) << step;
        const port::gui::FrameMenu& menu = *frame.GetMenu();
        int32_t popup = -1, item = -1;
        ASSERT_TRUE(menu.FindCommand(kCmdGroupeWindow, popup, item)) << step;
        Str255 title;
        ASSERT_NE(mApp->GetNthWindow(1), nullptr) << step;
        mApp->GetNthWindow(1)->GetWindowTitle(title);
        EXPECT_FALSE(title.View().empty()) << step;
        EXPECT_EQ(menu.ItemText(popup, item), std::string(title.View()) + "\tCtrl+K") << step;
        for (int16_t n = 2; n <= mApp->CountWindows(); ++n) {
            ASSERT_TRUE(menu.FindCommand(kCmdFirstListedWindow + n, popup, item)) << step << " " << n;
            mApp->GetNthWindow(n)->GetWindowTitle(title);
            EXPECT_FALSE(title.View().empty()) << step << " " << n;
            EXPECT_EQ(menu.ItemText(popup, item), std::string(title.View())) << step << " " << n;
        }
        EXPECT_TRUE(port::gui::PressKeyAtKeyboard(port::gui::kKeyEscape));
    };

    struct Case {
        const char* name;
        int32_t command;
        bool asks; // "Non" to opening the group's accounts first
    };
    const Case cases[] = {
        {"Solde global", 2010, false}, {"Bilan global", 2012, true}, {"Budget", 2016, true}};
    for (const Case& test : cases) {
        const int16_t before = mApp->CountWindows();
        if (test.asks)
            mUser.In(port::gui::kMessageBoxTemplateId).Hit(7);
        ASSERT_TRUE(frame.ChooseMenuCommand("Groupe", test.command)) << test.name;
        port::gui::RunDeferredCloses();
        ASSERT_EQ(mApp->CountWindows(), before + 1) << test.name;
        checkList(test.name);
    }

    ASSERT_TRUE(mApp->OpenDocumentFile(File("Nouveau.GDC")));
    port::gui::RunDeferredCloses();
    checkList("new group");
}

// A later start hands "Compte Epargne" while a dialog is open: it opens only once the command of
// that dialog has ended, never under it nor between the dialogs of one run of entries, so the
// register in front stays the one the person types for; then it opens, its register in front.
TEST_F(WindowEvents, AFileHandedWhileADialogIsOpenOpensOnceTheDialogsCommandEnds)
{
    constexpr int32_t kOk = 1, kCancel = 2;
    constexpr int32_t kAboutSplash = 999, kAssistant = 10;
    ASSERT_TRUE(Start());
    VRLCompte* madame = OpenMadame();
    ASSERT_NE(madame, nullptr);
    port::gui::MainFrame& frame = TheMainFrame->GetFrame();
    ASSERT_TRUE(frame.ChooseMenuCommand("Compte", VRLCompte::kCmdOpenBilan));
    const std::string epargneFile = (Disk("data/virelle/Exemples") / "Compte Epargne.CPT").string();
    CPFileSpec epargneSpec;
    MakeFileSpecFromPath(Str255::FromBytes(port::FromSystemPath(epargneFile)).GetPtr(), epargneSpec);
    const auto epargne = [&] {
        VRLCompte* open = nullptr;
        return CurrentGroupe->FindOpenCompteDocumentBySpec(epargneSpec, open) ? open : nullptr;
    };
    const auto registerOfMadame = [&]() -> VRLMFCCompteList& {
        return *static_cast<VRLMFCCompteList*>(madame->GetListModule());
    };
    const auto labels = [](VRLCompte& compte) {
        std::vector<std::string> found;
        OperationRecord record;
        int32_t position = 0;
        for (bool more = compte.GetFirstOperation(record, position); more;
             more = compte.GetNextOperation(record, position))
            found.push_back(Str255(record.label).ToUtf8());
        return found;
    };
    int32_t looks = 0;
    // The later start, then the dialog as it stands: the handed file not opened yet.
    const auto handOver = [&] {
        EXPECT_EQ(LaterStart(epargneFile), 0);
        for (int round = 0; round < 5; ++round)
            port::gui::RunPostedTasks();
        EXPECT_EQ(epargne(), nullptr) << "opened under the dialog";
        ++looks;
    };
    const auto stillClosed = [&] {
        EXPECT_EQ(epargne(), nullptr) << "opened between the dialogs";
        ++looks;
    };
    struct Row {
        const char* name;
        std::function<void()> script;
        std::function<bool()> ask;
        int32_t looks;
    };
    const Row rows[] = {
        {"a question of the balance", [&] { mUser.In(kAskTemplate).Check(handOver).Click(kCancel); },
         [&] { return frame.ChooseMenuCommand("Bilan", kCmdAskMonthCount); }, 1},
        {"the operation dialog, a second entry after the first's OK",
         [&] {
             mUser.In(VRLCompteOperationDialog::kTemplateId)
                 .Check(handOver)
                 .Type("Saisie X")
                 .Click(operationdialog::kAmount)
                 .Key(0x41, 8) // Ctrl+A: the whole field
                 .Type("3,00")
                 .Click(kOk)
                 .In(VRLCompteOperationDialog::kTemplateId)
                 .Check(stillClosed)
                 .Click(kCancel);
         },
         [&] {
             registerOfMadame().GetFrame().ShowAndBringToFront();
             return frame.PressKey('N', kAccelControl);
         },
         2},
        {"an assistant",
         [&] {
             mUser.In(kAboutSplash)
                 .Key(port::gui::kKeyReturn)
                 .In(kAssistant)
                 .Check(handOver)
                 .Hit(CPUserAssistant::kQuitId);
         },
         [&] {
             registerOfMadame().GetFrame().ShowAndBringToFront();
             return frame.ChooseMenuCommand("?", kCmdAbout);
         },
         1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_EQ(epargne(), nullptr);
        looks = 0;
        row.script();
        EXPECT_TRUE(row.ask());
        EXPECT_EQ(mUser.PendingSteps(), 0u);
        EXPECT_EQ(looks, row.looks);
        for (int round = 0; round < 50 && epargne() == nullptr; ++round)
            port::gui::RunPostedTasks();
        port::gui::RunDeferredCloses();
        VRLCompte* opened = epargne();
        ASSERT_NE(opened, nullptr) << "never opened";
        ASSERT_NE(opened->GetListModule(), nullptr);
        EXPECT_TRUE(static_cast<VRLMFCCompteList*>(opened->GetListModule())->GetFrame().IsActive());
        // The entry typed went to the account whose register was in front, and only there.
        const std::vector<std::string> there = labels(*opened);
        EXPECT_EQ(std::count(there.begin(), there.end(), "Saisie X"), 0);
        EXPECT_TRUE(frame.PressKey('W', kAccelControl));
        port::gui::RunDeferredCloses();
    }
    EXPECT_EQ(labels(*madame), std::vector<std::string>{"Saisie X"});
}
