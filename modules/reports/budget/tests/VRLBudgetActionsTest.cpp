// The budget's undoable edits in a table view: values and formulas applied to the selection,
// copies along a line, pastes from the clipboard, and undo and redo of each.

#include "modules/reports/budget/VRLBudgetActions.h"
#include "foundation/CPActionHandler.h"
#include "foundation/CPHandleStream.h"
#include "foundation/CPScriptedDialogServices.h"
#include "foundation/CPStreamResourceStorage.h"
#include "foundation/CPTabCrStream.h"
#include "foundation/ClipboardFunctions.h"
#include "foundation/MemoryHandles.h"
#include "foundation/SystemUtilities.h"
#include "model/account/AccountResourceSets.h"
#include "model/group/VRLUserPostesSet.h"
#include "modules/reports/budget/VRLUserBudgetEditField.h"
#include "modules/reports/budget/tests/BudgetFixture.h"
#include "modules/reports/views/VRLTableView.h"
#include "port/gui/DialogWindow.h"
#include "port/gui/EditControl.h"
#include "port/gui/ScriptedUser.h"
#include "port/gui/ViewWindow.h"
#include "ui/views/CPTableHeaderView.h"
#include "ui/views/CPTableSelection.h"
#include "ui/views/CPTableTopLeft.h"
#include "ui/views/CPTableTopLeftView.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

namespace {

constexpr uint16_t kYear = 2024;

class BudgetActions : public BudgetFixture {
protected:
    void SetUp() override
    {
        BudgetFixture::SetUp();
        loyer = AddPoste("Logement", "Loyer");
        courses = AddPoste("Vie courante", "Courses");
        Open(MakeDate(1, 1, kYear), 12);
        mBudget->SetDisplayMode(1);
    }
    // The views of one budget window over its module: grid, headers and edit field.
    struct Window {
        // Permuted shows the months down and the budget lines across.
        void Show(VRLUserBudget& budget, VRLTablePrefsSet& settings, bool permuted)
        {
            const port::gui::DeviceRect all{0, 0, 900, 400};
            top = std::make_unique<port::gui::ViewWindow>(nullptr, all, nullptr);
            view = std::make_unique<VRLTableView>(&budget, &budget.GetTable(), &settings, kBudgetModuleId,
                                                  nullptr, top.get(), all, 1);
            port::gui::ViewWindow* window = &view->GetViewWindow();
            topLeft = std::make_unique<CPTableTopLeft>(&budget.GetTable());
            corner = std::make_unique<CPTableTopLeftView>(view.get(), topLeft.get(), window, all, 2);
            CPTableHeader* across = permuted ? static_cast<CPTableHeader*>(&budget.GetRows())
                                             : static_cast<CPTableHeader*>(&budget.GetColumns());
            CPTableHeader* down = permuted ? static_cast<CPTableHeader*>(&budget.GetColumns())
                                           : static_cast<CPTableHeader*>(&budget.GetRows());
            columnHeader = std::make_unique<CPTableHeaderView>(view.get(), kColumnHeaderOrientation, across,
                                                               window, all, 3);
            rowHeader =
                std::make_unique<CPTableHeaderView>(view.get(), kRowHeaderOrientation, down, window, all, 4);
            cells = std::make_unique<VRLTableCellsView>(&budget.GetTable(), view.get(), window, all, 5);
            view->FinishSetup();
            budget.SetTableView(view.get());
            field = std::make_unique<VRLUserBudgetEditField>(budget);
            field->Create(window, port::gui::DeviceRect{0, 0, 340, 24});
        }
        void Close(VRLUserBudget* budget)
        {
            if (budget != nullptr)
                budget->SetTableView(nullptr);
            field.reset();
            cells.reset();
            rowHeader.reset();
            columnHeader.reset();
            corner.reset();
            view.reset();
            top.reset();
            topLeft.reset();
        }
        std::string FieldText()
        {
            Str255 text;
            return field->GetText(text).ToUtf8();
        }

        std::unique_ptr<CPTableTopLeft> topLeft;
        std::unique_ptr<port::gui::ViewWindow> top;
        std::unique_ptr<VRLTableView> view;
        std::unique_ptr<CPTableTopLeftView> corner;
        std::unique_ptr<CPTableHeaderView> columnHeader;
        std::unique_ptr<CPTableHeaderView> rowHeader;
        std::unique_ptr<VRLTableCellsView> cells;
        std::unique_ptr<VRLUserBudgetEditField> field;
    };

