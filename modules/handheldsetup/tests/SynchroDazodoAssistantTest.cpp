// The handheld sync assistant run by a scripted person: the device page with the last sync's
// error, the install pages over the emulated HotSync folder and device, and the group pages that
// store the accounts a handheld synchronises.

#include "foundation/CPFileStream.h"
#include "model/group/VRLUserPreferences.h"
#include "modules/handheldsetup/VRLSynchroDazodoAssistant.h"
#include "modules/handheldsetup/tests/HandheldDesktopFixture.h"
#include "platform/win/VRLWinCompte.h"
#include "port/gui/DialogWindow.h"
#include "port/gui/GuiApplication.h"
#include "port/gui/ScriptedUser.h"
#include "port/gui/tests/ScriptedUserFailures.h"
#include "port/sys/SystemQueries.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

constexpr int32_t kAssistant = CPUserAssistant::kTemplateId;
constexpr int32_t kNext = CPUserAssistant::kNextId;
constexpr int32_t kQuit = CPUserAssistant::kQuitId;
constexpr int32_t kBack = CPUserAssistant::kBackId;
// The ids from here on are mostly the first of a run of like controls, and tests add an index to
// reach the others: kFirstRadio + 2 is 162, the third choice of the group page.
constexpr int32_t kFirstCheckBox = 150;
constexpr int32_t kFirstButton = 140;
constexpr int32_t kFirstRadio = 160;
constexpr int32_t kFirstCombo = 175;
// The two account lists of the options page: accounts left out stand on the left, those to
// synchronise on the right. A double-click moves a row to the other list.
constexpr int32_t kNoSyncList = 170;
constexpr int32_t kSyncList = 171;
constexpr int32_t kFirstEdit = 130;
// Page 1: the manual's text, the choice's text; install pages: the instruction, the result line.
constexpr int32_t kResultLine = 113;

// Valid just while a dialog is open, since the active window is dereferenced without a test. Call
// it from the script's checks, which run inside the assistant's Run, and not from the body of a
// test.
port::gui::DialogWindow& Window()
{
    return *port::gui::DialogWindow::Active();
}

// Control text comes as bytes in the program's character set. It is turned into UTF-8 so that it
// can be compared with the accented literals of this source.
std::string Text(int32_t id)
{
    return Str255::FromBytes(Window().GetControlText(id)).ToUtf8();
}

// Gives the tests an open group "Famille" with three accounts and the files the assistant
// installs. A test first queues the person's actions and checks in mScript, then calls Run, which
// plays them; alerts and questions are recorded in mUser and looked at afterwards.
class SynchroAssistant : public HandheldDesktopFixture {
protected:
    void SetUp() override
    {
        port::gui::EnsureApplication();
        HandheldDesktopFixture::SetUp();
        // Each shipped file holds its own name as content, so a test can tell from a copy on the
        // handheld or in the HotSync folder which file it came from.
        for (const char* file : {"VRLDazodo.DLL", "VRLDazodo.INI", "VRLDazodo.PRC", "VRLDazodoCond.DLL"})
            Make(std::string("Virelle Dazodo/") + file, file);
        mContainer->Start();
        ASSERT_TRUE(mContainer->OpenGroupe(File("Famille", FourCharLo(".GDC")), false));
        mGroupe = CurrentGroupe;
        // The order matters: the account lists show the accounts as they were added, and the
        // scripts address them by row, "Compte titres" being row 2.
        for (const char* name : {"Compte courant", "Livret A", "Compte titres"})
            AddCompte(name);
    }
    // Creates the account's file through a document that lives just for this call, then adds the
    // file to the group. The group must already be open, as mGroupe is used for both.
    void AddCompte(const char* name)
    {
        const CPFileSpec file = File(name, kCompteFileType);
        auto compte = std::make_unique<VRLWinCompte>(mGroupe, file, false);
        compte->Initialise(false, true);
        mGroupe->AddCompteRef(file);
    }
    void TearDown() override
    {
        // Clears the Shift query even when a test stopped before doing so itself; otherwise the
        // next test would run with the key held down.
        port::SetModifierKeyQuery(nullptr);
        // The documents are closed before the base class takes down the temporary folder their
        // files are in. mGroupe is not to be used after this.
        mContainer->CloseAllDocuments();
        HandheldDesktopFixture::TearDown();
    }
    // Each call builds a new assistant, so a second run in a test sees what the first one stored
    // and nothing it merely held in memory. The result is true when the last page was completed
    // and false when the person quit.
    bool Run()
    {
        VRLSynchroDazodoAssistant assistant(*mGroupe);
        // Lets the queued checks reach the lists of the running assistant. It is cleared again
        // below because the assistant is a local that ends with this call.
        mAssistant = &assistant;
        const bool finished = assistant.Run();
        mAssistant = nullptr;
        return finished;
    }
    static Str255 Name(const char* utf8) { return Str255::FromUtf8(utf8); }
    VRLDazodoSynchroPrefs Prefs(uint16_t platform, const char* device)
    {
        VRLDazodoSynchroPrefs prefs;
        // EXPECT is used because ASSERT cannot return from a function with a result. If the read
        // fails, the test is marked as failed and goes on with default preferences.
        EXPECT_TRUE(ReadDevicePrefs(platform, Name(device).GetPtr(), prefs));
        return prefs;
    }
    // The date the assistant compares with the recorded one to tell whether an installed part is
    // current, cut to 32 bits like the fields of the preferences.
    uint32_t ShippedDate(const char* file)
    {
        CPFileStream stream(Spec(std::string("Virelle Dazodo/") + file));
        return uint32_t(stream.GetModificationDate());
    }
    std::vector<std::string> Rows(CPUserAssistList* list)
    {
        std::vector<std::string> rows;
        // Rows count from 0 here, unlike the accounts, devices and groups of the program, which
        // count from 1. A null list gives no rows, so a comparison fails instead of crashing.
        for (int16_t row = 0; list != nullptr && row < list->CountRows(); ++row) {
            Str255 text;
            rows.push_back(list->GetRowText(row, text).ToUtf8());
        }
        return rows;
    }
    // A Pocket PC "Poche" whose program and module are installed and current.
    void MakeCurrentPocket()
    {
        // Three things together make the first "Suivant" go straight to the group page: the start
        // entry naming the shipped library, and a recorded date for the program and for the module
        // equal to those of the shipped files.
        InstallDevice("Poche", "--autostart '" + Disk("Virelle Dazodo/VRLDazodo.DLL").string() + "'");
        VRLDazodoSynchroPrefs prefs;
        prefs.programDate = ShippedDate("VRLDazodo.INI");
        prefs.syncModuleDate = ShippedDate("VRLDazodo.DLL");
        ASSERT_TRUE(WriteDevicePrefs(kPlatformPocketPC, Name("Poche").GetPtr(), prefs));
    }

