// The account's cash-flow window in the running shell: reached from Compte > "Trésorerie", its
// keys and menu, the simulations shown under the chart, the divider kept when it reopens, and the
// chart printed to PDF.

#include "app/tests/AppFixture.h"
#include "app/tests/TresorWindowHelpers.h"

#include "app/VRLMFCCompteTresor.h"
#include "app/VRLMFCDetail.h"
#include "foundation/CPFileSpec.h"
#include "foundation/DateFunctions.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLCompteTotaux.h"
#include "modules/treasury/VRLCompteTresorView.h"
#include "modules/treasury/VRLTresorSimuViews.h"
#include "port/gui/DeferredClose.h"
#include "port/gui/DialogWindow.h"
#include "port/gui/MainFrame.h"
#include "port/gui/OwnerDrawnList.h"
#include "port/gui/PrintDialog.h"
#include "port/gui/PrinterSystem.h"
#include "port/gui/VirtualKeys.h"
#include "port/sys/Shell.h"
#include "resources/MenuResources.h"
#include "ui/dialogs/CPDesktopDialogServices.h"
#include "ui/views/CPWindowOwner.h"

#include <array>
#include <cstdio>
#include <string>

namespace {

std::string Utf8(const char* text)
{
    return std::string(Str255::FromUtf8(text).View());
}

class CompteTresorWindow : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(Start());
        mCompte = OpenExampleCompte(*this, "Compte chèque Madame.CPT");
        ASSERT_NE(mCompte, nullptr);
    }
    VRLMFCCompteTresor* OpenTresor()
    {
        EXPECT_TRUE(TheMainFrame->GetFrame().ChooseMenuCommand("Compte", VRLCompte::kCmdOpenTresor));
        port::gui::RunDeferredCloses();
        return static_cast<VRLMFCCompteTresor*>(mCompte->GetTresorModule());
    }

    VRLCompte* mCompte = nullptr;
};

} // namespace

// Over a balance far from zero and over one near it, the chart opens with the curves at its
// cursor in view, and keeps them there after the scale and curve keys and "Nombre de mois...".
TEST_F(CompteTresorWindow, TheCurvesAtTheCursorStayInViewWhereverTheBalanceLies)
{
    port::gui::MainFrame& frame = TheMainFrame->GetFrame();
    const auto press = [&frame](uint16_t key, int times) {
        for (int i = 0; i < times; ++i)
            EXPECT_TRUE(frame.PressKey(key, kAccelControl));
        port::gui::RunDeferredCloses();
    };
    const auto months = [&](const char* count) {
        mUser.In(kAskTemplate).Type(count).Click(1);
        EXPECT_TRUE(frame.ChooseMenuCommand(Utf8("Trésorerie"), kCmdTresorMonthCount));
        port::gui::RunDeferredCloses();
    };
    for (const double target : {300000.0, 40.0}) {
        SCOPED_TRACE(target);
        BringFinalBalanceTo(*mCompte, *mCompte->GetTotaux(), target);
        // Compte > Trésorerie the first time; then, with no window of the account left, its command.
        VRLMFCCompteTresor* tresor = nullptr;
        if (target > 1000.0) {
            tresor = OpenTresor();
        } else {
            ASSERT_TRUE(mCompte->ObeyCommand(VRLCompte::kCmdOpenTresor));
            tresor = static_cast<VRLMFCCompteTresor*>(mCompte->GetTresorModule());
        }
        ASSERT_NE(tresor, nullptr);
        EXPECT_TRUE(CursorCurvesShown(*tresor)) << "opened";
        press(port::gui::kKeyDown, 25); // "Réduire"
        EXPECT_TRUE(CursorCurvesShown(*tresor)) << "reduced to " << tresor->GetDisplaySettings().step2;
        press(port::gui::kKeyUp, 40); // "Agrandir"
        EXPECT_TRUE(CursorCurvesShown(*tresor)) << "enlarged to " << tresor->GetDisplaySettings().step2;
        press(port::gui::kKeyRight, 3); // "Elargir"
        EXPECT_TRUE(CursorCurvesShown(*tresor)) << "widened";
        press(port::gui::kKeyLeft, 1); // "Rétrécir"
        EXPECT_TRUE(CursorCurvesShown(*tresor)) << "narrowed";
        press('1', 1); // the final curve hidden
        press('2', 1); // and the real one
        EXPECT_TRUE(CursorCurvesShown(*tresor)) << "the bank curve alone";
        press('0', 1);
        months("3");
        EXPECT_TRUE(CursorCurvesShown(*tresor)) << "three months";
        months("24");
        EXPECT_TRUE(CursorCurvesShown(*tresor)) << "24 months";
        EXPECT_TRUE(frame.ChooseMenuCommand("Fichier", kCmdClose));
        port::gui::RunDeferredCloses();
        ASSERT_EQ(mCompte->GetTresorModule(), nullptr);
    }
}