    void TearDown() override
    {
        mFirst.Close(mBudget.get());
        mAction.reset();
        BudgetFixture::TearDown();
    }
    void Show(bool permuted = false) { mFirst.Show(*mBudget, mSettings, permuted); }
    std::string FieldText() { return mFirst.FieldText(); }
    bool Enabled(int32_t command)
    {
        bool enabled = false, checked = false;
        mBudget->FindCommandStatus(command, &enabled, &checked);
        return enabled;
    }
    bool Checked(int32_t command)
    {
        bool enabled = false, checked = false;
        mBudget->FindCommandStatus(command, &enabled, &checked);
        return checked;
    }
    std::pair<int, int> Start()
    {
        uint16_t month = 0, year = 0;
        mBudget->GetPeriod().GetStartMonth(month, year);
        return {month, year};
    }
    std::pair<int, int> End()
    {
        uint16_t month = 0, year = 0;
        mBudget->GetPeriod().GetEndMonth(month, year);
        return {month, year};
    }
    double Budget(int16_t poste, uint16_t month) { return Totaux().GetBudgetAmount(poste, month, kYear); }
    std::string Formula(int16_t poste, uint16_t month)
    {
        return ReadBudgetCellFormula(*mGroupe, poste, int16_t(month), int16_t(kYear)).formula.ToUtf8();
    }
    bool Apply(const std::string& text)
    {
        VRLBudgetApplyAction* action =
            new VRLBudgetApplyAction(*mBudget, Table(), *mView, Str255::FromUtf8(text));
        mAction.reset(action);
        return action->Do();
    }
    bool Copy(bool leftward, bool toTheEnd)
    {
        auto* action = new VRLBudgetCopyAction(*mBudget, Table(), *mView, leftward, toTheEnd);
        mAction.reset(action);
        return action->Do();
    }
    bool Paste(const std::string& text)
    {
        const Str255 windows = Str255::FromUtf8(text);
        PutClipboardData(kClipboardTypeText, windows.GetPtr() + 1, windows.GetLength());
        auto* action = new VRLBudgetPasteAction(*mBudget, Table(), *mView);
        mAction.reset(action);
        return action->Do();
    }
    CPTableSelection& Selection() { return *mView->GetSelection(); }

    int16_t loyer = 0;
    int16_t courses = 0;
    CPScriptedDialogServices mDialogs;
    std::unique_ptr<CPAction> mAction;
    CPHandleStream mStream{true, true};
    CPStreamResourceStorage mStorage{mStream};
    VRLTablePrefsSet mSettings{mStorage};
    Window mFirst;
    std::unique_ptr<CPTableTopLeft>& mTopLeft = mFirst.topLeft;
    std::unique_ptr<port::gui::ViewWindow>& mTop = mFirst.top;
    std::unique_ptr<VRLTableView>& mView = mFirst.view;
    std::unique_ptr<CPTableTopLeftView>& mCorner = mFirst.corner;
    std::unique_ptr<CPTableHeaderView>& mColumnHeader = mFirst.columnHeader;
    std::unique_ptr<CPTableHeaderView>& mRowHeader = mFirst.rowHeader;
    std::unique_ptr<VRLTableCellsView>& mCells = mFirst.cells;
    std::unique_ptr<VRLUserBudgetEditField>& mField = mFirst.field;
};

} // namespace

TEST_F(BudgetActions, FormulaAppliedToTheSelectionThenUndoneWithItsFormulas)
{
    Show();
    for (uint16_t month = 1; month <= 3; ++month)
        Totaux().SetBudgetAmount(loyer, month, kYear, 100.0);
    Selection().SelectColumn(1, 0);
    Selection().SelectColumn(2, kModifierControl);
    Selection().SelectColumn(3, kModifierControl);
    EXPECT_TRUE(Apply("Budgété()*1,05"));
    for (uint16_t month = 1; month <= 3; ++month) {
        EXPECT_DOUBLE_EQ(Budget(loyer, month), 105.0);
        EXPECT_EQ(Formula(loyer, month), "Budgété()*1,05");
    }
    EXPECT_TRUE(mAction->Undo());
    EXPECT_DOUBLE_EQ(Budget(loyer, 2), 100.0);
    EXPECT_EQ(Formula(loyer, 2), "");
    EXPECT_TRUE(mAction->Redo());
    EXPECT_DOUBLE_EQ(Budget(loyer, 2), 105.0);
    EXPECT_EQ(Formula(loyer, 2), "Budgété()*1,05");

    // A plain number removes the formula.
    EXPECT_TRUE(Apply("500"));
    EXPECT_DOUBLE_EQ(Budget(loyer, 3), 500.0);
    EXPECT_EQ(Formula(loyer, 3), "");
}

TEST_F(BudgetActions, RealiseCountsTheStatesShown)
{
    MemoryCompte& courant = AddCompte("Courant");
    AddOperation(courant, "Loyer", -100.0, 1, kYear, kStatePrevu);
    AddOperation(courant, "Loyer", -20.0, 1, kYear, kStateEngage);
    AddOperation(courant, "Loyer", -3.0, 1, kYear, kStatePointe);
    Show();
    mBudget->SetShownStates(true, false, true);
    Selection().SelectCell(1, 1, 0);
    Apply("Réalisé()");
    EXPECT_DOUBLE_EQ(Budget(loyer, 1), -103.0);
}