    // Plays the person in the assistant's own window. Steps are queued in the order written and
    // nothing happens until Run, so plain statements placed between them take effect before the
    // first step.
    port::gui::ScriptedUser mScript;
    VRLUserPreferences* mGroupe = nullptr;
    // Null except during Run.
    VRLSynchroDazodoAssistant* mAssistant = nullptr;
};

} // namespace

// The word goes wherever it stands and whatever its case: "Mon compte Compte titres" becomes "Mon
// titres". A name made of nothing else is not emptied: "Compte Compte" keeps one "Compte".
TEST_F(SynchroAssistant, ShortNamesDropEveryCompteWordAndAStoredChoiceComesBack)
{
    AddCompte("Mon compte Compte titres");
    AddCompte("Compte Compte");
    VRLSynchroDazodoAssistant assistant(*mGroupe);
    // The assistant is never run here; its methods are called directly. This one puts the five
    // accounts of the group on the synchronised side, with their short names worked out afresh.
    assistant.ResetAccountChoice();
    std::vector<std::string> shortNames;
    for (int32_t i = 1; i <= int32_t(assistant.SyncDizorod.GetCount()); ++i) {
        VRLDazodoSynchroGroupeCompte compte;
        assistant.SyncDizorod.GetItemAt(i, compte);
        shortNames.push_back(Str255(compte.shortName).ToUtf8());
    }
    EXPECT_EQ(shortNames,
              (std::vector<std::string>{"courant", "Livret A", "titres", "Mon titres", "Compte"}));

    // A stored choice: its accounts with their stored short names, the others on the left.
    assistant.currentDevice.platform = kPlatformPocketPC;
    CopyPString(assistant.currentDevice.name, Name("Poche").GetPtr());
    ASSERT_TRUE(
        AddDeviceGroup(kPlatformPocketPC, Name("Poche").GetPtr(), assistant.groupeFile, assistant.groupeId));
    VRLDazodoSynchroGroupeComptes stored;
    VRLDazodoSynchroGroupeCompte livret;
    // GetItemAt fills a copy, so the new short name goes into `stored` and leaves the assistant's
    // own list as it was.
    assistant.SyncDizorod.GetItemAt(2, livret);
    CopyPString(livret.shortName, Name("Épargne").GetPtr());
    stored.AppendItem(livret);
    ASSERT_TRUE(WriteDeviceGroupAccounts(kPlatformPocketPC, Name("Poche").GetPtr(), assistant.groupeId,
                                         assistant.groupeFile.name, {}, stored));
    // One account is stored out of five, so one comes back on the right and the other four go to
    // the left. "Épargne" shows that the stored short name wins over the one derived from "Livret
    // A".
    assistant.LoadAccountChoice();
    ASSERT_EQ(assistant.SyncDizorod.GetCount(), 1);
    assistant.SyncDizorod.GetItemAt(1, livret);
    EXPECT_EQ(Str255(livret.shortName).ToUtf8(), "Épargne");
    EXPECT_EQ(assistant.NoSyncDizorod.GetCount(), 4);
}

