// The whole sync on one machine: the host program as a child process with the real engine,
// VRLPocket running offscreen in this process on an installed device folder and answering the
// host's save and reload requests, a scripted user on the handheld and a change made on the
// desktop through its storage layer.

#include "foundation/CPArray.h"
#include "foundation/CPScriptedDialogServices.h"
#include "foundation/DateFunctions.h"
#include "foundation/NumberDateTexts.h"
#include "handheld/app/CMainFrame.h"
#include "handheld/app/CSaisieDlg.h"
#include "handheld/app/CVrlApp.h"
#include "handheld/app/CVrlDoc.h"
#include "handheld/app/CVrlView.h"
#include "handheld/app/PocketDialogs.h"
#include "handheld/app/PocketListScreens.h"
#include "handheld/app/resources/PocketResources.h"
#include "model/account/AccountRecords.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/VRLCompteOpAutosSet.h"
#include "model/group/GroupListSets.h"
#include "modules/editdialogs/VRLCompteOperationDialog.h"
#include "modules/register/VRLCompteList.h"
#include "modules/register/tests/OpenRegisterSupport.h"
#include "port/device/DevicePassword.h"
#include "port/device/DeviceSettings.h"
#include "port/gui/DatePicker.h"
#include "port/gui/DeviceFrame.h"
#include "port/gui/DialogComboBox.h"
#include "port/gui/DialogWindow.h"
#include "port/gui/GuiApplication.h"
#include "port/gui/MessageBox.h"
#include "port/gui/ScriptedUser.h"
#include "port/sys/Clock.h"
#include "port/sys/Files.h"
#include "resources/MenuResources.h"
#include "sync/engine/tests/SyncEngineFixture.h"
#include "sync/provider/datafile/DazodoDataFile.h"
#include "sync/provider/tests/DeviceLinkFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <tuple>

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {

class PocketSyncEndToEnd : public SyncEngineFixture {
protected:
    void SetUp() override
    {
        SyncEngineFixture::SetUp();
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        ::setenv("VIRELLE_DEVICE_FOLDER", (mRoot / "device").c_str(), 1);
        port::gui::ScriptedUser::SetFailureReporter([](const std::string& m) { ADD_FAILURE() << m; });
        pocket::RegisterPocketResources();
    }
    void TearDown() override
    {
        mApp.reset();
        port::gui::RunPostedTasks();
        ::unsetenv("VIRELLE_DEVICE_FOLDER");
        SyncEngineFixture::TearDown();
    }

    // Runs the host with `arguments` as a child process while this process's event loop keeps
    // VRLPocket answering; answers its exit status and fills `lines` with what it printed.
    int Host(const std::string& arguments, std::vector<std::string>& lines, const std::string& input = "")
    {
        std::ofstream(mRoot / "in") << input;
        const std::string command = std::string("'") + VRLSYNCHOST_PROGRAM + "' " + arguments + " < '" +
                                    (mRoot / "in").string() + "' > '" + (mRoot / "out").string() + "' 2>&1";
        const char* argv[] = {"/bin/sh", "-c", command.c_str(), nullptr};
        pid_t child = 0;
        if (::posix_spawn(&child, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
            return -1;
        int status = 0;
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (::waitpid(child, &status, WNOHANG) == 0) {
            port::gui::RunPostedTasks();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            if (std::chrono::steady_clock::now() > limit) {
                ::kill(child, SIGKILL);
                ::waitpid(child, &status, 0);
                ADD_FAILURE() << "the host did not end: " << command;
                return -1;
            }
        }
        port::gui::RunPostedTasks();
        std::ifstream out(mRoot / "out");
        lines.clear();
        for (std::string line; std::getline(out, line);)
            lines.push_back(line);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::vector<std::string> Sync()
    {
        std::vector<std::string> lines;
        EXPECT_EQ(Host(std::string("sync '") + VRLDAZODOSYNC_LIBRARY + "' '" +
                           (mRoot / "device" / "fs" / "Windows" / "DeviceVRLDazodoSync.dll").string() + "'",
                       lines),
                  0);
        return lines;
    }

    // The desktop's operations of the account as the engine walks them: label, state and the
    // labels of their split lines.
    struct DesktopOperation {
        std::string label;
        uint32_t state = 0;
        double amount = 0;
        std::vector<std::string> lines;
        uint32_t date = 0; // the stored form, as the handheld file holds it
        bool operator==(const DesktopOperation&) const = default;
    };
    std::vector<DesktopOperation> Desktop(int16_t groupeId, int16_t compteId)
    {
        std::vector<DesktopOperation> found;
        EXPECT_TRUE(Init("Poche"));
        VRLDazodoSynchroGroupe groupe;
        int g = 0;
        VRLDazodoSynchroCompte compte;
        int c = 0;
        if (VRLSynchroOpenGroupe(groupeId, &groupe, &g) &&
            VRLSynchroOpenCompte(groupeId, g, compteId, &compte, &c)) {
            VRLDazodoSynchroOperation op;
            int cursor = 0;
            for (bool more = VRLSynchroGetFirstOperation(g, c, &op, &cursor); more;
                 more = VRLSynchroGetNextOperation(g, c, &op, &cursor)) {
                DesktopOperation d{TextOf(op.label), op.state, op.amount, {}, ToFileDate(op.date)};
                VRLDazodoSynchroSousOp line;
                int lc = 0;
                for (bool l = VRLSynchroGetFirstSousOperation(g, c, cursor, op, &line, &lc); l;
                     l = VRLSynchroGetNextSousOperation(g, c, cursor, op, &line, &lc))
                    d.lines.push_back(TextOf(line.label));
                found.push_back(d);
            }
            VRLSynchroCloseCompte(g, c);
        }
        Close();
        return found;
    }
    // Now as wall-clock seconds of the device's zone, the zone VRLPocket applies at its start: an
    // operation of today is of the handheld's day and month at every hour, the last before a
    // midnight in either zone included.
    static int32_t DeviceNow()
    {
        port::device::ApplyDeviceTimeZone(port::device::LoadDeviceSettings());
        return int32_t(port::GetLocalTimeSeconds());
    }
    static OperationRecord Record(std::string_view label, double amount, uint8_t state)
    {
        OperationRecord record;
        InitOperation(record);
        record.date = StoredDate(DeviceNow());
        record.amount = amount;
        record.state = state;
        const Str255 text = Str255::FromUtf8(label);
        std::memcpy(record.label, text.GetPtr(), size_t(text.GetLength()) + 1);
        return record;
    }

    // The group "Famille" of these accounts (names in UTF-8), each with one operation
    // "Boulangerie"; answers their reference ids.
    std::vector<int16_t> MakeFamille(const std::vector<std::string>& names)
    {
        std::vector<CompteSpec> comptes;
        for (const std::string& name : names)
            comptes.push_back({std::string(Text(name).View())});
        return MakeGroupe("Famille", comptes, [](VRLUserPreferences&, std::vector<VRLWinCompte*>& c) {
            for (VRLWinCompte* compte : c) {
                OperationRecord record = Record("Boulangerie", -12.5, kStateEngage);
                int32_t position = 0;
                compte->AddOperation(record, position, false);
            }
        });
    }
    // The group's accounts chosen for the device "Poche" as the set-up stores them: each under
    // its file name and its short name (the name less "Compte ").
    int16_t ChooseForPoche(const std::vector<int16_t>& ids, const std::vector<std::string>& names,
                           std::string_view groupe = "Famille")
    {
        const Str255 device = Text("Poche");
        int16_t groupeId = 0;
        EXPECT_TRUE(::AddDeviceGroup(kPlatformPocketPC, device.GetPtr(), Groupe(groupe), groupeId));
        VRLDazodoSynchroGroupeComptes items;
        for (size_t i = 0; i < ids.size(); ++i) {
            VRLDazodoSynchroGroupeCompte item;
            item.compteId = ids[i];
            SetText(item.name, names[i]);
            SetText(item.shortName, names[i].substr(names[i].find(' ') + 1));
            items.AppendItem(item);
        }
        EXPECT_TRUE(::WriteDeviceGroupAccounts(kPlatformPocketPC, device.GetPtr(), groupeId,
                                               Groupe(groupe).name, VRLDazodoSynchroGroupeHeader{}, items));
        return groupeId;
    }
    static void PlayOnScreen(port::gui::DialogWindow& screen,
                             const std::function<void(port::gui::ScriptedUser&)>& steps)
    {
        port::gui::ScriptedUser user;
        steps(user);
        while (user.PendingSteps() > 0)
            user.PlayNext(screen);
        port::gui::RunPostedTasks();
    }
    // "Sous-opérations": a line "Légumes" of `first`, the rest on a line "Fruits", then "Retour".
    static void SplitInTwo(CSaisieDlg& saisie, const std::string& first)
    {
        port::gui::DialogWindow* sousop = nullptr;
        port::gui::ScriptedUser user;
        user.In(pocket::kDlgSousop)
            .Check([&] {
                sousop = port::gui::DialogWindow::Active();
                sousop->SetControlText(pocket::kSousopLibelle, "L\xE9gumes");
                sousop->SetControlText(pocket::kSousopMontant, first);
            })
            .Hit(pocket::kSousopValider)
            .Check([&] { sousop->SetControlText(pocket::kSousopLibelle, "Fruits"); })
            .Hit(pocket::kSousopValider)
            .Hit(pocket::kHitCancel);
        saisie.OnSousOperations();
    }

    // On VRLPocket's entry screen: the account chosen in its box, amount and label typed, "Valider".
    void Enter(std::string_view compte, std::string_view label, std::string_view amount)
    {
        mApp->GetDocument()->OnCommand(pocket::kCmdSaisie);
        auto& saisie = static_cast<CSaisieDlg&>(mApp->GetFrame()->View().Screen(kModeSaisie));
        port::gui::DialogWindow& screen = *saisie.Window();
        int32_t entry = -1;
        {
            port::gui::DialogComboBox box(&screen, pocket::kSaisieCompte);
            for (int32_t i = 0; i < box.Count(); ++i)
                if (box.Text(i) == Text(compte).View())
                    entry = i + 1;
        }
        ASSERT_GT(entry, 0) << compte;
        PlayOnScreen(screen, [&](auto& u) { u.Choose(pocket::kSaisieCompte, entry); });
        screen.SetControlText(pocket::kSaisieMontant, std::string(amount));
        screen.SetControlText(pocket::kSaisieLibelle, std::string(Text(label).View()));
        mApp->GetFrame()->Device().PressLeftKey();
    }
    // The labels of an account file's operations, read through the desktop's storage.
    std::vector<std::string> FileLabels(std::string_view compte)
    {
        std::vector<std::string> labels;
        DesktopSession desktop(Program());
        std::unique_ptr<VRLWinCompte> document(new VRLWinCompte(nullptr, Compte(Text(compte).View()), false));
        document->Initialise(false, true);
        for (int16_t n = 1; n <= int16_t(document->GetOperationCount()); ++n) {
            OperationRecord record;
            int32_t position = 0;
            if (document->GetNthOperation(n, record, position))
                labels.push_back(TextOf(record.label));
        }
        return labels;
    }
    // Takes the accounts out of the group, as the overview's "Retirer du groupe" does.
    void RemoveFromGroupe(const std::vector<int16_t>& ids)
    {
        WithDesktop("Famille", [&](DesktopSession&, VRLUserPreferences& groupe) {
            for (const int16_t id : ids) {
                int16_t position = 0;
                ASSERT_TRUE(groupe.GetCompteRefPosition(id, position));
                groupe.RemoveCompteRef(position);
            }
        });
    }
    static bool Said(const std::vector<std::string>& lines, std::string_view part)
    {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.find(part) != std::string::npos; });
    }
    bool OnHandheld(std::string_view label)
    {
        for (const DazodoOperation& op : mApp->Store().Data().operations)
            if (DazodoText(op.libelle) == Str255::FromUtf8(label).View())
                return true;
        return false;
    }
    int32_t LastError()
    {
        VRLDazodoSynchroPrefs prefs;
        EXPECT_TRUE(ReadDevicePrefs(kPlatformPocketPC, Text("Poche").GetPtr(), prefs));
        return prefs.lastError;
    }

    // "Supprimer" tapped on the entry screen of a transfer's half, Oui to 172, then `both` (Oui or
    // Non) to the second question; answers that question's text.
    static std::string DeleteHalf(port::gui::DialogWindow& screen, bool both)
    {
        std::string asked;
        port::gui::ScriptedUser user;
        user.Click(pocket::kSaisieSupprimer)
            .In(port::gui::kMessageBoxTemplateId)
            .Hit(pocket::kHitYes)
            .In(port::gui::kMessageBoxTemplateId)
            .Check([&] { asked = port::gui::DialogWindow::Active()->GetControlText(pocket::kNoticeTextId); })
            .Hit(both ? pocket::kHitYes : pocket::kHitNo);
        while (user.PendingSteps() > 0)
            user.PlayNext(screen);
        port::gui::RunPostedTasks();
        return asked;
    }
    // Courant and Epargne of group "Famille" chosen for "Poche", the device installed and synchronised
    // for the first time, VRLPocket running on it; answers the group's id.
    int16_t InstallPocheAndStart(const std::vector<int16_t>& ids)
    {
        const int16_t groupeId =
            AddDeviceGroup(Groupe("Famille"), std::nullopt, {{ids[0], "Courant"}, {ids[1], "Epargne"}},
                           kPlatformPocketPC, "Poche");
        std::vector<std::string> lines;
        EXPECT_EQ(Host("install '" + (mRoot / "device").string() + "' Poche", lines, "\n"), 0);
        Sync();
        mApp = std::make_unique<CVrlApp>();
        EXPECT_TRUE(mApp->InitInstance());
        return groupeId;
    }

    std::unique_ptr<CVrlApp> mApp;
};

// The example group's three accounts with an operation each, chosen for "Poche", installed and
// synchronised once, VRLPocket running on it.
class PocketSyncLeftAccounts : public PocketSyncEndToEnd {
protected:
    void SetUp() override
    {
        PocketSyncEndToEnd::SetUp();
        mIds = MakeFamille(mNames);
        mGroupeId = ChooseForPoche(mIds, mNames);
        std::vector<std::string> lines;
        ASSERT_EQ(Host("install '" + (mRoot / "device").string() + "' Poche", lines, "\n"), 0);
        Sync();
        mApp = std::make_unique<CVrlApp>();
        ASSERT_TRUE(mApp->InitInstance());
    }
    const std::vector<std::string> mNames{"Compte chèque Monsieur", "Compte chèque Madame", "Compte Epargne"};
    std::vector<int16_t> mIds;
    int16_t mGroupeId = 0;
};

// A transfer entered with taps on VRLPocket (a tap on "Virement", the other account picked in the
// destination dialog, "Valider") reaches the desktop as the operation and its counterpart.
TEST_F(PocketSyncEndToEnd, ATransferTappedOnTheHandheldReachesBothAccountsOnTheDesktop)
{
    const auto ids = MakeFamille({"Courant", "Epargne"});
    const int16_t groupeId = InstallPocheAndStart(ids);
    ASSERT_FALSE(HasFailure());
    mApp->GetDocument()->OnCommand(pocket::kCmdSaisie);
    port::gui::DialogWindow& screen = *mApp->GetFrame()->View().Screen(kModeSaisie).Window();
    ASSERT_EQ(port::gui::DialogComboBox(&screen, pocket::kSaisieCompte).Text(0), "Courant");
    PlayOnScreen(screen, [&](auto& u) { u.Choose(pocket::kSaisieCompte, 1); });
    screen.SetControlText(pocket::kSaisieMontant, "100,00");
    screen.SetControlText(pocket::kSaisieLibelle, "Virement Poche");
    {
        port::gui::ScriptedUser user;
        user.Click(pocket::kSaisieVirement);
        const size_t tap = user.PendingSteps();
        user.In(pocket::kDlgCompteDestination).Choose(pocket::kDestinationList, 1).Click(pocket::kHitOk);
        for (size_t i = 0; i < tap; ++i)
            user.PlayNext(screen);
        port::gui::RunPostedTasks();
    }
    ASSERT_EQ(screen.GetCheck(pocket::kSaisieVirement), 1);
    mApp->GetFrame()->Device().PressLeftKey();
    Sync();
    const auto count = [](const std::vector<DesktopOperation>& ops, double amount) {
        return std::count_if(ops.begin(), ops.end(), [&](const DesktopOperation& d) {
            return d.label == "Virement Poche" && d.amount > amount - 0.001 && d.amount < amount + 0.001;
        });
    };
    const auto courant = Desktop(groupeId, ids[0]);
    const auto epargne = Desktop(groupeId, ids[1]);
    EXPECT_EQ(count(courant, -100.0), 1);
    EXPECT_EQ(count(epargne, 100.0), 1);
    EXPECT_EQ(courant.size(), 2u);
    EXPECT_EQ(epargne.size(), 2u);
}

TEST_F(PocketSyncEndToEnd, AHandheldEntryAndTickAndADesktopOperationMeetInOneHostRun)
{
    const auto ids = MakeFamille({"Courant"});
    const int16_t groupeId =
        AddDeviceGroup(Groupe("Famille"), std::nullopt, {{ids[0], "Courant"}}, kPlatformPocketPC, "Poche");
    std::vector<std::string> lines;
    ASSERT_EQ(Host("install '" + (mRoot / "device").string() + "' Poche", lines, "\n"), 0);
    Sync(); // the first run makes the device's file; no VRLPocket runs yet

    // VRLPocket on the installed device: an entry of 100,00 split 30,00 + 70,00, and the
    // desktop's operation ticked.
    mApp = std::make_unique<CVrlApp>();
    ASSERT_TRUE(mApp->InitInstance());
    CVrlView& view = mApp->GetFrame()->View();
    mApp->GetDocument()->OnCommand(pocket::kCmdSaisie);
    auto& saisie = static_cast<CSaisieDlg&>(view.Screen(kModeSaisie));
    saisie.Window()->SetControlText(pocket::kSaisieMontant, "100,00");
    saisie.Window()->SetControlText(pocket::kSaisieLibelle, "March\xE9");
    SplitInTwo(saisie, "30,00");
    mApp->GetFrame()->Device().PressLeftKey();
    ASSERT_EQ(mApp->Store().Data().operations.size(), 2u);

    DazodoGlobalData& g = mApp->Store().Global();
    g.options |= kOptionCountPrevu | kOptionCountEngage | kOptionCountPointe;
    g.periodDate = CDazodoDataStore::Now();
    g.compteChoice = 0;
    mApp->registerBalanceKind = -1;
    mApp->GetDocument()->OnCommand(pocket::kCmdListe);
    auto& liste = static_cast<CListeDlg&>(view.Screen(kModeListe));
    int row = -1;
    for (size_t r = 0; r < liste.Lines().size(); ++r) {
        const int index = liste.Lines()[r].operationIndex;
        if (index >= 0 && DazodoText(mApp->Store().Data().operations[size_t(index)].libelle) == "Boulangerie")
            row = int(r);
    }
    ASSERT_GE(row, 0);
    {
        port::gui::ScriptedUser user;
        user.In(pocket::kDlgPointage).Hit(pocket::kHitOk);
        liste.OnTick(row);
    }

    // Meanwhile on the desktop.
    WithDesktop("Famille", [&](DesktopSession& desktop, VRLUserPreferences&) {
        std::unique_ptr<VRLWinCompte> compte(desktop.OpenCompte(Compte("Courant")));
        OperationRecord record = Record("Pharmacie", -30.0, kStateEngage);
        int32_t position = 0;
        compte->AddOperation(record, position, false);
    });

    // One host run: VRLPocket saves, the merge runs, VRLPocket reloads.
    const auto run = Sync();
    // VRLPocket answered the save before the copy and the reload before the host ended.
    auto at = [&](const std::string& line) { return std::find(run.begin(), run.end(), line) - run.begin(); };
    const long save = at("  provider: request 0: answer 1");
    const long reload = at("  provider: request 1: answer 1");
    ASSERT_LT(reload, long(run.size())) << ::testing::PrintToString(run);
    EXPECT_LT(save, at("  provider: merged"));
    EXPECT_LT(at("  provider: merged"), reload);
    EXPECT_LT(reload, at("ReportStatus 3 0x00000000"));
    const auto desktop = Desktop(groupeId, ids[0]);
    int marche = 0;
    for (const DesktopOperation& d : desktop) {
        if (d.label == "Marché") {
            ++marche;
            EXPECT_EQ(d.lines, (std::vector<std::string>{"Légumes", "Fruits"}));
        }
        if (d.label == "Boulangerie") {
            EXPECT_EQ(d.state, uint32_t(kStatePointe) + kSynchroStatePrevu);
        }
    }
    EXPECT_EQ(marche, 1) << "host said:\n" << ::testing::PrintToString(run);
    EXPECT_EQ(desktop.size(), 3u);

    // The reloaded store: the desktop's operation, the entry under desktop ids, no marks.
    const DazodoDataContents& d = mApp->Store().Data();
    bool pharmacie = false;
    for (const DazodoOperation& op : d.operations) {
        pharmacie = pharmacie || DazodoText(op.libelle) == "Pharmacie";
        EXPECT_EQ(uint32_t(op.hdr.flags) & (OHF_NEW | OHF_MODIFIED | OHF_IDD), uint32_t(OHF_IDD))
            << DazodoText(op.libelle);
    }
    EXPECT_TRUE(pharmacie);
    ASSERT_EQ(d.sousOperations.size(), 2u);
    for (const DazodoSousOperation& line : d.sousOperations)
        EXPECT_EQ(uint32_t(line.hdr.flags) & (OHF_NEW | OHF_MODIFIED | OHF_IDD), uint32_t(OHF_IDD));

    // A second run changes nothing on the desktop, and the handheld keeps what it shows.
    const size_t shown = d.operations.size();
    Sync();
    EXPECT_TRUE(Desktop(groupeId, ids[0]) == desktop);
    EXPECT_EQ(mApp->Store().Data().operations.size(), shown);
}

TEST_F(PocketSyncLeftAccounts, AnEntryOfAnAccountTakenOutOfTheGroupReachesItsFile)
{
    Enter("chèque Monsieur", "Taxi", "9,90");
    RemoveFromGroupe({mIds[0]});
    const auto run = Sync();
    EXPECT_EQ(FileLabels(mNames[0]), (std::vector<std::string>{"Boulangerie", "Taxi"}))
        << ::testing::PrintToString(run);
    EXPECT_TRUE(Said(run, "account \"chèque Monsieur\" of group \"Famille\" is no longer synchronised: its "
                          "handheld changes were written into its file"))
        << ::testing::PrintToString(run);
    EXPECT_FALSE(OnHandheld("Taxi"));
    EXPECT_EQ(LastError(), kSynchroErrorNone);
    // The next run finds nothing left to carry: the entry is not made twice.
    Sync();
    EXPECT_EQ(FileLabels(mNames[0]), (std::vector<std::string>{"Boulangerie", "Taxi"}));
}

TEST_F(PocketSyncLeftAccounts, EntriesOfTwoAccountsTakenOutOfTheGroupReachTheirFiles)
{
    Enter("chèque Madame", "Fleurs", "9,90");
    Enter("Epargne", "Livres", "12,00");
    Enter("chèque Monsieur", "Taxi", "9,90");
    RemoveFromGroupe({mIds[1], mIds[2]});
    const auto run = Sync();
    EXPECT_EQ(FileLabels(mNames[1]), (std::vector<std::string>{"Boulangerie", "Fleurs"}))
        << ::testing::PrintToString(run);
    EXPECT_EQ(FileLabels(mNames[2]), (std::vector<std::string>{"Boulangerie", "Livres"}));
    EXPECT_EQ(FileLabels(mNames[0]), (std::vector<std::string>{"Boulangerie", "Taxi"}));
    for (const char* name : {"chèque Madame", "Epargne"})
        EXPECT_TRUE(
            Said(run, std::string("account \"") + name + "\" of group \"Famille\" is no longer synchronised"))
            << name;
    EXPECT_FALSE(OnHandheld("Fleurs"));
    EXPECT_FALSE(OnHandheld("Livres"));
    EXPECT_TRUE(OnHandheld("Taxi"));
    EXPECT_EQ(LastError(), kSynchroErrorNone);
}

TEST_F(PocketSyncLeftAccounts, AnEntryWhoseAccountFileIsGoneStaysOnTheHandheldAndIsNamed)
{
    Enter("chèque Monsieur", "Taxi", "9,90");
    Enter("chèque Madame", "Fleurs", "5,00");
    RemoveFromGroupe({mIds[0], mIds[1]});
    std::filesystem::rename(mRoot / (mNames[0] + ".CPT"), mRoot / "aside.CPT");
    const auto run = Sync();
    EXPECT_TRUE(Said(run, "account \"chèque Monsieur\" of group \"Famille\" is no longer synchronised and "
                          "its file cannot be opened"))
        << ::testing::PrintToString(run);
    EXPECT_TRUE(Said(run, "not carried: operation \"Taxi\" -9.90, new") ||
                Said(run, "not carried: operation \"Taxi\" 9.90, new"))
        << ::testing::PrintToString(run);
    EXPECT_EQ(LastError(), kSynchroErrorCompteLeft);
    EXPECT_TRUE(OnHandheld("Taxi"));
    EXPECT_FALSE(OnHandheld("Fleurs"));
    const auto madame = FileLabels(mNames[1]);
    EXPECT_EQ(std::count(madame.begin(), madame.end(), "Fleurs"), 1);

    // Once the file is back, the next run carries the entry, once.
    std::filesystem::rename(mRoot / "aside.CPT", mRoot / (mNames[0] + ".CPT"));
    const auto again = Sync();
    EXPECT_EQ(FileLabels(mNames[0]), (std::vector<std::string>{"Boulangerie", "Taxi"}))
        << ::testing::PrintToString(again);
    EXPECT_FALSE(OnHandheld("Taxi"));
}

// The last synchronised accounts of a group taken out of it with handheld entries pending.
struct LastAccountsCase {
    const char* name;
    std::vector<std::string> comptes;                    // the group's accounts, all chosen for the device
    std::vector<size_t> leavingFirst;                    // taken out one at a time, a sync after each
    std::vector<std::pair<size_t, const char*>> entries; // typed on the handheld, then the rest leave
};

void PrintTo(const LastAccountsCase& c, std::ostream* out)
{
    *out << c.name;
}

class PocketSyncLastAccounts : public PocketSyncEndToEnd,
                               public ::testing::WithParamInterface<LastAccountsCase> {
protected:
    std::filesystem::path DeviceFile() const
    {
        return mRoot / "device" / "fs" / "Program Files" / "VRLPocket" / "VRLDazodoData.vrl";
    }
    DazodoDataContents DeviceData() const
    {
        DazodoDataContents c;
        EXPECT_EQ(LoadDazodoDataFile(port::FromSystemPath(DeviceFile().string()), c).result, 0);
        return c;
    }
    static int Count(const std::vector<std::string>& labels, std::string_view label)
    {
        return int(std::count(labels.begin(), labels.end(), std::string(label)));
    }
};

TEST_P(PocketSyncLastAccounts, EachEntryReachesItsFileOnceAndTheAccountsLeaveTheHandheld)
{
    const LastAccountsCase& c = GetParam();
    const auto ids = MakeFamille(c.comptes);
    ChooseForPoche(ids, c.comptes);
    std::vector<std::string> lines;
    ASSERT_EQ(Host("install '" + (mRoot / "device").string() + "' Poche", lines, "\n"), 0);
    Sync();
    mApp = std::make_unique<CVrlApp>();
    ASSERT_TRUE(mApp->InitInstance());
    std::vector<int16_t> staying = ids;
    for (const size_t first : c.leavingFirst) {
        RemoveFromGroupe({ids[first]});
        staying.erase(std::find(staying.begin(), staying.end(), ids[first]));
        Sync();
    }
    const auto shortName = [&](size_t i) { return c.comptes[i].substr(c.comptes[i].find(' ') + 1); };
    for (const auto& [compte, label] : c.entries)
        Enter(shortName(compte), label, "3,00");
    RemoveFromGroupe(staying);

    // VRLPocket, reloading a file without any account, says so and ends.
    std::vector<std::string> run;
    {
        port::gui::ScriptedUser user;
        user.In(port::gui::kMessageBoxTemplateId).Hit(pocket::kHitOk);
        run = Sync();
    }
    EXPECT_TRUE(mApp->IsEnding());
    mApp.reset();
    EXPECT_TRUE(Said(run, "the device's data file is given without the accounts that left"))
        << ::testing::PrintToString(run);
    EXPECT_EQ(LastError(), kSynchroErrorNothingToSync);
    for (const auto& [compte, label] : c.entries)
        EXPECT_EQ(Count(FileLabels(c.comptes[compte]), label), 1) << label;
    DazodoDataContents device = DeviceData();
    EXPECT_TRUE(device.comptes.empty());
    EXPECT_TRUE(device.operations.empty());

    // Were an entry still on the handheld, the person would tick it before the next sync.
    for (DazodoOperation& op : device.operations) {
        op.etat = kEtatPointe;
        op.hdr.flags |= OHF_MODIFIED;
    }
    ASSERT_EQ(SaveDazodoDataFile(port::FromSystemPath(DeviceFile().string()), device), 0u);
    run = Sync();
    for (const auto& [compte, label] : c.entries)
        EXPECT_EQ(Count(FileLabels(c.comptes[compte]), label), 1) << label << ::testing::PrintToString(run);
    EXPECT_TRUE(DeviceData().comptes.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PocketSyncLastAccounts,
    ::testing::Values(
        LastAccountsCase{"TheOnlySynchronisedAccountOfAGroup", {"Compte Epargne"}, {}, {{0, "Retrait"}}},
        LastAccountsCase{"BothAccountsOfATwoAccountGroup",
                         {"Compte chèque Monsieur", "Compte chèque Madame"},
                         {},
                         {{0, "Taxi"}, {1, "Fleurs"}}},
        LastAccountsCase{"TheLastOfThreeAfterTheOthersLeftOneByOne",
                         {"Compte chèque Monsieur", "Compte chèque Madame", "Compte Epargne"},
                         {0, 1},
                         {{2, "Retrait"}}}),
    [](const ::testing::TestParamInfo<LastAccountsCase>& info) { return std::string(info.param.name); });

// A group the device stops synchronising (the set-up's "Ne plus synchroniser le groupe de comptes
// suivant") while an entry typed for one of its accounts waits on the handheld.
struct WithdrawnGroupeCase {
    const char* name;
    bool otherGroupe; // "Travail" is synchronised too and stays
    bool setUpAgain;  // "Famille" is set up again after the first sync
    bool fileAside;   // "Famille.GDC" is away during the first sync, back for the second
};

void PrintTo(const WithdrawnGroupeCase& c, std::ostream* out)
{
    *out << c.name;
}

class PocketSyncWithdrawnGroupes : public PocketSyncEndToEnd,
                                   public ::testing::WithParamInterface<WithdrawnGroupeCase> {};

TEST_P(PocketSyncWithdrawnGroupes, TheEntryReachesItsFileOnceOrStaysOnTheHandheldWithAnError)
{
    const WithdrawnGroupeCase& c = GetParam();
    const std::vector<std::string> names{"Compte Epargne"};
    const auto ids = MakeFamille(names);
    const int16_t famille = ChooseForPoche(ids, names);
    if (c.otherGroupe) {
        const auto pro = MakeGroupe("Travail", {{std::string(Text("Compte Pro").View())}});
        ChooseForPoche(pro, {"Compte Pro"}, "Travail");
    }
    std::vector<std::string> lines;
    ASSERT_EQ(Host("install '" + (mRoot / "device").string() + "' Poche", lines, "\n"), 0);
    Sync();
    mApp = std::make_unique<CVrlApp>();
    ASSERT_TRUE(mApp->InitInstance());
    Enter("Epargne", "Retrait", "3,00");
    ASSERT_TRUE(RemoveDeviceGroup(kPlatformPocketPC, Text("Poche").GetPtr(), famille));
    if (c.fileAside)
        std::filesystem::rename(mRoot / "Famille.GDC", mRoot / "aside.GDC");

    // A sync; VRLPocket, left without any account, says so once it answered the reload, and ends.
    const auto sync = [&](bool noticeExpected) {
        port::gui::ScriptedUser user;
        if (noticeExpected)
            user.In(port::gui::kMessageBoxTemplateId).Hit(pocket::kHitOk);
        const auto run = Sync();
        if (mApp && mApp->IsEnding())
            mApp.reset();
        return run;
    };
    const auto retraits = [&] {
        const auto labels = FileLabels(names[0]);
        return std::count(labels.begin(), labels.end(), "Retrait");
    };
    const auto first = sync(!c.otherGroupe && !c.fileAside);
    if (c.fileAside) {
        EXPECT_TRUE(Said(first, "group \"Famille\" is no longer synchronised and its file cannot be opened"))
            << ::testing::PrintToString(first);
        EXPECT_TRUE(Said(first, "not carried: operation \"Retrait\""));
        EXPECT_EQ(LastError(), kSynchroErrorGroupeLeft);
        ASSERT_TRUE(mApp);
        EXPECT_TRUE(OnHandheld("Retrait"));
        EXPECT_EQ(retraits(), 0);
        std::filesystem::rename(mRoot / "aside.GDC", mRoot / "Famille.GDC");
    } else {
        EXPECT_TRUE(Said(first, "group \"Famille\" is no longer synchronised: the handheld changes of its "
                                "accounts were written into their files"))
            << ::testing::PrintToString(first);
        EXPECT_EQ(retraits(), 1);
        EXPECT_EQ(mApp != nullptr, c.otherGroupe) << ::testing::PrintToString(first);
    }
    if (c.setUpAgain)
        ChooseForPoche(ids, names);
    const auto second = sync(c.fileAside);
    EXPECT_EQ(retraits(), 1) << ::testing::PrintToString(second);
    // Once more: nothing is written twice.
    sync(false);
    EXPECT_EQ(retraits(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PocketSyncWithdrawnGroupes,
    ::testing::Values(WithdrawnGroupeCase{"TheOnlyGroupTakenOffThenSetUpAgain", false, true, false},
                      WithdrawnGroupeCase{"OneOfTwoGroupsTakenOff", true, false, false},
                      WithdrawnGroupeCase{"TheOnlyGroupTakenOffItsFileAwayAtFirst", false, false, true}),
    [](const ::testing::TestParamInfo<WithdrawnGroupeCase>& info) { return std::string(info.param.name); });

TEST_F(PocketSyncEndToEnd, ASyncWithNothingToSynchroniseSaysSoAndGivesTheDeviceNoEmptyFile)
{
    const auto ids = MakeFamille({"Courant"});
    std::vector<std::string> lines;
    ASSERT_EQ(Host("install '" + (mRoot / "device").string() + "' Poche", lines, "\n"), 0);
    const std::filesystem::path data =
        mRoot / "device" / "fs" / "Program Files" / "VRLPocket" / "VRLDazodoData.vrl";

    // A set-up left before a group was chosen: the device's settings hold no group.
    VRLDazodoSynchroPrefs prefs;
    ASSERT_TRUE(WriteDevicePrefs(kPlatformPocketPC, Text("Poche").GetPtr(), prefs));
    auto run = Sync();
    EXPECT_TRUE(Said(run, "nothing to synchronise")) << ::testing::PrintToString(run);
    EXPECT_FALSE(std::filesystem::exists(data));
    EXPECT_EQ(LastError(), kSynchroErrorNothingToSync);

    // A first sync while the desktop holds the group open: the group's error, still no file.
    const int16_t groupeId =
        AddDeviceGroup(Groupe("Famille"), std::nullopt, {{ids[0], "Courant"}}, kPlatformPocketPC, "Poche");
    WithDesktop("Famille", [&](DesktopSession&, VRLUserPreferences&) { run = Sync(); });
    EXPECT_TRUE(Said(run, "group \"Famille\" skipped") || Said(run, "group \"" + std::to_string(groupeId)))
        << ::testing::PrintToString(run);
    EXPECT_FALSE(std::filesystem::exists(data));
    EXPECT_EQ(LastError(), kSynchroErrorGroupeSkipped);

    // The group closed, the next sync gives the device its file and clears the error.
    Sync();
    ASSERT_TRUE(std::filesystem::exists(data));
    const std::string held = Contents("device/fs/Program Files/VRLPocket/VRLDazodoData.vrl");
    EXPECT_GT(held.size(), sizeof(DazodoDataHeader));
    EXPECT_EQ(LastError(), kSynchroErrorNone);

    // The group no longer synchronised: the device keeps the file that holds its data.
    ASSERT_TRUE(RemoveDeviceGroup(kPlatformPocketPC, Text("Poche").GetPtr(), groupeId));
    run = Sync();
    EXPECT_EQ(Contents("device/fs/Program Files/VRLPocket/VRLDazodoData.vrl"), held);
    EXPECT_EQ(LastError(), kSynchroErrorNothingToSync);
}

} // namespace

// The group "Famille" of "Courant" and "Epargne" as a person keeps it: Courant with its
// categories (an expense, an income), a cheque mode with its cheque book and a predefined
// operation; chosen for "Poche", the device installed and synchronised once (no device file yet),
// VRLPocket started on it.
class PocketEntryLife : public PocketSyncEndToEnd {
protected:
    void SetUp() override
    {
        PocketSyncEndToEnd::SetUp();
        mIds = MakeGroupe("Famille", {{"Courant"}, {"Epargne"}},
                          [](VRLUserPreferences&, std::vector<VRLWinCompte*>& comptes) {
                              VRLWinCompte& courant = *comptes[0];
                              Categorie categorie;
                              categorie.kind = 1;
                              AddNamed(courant.GetCategoriesSet(), 40, "Alimentation", categorie);
                              categorie.kind = 2;
                              AddNamed(courant.GetCategoriesSet(), 41, "Salaire", categorie);
                              Chequier chequier;
                              chequier.firstNumber = 1234560;
                              chequier.nextOffset = 0;
                              AddNamed(courant.GetChequiersSet(), 42, "Carnet", chequier);
                              Mode cheque;
                              cheque.type = 1;
                              cheque.chequierId = 42;
                              AddNamed(courant.GetModesSet(), 43, "Ch\xC3\xA8que", cheque);
                              OpPredefinie courses;
                              SetPString(courses.label, Text("Supermarch\xC3\xA9").View());
                              SetPString(courses.amountFormula, "-42,50");
                              courses.categoryId = 40;
                              courses.hasAmount = 0; // the amount is the formula's figure
                              courses.monthRule = 0;
                              courses.hasDate = 0;
                              AddNamed(courant.GetOpPredsSet(), 44, "Courses", courses);
                              for (VRLWinCompte* compte : comptes) {
                                  OperationRecord record = Record("Boulangerie", -12.5, kStateEngage);
                                  int32_t position = 0;
                                  compte->AddOperation(record, position, false);
                              }
                          });
        mGroupeId = AddDeviceGroup(Groupe("Famille"), std::nullopt, {{mIds[0], "Courant"}, {mIds[1], "Epargne"}},
                                   kPlatformPocketPC, "Poche");
        std::vector<std::string> lines;
        ASSERT_EQ(Host("install '" + (mRoot / "device").string() + "' Poche", lines, "\n"), 0);
        mFirstSync = Sync();
        // To try the device by hand: the test's folder as the first sync left it (desktop files,
        // settings, device), with the path it had, which the settings name.
        if (const char* keep = std::getenv("VIRELLE_KEEP_FIRST_SYNC")) {
            std::filesystem::copy(mRoot, keep, std::filesystem::copy_options::recursive);
            std::ofstream(std::filesystem::path(keep) / "path") << mRoot.string();
        }
        ASSERT_TRUE(Start());
    }
    template <typename X>
    static void AddNamed(CPResourceSet_T<X>& set, int16_t id, std::string_view name, const X& record)
    {
        Str255 text = Str255::FromUtf8(name);
        set.AddRecord(id, text, record, nullptr);
    }
    bool Start()
    {
        mApp = std::make_unique<CVrlApp>();
        return mApp->InitInstance();
    }
    // VRLPocket ended by its close box (which saves) and started again.
    bool Restart()
    {
        mApp->GetFrame()->Device().Close();
        port::gui::RunPostedTasks();
        mApp.reset();
        return Start();
    }
    // VRLPocket closed, and started again `days` later: the template kept at the close, its day
    // and a value date that was its day, that many days back.
    void RestartDaysLater(int days)
    {
        const std::string path = mApp->Store().DataFilePath();
        mApp->GetFrame()->Device().Close();
        port::gui::RunPostedTasks();
        mApp.reset();
        DazodoDataContents d;
        LoadDazodoDataFile(path, d);
        SaisieEntry& last = d.global.lastEntry;
        const bool followed = last.dateValeur == last.date;
        last.date = CDazodoDataStore::ToFileDate(CDazodoDataStore::AddDays(CDazodoDataStore::Now(), -days));
        if (followed)
            last.dateValeur = last.date;
        ASSERT_EQ(SaveDazodoDataFile(path, d), 0u);
        ASSERT_TRUE(Start());
    }
    // The device's choice of accounts changed to give Epargne first.
    void ChooseEpargneFirst()
    {
        VRLDazodoSynchroGroupeComptes items;
        for (const auto& [id, name] : {std::pair{mIds[1], "Epargne"}, std::pair{mIds[0], "Courant"}}) {
            VRLDazodoSynchroGroupeCompte item;
            item.compteId = id;
            SetText(item.shortName, name);
            items.AppendItem(item);
        }
        ASSERT_TRUE(::WriteDeviceGroupAccounts(kPlatformPocketPC, Text("Poche").GetPtr(), mGroupeId,
                                               Groupe("Famille").name, VRLDazodoSynchroGroupeHeader{},
                                               items));
    }
    CSaisieDlg& Saisie() { return static_cast<CSaisieDlg&>(mApp->GetFrame()->View().Screen(kModeSaisie)); }
    port::gui::DialogWindow& Screen() { return *Saisie().Window(); }
    // The row of a box whose text is `text` (UTF-8), -1 when none.
    int Row(int32_t box, std::string_view text)
    {
        port::gui::DialogComboBox combo(&Screen(), box);
        for (int32_t i = 0; i < combo.Count(); ++i)
            if (combo.Text(i) == Text(text).View())
                return i;
        return -1;
    }
    void Pick(int32_t box, std::string_view text)
    {
        const int row = Row(box, text);
        ASSERT_GE(row, 0) << text;
        PlayOnScreen(Screen(), [&](auto& u) { u.Choose(box, row + 1); });
    }
    std::string Shown(int32_t box)
    {
        port::gui::DialogComboBox combo(&Screen(), box);
        return combo.Current() < 0 ? std::string() : Str255::FromBytes(combo.Text(combo.Current())).ToUtf8();
    }
    // Label and amount typed as a person types them: a tap in the box, the keys.
    void Type(std::string_view label, std::string_view amount)
    {
        PlayOnScreen(Screen(), [&](auto& u) {
            u.Click(pocket::kSaisieLibelle).Type(std::string(Text(label).View()));
            u.Click(pocket::kSaisieMontant).Type(std::string(amount));
        });
    }
    void Valider()
    {
        mApp->GetFrame()->Device().PressLeftKey();
        port::gui::RunPostedTasks();
    }
    // The handheld file's operations with this label, read back from the disk.
    std::vector<DazodoOperation> OnFile(std::string_view label)
    {
        DazodoDataContents d;
        LoadDazodoDataFile(mApp->Store().DataFilePath(), d);
        std::vector<DazodoOperation> found;
        for (const DazodoOperation& op : d.operations)
            if (DazodoText(op.libelle) == Text(label).View())
                found.push_back(op);
        return found;
    }
    DazodoDataContents SavedFile()
    {
        DazodoDataContents d;
        LoadDazodoDataFile(mApp->Store().DataFilePath(), d);
        return d;
    }
    // The desktop's operations of the account with this label.
    std::vector<DesktopOperation> OnDesktop(int16_t compte, std::string_view label)
    {
        std::vector<DesktopOperation> found;
        for (const DesktopOperation& d : Desktop(mGroupeId, compte))
            if (d.label == label)
                found.push_back(d);
        return found;
    }
    static std::string Day(uint32_t date)
    {
        const std::tm tm = CDazodoDataStore::LocalOf(date);
        char text[48];
        std::snprintf(text, sizeof text, "%02d/%02d/%04d", tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900);
        return text;
    }
    static std::string Today() { return Day(CDazodoDataStore::Now()); }

    std::vector<int16_t> mIds;
    int16_t mGroupeId = 0;
    std::vector<std::string> mFirstSync;
};

// The first sync of a device set up the ordinary way finds no device file: the file it gives
// holds the settings of a new file, and VRLPocket's first entry counts as engagé.
TEST_F(PocketEntryLife, AFirstSyncGivesTheSettingsOfANewFile)
{
    EXPECT_TRUE(Said(mFirstSync, "no device file: first run")) << ::testing::PrintToString(mFirstSync);
    const DazodoDataContents d = SavedFile();
    EXPECT_EQ(d.global.options, 14u);
    EXPECT_EQ(d.global.nextId, 1u);
    EXPECT_EQ(d.global.useDateValeur, 1);
    EXPECT_EQ(d.global.registerDateMode, 2);
    EXPECT_EQ(d.global.lastEntry.etat, kEtatEngage);
    mApp->GetDocument()->OnCommand(pocket::kCmdSaisie);
    EXPECT_EQ(Shown(pocket::kSaisieEtat), "Engagé");
}

namespace {

// What the entry screen shows, field by field, as a person reads it (UTF-8).
struct EntryShown {
    std::string compte, libelle, montant, cote, date, mois, etat, mode, numero, categorie, affectation;
    int virement = 0;
    size_t splitLines = 0;
    bool operator==(const EntryShown&) const = default;
};
std::ostream& operator<<(std::ostream& out, const EntryShown& e)
{
    return out << "{" << e.compte << " | " << e.libelle << " | " << e.montant << " | " << e.cote << " | "
               << e.date << " | " << e.mois << " | " << e.etat << " | " << e.mode << " | " << e.numero << " | "
               << e.categorie << " | " << e.affectation << " | virement " << e.virement << " | "
               << e.splitLines << " lines}";
}

} // namespace

class PocketEntryScreen : public PocketEntryLife {
protected:
    EntryShown ShownEntry()
    {
        port::gui::DialogWindow& w = Screen();
        auto utf8 = [](const std::string& text) { return Str255::FromBytes(text).ToUtf8(); };
        EntryShown e;
        e.compte = Shown(pocket::kSaisieCompte);
        e.libelle = utf8(w.GetControlText(pocket::kSaisieLibelle));
        e.montant = utf8(w.GetControlText(pocket::kSaisieMontant));
        e.cote = Shown(pocket::kSaisieRecette);
        e.date = utf8(Saisie().DatePicker().Text());
        e.mois = Shown(pocket::kSaisieMois);
        e.etat = Shown(pocket::kSaisieEtat);
        e.mode = Shown(pocket::kSaisieMode);
        e.numero = utf8(w.GetControlText(pocket::kSaisieNumero));
        e.categorie = Shown(pocket::kSaisieCategorie);
        e.affectation = Shown(pocket::kSaisieAffectation);
        e.virement = w.GetCheck(pocket::kSaisieVirement);
        e.splitLines = mApp->Store().SplitItems().size();
        return e;
    }
    // A new entry as the rules give it: nothing of another entry, dated today, engagé.
    EntryShown Fresh()
    {
        EntryShown e;
        e.compte = "Courant";
        e.montant = "0,00";
        e.cote = "Dépense";
        e.date = ShortDate(CDazodoDataStore::Now());
        e.mois = Str255::FromBytes(pocket::MonthName(CDazodoDataStore::LocalOf(CDazodoDataStore::Now()).tm_mon))
                     .ToUtf8();
        e.etat = "Engagé";
        e.mode = "Non défini";
        e.categorie = "Non définie";
        e.affectation = "Non définie";
        return e;
    }
    static std::string ShortDate(uint32_t date)
    {
        const std::tm tm = CDazodoDataStore::LocalOf(date);
        char text[48];
        std::snprintf(text, sizeof text, "%02d/%02d/%02d", tm.tm_mday, tm.tm_mon + 1, tm.tm_year % 100);
        return text;
    }
    void TypeEntry(std::string_view label, std::string_view amount)
    {
        port::gui::DialogWindow& w = Screen();
        w.SetFocusControl(pocket::kSaisieLibelle);
        w.SetSelection(pocket::kSaisieLibelle, 0, int32_t(w.GetControlText(pocket::kSaisieLibelle).size()));
        PlayOnScreen(w, [&](auto& u) { u.Type(label); });
        w.SetFocusControl(pocket::kSaisieMontant);
        w.SetSelection(pocket::kSaisieMontant, 0, int32_t(w.GetControlText(pocket::kSaisieMontant).size()));
        PlayOnScreen(w, [&](auto& u) { u.Type(amount); });
    }
    void TapVirementTo(std::string_view destination)
    {
        port::gui::ScriptedUser user;
        user.Click(pocket::kSaisieVirement);
        const size_t tap = user.PendingSteps();
        user.In(pocket::kDlgCompteDestination).Check([&] {
            port::gui::DialogComboBox list(port::gui::DialogWindow::Active(), pocket::kDestinationList);
            for (int32_t i = 0; i < list.Count(); ++i)
                if (list.Text(i) == Text(destination).View())
                    list.SetCurrent(i);
        });
        user.Click(pocket::kHitOk);
        for (size_t i = 0; i < tap; ++i)
            user.PlayNext(Screen());
        port::gui::RunPostedTasks();
    }
    void Saisie_() { mApp->GetDocument()->OnCommand(pocket::kCmdSaisie); }
    void SplitInTwo(const std::string& first) { PocketSyncEndToEnd::SplitInTwo(Saisie(), first); }
    int IndexOf(std::string_view label)
    {
        const auto& ops = mApp->Store().Data().operations;
        for (size_t i = 0; i < ops.size(); ++i)
            if (DazodoText(ops[i].libelle) == Text(label).View() && !(ops[i].hdr.flags & OHF_DELETED))
                return int(i);
        return -1;
    }
};

// Every way the entry screen is reached for a new operation shows a new entry: nothing of the
// entry before (no transfer, destination, mode, number, category, affectation, split line), dated
// today; and each entry is stored, on the handheld and on the desktop, as typed.
TEST_F(PocketEntryScreen, EveryWayToANewEntryShowsItCleanAndDatedToday)
{
    const port::gui::ScriptedUser noDialog; // a dialog the steps do not answer fails the test
    struct Way {
        const char* name;
        std::function<void()> reach;
    };
    const Way ways[] = {
        {"Nouveau", [&] { Saisie_(); }},
        {"after a plain entry",
         [&] {
             TypeEntry("Pain seul", "3,10");
             Pick(pocket::kSaisieCategorie, "Alimentation");
             Valider();
         }},
        {"after a transfer",
         [&] {
             TypeEntry("Virement Poche", "100");
             Pick(pocket::kSaisieCategorie, "Alimentation");
             TapVirementTo("Epargne");
             ASSERT_EQ(Screen().GetCheck(pocket::kSaisieVirement), 1);
             Valider();
         }},
        {"after the entry that follows a transfer",
         [&] {
             TypeEntry("Pain Poche", "2,50");
             Valider();
         }},
        {"after a cheque",
         [&] {
             Pick(pocket::kSaisieMode, "Chèque");
             EXPECT_EQ(Screen().GetControlText(pocket::kSaisieNumero), "1234559");
             TypeEntry("Chèque Poche", "20");
             Valider();
         }},
        {"after a split entry",
         [&] {
             TypeEntry("Marché Poche", "30");
             SplitInTwo("10,00");
             EXPECT_EQ(mApp->Store().SplitItems().size(), 2u);
             Valider();
         }},
        {"after a predefined operation",
         [&] {
             Pick(pocket::kSaisieCompte, "Courses");
             EXPECT_EQ(Str255::FromBytes(Screen().GetControlText(pocket::kSaisieLibelle)).ToUtf8(), "Supermarché");
             EXPECT_EQ(Saisie().DatePicker().Text(), ShortDate(CDazodoDataStore::Now()));
             EXPECT_EQ(Shown(pocket::kSaisieCategorie), "Alimentation");
             EXPECT_EQ(Screen().GetControlText(pocket::kSaisieMontant), "42,50");
             Valider();
         }},
        {"after a date changed on an operation of Liste",
         [&] {
             mApp->GetDocument()->OnCommand(pocket::kCmdListe);
             auto& liste = static_cast<CListeDlg&>(mApp->GetFrame()->View().Screen(kModeListe));
             int row = -1;
             for (size_t r = 0; r < liste.Lines().size(); ++r)
                 if (liste.Lines()[r].operationIndex == IndexOf("Boulangerie"))
                     row = int(r);
             ASSERT_GE(row, 0);
             // What a tap on the row's date does (where the pen lands is the grid's own matter).
             mApp->GetDocument()->PushBack(kModeListe + 1);
             mApp->GetFrame()->View().EditOperation(liste.Lines()[size_t(row)].operationIndex);
             ASSERT_EQ(mApp->GetFrame()->View().Mode(), kModeSaisie);
             ASSERT_EQ(Str255::FromBytes(Screen().GetControlText(pocket::kSaisieLibelle)).ToUtf8(), "Boulangerie");
             Saisie().DatePicker().Pick(2020, 3, 4);
             Valider();
             EXPECT_EQ(mApp->GetFrame()->View().Mode(), kModeListe);
             Saisie_();
         }},
        {"a start after days",
         [&] {
             // The device's clock moved on: the template was left three days ago.
             RestartDaysLater(3);
             Saisie_();
         }},
        {"a locked start",
         [&] {
             ASSERT_EQ(port::device::SetDevicePassword("pass"), 0u);
             port::gui::ScriptedUser user;
             user.In(pocket::kDlgSecurity).Click(pocket::kLockCheckBox);
             user.In(pocket::kDlgPassword).Type("pass").Click(pocket::kHitOk);
             user.In(pocket::kDlgSecurity).Click(pocket::kHitOk);
             mApp->GetDocument()->OnCommand(pocket::kCmdMotDePasse);
             ASSERT_FALSE(mApp->unlocked);
             ASSERT_TRUE(Restart());
             ASSERT_FALSE(mApp->unlocked);
             ASSERT_EQ(mApp->GetFrame()->View().Mode(), kModeSaisie);
         }},
        {"after an entry while locked",
         [&] {
             TypeEntry("Taxi verrou", "15");
             Valider();
         }},
        {"after a sync's reload", [&] { Sync(); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        try {
            way.reach();
        } catch (const std::exception& e) {
            FAIL() << way.name << ": " << e.what();
        }
        ASSERT_EQ(mApp->GetFrame()->View().Mode(), kModeSaisie);
        EXPECT_EQ(ShownEntry(), Fresh());
        EXPECT_EQ(mApp->Store().Global().options & kOptionKeepEntryDate, 0u);
    }

    // Each entry stored as typed: on the handheld file, then on the desktop.
    const DazodoDataContents d = SavedFile();
    const uint32_t courant = d.comptes[0].hdr.id;
    for (const char* label : {"Pain seul", "Pain Poche", "Chèque Poche", "Marché Poche", "Supermarché",
                              "Taxi verrou"}) {
        SCOPED_TRACE(label);
        const auto found = OnFile(label);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].compte_id, courant);
        EXPECT_EQ(found[0].opliee_id, 0u);
        EXPECT_EQ(Day(CDazodoDataStore::FromFileDate(found[0].date)), Today());
    }
    EXPECT_EQ(OnFile("Virement Poche").size(), 2u);
    EXPECT_EQ(OnFile("Chèque Poche")[0].mode_id != 0, true);
    EXPECT_EQ(OnFile("Pain Poche")[0].mode_id, 0u);
    EXPECT_EQ(OnFile("Pain Poche")[0].categorie_id, 0u);
    EXPECT_EQ(DazodoText(OnFile("Pain Poche")[0].numero), "");
    Sync();
    struct Stored {
        int compte;
        const char* label;
        double amount;
    };
    for (const Stored& s : {Stored{0, "Pain seul", -3.10}, Stored{0, "Virement Poche", -100.0},
                            Stored{1, "Virement Poche", 100.0}, Stored{0, "Pain Poche", -2.50},
                            Stored{0, "Chèque Poche", -20.0}, Stored{0, "Marché Poche", -30.0},
                            Stored{0, "Supermarché", -42.50}, Stored{0, "Taxi verrou", -15.0}}) {
        SCOPED_TRACE(s.label);
        const auto found = OnDesktop(mIds[size_t(s.compte)], s.label);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_NEAR(found[0].amount, s.amount, 0.001);
        EXPECT_EQ(Day(CDazodoDataStore::FromFileDate(found[0].date)), Today());
    }
    EXPECT_TRUE(OnDesktop(mIds[1], "Pain Poche").empty()) << "a bread purchase moved into the savings account";
    EXPECT_EQ(LastError(), 0);
}

// An entry typed and neither validated nor cancelled is found again after the close box, a
// minimise and a sync's reload, as it was typed; validated once, the desktop holds it once.
TEST_F(PocketEntryScreen, ATypedEntryIsFoundAgainAfterACloseAMinimiseAndAReload)
{
    const port::gui::ScriptedUser noDialog;
    struct Way {
        const char* name;
        std::function<void()> leave;
    };
    const auto restart = [&](std::function<void()> end) {
        return [this, end] {
            end();
            port::gui::RunPostedTasks();
            mApp.reset();
            ASSERT_TRUE(Start());
            Saisie_();
        };
    };
    const Way ways[] = {
        {"the close box", restart([&] { mApp->GetFrame()->Device().Close(); })},
        {"a minimise", restart([&] { mApp->GetFrame()->Device().Minimize(); })},
        {"a sync's reload", [&] { Sync(); }},
    };
    EntryShown typed = Fresh();
    typed.libelle = "Oubli Poche";
    typed.montant = "5,55";
    typed.etat = "Prévu";
    typed.categorie = "Alimentation";
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        Saisie_();
        TypeEntry("Oubli Poche", "5,55");
        Pick(pocket::kSaisieEtat, "Prévu");
        Pick(pocket::kSaisieCategorie, "Alimentation");
        try {
            way.leave();
        } catch (const std::exception& e) {
            FAIL() << e.what();
        }
        ASSERT_EQ(mApp->GetFrame()->View().Mode(), kModeSaisie);
        EXPECT_EQ(ShownEntry(), typed);
        PlayOnScreen(Screen(), [](auto& u) { u.Click(pocket::kSaisieSupprimer); }); // "Annuler"
    }
    Saisie_();
    EXPECT_EQ(ShownEntry(), Fresh());
    TypeEntry("Oubli Poche", "5,55");
    Valider();
    Sync();
    const auto found = OnDesktop(mIds[0], "Oubli Poche");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NEAR(found[0].amount, -5.55, 0.001);
}

// The category picked sets the side: an income category "Recette", an expense one "Dépense";
// the desktop stores the sign the side gives.
TEST_F(PocketEntryScreen, TheCategoryPickedSetsTheSide)
{
    const port::gui::ScriptedUser noDialog;
    struct Case {
        const char* label;
        const char* sideBefore;
        const char* categorie;
        const char* side;
        double stored;
    };
    Saisie_();
    for (const Case& c : {Case{"Salaire Poche", "Dépense", "Salaire", "Recette", 1500.0},
                          Case{"Courses Poche", "Recette", "Alimentation", "Dépense", -10.0}}) {
        SCOPED_TRACE(c.label);
        TypeEntry(c.label, c.stored > 0 ? "1500" : "10");
        Pick(pocket::kSaisieRecette, c.sideBefore);
        Pick(pocket::kSaisieCategorie, c.categorie);
        EXPECT_EQ(Shown(pocket::kSaisieRecette), c.side);
        Valider();
    }
    Sync(); // the sync's save writes the handheld file
    for (const auto& [label, recette, stored] :
         {std::tuple{"Salaire Poche", 1, 1500.0}, std::tuple{"Courses Poche", 0, -10.0}}) {
        SCOPED_TRACE(label);
        ASSERT_EQ(OnFile(label).size(), 1u);
        EXPECT_EQ(OnFile(label)[0].recette, recette);
        const auto desktop = OnDesktop(mIds[0], label);
        ASSERT_EQ(desktop.size(), 1u);
        EXPECT_NEAR(desktop[0].amount, stored, 0.001);
    }
}

// A sync while an operation is open keeps the entry screen and the split-line dialog on that
// operation and its lines, found again by their ids, with what they hold: its category stays, a
// line changed after the sync is written into its own line and nothing into another operation.
TEST_F(PocketEntryScreen, ASyncWhileAnOperationIsOpenKeepsItOnItsRecords)
{
    const port::gui::ScriptedUser noDialog;
    // "Partage Poche" 100,00 Alimentation, split 30,00 + 70,00, sent to the desktop.
    Saisie_();
    TypeEntry("Partage Poche", "100");
    Pick(pocket::kSaisieCategorie, "Alimentation");
    SplitInTwo("30,00");
    Valider();
    Sync();
    const auto open = [&] {
        mApp->GetDocument()->OnCommand(pocket::kCmdListe);
        mApp->GetDocument()->PushBack(kModeListe + 1);
        mApp->GetFrame()->View().EditOperation(IndexOf("Partage Poche"));
        ASSERT_EQ(Str255::FromBytes(Screen().GetControlText(pocket::kSaisieLibelle)).ToUtf8(), "Partage Poche");
    };
    // Meanwhile the desktop adds operations before it, so the file read again holds them first.
    const auto desktopAdds = [&](std::string_view label) {
        WithDesktop("Famille", [&](DesktopSession& desktop, VRLUserPreferences&) {
            for (const std::string_view name : {"Courant", "Epargne"}) {
                std::unique_ptr<VRLWinCompte> compte(desktop.OpenCompte(Compte(name)));
                OperationRecord record = Record(label, -1.0, kStateEngage);
                record.date = StoredDate(int32_t(std::time(nullptr)) - 40 * 86400);
                int32_t position = 0;
                compte->AddOperation(record, position, false);
            }
        });
    };

    // The entry screen open through a sync: the category stays; "Valider" keeps it.
    open();
    desktopAdds("Pharmacie");
    Sync();
    EXPECT_EQ(mApp->GetFrame()->View().Mode(), kModeSaisie);
    EXPECT_EQ(Str255::FromBytes(Screen().GetControlText(pocket::kSaisieLibelle)).ToUtf8(), "Partage Poche");
    EXPECT_EQ(Shown(pocket::kSaisieCategorie), "Alimentation");
    Valider();

    // The split-line dialog open through a sync: line 1 set to 10,00 after it.
    open();
    desktopAdds("Cinéma");
    {
        port::gui::DialogWindow* sousop = nullptr;
        port::gui::ScriptedUser user;
        user.In(pocket::kDlgSousop)
            .Check([&] {
                sousop = port::gui::DialogWindow::Active();
                Sync();
                sousop->SetControlText(pocket::kSousopMontant, "10,00");
            })
            .Hit(pocket::kSousopValider)
            .Hit(pocket::kHitCancel);
        Saisie().OnSousOperations();
    }
    Valider();
    Sync(); // the sync's save writes the handheld file
    EXPECT_EQ(LastError(), 0);
    const DazodoDataContents d = SavedFile();
    const auto partage = OnFile("Partage Poche");
    ASSERT_EQ(partage.size(), 1u);
    EXPECT_NE(partage[0].categorie_id, 0u);
    std::vector<uint64_t> lines;
    for (const DazodoSousOperation& line : d.sousOperations) {
        if (line.hdr.flags & OHF_DELETED)
            continue;
        EXPECT_EQ(line.priop_id, partage[0].hdr.id) << DazodoText(line.libelle);
        EXPECT_EQ(line.compte_id, partage[0].compte_id);
        lines.push_back(line.montant);
    }
    EXPECT_EQ(lines, (std::vector<uint64_t>{1000, 7000}));
    for (const DazodoOperation& op : d.operations) {
        if (op.hdr.id != partage[0].hdr.id || op.compte_id != partage[0].compte_id) {
            EXPECT_EQ(op.nbsousop, 0u) << DazodoText(op.libelle);
        }
    }
    const auto desktop = OnDesktop(mIds[0], "Partage Poche");
    ASSERT_EQ(desktop.size(), 1u);
    EXPECT_EQ(desktop[0].lines, (std::vector<std::string>{"Légumes", "Fruits"}));
    for (const char* other : {"Pharmacie", "Cinéma", "Boulangerie"})
        for (const int16_t compte : mIds)
            for (const DesktopOperation& op : OnDesktop(compte, other))
                EXPECT_TRUE(op.lines.empty()) << other;

    // Deleted on the desktop while its split lines are shown: the sync's reload says so and
    // closes the entry screen, the dialog's next tap closes it, nothing is written anywhere.
    open();
    WithDesktop("Famille", [&](DesktopSession& desktop, VRLUserPreferences&) {
        std::unique_ptr<VRLWinCompte> courant(desktop.OpenCompte(Compte("Courant")));
        OperationRecord record;
        int32_t position = 0;
        for (bool more = courant->GetFirstOperation(record, position); more;
             more = courant->GetNextOperation(record, position))
            if (TextOf(record.label) == "Partage Poche")
                break;
        ASSERT_EQ(TextOf(record.label), "Partage Poche");
        courant->DeleteOperation(position);
    });
    std::vector<std::string> notices;
    pocket::SetNoticeRecorder(&notices);
    {
        port::gui::DialogWindow* sousop = nullptr;
        port::gui::ScriptedUser user;
        user.In(pocket::kDlgSousop)
            .Check([&] {
                sousop = port::gui::DialogWindow::Active();
                Sync();
            })
            .In(port::gui::kMessageBoxTemplateId)
            .Hit(pocket::kHitOk)
            .In(pocket::kDlgSousop)
            .Check([&] { sousop->SetControlText(pocket::kSousopMontant, "55,00"); })
            .Hit(pocket::kSousopValider);
        Saisie().OnSousOperations();
    }
    pocket::SetNoticeRecorder(nullptr);
    EXPECT_EQ(notices, std::vector<std::string>{pocket::PocketString(pocket::kStrOperationPartie)});
    EXPECT_EQ(mApp->GetFrame()->View().Mode(), kModeSoldes);
    EXPECT_EQ(IndexOf("Partage Poche"), -1);
    for (const DazodoSousOperation& line : mApp->Store().Data().sousOperations)
        EXPECT_NE(line.montant, 5500u);
    Sync();
    EXPECT_EQ(LastError(), 0);
    EXPECT_TRUE(OnDesktop(mIds[0], "Partage Poche").empty());
}

// Courant and Epargne each with six operations of today from the desktop ("Courant 1" -11,00 …
// "Courant 6" -16,00), synchronised, VRLPocket on them.
class PocketThroughASync : public PocketEntryScreen {
protected:
    void SetUp() override
    {
        PocketEntryScreen::SetUp();
        WithDesktop("Famille", [&](DesktopSession& desktop, VRLUserPreferences&) {
            for (const std::string_view name : {"Courant", "Epargne"}) {
                std::unique_ptr<VRLWinCompte> compte(desktop.OpenCompte(Compte(name)));
                for (int i = 1; i <= 6; ++i) {
                    OperationRecord record =
                        Record(std::string(name) + " " + std::to_string(i), -10.0 - i, kStateEngage);
                    int32_t position = 0;
                    compte->AddOperation(record, position, false);
                }
            }
            // A predefined operation the desktop keeps planned.
            std::unique_ptr<VRLWinCompte> courant(desktop.OpenCompte(Compte("Courant")));
            OpPredefinie loyer;
            SetPString(loyer.label, Text("Loyer").View());
            SetPString(loyer.amountFormula, "-600,00");
            loyer.hasAmount = 0;
            loyer.monthRule = 0;
            loyer.hasDate = 0;
            loyer.state = kStatePrevu;
            AddNamed(courant->GetOpPredsSet(), 46, "Loyer pr\xC3\xA9vu", loyer);
        });
        Sync();
    }
    // The desktop's operation of the account with this label, changed by `change` (which may
    // delete it) through the desktop's storage.
    void OnTheDesktop(std::string_view compte, std::string_view label,
                      const std::function<void(VRLWinCompte&, OperationRecord&, int32_t)>& change)
    {
        WithDesktop("Famille", [&](DesktopSession& desktop, VRLUserPreferences&) {
            std::unique_ptr<VRLWinCompte> c(desktop.OpenCompte(Compte(compte)));
            OperationRecord record;
            int32_t position = 0;
            for (bool more = c->GetFirstOperation(record, position); more;
                 more = c->GetNextOperation(record, position))
                if (TextOf(record.label) == label) {
                    change(*c, record, position);
                    return;
                }
            ADD_FAILURE() << "no " << label << " on the desktop";
        });
    }
    static void DeleteIt(VRLWinCompte& c, OperationRecord&, int32_t position) { c.DeleteOperation(position); }
    CListeDlg& Liste() { return static_cast<CListeDlg&>(mApp->GetFrame()->View().Screen(kModeListe)); }
    // "Accès" > "Liste", the account picked in the list's account box.
    void OpenListe(std::string_view compte)
    {
        mApp->GetDocument()->OnCommand(pocket::kCmdListe);
        port::gui::DialogWindow& w = *Liste().Window();
        int row = -1;
        {
            port::gui::DialogComboBox box(&w, pocket::kScreenCompte);
            for (int32_t i = 0; i < box.Count(); ++i)
                if (box.Text(i) == Text(compte).View())
                    row = i;
        }
        ASSERT_GE(row, 0) << compte;
        PlayOnScreen(w, [&](auto& u) { u.Choose(pocket::kScreenCompte, row + 1); });
    }
    // A tap on the list's row of this operation: in its date column, or in its tick column; the
    // steps that follow answer what the tap opens.
    enum class Column { kDate, kTick };
    void TapRow(std::string_view label, Column column,
                const std::function<void(port::gui::ScriptedUser&)>& then)
    {
        int row = -1;
        const auto& lines = Liste().Lines();
        for (size_t r = 0; r < lines.size(); ++r)
            if (lines[r].operationIndex >= 0 &&
                DazodoText(mApp->Store().Data().operations[size_t(lines[r].operationIndex)].libelle) ==
                    Text(label).View())
                row = int(r);
        ASSERT_GE(row, 0) << label;
        port::gui::ReportList& list = Liste().Grid().List();
        int32_t x = 7;
        for (int32_t c = 0; column == Column::kTick && c < 4; ++c)
            x += list.Column(c).width;
        // Entries of one day come in an order the clock's seconds decide: the row may be below the
        // page, and the person turns the wheel until it shows.
        for (int turns = 0;
             turns < 20 && (row < list.TopIndex() || row >= list.TopIndex() + list.CountPerPage()); ++turns)
            PlayOnScreen(*Liste().Window(),
                         [&](auto& u) { u.Wheel(pocket::kScreenList, row < list.TopIndex() ? 1 : -1); });
        ASSERT_TRUE(row >= list.TopIndex() && row < list.TopIndex() + list.CountPerPage())
            << label << " not shown";
        port::gui::ScriptedUser user;
        user.TapAt(pocket::kScreenList, x, list.ItemRect(row).top + 4);
        then(user);
        while (user.PendingSteps() > 0)
            user.PlayNext(*Liste().Window());
        port::gui::RunPostedTasks();
    }
    // The label typed on at its end.
    void TypeAfterLabel(std::string_view more)
    {
        port::gui::DialogWindow& w = Screen();
        w.SetFocusControl(pocket::kSaisieLibelle);
        const int32_t end = int32_t(w.GetControlText(pocket::kSaisieLibelle).size());
        w.SetSelection(pocket::kSaisieLibelle, end, end);
        PlayOnScreen(w, [&](auto& u) { u.Type(std::string(Text(more).View())); });
    }
    void TypeAmount(std::string_view amount)
    {
        port::gui::DialogWindow& w = Screen();
        w.SetFocusControl(pocket::kSaisieMontant);
        w.SetSelection(pocket::kSaisieMontant, 0, int32_t(w.GetControlText(pocket::kSaisieMontant).size()));
        PlayOnScreen(w, [&](auto& u) { u.Type(amount); });
    }
    // A sync run while VRLPocket shows what it shows; the notices it leads to answered.
    std::vector<std::string> SyncAnswering(size_t notices = 0)
    {
        return Answering(notices, [&] { Sync(); });
    }
    // `step` run with the notices it leads to answered: the texts they said.
    std::vector<std::string> Answering(size_t notices, const std::function<void()>& step)
    {
        std::vector<std::string> said;
        pocket::SetNoticeRecorder(&said);
        {
            port::gui::ScriptedUser user;
            for (size_t n = 0; n < notices; ++n)
                user.In(port::gui::kMessageBoxTemplateId).Hit(pocket::kHitOk);
            step();
        }
        pocket::SetNoticeRecorder(nullptr);
        return said;
    }
    // A planned operation due today added on the desktop and synchronised.
    void AddPlanned(std::string_view label)
    {
        WithDesktop("Famille", [&](DesktopSession& desktop, VRLUserPreferences&) {
            std::unique_ptr<VRLWinCompte> c(desktop.OpenCompte(Compte("Courant")));
            OperationRecord record = Record(label, -50.0, kStatePrevu);
            int32_t position = 0;
            c->AddOperation(record, position, false);
        });
        Sync();
    }
    std::string ShownText(int32_t id) { return Str255::FromBytes(Screen().GetControlText(id)).ToUtf8(); }
    const DazodoOperation* InStore(std::string_view label)
    {
        const int i = IndexOf(label);
        return i < 0 ? nullptr : &mApp->Store().Data().operations[size_t(i)];
    }
    DesktopOperation OnDesktopOnce(int compte, std::string_view label)
    {
        const auto found = OnDesktop(mIds[size_t(compte)], label);
        EXPECT_EQ(found.size(), 1u) << label;
        return found.empty() ? DesktopOperation{} : found[0];
    }
    // A row of steps run in turn with the ones before, named in what fails; the sync engine
    // without an error after each.
    struct Row {
        const char* name;
        std::function<void()> run;
    };
    template <size_t N> void WalkRows(const Row (&rows)[N])
    {
        for (const Row& row : rows) {
            SCOPED_TRACE(row.name);
            try {
                row.run();
            } catch (const std::exception& e) {
                FAIL() << row.name << ": " << e.what();
            }
            EXPECT_EQ(LastError(), 0);
        }
    }
};

// Every screen and dialog open while a sync runs acts on the operation it shows, found again by
// what it is (an entry made on VRLPocket under the desktop number the sync gave it), shows the
// record as the sync left it beside what the person typed, says where both changed one field, and
// acts on nothing, with a word, when the desktop deleted it. Each row: what is open, the sync's
// change, what the person does next; checked on the handheld and, after a sync, on the desktop.
TEST_F(PocketThroughASync, WhatIsOpenThroughASyncActsOnTheOperationItShows)
{
    const port::gui::ScriptedUser noDialog;
    const std::string gone = pocket::PocketString(pocket::kStrOperationPartie);
    // The desktop's own entry in Courant that looks like the one made on VRLPocket under that
    // label (its amount and date), pointé.
    const auto twinOnTheDesktop = [&](std::string_view label, double amount) {
        const DazodoOperation* made = InStore(label);
        ASSERT_NE(made, nullptr) << label;
        const uint32_t date = CDazodoDataStore::ToFileDate(made->date);
        WithDesktop("Famille", [&](DesktopSession& desktop, VRLUserPreferences&) {
            std::unique_ptr<VRLWinCompte> c(desktop.OpenCompte(Compte("Courant")));
            OperationRecord record = Record(label, amount, kStatePointe);
            record.date = StoredDate(int32_t(date));
            int32_t position = 0;
            c->AddOperation(record, position, false);
        });
    };
    const Row rows[] = {
        {"entry screen, the amount changed on the desktop, the label typed: Valider",
         [&] {
             OpenListe("Courant");
             TapRow("Courant 3", Column::kDate, [](auto&) {});
             ASSERT_EQ(mApp->GetFrame()->View().Mode(), kModeSaisie);
             TypeAfterLabel(" corrige");
             OnTheDesktop("Courant", "Courant 3", [](VRLWinCompte& c, OperationRecord& r, int32_t p) {
                 r.amount = -700.0;
                 c.ModifyOperation(p, r);
             });
             EXPECT_EQ(SyncAnswering(), std::vector<std::string>{});
             ASSERT_EQ(mApp->GetFrame()->View().Mode(), kModeSaisie);
             EXPECT_EQ(ShownText(pocket::kSaisieMontant), "700,00");
             EXPECT_EQ(ShownText(pocket::kSaisieLibelle), "Courant 3 corrige");
             Valider();
             Sync();
             EXPECT_NEAR(OnDesktopOnce(0, "Courant 3 corrige").amount, -700.0, 0.001);
             ASSERT_NE(InStore("Courant 3 corrige"), nullptr);
             EXPECT_EQ(InStore("Courant 3 corrige")->montant, 70000u);
         }},
        {"entry screen, the amount changed on both sides: said, the typed one stored",
         [&] {
             OpenListe("Courant");
             TapRow("Courant 4", Column::kDate, [](auto&) {});
             TypeAmount("44");
             OnTheDesktop("Courant", "Courant 4", [](VRLWinCompte& c, OperationRecord& r, int32_t p) {
                 r.amount = -400.0;
                 r.state = kStatePointe;
                 c.ModifyOperation(p, r);
             });
             EXPECT_EQ(SyncAnswering(1), std::vector<std::string>{CVrlDoc::ConflictText({kFieldMontant})});
             EXPECT_EQ(ShownText(pocket::kSaisieMontant), "44,00");
             EXPECT_EQ(Shown(pocket::kSaisieEtat), "Pointé");
             Valider();
             Sync();
             const DesktopOperation d = OnDesktopOnce(0, "Courant 4");
             EXPECT_NEAR(d.amount, -44.0, 0.001);
             EXPECT_EQ(d.state, kSynchroStatePointe);
         }},
        {"entry screen on an entry made on VRLPocket, taken to the desktop: Valider",
         [&] {
             Saisie_();
             TypeEntry("Neuf", "4");
             Valider();
             OpenListe("Courant");
             TapRow("Neuf", Column::kDate, [](auto&) {});
             TypeAmount("5");
             EXPECT_EQ(SyncAnswering(), std::vector<std::string>{});
             ASSERT_EQ(mApp->GetFrame()->View().Mode(), kModeSaisie);
             EXPECT_EQ(ShownText(pocket::kSaisieLibelle), "Neuf");
             EXPECT_EQ(ShownText(pocket::kSaisieMontant), "5,00");
             Valider();
             Sync();
             EXPECT_NEAR(OnDesktopOnce(0, "Neuf").amount, -5.0, 0.001);
             ASSERT_NE(InStore("Neuf"), nullptr);
             EXPECT_EQ(InStore("Neuf")->montant, 500u);
         }},
        {"split-line dialog on an entry made on VRLPocket, taken to the desktop: a line changed",
         [&] {
             Saisie_();
             TypeEntry("Partage Neuf", "30");
             SplitInTwo("10,00");
             Valider();
             OpenListe("Courant");
             TapRow("Partage Neuf", Column::kDate, [](auto&) {});
             port::gui::DialogWindow* sousop = nullptr;
             port::gui::ScriptedUser user;
             user.In(pocket::kDlgSousop)
                 .Check([&] {
                     sousop = port::gui::DialogWindow::Active();
                     EXPECT_EQ(SyncAnswering(), std::vector<std::string>{});
                     sousop->SetControlText(pocket::kSousopMontant, "12,00");
                 })
                 .Hit(pocket::kSousopValider)
                 .Hit(pocket::kHitCancel);
             Saisie().OnSousOperations();
             Valider();
             Sync();
             EXPECT_EQ(OnDesktopOnce(0, "Partage Neuf").lines,
                       (std::vector<std::string>{"Légumes", "Fruits"}));
             std::vector<uint64_t> lines;
             const DazodoOperation* op = InStore("Partage Neuf");
             ASSERT_NE(op, nullptr);
             for (const DazodoSousOperation& line : mApp->Store().Data().sousOperations)
                 if (!(line.hdr.flags & OHF_DELETED) && line.priop_id == op->hdr.id &&
                     line.compte_id == op->compte_id)
                     lines.push_back(line.montant);
             EXPECT_EQ(lines, (std::vector<uint64_t>{1200, 2000}));
         }},
        {"Pointage, an earlier operation deleted on the desktop: Pointer",
         [&] {
             OpenListe("Courant");
             TapRow("Courant 5", Column::kTick, [&](auto& u) {
                 u.In(pocket::kDlgPointage)
                     .Check([&] {
                         OnTheDesktop("Courant", "Courant 1", DeleteIt);
                         OnTheDesktop("Epargne", "Epargne 1", DeleteIt);
                         OnTheDesktop("Courant", "Courant 5",
                                      [](VRLWinCompte& c, OperationRecord& r, int32_t p) {
                                          r.amount = -55.0;
                                          c.ModifyOperation(p, r);
                                      });
                         EXPECT_EQ(SyncAnswering(), std::vector<std::string>{});
                         // The dialog shows the operation as the file now holds it.
                         port::gui::DialogWindow* pointage = port::gui::DialogWindow::NewestWaiting();
                         ASSERT_NE(pointage, nullptr);
                         EXPECT_EQ(pointage->GetControlText(pocket::kOperationRowValue + 2), "Courant 5");
                         EXPECT_EQ(pointage->GetControlText(pocket::kOperationRowValue + 3), "-55,00");
                     })
                     .Click(pocket::kHitOk);
             });
             EXPECT_EQ(InStore("Courant 5")->etat, kEtatPointe);
             for (const char* other : {"Courant 6", "Epargne 5", "Epargne 6"})
                 EXPECT_EQ(InStore(other)->etat, kEtatEngage) << other;
             Sync();
             EXPECT_EQ(OnDesktopOnce(0, "Courant 5").state, kSynchroStatePointe);
             EXPECT_NEAR(OnDesktopOnce(0, "Courant 5").amount, -55.0, 0.001);
             EXPECT_EQ(OnDesktopOnce(0, "Courant 6").state, kSynchroStateEngage);
         }},
        {"Pointage, the operation deleted on the desktop: Pointer ticks nothing and says so",
         [&] {
             const auto ticked = [&] {
                 std::vector<std::string> labels;
                 for (const DazodoOperation& op : mApp->Store().Data().operations)
                     if (op.etat == kEtatPointe && !(op.hdr.flags & OHF_DELETED))
                         labels.push_back(DazodoText(op.libelle));
                 std::sort(labels.begin(), labels.end());
                 return labels;
             };
             const auto before = ticked();
             OpenListe("Courant");
             std::vector<std::string> said;
             TapRow("Courant 6", Column::kTick, [&](auto& u) {
                 u.In(pocket::kDlgPointage)
                     .Check([&] {
                         OnTheDesktop("Courant", "Courant 6", DeleteIt);
                         Sync();
                         pocket::SetNoticeRecorder(&said);
                     })
                     .Click(pocket::kHitOk)
                     .In(port::gui::kMessageBoxTemplateId)
                     .Hit(pocket::kHitOk);
             });
             pocket::SetNoticeRecorder(nullptr);
             EXPECT_EQ(said, std::vector<std::string>{gone});
             EXPECT_EQ(ticked(), before);
         }},
        {"question 174 on a transfer made on VRLPocket, taken to the desktop: Oui",
         [&] {
             Saisie_();
             TypeEntry("Vir X", "7");
             TapVirementTo("Epargne");
             Valider();
             OpenListe("Courant");
             TapRow("Vir X", Column::kDate, [](auto&) {});
             ASSERT_EQ(ShownText(pocket::kSaisieLibelle), "Vir X");
             port::gui::ScriptedUser user;
             user.Click(pocket::kSaisieSupprimer)
                 .In(port::gui::kMessageBoxTemplateId)
                 .Hit(pocket::kHitYes)
                 .In(port::gui::kMessageBoxTemplateId)
                 .Check([&] { EXPECT_EQ(SyncAnswering(), std::vector<std::string>{}); })
                 .Hit(pocket::kHitYes);
             while (user.PendingSteps() > 0)
                 user.PlayNext(Screen());
             port::gui::RunPostedTasks();
             // The sync gave both halves back as one pair, found again by their desktop numbers:
             // Oui deletes both here, and the sync both on the desktop.
             for (const DazodoOperation& op : mApp->Store().Data().operations) {
                 if (DazodoText(op.libelle) == "Vir X") {
                     EXPECT_NE(op.hdr.flags & OHF_DELETED, 0u) << op.compte_id;
                 }
             }
             for (const char* other : {"Courant 2", "Courant 3 corrige", "Epargne 2"})
                 EXPECT_NE(IndexOf(other), -1) << other;
             Sync();
             EXPECT_TRUE(OnDesktop(mIds[0], "Vir X").empty());
             EXPECT_TRUE(OnDesktop(mIds[1], "Vir X").empty());
             EXPECT_EQ(IndexOf("Vir X"), -1);
             EXPECT_EQ(OnDesktop(mIds[0], "Courant 2").size(), 1u);
         }},
        {"question 132 on an operation set to 0, an earlier operation deleted on the desktop: Oui",
         [&] {
             OpenListe("Courant");
             TapRow("Courant 2", Column::kDate, [](auto&) {});
             TypeAmount("0");
             port::gui::ScriptedUser user;
             user.Click(pocket::kSaisieSousOp)
                 .In(port::gui::kMessageBoxTemplateId)
                 .Check([&] {
                     OnTheDesktop("Courant", "Boulangerie", DeleteIt);
                     EXPECT_EQ(SyncAnswering(), std::vector<std::string>{});
                 })
                 .Hit(pocket::kHitYes)
                 .In(pocket::kDlgSousop)
                 .Hit(pocket::kHitCancel)
                 .In(port::gui::kMessageBoxTemplateId) // keep the line made from the entry?
                 .Hit(pocket::kHitNo);
             while (user.PendingSteps() > 0)
                 user.PlayNext(Screen());
             port::gui::RunPostedTasks();
             ASSERT_NE(InStore("Courant 2"), nullptr);
             EXPECT_EQ(InStore("Courant 2")->montant, 0u);
             for (const char* other : {"Courant 3 corrige", "Courant 5", "Epargne 2"})
                 ASSERT_NE(InStore(other), nullptr) << other;
             EXPECT_EQ(InStore("Courant 5")->montant, 5500u);
             EXPECT_EQ(InStore("Epargne 2")->montant, 1200u);
             mApp->GetDocument()->GoBack();
         }},
        {"the due dialog, an earlier operation deleted on the desktop: Payé",
         [&] {
             AddPlanned("Loyer");
             std::vector<std::string> said;
             pocket::SetNoticeRecorder(&said);
             {
                 port::gui::ScriptedUser user;
                 user.In(pocket::kDlgEcheance)
                     .Check([&] {
                         OnTheDesktop("Courant", "Courant 2", DeleteIt);
                         Sync();
                     })
                     .Click(pocket::kHitOk);
                 mApp->GetDocument()->OnCommand(pocket::kCmdEcheances);
             }
             pocket::SetNoticeRecorder(nullptr);
             EXPECT_EQ(said, std::vector<std::string>{});
             ASSERT_NE(InStore("Loyer"), nullptr);
             EXPECT_EQ(InStore("Loyer")->etat, kEtatEngage);
             for (const DazodoOperation& op : mApp->Store().Data().operations)
                 EXPECT_TRUE(DazodoText(op.libelle) == "Loyer" || !(op.hdr.flags & OHF_MODIFIED))
                     << DazodoText(op.libelle);
             Sync();
             EXPECT_EQ(OnDesktopOnce(0, "Loyer").state, kSynchroStateEngage);
         }},
        {"the due dialog of the first of two, an earlier operation deleted on the desktop: both paid",
         [&] {
             AddPlanned("Eau");
             AddPlanned("Gaz");
             std::vector<std::string> shown;
             const auto label = [&] {
                 shown.push_back(port::gui::DialogWindow::NewestWaiting()->GetControlText(
                     pocket::kOperationRowValue + 2));
             };
             {
                 port::gui::ScriptedUser user;
                 user.In(pocket::kDlgEcheance)
                     .Check([&] {
                         label();
                         OnTheDesktop("Courant", "Courant 3 corrige", DeleteIt);
                         EXPECT_EQ(SyncAnswering(), std::vector<std::string>{});
                     })
                     .Click(pocket::kHitOk)
                     .In(pocket::kDlgEcheance)
                     .Check(label)
                     .Click(pocket::kHitOk);
                 mApp->GetDocument()->OnCommand(pocket::kCmdEcheances);
             }
             std::sort(shown.begin(), shown.end()); // each offered once, in the file's order
             EXPECT_EQ(shown, (std::vector<std::string>{"Eau", "Gaz"}));
             for (const char* paid : {"Eau", "Gaz"}) {
                 ASSERT_NE(InStore(paid), nullptr) << paid;
                 EXPECT_EQ(InStore(paid)->etat, kEtatEngage) << paid;
             }
         }},
        {"the due dialog, the operation deleted on the desktop: Payé pays nothing and says so",
         [&] {
             AddPlanned("Impôts");
             std::vector<std::string> said;
             {
                 port::gui::ScriptedUser user;
                 user.In(pocket::kDlgEcheance)
                     .Check([&] {
                         OnTheDesktop("Courant", "Impôts", DeleteIt);
                         Sync();
                         pocket::SetNoticeRecorder(&said);
                     })
                     .Click(pocket::kHitOk)
                     .In(port::gui::kMessageBoxTemplateId)
                     .Hit(pocket::kHitOk);
                 mApp->GetDocument()->OnCommand(pocket::kCmdEcheances);
             }
             pocket::SetNoticeRecorder(nullptr);
             EXPECT_EQ(said, std::vector<std::string>{gone});
             for (const DazodoOperation& op : mApp->Store().Data().operations)
                 EXPECT_FALSE(op.hdr.flags & OHF_MODIFIED) << DazodoText(op.libelle);
         }},
        {"the destination dialog, the device's accounts given in another order: OK",
         [&] {
             Saisie_();
             TypeEntry("Vir Y", "9");
             port::gui::ScriptedUser user;
             user.Click(pocket::kSaisieVirement);
             const size_t tap = user.PendingSteps();
             user.In(pocket::kDlgCompteDestination).Check([&] {
                 port::gui::DialogComboBox list(port::gui::DialogWindow::NewestWaiting(),
                                                pocket::kDestinationList);
                 for (int32_t i = 0; i < list.Count(); ++i)
                     if (list.Text(i) == "Epargne")
                         list.SetCurrent(i);
                 ChooseEpargneFirst();
                 EXPECT_EQ(SyncAnswering(), std::vector<std::string>{});
                 ASSERT_EQ(DazodoText(mApp->Store().Data().comptes[0].nom), "Epargne");
             });
             user.Click(pocket::kHitOk);
             for (size_t i = 0; i < tap; ++i)
                 user.PlayNext(Screen());
             port::gui::RunPostedTasks();
             ASSERT_EQ(Screen().GetCheck(pocket::kSaisieVirement), 1);
             EXPECT_EQ(Shown(pocket::kSaisieCompte), "Courant");
             Valider();
             Sync();
             EXPECT_NEAR(OnDesktopOnce(0, "Vir Y").amount, -9.0, 0.001);
             EXPECT_NEAR(OnDesktopOnce(1, "Vir Y").amount, 9.0, 0.001);
         }},
        {"entry screen on an entry made on VRLPocket, the desktop made one like it before the sync: Valider",
         [&] {
             Saisie_();
             TypeEntry("Jumeau", "4");
             Valider();
             OpenListe("Courant");
             TapRow("Jumeau", Column::kDate, [](auto&) {});
             TypeAmount("5");
             twinOnTheDesktop("Jumeau", -4.0);
             EXPECT_EQ(SyncAnswering(), std::vector<std::string>{});
             ASSERT_EQ(mApp->GetFrame()->View().Mode(), kModeSaisie);
             EXPECT_EQ(Shown(pocket::kSaisieEtat), "Engagé");
             EXPECT_EQ(ShownText(pocket::kSaisieMontant), "5,00");
             Valider();
             Sync();
             // The desktop's own stays as it made it.
             const auto twins = OnDesktop(mIds[0], "Jumeau");
             ASSERT_EQ(twins.size(), 2u);
             for (const DesktopOperation& d : twins)
                 EXPECT_NEAR(d.amount, d.state == kSynchroStatePointe ? -4.0 : -5.0, 0.001);
         }},
        {"Pointage on an entry made on VRLPocket, the desktop made one like it before the sync: Pointer",
         [&] {
             Saisie_();
             TypeEntry("Jumeau P", "6");
             Valider();
             OpenListe("Courant");
             TapRow("Jumeau P", Column::kTick, [&](auto& u) {
                 u.In(pocket::kDlgPointage)
                     .Check([&] {
                         twinOnTheDesktop("Jumeau P", -6.0);
                         EXPECT_EQ(SyncAnswering(), std::vector<std::string>{});
                     })
                     .Click(pocket::kHitOk);
             });
             // Both pointé: the one shown ticked, the desktop's as it was.
             std::vector<int> states;
             for (const DazodoOperation& op : mApp->Store().Data().operations)
                 if (DazodoText(op.libelle) == "Jumeau P" && !(op.hdr.flags & OHF_DELETED))
                     states.push_back(op.etat);
             EXPECT_EQ(states, (std::vector<int>{kEtatPointe, kEtatPointe}));
             Sync();
             const auto twins = OnDesktop(mIds[0], "Jumeau P");
             ASSERT_EQ(twins.size(), 2u);
             for (const DesktopOperation& d : twins)
                 EXPECT_EQ(d.state, kSynchroStatePointe);
         }},
        {"entry screen on a desktop operation moved on VRLPocket into Courant, the sync moving it: Valider",
         [&] {
             OpenListe("Epargne");
             TapRow("Epargne 3", Column::kDate, [](auto&) {});
             Pick(pocket::kSaisieCompte, "Courant");
             Valider();
             OpenListe("Courant");
             TapRow("Epargne 3", Column::kDate, [](auto&) {});
             TypeAmount("22");
             EXPECT_EQ(SyncAnswering(), std::vector<std::string>{});
             ASSERT_EQ(mApp->GetFrame()->View().Mode(), kModeSaisie);
             EXPECT_EQ(ShownText(pocket::kSaisieMontant), "22,00");
             Valider();
             Sync();
             EXPECT_NEAR(OnDesktopOnce(0, "Epargne 3").amount, -22.0, 0.001);
             EXPECT_TRUE(OnDesktop(mIds[1], "Epargne 3").empty());
         }},
    };
    WalkRows(rows);
}

// A transfer typed on VRLPocket and synchronised comes back as a pair: both halves show
// « Virement » ticked, each names the other, and the deletion of either asks 174 as for a
// transfer not yet synchronised. « Non » keeps the other half, which the next syncs keep on both
// sides, plain; « Oui » deletes both, on both sides after a sync. Each row: the half deleted and
// the answer to 174.
TEST_F(PocketThroughASync, ASyncedTransferShowsAsAPairAndItsDeletionAsksAsOne)
{
    const int32_t courant = int32_t(SavedFile().comptes[0].hdr.id);
    // The halves of `label` on the store: the Courant one first.
    const auto halves = [&](std::string_view label) {
        std::vector<DazodoOperation> found{DazodoOperation{}, DazodoOperation{}};
        for (const DazodoOperation& op : mApp->Store().Data().operations)
            if (DazodoText(op.libelle) == Text(label).View() && !(op.hdr.flags & OHF_DELETED))
                found[int32_t(op.compte_id) == courant ? 0 : 1] = op;
        return found;
    };
    // The desktop record of `label` in account `compte` (0 Courant, 1 Epargne), if there is one.
    const auto onDesktop = [&](int compte, std::string_view label) {
        std::vector<OperationRecord> found;
        WithDesktop("Famille", [&](DesktopSession& desktop, VRLUserPreferences&) {
            std::unique_ptr<VRLWinCompte> c(desktop.OpenCompte(Compte(compte == 0 ? "Courant" : "Epargne")));
            OperationRecord record;
            int32_t position = 0;
            for (bool more = c->GetFirstOperation(record, position); more;
                 more = c->GetNextOperation(record, position))
                if (TextOf(record.label) == label)
                    found.push_back(record);
        });
        return found;
    };
    // The entry of `label` in `compte` opened from its list: « Virement » as the screen shows it.
    const auto virementShown = [&](std::string_view compte, std::string_view label) {
        OpenListe(compte);
        TapRow(label, Column::kDate, [](auto&) {});
        EXPECT_EQ(mApp->GetFrame()->View().Mode(), kModeSaisie) << label;
        return Screen().GetCheck(pocket::kSaisieVirement);
    };
    const std::string question174 = pocket::PocketString(pocket::kStrSupprimerVirement);
    struct Case {
        const char* label;
        int deleted; // the half deleted: 0 Courant's, 1 Epargne's
        bool both;   // the answer to 174
    };
    const Case cases[] = {
        {"Vir E non", 1, false},
        {"Vir E oui", 1, true},
        {"Vir C non", 0, false},
        {"Vir C oui", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Saisie_();
        Pick(pocket::kSaisieCompte, "Courant");
        TypeEntry(c.label, "25,00");
        TapVirementTo("Epargne");
        ASSERT_EQ(Screen().GetCheck(pocket::kSaisieVirement), 1);
        Valider();
        Sync();
        // Both halves come back as one pair, named to each other by their desktop numbers.
        const std::vector<DazodoOperation> pair = halves(c.label);
        ASSERT_NE(pair[0].hdr.id, 0u);
        ASSERT_NE(pair[1].hdr.id, 0u);
        for (int h = 0; h < 2; ++h) {
            EXPECT_EQ(pair[h].opliee_id, pair[1 - h].hdr.id) << h;
            EXPECT_EQ(pair[h].compteopliee_id, pair[1 - h].compte_id) << h;
            EXPECT_EQ(pair[h].hdr.flags & (OHF_IDD_OPLIEE | OHF_IDD_COMPTEOPLIEE), OHF_IDD_OPLIEE | OHF_IDD_COMPTEOPLIEE);
        }
        EXPECT_EQ(virementShown("Courant", c.label), 1);
        EXPECT_EQ(virementShown("Epargne", c.label), 1);
        // The deletion of one half: 172, then 174.
        virementShown(c.deleted == 0 ? "Courant" : "Epargne", c.label);
        EXPECT_EQ(DeleteHalf(Screen(), c.both), question174);
        const std::vector<DazodoOperation> left = halves(c.label);
        const int kept = 1 - c.deleted;
        EXPECT_EQ(left[size_t(c.deleted)].hdr.id, 0u) << "the half deleted";
        EXPECT_EQ(left[size_t(kept)].hdr.id != 0, !c.both) << "the other half";
        for (int n = 0; n < 2; ++n) {
            Sync();
            EXPECT_EQ(LastError(), 0);
            const auto kept_ = onDesktop(kept, c.label);
            EXPECT_TRUE(onDesktop(c.deleted, c.label).empty()) << "sync " << n;
            EXPECT_EQ(halves(c.label)[size_t(c.deleted)].hdr.id, 0u) << "sync " << n;
            if (c.both) {
                EXPECT_TRUE(kept_.empty()) << "sync " << n;
                EXPECT_EQ(halves(c.label)[size_t(kept)].hdr.id, 0u) << "sync " << n;
                continue;
            }
            // The half kept stays, alone and plain, on both sides.
            ASSERT_EQ(kept_.size(), 1u) << "sync " << n;
            EXPECT_NEAR(kept_[0].amount, kept == 0 ? -25.0 : 25.0, 0.001);
            EXPECT_EQ(kept_[0].targetId, 0);
            EXPECT_EQ(kept_[0].transferLink, 0);
            EXPECT_EQ(kept_[0].counterpartNumber, 0);
            const DazodoOperation onHandheld = halves(c.label)[size_t(kept)];
            EXPECT_NE(onHandheld.hdr.id, 0u) << "sync " << n;
            EXPECT_EQ(onHandheld.opliee_id, 0u) << "sync " << n;
        }
        if (!c.both) {
            EXPECT_EQ(virementShown(kept == 0 ? "Courant" : "Epargne", c.label), 0);
        }
        mApp->GetDocument()->GoBack();
    }
}

// A category gives an operation only the side it has: an income category « Recette », an
// expense one « Dépense », one of no type leaves the side the person chose; on either half of a
// synced transfer no category turns the transfer around. The handheld and the desktop store the
// signs the person chose, and the pair stays whole.
TEST_F(PocketThroughASync, ACategoryGivesOnlyTheSideItHasAndATransfersHalfKeepsItsDirection)
{
    const port::gui::ScriptedUser noDialog;
    struct Added {
        const char* compte;
        int16_t id;
        const char* name;
        uint8_t kind;
    };
    WithDesktop("Famille", [&](DesktopSession& desktop, VRLUserPreferences&) {
        for (const Added& a :
             {Added{"Courant", 47, "Divers", 0}, Added{"Epargne", 47, "Divers", 0},
              Added{"Epargne", 48, "Loisirs", 1}, Added{"Epargne", 49, "Int\xC3\xA9r\xC3\xAAts", 2}}) {
            std::unique_ptr<VRLWinCompte> compte(desktop.OpenCompte(Compte(a.compte)));
            Categorie categorie;
            categorie.kind = a.kind;
            AddNamed(compte->GetCategoriesSet(), a.id, a.name, categorie);
        }
    });
    Sync();
    struct Plain {
        const char* label;
        const char* sideBefore;
        const char* categorie;
        const char* side;
        double stored;
    };
    const Plain plains[] = {
        {"Salaire dec", "Recette", "Divers", "Recette", 1500.0},
        {"Divers dep", "D\xC3\xA9pense", "Divers", "D\xC3\xA9pense", -15.0},
        {"Paie dep", "D\xC3\xA9pense", "Salaire", "Recette", 1500.0},
        {"Courses rec", "Recette", "Alimentation", "D\xC3\xA9pense", -15.0},
    };
    Saisie_();
    for (const Plain& p : plains) {
        SCOPED_TRACE(p.label);
        Pick(pocket::kSaisieCompte, "Courant");
        TypeEntry(p.label, p.stored > 100 ? "1500" : "15");
        Pick(pocket::kSaisieRecette, p.sideBefore);
        Pick(pocket::kSaisieCategorie, p.categorie);
        EXPECT_EQ(Shown(pocket::kSaisieRecette), p.side);
        Valider();
    }
    // Two transfers Courant -> Epargne, synced as pairs; a category picked on each half.
    struct Half {
        const char* label;
        const char* compte;
        const char* categorie;
        const char* side;
    };
    const Half halves[] = {
        {"VirCat E", "Epargne", "Loisirs", "Recette"},
        {"VirCat E2", "Epargne", "Divers", "Recette"},
        {"VirCat C", "Courant", "Salaire", "D\xC3\xA9pense"},
    };
    for (const Half& h : halves) {
        Saisie_();
        Pick(pocket::kSaisieCompte, "Courant");
        TypeEntry(h.label, "25,00");
        Pick(pocket::kSaisieRecette, "D\xC3\xA9pense");
        TapVirementTo("Epargne");
        Valider();
    }
    Sync();
    for (const Half& h : halves) {
        SCOPED_TRACE(h.label);
        OpenListe(h.compte);
        TapRow(h.label, Column::kDate, [](auto&) {});
        ASSERT_EQ(mApp->GetFrame()->View().Mode(), kModeSaisie);
        ASSERT_EQ(Screen().GetCheck(pocket::kSaisieVirement), 1);
        ASSERT_EQ(Shown(pocket::kSaisieRecette), h.side);
        Pick(pocket::kSaisieCategorie, h.categorie);
        EXPECT_EQ(Shown(pocket::kSaisieRecette), h.side);
        Valider();
    }
    for (int n = 0; n < 2; ++n) {
        SCOPED_TRACE("sync " + std::to_string(n));
        Sync();
        EXPECT_EQ(LastError(), 0);
        for (const Plain& p : plains) {
            SCOPED_TRACE(p.label);
            const auto desktop = OnDesktop(mIds[0], p.label);
            ASSERT_EQ(desktop.size(), 1u);
            EXPECT_NEAR(desktop[0].amount, p.stored, 0.001);
            ASSERT_EQ(OnFile(p.label).size(), 1u);
            EXPECT_EQ(OnFile(p.label)[0].recette, p.stored > 0 ? 1 : 0);
        }
        for (const Half& h : halves) {
            SCOPED_TRACE(h.label);
            const auto courant = OnDesktop(mIds[0], h.label);
            const auto epargne = OnDesktop(mIds[1], h.label);
            ASSERT_EQ(courant.size(), 1u);
            ASSERT_EQ(epargne.size(), 1u);
            EXPECT_NEAR(courant[0].amount, -25.0, 0.001);
            EXPECT_NEAR(epargne[0].amount, 25.0, 0.001);
            const auto onFile = OnFile(h.label);
            ASSERT_EQ(onFile.size(), 2u);
            for (const DazodoOperation& op : onFile)
                EXPECT_EQ(op.recette,
                          op.compte_id == onFile[0].compte_id ? onFile[0].recette : 1 - onFile[0].recette);
            EXPECT_EQ(onFile[0].opliee_id, onFile[1].hdr.id);
        }
    }
}

// A split line changed on VRLPocket carries the fields the person changed, as its operation does:
// a line renamed keeps the amount Virelle gave it meanwhile, a line whose amount is typed again as
// it was, or only looked at, is no change. The operation stays the sum of its lines on every side,
// with no complement, and nothing is said.
TEST_F(PocketThroughASync, ASplitLineChangedOnTheHandheldCarriesOnlyTheFieldsChanged)
{
    const port::gui::ScriptedUser noDialog;
    struct Case {
        const char* label;
        std::function<void(port::gui::DialogWindow&)> onLine1; // in the split-line dialog
        const char* line1;                                     // its label after the syncs
        bool marked;                                           // the line marked changed
    };
    const auto retype = [](port::gui::DialogWindow& d, int32_t id, std::string_view text) {
        d.SetFocusControl(id);
        d.SetSelection(id, 0, int32_t(d.GetControlText(id).size()));
        PlayOnScreen(d, [&](auto& u) { u.Type(text); });
    };
    const Case cases[] = {
        {"DS nom",
         [](port::gui::DialogWindow& d) {
             d.SetFocusControl(pocket::kSousopLibelle);
             const int32_t end = int32_t(d.GetControlText(pocket::kSousopLibelle).size());
             d.SetSelection(pocket::kSousopLibelle, end, end);
             PlayOnScreen(d, [](auto& u) { u.Type("x"); });
         },
         "L1x", true},
        {"DS tel quel", [&](port::gui::DialogWindow& d) { retype(d, pocket::kSousopMontant, "10,00"); }, "L1",
         false},
        {"DS vu", [](port::gui::DialogWindow&) {}, "L1", false},
    };
    // The desktop's split operations: -30,00 in L1 -10,00 and L2 -20,00.
    WithDesktop("Famille", [&](DesktopSession& desktop, VRLUserPreferences&) {
        std::unique_ptr<VRLWinCompte> courant(desktop.OpenCompte(Compte("Courant")));
        for (const Case& c : cases) {
            OperationRecord record = Record(c.label, -30.0, kStateEngage);
            int32_t position = 0;
            courant->AddOperation(record, position, false);
            for (const auto& [label, amount] : {std::pair{"L1", -10.0}, std::pair{"L2", -20.0}}) {
                SousOperationRecord line;
                InitSousOperation(line);
                const Str255 text = Text(label);
                std::memcpy(line.label, text.GetPtr(), size_t(text.GetLength()) + 1);
                line.amount = amount;
                int32_t linePosition = 0;
                courant->AddSousOperation(position, line, linePosition);
            }
        }
    });
    Sync();
    const auto lineOnStore = [&](std::string_view operation, uint16_t number) {
        const DazodoOperation* op = InStore(operation);
        DazodoSousOperation found{};
        for (const DazodoSousOperation& line : mApp->Store().Data().sousOperations)
            if (op != nullptr && line.priop_id == op->hdr.id && line.compte_id == op->compte_id &&
                line.numero_sousop == number)
                found = line;
        return found;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const DazodoSousOperation before = lineOnStore(c.label, 1);
        ASSERT_EQ(before.hdr.flags, 0x0fff0001u);
        OpenListe("Courant");
        TapRow(c.label, Column::kDate, [](auto&) {});
        ASSERT_EQ(mApp->GetFrame()->View().Mode(), kModeSaisie);
        {
            port::gui::ScriptedUser user;
            user.Click(pocket::kSaisieSousOp)
                .In(pocket::kDlgSousop)
                .Check([&] { c.onLine1(*port::gui::DialogWindow::Active()); })
                .Hit(pocket::kSousopValider)
                .Hit(pocket::kHitCancel);
            while (user.PendingSteps() > 0)
                user.PlayNext(Screen());
            port::gui::RunPostedTasks();
        }
        Valider();
        const DazodoSousOperation after = lineOnStore(c.label, 1);
        EXPECT_EQ((after.hdr.flags & OHF_MODIFIED) != 0, c.marked) << std::hex << after.hdr.flags;
        if (!c.marked) {
            EXPECT_EQ(std::memcmp(&after, &before, sizeof(after)), 0) << "a look is no change";
        }
        EXPECT_EQ(InStore(c.label)->hdr.flags & OHF_MODIFIED, 0u) << "the operation is not changed";
    }
    // Meanwhile Virelle sets L1 to -12,00, the operation to -32,00.
    for (const Case& c : cases)
        OnTheDesktop("Courant", c.label, [](VRLWinCompte& compte, OperationRecord& record, int32_t position) {
            SousOperationRecord line;
            int32_t linePosition = 0;
            for (bool more = compte.GetFirstSousOperation(record.header.number, line, linePosition); more;
                 more = compte.GetNextSousOperation(record.header.number, line, linePosition))
                if (TextOf(line.label) == "L1") {
                    line.amount = -12.0;
                    compte.ModifySousOperation(position, line, linePosition);
                    break;
                }
            compte.GetOperationAt(position, record);
            record.amount = -32.0;
            compte.ModifyOperation(position, record);
        });
    for (int n = 0; n < 2; ++n) {
        SCOPED_TRACE("sync " + std::to_string(n));
        Sync();
        EXPECT_EQ(LastError(), 0);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.label);
            std::vector<std::pair<std::string, double>> lines;
            double amount = 0;
            OnTheDesktop("Courant", c.label, [&](VRLWinCompte& compte, OperationRecord& record, int32_t) {
                amount = record.amount;
                SousOperationRecord line;
                int32_t linePosition = 0;
                for (bool more = compte.GetFirstSousOperation(record.header.number, line, linePosition); more;
                     more = compte.GetNextSousOperation(record.header.number, line, linePosition))
                    lines.emplace_back(TextOf(line.label), line.amount);
            });
            EXPECT_NEAR(amount, -32.0, 0.001);
            EXPECT_EQ(lines, (std::vector<std::pair<std::string, double>>{{c.line1, -12.0}, {"L2", -20.0}}));
            const DazodoSousOperation line1 = lineOnStore(c.label, 1);
            EXPECT_EQ(DazodoText(line1.libelle), c.line1);
            EXPECT_EQ(line1.montant, 1200u);
            EXPECT_EQ(InStore(c.label)->montant, 3200u);
        }
    }
}

// A split line of a synced transfer changed on VRLPocket, on either half, reaches both halves: the
// other half's lines follow, opposite, as Virelle's register makes them follow, on the desktop and
// on the handheld after the sync.
TEST_F(PocketThroughASync, ASplitLineOfATransferChangedOnEitherHalfReachesBothHalves)
{
    const port::gui::ScriptedUser noDialog;
    // "VirSplit" 40,00 Courant -> Epargne in lines 15,00 and 25,00, typed on VRLPocket and synced.
    Saisie_();
    Pick(pocket::kSaisieCompte, "Courant");
    TypeEntry("VirSplit", "40,00");
    Pick(pocket::kSaisieRecette, "D\xC3\xA9pense");
    TapVirementTo("Epargne");
    {
        port::gui::DialogWindow* sousop = nullptr;
        port::gui::ScriptedUser user;
        user.Click(pocket::kSaisieSousOp)
            .In(pocket::kDlgSousop)
            .Check([&] {
                sousop = port::gui::DialogWindow::Active();
                sousop->SetControlText(pocket::kSousopLibelle, "S1");
                sousop->SetControlText(pocket::kSousopMontant, "15,00");
            })
            .Hit(pocket::kSousopValider)
            .Check([&] { sousop->SetControlText(pocket::kSousopLibelle, "S2"); })
            .Hit(pocket::kSousopValider)
            .Hit(pocket::kHitCancel);
        while (user.PendingSteps() > 0)
            user.PlayNext(Screen());
        port::gui::RunPostedTasks();
    }
    Valider();
    Sync();
    // The lines of each half on the desktop (0 Courant, 1 Epargne) and on the handheld's store.
    const auto desktopLines = [&](int compte) {
        std::vector<double> lines;
        OnTheDesktop(compte == 0 ? "Courant" : "Epargne", "VirSplit",
                     [&](VRLWinCompte& c, OperationRecord& record, int32_t) {
                         SousOperationRecord line;
                         int32_t position = 0;
                         for (bool more = c.GetFirstSousOperation(record.header.number, line, position); more;
                              more = c.GetNextSousOperation(record.header.number, line, position))
                             lines.push_back(line.amount);
                     });
        return lines;
    };
    const int32_t courant = int32_t(SavedFile().comptes[0].hdr.id);
    const auto storeLines = [&](int compte) {
        std::vector<double> lines;
        for (const DazodoOperation& op : mApp->Store().Data().operations) {
            if (DazodoText(op.libelle) != "VirSplit" || (op.hdr.flags & OHF_DELETED) ||
                (int32_t(op.compte_id) == courant) != (compte == 0))
                continue;
            for (const DazodoSousOperation& line : mApp->Store().Data().sousOperations)
                if (line.priop_id == op.hdr.id && line.compte_id == op.compte_id &&
                    !(line.hdr.flags & OHF_DELETED))
                    lines.push_back((line.recette ? 1.0 : -1.0) * double(line.montant) / 100.0);
        }
        return lines;
    };
    const auto expectLines = [&](double first) {
        for (int n = 0; n < 2; ++n) {
            SCOPED_TRACE("sync " + std::to_string(n));
            Sync();
            EXPECT_EQ(LastError(), 0);
            EXPECT_EQ(desktopLines(0), (std::vector<double>{-first, -25.0}));
            EXPECT_EQ(desktopLines(1), (std::vector<double>{first, 25.0}));
            EXPECT_EQ(storeLines(0), (std::vector<double>{-first, -25.0}));
            EXPECT_EQ(storeLines(1), (std::vector<double>{first, 25.0}));
        }
    };
    ASSERT_EQ(desktopLines(0), (std::vector<double>{-15.0, -25.0}));
    ASSERT_EQ(desktopLines(1), (std::vector<double>{15.0, 25.0}));
    // Line 1 typed again on one half, in its split-line dialog.
    const auto changeLine1 = [&](std::string_view compte, std::string_view amount) {
        OpenListe(compte);
        TapRow("VirSplit", Column::kDate, [](auto&) {});
        ASSERT_EQ(mApp->GetFrame()->View().Mode(), kModeSaisie);
        ASSERT_EQ(Screen().GetCheck(pocket::kSaisieVirement), 1);
        port::gui::ScriptedUser user;
        user.Click(pocket::kSaisieSousOp)
            .In(pocket::kDlgSousop)
            .Check([&] {
                port::gui::DialogWindow& d = *port::gui::DialogWindow::Active();
                d.SetFocusControl(pocket::kSousopMontant);
                d.SetSelection(pocket::kSousopMontant, 0,
                               int32_t(d.GetControlText(pocket::kSousopMontant).size()));
                PlayOnScreen(d, [&](auto& u) { u.Type(amount); });
            })
            .Hit(pocket::kSousopValider)
            .Hit(pocket::kHitCancel);
        while (user.PendingSteps() > 0)
            user.PlayNext(Screen());
        port::gui::RunPostedTasks();
        Valider();
    };
    {
        SCOPED_TRACE("Epargne's half");
        changeLine1("Epargne", "20,00");
        expectLines(20.0);
    }
    {
        SCOPED_TRACE("Courant's half");
        changeLine1("Courant", "18,00");
        expectLines(18.0);
    }
}

// A category or mode picked on VRLPocket that Virelle deleted, or deleted and made again, before
// the sync: the operation takes what the account holds now (the entry of that name, or none,
// said), never an id the account no longer holds, on the desktop and on the handheld.
TEST_F(PocketThroughASync, AListEntryPickedOnTheHandheldIsTheOneTheAccountHoldsAtTheSync)
{
    const port::gui::ScriptedUser noDialog;
    WithDesktop("Famille", [&](DesktopSession& desktop, VRLUserPreferences&) {
        std::unique_ptr<VRLWinCompte> courant(desktop.OpenCompte(Compte("Courant")));
        Categorie categorie;
        categorie.kind = 1;
        AddNamed(courant->GetCategoriesSet(), 50, "Loisirs", categorie);
        AddNamed(courant->GetCategoriesSet(), 51, "Sorties", categorie);
        AddNamed(courant->GetModesSet(), 52, "Carte", Mode{});
    });
    Sync();
    struct Case {
        const char* label;
        int32_t box;
        const char* picked;
        bool madeAgain; // deleted and made again under its name, else deleted
    };
    const Case cases[] = {
        {"Courant 3", pocket::kSaisieCategorie, "Loisirs", false},
        {"Courant 4", pocket::kSaisieCategorie, "Sorties", true},
        {"Courant 5", pocket::kSaisieMode, "Carte", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        OpenListe("Courant");
        TapRow(c.label, Column::kDate, [](auto&) {});
        ASSERT_EQ(mApp->GetFrame()->View().Mode(), kModeSaisie);
        Pick(c.box, c.picked);
        Valider();
    }
    // Meanwhile in Virelle.
    WithDesktop("Famille", [&](DesktopSession& desktop, VRLUserPreferences&) {
        std::unique_ptr<VRLWinCompte> courant(desktop.OpenCompte(Compte("Courant")));
        courant->GetCategoriesSet().RemoveRecordById(50);
        courant->GetCategoriesSet().RemoveRecordById(51);
        Categorie categorie;
        categorie.kind = 1;
        AddNamed(courant->GetCategoriesSet(), 53, "Sorties", categorie);
        courant->GetModesSet().RemoveRecordById(52);
    });
    std::vector<std::string> trace;
    const std::vector<std::string> notices = Answering(1, [&] { trace = Sync(); });
    // VRLPocket's own word: the template of the next entry named the mode Virelle deleted.
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("Carte"), std::string::npos) << notices[0];
    EXPECT_EQ(LastError(), 0);
    EXPECT_TRUE(Said(trace, "\"Courant 3\": the handheld's category \"Loisirs\" is no longer in the account"))
        << ::testing::PrintToString(trace);
    EXPECT_TRUE(Said(trace, "\"Courant 5\": the handheld's mode \"Carte\" is no longer in the account"));
    for (int n = 0; n < 2; ++n) {
        SCOPED_TRACE("sync " + std::to_string(n));
        if (n > 0)
            Sync();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.label);
            OnTheDesktop("Courant", c.label, [&](VRLWinCompte&, OperationRecord& record, int32_t) {
                EXPECT_EQ(c.box == pocket::kSaisieMode ? record.modeId : record.categoryId,
                          c.madeAgain ? 53 : 0);
            });
            OpenListe("Courant");
            TapRow(c.label, Column::kDate, [](auto&) {});
            ASSERT_EQ(mApp->GetFrame()->View().Mode(), kModeSaisie);
            EXPECT_EQ(Shown(c.box),
                      c.madeAgain ? std::string(c.picked)
                                  : Str255::FromBytes(pocket::PocketString(c.box == pocket::kSaisieMode
                                                                               ? pocket::kStrNonDefini
                                                                               : pocket::kStrNonDefinie))
                                        .ToUtf8());
            const DazodoOperation* op = InStore(c.label);
            ASSERT_NE(op, nullptr);
            EXPECT_EQ(op->hdr.flags & OHF_MODIFIED, 0u);
            mApp->GetDocument()->GoBack();
        }
    }
}