TEST_F(BudgetActions, FormulaErrorsChangeNothing)
{
    Show();
    Totaux().SetBudgetAmount(loyer, 1, kYear, 100.0);
    Selection().SelectCell(1, 1, 0);
    Apply("12#");
    EXPECT_DOUBLE_EQ(Budget(loyer, 1), 100.0);
    ASSERT_EQ(mDialogs.CallsOf(CPDialogCallKind::kAlert).size(), 1u);
    EXPECT_EQ(
        mDialogs.CallsOf(CPDialogCallKind::kAlert)[0].text,
        "«\u00A012#\u00A0» ne se lit pas dans un montant : tapez un nombre (-1 234,56), suivi au besoin "
        "d'une devise (12,50 €), ou une formule (12,50*2 ; une fonction suivie de ses parenthèses).");

    // A formula too long to keep is refused before any cell changes.
    const std::string longFormula = "1+" + std::string(62, '1');
    EXPECT_FALSE(Apply(longFormula));
    EXPECT_DOUBLE_EQ(Budget(loyer, 1), 100.0);
    EXPECT_EQ(mDialogs.CallsOf(CPDialogCallKind::kError).size(), 1u);
}

TEST_F(BudgetActions, CopyToTheEndThenUndoAndRedo)
{
    Show();
    Totaux().SetBudgetAmount(loyer, 10, kYear, 40.0);
    WriteBudgetCellFormula(*mGroupe, loyer, 10, int16_t(kYear), Str255::FromUtf8("20*2"));
    Totaux().SetBudgetAmount(loyer, 11, kYear, 7.0);
    WriteBudgetCellFormula(*mGroupe, loyer, 11, int16_t(kYear), Str255::FromUtf8("3+4"));
    Selection().SelectCell(10, 1, 0);
    EXPECT_TRUE(Copy(false, true));
    EXPECT_DOUBLE_EQ(Budget(loyer, 12), 40.0);
    EXPECT_EQ(Formula(loyer, 11), "20*2");
    EXPECT_TRUE(mAction->Undo());
    EXPECT_DOUBLE_EQ(Budget(loyer, 11), 7.0);
    EXPECT_EQ(Formula(loyer, 11), "3+4");
    EXPECT_DOUBLE_EQ(Budget(loyer, 12), 0.0);
    EXPECT_EQ(Formula(loyer, 12), "");
    EXPECT_TRUE(mAction->Redo());
    EXPECT_DOUBLE_EQ(Budget(loyer, 11), 40.0);
    EXPECT_EQ(Formula(loyer, 12), "20*2");

    // Leftward from the first month: nothing to undo.
    Selection().SelectCell(1, 1, 0);
    EXPECT_FALSE(Copy(true, false));
}

TEST_F(BudgetActions, PermutedCopyRunsAlongTheBudgetLinesOfAMonth)
{
    Show(true);
    Totaux().SetBudgetAmount(loyer, 4, kYear, 12.0);
    Selection().SelectCell(1, 4, 0); // budget line 1 across, April down
    EXPECT_TRUE(Copy(false, false));
    EXPECT_DOUBLE_EQ(Budget(courses, 4), 12.0);
    EXPECT_DOUBLE_EQ(Budget(loyer, 5), 0.0);
}

TEST_F(BudgetActions, PasteIntoACellARowAndAColumn)
{
    Show();
    Selection().SelectCell(2, 1, 0);
    EXPECT_TRUE(Paste("1 234,50"));
    EXPECT_DOUBLE_EQ(Budget(loyer, 2), 1234.5);
    EXPECT_FALSE(Paste("loyer"));
    EXPECT_DOUBLE_EQ(Budget(loyer, 2), 1234.5);

    // The budget's own row copy: its title, its values, one line end.
    Selection().SelectRow(2, 0);
    EXPECT_TRUE(Paste("Courses\t10,00\t\t30,00\r\n"));
    EXPECT_DOUBLE_EQ(Budget(courses, 1), 10.0);
    EXPECT_DOUBLE_EQ(Budget(courses, 3), 30.0);
    // A column: its title skipped, then one value a line.
    Selection().SelectColumn(5, 0);
    EXPECT_TRUE(Paste("Mai 24\r\n5\r\n6\r\n"));
    EXPECT_DOUBLE_EQ(Budget(loyer, 5), 5.0);
    EXPECT_DOUBLE_EQ(Budget(courses, 5), 6.0);
    // Several lines and fields onto one cell: nothing changes.
    Selection().SelectCell(1, 1, 0);
    EXPECT_FALSE(Paste("1\t2\r\n3\t4\r\n"));
    EXPECT_DOUBLE_EQ(Budget(loyer, 1), 0.0);
}

