// A new group in a folder of its own with its first accounts and the shipped starting lists.

#include "foundation/CPErrorCode.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLCompteOpAutosSet.h"
#include "model/group/GroupListSets.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/VRLGlobalPreferences.h"
#include "model/group/tests/ScriptedNewDizorod.h"
#include "platform/win/tests/GroupFilesFixture.h"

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
