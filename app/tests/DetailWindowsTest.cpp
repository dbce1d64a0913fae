// The detail windows of the running program: "Détail..." (1106) of an account, "Détail global..."
// (2014) of the group, a register's total, each a window of its own with its menu; printed, the
// totals strip shows on the first page only.

#include "app/tests/AppFixture.h"

#include "app/VRLMFCDetail.h"
#include "model/account/OperationRecord.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLScriptedEditDialogServices.h"
#include "model/group/VRLUserPreferences.h"
#include "modules/register/VRLCompteList.h"
#include "modules/reports/VRLCompteDetailFilter.h"
#include "modules/reports/VRLDetailHeaderView.h"

namespace {

class DetailWindows : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(Start());
        ASSERT_TRUE(mApp->CreateCompteDocument(File("Courant.CPT"), mCompte));
        for (const double amount : {-30.0, 50.0}) {
            OperationRecord record;
            InitOperationForCompte(record, *mCompte, false);
            record.amount = amount;
            record.state = 2;
            int32_t position = 0;
            mCompte->AddOperation(record, position, false);
        }
    }

    VRLCompte* mCompte = nullptr;
};

} // namespace

TEST_F(DetailWindows, DetailOfTheAccountOpensAWindowOfItsOwn)
{
    ASSERT_TRUE(Enabled(1106) || mCompte->CanOpenDetail());
    VRLScriptedEditDialogServices edits;
    edits.Accept();
    ASSERT_TRUE(mCompte->ObeyCommand(1106));
    auto details = WindowOwners<VRLMFCCompteDetail>();
    ASSERT_EQ(details.size(), 1u);
    VRLMFCCompteDetail& detail = *details[0];
    EXPECT_EQ(detail.CountItems(), 2);
    Str255 title;
    EXPECT_EQ(detail.GetTitle(title).ToUtf8(), "Courant (Compte) {Détail : personnalisé}");
    ASSERT_NE(detail.GetFrame(), nullptr);
    EXPECT_EQ(detail.GetFrame()->GetMenuId(), 149);
    // A second opening gives a second window.
    edits.Accept();
    mCompte->ObeyCommand(1106);
    EXPECT_EQ(WindowOwners<VRLMFCCompteDetail>().size(), 2u);
    // Closing the account closes its details.
    mCompte->Close();
    EXPECT_TRUE(WindowOwners<VRLMFCCompteDetail>().empty());
}

TEST_F(DetailWindows, GlobalDetailOfTheGroupOpensItsWindow)
{
    ASSERT_NE(CurrentGroupe, nullptr);
    bool enabled = false, checked = false;
    ASSERT_TRUE(CurrentGroupe->FindCommandStatus(2014, &enabled, &checked));
    EXPECT_TRUE(enabled);
    VRLScriptedEditDialogServices edits;
    edits.Accept();
    ASSERT_TRUE(CurrentGroupe->ObeyCommand(2014));
    auto details = WindowOwners<VRLMFCUserDetail>();
    ASSERT_EQ(details.size(), 1u);
    EXPECT_EQ(details[0]->GetFrame()->GetMenuId(), 139);
    EXPECT_TRUE(details[0]->GetShowCompteColumn());
}

TEST_F(DetailWindows, ARegisterTotalOpensThroughTheInstalledOpenings)
{
    mCompte->OpenListModule(0);
    VRLCompteList* list = mCompte->GetListModule();
    ASSERT_NE(list, nullptr);
    OpenRegisterDetail(*mCompte, *list, new VRLCompteTotalDetailFilter(*mCompte, false, false, 4, 2), 0);
    auto details = WindowOwners<VRLMFCCompteDetail>();
    ASSERT_EQ(details.size(), 1u);
    EXPECT_EQ(details[0]->CountItems(), 4); // report, two operations, plus-value
    // The totals strip hides and shows with 9004; the header follows it.
    VRLMFCCompteDetail& detail = *details[0];
    ASSERT_TRUE(detail.ObeyCommand(kCmdDetailShowTotals));
    EXPECT_FALSE(detail.IsTotalsShown());
    EXPECT_EQ(detail.headerView->GetPlatformWindow()->GetGeometry().top, -1);
    ASSERT_TRUE(detail.ObeyCommand(kCmdDetailShowTotals));
    EXPECT_EQ(detail.headerView->GetPlatformWindow()->GetGeometry().top, 27);
}
