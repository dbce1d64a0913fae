#pragma once
// A started storage-layer container in a temporary program folder, with the profile kept in
// that folder and a scripted user answering and recording the dialogs.

#include "foundation/CPFileSpec.h"
#include "foundation/CPScriptedDialogServices.h"
#include "foundation/tests/FileTestFolder.h"
#include "model/group/VRLUserPreferences.h"
#include "platform/win/ClosedCompteWrites.h"
#include "platform/win/VRLWinContainer.h"

#include <cstdlib>
#include <filesystem>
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
        // Each test is a run of its own: it knows nothing of the files the tests before it left.
        ForgetCompteFilesLeft();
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

    // The model texts shipped with the program in its "Modèles" folder, the container started,
    // and the file "Choix\Famille.GDC" a new group is to be made as (its folder made).
    CPFileSpec StartWithShippedModels()
    {
        const std::filesystem::path source = std::filesystem::path(VIRELLE_TEST_DATA).lexically_normal();
        std::filesystem::copy(source.parent_path().parent_path().parent_path().parent_path() / "resources" /
                                  "Modèles",
                              Disk("Modèles"), std::filesystem::copy_options::recursive);
        mContainer->Start();
        std::filesystem::create_directories(Disk("Choix"));
        const std::string path = std::string(PStringView(Folder().folder)) + "Choix\\Famille.GDC";
        CPFileSpec chosen;
        MakeFileSpecFromPath(Str255::FromBytes(path).GetPtr(), chosen);
        return chosen;
    }

    std::string ProfileText() const { return Contents("config/Ostrel Editions/Virelle.profile"); }

    CPScriptedDialogServices mUser;
    std::unique_ptr<VRLWinContainer> mContainer;
    std::optional<std::string> mPreviousConfig;
};
