// A handheld set up from the accounts overview and then synchronised: the person runs the sync
// assistant from the "Dizorod" menu, installs VRLPocket on the emulated Pocket PC, chooses the
// accounts and quits; the sync host then carries exactly those accounts to the device.

#include "app/VRLUserDizorod.h"
#include "app/tests/AppFixture.h"
#include "port/gui/DialogWindow.h"
#include "port/gui/ScriptedUser.h"
#include "sync/provider/datafile/DazodoDataFile.h"
#include "ui/dialogs/CPUserAssistant.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>

namespace {

constexpr int32_t kAssistant = CPUserAssistant::kTemplateId;
constexpr int32_t kNext = CPUserAssistant::kNextId;
constexpr int32_t kFirstButton = 140;
constexpr int32_t kFirstCheckBox = 150;
constexpr int32_t kFirstCombo = 175;
constexpr int32_t kSyncList = 171;

class HandheldSetupEndToEnd : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ::setenv("VIRELLE_DEVICE_FOLDER", Disk("device").c_str(), 1);
    }
    void TearDown() override
    {
        ::unsetenv("VIRELLE_DEVICE_FOLDER");
        AppFixture::TearDown();
    }
    // The sync host with these arguments; its printed lines.
    std::string Host(const std::string& arguments)
    {
        const std::string command = std::string("'") + VRLSYNCHOST_PROGRAM + "' " + arguments + " < /dev/null > '" +
                                    Disk("host.out").string() + "' 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        std::ifstream out(Disk("host.out"));
        return std::string(std::istreambuf_iterator<char>(out), {});
    }
};

} // namespace

TEST_F(HandheldSetupEndToEnd, TheAssistantsChoiceIsWhatTheDeviceReceives)
{
    const std::string program = std::filesystem::path(VIRELLE_PROGRAM).parent_path().string();
    Host("install '" + Disk("device").string() + "' Poche --autostart '" + program +
         "/Virelle Dazodo/VRLDazodo.DLL'");

    mUser.ChooseMainMenu("Dizorod", kCmdSyncAssistant);
    mUser.In(kAssistant).Check([] {
        EXPECT_EQ(port::gui::DialogWindow::Active()->GetControlText(kFirstCombo), "Poche (Pocket PC)");
        EXPECT_EQ(port::gui::DialogWindow::Active()->GetCheck(kFirstCheckBox), 1);
    });
    mUser.Click(kNext).Click(kFirstButton); // "Installer VRLPocket"
    mUser.Click(kNext).Click(kNext);         // the module's update page, then the groups
    mUser.Click(kNext);                      // "Synchroniser le groupe de comptes actuel"
    mUser.DoubleClickRow(kSyncList, 0);      // the first account stays on the desktop
    mUser.Click(kNext);                      // "Fin"
    mUser.ChooseMainMenu("Fichier", kCmdQuit);
    char name[] = "virelle";
    char* argv[] = {name, nullptr};
    ASSERT_EQ(RunVirelle(1, argv), 0);

    const std::string run = Host(std::string("sync '") + VRLDAZODOSYNC_LIBRARY + "' '" +
                                 Disk("device/fs/Windows/DeviceVRLDazodoSync.dll").string() + "' --pocket");
    DazodoDataContents data;
    const std::string file = Disk("device/fs/Program Files/VRLPocket/VRLDazodoData.vrl").string();
    ASSERT_EQ(LoadDazodoDataFile(port::FromSystemPath(file), data).result, 0) << run;
    ASSERT_EQ(data.groupes.size(), 1u);
    std::set<std::string> comptes;
    for (const DazodoCompte& compte : data.comptes)
        comptes.insert(Str255::FromBytes(DazodoText(compte.nom)).ToUtf8());
    // The example group's four accounts less the one moved to the left.
    EXPECT_EQ(comptes.size(), 3u) << run;
    EXPECT_EQ(comptes.count("Titres"), 0u);
}
