// A new group in a folder of its own with its first accounts and the shipped starting lists.

#include "foundation/CPErrorCode.h"
#include "foundation/CPException.h"
#include "foundation/tests/WordedWriteFaults.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLCompteOpAutosSet.h"
#include "model/group/GroupListSets.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/VRLGlobalPreferences.h"
#include "model/group/tests/ScriptedNewDizorod.h"
#include "platform/win/tests/GroupFilesFixture.h"
#include "port/sys/WriteFaults.h"

#include <gtest/gtest.h>

namespace {

constexpr FourCharCode kGdc = FourCharLo(".GDC");
using Account = ScriptedNewDizorod::Account;

class NewGroupe : public GroupFilesFixture {
protected:
    void SetUp() override
    {
        GroupFilesFixture::SetUp();
        mChosen = StartWithShippedModels();
    }
    VRLCompte* Document(int16_t n) { return mContainer->GetNthDocument(n); }

    ScriptedNewDizorod mAssistant;
    CPFileSpec mChosen;
};

} // namespace

TEST_F(NewGroupe, LeavingTheAssistantCreatesNothing)
{
    mAssistant.Quit();
    EXPECT_FALSE(mContainer->NewGroupeWithDizorod());
    EXPECT_FALSE(std::filesystem::exists(Disk("Choix/Famille")));
    EXPECT_EQ(CurrentGroupe, nullptr);
}

TEST_F(NewGroupe, OneAccountWithItsListsInTheGroupFolder)
{
    Make("Choix/Famille.GDC", "an older group file stays");
    mAssistant.Answer(mChosen, {std::nullopt, Account{"Compte chèque Madame", 120.5}});
    ASSERT_TRUE(mContainer->NewGroupeWithDizorod());

    EXPECT_EQ(Contents("Choix/Famille.GDC"), "an older group file stays");
    EXPECT_TRUE(std::filesystem::exists(Disk("Choix/Famille/Famille.RSC")));
    EXPECT_TRUE(std::filesystem::exists(Disk("Choix/Famille/Compte chèque Madame.CPT")));
    ASSERT_NE(CurrentGroupe, nullptr);
    EXPECT_EQ(CurrentGroupe->GetCompteCount(), 1);
    EXPECT_GT(CurrentGroupe->GetCategoriesSet().Count(), 5);
    EXPECT_EQ(CurrentGroupe->GetAffectationsSet().Count(), 4);
    EXPECT_EQ(CurrentGroupe->GetModesSet().Count(), 5);
    CPFileSpec last;
    ASSERT_TRUE(TheGlobalPreferences->GetLastGroupe(last));
    EXPECT_EQ(PStringView(last.name), "Famille");

    ASSERT_EQ(mContainer->CountDocuments(), 1);
    VRLCompte& compte = *Document(1);
    EXPECT_EQ(compte.GetCategoriesSet().Count(), CurrentGroupe->GetCategoriesSet().Count());
    EXPECT_EQ(compte.GetAffectationsSet().Count(), 4);
    EXPECT_EQ(compte.GetModesSet().Count(), 5);
    EXPECT_EQ(compte.GetOpPredsSet().Count(), 3);
    MontantSet report;
    EXPECT_EQ(compte.GetReport(report).pointe, 120.5);
    EXPECT_EQ(compte.GetDeviseCode(), FourCharLo("EUR "));

    // The same name again stops at the group's folder.
    mContainer->CloseAllDocuments();
    const std::string groupFile = Contents("Choix/Famille/Famille.GDC");
    EXPECT_THROW(mContainer->NewGroupeWithDizorod(), CPErrorCode);
    EXPECT_EQ(Contents("Choix/Famille/Famille.GDC"), groupFile);
    EXPECT_EQ(mContainer->CountDocuments(), 0);
}

TEST_F(NewGroupe, SecuritiesAccountComesFirstWithoutListsAndABadNameLosesOnlyItsAccount)
{
    mAssistant.Answer(mChosen, {Account{"Chèques: Paul"}, Account{"Commun"}, Account{"Epargne"},
                                Account{"Titres", 1500.0}});
    ASSERT_TRUE(mContainer->NewGroupeWithDizorod());
    EXPECT_EQ(mUser.CallsOf(CPDialogCallKind::kError).size(), 1u);
    ASSERT_EQ(mContainer->CountDocuments(), 3);

    VRLCompte& titres = *Document(1);
    EXPECT_TRUE(titres.IsCompteTitres());
    EXPECT_EQ(titres.GetDeviseCode(), FourCharLo("EUR "));
    MontantSet report;
    EXPECT_EQ(titres.GetReport(report).pointe, 1500.0);
    EXPECT_EQ(titres.GetCategoriesSet().Count(), 0);
    EXPECT_EQ(titres.GetModesSet().Count(), 0);

    VRLCompte& epargne = *Document(2);
    EXPECT_GT(epargne.GetCategoriesSet().Count(), 0);
    EXPECT_EQ(epargne.GetOpPredsSet().Count(), 0);
    EXPECT_EQ(Document(3)->GetOpPredsSet().Count(), 3);

    Str255 first;
    CurrentGroupe->GetDizorodSet().GetName(CurrentGroupe->GetDizorodSet().IdAt(1, true), first);
    EXPECT_EQ(first.ToUtf8(), "Titres");
    EXPECT_EQ(CurrentGroupe->GetCompteCount(), 3);
}