// Checks the path through the pages without a window. Steps are page numbers, passed in as the
// current page and changed to the one to show; a false result means that there is no page in that
// direction.
TEST_F(SynchroAssistant, ThePagesFollowTheInstallFlags)
{
    VRLSynchroDazodoAssistant a(*mGroupe);
    struct Case {
        uint8_t platform;
        bool programInstalled, programCurrent, linkInstalled, linkCurrent;
        int16_t from, to;
    };
    // For platform 1, pages 7 and 8 install and update the program, 9 and 10 the conduit; for
    // platform 2, 12 updates the program, 13 and 14 install and update the module. A page with
    // nothing to do is skipped. With the program missing and the link outdated, 1 leads to 7, then
    // 7 to 10; with both current, 1 leads straight to 15.
    for (const Case& c : {Case{1, false, false, true, false, 1, 7}, Case{1, false, false, true, false, 7, 10},
                          Case{1, true, true, true, true, 1, 15}, Case{1, true, false, false, false, 1, 8},
                          Case{1, true, false, false, false, 8, 9}, Case{2, true, false, true, true, 1, 12},
                          Case{2, true, false, false, false, 12, 13}, Case{2, true, true, true, false, 1, 14},
                          Case{2, true, true, true, true, 13, 15}}) {
        a.currentDevice.platform = c.platform;
        // The same flags go into the fields of both platforms, so that the platform alone decides
        // which are read.
        a.PalmProgramInstalled = a.PocketProgramInstalled = c.programInstalled;
        a.PalmProgramCurrent = a.PocketProgramCurrent = c.programCurrent;
        a.ConduitInstalled = a.SyncModuleInstalled = c.linkInstalled;
        a.ConduitCurrent = a.SyncModuleCurrent = c.linkCurrent;
        int16_t step = c.from;
        ASSERT_TRUE(a.GetNextStep(step));
        EXPECT_EQ(step, c.to) << int(c.platform) << " from " << c.from;
    }
    // Action 3 keeps the person on page 15 and action 1 opens the options on page 16. Staying
    // still counts as success, so the caller has to look at the step and not just at the result.
    for (const auto& [action, to] :
         {std::pair{uint8_t(3), int16_t(15)}, std::pair{uint8_t(1), int16_t(16)}}) {
        a.groupeAction = action;
        int16_t step = 15;
        ASSERT_TRUE(a.GetNextStep(step));
        EXPECT_EQ(step, to);
    }
    int16_t step = 16;
    EXPECT_FALSE(a.GetNextStep(step));
    // Going back does not retrace the install pages: 16 returns to 15, but 9 returns directly to
    // the device page.
    for (const auto& [from, to] : {std::pair{int16_t(16), int16_t(15)}, std::pair{int16_t(9), int16_t(1)}}) {
        step = from;
        ASSERT_TRUE(a.GetPreviousStep(step));
        EXPECT_EQ(step, to);
    }
    step = 1;
    EXPECT_FALSE(a.GetPreviousStep(step));
}

// The error is told on leaving the first page, for the device chosen there, and is cleared from
// its preferences at the same time. The device itself is remembered from that moment, so the later
// runs need no choice in the list.
TEST_F(SynchroAssistant, TheFirstPageListsTheHandheldsAndReportsTheLastErrorOnce)
{
    MakeHotSync({"Anne"});
    InstallDevice("Poche");
    VRLDazodoSynchroPrefs prefs;
    prefs.lastError = kSynchroErrorGroupeSkipped;
    ASSERT_TRUE(WriteDevicePrefs(kPlatformPocketPC, Name("Poche").GetPtr(), prefs));

    mScript.In(kAssistant).Check([] {
        EXPECT_EQ(Text(kFirstCombo), "Anne (Palm)"); // no stored choice: the first device
        EXPECT_FALSE(Window().IsControlEnabled(kBack));
        EXPECT_TRUE(Window().IsControlEnabled(kNext));
        EXPECT_EQ(Window().GetCheck(kFirstCheckBox), 1); // nothing installed on it yet
    });
    // Palm users come before Pocket PC devices in the list, so entry 2 is "Poche".
    mScript.Choose(kFirstCombo, 2).Click(kNext).Check([] {
        EXPECT_EQ(Text(110), "Application VRLPocket sur Pocket PC");
    });
    mScript.Click(kQuit);
    EXPECT_FALSE(Run());

    const auto alerts = mUser.CallsOf(CPDialogCallKind::kAlert);
    // An ASSERT, because the first alert is read just below and would not exist in an empty list.
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(
        alerts[0].text,
        "Une erreur est intervenue lors de la dernière synchronisation, un groupe de comptes n'a pas pu être "
        "ouvert.");
    EXPECT_EQ(Prefs(kPlatformPocketPC, "Poche").lastError, 0);
    int32_t stored = 0;
    EXPECT_EQ(mGroupe->GetSynchroDazodoPrefs(stored), 2); // kept although the run was quit

    // The same device again: nothing to report.
    mUser.ClearCalls();
    mScript.In(kAssistant)
        .Check([] { EXPECT_EQ(Text(kFirstCombo), "Poche (Pocket PC)"); })
        .Click(kNext)
        .Click(kQuit);
    Run();
    EXPECT_TRUE(mUser.CallsOf(CPDialogCallKind::kAlert).empty());

    // An account the sync found damaged and repaired is told the same way.
    prefs.lastError = kSynchroErrorCompteRepaired;
    // No notice about an account has been written for this device, so the general text for the
    // error is expected here. The next test covers the texts that name the account.
    ASSERT_TRUE(WriteDevicePrefs(kPlatformPocketPC, Name("Poche").GetPtr(), prefs));
    mScript.In(kAssistant).Click(kNext).Click(kQuit);
    Run();
    const auto repaired = mUser.CallsOf(CPDialogCallKind::kAlert);
    ASSERT_EQ(repaired.size(), 1u);
    EXPECT_EQ(repaired[0].text,
              "Une erreur est intervenue lors de la dernière synchronisation, un compte était "
              "endommagé et a été réparé : ce que l'assistant personnel en gardait y a été "
              "remis ; les opérations saisies sur l'ordinateur dans la partie perdue n'ont pas "
              "pu être retrouvées.");
    EXPECT_EQ(Prefs(kPlatformPocketPC, "Poche").lastError, 0);
}

