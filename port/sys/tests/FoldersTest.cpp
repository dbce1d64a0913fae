/*
 * Checks where the documents, desktop and application data folders are found for a user, and the
 * path of the running program. The fixture makes a temporary folder the home, so each lookup
 * depends on what a test puts in that folder or in the environment. Answers come back with
 * backslashes, so the expected paths go through ProgramForm before they are compared.
 */
#include "port/sys/Folders.h"
#include "port/sys/tests/TempFolderTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

namespace {

namespace fs = std::filesystem;

// Points HOME and XDG_CONFIG_HOME at a temporary folder and puts them back afterwards.
class UserFolders : public TempFolderTest {
protected:
    void SetUp() override
    {
        // The base runs first because it creates mRoot, which becomes HOME below.
        TempFolderTest::SetUp();
        // All three variables are recorded before any of them is changed, otherwise TearDown would
        // put back the test's own values.
        Save("HOME");
        Save("XDG_CONFIG_HOME");
        Save("XDG_DOCUMENTS_DIR");
        ::setenv("HOME", mRoot.c_str(), 1);
        ::unsetenv("XDG_CONFIG_HOME");
        ::unsetenv("XDG_DOCUMENTS_DIR");
    }
    void TearDown() override
    {
        for (const auto& [name, value] : mSaved) {
            // An unset variable and one set to an empty text are different states: the first is
            // unset again, the second is set back to empty.
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
        TempFolderTest::TearDown();
    }
    void Save(const std::string& name)
    {
        const char* value = std::getenv(name.c_str());
        // The value is copied into a string because the pointer from getenv may stop being valid
        // once setenv changes the same variable.
        mSaved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    std::string ProgramForm(const fs::path& path) const
    {
        std::string text = path.string();
        // For example /tmp/t/Documents becomes \tmp\t\Documents.
        std::replace(text.begin(), text.end(), '/', '\\');
        return text;
    }

    std::vector<std::pair<std::string, std::optional<std::string>>> mSaved;
};

TEST_F(UserFolders, DocumentsComeFromUserDirsThenFallBack)
{
    std::string path;
    ASSERT_TRUE(port::GetDocumentsFolderPath(path));
    EXPECT_EQ(path, ProgramForm(mRoot)) << "no setting and no ~/Documents: the home folder";
    fs::create_directory(mRoot / "Documents");
    ASSERT_TRUE(port::GetDocumentsFolderPath(path));
    EXPECT_EQ(path, ProgramForm(mRoot / "Documents"));
    fs::create_directories(mRoot / ".config");
    // The unnamed stream is closed at the end of this statement, so the whole file is on disk
    // before the next lookup reads it.
    std::ofstream(mRoot / ".config/user-dirs.dirs") << "# written by a test\n"
                                                    << "XDG_DOCUMENTS_DIR=\"$HOME/Mes documents\"\n"
                                                    << "XDG_DESKTOP_DIR=\"/srv/bureau/\"\n";
    ASSERT_TRUE(port::GetDocumentsFolderPath(path));
    // The setting wins over the existing Documents folder, $HOME is expanded and the space is
    // kept. The test never creates this folder, so the setting alone decides.
    EXPECT_EQ(path, ProgramForm(mRoot / "Mes documents"));
    ASSERT_TRUE(port::GetDesktopFolderPath(path));
    // An absolute value stands without the home folder, and its closing slash is dropped.
    EXPECT_EQ(path, "\\srv\\bureau");
}

TEST_F(UserFolders, AppDataIsTheConfigurationFolder)
{
    std::string path;
    ASSERT_TRUE(port::GetAppDataFolderPath(path));
    EXPECT_EQ(path, ProgramForm(mRoot / ".config"));
    ::setenv("XDG_CONFIG_HOME", (mRoot / "conf").c_str(), 1);
    ASSERT_TRUE(port::GetAppDataFolderPath(path));
    EXPECT_EQ(path, ProgramForm(mRoot / "conf"));
    ::setenv("XDG_CONFIG_HOME", "relative/ignored", 1);
    ASSERT_TRUE(port::GetAppDataFolderPath(path));
    // A relative XDG_CONFIG_HOME counts as unset, so the answer returns to .config under the home.
    EXPECT_EQ(path, ProgramForm(mRoot / ".config"));
}

TEST(ProgramFile, IsTheRunningTestProgram)
{
    std::string path;
    ASSERT_TRUE(port::GetProgramFilePath(path));
    // Only the end is compared, since the build folder varies. The leading backslash makes the
    // whole file name match, so renaming the test executable means changing this text.
    EXPECT_TRUE(path.ends_with("\\port_sys_tests")) << path;
}

} // namespace