// A new group while the disk refuses any write of its making (the group's pair, its lists, its
// account): disk full from then on, one I/O error, read-only from then on, a lock held once. The
// group's pair and each account's pair are whole or absent, each refusal said in words naming the
// file and the cause (never a bare number), and once room is back the same group is made.
TEST_F(NewGroupe, AMakingTheDiskRefusesLeavesNoPartOfAFileAndIsSaidInWords)
{
    for (const WordedWriteFault& fault : kWordedWriteFaults) {
        for (long point = 1;; ++point) {
            SCOPED_TRACE(std::to_string(fault.error) + " at " + std::to_string(point));
            ASSERT_LT(point, 2000);
            mUser.ClearCalls();
            mAssistant.Answer(mChosen, {std::nullopt, Account{"Courant", 12.5}});
            port::WriteFaults knob = KnobOf(fault, point, false);
            port::SetWriteFaults(&knob);
            // What the command raises is said by the program's loop as it stands.
            bool made = false;
            std::vector<std::string> said;
            try {
                made = mContainer->NewGroupeWithDizorod();
            } catch (const CPException& failure) {
                said.push_back(Str255(failure.GetMessage()).ToUtf8());
            } catch (const CPErrorCode& failure) {
                said.push_back("Erreur : " + std::to_string(failure.code));
            }
            mContainer->CloseAllDocuments();
            if (CurrentGroupe != nullptr)
                mContainer->CloseGroupe(&CurrentGroupe);
            port::SetWriteFaults(nullptr);
            for (const CPDialogCall& call : mUser.Calls())
                if (call.kind == CPDialogCallKind::kAlert || call.kind == CPDialogCallKind::kError)
                    said.push_back(call.text);
            const bool group = std::filesystem::exists(Disk("Choix/Famille/Famille.GDC"));
            const bool compte = std::filesystem::exists(Disk("Choix/Famille/Courant.CPT"));
            if (knob.counted < point) {
                EXPECT_TRUE(made);
                EXPECT_TRUE(said.empty()) << said.front();
                EXPECT_TRUE(group && compte);
                std::filesystem::remove_all(Disk("Choix/Famille"));
                break;
            }
            // Each pair whole or absent.
            EXPECT_EQ(std::filesystem::exists(Disk("Choix/Famille/Famille.RSC")), group);
            EXPECT_EQ(std::filesystem::exists(Disk("Choix/Famille/Courant.RSC")), compte);
            if (group) {
                CPFileSpec groupFile;
                MakeFileSpecFromPath(
                    Str255::FromBytes(std::string(PStringView(Folder().folder)) + "Choix\\Famille\\Famille.GDC").GetPtr(),
                    groupFile);
                bool isNew = true;
                std::unique_ptr<VRLUserPreferences> opened(mContainer->CreateGroupeDocument(groupFile, isNew));
                EXPECT_FALSE(isNew);
                EXPECT_NO_THROW(opened->Open(false, false));
                if (CurrentGroupe == opened.get())
                    CurrentGroupe = nullptr;
            } else {
                // Nothing of the group is left: its folder neither, so the next try is not refused.
                EXPECT_FALSE(std::filesystem::exists(Disk("Choix/Famille")));
                EXPECT_FALSE(compte);
            }
            if (!group || !compte) {
                ASSERT_FALSE(said.empty());
                for (const std::string& text : said) {
                    EXPECT_EQ(text.find("Erreur"), std::string::npos) << text;
                    EXPECT_NE(text.find(fault.cause), std::string::npos) << text;
                }
                EXPECT_NE(said[0].find(group ? "Courant" : "Famille"), std::string::npos) << said[0];
            }
            std::filesystem::remove_all(Disk("Choix/Famille"));
        }
    }
}

// The starting categories carry their types, in the group and in each account it makes: an
// income category gives an operation its side on the handheld, an expense one its own, and one
// with no type none.
TEST_F(NewGroupe, TheStartingCategoriesCarryTheirTypes)
{
    mAssistant.Answer(mChosen, {std::nullopt, Account{"Compte ch\xC3\xA8que Madame", 0.0}});
    ASSERT_TRUE(mContainer->NewGroupeWithDizorod());
    ASSERT_EQ(mContainer->CountDocuments(), 1);
    const auto kindOf = [](auto& set, std::string_view name) {
        const int16_t id = set.IdByName(Str255::FromUtf8(name));
        Categorie record;
        if (id == 0 || !set.ReadRecordIfExists(id, record))
            return -1;
        return int(record.kind);
    };
    struct Row {
        const char* name;
        int kind;
    };
    for (const Row& row :
         {Row{"Alimentation", 1}, Row{"Loisirs", 1}, Row{"Frais bancaires", 1}, Row{"Salaire", 2},
          Row{"Allocations", 2}, Row{"Int\xC3\xA9r\xC3\xAAts", 2}, Row{"Divers", 0}}) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(kindOf(CurrentGroupe->GetCategoriesSet(), row.name), row.kind);
        EXPECT_EQ(kindOf(Document(1)->GetCategoriesSet(), row.name), row.kind);
    }
}
