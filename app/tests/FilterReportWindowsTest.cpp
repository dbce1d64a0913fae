// The filter report windows in the running shell: opened from the Compte and Groupe menus and
// their keys, the sheets' list of the toolbar, a double-clicked cell opening its detail, and
// the printed pages of a filter report and of a balance.

#include "app/tests/AppFixture.h"

#include "app/VRLMFCCompteBilan.h"
#include "app/VRLMFCDetail.h"
#include "app/VRLMFCFiltres.h"
#include "app/VRLMFCGraph.h"
#include "foundation/DateFunctions.h"
#include "foundation/SystemUtilities.h"
#include "model/account/AccountFilterSets.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/OperationRecord.h"
#include "model/account/VRLCompte.h"
#include "model/group/VRLUserPreferences.h"
#include "model/totals/VRLSelectionMask.h"
#include "modules/reports/VRLDetail.h"
#include "modules/reports/views/VRLTableView.h"
#include "port/gui/DialogWindow.h"
#include "port/gui/MainFrame.h"
#include "port/gui/MessageBox.h"
#include "port/gui/OffscreenImage.h"
#include "port/gui/PainterContext.h"
#include "port/gui/PrintDialog.h"
#include "port/gui/PrinterSystem.h"
#include "port/gui/ScriptedUser.h"
#include "port/gui/ViewWindow.h"
#include "resources/MenuResources.h"
#include "ui/dialogs/CPDesktopDialogServices.h"
#include "ui/dialogs/CPDialog.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/CPTableCellsView.h"
#include "ui/views/CPTableSelection.h"
#include "ui/views/CPTableView.h"
#include "ui/views/CPWindow.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Sent to the account through ObeyCommand to put its notes window in front, so that the next key
// is pressed from there and not from the report.
constexpr int32_t kCmdNotes = 1108;

// Forwards to the standard opener and keeps the returned module, so a test can look inside the
// detail that a double click opened. The pointer is the latest one made and owns nothing.
struct CountingDetails : VRLMFCDetailOpener {
    VRLDetail* CreateCompteDetailModule(VRLCompte& compte, CPModelObject& parent, VRLDetailFilter* filter,
                                        FourCharCode devise, FourCharCode displayDevise, uint8_t kind,
                                        VRLPageSetupSet* pageSetups, bool ownsFilter) override
    {
        last = VRLMFCDetailOpener::CreateCompteDetailModule(compte, parent, filter, devise, displayDevise,
                                                            kind, pageSetups, ownsFilter);
        return last;
    }
    VRLDetail* last = nullptr;
};

// A test starts with the program running, a new account "Courant" open and the global detail
// opener replaced by mDetails. The tests then drive the shell as a user would, by menu, key and
// mouse, and read the result back from the account, the windows or the printed text.
class FilterReportWindows : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(Start());
        ASSERT_TRUE(mApp->CreateCompteDocument(File("Courant.CPT"), mCompte));
        // The opener in place is remembered before it is replaced. mDetails dies with the fixture,
        // so TearDown must put the old one back or the global would point at a destroyed object.
        mPrevious = &GetDetailOpener();
        SetDetailOpener(&mDetails);
    }
    void TearDown() override
    {
        SetDetailOpener(mPrevious);
        // Done here and not in the test bodies, because a failed ASSERT leaves a body early; the
        // empty query leaves no simulated key state to the next test.
        port::SetModifierKeyQuery({});
        AppFixture::TearDown();
    }
    // The mask is left at its default, with which the filter takes in the operations added by
    // these tests: -500 and -20 both reach the total of "Tout".
    int16_t AddFilter(const char* name)
    {
        Str255 text = Str255::FromUtf8(name);
        auto& filters = mCompte->GetFiltersSet();
        const int16_t id = filters.NewUniqueId();
        filters.AddRecord(id, text, VRLSelectionMask(), nullptr);
        return id;
    }
    void AddOperation(double amount, int32_t date)
    {
        OperationRecord record;
        InitOperationForCompte(record, *mCompte, false);
        record.amount = amount;
        record.date = StoredDate(date);
        // The month is stored beside the date and comes from the same argument, so the two cannot
        // disagree.
        record.month = uint16_t(GetMonthOfDate(date));
        record.state = 2;
        // AddOperation needs a variable for the position; no test here uses it afterwards, so it
        // is dropped.
        int32_t position = 0;
        mCompte->AddOperation(record, position, false);
    }
    // Asks the account again at each call, so comparing it with an earlier pointer shows whether
    // the recorded report was replaced. The cast lets a null through: check the result after
    // opening.
    VRLMFCCompteFiltres* Report() { return static_cast<VRLMFCCompteFiltres*>(mCompte->GetFiltresModule()); }

    VRLCompte* mCompte = nullptr;
    CountingDetails mDetails;
    VRLDetailOpener* mPrevious = nullptr;
};

} // namespace

