// The allocation reports and the cross balances in the running shell: opened from the Compte and
// Groupe menus, once per document unless Shift is held, titled, and a double-clicked cell
// opening its detail window.

#include "app/tests/AppFixture.h"

#include "app/VRLMFCCompteAffectations.h"
#include "app/VRLMFCCompteBilanCroise.h"
#include "app/VRLMFCDetail.h"
#include "app/tests/CountingDetailOpener.h"
#include "foundation/DateFunctions.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/OperationRecord.h"
#include "model/account/VRLCompte.h"
#include "model/group/VRLUserPreferences.h"
#include "modules/reports/VRLDetail.h"
#include "port/gui/MainFrame.h"
#include "port/gui/MessageBox.h"
#include "port/gui/ScriptedUser.h"
#include "port/gui/ViewWindow.h"
#include "port/sys/SystemQueries.h"
#include "resources/MenuResources.h"
#include "ui/views/CPTableCellsView.h"
#include "ui/views/CPTableView.h"
#include "ui/views/CPWindow.h"

namespace {

// Drives the running shell through its menus, keys and mouse against a newly created account and
// the current group, then looks at the windows that result. SetUp starts the program, creates the
// account and puts a counting opener in place of the installed one, so a test can tell whether a
// cell opened a detail and what that detail holds. TearDown puts the earlier opener back. Tests
// reach an opened report through the account's getters or the group's module slots, never through
// the menu call itself, which only says whether the command ran.
class CrossTabWindows : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(Start());
        ASSERT_TRUE(mApp->CreateCompteDocument(File("Courant.CPT"), mCompte));
        // Read before the replacement, because afterwards the getter would give the counting
        // opener and the earlier one would be lost.
        mPrevious = &GetDetailOpener();
        SetDetailOpener(&mDetails);
    }
    void TearDown() override
    {
        // The counting opener is a member of this fixture and dies with it, so the program must
        // stop pointing at it first.
        SetDetailOpener(mPrevious);
        // A failed ASSERT leaves a test at once, possibly with Shift still held; clearing the
        // query here keeps that from reaching the next test.
        port::SetModifierKeyQuery({});
        AppFixture::TearDown();
    }
    // An operation of this month on a new allocation "Maison".
    void AddOperationThisMonth(double amount)
    {
        Affectation record;
        Str255 name = Str255::FromUtf8("Maison");
        auto& set = mCompte->GetAffectationsSet();
        // The same id files the allocation and, below, ties the operation to it.
        const int16_t id = set.NewUniqueId();
        set.AddRecord(id, name, record, nullptr);
        OperationRecord operation;
        InitOperationForCompte(operation, *mCompte, false);
        operation.amount = amount;
        operation.affectationId = id;
        int16_t year = 0, month = 0;
        GetYearMonthOfDate(GetCurrentDateTime(), year, month);
        // The 5th exists in every month, so the date is valid whenever the test runs. The month is
        // also stored in a field of its own and has to agree with the date.
        operation.date = StoredDate(MakeDate(5, uint16_t(month), uint16_t(year)));
        operation.month = uint16_t(month);
        operation.state = 1;
        int32_t position = 0;
        mCompte->AddOperation(operation, position, false);
    }
    static std::string TitleOf(VRLModule& module)
    {
        Str255 title;
        module.GetWindow()->GetTitle(title);
        return title.ToUtf8();
    }

    VRLCompte* mCompte = nullptr;
    CountingDetailOpener mDetails;
    VRLDetailOpener* mPrevious = nullptr;
};

} // namespace