// An operation of 1950-1969 reaches VRLPocket on its own day when the history window holds it (a
// tick this month), and is folded into the account's balances when it is older than the window:
// never a day of 2096, which is its stored form read from 1970.
TEST_F(PocketThroughASync, AnOperationBefore1970ReachesVRLPocketOnItsOwnDay)
{
    const port::gui::ScriptedUser noDialog;
    WithDesktop("Famille", [&](DesktopSession& desktop, VRLUserPreferences&) {
        std::unique_ptr<VRLWinCompte> courant(desktop.OpenCompte(Compte("Courant")));
        for (const char* label : {"VIEUX 1960", "VIEUX 1960 point\xC3\xA9", "FUTUR 2040"}) {
            const bool future = label[0] == 'F';
            OperationRecord record = Record(label, future ? -22.0 : -11.0, kStateEngage);
            record.date = StoredDate(future ? MakeDate(15, 3, 2040) : MakeDate(15, 3, 1960));
            record.month = 3;
            if (std::string_view(label).ends_with("point\xC3\xA9")) {
                record.state = kStatePointe;
                record.pointedDate = StoredDate(DeviceNow());
            }
            int32_t position = 0;
            courant->AddOperation(record, position, false);
        }
    });
    Sync();
    EXPECT_EQ(InStore("VIEUX 1960"), nullptr); // before the window: in the balances
    for (const auto& [label, year] : {std::pair{"VIEUX 1960 point\xC3\xA9", 1960}, std::pair{"FUTUR 2040", 2040}}) {
        SCOPED_TRACE(label);
        const DazodoOperation* op = InStore(label);
        ASSERT_NE(op, nullptr);
        const std::tm day = CDazodoDataStore::LocalOf(op->date);
        EXPECT_EQ(day.tm_year + 1900, year);
        EXPECT_EQ(day.tm_mon + 1, 3);
        EXPECT_EQ(day.tm_mday, 15);
    }
    // The person taps it and validates the entry screen as it shows it: its day stays.
    OpenListe("Courant");
    TapRow("VIEUX 1960 point\xC3\xA9", Column::kDate, [](auto&) {});
    ASSERT_EQ(mApp->GetFrame()->View().Mode(), kModeSaisie);
    TypeAmount("12,00");
    Valider();
    Sync();
    OnTheDesktop("Courant", "VIEUX 1960 point\xC3\xA9", [](VRLWinCompte&, OperationRecord& record, int32_t) {
        EXPECT_EQ(record.date.Stored(), MakeDate(15, 3, 1960));
        EXPECT_DOUBLE_EQ(record.amount, -12.0);
    });
    const DazodoOperation* op = InStore("VIEUX 1960 point\xC3\xA9");
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(CDazodoDataStore::LocalOf(op->date).tm_year + 1900, 1960);
}