TEST_F(BudgetActions, EditFieldShowsTheFormulaOrTheCommonAmount)
{
    Show();
    for (uint16_t month = 1; month <= 3; ++month)
        Totaux().SetBudgetAmount(loyer, month, kYear, 100.0);
    Totaux().SetBudgetAmount(courses, 1, kYear, 100.0);
    Selection().SelectColumn(1, 0); // loyer, courses: 100 each; the Total row counts 0
    mBudget->UpdateEditField();
    EXPECT_EQ(FieldText(), "");
    Selection().SelectCell(1, 1, 0); // the view announces its selection
    EXPECT_EQ(FieldText(), "100,00");
    Totaux().SetBudgetAmount(loyer, 2, kYear, 120.0);
    Selection().SelectRow(1, 0); // 100, 120, 100, then zeros
    mBudget->UpdateEditField();
    EXPECT_EQ(FieldText(), "");

    // Enter applies the text and never reaches the field; the formula shows again.
    Selection().SelectCell(3, 1, 0);
    mField->SetText(Str255::FromUtf8("Budgété()*1,05"));
    EXPECT_FALSE(mField->AcceptKey('\r', 0));
    EXPECT_DOUBLE_EQ(Budget(loyer, 3), 105.0);
    EXPECT_FALSE(mField->AcceptKey(3, 0));
    EXPECT_TRUE(mField->AcceptKey('a', 0));
    mField->ClearText();
    mBudget->UpdateEditField();
    EXPECT_EQ(FieldText(), "Budgété()*1,05");
    // Selecting the row: the last selected cell of the period is in December, without formula.
    Selection().SelectRow(1, 0);
    mBudget->UpdateEditField();
    EXPECT_EQ(FieldText(), "");
}

TEST_F(BudgetActions, PeriodAndModeCommands)
{
    Show();
    EXPECT_TRUE(mBudget->ObeyCommand(9108));
    EXPECT_EQ(Start(), std::make_pair(1, 2023));
    EXPECT_EQ(End(), std::make_pair(12, 2023));
    EXPECT_TRUE(mBudget->ObeyCommand(9109));
    EXPECT_EQ(Start(), std::make_pair(1, 2024));

    mDialogs.AnswerText("15/03/24");
    EXPECT_TRUE(mBudget->ObeyCommand(9105));
    EXPECT_EQ(GetDayOfMonth(mBudget->GetPeriod().GetStart()), 15);
    EXPECT_EQ(Start(), std::make_pair(3, 2024));
    EXPECT_EQ(End(), std::make_pair(2, 2025));
    EXPECT_EQ(GetDayOfMonth(mBudget->GetPeriod().GetEnd()), 28);
    // An answer that is no date is said so, and changes nothing.
    mDialogs.AnswerText("pas une date");
    mBudget->ObeyCommand(9105);
    EXPECT_EQ(Start(), std::make_pair(3, 2024));
    ASSERT_EQ(mDialogs.CallsOf(CPDialogCallKind::kAlert).size(), 1u);
    EXPECT_EQ(mDialogs.CallsOf(CPDialogCallKind::kAlert)[0].text, "Date incorrecte !");

    EXPECT_TRUE(mBudget->ObeyCommand(9114));
    EXPECT_EQ(End(), std::make_pair(2, 2026));
    EXPECT_TRUE(Checked(9114));
    mDialogs.AnswerText("9");
    EXPECT_TRUE(mBudget->ObeyCommand(9106));
    EXPECT_TRUE(Checked(9112));
    mDialogs.AnswerText("10");
    mBudget->ObeyCommand(9106);
    for (int32_t command = 9110; command <= 9114; ++command)
        EXPECT_FALSE(Checked(command));
    // Out of range, or no whole number: said, then asked again as typed.
    mDialogs.AnswerText("121").AnswerText("1,5").Cancel();
    mBudget->ObeyCommand(9106);
    EXPECT_EQ(mBudget->GetPeriod().GetMonthCount(), 10);
    const auto asked = mDialogs.CallsOf(CPDialogCallKind::kAskText);
    ASSERT_GE(asked.size(), 2u);
    EXPECT_EQ(asked[asked.size() - 2].proposal, "121");
    EXPECT_EQ(asked.back().proposal, "1,5");
    const auto alerts = mDialogs.CallsOf(CPDialogCallKind::kAlert);
    ASSERT_EQ(alerts.size(), 3u);
    EXPECT_EQ(alerts[1].text, "Cette valeur doit être comprise entre 1 et 120.");
    EXPECT_EQ(alerts[2].text.rfind("Veuillez saisir un nombre entier.", 0), 0u);

    EXPECT_TRUE(mBudget->ObeyCommand(9103));
    EXPECT_EQ(mBudget->GetDisplayMode(), 5);
    EXPECT_TRUE(Checked(9103));
    EXPECT_FALSE(Checked(3703));
    EXPECT_TRUE(mBudget->HandleKeyPress(8, 0));

    // 3702 needs a focused field that holds text.
    EXPECT_FALSE(Enabled(3702));
    mField->SetText(Str255::FromUtf8("12"));
    EXPECT_FALSE(Enabled(3702));
}

TEST_F(BudgetActions, CopiedBudgetedRowPastesBackOntoARow)
{
    Show();
    Totaux().SetBudgetAmount(loyer, 1, kYear, 1234.56);
    Totaux().SetBudgetAmount(loyer, 3, kYear, -7.5);
    Selection().SelectRow(1, 0);
    ASSERT_TRUE(mBudget->ObeyCommand(57634));
    Selection().SelectRow(2, 0);
    ASSERT_TRUE(mBudget->ObeyCommand(57637));
    EXPECT_DOUBLE_EQ(Budget(courses, 1), 1234.56);
    EXPECT_DOUBLE_EQ(Budget(courses, 2), 0.0);
    EXPECT_DOUBLE_EQ(Budget(courses, 3), -7.5);
    // The paste is undoable.
    ASSERT_TRUE(mBudget->ObeyCommand(57643));
    EXPECT_DOUBLE_EQ(Budget(courses, 1), 0.0);
}

