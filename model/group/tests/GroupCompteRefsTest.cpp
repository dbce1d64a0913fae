// References of the group to its account files: adding, re-pointing, removing, resolving after
// moves and renames, and finding the open document of a reference.

#include "foundation/FileAliases.h"
#include "foundation/tests/FileTestFolder.h"
#include "model/account/tests/MemoryCompte.h"
#include "model/group/VRLContainer.h"
#include "model/group/tests/MemoryGroupe.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

constexpr FourCharCode kCompteType = FourCharLo(".CPT");

class GroupCompteRefs : public FileTestFolder {
protected:
    void SetUp() override
    {
        FileTestFolder::SetUp();
        mContainer.Start();
        Make("Comptes/Courant.CPT");
        Make("Comptes/Epargne.CPT");
        mGroupe = std::make_unique<MemoryGroupe>("EUR", &Placed("Comptes", "Famille", FourCharLo(".GDC")));
    }
    void TearDown() override
    {
        mGroupe.reset();
        FileTestFolder::TearDown();
    }
    // A file of sub-folder `folder` of the test folder.
    const CPFileSpec& Placed(std::string_view folder, std::string_view name, FourCharCode type)
    {
        mPlaced = File(name, type);
        const std::string path = Str255(mPlaced.folder).ToUtf8() + std::string(folder) + "\\";
        SetPString(mPlaced.folder, path);
        return mPlaced;
    }
    CPFileSpec Compte(std::string_view name) { return Placed("Comptes", name, kCompteType); }
    std::string RefName(int16_t position)
    {
        Str255 name;
        int16_t id = 0;
        EXPECT_TRUE(mGroupe->GetNthCompteId(position, id));
        return mGroupe->GetDizorodSet().GetName(id, name).ToUtf8();
    }
    int16_t AliasOf(int16_t position)
    {
        UserCompte record;
        InitUserCompte(record);
        EXPECT_TRUE(mGroupe->ReadCompteRefAt(position, record));
        return record.int4;
    }

    VRLContainer mContainer;
    CPFileSpec mPlaced;
    std::unique_ptr<MemoryGroupe> mGroupe;
};

} // namespace

TEST_F(GroupCompteRefs, EmptyGroupFindsNothing)
{
    EXPECT_EQ(mGroupe->GetCompteCount(), 0);
    int16_t id = 0;
    EXPECT_FALSE(mGroupe->GetNthCompteId(1, id));
    EXPECT_FALSE(mGroupe->GetCompteRefPosition(1, id));
    CPFileSpec file;
    EXPECT_FALSE(mGroupe->GetCompteRef(1, file, false));
    VRLCompte* document = nullptr;
    EXPECT_FALSE(mGroupe->FindOpenCompteDocumentBySpec(Compte("Courant"), document));
    EXPECT_FALSE(mGroupe->FindOpenCompteDocumentOfId(1, document, false));
}

TEST_F(GroupCompteRefs, SameFileTwiceGetsASuffixAndTheFirstIsFound)
{
    MemoryCompteFiles courant(Compte("Courant"));
    EXPECT_EQ(mGroupe->AddCompteRef(courant.spec), 1);
    EXPECT_EQ(mGroupe->AddCompteRef(courant.spec), 2);
    EXPECT_EQ(RefName(1), "Courant");
    EXPECT_EQ(RefName(2), "Courant 1");

    MemoryCompte compte(courant);
    compte.Initialise(true);
    int16_t id = 0;
    ASSERT_TRUE(mGroupe->FindCompteRefId(compte, id));
    int16_t position = 0;
    ASSERT_TRUE(mGroupe->GetCompteRefPosition(id, position));
    EXPECT_EQ(position, 1);
    VRLCompte* found = nullptr;
    ASSERT_TRUE(mGroupe->FindOpenCompteDocumentOfId(id, found, false));
    EXPECT_EQ(found, &compte);
    compte.Close();
    EXPECT_FALSE(mGroupe->FindOpenCompteDocumentOfId(id, found, false));
}