// The errors that concern one account name it, and for an account that could not be opened say
// why; operations a repair left without the other side of their transfer are named too. A record
// of another error (a later one replaced it) names nothing.
TEST_F(SynchroAssistant, TheLastErrorNamesItsAccountAndWhy)
{
    struct Case {
        // The error in the device's preferences, which decides whether anything is told at all.
        int32_t code;
        // The error the notice was written for. When it differs from `code`, as in the last case,
        // the notice is ignored and the general text is shown.
        int32_t aboutCode;
        // Why it happened, turned into words. A reason without a wording of its own is shown as a
        // number, so 5 gives "erreur 5". Zero has a meaning for an account that was skipped, a
        // password not given, but adds nothing for one that was repaired.
        int32_t reason;
        // The operations concerned, already quoted and joined, or the file's name for an error of
        // the sync's own files. They are put into the text as they stand.
        const char* left;
        // The full list of alerts expected, in order. A missing, additional or misplaced one fails
        // the case.
        std::vector<std::string> alerts;
        // Further records of the notice: an account each, and what it left alone.
        std::vector<std::pair<const char*, const char*>> more = {};
    };
    const std::string skipped = "Lors de la dernière synchronisation, le compte «\u00A0Courant\u00A0» (groupe "
                                "«\u00A0Famille\u00A0») n'a pas pu être ouvert : ";
    const std::string kept = " ; ses saisies restent sur l'assistant personnel.";
    const std::string repaired = "Lors de la dernière synchronisation, le compte «\u00A0Courant\u00A0» (groupe "
                                 "«\u00A0Famille\u00A0») était endommagé et a été réparé : ce que l'assistant en "
                                 "gardait y a été remis, le reste de la partie perdue est perdu.";
    const std::vector<Case> cases = {
        {kSynchroErrorCompteSkipped,
         kSynchroErrorCompteSkipped,
         32,
         "",
         {skipped + "il est ouvert par une autre application" + kept}},
        {kSynchroErrorCompteSkipped,
         kSynchroErrorCompteSkipped,
         35112,
         "",
         {skipped + "il est endommagé et ne peut pas être réparé" + kept}},
        {kSynchroErrorCompteSkipped,
         kSynchroErrorCompteSkipped,
         kSynchroReasonGone,
         "",
         {skipped + "son fichier est introuvable" + kept}},
        {kSynchroErrorCompteSkipped,
         kSynchroErrorCompteSkipped,
         0,
         "",
         {skipped + "son mot de passe n'a pas été donné" + kept}},
        {kSynchroErrorCompteSkipped, kSynchroErrorCompteSkipped, 5, "", {skipped + "erreur 5" + kept}},
        {kSynchroErrorCompteRepaired, kSynchroErrorCompteRepaired, 0, "", {repaired}},
        {kSynchroErrorCompteRepaired,
         kSynchroErrorCompteRepaired,
         0,
         "«\u00A0Bureau V\u00A0» (Epargne)",
         {repaired,
          "Virements à corriger après la réparation du compte «\u00A0Courant\u00A0» : «\u00A0Bureau "
          "V\u00A0» (Epargne) n'ont plus l'autre côté de leur virement."}},
        // Two accounts repaired in one run, and a list of lone operations over two records.
        {kSynchroErrorCompteRepaired,
         kSynchroErrorCompteRepaired,
         0,
         "",
         {repaired,
          "Lors de la dernière synchronisation, le compte «\u00A0Epargne\u00A0» (groupe "
          "«\u00A0Famille\u00A0») "
          "était endommagé et a été réparé : ce que l'assistant en gardait y a été remis, le reste de la "
          "partie "
          "perdue est perdu.",
          "Virements à corriger après la réparation du compte «\u00A0Epargne\u00A0» : «\u00A0Bureau V\u00A0» "
          "(Courant) n'ont plus l'autre côté de leur virement."},
         {{"Epargne", "«\u00A0Bureau V\u00A0» (Courant)"}}},
        {kSynchroErrorCompteRepaired,
         kSynchroErrorCompteRepaired,
         0,
         "«\u00A0Remboursement du prêt\u00A0» (Epargne)",
         {repaired,
          "Virements à corriger après la réparation du compte «\u00A0Courant\u00A0» : «\u00A0Remboursement "
          "du "
          "prêt\u00A0» (Epargne) n'ont plus l'autre côté de leur virement.",
          "Virements à corriger après la réparation du compte «\u00A0Courant\u00A0» : «\u00A0Assurance "
          "habitation\u00A0» (Epargne) n'ont plus l'autre côté de leur virement."},
         {{"Courant", "«\u00A0Assurance habitation\u00A0» (Epargne)"}}},
        // Operations the repaired account did not take back: named, and the balance to check.
        {kSynchroErrorCompteRepaired,
         kSynchroErrorCompteRepaired,
         kSynchroReasonNotWrittenBack,
         "«\u00A0Courant 12\u00A0», «\u00A0Courant 13\u00A0»",
         {repaired,
          "Après la réparation du compte «\u00A0Courant\u00A0», «\u00A0Courant 12\u00A0», «\u00A0Courant "
          "13\u00A0» n'ont pas été remises : le fichier, endommagé deux fois, ne dit plus si son solde les "
          "compte encore. Vérifiez le solde et saisissez-les de nouveau s'il y a lieu."}},
        // Entries the desktop did not store: the account, why, and which stay on the handheld.
        {kSynchroErrorNotStored,
         kSynchroErrorNotStored,
         112,
         "«\u00A0Taxi\u00A0», «\u00A0Marché\u00A0»",
         {"Lors de la dernière synchronisation, le compte «\u00A0Courant\u00A0» (groupe "
          "«\u00A0Famille\u00A0») "
          "n'a pas pu enregistrer des saisies : le disque est plein ; elles restent sur l'assistant "
          "personnel.",
          "Saisies restées sur l'assistant personnel pour le compte «\u00A0Courant\u00A0» : "
          "«\u00A0Taxi\u00A0», "
          "«\u00A0Marché\u00A0»."}},
        {kSynchroErrorNotStored,
         kSynchroErrorNotStored,
         kSynchroReasonNoNumberLeft,
         "«\u00A0Taxi\u00A0»",
         {"Lors de la dernière synchronisation, le compte «\u00A0Courant\u00A0» (groupe "
          "«\u00A0Famille\u00A0») "
          "n'a pas pu enregistrer des saisies : il n'a plus de numéro d'opération libre ; elles restent sur "
          "l'assistant personnel.",
          "Saisies restées sur l'assistant personnel pour le compte «\u00A0Courant\u00A0» : "
          "«\u00A0Taxi\u00A0»."}},
        {kSynchroErrorNotStored,
         kSynchroErrorNotStored,
         32,
         "«\u00A0Taxi\u00A0»",
         {"Lors de la dernière synchronisation, le compte «\u00A0Courant\u00A0» (groupe "
          "«\u00A0Famille\u00A0») "
          "n'a pas pu enregistrer des saisies : il est ouvert par une autre application ; elles restent sur "
          "l'assistant personnel.",
          "Saisies restées sur l'assistant personnel pour le compte «\u00A0Courant\u00A0» : "
          "«\u00A0Taxi\u00A0»."}},
        // A file of the sync's own that could not be read or written: the run stopped.
        {kSynchroErrorSyncFile,
         kSynchroErrorSyncFile,
         112,
         "PocketPC Poche.MOB",
         {"Lors de la dernière synchronisation, le fichier «\u00A0PocketPC Poche.MOB\u00A0» de la "
          "synchronisation "
          "n'a pas pu être lu ou écrit : le disque est plein ; elle s'est arrêtée, et les saisies de "
          "l'assistant "
          "personnel y restent pour la prochaine synchronisation."}},
        {kSynchroErrorSyncFile,
         kSynchroErrorSyncFile,
         1117,
         "PocketPC Poche.DAT.journal",
         {"Lors de la dernière synchronisation, le fichier «\u00A0PocketPC Poche.DAT.journal\u00A0» de la "
          "synchronisation n'a pas pu être lu ou écrit : erreur 1117 ; elle s'est arrêtée, et les saisies de "
          "l'assistant personnel y restent pour la prochaine synchronisation."}},
        // A handheld change of an entry the account no longer holds: not made, named.
        {kSynchroErrorChangeNotMade,
         kSynchroErrorChangeNotMade,
         0,
         "«\u00A0Courant 3\u00A0»",
         {"Lors de la dernière synchronisation, des modifications de l'assistant personnel n'ont pas été "
          "reportées : le compte «\u00A0Courant\u00A0» (groupe «\u00A0Famille\u00A0») ne contient plus "
          "«\u00A0Courant 3\u00A0». Saisissez-les de nouveau s'il y a lieu."}},
        // A record of another error: the error's own text, naming nothing.
        {kSynchroErrorCompteSkipped,
         kSynchroErrorCompteRepaired,
         32,
         "",
         {"Une erreur est intervenue lors de la dernière synchronisation, un compte n'a pas pu être "
          "ouvert."}},
    };
    MakeHotSync({"Anne"});
    InstallDevice("Poche");
    // Device and folder serve for the whole loop, but the preferences have to be written again in
    // each pass, since showing the error sets it back to 0.
    for (const Case& c : cases) {
        VRLDazodoSynchroPrefs prefs;
        prefs.lastError = c.code;
        ASSERT_TRUE(WriteDevicePrefs(kPlatformPocketPC, Name("Poche").GetPtr(), prefs));
        VRLDazodoSynchroErrorAbout about;
        about.code = c.aboutCode;
        about.reason = c.reason;
        CopyPString(about.compte, Name("Courant").GetPtr());
        CopyPString(about.groupe, Name("Famille").GetPtr());
        CopyPString(about.left, Name(c.left).GetPtr());
        ASSERT_TRUE(WriteDeviceErrorAbout(kPlatformPocketPC, Name("Poche").GetPtr(), about));
        // Further records keep the code, reason and group of the first and change the account and
        // its operations. The last argument, true, adds to the notice instead of replacing it.
        // Epargne after Courant gives a repair text for each; a second record for Courant gives
        // another list of transfers without repeating that its account was repaired.
        for (const auto& [compte, left] : c.more) {
            CopyPString(about.compte, Name(compte).GetPtr());
            CopyPString(about.left, Name(left).GetPtr());
            ASSERT_TRUE(WriteDeviceErrorAbout(kPlatformPocketPC, Name("Poche").GetPtr(), about, true));
        }
        // Drops the alerts of the pass before, so the comparison below sees this case alone.
        mUser.ClearCalls();
        mScript.In(kAssistant).Choose(kFirstCombo, 2).Click(kNext).Click(kQuit);
        Run();
        std::vector<std::string> alerts;
        for (const auto& call : mUser.CallsOf(CPDialogCallKind::kAlert))
            alerts.push_back(call.text);
        EXPECT_EQ(alerts, c.alerts) << c.code << " " << c.reason;
        EXPECT_EQ(Prefs(kPlatformPocketPC, "Poche").lastError, 0);
    }
}