// Each day of the window typed by keys in Virelle's operation dialog (Ctrl+N in Courant's
// register, one entry after the other, then the register closed as Quitter closes it), one sync
// by the host over the files on disk: VRLPocket holds each on its own day, an entry older than
// the handheld's window stays on the desktop in the opening balances and the sync's trace says so,
// one whose estimated bank date is typed today comes into the window; 01/01/1904 is refused in
// words. A tick by taps on VRLPocket of every entry it shows comes back with the day kept.
TEST_F(PocketThroughASync, EveryDayTypedInVirelleReachesVRLPocketOnItsDayAndItsTickComesBack)
{
    struct Row {
        const char* typed;
        int day, month, year;
    };
    const Row rows[] = {{"01/01/1950", 1, 1, 1950},  {"15/03/1960", 15, 3, 1960}, {"31/12/1969", 31, 12, 1969},
                        {"01/01/1970", 1, 1, 1970},  {"19/01/2038", 19, 1, 2038}, {"20/01/2038", 20, 1, 2038},
                        {"06/02/2040", 6, 2, 2040},  {"07/02/2040", 7, 2, 2040},  {"15/06/2085", 15, 6, 2085}};
    const auto dayOf = [](const Row& r) {
        return KeptDayDate(MakeDate(uint16_t(r.day), uint16_t(r.month), uint16_t(r.year)));
    };
    const auto label = [](const Row& r, bool estimated) {
        return std::string(estimated ? "ESTIME " : "SAISI ") + r.typed;
    };
    const int32_t today = MakeDate(uint16_t(GetDayOfMonth(GetCurrentDateTime())),
                                   uint16_t(GetMonthOfDate(GetCurrentDateTime())),
                                   uint16_t(GetYearOfDate(GetCurrentDateTime())));
    uint8_t todayText[kPStringMax + 1];
    DateToPString(today, todayText);
    CPScriptedDialogServices alerts;
    {
        DesktopSession desktop(Program());
        desktop.OpenGroupe(Groupe("Famille"));
        std::unique_ptr<registertest::Register> courant = registertest::OpenRegister(Compte("Courant"));
        constexpr uint16_t kKeyA = 'A';
        port::gui::ScriptedUser user;
        auto& entries = user.In(VRLCompteOperationDialog::kTemplateId);
        for (const Row& r : rows)
            for (const bool estimated : {false, true}) {
                entries.Type(label(r, estimated))
                    .Click(operationdialog::kDate)
                    .Key(kKeyA, kAccelControl)
                    .Type(r.typed)
                    .Click(operationdialog::kAmount)
                    .Key(kKeyA, kAccelControl)
                    .Type("11,00");
                if (estimated)
                    entries.Click(operationdialog::kBankDate).Key(kKeyA, kAccelControl).Type(PStringView(todayText));
                entries.Key(port::gui::kKeyReturn);
            }
        // A day before the window: the dialog says so and keeps the entry open, which the person
        // then cancels.
        entries.Type("SAISI 01/01/1904")
            .Click(operationdialog::kDate)
            .Key(kKeyA, kAccelControl)
            .Type("01/01/1904")
            .Click(operationdialog::kAmount)
            .Key(kKeyA, kAccelControl)
            .Type("11,00")
            .Key(port::gui::kKeyReturn)
            .Hit(CPDialog::kCancelId);
        const int32_t command = FindAcceleratorCommand(141, uint16_t('N'), kAccelControl);
        ASSERT_NE(command, 0);
        ASSERT_TRUE(courant->list->ObeyCommand(command));
        EXPECT_EQ(user.PendingSteps(), 0u);
    }
    const std::vector<CPDialogCall> said = alerts.CallsOf(CPDialogCallKind::kAlert);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0].text, "La date doit \xC3\xAAtre sup\xC3\xA9rieure ou \xC3\xA9gale au 01/01/1950");
    const std::vector<std::string> run = Sync();
    const int32_t windowStart = AddMonths(MakeDate(1, uint16_t(GetMonthOfDate(today)), uint16_t(GetYearOfDate(today))), -3);
    int kept = 0;
    for (const Row& r : rows)
        for (const bool estimated : {false, true}) {
            SCOPED_TRACE(label(r, estimated));
            const DazodoOperation* op = InStore(label(r, estimated));
            if (!estimated && CompareDateTimes(dayOf(r), windowStart) < 0) {
                EXPECT_EQ(op, nullptr); // before the handheld's window: in the balances
                ++kept;
                continue;
            }
            ASSERT_NE(op, nullptr);
            const std::tm day = CDazodoDataStore::LocalOf(op->date);
            EXPECT_EQ(day.tm_year + 1900, r.year);
            EXPECT_EQ(day.tm_mon + 1, r.month);
            EXPECT_EQ(day.tm_mday, r.day);
            if (estimated) {
                const std::tm bank = CDazodoDataStore::LocalOf(op->date_valeur);
                EXPECT_EQ(bank.tm_mday, GetDayOfMonth(today));
                EXPECT_EQ(bank.tm_mon + 1, GetMonthOfDate(today));
            }
        }
    EXPECT_EQ(InStore("SAISI 01/01/1904"), nullptr);
    EXPECT_TRUE(Said(run, "account \"Courant\": " + std::to_string(kept) + " operations older than the handheld's window"))
        << "what stays on the desktop is not said";
    EXPECT_TRUE(Said(run, "the oldest is of 01/01/1950"));
    // A tick by taps of each entry brought into the window, its bank day taken as proposed.
    OpenListe("Courant");
    for (const Row& r : rows) {
        SCOPED_TRACE(label(r, true));
        TapRow(label(r, true), Column::kTick, [](auto& u) { u.In(pocket::kDlgPointage).Click(pocket::kHitOk); });
    }
    Sync();
    for (const Row& r : rows)
        for (const bool estimated : {false, true})
            OnTheDesktop("Courant", label(r, estimated), [&](VRLWinCompte&, OperationRecord& record, int32_t) {
                SCOPED_TRACE(label(r, estimated));
                EXPECT_EQ(record.date.Stored(), dayOf(r));
                EXPECT_EQ(record.state, estimated ? kStatePointe : kStateEngage);
                EXPECT_DOUBLE_EQ(record.amount, -11.0);
            });
    for (const Row& r : rows) {
        SCOPED_TRACE(label(r, true));
        const DazodoOperation* op = InStore(label(r, true));
        ASSERT_NE(op, nullptr);
        EXPECT_EQ(CDazodoDataStore::LocalOf(op->date).tm_year + 1900, r.year);
        EXPECT_EQ(op->etat, 2);
    }
}

