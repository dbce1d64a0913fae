/*
 * Runs the automatic-operation dialog on scripted input and checks what comes back to the caller.
 * A test queues steps on mUser, then calls Edit(), which plays them against template 1002 and
 * returns true for an accepted dialog. The fixture's name, record and loan are what the dialog
 * reads and writes, so they are both the input and the result to compare. Alerts raised on the way
 * are read back from mServices. One test exercises the month selector alone, without running the
 * dialog.
 */
#include "foundation/NumberDateTexts.h"
#include "model/account/VRLScriptedEditDialogServices.h"
#include "modules/editdialogs/EditOperationAutoDialog.h"
#include "modules/editdialogs/VRLDesktopEditDialogServices.h"
#include "modules/editdialogs/VRLOpAutoMonthComboItem.h"
#include "modules/editdialogs/tests/OperationDialogFixture.h"
#include "ui/dialogs/CPDialogTabItem.h"

namespace autooperationdialogtest {

using namespace editdialogtest;

namespace {

constexpr int32_t kOk = 1;
constexpr int32_t kCancel = 2;

class AutoOperationDialogTest : public OperationDialogTest {
protected:
    // The record is left in a state that OK accepts: the name is filled in and the next date is
    // set, since an empty value for either is refused. Tests then spoil one thing at a time.
    AutoOperationDialogTest()
    {
        InitOperationAuto(mRecord, 0);
        mRecord.next = StoredDate(MakeDate(10, 4, 2026));
        SetPString(mRecord.amountFormula, "12,50");
        InitPlacementEmprunt(mLoan);
    }

    bool Edit() { return EditOperationAutoDialog(mCompte, mName, mRecord, mSplitLines, mHasLoan, mLoan); }