TEST_F(BudgetActions, FormulaDialogAndFunctionChooser)
{
    Show();
    Totaux().SetBudgetAmount(loyer, 1, kYear, 100.0);
    Selection().SelectCell(1, 1, 0);
    port::gui::ScriptedUser user;
    // "Budgété()" from its button, then typed on: the text applies, undoable.
    user.In(1031).Hit(7).Type("*2").Hit(1);
    EXPECT_TRUE(mBudget->ObeyCommand(3704));
    EXPECT_DOUBLE_EQ(Budget(loyer, 1), 200.0);
    EXPECT_EQ(Formula(loyer, 1), "Budgété()*2");
    EXPECT_TRUE(mBudget->ObeyCommand(CPActionHandler::kCmdUndo));
    EXPECT_DOUBLE_EQ(Budget(loyer, 1), 100.0);
    EXPECT_EQ(FieldText(), "100,00");
    // Cancel applies nothing.
    user.In(1031).Type("5").Hit(2);
    EXPECT_TRUE(mBudget->ObeyCommand(3704));
    EXPECT_DOUBLE_EQ(Budget(loyer, 1), 100.0);

    // The chooser lists the budget's two functions first; the call replaces the selection.
    mField->SetText(Str255::FromUtf8("100"));
    mField->SelectAll();
    std::string caption;
    user.In(106).Check(
        [&] { caption = Str255::FromBytes(port::gui::DialogWindow::Active()->GetCaption()).ToUtf8(); });
    user.In(106).DoubleClickRow(3, 1);
    mBudget->InsertFunction();
    EXPECT_EQ(caption, "Sélectionnez une fonction");
    EXPECT_EQ(FieldText(), "Budgété()");
}

TEST_F(BudgetActions, NoteCommandsWantOneCellOfTheGrid)
{
    Show();
    EXPECT_FALSE(Enabled(3712));
    Selection().SelectCell(1, 1, 0);
    EXPECT_TRUE(Enabled(3712));
    EXPECT_TRUE(Enabled(3713));
    EXPECT_TRUE(Enabled(3711));
    // A line or a column is not a cell, whatever it holds.
    Selection().SelectRow(1, 0);
    EXPECT_FALSE(Enabled(3712));
    EXPECT_FALSE(Enabled(3713));
    Selection().SelectColumn(1, 0);
    EXPECT_FALSE(Enabled(3712));
    // One cell of the Total column lies outside the period: nothing opens.
    Selection().SelectCell(13, 1, 0);
    EXPECT_TRUE(Enabled(3712));
    EXPECT_FALSE(mBudget->OpenCellNote());
    EXPECT_FALSE(mBudget->DeleteCellNote());
    // 3711 has no pop-up to read: handled, nothing done.
    EXPECT_TRUE(mBudget->ObeyCommand(3711));
}

TEST_F(BudgetActions, ModesSetTheViewsLinesPerCell)
{
    Show();
    for (int16_t mode = 1; mode <= 6; ++mode) {
        mBudget->SetDisplayMode(mode);
        EXPECT_EQ(mView->GetLinesPerRow(), VRLUserBudget::LinesOfMode(mode)) << mode;
    }
}

TEST_F(BudgetActions, OnlyTheRegisteredBudgetStoresItsSettings)
{
    EXPECT_EQ(mGroupe->GetBudgetModule(), static_cast<CPLifeDependant*>(mBudget.get()));
    mBudget->SetDisplayMode(4);
    {
        VRLUserBudget second(mGroupe.get(), false);
        second.SetDisplayMode(6);
        EXPECT_EQ(mGroupe->GetBudgetModule(), static_cast<CPLifeDependant*>(mBudget.get()));
    }
    BudgetPrefs stored;
    mGroupe->GetBudgetPrefs(stored);
    EXPECT_NE(stored.columns, 6);
    mBudget.reset();
    EXPECT_EQ(mGroupe->GetBudgetModule(), nullptr);
    mGroupe->GetBudgetPrefs(stored);
    EXPECT_EQ(stored.columns, 4);
}

TEST_F(BudgetActions, FormulaTooLongToKeepChangesNoCell)
{
    Show();
    Totaux().SetBudgetAmount(loyer, 1, kYear, 100.0);
    Selection().SelectCell(1, 1, 0);
    // 63 characters once stored (a number of 53 digits would be refused: more than are kept).
    const std::string longest = "Budgété()+" + std::string(26, '(') + "1" + std::string(26, ')');
    EXPECT_TRUE(Apply(longest));
    EXPECT_EQ(Formula(loyer, 1), longest);
    EXPECT_FALSE(Apply(longest + "1"));
    EXPECT_EQ(Formula(loyer, 1), longest);
    EXPECT_EQ(mDialogs.CallsOf(CPDialogCallKind::kError).size(), 1u);
}