// Goes through both Palm pages in one run, the program succeeding and the conduit failing, to show
// that each part records its own date: that of the program is kept and that of the conduit stays
// 0.
TEST_F(SynchroAssistant, ThePalmProgramIsQueuedAndItsDateRecorded)
{
    MakeHotSync({"Anne"});
    mScript.In(kAssistant).Click(kNext).Check([] {
        EXPECT_EQ(Text(110), "Application VRLPocket pour Palm");
    });
    mScript.Click(kFirstButton).Check([] {
        EXPECT_EQ(Text(kResultLine),
                  "L'application VRLPocket sera installée lors de la prochaine synchronisation.");
        // Once the file is queued the button is disabled, so it cannot be queued twice from this
        // page.
        EXPECT_FALSE(Window().IsControlEnabled(kFirstButton));
    });
    // The conduit counts as not current after a first use: its update page comes next.
    mScript.Click(kNext).Check(
        [] { EXPECT_EQ(Text(110), "Conduite de synchronisation VRLPocket pour Palm"); });
    // This takes effect while the script is being built, so the fault is already there when the
    // program page runs. That page is not disturbed because queuing a file does not use the
    // failing call.
    Fail("CmSetCreatorName");
    // After a failure the result line stays empty and the button stays enabled, so the person can
    // try again or leave.
    mScript.Click(kFirstButton).Check([] {
        EXPECT_EQ(Text(kResultLine), "");
        EXPECT_TRUE(Window().IsControlEnabled(kFirstButton));
    });
    mScript.Click(kQuit);
    EXPECT_FALSE(Run());

    EXPECT_EQ(Contents("palm/Install/Anne/VRLDazodo.PRC"), "VRLDazodo.PRC");
    const VRLDazodoSynchroPrefs prefs = Prefs(kPlatformPalm, "Anne");
    EXPECT_EQ(prefs.programDate, ShippedDate("VRLDazodo.PRC"));
    EXPECT_EQ(prefs.syncModuleDate, 0u);
    const auto alerts = mUser.CallsOf(CPDialogCallKind::kAlert);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].text, "Impossible d'installer la conduite Palm !");
}