// A month from today an operation moves the balance by 300,000: the cursor placed over it by a
// click or an arrow key brings the curves at its date into view.
TEST_F(CompteTresorWindow, TheCursorPlacedByAClickOrAnArrowKeyBringsItsCurvesIntoView)
{
    bool before = false;
    const int32_t far = DayAMonthAway(before);
    AddTickedOperation(*mCompte, -300000.0, far);
    BringFinalBalanceTo(*mCompte, *mCompte->GetTotaux(), 40.0);
    VRLMFCCompteTresor* tresor = OpenTresor();
    ASSERT_NE(tresor, nullptr);
    ASSERT_TRUE(CursorCurvesShown(*tresor)) << "opened";
    ExpectCursorPlacementsToShowTheirCurves(*tresor, far, before);
}

TEST_F(CompteTresorWindow, OpensFromTheAccountMenuAndAnswersItsKeysAndMenu)
{
    VRLMFCCompteTresor* tresor = OpenTresor();
    ASSERT_NE(tresor, nullptr);
    ASSERT_NE(tresor->mChart, nullptr);
    ASSERT_NE(tresor->mHeader, nullptr);
    Str255 title;
    EXPECT_NE(tresor->GetWindow()->GetTitle(title).ToUtf8().find("(Trésorerie)"), std::string::npos);
    EXPECT_FALSE(tresor->AreSimulationsShown());
    EXPECT_FALSE(tresor->mSimuList->IsVisible());
    const uint16_t year = uint16_t(GetCurrentYear());
    EXPECT_EQ(tresor->GetZoomScale().width, (MakeDate(1, 1, uint16_t(year + 1)) - MakeDate(1, 1, year)) / 86400)
        << "the current year at one pixel a day";

    port::gui::MainFrame& frame = TheMainFrame->GetFrame();
    EXPECT_TRUE(frame.PressKey(port::gui::kKeyRight, kAccelControl));
    port::gui::RunDeferredCloses();
    EXPECT_EQ(tresor->GetDisplaySettings().step1, 2);
    EXPECT_TRUE(frame.PressKey('G', kAccelControl));
    port::gui::RunDeferredCloses();
    EXPECT_TRUE(tresor->IsGridShown());

    EXPECT_TRUE(frame.ChooseMenuCommand(Utf8("Trésorerie"), kCmdTresorSimulations));
    port::gui::RunDeferredCloses();
    EXPECT_TRUE(tresor->AreSimulationsShown());
    EXPECT_TRUE(tresor->mSimuList->IsVisible());
    EXPECT_GT(tresor->GetItems().GetCount(), 0u) << "the account's categories are listed";
    // The scroller stands above the divider at its stored height.
    EXPECT_EQ(tresor->mScroller->GetViewWindow().GetGeometry().Height(), tresor->GetDividerPosition());

    EXPECT_TRUE(frame.ChooseMenuCommand(Utf8("Trésorerie"), kCmdTresorSimulations));
    port::gui::RunDeferredCloses();
    EXPECT_FALSE(tresor->mSimuList->IsVisible());
    EXPECT_GT(tresor->mScroller->GetViewWindow().GetGeometry().Height(), tresor->GetDividerPosition())
        << "the list's room goes back";
}

TEST_F(CompteTresorWindow, TheDividerAndTheSimulationsSurviveReopening)
{
    VRLMFCCompteTresor* tresor = OpenTresor();
    ASSERT_NE(tresor, nullptr);
    tresor->ShowSimulations(true);
    tresor->SetDividerPosition(150);
    EXPECT_EQ(tresor->mScroller->GetViewWindow().GetGeometry().Height(), 150);
    EXPECT_TRUE(TheMainFrame->GetFrame().ChooseMenuCommand("Fichier", kCmdClose));
    port::gui::RunDeferredCloses();
    EXPECT_EQ(mCompte->GetTresorModule(), nullptr);

    ASSERT_TRUE(mCompte->ObeyCommand(VRLCompte::kCmdOpenTresor));
    tresor = static_cast<VRLMFCCompteTresor*>(mCompte->GetTresorModule());
    ASSERT_NE(tresor, nullptr);
    EXPECT_TRUE(tresor->AreSimulationsShown());
    EXPECT_EQ(tresor->GetDividerPosition(), 150);
    EXPECT_EQ(tresor->mScroller->GetViewWindow().GetGeometry().Height(), 150);
}

TEST_F(CompteTresorWindow, PrintsTheChartWithItsRulerToPdf)
{
    VRLMFCCompteTresor* tresor = OpenTresor();
    ASSERT_NE(tresor, nullptr);
    port::gui::ScriptedPrinters printers{{port::gui::kPdfWriterName}};
    port::gui::ScriptedPrintDialog dialog;
    port::gui::PrintDialogAnswer answer;
    answer.printer = port::gui::kPdfWriterName;
    answer.pdfFile = Disk("files/Tresorerie.pdf").string();
    dialog.Answer(answer);
    EXPECT_TRUE(TheMainFrame->GetFrame().ChooseMenuCommand("Fichier", kCmdPrint));
    const std::string text = CommandOutput("pdftotext -layout '" + answer.pdfFile + "' -");
    ASSERT_FALSE(text.empty());
    const std::string year = std::to_string(GetCurrentYear());
    for (const std::string& whole :
         {std::string("Compte chèque Madame"), std::string("Solde en banque : 984,10"), std::string("Janvier"),
          year, std::string("Page 1/1")})
        EXPECT_NE(text.find(whole), std::string::npos) << whole << "\n" << text;
}