// The category picked by taps on VRLPocket is the one of the operation's own account: Epargne's
// list holds Loisirs' id for Vêtements, which Courant holds too, and the group's list holds it for
// Impôts. Loisirs deleted in Virelle leaves none, said; Sorties merged into Divers gives Divers,
// on the desktop and on the handheld.
TEST_F(PocketThroughASync, ACategoryPickedOnVRLPocketIsTheOneOfItsOwnAccountAsVirelleNowHoldsIt)
{
    const port::gui::ScriptedUser noDialog;
    WithDesktop("Famille", [&](DesktopSession& desktop, VRLUserPreferences& groupe) {
        Categorie categorie;
        categorie.kind = 1;
        std::unique_ptr<VRLWinCompte> courant(desktop.OpenCompte(Compte("Courant")));
        std::unique_ptr<VRLWinCompte> epargne(desktop.OpenCompte(Compte("Epargne")));
        AddNamed(courant->GetCategoriesSet(), 50, "Loisirs", categorie);
        AddNamed(courant->GetCategoriesSet(), 51, "Sorties", categorie);
        AddNamed(courant->GetCategoriesSet(), 54, "V\xC3\xAAtements", categorie);
        AddNamed(courant->GetCategoriesSet(), 55, "Imp\xC3\xB4ts", categorie);
        AddNamed(courant->GetCategoriesSet(), 56, "Divers", categorie);
        AddNamed(epargne->GetCategoriesSet(), 50, "V\xC3\xAAtements", categorie);
        AddNamed(epargne->GetCategoriesSet(), 51, "Imp\xC3\xB4ts", categorie);
        Str255 impots = Text("Imp\xC3\xB4ts");
        groupe.GetCategoriesSet().AddRecord(50, impots, &categorie, sizeof(categorie), nullptr);
    });
    Sync();
    const std::pair<const char*, const char*> picks[] = {{"Courant 3", "Loisirs"}, {"Courant 4", "Sorties"}};
    for (const auto& [label, picked] : picks) {
        SCOPED_TRACE(label);
        OpenListe("Courant");
        TapRow(label, Column::kDate, [](auto&) {});
        ASSERT_EQ(mApp->GetFrame()->View().Mode(), kModeSaisie);
        Pick(pocket::kSaisieCategorie, picked);
        Valider();
    }
    // Meanwhile in Virelle: Loisirs deleted, Sorties renamed Divers, which merges them.
    WithDesktop("Famille", [&](DesktopSession& desktop, VRLUserPreferences&) {
        std::unique_ptr<VRLWinCompte> courant(desktop.OpenCompte(Compte("Courant")));
        courant->GetCategoriesSet().RemoveRecordById(50);
        courant->RenameCategorie(51, Text("Divers"));
    });
    std::vector<std::string> trace;
    // VRLPocket's own word: the template of the next entry named a category Virelle merged.
    const std::vector<std::string> notices = Answering(1, [&] { trace = Sync(); });
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(LastError(), 0);
    EXPECT_TRUE(Said(trace, "\"Courant 3\": the handheld's category \"Loisirs\" is no longer in the account "
                            "(merged or deleted in Virelle): it has none"))
        << ::testing::PrintToString(trace);
    EXPECT_TRUE(Said(trace, "\"Courant 4\": the handheld's category \"Sorties\" is no longer in the account "
                            "(merged or deleted in Virelle): it was merged into \"Divers\", which is taken"));
    const std::pair<const char*, int16_t> held[] = {{"Courant 3", 0}, {"Courant 4", 56}};
    for (int n = 0; n < 2; ++n) {
        if (n > 0)
            Sync();
        for (const auto& [label, heldId] : held) {
            SCOPED_TRACE(std::string(label) + ", sync " + std::to_string(n));
            const int16_t id = heldId; // a lambda captures a variable, not a binding
            OnTheDesktop("Courant", label,
                         [&](VRLWinCompte&, OperationRecord& record, int32_t) { EXPECT_EQ(record.categoryId, id); });
            OpenListe("Courant");
            TapRow(label, Column::kDate, [](auto&) {});
            ASSERT_EQ(mApp->GetFrame()->View().Mode(), kModeSaisie);
            EXPECT_EQ(Shown(pocket::kSaisieCategorie),
                      id != 0 ? std::string("Divers")
                              : Str255::FromBytes(pocket::PocketString(pocket::kStrNonDefinie)).ToUtf8());
            mApp->GetDocument()->GoBack();
        }
    }
}

