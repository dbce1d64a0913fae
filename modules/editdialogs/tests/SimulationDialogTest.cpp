/*
 * Drives the simulation dialog with scripted user steps and checks what reaches the record and the
 * account. Each dialog test queues its clicks and checks on mUser first, then calls Edit(), which
 * plays them while the dialog is open and returns whether OK was accepted. The calculator fills in
 * the period and the formula, and its loan becomes a placement linked through int544 only on OK.
 * The last test opens no dialog and duplicates a stored simulation directly.
 */
#include "model/account/VRLScriptedEditDialogServices.h"
#include "modules/editdialogs/EditSimulationDialog.h"
#include "modules/editdialogs/VRLDesktopEditDialogServices.h"
#include "modules/editdialogs/tests/OperationDialogFixture.h"

namespace simulationdialogtest {

using namespace editdialogtest;

namespace {

constexpr int32_t kTemplate = 1003;
constexpr int32_t kCalculatorTemplate = 1033;
constexpr int32_t kOk = 1;
constexpr int32_t kCancel = 2;
constexpr int32_t kFormula = 30;
constexpr int32_t kCalculator = 32;

class SimulationDialogTest : public OperationDialogTest {
protected:
    SimulationDialogTest()
    {
        mGroupe.SetUseThousandsSeparator(true);
        InitSimulation(mRecord);
    }

    bool Edit() { return EditSimulationDialog(mCompte, mName, mRecord); }
    // Confirms the calculator on a loan of 15 years.
    void ConfirmLoan()
    {
        // These steps must be queued before those that check or close the simulation dialog,
        // because the calculator opens from it and its OK leads back there.
        mUser.In(kTemplate).Hit(kCalculator);
        mUser.In(kCalculatorTemplate).Check([] { ActiveWindow().SetControlText(29, "15"); }).Hit(29).Hit(kOk);
    }

    Str255 mName = P("Nouvelle simulation");
    Simulation mRecord;
};

} // namespace

TEST_F(SimulationDialogTest, ANewSimulationNeedsAFormula)
{
    mUser.In(kTemplate)
        .Check([] {
            EXPECT_EQ(ControlText(8), "1");
            EXPECT_EQ(ControlText(9), "Mois");
            EXPECT_EQ(ControlText(27), "Dépense");
            EXPECT_EQ(ControlText(kFormula), "");
            for (int32_t box = 11; box <= 22; ++box)
                EXPECT_EQ(ActiveWindow().GetCheck(box), 1);
            EXPECT_TRUE(ActiveWindow().IsControlVisible(kCalculator));
        })
        .Hit(kOk)
        .Click(kFormula)
        .Type("100")
        .Hit(kOk);
    // A single Edit() covers both OKs: the empty formula raises the alert and keeps the dialog
    // open, so the second OK succeeds once 100 is typed.
    ASSERT_TRUE(Edit());
    const auto alerts = mServices.CallsOf(CPDialogCallKind::kAlert);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].text, "Cette zone de texte est obligatoire.");
    EXPECT_EQ(Str255(mRecord.amountFormula).ToUtf8(), "100");
    EXPECT_EQ(mRecord.int544, 0);
}

TEST_F(SimulationDialogTest, TheConfirmedCalculatorGivesThePeriodAndIsStoredOnOkOnly)
{
    ConfirmLoan();
    mUser.In(kTemplate)
        .Check([] {
            EXPECT_EQ(ControlText(8), "1");
            EXPECT_EQ(ControlText(9), "Mois");
            EXPECT_EQ(ActiveWindow().GetCheck(25), 1);
            // The 15 years typed in the calculator come back as 15 × 12 = 180 periods of one
            // month.
            EXPECT_EQ(ControlText(26), "180");
            EXPECT_EQ(ControlText(27), "Dépense");
            EXPECT_EQ(ControlText(kFormula), "790,79");
        })
        .Hit(kCancel);
    const Simulation before = mRecord;
    EXPECT_FALSE(Edit());
    EXPECT_EQ(std::memcmp(&before, &mRecord, sizeof before), 0);
    EXPECT_EQ(mCompte.GetPlacementsSet().Count(), 0);

    // Bit 20 belongs to none of the boxes 11 to 22, which map to bits 0 to 11. It is cleared
    // beforehand to show that OK keeps it so, while clicking boxes 11 and 22 clears bits 0 and 11
    // alone.
    mRecord.months = 0xFFFFFFFFu & ~(1u << 20);
    ConfirmLoan();
    mUser.In(kTemplate).Click(11).Click(22).Hit(kOk);
    ASSERT_TRUE(Edit());
    ASSERT_NE(mRecord.int544, 0);
    EXPECT_EQ(mRecord.months, 0xFFFFFFFFu & ~(1u << 20) & ~1u & ~(1u << 11));
    EXPECT_EQ(mRecord.limitCount, 180);
    EXPECT_EQ(mRecord.hasCountLimit, 1);
    VRLPlacementEmpruntSet& placements = mCompte.GetPlacementsSet();
    ASSERT_TRUE(placements.Exists(mRecord.int544));
    PlacementEmprunt stored;
    placements.ReadRecord(mRecord.int544, stored);
    EXPECT_EQ(stored.int22, 15);
    Str255 name;
    placements.GetName(mRecord.int544, name);
    EXPECT_EQ(name.ToUtf8(), "Nouvelle simulation");
}

TEST_F(SimulationDialogTest, ADuplicateLinksItsOwnCopyOfTheCalculator)
{
    VRLScriptedEditDialogServices scripted;
    VRLEditDialogServices* previous = SetEditDialogServices(&scripted);
    VRLPlacementEmpruntSet& placements = mCompte.GetPlacementsSet();
    PlacementEmprunt loan;
    InitPlacementEmprunt(loan);
    Str255 loanName = P("Prêt");
    placements.AddRecord(5, loanName, loan, nullptr);
    mRecord.int544 = 5;
    SetPString(mRecord.amountFormula, "1");
    VRLDizoroDimulationsSet& simulations = mCompte.GetSimulationsSet();
    Str255 name = P("Prêt auto");
    simulations.AddRecord(1, name, mRecord, nullptr);

    int16_t copyId = 0;
    Str255 copyName = P("Prêt auto");
    ASSERT_TRUE(simulations.DuplicateRecord(1, copyName, false, copyId, nullptr));
    Simulation copy;
    simulations.ReadRecord(copyId, copy);
    // A link of 5 would mean the copy shares the original's loan, and 0 that it lost it.
    EXPECT_NE(copy.int544, 0);
    EXPECT_NE(copy.int544, 5);
    EXPECT_TRUE(placements.Exists(copy.int544));
    EXPECT_TRUE(placements.Exists(5));
    SetEditDialogServices(previous);
}

}  // namespace simulationdialogtest