// No HotSync folder is made, so "Poche" is the first device of the list and needs no choosing. It
// is installed without a start entry, which is what the module page then complains about.
TEST_F(SynchroAssistant, ThePocketProgramStartsTheInstallerAndAModuleWithoutItsEntryIsSaid)
{
    InstallDevice("Poche");
    mScript.In(kAssistant).Click(kNext).Click(kFirstButton).Check([] {
        EXPECT_EQ(Text(kResultLine),
                  "L'application VRLPocket sera installée lors de la prochaine synchronisation.");
        // Unlike on the Palm page the button stays enabled, so the installer can be started again.
        EXPECT_TRUE(Window().IsControlEnabled(kFirstButton));
    });
    mScript.Click(kNext).Check(
        [] { EXPECT_EQ(Text(110), "Module de synchronisation VRLPocket pour Pocket PC"); });
    mScript.Click(kFirstButton).Check([] { EXPECT_EQ(Text(kResultLine), ""); });
    mScript.Click(kQuit);
    EXPECT_FALSE(Run());
    // The installer is a separate process that may outlive the assistant. Its log line is its last
    // act, so after this wait the files it copied can be read.
    WaitForInstallerRuns(1);

    EXPECT_EQ(Contents("device/AppManager.log"), Disk("Virelle Dazodo/VRLDazodo.INI").string() + "\n");
    EXPECT_EQ(Contents("device/fs/Program Files/VRLPocket/VRLDazodo.INI"), "VRLDazodo.INI");
    const VRLDazodoSynchroPrefs prefs = Prefs(kPlatformPocketPC, "Poche");
    EXPECT_EQ(prefs.programDate, ShippedDate("VRLDazodo.INI"));
    EXPECT_EQ(prefs.syncModuleDate, ShippedDate("VRLDazodo.DLL")); // recorded all the same
    const auto alerts = mUser.CallsOf(CPDialogCallKind::kAlert);
    ASSERT_EQ(alerts.size(), 1u);
    // The alert gives the name of the missing start entry; just that part of the text is compared.
    EXPECT_NE(alerts[0].text.find("OstrelVRLDazodo"), std::string::npos);
}