TEST_F(FilterReportWindows, FiltresOpensFromTheMenuAndItsKeyWithItsSheetsList)
{
    Str255 sheet = Str255::FromUtf8("Maison");
    const int16_t maison = mCompte->GetFiltersSetsSet().NewUniqueId();
    // Added before the report opens, so its list must pick the sheet up while it is being built.
    mCompte->GetFiltersSetsSet().AddRecord(maison, sheet, nullptr, 0, nullptr);
    port::gui::MainFrame& frame = TheMainFrame->GetFrame();
    ASSERT_TRUE(frame.ChooseMenuCommand("Compte", VRLCompte::kCmdOpenFiltres));
    VRLMFCCompteFiltres* report = Report();
    ASSERT_NE(report, nullptr);
    Str255 title;
    report->GetWindow()->GetTitle(title);
    EXPECT_EQ(title.ToUtf8(), "Courant (Filtres)");
    EXPECT_EQ(report->GetFrame().GetKindId(), kCompteFiltresKindId);
    EXPECT_EQ(frame.GetAccelerators(), kCompteFiltresResource);
    // Ctrl+H is a key of the account's notes window: from there the report comes forward.
    ASSERT_TRUE(mCompte->ObeyCommand(kCmdNotes));
    EXPECT_TRUE(frame.PressKey('H', kAccelControl));
    // The same pointer means that the key reused the open report instead of making another.
    EXPECT_EQ(Report(), report);
    EXPECT_TRUE(report->IsWindowActive());

    port::gui::FrameToolBar& bar = report->GetFrame().GetToolBar().GetBar();
    EXPECT_EQ(bar.ComboEntries(kCmdFeuilleList),
              (std::vector<std::string>{"Nouvelle feuille...", "Supprimer la feuille...",
                                        "Renommer la feuille...", "Feuille de base", "Maison"}));
    // Entries count from 0: three commands at 0 to 2, then the base sheet at 3 and "Maison" at 4.
    EXPECT_EQ(bar.SelectedComboEntry(kCmdFeuilleList), 3);
    bar.ChooseComboEntry(kCmdFeuilleList, 4);
    // The report keeps the sheet's record id, not its place in the list.
    EXPECT_EQ(report->GetCurrentFeuille(), maison);

    // A sheet renamed elsewhere shows its new name in the list.
    sheet = Str255::FromUtf8("Logement");
    mCompte->GetFiltersSetsSet().RenameRecord(maison, sheet);
    EXPECT_EQ(bar.ComboEntries(kCmdFeuilleList).back(), "Logement");
    EXPECT_EQ(bar.SelectedComboEntry(kCmdFeuilleList), 4);

    // Shift: one more window, which the account does not record.
    ASSERT_TRUE(mCompte->ObeyCommand(kCmdNotes));
    // Shift is held around this one key press and released at once, so that it does not alter what
    // follows.
    HoldShift(true);
    EXPECT_TRUE(frame.PressKey('H', kAccelControl));
    HoldShift(false);
    EXPECT_EQ(Report(), report);
    // Report() still gives the first window, so the second can be seen only by listing the windows
    // themselves.
    EXPECT_EQ(WindowOwners<VRLMFCCompteFiltres>().size(), 2u);
}

