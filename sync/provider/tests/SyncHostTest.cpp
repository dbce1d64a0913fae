// The whole road through the host program: a device installed by its command, the provider
// loaded, registered and driven through the store's statuses, with the trace it prints.

#include "port/sys/Files.h"
#include "sync/engine/tests/SyncEngineFixture.h"
#include "sync/provider/datafile/DazodoDataFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Runs the host program as a child process against a device folder under the fixture's root, and
// judges it by the lines it prints and the files it leaves. The install command and each sync go
// through Host, which returns standard output and errors as lines; IndexOf turns a line into its
// position, so that order is checked by comparing positions. The child finds the device through
// VIRELLE_DEVICE_FOLDER, which it inherits from the test. The test installs once and then syncs
// three times on the same folder, so each run starts from what the earlier ones left.
class SyncHost : public SyncEngineFixture {
protected:
    void SetUp() override
    {
        SyncEngineFixture::SetUp();
        ::setenv("VIRELLE_DEVICE_FOLDER", (mRoot / "device").c_str(), 1);
    }
    void TearDown() override
    {
        ::unsetenv("VIRELLE_DEVICE_FOLDER");
        SyncEngineFixture::TearDown();
    }
    // Runs the host with `arguments`, standard input from `input`; the printed lines.
    std::vector<std::string> Host(const std::string& arguments, const std::string& input = "")
    {
        // The stream is a temporary: it is flushed and closed at the end of this statement, before
        // the shell opens the file as input.
        std::ofstream(mRoot / "in") << input;
        // `arguments` goes in unquoted, so callers quote their own paths; "Program Files" would
        // otherwise split in two.
        const std::string command = std::string("'") + VRLSYNCHOST_PROGRAM + "' " + arguments + " < '" +
                                    (mRoot / "in").string() + "' > '" + (mRoot / "out").string() + "' 2>&1";
        // An expectation rather than an assertion, which could not return from a function with a
        // result; the output is still read after a failure.
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        std::ifstream out(mRoot / "out");
        std::vector<std::string> lines;
        for (std::string line; std::getline(out, line);)
            lines.push_back(line);
        return lines;
    }
    std::vector<std::string> Sync(bool pocket, bool twice = false)
    {
        return Host(std::string("sync '") + VRLDAZODOSYNC_LIBRARY + "' '" +
                    (mRoot / "device" / "fs" / "Windows" / "DeviceVRLDazodoSync.dll").string() + "'" +
                    (pocket ? " --pocket" : "") + (twice ? " --twice" : ""));
    }
    // The first line equal to `line` as a whole, leading spaces included, or -1. A missing line
    // therefore fails the order checks too: with `save` at 3 and `pushed` at -1, 3 < -1 is false.
    static long IndexOf(const std::vector<std::string>& lines, const std::string& line)
    {
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i] == line)
                return long(i);
        return -1;
    }
};

TEST_F(SyncHost, ARunSavesBeforeTheCopyReloadsBeforeTheStatusReturnsAndEndsCleanlyWithoutDevice)
{
    const auto ids = MakeGroupe("Famille", {{"Courant"}});
    AddDeviceGroup(Groupe("Famille"), std::nullopt, {{ids[0], "Courant"}}, kPlatformPocketPC, "Poche");
    Host("install '" + (mRoot / "device").string() + "' Poche", "mot de passe\n");
    std::string settings = Contents("device/Device.ini");
    EXPECT_EQ(settings.find("mot de passe"), std::string::npos);
    EXPECT_NE(settings.find("PasswordHash=$argon2"), std::string::npos);

    const auto run = Sync(true);
    const long save = IndexOf(run, "VRLPocket: request 0");
    const long pushed = IndexOf(run, "  provider: no device file: first run");
    const long reload = IndexOf(run, "VRLPocket: request 1");
    const long status = IndexOf(run, "ReportStatus 3 0x00000000");
    EXPECT_GE(save, 0);
    EXPECT_LT(save, pushed);
    EXPECT_LT(pushed, reload);
    EXPECT_LT(reload, status);
    EXPECT_GE(IndexOf(run, "DllRegisterServer 0x00000000"), 0);
    // The engine library's own run: the device's group rebuilt on the device with desktop ids.
    DazodoDataContents h;
    const std::string data =
        (mRoot / "device" / "fs" / "Program Files" / "VRLPocket" / "VRLDazodoData.vrl").string();
    ASSERT_EQ(LoadDazodoDataFile(port::FromSystemPath(data), h).result, 0);
    ASSERT_EQ(h.groupes.size(), 1u);
    EXPECT_EQ(uint32_t(h.groupes[0].hdr.flags), kDesktopRecordFlags);
    EXPECT_EQ(h.comptes.size(), 1u);
    EXPECT_EQ(DazodoText(h.global.deviceName), "Poche");

    // A second check right after the first's end starts nothing.
    const std::string before = Contents("device/fs/Program Files/VRLPocket/VRLDazodoData.vrl");
    const auto twice = Sync(true, true);
    // Two checks, one request: the second is refused. The data file must also equal the earlier
    // run's byte for byte, so the first check changes nothing either.
    EXPECT_EQ(std::count(twice.begin(), twice.end(), "VRLPocket: request 0"), 1);
    EXPECT_GE(IndexOf(twice, "  provider: check within 5000 ms: no run"), 0);
    EXPECT_EQ(Contents("device/fs/Program Files/VRLPocket/VRLDazodoData.vrl"), before);

    std::ofstream(mRoot / "device" / "Link") << "down\n";
    const auto down = Sync(true);
    EXPECT_GE(IndexOf(down, "  provider: link not up"), 0);
    EXPECT_EQ(IndexOf(down, "VRLPocket: request 0"), -1);
    // Stops the test when there are fewer than four lines, since `end() - 4` would then point
    // before the beginning.
    ASSERT_GE(down.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(down.end() - 4, down.end()),
              (std::vector<std::string>{"ReportStatus 2 0x00000000", "device ReportStatus 2 1",
                                        "ReportStatus 6 0x00000000", "DllCanUnloadNow 0x00000000"}));
}

} // namespace
