#pragma once
// A started storage-layer container in a temporary program folder, with the profile kept in
// that folder and a scripted user answering and recording the dialogs.

#include "foundation/CPFileSpec.h"
#include "foundation/CPScriptedDialogServices.h"
#include "foundation/tests/FileTestFolder.h"
#include "model/group/VRLUserPreferences.h"
#include "platform/win/VRLWinContainer.h"

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

class GroupFilesFixture : public FileTestFolder {
protected:
    void SetUp() override
    {
        FileTestFolder::SetUp();
        if (const char* previous = std::getenv("XDG_CONFIG_HOME"))
            mPreviousConfig = previous;
        ::setenv("XDG_CONFIG_HOME", (mRoot / "config").c_str(), 1);
        VRLUserPreferences::ResetDialogPositions();
        mContainer = std::make_unique<VRLWinContainer>();
        mContainer->SetProgramFile(File("virelle", 0));
        mContainer->SetDataFolder(Str255::FromBytes(PStringView(File("virelle", 0).folder)));
    }
    void TearDown() override
    {
        mContainer.reset();
        if (mPreviousConfig)
            ::setenv("XDG_CONFIG_HOME", mPreviousConfig->c_str(), 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
        FileTestFolder::TearDown();
    }

    std::string ProfileText() const { return Contents("config/Ostrel Editions/Virelle.profile"); }

    CPScriptedDialogServices mUser;
    std::unique_ptr<VRLWinContainer> mContainer;
    std::optional<std::string> mPreviousConfig;
};
