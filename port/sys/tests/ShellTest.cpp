/*
 * Checks that files, folders and addresses are handed to an external opener program as a single
 * untouched argument. Each of the two tests writes a small script as the opener, which logs how
 * many arguments it got and the first one. The opener runs as another process, so the test waits
 * for the log before reading it.
 */
#include "port/sys/Shell.h"
#include "port/sys/Files.h"
#include "port/sys/tests/TempFolderTest.h"
#include "port/sys/tests/WaitUntil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

namespace fs = std::filesystem;

class Shell : public TempFolderTest {
protected:
    void TearDown() override
    {
        // The opener setting outlives a test, so it is cleared before the folder holding the
        // script is removed.
        port::SetShellOpener("");
        TempFolderTest::TearDown();
    }
};

TEST_F(Shell, GetsThePathAsOneArgumentWithoutAShell)
{
    const fs::path script = mRoot / "opener.sh";
    const fs::path log = mRoot / "log";
    // The script writes to log.part and then renames it. The name log therefore appears with its
    // full contents, and the wait below cannot end on a half-written file.
    std::ofstream(script) << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" << log.string() << ".part'\n"
                          << "mv '" << log.string() << ".part' '" << log.string() << "'\n";
    // The script has to be executable to be started as a program.
    fs::permissions(script, fs::perms::owner_all);
    port::SetShellOpener(script.string());
    // A shell would split this name at the space and the semicolon and run the parts in $( ) and
    // backquotes.
    const std::string name = "a b;$(touch x) `id`.txt";
    std::ofstream(mRoot / name) << "x";

    ASSERT_TRUE(port::ShellOpen(port::FromSystemPath((mRoot / name).string())));
    ASSERT_TRUE(WaitUntil([&] { return fs::exists(log); }, "the opener's log"));
    std::string logged;
    std::getline(std::ifstream(log), logged);
    // The 1 before the bar is the argument count: the name arrived whole, with nothing split or
    // expanded.
    EXPECT_EQ(logged, "1|" + (mRoot / name).string());
    EXPECT_FALSE(fs::exists(mRoot / "x"));

    EXPECT_FALSE(port::ShellOpen(port::FromSystemPath((mRoot / "missing.txt").string())));
    // An opener that cannot be started must make the call itself return false, even though the
    // folder exists.
    port::SetShellOpener((mRoot / "no-such-opener").string());
    EXPECT_FALSE(port::ShellExplore(port::FromSystemPath((mRoot).string())));
}

TEST_F(Shell, AnAddressIsOneArgumentAndNeverAnOption)
{
    const fs::path script = mRoot / "opener.sh";
    const fs::path log = mRoot / "log";
    std::ofstream(script) << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" << log.string() << ".part'\n"
                          << "mv '" << log.string() << ".part' '" << log.string() << "'\n";
    fs::permissions(script, fs::perms::owner_all);
    port::SetShellOpener(script.string());

    // A text starting with a dash would be read by the opener as an option, so it is refused, as
    // is an empty one.
    EXPECT_FALSE(port::ShellOpenAddress("--help"));
    EXPECT_FALSE(port::ShellOpenAddress(""));
    const std::string address = "https://example.org/a b?x=$(id)&y=`id`";
    ASSERT_TRUE(port::ShellOpenAddress(address));
    ASSERT_TRUE(WaitUntil([&] { return fs::exists(log); }, "the opener's log"));
    std::string logged;
    std::getline(std::ifstream(log), logged);
    // The address arrives as given: its space, & and $( ) are neither encoded nor interpreted.
    EXPECT_EQ(logged, "1|" + address);
}

} // namespace