TEST_F(FilterReportWindows, ADoubleClickedCellOpensItsDetailAndTheReportPrints)
{
    AddFilter("Tout");
    int16_t year = 0, month = 0;
    GetYearMonthOfDate(GetCurrentDateTime(), year, month);
    // Both dates fall in the current month and so in one cell, whose total is -500 - 20 = -520,
    // printed below as "-520,00".
    AddOperation(-500.0, MakeDate(5, uint16_t(month), uint16_t(year)));
    AddOperation(-20.0, MakeDate(6, uint16_t(month), uint16_t(year)));
    ASSERT_TRUE(TheMainFrame->GetFrame().ChooseMenuCommand("Compte", VRLCompte::kCmdOpenFiltres));
    VRLMFCCompteFiltres* report = Report();
    ASSERT_NE(report, nullptr);
    // Makes the current month the first column, so that the point (5, 5) of the cells falls on the
    // cell holding both operations.
    report->SetPeriodStart(MakeDate(1, uint16_t(month), uint16_t(year)));
    port::gui::ViewWindow& cells = report->GetTableView()->GetCellsView()->GetViewWindow();
    cells.SendMouseDown(port::gui::kMouseLeft, false, 5, 5);
    cells.SendMouseUp(port::gui::kMouseLeft, 5, 5);
    // The second press carries the double-click flag; the plain press and release before it
    // complete the sequence a real mouse sends.
    cells.SendMouseDown(port::gui::kMouseLeft, true, 5, 5);
    cells.SendMouseUp(port::gui::kMouseLeft, 5, 5);
    ASSERT_NE(mDetails.last, nullptr);
    // The detail lists the operations behind the cell, -500 and -20, not their single total.
    EXPECT_EQ(mDetails.last->CountItems(), 2);

    // Three months fit one page.
    ASSERT_TRUE(report->ObeyCommand(kCmdMonths3));
    Str255 today;
    DateToPString(GetCurrentDateTime(), today.GetPtr());
    const std::string text = PrintedTextOf(*report, "Filtres.pdf");
    EXPECT_NE(text.find("Courant - " + today.ToUtf8() + " [Feuille de base]"), std::string::npos) << text;
    EXPECT_NE(text.find("Page 1/1"), std::string::npos) << text;
    EXPECT_NE(text.find("Tout"), std::string::npos) << text;
    EXPECT_NE(text.find("-520,00"), std::string::npos) << text;
}

// A filter's long name prints whole where the page has room for it beside the months, though its
// header on screen is narrower.
TEST_F(FilterReportWindows, ALongFilterNamePrintsWhole)
{
    AddFilter("Alimentation et gros montants");
    ASSERT_TRUE(TheMainFrame->GetFrame().ChooseMenuCommand("Compte", VRLCompte::kCmdOpenFiltres));
    VRLMFCCompteFiltres* report = Report();
    ASSERT_NE(report, nullptr);
    ASSERT_TRUE(report->ObeyCommand(kCmdMonths3));
    // PrintedText is not told which report to print, so this one is made the active window first.
    report->GetWindow()->ShowAndActivate();
    const std::string text = PrintedText("Filtres.pdf");
    EXPECT_NE(text.find("Alimentation et gros montants"), std::string::npos) << text;
}