TEST_F(BudgetActions, CopiesInAnotherCurrencyPasteBackTheReferenceAmount)
{
    mGroupe->AddDevise(2, "USD", 0.9);
    Show();
    mBudget->SetDevise(FourCharCode(mGroupe->GetDeviseCode(2)));
    Totaux().SetBudgetAmount(loyer, 1, kYear, 100.0);
    Selection().SelectCell(1, 1, 0);
    ASSERT_TRUE(mBudget->ObeyCommand(57634));
    Handle copied = nullptr;
    ASSERT_TRUE(GetClipboardDataHandle(kClipboardTypeText, copied));
    CPHandleStream bytes(copied, true);
    std::string text(size_t(bytes.GetLength()), '\0');
    int32_t count = int32_t(text.size());
    bytes.Read(text.data(), count);
    EXPECT_NE(text.find("111,11"), std::string::npos) << text; // shown in dollars
    Selection().SelectCell(2, 1, 0);
    ASSERT_TRUE(mBudget->ObeyCommand(57637));
    EXPECT_NEAR(Budget(loyer, 2), 100.0, 1e-9);
}

// A formula typed in the field means the currency the grid shows, whichever it shows later: a
// formula of figures is kept with the factor from that currency to the reference and shown again
// as typed; in another currency it reads as the same money; one with functions reads them in the
// grid's currency; one that no longer fits the cell once kept is refused.
TEST_F(BudgetActions, AFormulaTypedInTheFieldKeepsTheCurrencyItWasTypedIn)
{
    mGroupe->AddDevise(2, "FRF", 1.0 / 6.55957);
    mGroupe->AddDevise(3, "USD", 0.8);
    Show();
    const FourCharCode franc = FourCharCode(mGroupe->GetDeviseCode(2));
    const FourCharCode dollar = FourCharCode(mGroupe->GetDeviseCode(3));
    Selection().SelectCell(1, 1, 0);
    const struct {
        FourCharCode grid; // 0: the reference
        const char* shown; // the field before Return, "" for the field as the grid leaves it
        const char* typed; // added at the field's end, then Return
        double kept;       // January in euros
        const char* formula;
        bool refused = false;
    } steps[] = {
        {franc, "", "1000+312", 200.01, "(1000+312)/6,55957"},
        {0, "(1000+312)/6,55957", "", 200.01, "(1000+312)/6,55957"},
        {franc, "1000+312", "", 200.01, "(1000+312)/6,55957"},
        {0, "(1000+312)/6,55957", "+50", 250.01, "(1000+312)/6,55957+50"},
        {dollar, "((1000+312)/6,55957+50)/0,8", "", 250.01, "(((1000+312)/6,55957+50)/0,8)*0,8"},
        {0, "(((1000+312)/6,55957+50)/0,8)*0,8", "", 250.01, "(((1000+312)/6,55957+50)/0,8)*0,8"},
        {dollar, "((1000+312)/6,55957+50)/0,8", "", 250.01, "(((1000+312)/6,55957+50)/0,8)*0,8"},
        {franc, "((((1000+312)/6,55957+50)/0,8)*0,8)*6,55957", "", 250.01,
         "(((((1000+312)/6,55957+50)/0,8)*0,8)*6,55957)/6,55957"},
        // 65 characters once kept.
        {franc, "((((1000+312)/6,55957+50)/0,8)*0,8)*6,55957", "+10+20+30+40", 250.01,
         "(((((1000+312)/6,55957+50)/0,8)*0,8)*6,55957)/6,55957", true},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(std::string(step.shown) + " + " + step.typed);
        mDialogs.ClearCalls();
        mBudget->SetDevise(step.grid);
        if (*step.shown != 0) {
            EXPECT_EQ(FieldText(), step.shown);
        } else {
            mField->SetText(Str255());
        }
        mField->SetText(Str255::FromUtf8(FieldText() + step.typed));
        EXPECT_FALSE(mField->AcceptKey('\r', 0));
        EXPECT_NEAR(Budget(loyer, 1), step.kept, 0.005);
        EXPECT_EQ(Formula(loyer, 1), step.formula);
        EXPECT_EQ(mDialogs.CallsOf(CPDialogCallKind::kError).size(), step.refused ? 1u : 0u);
    }

    // Functions read in the grid's currency: kept as typed.
    mBudget->SetDevise(franc);
    mField->SetText(Str255::FromUtf8("Budgété()*2"));
    EXPECT_FALSE(mField->AcceptKey('\r', 0));
    EXPECT_EQ(Formula(loyer, 1), "Budgété()*2");
    EXPECT_NEAR(Budget(loyer, 1), 500.02, 0.01);
}

