// The whole sync on one machine: the host program as a child process with the real engine,
// VRLPocket running offscreen in this process on an installed device folder and answering the
// host's save and reload requests, a scripted user on the handheld and a change made on the
// desktop through its storage layer.

#include "handheld/app/CMainFrame.h"
#include "handheld/app/CSaisieDlg.h"
#include "handheld/app/CVrlApp.h"
#include "handheld/app/CVrlDoc.h"
#include "handheld/app/CVrlView.h"
#include "handheld/app/PocketDialogs.h"
#include "handheld/app/PocketListScreens.h"
#include "handheld/app/resources/PocketResources.h"
#include "port/gui/DeviceFrame.h"
#include "port/gui/DialogWindow.h"
#include "port/gui/GuiApplication.h"
#include "port/gui/ScriptedUser.h"
#include "port/sys/Files.h"
#include "sync/engine/tests/SyncEngineFixture.h"
#include "sync/provider/datafile/DazodoDataFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <thread>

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
                DesktopOperation d{TextOf(op.label), op.state, op.amount, {}};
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
    static OperationRecord Record(std::string_view label, double amount, uint8_t state)
    {
        OperationRecord record;
        InitOperation(record);
        record.date = int32_t(std::time(nullptr));
        record.amount = amount;
        record.state = state;
        const Str255 text = Str255::FromUtf8(label);
        std::memcpy(record.label, text.GetPtr(), size_t(text.GetLength()) + 1);
        return record;
    }

    std::unique_ptr<CVrlApp> mApp;
};

TEST_F(PocketSyncEndToEnd, AHandheldEntryAndTickAndADesktopOperationMeetInOneHostRun)
{
    const auto ids =
        MakeGroupe("Famille", {{"Courant"}}, [](VRLUserPreferences&, std::vector<VRLWinCompte*>& c) {
            OperationRecord record = Record("Boulangerie", -12.5, kStateEngage);
            int32_t position = 0;
            c[0]->AddOperation(record, position, false);
        });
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
    {
        port::gui::DialogWindow* sousop = nullptr;
        port::gui::ScriptedUser user;
        user.In(pocket::kDlgSousop)
            .Check([&] {
                sousop = port::gui::DialogWindow::Active();
                sousop->SetControlText(pocket::kSousopLibelle, "L\xE9gumes");
                sousop->SetControlText(pocket::kSousopMontant, "30,00");
            })
            .Hit(pocket::kSousopValider)
            .Check([&] { sousop->SetControlText(pocket::kSousopLibelle, "Fruits"); })
            .Hit(pocket::kSousopValider)
            .Hit(pocket::kHitCancel);
        saisie.OnSousOperations();
    }
    mApp->GetFrame()->Device().PressLeftKey();
    ASSERT_EQ(mApp->Store().Data().operations.size(), 2u);

    DazodoGlobalData& g = mApp->Store().Global();
    g.options |= kOptionCountPrevu | kOptionCountEngage | kOptionCountPointe;
    g.periodDate = uint32_t(std::time(nullptr));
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

} // namespace