// A split line changed on VRLPocket whose operation Virelle deleted before the sync is not lost
// without a word: the trace names the operation and error 15 is kept, as for a change of the
// operation itself.
TEST_F(PocketThroughASync, ASplitLineChangeTheDesktopCannotTakeIsSaid)
{
    const port::gui::ScriptedUser noDialog;
    WithDesktop("Famille", [&](DesktopSession& desktop, VRLUserPreferences&) {
        std::unique_ptr<VRLWinCompte> courant(desktop.OpenCompte(Compte("Courant")));
        OperationRecord record = Record("DS parti", -30.0, kStateEngage);
        int32_t position = 0;
        courant->AddOperation(record, position, false);
        for (const auto& [label, amount] : {std::pair{"L1", -10.0}, std::pair{"L2", -20.0}}) {
            SousOperationRecord line;
            InitSousOperation(line);
            const Str255 text = Text(label);
            std::memcpy(line.label, text.GetPtr(), size_t(text.GetLength()) + 1);
            line.amount = amount;
            int32_t linePosition = 0;
            courant->AddSousOperation(position, line, linePosition);
        }
    });
    Sync();
    OpenListe("Courant");
    TapRow("DS parti", Column::kDate, [](auto&) {});
    ASSERT_EQ(mApp->GetFrame()->View().Mode(), kModeSaisie);
    {
        port::gui::ScriptedUser user;
        user.Click(pocket::kSaisieSousOp)
            .In(pocket::kDlgSousop)
            .Check([&] {
                port::gui::DialogWindow& d = *port::gui::DialogWindow::Active();
                d.SetFocusControl(pocket::kSousopMontant);
                d.SetSelection(pocket::kSousopMontant, 0,
                               int32_t(d.GetControlText(pocket::kSousopMontant).size()));
                PlayOnScreen(d, [](auto& u) { u.Type("15,00"); });
            })
            .Hit(pocket::kSousopValider)
            .Hit(pocket::kHitCancel);
        while (user.PendingSteps() > 0)
            user.PlayNext(Screen());
        port::gui::RunPostedTasks();
    }
    Valider();
    OnTheDesktop("Courant", "DS parti", DeleteIt);
    const std::vector<std::string> trace = Sync();
    EXPECT_TRUE(Said(trace, "not made: the handheld's change of operation \"DS parti\""))
        << ::testing::PrintToString(trace);
    EXPECT_EQ(LastError(), kSynchroErrorChangeNotMade);
    EXPECT_TRUE(OnDesktop(mIds[0], "DS parti").empty());
    EXPECT_EQ(IndexOf("DS parti"), -1);
}