// The field shows the selected cell's amount in the grid's currency whatever put it there (a typed
// negative amount, a paste, an undo, another currency, another period), never a typed amount kept
// as a formula to be read again in another currency; Return on the field as shown leaves the cell
// as it was.
TEST_F(BudgetActions, TheFieldShowsEveryAmountInTheGridsCurrencyAndReappliedLeavesIt)
{
    mGroupe->AddDevise(2, "USD", 0.5);
    Show();
    const FourCharCode usd = FourCharCode(mGroupe->GetDeviseCode(2));
    mBudget->SetDevise(usd);
    Selection().SelectCell(1, 1, 0);
    mField->SetText(Str255::FromUtf8("-7000"));
    EXPECT_FALSE(mField->AcceptKey('\r', 0));
    EXPECT_DOUBLE_EQ(Budget(loyer, 1), -3500.0);
    EXPECT_EQ(Formula(loyer, 1), "");
    EXPECT_EQ(FieldText(), "-7000") << "kept as typed";

    struct Step {
        const char* what;
        std::function<void()> act;
        const char* shown;
        double kept;           // loyer's January, in the reference currency
        bool reapplied = true; // not after the paste, which Annuler then takes back
    };
    const Step steps[] = {
        {"the reference currency", [&] { mBudget->SetDevise(0); }, "-3 500,00", -3500.0},
        {"dollars again", [&] { mBudget->SetDevise(usd); }, "-7 000,00", -3500.0},
        {"a paste",
         [&] {
             const Str255 text = Str255::FromUtf8("-20");
             PutClipboardData(kClipboardTypeText, text.GetPtr() + 1, text.GetLength());
             ASSERT_TRUE(mBudget->ObeyCommand(57637));
         },
         "-20,00", -10.0, false},
        {"Annuler", [&] { ASSERT_TRUE(mBudget->ObeyCommand(CPActionHandler::kCmdUndo)); }, "-7 000,00",
         -3500.0},
        {"a plain amount kept as a formula by an earlier version",
         [&] {
             WriteBudgetCellFormula(*mGroupe, loyer, 1, int16_t(kYear), Str255::FromUtf8("-7000"));
             mBudget->SetDevise(0);
         },
         "-3 500,00", -3500.0},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(FieldText(), step.shown) << step.what;
        EXPECT_DOUBLE_EQ(Budget(loyer, 1), step.kept) << step.what;
        if (!step.reapplied)
            continue;
        // Return on the field as shown.
        EXPECT_FALSE(mField->AcceptKey('\r', 0));
        EXPECT_DOUBLE_EQ(Budget(loyer, 1), step.kept) << step.what << ", applied again";
        EXPECT_EQ(Formula(loyer, 1), "") << step.what << ", applied again";
        EXPECT_EQ(FieldText(), step.shown) << step.what << ", applied again";
    }

    // Another period: the same cell stands for another month, shown as its own amount.
    for (uint16_t month = 1; month <= 12; ++month)
        Totaux().SetBudgetAmount(loyer, month, kYear + 1, 250.0);
    ASSERT_TRUE(mBudget->ObeyCommand(9109));
    ASSERT_EQ(Start().second, kYear + 1);
    EXPECT_EQ(FieldText(), "250,00");
    ASSERT_TRUE(mBudget->ObeyCommand(9108));
    EXPECT_EQ(FieldText(), "-3 500,00");
}

// An Annuler or Refaire of the budget restores its cells only where each is as the action left
// it: a cell another budget window typed into since, a formula written there since, or its budget
// line deleted since refuses the replay with a word naming the line, and no cell changes (the
// other window's own undo then still finds its cell as it left it).
TEST_F(BudgetActions, AReplayOverACellChangedSinceIsRefused)
{
    enum class Kind { kApply, kCopy, kPaste };
    enum class Since { kNothing, kTyped, kFormula, kLineDeleted };
    const std::pair<Kind, const char*> kinds[] = {
        {Kind::kApply, "applied"}, {Kind::kCopy, "copied"}, {Kind::kPaste, "pasted"}};
    const std::pair<Since, const char*> sinces[] = {{Since::kNothing, "nothing since"},
                                                    {Since::kTyped, "typed since in another window"},
                                                    {Since::kFormula, "a formula written since"},
                                                    {Since::kLineDeleted, "its budget line deleted since"}};
    Show();
    int made = 0;
    for (const auto& [kind, kindName] : kinds)
        for (const auto& [since, sinceName] : sinces)
            for (const bool redo : {false, true}) {
                SCOPED_TRACE(std::string(kindName) + ", " + sinceName + (redo ? ", redo" : ", undo"));
                // A line deleted is one of its own, after the two others.
                const bool deleting = since == Since::kLineDeleted;
                const int16_t poste =
                    deleting ? AddPoste("Travaux", "Travaux " + std::to_string(++made)) : loyer;
                const int16_t row = deleting ? 3 : 1;
                const std::string name = deleting ? "\"Travaux\"" : "\"Logement\"";
                CPScriptedDialogServices dialogs;
                Totaux().SetBudgetAmount(poste, 1, kYear, 40.0);
                Totaux().SetBudgetAmount(poste, 2, kYear, 0.0);
                WriteBudgetCellFormula(*mGroupe, poste, 2, int16_t(kYear), Str255());
                if (kind == Kind::kCopy) {
                    Selection().SelectCell(1, row, 0);
                    ASSERT_TRUE(Copy(false, false));
                } else {
                    Selection().SelectCell(2, row, 0);
                    ASSERT_TRUE(kind == Kind::kApply ? Apply("500") : Paste("500"));
                }
                const double done = kind == Kind::kCopy ? 40.0 : 500.0;
                ASSERT_DOUBLE_EQ(Budget(poste, 2), done);
                if (redo) {
                    ASSERT_TRUE(mAction->Undo());
                    ASSERT_DOUBLE_EQ(Budget(poste, 2), 0.0);
                }
                switch (since) {
                case Since::kNothing:
                    break;
                case Since::kTyped:
                    Totaux().SetBudgetAmount(poste, 2, kYear, 800.0);
                    break;
                case Since::kFormula:
                    WriteBudgetCellFormula(*mGroupe, poste, 2, int16_t(kYear), Str255::FromUtf8("3+4"));
                    break;
                case Since::kLineDeleted:
                    mGroupe->GetPostesSet().RemoveRecordById(poste);
                    break;
                }
                const bool exists = mGroupe->GetPostesSet().Exists(poste);
                const double before = exists ? Budget(poste, 2) : 0.0;
                const std::string formulaBefore = exists ? Formula(poste, 2) : "";
                const bool replayed = redo ? mAction->Redo() : mAction->Undo();
                const std::vector<CPDialogCall> alerts = dialogs.CallsOf(CPDialogCallKind::kAlert);
                if (since == Since::kNothing) {
                    EXPECT_TRUE(replayed);
                    EXPECT_TRUE(alerts.empty());
                    EXPECT_DOUBLE_EQ(Budget(poste, 2), redo ? done : 0.0);
                    continue;
                }
                EXPECT_FALSE(replayed);
                ASSERT_EQ(alerts.size(), 1u);
                EXPECT_NE(alerts[0].text.find(name), std::string::npos) << alerts[0].text;
                EXPECT_EQ(mGroupe->GetPostesSet().Exists(poste), exists);
                if (exists) {
                    EXPECT_DOUBLE_EQ(Budget(poste, 2), before);
                    EXPECT_EQ(Formula(poste, 2), formulaBefore);
                }
            }
}

