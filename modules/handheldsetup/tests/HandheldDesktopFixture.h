#pragma once
// A temporary folder holding the user's configuration (the desktop registry, the device files)
// and an emulated device, with the helpers that make the desktop's sync software as a person's
// machine would have it: a HotSync folder with its users, a device installed by the sync host.

#include "foundation/Str255.h"
#include "modules/handheldsetup/HandheldDesktopRun.h"
#include "modules/handheldsetup/PalmHotSyncFunctions.h"
#include "platform/win/tests/GroupFilesFixture.h"
#include "port/sys/ProfileStore.h"
#include "port/sys/tests/WaitUntil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

// The program's form of a path of this machine.
inline std::string ProgramPath(const std::filesystem::path& path)
{
    std::string text = path.string();
    std::replace(text.begin(), text.end(), '/', '\\');
    return text;
}

class HandheldDesktopFixture : public GroupFilesFixture {
protected:
    void SetUp() override
    {
        GroupFilesFixture::SetUp();
        std::filesystem::create_directories(Disk("config"));
        ::setenv("VIRELLE_DEVICE_FOLDER", Disk("device").c_str(), 1);
        ResetHandheldDesktopRun();
    }
    void TearDown() override
    {
        ResetHandheldDesktopRun();
        ::unsetenv("VIRELLE_DEVICE_FOLDER");
        GroupFilesFixture::TearDown();
    }

    // A HotSync folder "palm/" with its four libraries (less `missing`) and its users.
    void MakeHotSync(const std::vector<std::string>& users, const std::string& missing = "")
    {
        for (const char* library : {"UserData.dll", "CondMgr.dll", "InstAide.dll", "HSAPI.dll"})
            if (library != missing)
                Make(std::string("palm/") + library);
        std::string text;
        for (const std::string& user : users)
            text += user + "\n";
        Make("palm/Users.txt", text);
        SetHotSyncPath(ProgramPath(Disk("palm/HotSync.exe")));
    }
    static void SetHotSyncPath(const std::string& path)
    {
        port::DesktopRegistry().SetString(kHotSyncKey, kHotSyncPathValue, path);
    }
    void Fail(const std::string& call) { Make("palm/Faults.txt", "fail " + call + "\n"); }
    CPFileSpec Spec(const std::string& relative) const
    {
        CPFileSpec spec;
        MakeFileSpecFromPath(Str255::FromUtf8(ProgramPath(Disk(relative))).GetPtr(), spec);
        return spec;
    }
    // The host's install of a device, as a person runs it.
    void InstallDevice(const std::string& name, const std::string& extra = "")
    {
        const std::string command = std::string("'") + VRLSYNCHOST_PROGRAM + "' install '" +
                                    Disk("device").string() + "' '" + name + "' " + extra +
                                    " < /dev/null > '" + Disk("host.out").string() + "' 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << Contents("host.out");
    }
    // The installer runs on its own: waits until it logged `runs` runs (its line is its last act).
    void WaitForInstallerRuns(size_t runs)
    {
        ASSERT_TRUE(WaitUntil(
            [&] {
                const std::string log = Contents("device/AppManager.log");
                return size_t(std::count(log.begin(), log.end(), '\n')) >= runs;
            },
            "the installer's log line"));
    }
};