// A transfer made in Virelle reaches a device synchronised for the first time as a pair: both
// halves show « Virement » ticked, and « Oui » to 174 deletes both, on the desktop too.
TEST_F(PocketSyncEndToEnd, ADesktopTransferReachesAFreshDeviceAsAPair)
{
    const auto ids = MakeFamille({"Courant", "Epargne"});
    WithDesktop("Famille", [&](DesktopSession& desktop, VRLUserPreferences&) {
        std::unique_ptr<VRLWinCompte> courant(desktop.OpenCompte(Compte("Courant")));
        std::unique_ptr<VRLWinCompte> epargne(desktop.OpenCompte(Compte("Epargne")));
        device_link::AddTransferPair(*courant, *epargne, Record("Virement DV", -70.0, kStateEngage),
                                     Record("Virement DV", 70.0, kStateEngage), 9);
    });
    const int16_t groupeId = InstallPocheAndStart(ids);
    ASSERT_FALSE(HasFailure());
    std::vector<int> halves;
    for (size_t i = 0; i < mApp->Store().Data().operations.size(); ++i)
        if (DazodoText(mApp->Store().Data().operations[i].libelle) == "Virement DV")
            halves.push_back(int(i));
    ASSERT_EQ(halves.size(), 2u);
    const auto& ops = mApp->Store().Data().operations;
    EXPECT_EQ(ops[size_t(halves[0])].opliee_id, ops[size_t(halves[1])].hdr.id);
    EXPECT_EQ(ops[size_t(halves[1])].opliee_id, ops[size_t(halves[0])].hdr.id);
    for (const int index : halves) {
        mApp->GetFrame()->View().EditOperation(index);
        port::gui::DialogWindow& screen = *mApp->GetFrame()->View().Screen(kModeSaisie).Window();
        EXPECT_EQ(screen.GetCheck(pocket::kSaisieVirement), 1) << index;
        mApp->GetDocument()->GoBack();
    }
    mApp->GetFrame()->View().EditOperation(halves[1]);
    port::gui::DialogWindow& screen = *mApp->GetFrame()->View().Screen(kModeSaisie).Window();
    EXPECT_EQ(DeleteHalf(screen, true), pocket::PocketString(pocket::kStrSupprimerVirement));
    EXPECT_EQ(std::count_if(ops.begin(), ops.end(),
                            [](const DazodoOperation& op) {
                                return DazodoText(op.libelle) == "Virement DV" && !(op.hdr.flags & OHF_DELETED);
                            }),
              0);
    mApp->GetDocument()->OnCommand(pocket::kCmdListe);
    Sync();
    EXPECT_EQ(LastError(), 0);
    for (const int16_t compte : ids)
        for (const DesktopOperation& d : Desktop(groupeId, compte))
            EXPECT_NE(d.label, "Virement DV");
    EXPECT_FALSE(OnHandheld("Virement DV"));
}

