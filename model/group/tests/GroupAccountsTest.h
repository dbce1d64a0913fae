#pragma once
// A group (a MemoryGroupe or a test subclass) in a temporary folder with account files in its
// "Comptes" sub-folder referenced by it and opened in memory, and list helpers.

#include "foundation/CPResourceSet.h"
#include "foundation/tests/FileTestFolder.h"
#include "model/account/AccountRecords.h"
#include "model/account/tests/MemoryCompte.h"
#include "model/group/VRLContainer.h"
#include "model/group/tests/MemoryGroupe.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

template <typename Groupe = MemoryGroupe> class GroupAccountsTest : public FileTestFolder {
public:
    static int16_t Add(CPResourceSet& list, std::string_view name, const void* record, int32_t size)
    {
        Str255 text = Str255::FromUtf8(name);
        const int16_t id = list.NewUniqueId();
        list.AddRecord(id, text, record, size, nullptr);
        return id;
    }
    static int16_t AddCategorie(CPResourceSet& list, std::string_view name, uint8_t kind = 1)
    {
        Categorie record;
        InitCategorie(record);
        record.kind = kind;
        return Add(list, name, &record, int32_t(sizeof record));
    }

protected:
    void SetUp() override
    {
        FileTestFolder::SetUp();
        mContainer.Start();
        mGroupe = std::make_unique<Groupe>("EUR", &Placed("Famille", FourCharLo(".GDC")));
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
    std::unique_ptr<Groupe> mGroupe;
    std::vector<std::unique_ptr<MemoryCompteFiles>> mFiles;
    std::vector<std::unique_ptr<MemoryCompte>> mComptes;
};