TEST_F(GroupCompteRefs, FileInTheGroupFolderIsFoundAfterTheFolderMoves)
{
    mGroupe->AddCompteRef(Compte("Courant"));
    std::filesystem::rename(Disk("Comptes"), Disk("Ailleurs"));
    mGroupe->SetFileSpec(Placed("Ailleurs", "Famille", FourCharLo(".GDC")));
    CPFileSpec file;
    ASSERT_TRUE(mGroupe->GetCompteRef(1, file, false));
    EXPECT_EQ(Str255(file.folder).ToUtf8(), Str255(Placed("Ailleurs", "x", 0).folder).ToUtf8());
    EXPECT_EQ(Str255(file.name).ToUtf8(), "Courant");
}

TEST_F(GroupCompteRefs, MissingFileNotAskedChangesNothing)
{
    mGroupe->AddCompteRef(Compte("Courant"));
    std::filesystem::remove(Disk("Comptes/Courant.CPT"));
    CPFileSpec file;
    SetPString(file.name, "avant");
    EXPECT_FALSE(mGroupe->GetCompteRef(1, file, false));
    EXPECT_EQ(Str255(file.name).ToUtf8(), "avant");
    EXPECT_EQ(RefName(1), "Courant");
    EXPECT_EQ(mGroupe->GetCompteCount(), 1);
}

TEST_F(GroupCompteRefs, RepointedReferenceTakesTheFileNameUnlessTaken)
{
    mGroupe->AddCompteRef(Compte("Courant"));
    mGroupe->SetCompteRefFile(1, Compte("Epargne"));
    EXPECT_EQ(RefName(1), "Courant"); // renamed only when next resolved
    CPFileSpec file;
    ASSERT_TRUE(mGroupe->GetCompteRef(1, file, false));
    EXPECT_EQ(Str255(file.name).ToUtf8(), "Epargne");
    EXPECT_EQ(RefName(1), "Epargne");

    // Another reference already named so (without regard to case): the name stays.
    Make("Comptes/Joint.CPT");
    mGroupe->AddCompteRef(Compte("Courant"));
    Str255 taken = Str255::FromUtf8("joint");
    mGroupe->GetDizorodSet().RenameRecord(mGroupe->GetDizorodSet().IdAt(1, true), taken);
    mGroupe->SetCompteRefFile(2, Compte("Joint"));
    ASSERT_TRUE(mGroupe->GetCompteRef(2, file, false));
    EXPECT_EQ(RefName(2), "Courant");
}

TEST_F(GroupCompteRefs, ReferenceWithoutAliasGetsOneWhenRepointed)
{
    UserCompte record;
    InitUserCompte(record);
    Str255 name = Str255::FromUtf8("Sans fichier");
    mGroupe->GetDizorodSet().AddRecord(7, name, &record, sizeof(record), nullptr);
    CPFileSpec file;
    EXPECT_FALSE(mGroupe->GetCompteRef(1, file, false));
    mGroupe->SetCompteRefFile(1, Compte("Epargne"));
    EXPECT_NE(AliasOf(1), 0);
    ASSERT_TRUE(mGroupe->GetCompteRef(1, file, false));
    EXPECT_EQ(RefName(1), "Epargne");
}

TEST_F(GroupCompteRefs, RemovingAReferenceDropsItsAliasAndKeepsTheFile)
{
    mGroupe->AddCompteRef(Compte("Courant"));
    mGroupe->AddCompteRef(Compte("Epargne"));
    const int16_t alias = AliasOf(1);
    mGroupe->RemoveCompteRef(1);
    EXPECT_EQ(mGroupe->GetCompteCount(), 1);
    EXPECT_EQ(RefName(1), "Epargne");
    EXPECT_FALSE(FileAliasExists(mGroupe->GetStorage(), alias));
    EXPECT_TRUE(std::filesystem::exists(Disk("Comptes/Courant.CPT")));
}