// A transfer's counterpart moved by taps on VRLPocket while the transfer's account is out of the
// group: "DV" Courant -> Epargne 70,00 on the device as a pair; Epargne's half opened from the list
// and given account Livret, "Valider"; Courant "Retirer du groupe"; a sync; Courant put back and
// chosen again, every account opened in Virelle, two syncs. The transfer in Courant names Livret,
// whose half is its counterpart under its link, on the desktop and on VRLPocket; with "DV" -90,00
// posted to Epargne first (Epargne not open), both halves 90,00. Failed before: Courant -70,00
// still naming Epargne beside Livret +70,00 plain (20,00 lost with the posted change).
class PocketCounterpartMoved : public PocketSyncEndToEnd, public ::testing::WithParamInterface<bool> {};

TEST_P(PocketCounterpartMoved, WhileItsTransfersAccountIsOutOfTheGroupItStaysItsPair)
{
    {
        const bool posted = GetParam();
        const std::vector<std::string> names{"Courant", "Epargne", "Livret"};
        std::vector<int16_t> ids = MakeFamille(names);
        WithDesktop("Famille", [&](DesktopSession& desktop, VRLUserPreferences&) {
            std::unique_ptr<VRLWinCompte> courant(desktop.OpenCompte(Compte("Courant")));
            std::unique_ptr<VRLWinCompte> epargne(desktop.OpenCompte(Compte("Epargne")));
            device_link::AddTransferPair(*courant, *epargne, Record("DV", -70.0, kStateEngage),
                                         Record("DV", 70.0, kStateEngage), courant->NewVirementLink());
        });
        const int16_t groupeId = ChooseForPoche(ids, names);
        std::vector<std::string> lines;
        ASSERT_EQ(Host("install '" + (mRoot / "device").string() + "' Poche", lines, "\n"), 0);
        Sync();
        mApp = std::make_unique<CVrlApp>();
        ASSERT_TRUE(mApp->InitInstance());
        if (posted) {
            // In Virelle with Courant open alone: -90,00, "Poster un événement de modification" Oui.
            WithDesktop("Famille", [&](DesktopSession& desktop, VRLUserPreferences&) {
                std::unique_ptr<VRLWinCompte> courant(desktop.OpenCompte(Compte("Courant")));
                OperationRecord record;
                int32_t position = 0;
                for (bool more = courant->GetFirstOperation(record, position); more;
                     more = courant->GetNextOperation(record, position))
                    if (TextOf(record.label) == "DV") {
                        const OperationRecord before = record;
                        record.amount = -90.0;
                        courant->ModifyOperation(position, record);
                        CPScriptedDialogServices dialogs;
                        dialogs.AnswerYes();
                        if (courant->PropagateVirementChange(&before, &record, true, true))
                            courant->ModifyOperation(position, record);
                        break;
                    }
            });
        }
        // Epargne's half, opened on VRLPocket, given account Livret.
        const auto& ops = mApp->Store().Data().operations;
        int at = -1;
        for (size_t i = 0; i < ops.size(); ++i)
            if (DazodoText(ops[i].libelle) == "DV" && ops[i].recette != 0 &&
                !(ops[i].hdr.flags & OHF_DELETED))
                at = int(i);
        ASSERT_GE(at, 0);
        ASSERT_NE(ops[size_t(at)].opliee_id, 0u) << "held as a pair";
        mApp->GetFrame()->View().EditOperation(at);
        port::gui::DialogWindow& screen = *mApp->GetFrame()->View().Screen(kModeSaisie).Window();
        int32_t livret = -1;
        {
            port::gui::DialogComboBox box(&screen, pocket::kSaisieCompte);
            for (int32_t i = 0; i < box.Count(); ++i)
                if (box.Text(i) == "Livret")
                    livret = i + 1;
        }
        ASSERT_GT(livret, 0);
        PlayOnScreen(screen, [&](auto& u) { u.Choose(pocket::kSaisieCompte, livret); });
        mApp->GetFrame()->Device().PressLeftKey();
        port::gui::RunPostedTasks();
        mApp->GetDocument()->OnCommand(pocket::kCmdListe);
        RemoveFromGroupe({ids[0]});
        const std::vector<std::string> run = Sync();
        EXPECT_TRUE(
            Said(run, "of account \"Courant\", which is not in the group, follows its counterpart's change"))
            << ::testing::PrintToString(run);
        // Courant put back in the group and chosen again for the device.
        bool added = false;
        WithDesktop("Famille", [&](DesktopSession&, VRLUserPreferences& groupe) {
            const int16_t position = groupe.AddCompteRef(Compte("Courant"));
            added = position != 0 && groupe.GetNthCompteId(position, ids[0]);
        });
        ASSERT_TRUE(added);
        VRLDazodoSynchroGroupeComptes items;
        for (size_t i = 0; i < ids.size(); ++i) {
            VRLDazodoSynchroGroupeCompte item;
            item.compteId = ids[i];
            SetText(item.name, names[i]);
            SetText(item.shortName, names[i]);
            items.AppendItem(item);
        }
        ASSERT_TRUE(::WriteDeviceGroupAccounts(kPlatformPocketPC, Text("Poche").GetPtr(), groupeId,
                                               Groupe("Famille").name, VRLDazodoSynchroGroupeHeader{},
                                               items));
        // Every account opened in Virelle, what waits there carried out.
        WithDesktop("Famille", [&](DesktopSession& desktop, VRLUserPreferences&) {
            for (const std::string& name : names) {
                std::unique_ptr<VRLWinCompte> compte(desktop.OpenCompte(Compte(name)));
                CPArray_T<VRLOpenEvent> events;
                compte->CollectOpeningEvents(false, int32_t(std::time(nullptr) + 86400), events);
                compte->ApplyOpeningEvents(events);
            }
        });
        Sync();
        Sync();
        EXPECT_EQ(LastError(), 0);
        const double amount = posted ? 90.0 : 70.0;
        WithDesktop("Famille", [&](DesktopSession& desktop, VRLUserPreferences&) {
            std::unique_ptr<VRLWinCompte> comptes[3];
            std::vector<OperationRecord> found[3];
            for (int k = 0; k < 3; ++k) {
                comptes[k].reset(desktop.OpenCompte(Compte(names[size_t(k)])));
                OperationRecord record;
                int32_t position = 0;
                for (bool more = comptes[k]->GetFirstOperation(record, position); more;
                     more = comptes[k]->GetNextOperation(record, position))
                    if (TextOf(record.label) == "DV")
                        found[k].push_back(record);
            }
            ASSERT_EQ(found[0].size(), 1u);
            EXPECT_TRUE(found[1].empty());
            ASSERT_EQ(found[2].size(), 1u);
            EXPECT_NEAR(found[0][0].amount, -amount, 0.001);
            EXPECT_NEAR(found[2][0].amount, amount, 0.001);
            EXPECT_NE(found[0][0].transferLink, 0);
            EXPECT_EQ(found[2][0].counterpartNumber, found[0][0].transferLink);
            CPFileSpec target;
            EXPECT_TRUE(comptes[0]->LocateDestination(found[0][0].targetId, target, false) &&
                        comptes[2]->IsFile(target))
                << "Courant's transfer names another account";
        });
        // On VRLPocket: the two halves name each other.
        std::vector<const DazodoOperation*> halves;
        for (const DazodoOperation& op : mApp->Store().Data().operations)
            if (DazodoText(op.libelle) == "DV" && !(op.hdr.flags & OHF_DELETED))
                halves.push_back(&op);
        ASSERT_EQ(halves.size(), 2u);
        EXPECT_EQ(halves[0]->opliee_id, halves[1]->hdr.id);
        EXPECT_EQ(halves[1]->opliee_id, halves[0]->hdr.id);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, PocketCounterpartMoved, ::testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "AfterAPostedChange" : "Alone");
});

// An operation the handheld holds plain (its transfer's other account is not chosen for the device)
// deleted on VRLPocket asks only 172, so the person deleted that entry alone: the sync deletes it
// and keeps the other half, plain, and says so. A pair the handheld holds linked asks 174: Oui
// deletes both halves, Non keeps the other, plain. Each row: the transfer's two accounts (the
// transfer's side first), the half deleted, the answer to 174 where it is asked.
TEST_F(PocketSyncEndToEnd, AHalfDeletedOnTheHandheldTakesItsPairOnlyWhenTheHandheldKnewThePair)
{
    struct Case {
        const char* label;
        const char* from; // the transfer's account
        const char* to;   // the counterpart's
        const char* deleted;
        int both; // the answer to 174: 1 Oui, 0 Non, -1 not asked
    };
    const Case cases[] = {
        {"DV transfer", "Courant", "Livret", "Courant", -1},
        {"DV counterpart", "Livret", "Courant", "Courant", -1},
        {"DV pair oui", "Courant", "Epargne", "Courant", 1},
        {"DV pair non", "Epargne", "Courant", "Courant", 0},
    };
    const auto ids = MakeFamille({"Courant", "Epargne", "Livret"});
    WithDesktop("Famille", [&](DesktopSession& desktop, VRLUserPreferences&) {
        int32_t link = 9;
        for (const Case& c : cases) {
            std::unique_ptr<VRLWinCompte> from(desktop.OpenCompte(Compte(c.from)));
            std::unique_ptr<VRLWinCompte> to(desktop.OpenCompte(Compte(c.to)));
            device_link::AddTransferPair(*from, *to, Record(c.label, -70.0, kStateEngage),
                                         Record(c.label, 70.0, kStateEngage), link++);
        }
    });
    InstallPocheAndStart(ids); // Courant and Epargne, not Livret
    ASSERT_FALSE(HasFailure());
    // The records of `label` in `compte` as the desktop stores them.
    const auto onDesktop = [&](std::string_view compte, std::string_view label) {
        std::vector<OperationRecord> found;
        WithDesktop("Famille", [&](DesktopSession& desktop, VRLUserPreferences&) {
            std::unique_ptr<VRLWinCompte> c(desktop.OpenCompte(Compte(compte)));
            OperationRecord record;
            int32_t position = 0;
            for (bool more = c->GetFirstOperation(record, position); more;
                 more = c->GetNextOperation(record, position))
                if (TextOf(record.label) == label)
                    found.push_back(record);
        });
        return found;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const auto& ops = mApp->Store().Data().operations;
        // The handheld's entry in the deleted half's account.
        int at = -1;
        for (size_t i = 0; i < ops.size(); ++i)
            if (DazodoText(ops[i].libelle) == c.label && !(ops[i].hdr.flags & OHF_DELETED) &&
                (ops[i].recette != 0) == (std::string_view(c.to) == c.deleted))
                at = int(i);
        ASSERT_GE(at, 0);
        EXPECT_EQ(ops[size_t(at)].opliee_id != 0, c.both >= 0) << "held as a pair";
        mApp->GetFrame()->View().EditOperation(at);
        port::gui::DialogWindow& screen = *mApp->GetFrame()->View().Screen(kModeSaisie).Window();
        std::string asked;
        {
            port::gui::ScriptedUser user;
            user.Click(pocket::kSaisieSupprimer).In(port::gui::kMessageBoxTemplateId).Hit(pocket::kHitYes);
            if (c.both >= 0) {
                user.In(port::gui::kMessageBoxTemplateId)
                    .Check([&] {
                        asked = port::gui::DialogWindow::Active()->GetControlText(pocket::kNoticeTextId);
                    })
                    .Hit(c.both ? pocket::kHitYes : pocket::kHitNo);
            }
            while (user.PendingSteps() > 0)
                user.PlayNext(screen);
            port::gui::RunPostedTasks();
        }
        if (c.both >= 0) {
            EXPECT_EQ(asked, pocket::PocketString(pocket::kStrSupprimerVirement));
        }
        mApp->GetDocument()->OnCommand(pocket::kCmdListe);
        const std::vector<std::string> run = Sync();
        EXPECT_EQ(LastError(), 0);
        const char* other = std::string_view(c.deleted) == c.from ? c.to : c.from;
        EXPECT_TRUE(onDesktop(c.deleted, c.label).empty());
        const std::vector<OperationRecord> kept = onDesktop(other, c.label);
        if (c.both == 1) {
            EXPECT_TRUE(kept.empty());
            continue;
        }
        // The other half stays, alone and plain, with its amount.
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_NEAR(kept[0].amount, other == c.from ? -70.0 : 70.0, 0.001);
        EXPECT_EQ(kept[0].targetId, 0);
        EXPECT_EQ(kept[0].transferLink, 0);
        EXPECT_EQ(kept[0].counterpartNumber, 0);
        EXPECT_EQ(Said(run, "its other half is kept, as a plain operation"), c.both < 0);
        Sync();
        EXPECT_EQ(LastError(), 0);
        EXPECT_EQ(onDesktop(other, c.label).size(), 1u) << "the next sync";
    }
}

// Every field of a new entry and of an open operation is the person's until "Valider" or
// "Annuler": a sync carries each one by what it names (the transfer's tick with its destination,
// the account, the category), whatever screen the person was on and in whatever order the sync gives
// the accounts; where what it names left the device the screen says so, shows no account in its
// place and "Valider" stores nothing until the person picks one; a second sync before the person
// answers the first's notice joins that notice (one box, above the device, and nothing left to
// answer after it). Each row: the steps, what the screen and the notices say, what "Valider"
// stores, checked on the desktop after a sync.
TEST_F(PocketThroughASync, EveryFieldTypedIsCarriedThroughEachSync)
{
    const port::gui::ScriptedUser noDialog;
    const auto destination = [&] {
        const SaisieEntry& e = mApp->Store().Entry();
        return e.virement != 0 && e.compteDestPos >= 0
                   ? DazodoText(mApp->Store().Data().comptes[size_t(e.compteDestPos)].nom)
                   : std::string("none");
    };
    // A transfer's two halves on the desktop: the account's and its counterpart in Epargne.
    const auto bothHalves = [&](std::string_view label, double amount) {
        Sync();
        EXPECT_NEAR(OnDesktopOnce(0, label).amount, -amount, 0.001) << label;
        EXPECT_NEAR(OnDesktopOnce(1, label).amount, amount, 0.001) << label;
    };
    // The device given only these accounts of Famille (the assistant's page, "Retirer du groupe").
    const auto onTheDevice = [&](std::vector<int> comptes, std::string_view courant = "Courant") {
        VRLDazodoSynchroGroupeComptes items;
        for (const int c : comptes) {
            VRLDazodoSynchroGroupeCompte item;
            item.compteId = mIds[size_t(c)];
            SetText(item.shortName, c == 0 ? courant : "Epargne");
            items.AppendItem(item);
        }
        ASSERT_TRUE(::WriteDeviceGroupAccounts(kPlatformPocketPC, Text("Poche").GetPtr(), mGroupeId,
                                               Groupe("Famille").name, VRLDazodoSynchroGroupeHeader{},
                                               items));
    };
    // "Valider" answered with the notice it shows, if any: the texts said.
    const auto validerSaying = [&](size_t notices) { return Answering(notices, [&] { Valider(); }); };
    // A sync whose notice is shown while `under` runs (a second sync, say), then answered: the
    // texts of the boxes opened, and what the box shows when it is answered.
    const auto syncUnderItsNotice = [&](const std::function<void()>& under, std::string& answered) {
        std::vector<std::string> said;
        pocket::SetNoticeRecorder(&said);
        {
            port::gui::ScriptedUser user;
            user.In(port::gui::kMessageBoxTemplateId)
                .Check([&] {
                    under();
                    port::gui::DialogWindow* box = port::gui::DialogWindow::NewestWaiting();
                    ASSERT_NE(box, nullptr);
                    EXPECT_EQ(box->GetTemplateId(), port::gui::kMessageBoxTemplateId);
                    answered = box->GetControlText(pocket::kNoticeTextId);
                })
                .Hit(pocket::kHitOk);
            Sync();
        }
        pocket::SetNoticeRecorder(nullptr);
        EXPECT_FALSE(port::gui::DialogWindow::AnyWaiting());
        return said;
    };
    const auto amountTo = [&](std::string_view label, double amount) {
        OnTheDesktop("Courant", label, [amount](VRLWinCompte& c, OperationRecord& r, int32_t p) {
            r.amount = amount;
            c.ModifyOperation(p, r);
        });
    };
    const Row rows[] = {
        {"a new transfer, a sync with nothing changed",
         [&] {
             Saisie_();
             TypeEntry("Vir A", "7");
             TapVirementTo("Epargne");
             ASSERT_EQ(Screen().GetCheck(pocket::kSaisieVirement), 1);
             EXPECT_EQ(SyncAnswering(), std::vector<std::string>{});
             EXPECT_EQ(Screen().GetCheck(pocket::kSaisieVirement), 1);
             EXPECT_EQ(destination(), "Epargne");
             EXPECT_EQ(ShownText(pocket::kSaisieLibelle), "Vir A");
             Valider();
             bothHalves("Vir A", 7.0);
         }},
        {"a new transfer, the person on Liste during the sync",
         [&] {
             Saisie_();
             TypeEntry("Vir B", "8");
             TapVirementTo("Epargne");
             OpenListe("Epargne");
             EXPECT_EQ(SyncAnswering(), std::vector<std::string>{});
             Saisie_();
             EXPECT_EQ(Screen().GetCheck(pocket::kSaisieVirement), 1);
             EXPECT_EQ(destination(), "Epargne");
             Valider();
             bothHalves("Vir B", 8.0);
         }},
        {"a new transfer, another operation open during the sync",
         [&] {
             Saisie_();
             TypeEntry("Vir C", "9");
             TapVirementTo("Epargne");
             OpenListe("Courant");
             TapRow("Courant 1", Column::kDate, [](auto&) {});
             EXPECT_EQ(SyncAnswering(), std::vector<std::string>{});
             PlayOnScreen(Screen(), [](auto& u) { u.Click(pocket::kSaisieRetour); });
             port::gui::RunPostedTasks();
             Saisie_();
             EXPECT_EQ(ShownText(pocket::kSaisieLibelle), "Vir C");
             EXPECT_EQ(Screen().GetCheck(pocket::kSaisieVirement), 1);
             Valider();
             bothHalves("Vir C", 9.0);
         }},
        {"an open operation ticked as a transfer, a sync with nothing changed",
         [&] {
             OpenListe("Courant");
             TapRow("Courant 5", Column::kDate, [](auto&) {});
             TapVirementTo("Epargne");
             EXPECT_EQ(SyncAnswering(), std::vector<std::string>{});
             ASSERT_EQ(mApp->GetFrame()->View().Mode(), kModeSaisie);
             EXPECT_EQ(Screen().GetCheck(pocket::kSaisieVirement), 1);
             EXPECT_EQ(destination(), "Epargne");
             Valider();
             Sync();
             EXPECT_NEAR(OnDesktopOnce(0, "Courant 5").amount, -15.0, 0.001);
         }},
        {"an open operation, its amount changed on the desktop at two syncs: one notice",
         [&] {
             OpenListe("Courant");
             TapRow("Courant 2", Column::kDate, [](auto&) {});
             TypeAmount("650");
             amountTo("Courant 2", -710.0);
             std::string answered;
             const auto said = syncUnderItsNotice(
                 [&] {
                     amountTo("Courant 2", -720.0);
                     Sync();
                 },
                 answered);
             EXPECT_EQ(said, std::vector<std::string>{CVrlDoc::ConflictText({kFieldMontant})});
             EXPECT_EQ(answered, CVrlDoc::ConflictText({kFieldMontant}));
             ASSERT_EQ(mApp->GetFrame()->View().Mode(), kModeSaisie);
             EXPECT_EQ(ShownText(pocket::kSaisieMontant), "650,00");
             Valider();
             Sync();
             EXPECT_NEAR(OnDesktopOnce(0, "Courant 2").amount, -650.0, 0.001);
         }},
        {"an open operation deleted on the desktop, a second sync under the notice: one notice",
         [&] {
             OpenListe("Courant");
             TapRow("Courant 6", Column::kDate, [](auto&) {});
             TypeAmount("66");
             OnTheDesktop("Courant", "Courant 6", DeleteIt);
             std::string answered;
             const auto said = syncUnderItsNotice([&] { Sync(); }, answered);
             const std::string gone = pocket::PocketString(pocket::kStrOperationPartie);
             EXPECT_EQ(said, std::vector<std::string>{gone});
             EXPECT_EQ(answered, gone);
             EXPECT_EQ(mApp->GetFrame()->View().Mode(), kModeSoldes);
             Sync();
             EXPECT_TRUE(OnDesktop(mIds[0], "Courant 6").empty());
         }},
        {"a new transfer, the accounts given in another order",
         [&] {
             ChooseEpargneFirst();
             Saisie_();
             Pick(pocket::kSaisieCompte, "Courant");
             TypeEntry("Vir D", "10");
             TapVirementTo("Epargne");
             EXPECT_EQ(SyncAnswering(), std::vector<std::string>{});
             ASSERT_EQ(DazodoText(SavedFile().comptes[0].nom), "Epargne");
             EXPECT_EQ(Shown(pocket::kSaisieCompte), "Courant");
             EXPECT_EQ(Screen().GetCheck(pocket::kSaisieVirement), 1);
             EXPECT_EQ(destination(), "Epargne");
             Valider();
             bothHalves("Vir D", 10.0);
         }},
        {"a typed entry whose account the desktop took off the device",
         [&] {
             Saisie_();
             Pick(pocket::kSaisieCompte, "Courant");
             TypeEntry("Taxi Courant", "30");
             Pick(pocket::kSaisieCategorie, "Alimentation");
             onTheDevice({1});
             const std::vector<GoneChoice> gone = {{kFieldCompte, "Courant"},
                                                   {kFieldCategorie, "Alimentation"}};
             EXPECT_EQ(SyncAnswering(1), std::vector<std::string>{CVrlDoc::GoneText(gone)});
             ASSERT_EQ(mApp->GetFrame()->View().Mode(), kModeSaisie);
             EXPECT_EQ(Shown(pocket::kSaisieCompte), "");
             EXPECT_EQ(ShownText(pocket::kSaisieLibelle), "Taxi Courant");
             EXPECT_EQ(ShownText(pocket::kSaisieMontant), "30,00");
             // No account, so nothing of the first one: no balance, none of its labels.
             EXPECT_EQ(ShownText(pocket::kSaisieSolde), "");
             EXPECT_EQ(port::gui::DialogComboBox(&Screen(), pocket::kSaisieLibelle).Count(), 0);
             // Kept back until the person picks an account: nothing goes into Epargne.
             EXPECT_EQ(validerSaying(1),
                       std::vector<std::string>{pocket::PocketString(pocket::kStrSaisieRetenue)});
             EXPECT_EQ(InStore("Taxi Courant"), nullptr);
             // A second sync keeps it back too.
             EXPECT_EQ(SyncAnswering(), std::vector<std::string>{});
             EXPECT_EQ(Shown(pocket::kSaisieCompte), "");
             EXPECT_EQ(validerSaying(1).size(), 1u);
             EXPECT_EQ(InStore("Taxi Courant"), nullptr);
             Pick(pocket::kSaisieCompte, "Epargne");
             EXPECT_EQ(ShownText(pocket::kSaisieSolde).rfind("R\u00e9el ", 0), 0u);
             EXPECT_EQ(validerSaying(0), std::vector<std::string>{});
             Sync();
             EXPECT_EQ(OnDesktop(mIds[1], "Taxi Courant").size(), 1u);
             EXPECT_TRUE(OnDesktop(mIds[0], "Taxi Courant").empty());
         }},
        {"a typed entry whose category the desktop deleted, at two syncs",
         [&] {
             onTheDevice({0, 1});
             Sync();
             Saisie_();
             Pick(pocket::kSaisieCompte, "Courant");
             TypeEntry("Resto", "12");
             Pick(pocket::kSaisieCategorie, "Alimentation");
             WithDesktop("Famille", [&](DesktopSession& desktop, VRLUserPreferences&) {
                 std::unique_ptr<VRLWinCompte> c(desktop.OpenCompte(Compte("Courant")));
                 c->GetCategoriesSet().RemoveRecordById(40);
             });
             const std::vector<GoneChoice> gone = {{kFieldCategorie, "Alimentation"}};
             EXPECT_EQ(SyncAnswering(1), std::vector<std::string>{CVrlDoc::GoneText(gone)});
             EXPECT_EQ(SyncAnswering(), std::vector<std::string>{});
             ASSERT_EQ(mApp->GetFrame()->View().Mode(), kModeSaisie);
             EXPECT_EQ(Shown(pocket::kSaisieCompte), "Courant");
             EXPECT_EQ(Shown(pocket::kSaisieCategorie), "Non d\xC3\xA9" "finie");
             EXPECT_EQ(ShownText(pocket::kSaisieLibelle), "Resto");
             EXPECT_EQ(ShownText(pocket::kSaisieMontant), "12,00");
             // The entry is stored in its account, with no category: never another one's.
             EXPECT_EQ(validerSaying(0), std::vector<std::string>{});
             ASSERT_NE(InStore("Resto"), nullptr);
             EXPECT_EQ(InStore("Resto")->categorie_id, 0u);
             Sync();
             ASSERT_EQ(OnDesktop(mIds[0], "Resto").size(), 1u);
             EXPECT_NEAR(OnDesktop(mIds[0], "Resto")[0].amount, -12.0, 0.001);
         }},
        {"a typed entry whose account the desktop renamed, at two syncs",
         [&] {
             onTheDevice({0, 1});
             Sync();
             Saisie_();
             Pick(pocket::kSaisieCompte, "Courant");
             TypeEntry("Kiosque", "5");
             Pick(pocket::kSaisieCategorie, "Salaire");
             onTheDevice({0, 1}, "Compte joint");
             EXPECT_EQ(SyncAnswering(), std::vector<std::string>{});
             onTheDevice({1, 0}, "Joint");
             EXPECT_EQ(SyncAnswering(), std::vector<std::string>{});
             ASSERT_EQ(mApp->GetFrame()->View().Mode(), kModeSaisie);
             EXPECT_EQ(Shown(pocket::kSaisieCompte), "Joint");
             EXPECT_EQ(Shown(pocket::kSaisieCategorie), "Salaire");
             EXPECT_EQ(ShownText(pocket::kSaisieLibelle), "Kiosque");
             EXPECT_EQ(ShownText(pocket::kSaisieSolde).rfind("R\u00e9el ", 0), 0u);
             EXPECT_EQ(validerSaying(0), std::vector<std::string>{});
             Sync();
             EXPECT_EQ(OnDesktop(mIds[0], "Kiosque").size(), 1u);
             EXPECT_TRUE(OnDesktop(mIds[1], "Kiosque").empty());
         }},
        {"a typed entry kept at the close whose account left the device before the next start",
         [&] {
             onTheDevice({0, 1});
             Sync();
             Saisie_();
             Pick(pocket::kSaisieCompte, "Courant");
             TypeEntry("Oubli Courant", "31");
             mApp->GetFrame()->Device().Close();
             port::gui::RunPostedTasks();
             mApp.reset();
             onTheDevice({1});
             Sync();
             const std::vector<GoneChoice> gone = {{kFieldCompte, ""}};
             EXPECT_EQ(Answering(1, [&] { ASSERT_TRUE(Start()); }),
                       std::vector<std::string>{CVrlDoc::GoneText(gone)});
             Saisie_();
             EXPECT_EQ(Shown(pocket::kSaisieCompte), "");
             EXPECT_EQ(ShownText(pocket::kSaisieLibelle), "Oubli Courant");
             EXPECT_EQ(validerSaying(1).size(), 1u);
             // Through a sync and a restart it stays back.
             EXPECT_EQ(SyncAnswering(), std::vector<std::string>{});
             EXPECT_EQ(Answering(1, [&] { ASSERT_TRUE(Restart()); }).size(), 1u);
             Saisie_();
             EXPECT_EQ(Shown(pocket::kSaisieCompte), "");
             EXPECT_EQ(validerSaying(1).size(), 1u);
             EXPECT_TRUE(OnFile("Oubli Courant").empty());
             Pick(pocket::kSaisieCompte, "Epargne");
             EXPECT_EQ(validerSaying(0), std::vector<std::string>{});
             Sync();
             EXPECT_EQ(OnDesktop(mIds[1], "Oubli Courant").size(), 1u);
         }},
    };
    WalkRows(rows);
}