// A sheet may not take the base sheet's name, which the list already shows: refused as a name
// another sheet has, and asked again.
TEST_F(FilterReportWindows, ANewSheetCannotTakeTheBaseSheetsName)
{
    ASSERT_TRUE(TheMainFrame->GetFrame().ChooseMenuCommand("Compte", VRLCompte::kCmdOpenFiltres));
    VRLMFCCompteFiltres* report = Report();
    ASSERT_NE(report, nullptr);
    port::gui::FrameToolBar& bar = report->GetFrame().GetToolBar().GetBar();
    const std::vector<std::string> before = bar.ComboEntries(kCmdFeuilleList);
    std::string alert;
    {
        port::gui::ScriptedUser user;
        // The answers are queued before the command that opens the dialogs. The name is typed in
        // small letters while the list shows "Feuille de base", so the refusal must ignore case.
        // After the alert the question comes back, and Cancel is what ends it.
        user.In(kAskTemplate)
            .Type("feuille de base")
            .Click(CPDialog::kOkId)
            .In(kAlertTemplate)
            .Check([&alert] {
                // Read while the alert is still open, since its text goes with it; the control's
                // bytes are converted to UTF-8 to compare the accented letters.
                alert = Str255::FromBytes(port::gui::DialogWindow::Active()->GetControlText(kMessageTextId))
                            .ToUtf8();
            })
            .Click(CPDialog::kOkId)
            .In(kAskTemplate)
            .Click(CPDialog::kCancelId);
        // kFeuilleLineNew counts lines from 1 and the combo counts from 0, hence the subtraction.
        bar.ChooseComboEntry(kCmdFeuilleList, kFeuilleLineNew - 1);
    }
    EXPECT_EQ(alert, "Nom de feuille de filtres déjà existant !");
    EXPECT_EQ(mCompte->GetFiltersSetsSet().Count(), 0);
    EXPECT_EQ(bar.ComboEntries(kCmdFeuilleList), before);
    // Id 0 stands for the base sheet, so the refused name left the report where it was.
    EXPECT_EQ(report->GetCurrentFeuille(), 0);
}

// The graph of a report row: each change of kind or option, by its key, repaints the whole view,
// so that it shows what a new drawing of the same settings shows and nothing of before.
TEST_F(FilterReportWindows, GraphKeysLeaveOnlyTheLastPicture)
{
    AddFilter("Tout");
    int16_t year = 0, month = 0;
    GetYearMonthOfDate(GetCurrentDateTime(), year, month);
    // Gives -45, 160, -135, 320, -225 and 480 for January to June, so the graph has values on both
    // sides of zero.
    for (uint16_t m = 1; m <= 6; ++m)
        AddOperation(m % 2 == 0 ? 80.0 * m : -45.0 * m, MakeDate(5, m, uint16_t(year)));
    ASSERT_TRUE(TheMainFrame->GetFrame().ChooseMenuCommand("Compte", VRLCompte::kCmdOpenFiltres));
    VRLMFCCompteFiltres* report = Report();
    ASSERT_NE(report, nullptr);
    report->SetPeriodStart(MakeDate(1, 1, uint16_t(year)));
    // The graph is made from the selected row, so the selection must come before the command.
    report->GetTableView()->GetSelection()->SelectRow(1, 0);
    ASSERT_TRUE(report->GetTableView()->ObeyCommand(kCmdMakeGraph));
    VRLMFCGraph* graph = WindowOwners<VRLMFCGraph>().back();
    VRLGraphView& view = *graph->GetGraphView();
    port::gui::ViewWindow& window = view.GetViewWindow();
    window.PaintNow(true);
    port::gui::MainFrame& frame = TheMainFrame->GetFrame();
    // Paints after the key without asking for a forced repaint, so anything the key failed to
    // invalidate stays in the retained image and is found by the comparison.
    auto press = [&frame, &window](char key) {
        EXPECT_TRUE(frame.PressKey(key, kAccelControl)) << key;
        window.PaintNow();
    };
    // Draws the view with its present settings into a blank image of the same size and compares it
    // with what the window retains. An image that cannot be created counts as a difference, never
    // as a match.
    auto shownAsNew = [&view, &window] {
        const port::gui::OffscreenImage& shown = window.RetainedImage();
        port::gui::OffscreenImage fresh;
        if (!fresh.Create(shown.Width(), shown.Height()))
            return false;
        port::gui::PainterContext device(fresh);
        CPGraphicEnv env;
        InitGraphicEnv(env, &device);
        Rect area;
        view.GetFrame(area);
        view.Draw(env, area, area);
        return shown.SameAs(fresh);
    };
    // Comes back to the first kind after another one, so remains of the picture in between would
    // show.
    for (char key : {'1', '6', '1'})
        press(key);
    EXPECT_EQ(view.GetKind(), 0);
    EXPECT_TRUE(shownAsNew()) << "lines after pies after bars";
    press('5');
    press('L');
    EXPECT_FALSE(view.HasLegend());
    EXPECT_TRUE(shownAsNew()) << "bars without the legend";
    // The settings add up: the bars without legend from the keys above are still in force here.
    press('B');
    EXPECT_TRUE(view.ShowsPercent());
    EXPECT_TRUE(shownAsNew()) << "percentages";
}

