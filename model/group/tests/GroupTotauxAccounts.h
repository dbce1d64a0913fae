#pragma once
// A group in a temporary folder with account files referenced by it and opened in memory, for
// the tests of the group securities set and of the group totals.

#include "foundation/tests/FileTestFolder.h"
#include "model/account/tests/MemoryCompte.h"
#include "model/group/VRLContainer.h"
#include "model/group/tests/MemoryGroupe.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class GroupAccountsTest : public FileTestFolder {
protected:
    void SetUp() override
    {
        FileTestFolder::SetUp();
        mContainer.Start();
        mGroupe = std::make_unique<MemoryGroupe>("EUR", &Placed("Famille", FourCharLo(".GDC")));
    }
    void TearDown() override
    {
        mComptes.clear();
        mFiles.clear();
        mGroupe.reset();
        FileTestFolder::TearDown();
    }

    const CPFileSpec& Placed(std::string_view name, FourCharCode type)
    {
        mPlaced = File(name, type);
        SetPString(mPlaced.folder, Str255(mPlaced.folder).ToUtf8() + "Comptes\\");
        return mPlaced;
    }
    // A new account file referenced by the group (its position is the count of references).
    MemoryCompteFiles& AddCompteFile(std::string_view name)
    {
        Make("Comptes/" + std::string(name) + ".CPT");
        mFiles.push_back(std::make_unique<MemoryCompteFiles>(Placed(name, FourCharLo(".CPT"))));
        mGroupe->AddCompteRef(mFiles.back()->spec);
        return *mFiles.back();
    }
    // Opens the account of `files` as the container opens a document (it joins the group).
    MemoryCompte& OpenCompte(MemoryCompteFiles& files)
    {
        mComptes.push_back(std::make_unique<MemoryCompte>(files));
        mComptes.back()->Initialise(true);
        return *mComptes.back();
    }
    MemoryCompte& AddCompte(std::string_view name) { return OpenCompte(AddCompteFile(name)); }

    VRLContainer mContainer;
    CPFileSpec mPlaced;
    std::unique_ptr<MemoryGroupe> mGroupe;
    std::vector<std::unique_ptr<MemoryCompteFiles>> mFiles;
    std::vector<std::unique_ptr<MemoryCompte>> mComptes;
};