// A screen a sync's reload draws again shows what its own title and settings say, or goes back to
// the screen that asks them: search results (the reload clears the criteria) go back to the
// criteria; a question about the open operation goes with the operation the desktop deleted; a
// list keeps the order the person picked.
TEST_F(PocketThroughASync, WhatAReloadRedrawsShowsWhatItsTitleAndSettingsSay)
{
    const port::gui::ScriptedUser noDialog;
    const auto amounts = [&] {
        std::vector<int64_t> shown;
        for (const RegisterLine& line : Liste().Lines())
            if (line.operationIndex >= 0) {
                const DazodoOperation& op = mApp->Store().Data().operations[size_t(line.operationIndex)];
                shown.push_back(op.recette ? int64_t(op.montant) : -int64_t(op.montant));
            }
        return shown;
    };
    const Row rows[] = {
        {"the search results",
         [&] {
             mApp->GetDocument()->OnCommand(pocket::kCmdRechercher);
             port::gui::DialogWindow& criteres = *mApp->GetFrame()->View().Screen(kModeCriteres).Window();
             PlayOnScreen(criteres, [](auto& u) { u.Click(pocket::kSaisieLibelle).Type("Courant 1"); });
             PlayOnScreen(criteres, [](auto& u) { u.Click(1); }); // "Opérations"
             port::gui::RunPostedTasks();
             ASSERT_EQ(mApp->GetFrame()->View().Mode(), kModeResultats);
             EXPECT_EQ(SyncAnswering(), std::vector<std::string>{});
             EXPECT_EQ(mApp->GetFrame()->View().Mode(), kModeCriteres);
         }},
        {"question 172 on an operation the desktop deletes under it",
         [&] {
             OpenListe("Courant");
             TapRow("Courant 4", Column::kDate, [](auto&) {});
             ASSERT_EQ(mApp->GetFrame()->View().Mode(), kModeSaisie);
             OnTheDesktop("Courant", "Courant 4", DeleteIt);
             std::vector<std::string> said;
             port::gui::ScriptedUser user;
             user.Click(pocket::kSaisieSupprimer);
             const size_t tap = user.PendingSteps();
             user.In(port::gui::kMessageBoxTemplateId).Check([&] { said = SyncAnswering(1); });
             for (size_t i = 0; i < tap; ++i)
                 user.PlayNext(Screen());
             port::gui::RunPostedTasks();
             EXPECT_EQ(said, std::vector<std::string>{pocket::PocketString(pocket::kStrOperationPartie)});
             EXPECT_FALSE(port::gui::DialogWindow::AnyWaiting());
             EXPECT_EQ(mApp->GetFrame()->View().Mode(), kModeSoldes);
             for (const char* kept : {"Courant 3", "Courant 5"})
                 EXPECT_GE(IndexOf(kept), 0) << kept;
         }},
        {"the analysis detail of a category, the desktop adding one before it, then deleting it",
         [&] {
             for (const auto& [label, category] : {std::pair{"Courses B", "Alimentation"}, {"Paie B", "Salaire"}}) {
                 Saisie_();
                 Pick(pocket::kSaisieCompte, "Courant");
                 TypeEntry(label, "20");
                 Pick(pocket::kSaisieCategorie, category);
                 Valider();
             }
             mApp->GetDocument()->OnCommand(pocket::kCmdBilan);
             auto& bilan = static_cast<CAnalyseDlg&>(mApp->GetFrame()->View().Screen(kModeBilan));
             auto& detail = static_cast<CAnalyse2Dlg&>(mApp->GetFrame()->View().Screen(kModeBilanDetail));
             const auto categoryOf = [&](int index) {
                 return index < 0 ? std::string("none")
                                  : DazodoText(mApp->Store().Data().categories[size_t(index)].nom);
             };
             int row = -1;
             for (size_t r = 0; r < bilan.Lines().size(); ++r)
                 if (categoryOf(bilan.Lines()[r].categorieIndex) == "Salaire")
                     row = int(r);
             ASSERT_GE(row, 0);
             port::gui::ReportList& list = bilan.Grid().List();
             PlayOnScreen(*bilan.Window(),
                          [&](auto& u) { u.TapAt(pocket::kScreenList, 20, list.ItemRect(row).top + 4); });
             port::gui::RunPostedTasks();
             ASSERT_EQ(mApp->GetFrame()->View().Mode(), kModeBilanDetail);
             ASSERT_EQ(categoryOf(detail.detailCategory), "Salaire");
             WithDesktop("Famille", [&](DesktopSession& desktop, VRLUserPreferences&) {
                 std::unique_ptr<VRLWinCompte> c(desktop.OpenCompte(Compte("Courant")));
                 Categorie categorie;
                 categorie.kind = 1;
                 AddNamed(c->GetCategoriesSet(), 39, "Abonnements", categorie);
             });
             EXPECT_EQ(SyncAnswering(), std::vector<std::string>{});
             ASSERT_EQ(mApp->GetFrame()->View().Mode(), kModeBilanDetail);
             EXPECT_EQ(categoryOf(detail.detailCategory), "Salaire");
             ASSERT_FALSE(detail.Lines().empty());
             EXPECT_EQ(DazodoText(mApp->Store().Data().operations[size_t(detail.Lines()[0].operationIndex)].libelle),
                       "Paie B");
             WithDesktop("Famille", [&](DesktopSession& desktop, VRLUserPreferences&) {
                 std::unique_ptr<VRLWinCompte> c(desktop.OpenCompte(Compte("Courant")));
                 c->GetCategoriesSet().RemoveRecordById(41);
             });
             EXPECT_EQ(SyncAnswering(), std::vector<std::string>{});
             EXPECT_EQ(mApp->GetFrame()->View().Mode(), kModeBilan);
         }},
        {"a list of one account, the accounts given in another order",
         [&] {
             OpenListe("Courant");
             ChooseEpargneFirst();
             EXPECT_EQ(SyncAnswering(), std::vector<std::string>{});
             ASSERT_EQ(DazodoText(mApp->Store().Data().comptes[0].nom), "Epargne");
             ASSERT_EQ(mApp->GetFrame()->View().Mode(), kModeListe);
             port::gui::DialogComboBox box(Liste().Window(), pocket::kScreenCompte);
             EXPECT_EQ(box.Text(box.Current()), "Courant");
             std::vector<std::string> labels;
             for (const RegisterLine& line : Liste().Lines())
                 if (line.operationIndex >= 0)
                     labels.push_back(DazodoText(mApp->Store().Data().operations[size_t(line.operationIndex)].libelle));
             EXPECT_NE(std::find(labels.begin(), labels.end(), "Courant 1"), labels.end());
             EXPECT_EQ(std::find(labels.begin(), labels.end(), "Epargne 1"), labels.end());
         }},
        {"a list sorted by amount",
         [&] {
             OpenListe("Courant");
             const port::gui::DeviceRect header = Liste().Grid().List().HeaderItemRect(3);
             PlayOnScreen(*Liste().Window(),
                          [&](auto& u) { u.TapAt(pocket::kScreenList, header.left + 5, header.top + 4); });
             port::gui::RunPostedTasks();
             std::vector<int64_t> sorted = amounts();
             ASSERT_GT(sorted.size(), 3u);
             ASSERT_TRUE(std::is_sorted(sorted.begin(), sorted.end()));
             EXPECT_EQ(SyncAnswering(), std::vector<std::string>{});
             ASSERT_EQ(mApp->GetFrame()->View().Mode(), kModeListe);
             EXPECT_EQ(amounts(), sorted);
         }},
    };
    WalkRows(rows);
}

// A new entry keeps what the person chose for it whatever they looked at before "Valider", and
// the next one starts from the person's own choices: never a side a category set or a state a
// predefined operation brought. Each row: the steps, what the entry screen shows after them, and
// what the file holds of the entries validated.
TEST_F(PocketThroughASync, ANewEntryKeepsItsOwnChoicesAndTheNextStartsFromThePersons)
{
    const port::gui::ScriptedUser noDialog;
    struct Row {
        const char* name;
        std::function<void()> steps;
        std::function<void(EntryShown&)> shown; // from a fresh entry
        const char* stored;                     // an entry validated by the steps, or null
        std::function<void(const DazodoOperation&)> check;
    };
    const auto retour = [&] {
        PlayOnScreen(Screen(), [](auto& u) { u.Click(pocket::kSaisieRetour); });
        port::gui::RunPostedTasks();
    };
    const Row rows[] = {
        {"another account's operation looked at, then Retour twice",
         [&] {
             Saisie_();
             TypeEntry("Oubli Poche", "5,55");
             Pick(pocket::kSaisieCategorie, "Alimentation");
             OpenListe("Epargne");
             TapRow("Epargne 2", Column::kDate, [](auto&) {});
             ASSERT_EQ(ShownText(pocket::kSaisieLibelle), "Epargne 2");
             retour();
             ASSERT_EQ(mApp->GetFrame()->View().Mode(), kModeListe);
             mApp->GetFrame()->Device().PressLeftKey(); // "Retour"
             port::gui::RunPostedTasks();
             ASSERT_EQ(mApp->GetFrame()->View().Mode(), kModeSaisie);
         },
         [](EntryShown& e) {
             e.libelle = "Oubli Poche";
             e.montant = "5,55";
             e.categorie = "Alimentation";
         },
         nullptr, nullptr},
        {"the same entry validated", [&] { Valider(); }, [](EntryShown&) {}, "Oubli Poche",
         [](const DazodoOperation& op) { EXPECT_NE(op.categorie_id, 0u); }},
        {"after an income category set the side",
         [&] {
             TypeEntry("Salaire Poche", "1500");
             Pick(pocket::kSaisieCategorie, "Salaire");
             ASSERT_EQ(Shown(pocket::kSaisieRecette), "Recette");
             Valider();
         },
         [](EntryShown&) {}, "Salaire Poche", [](const DazodoOperation& op) { EXPECT_EQ(op.recette, 1); }},
        {"the entry after it",
         [&] {
             TypeEntry("Pain Poche", "2,50");
             Valider();
         },
         [](EntryShown&) {}, "Pain Poche", [](const DazodoOperation& op) { EXPECT_EQ(op.recette, 0); }},
        {"after a planned predefined operation",
         [&] {
             Pick(pocket::kSaisieCompte, "Loyer prévu");
             ASSERT_EQ(Shown(pocket::kSaisieEtat), "Prévu");
             Valider();
         },
         [](EntryShown&) {}, "Loyer", [](const DazodoOperation& op) { EXPECT_EQ(op.etat, kEtatPrevu); }},
        {"the entry after it",
         [&] {
             TypeEntry("Taxi Poche", "12");
             Valider();
         },
         [](EntryShown&) {}, "Taxi Poche",
         [](const DazodoOperation& op) { EXPECT_EQ(op.etat, kEtatEngage); }},
        {"a side and a state the person picked",
         [&] {
             TypeEntry("Remboursement", "8");
             Pick(pocket::kSaisieRecette, "Recette");
             Pick(pocket::kSaisieEtat, "Prévu");
             Valider();
         },
         [](EntryShown& e) {
             e.cote = "Recette";
             e.etat = "Prévu";
         },
         "Remboursement",
         [](const DazodoOperation& op) {
             EXPECT_EQ(op.recette, 1);
             EXPECT_EQ(op.etat, kEtatPrevu);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        try {
            row.steps();
        } catch (const std::exception& e) {
            FAIL() << row.name << ": " << e.what();
        }
        ASSERT_EQ(mApp->GetFrame()->View().Mode(), kModeSaisie);
        EntryShown expected = Fresh();
        row.shown(expected);
        EXPECT_EQ(ShownEntry(), expected);
        if (row.stored == nullptr)
            continue;
        const DazodoOperation* found = InStore(row.stored);
        ASSERT_NE(found, nullptr) << row.stored;
        row.check(*found);
    }
}

// Where VRLPocket moves an entry's date (a typed entry kept over a night, a day picked in the
// calendar), a value date that was the entry's day follows the new day, whatever its mode's rule;
// the entry stored holds no value date before its date.
TEST_F(PocketEntryScreen, AValueDateThatFollowedTheDayFollowsItWhereverTheDateMoves)
{
    const port::gui::ScriptedUser noDialog;
    const uint32_t now = CDazodoDataStore::Now();
    struct Row {
        const char* name;
        std::function<void()> move;
        uint32_t day;
    };
    const Row rows[] = {
        {"a typed entry kept over a night",
         [&] {
             RestartDaysLater(1);
             Saisie_();
         },
         now},
        {"a day picked in the calendar",
         [&] {
             const std::tm day = CDazodoDataStore::LocalOf(CDazodoDataStore::AddDays(now, -10));
             Saisie().DatePicker().Pick(day.tm_year + 1900, day.tm_mon + 1, day.tm_mday);
         },
         CDazodoDataStore::AddDays(now, -10)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Saisie_();
        TypeEntry("Taxi CB", "30");
        Pick(pocket::kSaisieMode, "Chèque");
        ASSERT_EQ(Day(mApp->Store().Entry().dateValeur), Day(mApp->Store().Entry().date));
        row.move();
        EXPECT_EQ(ShortDate(row.day), Saisie().DatePicker().Text());
        EXPECT_EQ(Day(mApp->Store().Entry().dateValeur), Day(row.day));
        PlayOnScreen(Screen(), [](auto& u) { u.Click(pocket::kSaisieSupprimer); }); // "Annuler"
    }
}

// A typed entry kept at the close names its account and its category by what they are: a sync
// while VRLPocket is closed that gives the device its accounts in another order finds them again
// at the next start, and the entry reaches the account it was typed for.
TEST_F(PocketEntryScreen, ATypedEntryKeptAtTheCloseNamesItsRecordsWhateverTheSyncRebuilt)
{
    const port::gui::ScriptedUser noDialog;
    Saisie_();
    TypeEntry("Oubli Courant", "2,50");
    Pick(pocket::kSaisieCategorie, "Alimentation");
    EntryShown typed = ShownEntry();
    mApp->GetFrame()->Device().Close();
    port::gui::RunPostedTasks();
    mApp.reset();
    ChooseEpargneFirst();
    Sync();
    ASSERT_TRUE(Start());
    ASSERT_EQ(DazodoText(SavedFile().comptes[0].nom), "Epargne");
    Saisie_();
    EXPECT_EQ(ShownEntry(), typed);
    Valider();
    Sync();
    EXPECT_EQ(OnDesktop(mIds[0], "Oubli Courant").size(), 1u);
    EXPECT_TRUE(OnDesktop(mIds[1], "Oubli Courant").empty());
    const auto stored = OnFile("Oubli Courant");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_NE(stored[0].categorie_id, 0u);
}

// Operations dated over the whole window, each at its time of day: one pointed this month (in
// the history window whatever its date), one as the operation dialog stores it (the bank date
// the day itself, the budget month the date's), which the history window holds from 2038 on and
// folds before. Each that reaches VRLPocket holds its day and time, date and bank date, and comes
// back to the desktop unchanged.
TEST_F(PocketThroughASync, AnOperationReachesVRLPocketOnItsDayAndTimeOverTheWholeWindow)
{
    const port::gui::ScriptedUser noDialog;
    struct Row {
        const char* label;
        int day, month, year, seconds;
    };
    const Row rows[] = {{"1950", 1, 1, 1950, 0},       {"1960", 15, 3, 1960, 11 * 3600},
                        {"1969", 31, 12, 1969, 86399}, {"1970", 1, 1, 1970, 0},
                        {"2038", 20, 1, 2038, 3600},   {"2040", 15, 3, 2040, 22 * 3600},
                        {"2085", 15, 6, 2085, 0}};
    const auto stored = [](const Row& r) {
        return int32_t(uint32_t(MakeDate(uint16_t(r.day), uint16_t(r.month), uint16_t(r.year))) +
                       uint32_t(r.seconds));
    };
    const int32_t now = GetCurrentDateTime();
    const auto label = [](const Row& r, bool pointed) {
        return std::string(pointed ? "POINTEE " : "SAISIE ") + r.label;
    };
    WithDesktop("Famille", [&](DesktopSession& desktop, VRLUserPreferences&) {
        std::unique_ptr<VRLWinCompte> courant(desktop.OpenCompte(Compte("Courant")));
        for (const Row& r : rows)
            for (const bool pointed : {true, false}) {
                OperationRecord record =
                    Record(label(r, pointed), -11.0, pointed ? kStatePointe : kStateEngage);
                record.date = StoredDate(stored(r));
                record.pointedDate = StoredDate(pointed ? now : stored(r));
                record.month = uint16_t(r.month);
                int32_t position = 0;
                courant->AddOperation(record, position, false);
            }
    });
    Sync();
    for (const Row& r : rows)
        for (const bool pointed : {true, false}) {
            SCOPED_TRACE(label(r, pointed));
            const DazodoOperation* op = InStore(label(r, pointed));
            if (!pointed && r.year < 2038) {
                EXPECT_EQ(op, nullptr); // before the history window: in the balances
                continue;
            }
            ASSERT_NE(op, nullptr);
            for (const uint32_t date :
                 pointed ? std::vector{op->date} : std::vector{op->date, op->date_valeur}) {
                const std::tm day = CDazodoDataStore::LocalOf(date);
                EXPECT_EQ(day.tm_year + 1900, r.year);
                EXPECT_EQ(day.tm_mon + 1, r.month);
                EXPECT_EQ(day.tm_mday, r.day);
                EXPECT_EQ(day.tm_hour * 3600 + day.tm_min * 60 + day.tm_sec, r.seconds);
            }
        }
    Sync();
    for (const Row& r : rows)
        for (const bool pointed : {true, false})
            OnTheDesktop("Courant", label(r, pointed), [&](VRLWinCompte&, OperationRecord& record, int32_t) {
                SCOPED_TRACE(label(r, pointed));
                EXPECT_EQ(record.date.Stored(), stored(r));
                EXPECT_EQ(record.pointedDate.Stored(), pointed ? now : stored(r));
            });
}