// Two budget windows over the same cell: what is typed in the second's edit field (Entrée) shows
// at once in the first, its edit field and its grid, without its being brought forward; the same
// for its Annuler made in the second window.
TEST_F(BudgetActions, ACellTypedInAnotherBudgetWindowShowsAtOnceInThisOne)
{
    Show();
    VRLUserBudget other(mGroupe.get(), false);
    CPMonthPeriod period;
    period.SetStart(MakeDate(1, 1, kYear));
    period.SetMonthCount(12);
    other.SetPeriod(period);
    other.SetDisplayMode(1);
    Window second;
    second.Show(other, mSettings, false);
    const auto typeIn = [](Window& window, const std::string& text) {
        window.field->SelectAll();
        for (const char character : text)
            window.field->GetControl()->Type(uint8_t(character));
        // Return reaches the field's key filter from its window (the desktop layer).
        EXPECT_FALSE(window.field->AcceptKey('\r', 0));
    };
    // What a window's grid shows of the budgeted amounts, as its copy writes it.
    const auto grid = [](Window& window) {
        CPHandleStream stream(true, true);
        CPTabCrStream text(stream, false);
        window.view->WriteAsText(2, text, false);
        HandleLock lock(stream.GetHandle());
        return Str255::FromBytes(
                   std::string(reinterpret_cast<const char*>(lock.GetData()), size_t(stream.GetLength())))
            .ToUtf8();
    };
    const auto shows = [&](Window& window, const std::string& text) {
        return grid(window).find(text) != std::string::npos;
    };
    Selection().SelectCell(1, 1, 0);
    typeIn(mFirst, "500");
    ASSERT_DOUBLE_EQ(Budget(loyer, 1), 500.0);
    second.view->GetSelection()->SelectCell(1, 1, 0);
    ASSERT_EQ(second.FieldText(), "500,00");
    // The field that applied its text keeps it as typed.
    ASSERT_EQ(FieldText(), "500");
    ASSERT_TRUE(shows(mFirst, "500,00")) << grid(mFirst);
    port::gui::ViewWindow& firstCells = mFirst.cells->GetViewWindow();
    firstCells.PaintNow();
    ASSERT_FALSE(firstCells.IsInvalid());

    typeIn(second, "800");
    ASSERT_DOUBLE_EQ(Budget(loyer, 1), 800.0);
    EXPECT_EQ(FieldText(), "800,00");
    // The first grid asks to be painted again.
    EXPECT_TRUE(firstCells.IsInvalid());
    EXPECT_TRUE(shows(mFirst, "800,00"));
    EXPECT_FALSE(shows(mFirst, "500,00"));
    EXPECT_EQ(grid(mFirst), grid(second));
    firstCells.PaintNow();
    ASSERT_FALSE(firstCells.IsInvalid());

    ASSERT_TRUE(other.ObeyCommand(CPActionHandler::kCmdUndo));
    ASSERT_DOUBLE_EQ(Budget(loyer, 1), 500.0);
    EXPECT_EQ(FieldText(), "500,00");
    EXPECT_TRUE(firstCells.IsInvalid());
    EXPECT_TRUE(shows(mFirst, "500,00"));
    EXPECT_EQ(grid(mFirst), grid(second));
    second.Close(&other);
}
