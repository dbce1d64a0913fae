#pragma once
// A group "Choix\Famille" made by the new-accounts assistant with the account "Courant", the
// group open in the container and the account opened as the program opens it; the files as a
// kill -9 leaves them are copied to "Crash\Famille" while the documents stay open, so that a test
// opens them again and sees what a new start would see.

#include "foundation/PStringFunctions.h"
#include "foundation/Str255.h"
#include "model/group/tests/ScriptedNewDizorod.h"
#include "platform/win/VRLWinCompte.h"
#include "platform/win/tests/GroupFilesFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

class FilesLeftOpenFixture : public GroupFilesFixture {
protected:
    // The group made and open, its account "Courant" open; nothing closed yet.
    void MakeGroup()
    {
        const CPFileSpec chosen = StartWithShippedModels();
        ScriptedNewDizorod assistant;
        assistant.Answer(chosen, {ScriptedNewDizorod::Account{"Courant", 10.0}});
        ASSERT_TRUE(mContainer->NewGroupeWithDizorod());
        ASSERT_EQ(mContainer->CountDocuments(), 1);
    }
    void TearDown() override
    {
        mCompte.reset();
        GroupFilesFixture::TearDown();
    }
    void CloseAll()
    {
        mCompte.reset();
        mContainer->CloseAllDocuments();
        mContainer->CloseGroupe(&CurrentGroupe);
    }
    void Reopen(const std::string& folder)
    {
        const std::string base = std::string(PStringView(Folder().folder)) + folder + "\\";
        CPFileSpec group, compte;
        MakeFileSpecFromPath(Str255::FromBytes(base + "Famille.GDC").GetPtr(), group);
        MakeFileSpecFromPath(Str255::FromBytes(base + "Courant.CPT").GetPtr(), compte);
        ASSERT_TRUE(mContainer->OpenGroupe(group, false)) << [this] {
            std::string shown;
            for (const CPDialogCall& call : mUser.Calls())
                shown += call.text + "\n";
            return shown;
        }();
        mCompte = std::make_unique<VRLWinCompte>(nullptr, compte, false);
        mCompte->Initialise(false, true);
    }
    // Copies the files as they are now, closes everything and opens the copy.
    void ReopenAsAKillLeavesThem()
    {
        std::filesystem::remove_all(Disk("Crash"));
        std::filesystem::create_directories(Disk("Crash"));
        std::filesystem::copy(Disk("Choix/Famille"), Disk("Crash/Famille"),
                              std::filesystem::copy_options::recursive);
        CloseAll();
        Reopen("Crash\\Famille");
    }

    std::unique_ptr<VRLWinCompte> mCompte;
};