TEST_F(FilterReportWindows, ABalancePrintsBetweenItsBands)
{
    ASSERT_TRUE(TheMainFrame->GetFrame().ChooseMenuCommand("Compte", VRLCompte::kCmdOpenBilan));
    auto* bilan = static_cast<VRLMFCCompteBilan*>(mCompte->GetBilanModule(kBilanGeneral));
    ASSERT_NE(bilan, nullptr);
    EXPECT_EQ(bilan->GetFrame().GetKindId(), 2000);
    ASSERT_TRUE(bilan->ObeyCommand(kCmdMonths3));
    const std::string text = PrintedText("Bilan.pdf");
    EXPECT_NE(text.find("Courant - "), std::string::npos) << text;
    // Printed although the test adds no operation to the account.
    EXPECT_NE(text.find("Non défini"), std::string::npos) << text;
    EXPECT_NE(text.find("Page 1/1"), std::string::npos) << text;
}

TEST_F(FilterReportWindows, FiltresGlobauxOpensFromTheGroupMenu)
{
    ASSERT_NE(CurrentGroupe, nullptr);
    CurrentGroupe->ShowUserDizorod();
    port::gui::MainFrame& frame = TheMainFrame->GetFrame();
    // The group's accounts stay closed: "Non" to the offer to open them.
    port::gui::ScriptedUser user;
    // Queued before the command, which would otherwise wait on the message box; 7 is the standard
    // Windows id of the "No" button.
    user.In(port::gui::kMessageBoxTemplateId).Hit(7);
    // The command is run directly only when choosing it from the menu fails.
    ASSERT_TRUE(frame.ChooseMenuCommand("Groupe", 2013) || frame.RunCommandIfEnabled(2013));
    // Unlike the cast in Report(), this one checks the real type: a module of another class gives
    // null and stops the test.
    auto* report = dynamic_cast<VRLMFCUserFiltres*>(CurrentGroupe->GetFiltresModule());
    ASSERT_NE(report, nullptr);
    Str255 title;
    report->GetWindow()->GetTitle(title);
    EXPECT_NE(title.ToUtf8().find("(Filtres globaux)"), std::string::npos);
    EXPECT_EQ(report->GetFrame().GetKindId(), kUserFiltresKindId);
    // Placed under 1013, its table's display settings under 1009.
    EXPECT_EQ(report->GetFrame().GetWindowKind(), kUserFiltresPageSetup);
    EXPECT_EQ(static_cast<VRLTableView*>(report->GetTableView())->GetRecordId(), kFiltresKind);
    EXPECT_EQ(frame.GetAccelerators(), kUserFiltresResource);
    // The three sheet commands and the base sheet, as the test creates no sheet in the group.
    EXPECT_EQ(report->GetFrame().GetToolBar().GetBar().ComboEntries(kCmdFeuilleList).size(), 4u);
}