    Str255 mName = P("Loyer");
    OperationAuto mRecord;
    CPArray_T<int16_t> mSplitLines;
    bool mHasLoan = false;
    PlacementEmprunt mLoan;
};

} // namespace

TEST_F(OperationDialogTest, TheMonthSelectorTranslatesMonthCodes)
{
    VRLOpAutoMonthComboItem month(&Dialog(), 47, 0, 14, -2);
    // Three relative months come first and the twelve calendar months follow, so January is at
    // position 4.
    EXPECT_EQ(month.CountItems(), 15);
    Str255 text;
    EXPECT_EQ(month.GetItemText(1, text).ToUtf8(), "Mois précédent");
    EXPECT_EQ(month.GetItemText(3, text).ToUtf8(), "Mois suivant");
    EXPECT_EQ(month.GetItemText(4, text).ToUtf8(), "Janvier");
    EXPECT_EQ(month.GetRememberedSelection(), 2);
    EXPECT_FALSE(month.IsChanged());
    // Code 0 is skipped because it has no entry of its own. Positions 1 to 3 are the code plus 4
    // (-3 gives 1), and from January on the code plus 3 (1 gives 4, 12 gives 15).
    const int16_t codes[] = {-3, -2, -1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    for (int16_t position = 1; position <= 15; ++position) {
        month.SetMonth(codes[position - 1]);
        EXPECT_EQ(month.GetRememberedSelection(), position);
        EXPECT_EQ(month.GetMonth(), codes[position - 1]);
    }
    // The loop left December selected, so reading -2 here shows that code 0 moves the selection to
    // the second entry rather than leaving it alone.
    month.SetMonth(0);
    EXPECT_EQ(month.GetMonth(), -2);
    // A code past December selects nothing, and GetMonth then answers -4, which is no entry's
    // code. A caller has to test for an empty selection before storing the result.
    month.SetMonth(13);
    EXPECT_TRUE(month.IsNoneSelected());
    EXPECT_EQ(month.GetMonth(), -4);
}

TEST_F(AutoOperationDialogTest, OkWritesBackTheItemsAndKeepsCodesWithoutEntry)
{
    mRecord.periodUnit = 2; // no entry in the unit pop-up
    mRecord.type = 255;
    mRecord.monthRule = 13;
    // Bit n stands for month n + 1: clearing bit 2 turns March off, while April, bit 3, stays on.
    mRecord.months = 0x0FFF & ~(1u << 2);
    mRecord.day = 0;
    mUser.In(1002).Hit(kOk);
    ASSERT_TRUE(Edit());
    EXPECT_EQ(mRecord.periodUnit, 2);
    EXPECT_EQ(mRecord.type, 255);
    // The selector has no entry for 13 and would read back as -4, so the stored rule has to
    // survive without passing through GetMonth.
    EXPECT_EQ(mRecord.monthRule, 13);
    EXPECT_FALSE(mRecord.IsMonthEnabled(3));
    EXPECT_TRUE(mRecord.IsMonthEnabled(4));
    // Day 0 went in; 10 is the day of the next date set by the fixture.
    EXPECT_EQ(mRecord.day, 10);
    EXPECT_EQ(Str255(mRecord.amountFormula).ToUtf8(), "12,50");
}

TEST_F(AutoOperationDialogTest, RequiredNameNextDateAndLimitDate)
{
    struct Case {
        const char* name;
        int32_t next;
        bool limited;
        int32_t limit;
        std::string message;
    };
    const int32_t next = MakeDate(10, 4, 2026);
    Str255 shown;
    // The expected date text comes from the formatting function, so the message check does not
    // depend on a date layout written here.
    DateToPString(next, shown.GetPtr());
    const Case cases[] = {
        {"", next, false, 0, "Cette zone de texte est obligatoire."},
        {"Loyer", 0, false, 0, "La date doit être saisie."},
        {"Loyer", next, true, 0, "La date doit être saisie."},
        {"Loyer", next, true, MakeDate(1, 4, 2026),
         "La date doit être supérieure ou égale au " + shown.ToUtf8()},
    };
    for (const Case& c : cases) {
        mName = P(c.name);
        mRecord.next = StoredDate(c.next);
        mRecord.hasDateLimit = c.limited ? 1 : 0;
        mRecord.limitDate = StoredDate(c.limit);
        const OperationAuto before = mRecord;
        mServices.ClearCalls();
        // A refused OK leaves the dialog open, so the script needs the Cancel to end it.
        mUser.In(1002).Hit(kOk).Hit(kCancel);
        EXPECT_FALSE(Edit()) << c.message;
        // The whole record is compared, which also catches a change to a field the dialog does not
        // show.
        EXPECT_EQ(std::memcmp(&before, &mRecord, sizeof before), 0);
        const auto alerts = mServices.CallsOf(CPDialogCallKind::kAlert);
        ASSERT_EQ(alerts.size(), 1u) << c.message;
        EXPECT_EQ(alerts[0].text, c.message);
    }
}

TEST_F(AutoOperationDialogTest, ALoanSetsTheScheduleAndThePayment)
{
    VRLScriptedEditDialogServices editDialogs;
    // Stands in for the loan dialog that button 60 opens: the lambda fills the record it is handed
    // and the call counts as accepted. The cast is unchecked, so it relies on the loan dialog
    // being the one that is called.
    editDialogs.Accept([](VRLEditDialogCall& call) {
        auto& loan = *static_cast<PlacementEmprunt*>(call.record);
        loan.kind = 3;
        loan.int22 = 15;
        loan.byte26 = 7;
        loan.double46 = 1234.5;
    });
    mUser.In(1002).Hit(60).Hit(kOk);
    ASSERT_TRUE(Edit());
    EXPECT_EQ(mRecord.periodCount, 1);
    EXPECT_EQ(mRecord.periodUnit, kUnitMonths);
    EXPECT_EQ(mRecord.hasCountLimit, 1);
    // The 15 put in int22 becomes a limit of 15 x 12 = 180 monthly operations.
    EXPECT_EQ(mRecord.limitCount, 180);
    EXPECT_EQ(mRecord.type, 0);
    EXPECT_EQ(Str255(mRecord.amountFormula).ToUtf8(), "1234,50");
    EXPECT_TRUE(mHasLoan);
    EXPECT_EQ(mLoan.int22, 15);

    // Cancelled afterwards, nothing reaches the caller.
    InitPlacementEmprunt(mLoan);
    // The loan and its flag go back to their starting values, otherwise the first half's results
    // would hide whether the cancelled run wrote anything.
    mHasLoan = false;
    editDialogs.Accept(
        [](VRLEditDialogCall& call) { static_cast<PlacementEmprunt*>(call.record)->int22 = 3; });
    mUser.In(1002).Hit(60).Hit(kCancel);
    EXPECT_FALSE(Edit());
    EXPECT_FALSE(mHasLoan);
    // 12 is what InitPlacementEmprunt leaves; a 3 would mean that the accepted loan had leaked
    // through the cancelled outer dialog.
    EXPECT_EQ(mLoan.int22, 12);
}

TEST_F(AutoOperationDialogTest, TabsAndTheHeadlessLoanButton)
{
    std::vector<std::string> labels;
    // These start at the opposite of the expected answers, so a check step that never ran makes
    // the test fail.
    bool loanEnabled = true;
    bool loanShown = true;
    bool loanShownOnItsTab = false;
    mUser.In(1002)
        .Check([&] {
            port::gui::DialogWindow* window = port::gui::DialogWindow::Active();
            // Inside a lambda this assertion leaves only the lambda, and the remaining steps still
            // run.
            ASSERT_NE(window, nullptr);
            for (int32_t tab = 0; tab < window->GetTabCount(5); ++tab)
                labels.push_back(Str255::FromBytes(window->GetTabLabel(5, tab)).ToUtf8());
            loanEnabled = window->IsControlEnabled(60);
            loanShown = window->IsControlVisible(60);
            // Tabs count from 0, so this is the second one. Visibility is read again after the hit
            // on the tab control.
            window->SetCurrentTab(5, 1);
        })
        .Hit(5)
        .Check([&] { loanShownOnItsTab = port::gui::DialogWindow::Active()->IsControlVisible(60); })
        .Hit(kCancel);
    EXPECT_FALSE(Edit());
    EXPECT_EQ(labels, (std::vector<std::string>{"Génération", "Opération", "Sous-opérations"}));
    EXPECT_FALSE(loanEnabled);
    EXPECT_FALSE(loanShown);
    EXPECT_TRUE(loanShownOnItsTab);

    // The program's services run this dialog and offer it.
    VRLDesktopEditDialogServices desktop;
    EXPECT_TRUE(desktop.Offers(VRLEditDialogKind::kOperationAuto));
    EXPECT_TRUE(desktop.Offers(VRLEditDialogKind::kPlacementEmprunt));
    EXPECT_FALSE(GetEditDialogServices().Offers(VRLEditDialogKind::kOperationAuto));
}

}  // namespace autooperationdialogtest