// First a complete set-up, then a second run over what it stored. The second run can start from
// the listed group because the first ended with "Fin".
TEST_F(SynchroAssistant, TheGroupPagesStoreTheChosenAccountsInTheirOrder)
{
    MakeCurrentPocket();
    mScript.In(kAssistant).Click(kNext).Check([] {
        EXPECT_EQ(Text(110), "Synchronisation avec l'assistant Poche");
        // Changing or stopping the synchronisation makes sense for a group already listed for the
        // device, so the first run offers just the addition.
        EXPECT_FALSE(Window().IsControlEnabled(kFirstRadio + 1)); // not synchronised yet
        EXPECT_FALSE(Window().IsControlEnabled(kFirstRadio + 2));
        EXPECT_EQ(Window().GetCheck(kFirstRadio), 1);
    });
    mScript.Click(kNext).Check([this] {
        EXPECT_EQ(Text(110), "Options de synchronisation de Famille");
        EXPECT_EQ(Rows(mAssistant->SyncListItem),
                  (std::vector<std::string>{"courant", "Livret A", "titres"}));
    });
    // "titres" to the left, the two others swapped by a drag, a month count out of range.
    mScript.DoubleClickRow(kSyncList, 2).DragRows(kSyncList, 1, 0).Check([this] {
        EXPECT_EQ(Rows(mAssistant->NoSyncListItem), (std::vector<std::string>{"titres"}));
        EXPECT_EQ(Rows(mAssistant->SyncListItem), (std::vector<std::string>{"Livret A", "courant"}));
        Window().SetControlText(kFirstEdit, "121");
    });
    // This click is refused because of the 121 months: an alert is shown and the page stays, so
    // the check can correct the field to 6. The next click then completes the run.
    mScript.Click(kNext).Check([] { Window().SetControlText(kFirstEdit, "6"); });
    mScript.Click(kNext);
    EXPECT_TRUE(Run());

    EXPECT_EQ(mUser.CallsOf(CPDialogCallKind::kAlert).size(), 1u); // the range alert
    CPFileSpec file;
    int16_t id = 0;
    // Groups of a device count from 1. The id returned here is the key for reading both the
    // settings and the accounts below.
    ASSERT_TRUE(GetNthDeviceGroup(kPlatformPocketPC, Name("Poche").GetPtr(), 1, file, id));
    VRLDazodoSynchroGroupePrefs prefs;
    ASSERT_TRUE(ReadDeviceGroupPrefs(kPlatformPocketPC, Name("Poche").GetPtr(), id, prefs));
    EXPECT_EQ(prefs.historyLength, 6);
    VRLDazodoSynchroGroupeHeader header;
    VRLDazodoSynchroGroupeComptes comptes;
    ASSERT_TRUE(ReadDeviceGroupAccounts(kPlatformPocketPC, Name("Poche").GetPtr(), id, header, comptes));
    ASSERT_EQ(comptes.GetCount(), 2);
    VRLDazodoSynchroGroupeCompte first;
    // "Livret A" comes first, so the order made by dragging is what gets stored, not the order of
    // the group.
    comptes.GetItemAt(1, first);
    EXPECT_EQ(Str255(first.name).ToUtf8(), "Livret A");

    // Next run: the group is listed, so only its settings can change; stopping it asks first.
    mUser.AnswerNo();
    mScript.In(kAssistant).Click(kNext).Check([] {
        EXPECT_FALSE(Window().IsControlEnabled(kFirstRadio));
        EXPECT_EQ(Window().GetCheck(kFirstRadio + 1), 1);
        EXPECT_EQ(Text(kFirstCombo), "Famille");
    });
    mScript.Click(kFirstRadio + 2).Click(kNext).Check([] {
        EXPECT_EQ(Window().GetCheck(kFirstRadio + 1), 1);
    });
    mScript.Click(kQuit);
    EXPECT_FALSE(Run());
    // Refusing the question leaves the stored list untouched: the group is still there for the
    // device.
    int32_t count = 0;
    ASSERT_TRUE(GetDeviceGroupCount(kPlatformPocketPC, Name("Poche").GetPtr(), count));
    EXPECT_EQ(count, 1);
}

// Page 16 left by "Retour" and reached again from page 15 shows the accounts and the months as the
// person left them, in a first set-up (the group just added) as in a later one; "Fin" stores them.
TEST_F(SynchroAssistant, ThePageShownAgainAfterRetourKeepsItsChoice)
{
    MakeCurrentPocket();
    // The second pass builds on the choice stored by the first. It starts with "titres" on the
    // left and "courant", "Livret A" on the right; the two double-clicks bring "titres" over and
    // send "courant" away, leaving "Livret A", "titres". The passes cannot be swapped.
    for (const bool firstSetUp : {true, false}) {
        SCOPED_TRACE(firstSetUp ? "first set-up" : "a later run");
        const std::vector<std::string> noSync{firstSetUp ? "titres" : "courant"};
        const std::vector<std::string> sync = firstSetUp ? std::vector<std::string>{"courant", "Livret A"}
                                                         : std::vector<std::string>{"Livret A", "titres"};
        const char* months = firstSetUp ? "7" : "9";
        mScript.In(kAssistant).Click(kNext).Click(kNext);
        if (firstSetUp)
            mScript.DoubleClickRow(kSyncList, 2);
        else // the stored choice: "titres" back to the right, "courant" to the left
            mScript.DoubleClickRow(kNoSyncList, 0).DoubleClickRow(kSyncList, 0);
        mScript.Check([months] { Window().SetControlText(kFirstEdit, months); });
        // The second choice is checked even in the first set-up, because the group was added on
        // the way to page 16. Coming back to page 15 therefore offers a change and not another
        // addition.
        mScript.Click(kBack).Check([] { EXPECT_EQ(Window().GetCheck(kFirstRadio + 1), 1); });
        // The expected lists are captured by reference, which holds because Run plays the check in
        // this same pass, before they go out of scope.
        mScript.Click(kNext).Check([&, months] {
            EXPECT_EQ(Rows(mAssistant->NoSyncListItem), noSync);
            EXPECT_EQ(Rows(mAssistant->SyncListItem), sync);
            EXPECT_EQ(Text(kFirstEdit), months);
        });
        mScript.Click(kNext);
        ASSERT_TRUE(Run());

        CPFileSpec file;
        int16_t id = 0;
        ASSERT_TRUE(GetNthDeviceGroup(kPlatformPocketPC, Name("Poche").GetPtr(), 1, file, id));
        VRLDazodoSynchroGroupePrefs prefs;
        ASSERT_TRUE(ReadDeviceGroupPrefs(kPlatformPocketPC, Name("Poche").GetPtr(), id, prefs));
        EXPECT_EQ(prefs.historyLength, std::atoi(months));
        VRLDazodoSynchroGroupeHeader header;
        VRLDazodoSynchroGroupeComptes comptes;
        ASSERT_TRUE(ReadDeviceGroupAccounts(kPlatformPocketPC, Name("Poche").GetPtr(), id, header, comptes));
        std::vector<std::string> stored;
        for (int32_t i = 1; i <= int32_t(comptes.GetCount()); ++i) {
            VRLDazodoSynchroGroupeCompte compte;
            comptes.GetItemAt(i, compte);
            stored.push_back(Str255(compte.shortName).ToUtf8());
        }
        // Compares the short names and their order, so the stored list must be the one shown on
        // the right when the page was left.
        EXPECT_EQ(stored, sync);
    }
}