// A double click on a row's "S" switches the item on, keeping its state in one SIMU record; a
// second one switches it off again.
TEST_F(CompteTresorWindow, ADoubleClickOnTheFirstColumnSwitchesAnItem)
{
    VRLMFCCompteTresor* tresor = OpenTresor();
    ASSERT_NE(tresor, nullptr);
    EXPECT_TRUE(TheMainFrame->GetFrame().ChooseMenuCommand(Utf8("Trésorerie"), kCmdTresorSimulations));
    port::gui::RunDeferredCloses();
    ASSERT_GT(tresor->GetItems().GetCount(), 0u);
    const int16_t before = mCompte->GetSimulationsSet().Count();
    port::gui::ViewWindow& list = tresor->mSimuList->GetControl().Window();
    const int32_t y = tresor->mSimuList->GetRowHeight() / 2;
    for (bool on : {true, false}) {
        list.SendMouseDown(port::gui::kMouseLeft, false, 5, y);
        list.SendMouseDown(port::gui::kMouseLeft, true, 5, y);
        port::gui::RunDeferredCloses();
        EXPECT_EQ(tresor->GetItems().GetItem(1).enabled != 0, on);
        EXPECT_EQ(mCompte->GetSimulationsSet().Count(), before + 1);
    }
}

// The corner box's menu lists the columns: choosing "À partir du" shows it; "Présentation
// d'origine" hides it again.
TEST_F(CompteTresorWindow, TheCornerMenuShowsAndResetsTheColumns)
{
    VRLMFCCompteTresor* tresor = OpenTresor();
    ASSERT_NE(tresor, nullptr);
    tresor->ShowSimulations(true);
    VRLTresorSimuHeaderView& header = *tresor->mSimuHeader;
    const int16_t from = header.IndexOfId(kSimuColumnFrom);
    ASSERT_GT(from, 0);
    EXPECT_FALSE(header.IsColumnVisible(from));
    port::gui::ViewWindow& corner = tresor->mSimuDisplay->GetViewWindow();
    // Columns in order S, Libellé, Type, À partir du...: the fourth item.
    mUser.ChooseMenu({4});
    corner.SendMouseDown(port::gui::kMouseLeft, false, 5, 5);
    port::gui::RunDeferredCloses();
    EXPECT_TRUE(header.IsColumnVisible(header.IndexOfId(kSimuColumnFrom)));
    // Seven columns, a separator, then "Présentation d'origine".
    mUser.ChooseMenu({9});
    corner.SendMouseDown(port::gui::kMouseLeft, false, 5, 5);
    port::gui::RunDeferredCloses();
    EXPECT_FALSE(header.IsColumnVisible(header.IndexOfId(kSimuColumnFrom)));
}

// "Nouvelle simulation..." opens the simulation dialog: cancelled it adds nothing; accepted, the
// new simulation is listed enabled and its amounts are in the simulation curve.
TEST_F(CompteTresorWindow, ANewSimulationIsListedEnabledAndProjected)
{
    VRLMFCCompteTresor* tresor = OpenTresor();
    ASSERT_NE(tresor, nullptr);
    port::gui::MainFrame& frame = TheMainFrame->GetFrame();
    EXPECT_TRUE(frame.ChooseMenuCommand(Utf8("Trésorerie"), kCmdTresorSimulations));
    port::gui::RunDeferredCloses();
    const uint32_t items = tresor->GetItems().GetCount();
    const int32_t points = int32_t(tresor->GetSimulationCurve().GetCount());

    constexpr int32_t kSimulationDialog = 1003, kOk = 1, kCancel = 2;
    static constexpr int32_t kFormula = 30;
    mUser.In(kSimulationDialog).Hit(kCancel);
    EXPECT_TRUE(frame.ChooseMenuCommand(Utf8("Trésorerie"), kCmdTresorNewSimulation));
    port::gui::RunDeferredCloses();
    EXPECT_EQ(tresor->GetItems().GetCount(), items);

    mUser.In(kSimulationDialog)
        .Check([] { port::gui::DialogWindow::Active()->SetControlText(kFormula, "100"); })
        .Hit(kFormula)
        .Hit(kOk);
    EXPECT_TRUE(frame.ChooseMenuCommand(Utf8("Trésorerie"), kCmdTresorNewSimulation));
    port::gui::RunDeferredCloses();
    ASSERT_EQ(tresor->GetItems().GetCount(), items + 1);
    const TresorSimuDataItem added = tresor->GetItems().GetItem(items + 1);
    EXPECT_EQ(added.kind, kSimuItemSimulation);
    EXPECT_EQ(added.enabled, 1);
    EXPECT_GT(int32_t(tresor->GetSimulationCurve().GetCount()), points);
}