TEST_F(CrossTabWindows, TheAccountReportsOpenFromTheCompteMenuOncePerAccount)
{
    port::gui::MainFrame& frame = TheMainFrame->GetFrame();
    ASSERT_TRUE(frame.ChooseMenuCommand("Compte", VRLCompte::kCmdOpenAffectations));
    VRLCompteAffectations* affectations = mCompte->GetAffectationsModule();
    ASSERT_NE(affectations, nullptr);
    EXPECT_EQ(TitleOf(*affectations), "Courant (Bilan des affectations)");
    EXPECT_EQ(frame.GetAccelerators(), kCompteAffectationsResource);
    // Ctrl+8: the periods N and N-1, two lines a cell.
    EXPECT_TRUE(frame.PressKey('8', kAccelControl));
    EXPECT_EQ(affectations->GetDisplayMode(), kModePeriodesN1);

    ASSERT_TRUE(frame.ChooseMenuCommand("Compte", VRLCompte::kCmdOpenBilanCroise));
    VRLCompteBilanCroise* croise = mCompte->GetBilanCroiseModule();
    ASSERT_NE(croise, nullptr);
    int16_t year = 0, month = 0;
    GetYearMonthOfDate(GetCurrentDateTime(), year, month);
    EXPECT_EQ(TitleOf(*croise), "Courant (Bilan croisé) - Janvier/Décembre " + std::to_string(year));
    EXPECT_EQ(frame.GetAccelerators(), kCompteBilanCroiseResource);

    // Again: the same window; with Shift a second one, which the account does not record.
    ASSERT_TRUE(frame.ChooseMenuCommand("Compte", VRLCompte::kCmdOpenAffectations));
    EXPECT_EQ(mCompte->GetAffectationsModule(), affectations);
    // Counted after the plain reopening, so the one extra listener expected below can come only
    // from the Shift opening. The account's getter still gives the first window, which leaves the
    // listener count to show the second.
    const uint32_t listeners = mCompte->CountDocListeners();
    HoldShift(true);
    ASSERT_TRUE(frame.ChooseMenuCommand("Compte", VRLCompte::kCmdOpenAffectations));
    HoldShift(false);
    EXPECT_EQ(mCompte->GetAffectationsModule(), affectations);
    EXPECT_EQ(mCompte->CountDocListeners(), listeners + 1);
}

TEST_F(CrossTabWindows, ADoubleClickedAllocationCellOpensItsDetail)
{
    AddOperationThisMonth(-25.0);
    ASSERT_TRUE(TheMainFrame->GetFrame().ChooseMenuCommand("Compte", VRLCompte::kCmdOpenAffectations));
    auto* report = static_cast<VRLMFCCompteAffectations*>(mCompte->GetAffectationsModule());
    ASSERT_NE(report, nullptr);
    int16_t year = 0, month = 0;
    GetYearMonthOfDate(GetCurrentDateTime(), year, month);
    // Starts the periods on the 1st of the current month, so the operation of the 5th lies in the
    // first one, under the click at (5, 5).
    report->SetPeriodStart(MakeDate(1, uint16_t(month), uint16_t(year)));
    port::gui::ViewWindow& cells = report->GetTableView()->GetCellsView()->GetViewWindow();
    // A whole single click precedes the press flagged as double, as with a real mouse. The count
    // of exactly 1 below also shows that the single click opened nothing.
    cells.SendMouseDown(port::gui::kMouseLeft, false, 5, 5);
    cells.SendMouseUp(port::gui::kMouseLeft, 5, 5);
    cells.SendMouseDown(port::gui::kMouseLeft, true, 5, 5);
    cells.SendMouseUp(port::gui::kMouseLeft, 5, 5);
    ASSERT_EQ(mDetails.count, 1);
    ASSERT_NE(mDetails.last, nullptr);
    EXPECT_EQ(mDetails.last->CountItems(), 1);
}

TEST_F(CrossTabWindows, TheGroupReportsOpenFromTheGroupeMenu)
{
    ASSERT_NE(CurrentGroupe, nullptr);
    CurrentGroupe->ShowUserDizorod();
    port::gui::MainFrame& frame = TheMainFrame->GetFrame();
    // "Non" to the offer to open the group's accounts, once a window.
    port::gui::ScriptedUser user;
    // Both answers are queued before any command, because each box appears while its command is
    // still running.
    user.In(port::gui::kMessageBoxTemplateId).Hit(7).In(port::gui::kMessageBoxTemplateId).Hit(7);
    // The second call runs only when the menu choice fails, so the command is not carried out
    // twice.
    ASSERT_TRUE(frame.ChooseMenuCommand("Groupe", kCmdOpenUserAffectations) ||
                frame.RunCommandIfEnabled(kCmdOpenUserAffectations));
    auto* affectations =
        dynamic_cast<VRLUserAffectations*>(CurrentGroupe->GetModuleSlot(GroupeModuleSlot::kAffectations));
    ASSERT_NE(affectations, nullptr);
    EXPECT_NE(TitleOf(*affectations).find("(Bilan global des affectations)"), std::string::npos);
    EXPECT_EQ(frame.GetAccelerators(), kUserAffectationsResource);
    ASSERT_TRUE(frame.ChooseMenuCommand("Groupe", kCmdOpenUserBilanCroise) ||
                frame.RunCommandIfEnabled(kCmdOpenUserBilanCroise));
    auto* croise =
        dynamic_cast<VRLUserBilanCroise*>(CurrentGroupe->GetModuleSlot(GroupeModuleSlot::kBilanCroise));
    ASSERT_NE(croise, nullptr);
    EXPECT_NE(TitleOf(*croise).find("(Bilan global croise) - Janvier/Décembre"), std::string::npos);
    EXPECT_EQ(frame.GetAccelerators(), kUserBilanCroiseResource);
}