TEST_F(SynchroAssistant, AMissingProgramAndADeclinedUpdateChangeNothing)
{
    // Palm: without its ".PRC" the program page says so and queues nothing.
    MakeHotSync({"Anne"});
    // Removed after the fixture created it, so the page still opens and the lack is noticed at the
    // click on the button.
    std::filesystem::remove(Disk("Virelle Dazodo/VRLDazodo.PRC"));
    mScript.In(kAssistant).Click(kNext).Click(kFirstButton).Check([] {
        EXPECT_EQ(Text(kResultLine), "");
        EXPECT_TRUE(Window().IsControlEnabled(kFirstButton));
    });
    mScript.Click(kQuit);
    EXPECT_FALSE(Run());
    auto alerts = mUser.CallsOf(CPDialogCallKind::kAlert);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].text,
              "Impossible de trouver l'application à installer. Veuillez installer à nouveau l'application "
              "Virelle.");
    // Not even the user's folder is made, so the missing file was noticed before anything was
    // queued.
    EXPECT_FALSE(std::filesystem::exists(Disk("palm/Install/Anne")));

    // Pocket PC with an outdated program: "Non" to the update's warning starts nothing.
    ResetHandheldDesktopRun();
    SetHotSyncPath("");
    MakeCurrentPocket();
    VRLDazodoSynchroPrefs prefs = Prefs(kPlatformPocketPC, "Poche");
    // A date that is not that of the shipped file makes the program installed but outdated, so its
    // update page comes up instead of the first installation.
    prefs.programDate = 1;
    ASSERT_TRUE(WriteDevicePrefs(kPlatformPocketPC, Name("Poche").GetPtr(), prefs));
    mUser.ClearCalls();
    mUser.AnswerNo();
    mScript.In(kAssistant).Check([] { EXPECT_EQ(Text(kFirstCombo), "Poche (Pocket PC)"); });
    mScript.Click(kNext).Check([] { EXPECT_EQ(Text(110), "Mise à jour de VRLPocket sur Pocket PC"); });
    mScript.Click(kFirstButton).Click(kQuit);
    EXPECT_FALSE(Run());
    EXPECT_EQ(mUser.CallsOf(CPDialogCallKind::kAskYesNo).size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(Disk("device/AppManager.log")));
    // The recorded date must stay at 1. If it moved to the shipped one, the next run would take
    // the program for current and no longer offer the update.
    EXPECT_EQ(Prefs(kPlatformPocketPC, "Poche").programDate, 1u);
}

// Two separate matters in one run: a double-click with Shift asks for a short name instead of
// moving the row, and a failure to store must lose nothing the person entered.
TEST_F(SynchroAssistant, ShiftGivesAShortNameAndAHeldSettingsFileKeepsThePageOpen)
{
    MakeCurrentPocket();
    mUser.AnswerText("Perso");
    // Declared outside the checks because one opens the file and a later one closes it. It has to
    // outlive Run, which plays both.
    std::unique_ptr<CPFileStream> held;
    mScript.In(kAssistant).Click(kNext).Click(kNext); // the groups, then the options
    // Set in a check right before the double-click, so the key counts as held for that click and
    // not for the earlier ones. The check after it puts the real query back.
    mScript.Check([] {
        port::SetModifierKeyQuery([] { return port::ModifierKeyState{true, false, false}; });
    });
    mScript.DoubleClickRow(kSyncList, 0).Check([this, &held] {
        port::SetModifierKeyQuery(nullptr);
        // "courant" became "Perso" in its place and no row went to the left.
        EXPECT_EQ(Rows(mAssistant->SyncListItem), (std::vector<std::string>{"Perso", "Livret A", "titres"}));
        CPFileSpec settings;
        ASSERT_TRUE(GetDeviceSettingsFile(kPlatformPocketPC, Name("Poche").GetPtr(), settings));
        // An open read and write stream on the device's settings file stands for a sync run at
        // work, which makes the assistant's own writing fail.
        held = std::make_unique<CPFileStream>(settings);
        held->Open(kPermissionReadWrite);
    });
    // Held by a sync run: the failure is shown and the page stays; released, "Fin" stores.
    mScript.Click(kNext).Check([&held] {
        EXPECT_EQ(Text(110), "Options de synchronisation de Famille");
        // Closes the file, so the same click repeated can succeed.
        held.reset();
    });
    mScript.Click(kNext);
    EXPECT_TRUE(Run());
    EXPECT_EQ(mUser.CallsOf(CPDialogCallKind::kAskText).size(), 1u);
    // Passes when the failure was told either as an error or as an alert; what matters is that the
    // person was told.
    EXPECT_FALSE(mUser.CallsOf(CPDialogCallKind::kError).empty() &&
                 mUser.CallsOf(CPDialogCallKind::kAlert).empty());
    CPFileSpec file;
    int16_t id = 0;
    ASSERT_TRUE(GetNthDeviceGroup(kPlatformPocketPC, Name("Poche").GetPtr(), 1, file, id));
    VRLDazodoSynchroGroupeHeader header;
    VRLDazodoSynchroGroupeComptes comptes;
    ASSERT_TRUE(ReadDeviceGroupAccounts(kPlatformPocketPC, Name("Poche").GetPtr(), id, header, comptes));
    // Three accounts are stored after the failed attempt, new name included, so the choice
    // survived the refusal.
    ASSERT_EQ(comptes.GetCount(), 3);
    VRLDazodoSynchroGroupeCompte first;
    comptes.GetItemAt(1, first);
    EXPECT_EQ(Str255(first.shortName).ToUtf8(), "Perso");
}
