// The application settings object: its stream form and the group to open at start.

#include "model/group/VRLGlobalPreferences.h"
#include "model/group/VRLUserPreferences.h"
#include "foundation/CPErrorCode.h"
#include "foundation/CPHandleStream.h"
#include "foundation/CPScriptedDialogServices.h"
#include "foundation/tests/FileTestFolder.h"
#include "model/group/VRLContainer.h"

#include <gtest/gtest.h>

namespace {

// Loading does nothing, so each object starts from its defaults and never depends on settings
// stored on the machine.
class MemorySettings : public VRLGlobalPreferences {
public:
    void Load() override {}
};

// A container whose examples folder is the test folder.
class ExamplesContainer : public VRLContainer {
public:
    explicit ExamplesContainer(const CPFileSpec& examples) : mExamples(examples) {}
    void GetExemplesFolder(CPFileSpec& folder) override { folder = mExamples; }

private:
    CPFileSpec mExamples;
};

// Gives each test a started container whose examples are looked up in the test folder, so a test
// decides whether the example group exists by making the file or not.
class GlobalPreferences : public FileTestFolder {
protected:
    void SetUp() override
    {
        FileTestFolder::SetUp();
        CPFileSpec root = Folder();
        std::string parent(PStringView(root.folder));
        parent.pop_back();
        const size_t cut = parent.rfind('\\');
        CPFileSpec examples;
        SetPString(examples.folder, std::string_view(parent).substr(0, cut + 1));
        SetPString(examples.name, std::string_view(parent).substr(cut + 1));
        mContainer = std::make_unique<ExamplesContainer>(examples);
        mContainer->Start();
    }
    void TearDown() override
    {
        // The container goes first, while the folder it points to is still there.
        mContainer.reset();
        FileTestFolder::TearDown();
    }
    std::unique_ptr<ExamplesContainer> mContainer;
};

} // namespace

TEST_F(GlobalPreferences, StreamFormWithAndWithoutALastGroup)
{
    MemorySettings settings;
    CPHandleStream empty(true, true);
    settings.WriteTo(empty);
    EXPECT_EQ(empty.GetLength(), 5);

    settings.SetLastGroupe(File("Famille", FourCharLo(".GDC")));
    CPHandleStream full(true, true);
    settings.WriteTo(full);
    // A recorded group adds 516 bytes to the 5 of the empty form. Both lengths are part of the
    // stored format, so a change here means older settings no longer read the same.
    EXPECT_EQ(full.GetLength(), 521);

    MemorySettings read;
    // Writing left the position at the end, so reading needs the rewind.
    full.Seek(0, kSeekFromStart);
    read.ReadFrom(full);
    EXPECT_TRUE(read.HasLastGroupe());
    CPFileSpec start;
    ASSERT_TRUE(read.GetStartGroupe(start));
    EXPECT_EQ(PStringView(start.name), "Famille");

    CPHandleStream future(true, true);
    // The stream opens with its version as a long. Nothing follows it here, so the refusal has to
    // come from the version alone.
    future.WriteLong(int32_t(2));
    future.Seek(0, kSeekFromStart);
    try {
        read.ReadFrom(future);
        FAIL() << "read a version 2";
    } catch (const CPErrorCode& error) {
        EXPECT_EQ(error.code, kErrStreamVersion);
    }
}

TEST_F(GlobalPreferences, StartGroupIsTheExampleWhenNoneIsRecorded)
{
    MemorySettings settings;
    CPFileSpec start;
    // False means that no such file exists, yet the output is filled in with the example's name.
    // Once the file is made, the same call returns true.
    EXPECT_FALSE(settings.GetStartGroupe(start));
    EXPECT_EQ(PStringView(start.name), "Dizorod de la famille");
    Make("Dizorod de la famille.GDC");
    EXPECT_TRUE(settings.GetStartGroupe(start));
    EXPECT_EQ(start.type, FourCharLo(".GDC"));
    EXPECT_TRUE(settings.IsEnvGraphActif());
}

TEST_F(GlobalPreferences, CancellingTheNewGroupAlertsThenAbortsSilently)
{
    CPScriptedDialogServices user;
    user.Cancel();
    try {
        // The user cancels, so the container alerts once and then throws code 0, which carries no
        // error to report further. Callers must expect the throw: the function does not return
        // without a group.
        mContainer->AskNewGroupeDocument();
        FAIL() << "made a group";
    } catch (const CPErrorCode& error) {
        EXPECT_EQ(error.code, 0);
    }
    const auto alerts = user.CallsOf(CPDialogCallKind::kAlert);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].text, "Vous ne pouvez utiliser Virelle sans groupe de comptes actif !");
    EXPECT_EQ(CurrentGroupe, nullptr);
}
