// The group budget window in the running shell: opened from the Groupe menu (once, or once
// more with Shift), its band above the grid, amounts and formulas typed in its entry field with
// Return, undone from the Edition menu, its local buttons, a cell's note and its detail.

#include "app/tests/AppFixture.h"
#include "app/tests/BudgetWindowSteps.h"

#include "app/VRLMFCSmallNote.h"
#include "app/VRLMFCToolBar.h"
#include "app/VRLMFCUserBudget.h"
#include "foundation/CPText.h"
#include "foundation/ClipboardFunctions.h"
#include "foundation/DateFunctions.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/PStringFunctions.h"
#include "model/account/AccountRecords.h"
#include "model/account/SmallNoteRecords.h"
#include "model/account/VRLSmallNoteHandler.h"
#include "model/group/GroupListSets.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/VRLContainer.h"
#include "model/group/VRLUserPreferences.h"
#include "model/group/VRLUserTotaux.h"
#include "modules/reports/VRLDetail.h"
#include "port/gui/DialogWindow.h"
#include "port/gui/EditControl.h"
#include "port/gui/MainFrame.h"
#include "port/gui/MessageBox.h"
#include "port/gui/MultiLineEditControl.h"
#include "port/gui/PrintDialog.h"
#include "port/gui/PrinterSystem.h"
#include "port/gui/ScriptedUser.h"
#include "port/gui/ViewWindow.h"
#include "port/gui/WindowSystemInput.h"
#include "resources/MenuResources.h"
#include "ui/dialogs/CPDesktopDialogServices.h"
#include "ui/dialogs/CPDialog.h"
#include "ui/dialogs/CPTextView.h"
#include "ui/views/CPTableCellsView.h"
#include "ui/views/CPTableHeaderView.h"
#include "ui/views/CPTableView.h"
#include "ui/views/CPWindow.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr uint16_t kYear = 2024;
constexpr int32_t kCmdBudget = 2016;
constexpr uint16_t kKeyD = 'D';
constexpr int32_t kAlertTemplateId = 101;

// The text of a printed PDF file.
std::string PdfText(const std::string& file)
{
    std::string output;
    if (FILE* pipe = ::popen(("pdftotext -layout '" + file + "' -").c_str(), "r")) {
        char buffer[512];
        while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
            output.append(buffer, n);
        ::pclose(pipe);
    }
    return output;
}

class BudgetWindow : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(Start());
        ASSERT_NE(CurrentGroupe, nullptr);
        CurrentGroupe->ShowUserDizorod();
        mPoste = AddExpenseUnderBudgetLine("Loyer", "Logement");
        ASSERT_NE(mPoste, 0);
    }
    void TearDown() override
    {
        port::SetModifierKeyQuery({});
        AppFixture::TearDown();
    }
    VRLMFCUserBudget* OpenFromMenu() { return OpenBudgetFromMenu(mUser); }
    VRLMFCUserBudget& OpenOnFirstCell() { return *OpenBudgetOnFirstCell(mUser, kYear); }
    // Typed into the entry field as a person types, then Return.
    static void Enter(VRLMFCUserBudget& budget, const std::string& utf8)
    {
        port::gui::EditControl& control = *budget.GetEntryField()->GetControl();
        control.TakeFocus();
        control.SelectAll();
        const Str255 text = Str255::FromUtf8(utf8);
        for (const char character : text.View())
            control.Type(uint8_t(character));
        TheMainFrame->GetFrame().PressKey(port::gui::kKeyReturn, 0);
    }
    static std::string FieldText(VRLMFCUserBudget& budget)
    {
        return budget.GetEntryField()->GetControl()->GetText();
    }
    double Budgeted(uint16_t month)
    {
        return CurrentGroupe->GetTotaux().GetBudgetAmount(mPoste, month, kYear);
    }
    static void ClickLocalButton(VRLMFCUserBudget& budget, int32_t command)
    {
        const port::gui::DeviceRect rect = VRLMFCUserBudget::LocalButtonRect(command);
        const int32_t x = (rect.left + rect.right) / 2, y = (rect.top + rect.bottom) / 2;
        budget.GetBand().SendMouseDown(port::gui::kMouseLeft, false, x, y);
        budget.GetBand().SendMouseUp(port::gui::kMouseLeft, x, y);
    }

    int16_t mPoste = 0;
};

} // namespace

TEST_F(BudgetWindow, OpensFromTheGroupMenuOnceUnlessShiftIsHeld)
{
    VRLMFCUserBudget* budget = OpenFromMenu();
    ASSERT_NE(budget, nullptr);
    Str255 title;
    budget->GetWindow()->GetTitle(title);
    EXPECT_NE(title.ToUtf8().find("(Budget)"), std::string::npos);
    port::gui::MainFrame& frame = TheMainFrame->GetFrame();
    EXPECT_EQ(frame.GetAccelerators(), kUserBudgetResource);
    // "Budget" carries its check mark while the budget is the active window.
    int32_t popup = -1, item = -1;
    ASSERT_TRUE(frame.GetMenu()->FindCommand(kCmdBudget, popup, item));
    frame.GetMenu()->UpdatePopup(popup, frame.GetRouter());
    EXPECT_TRUE(frame.GetMenu()->IsItemChecked(popup, item));

    // The band keeps the top 30 pixels; the grid takes the rest, after a resize as well.
    port::gui::ViewWindow* views = budget->GetTableView()->GetViewWindow().GetParent();
    ASSERT_NE(views, nullptr);
    for (const int32_t height : {0, 600}) {
        if (height != 0)
            budget->GetFrame().MoveWindowTo(10, 10, 700, height);
        const port::gui::ViewWindow& content = budget->GetFrame().GetContent();
        EXPECT_EQ(budget->GetBand().GetGeometry(), (port::gui::DeviceRect{0, 0, content.ClientWidth(), 30}));
        EXPECT_EQ(views->GetGeometry(),
                  (port::gui::DeviceRect{0, 30, content.ClientWidth(), content.ClientHeight()}));
    }

    mUser.In(port::gui::kMessageBoxTemplateId).Hit(7);
    ASSERT_TRUE(frame.RunCommandIfEnabled(kCmdBudget));
    EXPECT_EQ(WindowOwners<VRLMFCUserBudget>().size(), 1u);

    // With Shift a second window, which the group does not record and which stores nothing.
    budget->SetDisplayMode(4);
    HoldShift(true);
    mUser.In(port::gui::kMessageBoxTemplateId).Hit(7);
    ASSERT_TRUE(frame.RunCommandIfEnabled(kCmdBudget));
    HoldShift(false);
    std::vector<VRLMFCUserBudget*> budgets = WindowOwners<VRLMFCUserBudget>();
    ASSERT_EQ(budgets.size(), 2u);
    VRLMFCUserBudget* second = budgets[0] == budget ? budgets[1] : budgets[0];
    EXPECT_NE(second->GetEntryField(), budget->GetEntryField());
    EXPECT_EQ(CurrentGroupe->GetBudgetModule(), static_cast<CPLifeDependant*>(budget));
    second->SetDisplayMode(6);
    EXPECT_TRUE(second->ObeyCommand(57602));
    BudgetPrefs stored;
    CurrentGroupe->GetBudgetPrefs(stored);
    EXPECT_NE(stored.columns, 6);
    budget->GetFrame().ShowAndActivate();
    ASSERT_TRUE(frame.ChooseMenuCommand("Fichier", 57602));
    CurrentGroupe->GetBudgetPrefs(stored);
    EXPECT_EQ(stored.columns, 4);
    EXPECT_EQ(CurrentGroupe->GetBudgetModule(), nullptr);
}

TEST_F(BudgetWindow, EntryFieldAppliesAmountsAndFormulasOnReturnAndEditionUndoes)
{
    VRLMFCUserBudget& budget = OpenOnFirstCell();
    Enter(budget, "100");
    EXPECT_DOUBLE_EQ(Budgeted(1), 100.0);
    EXPECT_EQ(FieldText(budget), "100");
    Enter(budget, "Budgété()*1,05");
    EXPECT_DOUBLE_EQ(Budgeted(1), 105.0);
    EXPECT_EQ(Str255::FromBytes(FieldText(budget)).ToUtf8(), "Budgété()*1,05");

    port::gui::MainFrame& frame = TheMainFrame->GetFrame();
    ASSERT_TRUE(frame.ChooseMenuCommand("Edition", CPActionHandler::kCmdUndo));
    EXPECT_DOUBLE_EQ(Budgeted(1), 100.0);
    EXPECT_EQ(FieldText(budget), "100,00");
    int32_t popup = -1, item = -1;
    ASSERT_TRUE(frame.GetMenu()->FindCommand(CPActionHandler::kCmdUndo, popup, item));
    // The item as the menu showed it, before the undo.
    EXPECT_EQ(
        Str255::FromBytes(frame.GetMenu()->ItemText(popup, item)).ToUtf8().rfind("Annuler Appliquer", 0), 0u);

    // A refused formula: the alert names the part that does not read, nothing changed.
    mUser.In(kAlertTemplateId).Hit(1);
    Enter(budget, "12#");
    EXPECT_DOUBLE_EQ(Budgeted(1), 100.0);
}

// Digits typed at the keyboard on the selected cell go to its entry field, over the amount it
// showed, and Return applies them: no click in the field first.
TEST_F(BudgetWindow, DigitsTypedOnASelectedCellGoToItsEntryField)
{
    VRLMFCUserBudget& budget = OpenOnFirstCell();
    budget.GetTableView()->GetCellsView()->GetViewWindow().TakeFocus();
    ASSERT_TRUE(port::gui::TypeAtKeyboard("250"));
    EXPECT_EQ(FieldText(budget), "250");
    ASSERT_TRUE(port::gui::PressKeyAtKeyboard(port::gui::kKeyReturn));
    EXPECT_DOUBLE_EQ(Budgeted(1), 250.0);
}

// The keypad's decimal key types the group's decimal comma; a point typed is read as in the
// operation's amount (it groups thousands), never turned into a comma.
TEST_F(BudgetWindow, EntryFieldTypesTheDecimalCommaFromTheKeypad)
{
    VRLMFCUserBudget& budget = OpenOnFirstCell();
    port::gui::EditControl& control = *budget.GetEntryField()->GetControl();
    control.TakeFocus();
    control.SelectAll();
    for (const char character : std::string("250"))
        control.Type(uint8_t(character));
    control.TypeKeypadDecimal();
    control.Type('5');
    EXPECT_EQ(FieldText(budget), "250,5");
    TheMainFrame->GetFrame().PressKey(port::gui::kKeyReturn, 0);
    EXPECT_DOUBLE_EQ(Budgeted(1), 250.5);
    Enter(budget, "Budgété()*1,1");
    EXPECT_DOUBLE_EQ(Budgeted(1), 275.55);
    Enter(budget, "1.500");
    EXPECT_DOUBLE_EQ(Budgeted(1), 1500.0);
    EXPECT_EQ(FieldText(budget), "1.500");
}

// The budget cell reads a text as the operation's amount does: the same value, or the same
// refusal saying what to type, the cell unchanged.
TEST_F(BudgetWindow, ACellReadsATextAsTheOperationsAmount)
{
    const std::string marks =
        "Ce nombre est incorrect. La virgule marque les décimales ; le point et l'espace ne séparent que "
        "les milliers.";
    const std::string amount = marks + " Ce champ garde au plus 2 décimale(s).";
    const std::string digits =
        "Ce nombre est incorrect. Ce nombre a trop de chiffres : 15 au plus, décimales comprises.";
    const std::string currency = "Ce nombre est incorrect. Après un montant, tapez le symbole d'une devise "
                                 "du groupe (son code si elle n'en a pas) ou le code de la devise du compte.";
    struct Case {
        const char* typed;
        double kept; // the cell's amount; 7 when refused
        std::string said;
    };
    const Case cases[] = {
        {"1.500", 1500.0, ""},
        {"12.50", 7.0, amount},
        {"1.5", 7.0, amount},
        {"2*1.5", 7.0, marks},
        {"1,5", 1.5, ""},
        {"1 234,56", 1234.56, ""},
        {"1.234,56", 1234.56, ""},
        {"1 000,50", 1000.5, ""},
        {"-", 7.0, amount},
        {"12,50 EUR", 12.5, ""},
        {"12,50 XYZ", 7.0, currency},
        {"0", 0.0, ""},
        {"10 000 000 000 000", 7.0, digits},
    };
    VRLMFCUserBudget& budget = OpenOnFirstCell();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        CurrentGroupe->GetTotaux().SetBudgetAmount(mPoste, 1, kYear, 7.0);
        std::string said;
        if (!c.said.empty())
            mUser.In(kAlertTemplate)
                .Check([&said] {
                    said =
                        Str255::FromBytes(port::gui::DialogWindow::Active()->GetControlText(kMessageTextId))
                            .ToUtf8();
                })
                .Click(CPDialog::kOkId);
        Enter(budget, c.typed);
        EXPECT_DOUBLE_EQ(Budgeted(1), c.kept);
        EXPECT_EQ(said, c.said);
        EXPECT_EQ(Str255::FromBytes(FieldText(budget)).ToUtf8(), c.typed);
    }
}

// The grid in the group's second currency: an amount typed, pasted or computed by a formula is
// read in the currency the grid shows, the field shows the cell in it, and the budget keeps the
// reference currency; Annuler and Refaire bring back what was kept.
TEST_F(BudgetWindow, EveryEntryReadsTheCurrencyTheGridShows)
{
    struct Entry {
        const char* what;
        const char* text;
        bool pasted;
        double inEuros; // kept, the grid in euros
        double inFrancs; // kept, the grid in francs
    };
    const Entry entries[] = {
        {"typed", "17000", false, 17000.0, 2591.63},
        {"typed with its decimals", "1 234,56", false, 1234.56, 188.21},
        {"pasted", "17000", true, 17000.0, 2591.63},
        {"a formula of the cell's budget", "Budgété()+100", false, 2600.0, 2515.25},
        {"a formula scaling it", "Budgété()*1,05", false, 2625.0, 2625.0},
    };
    struct Shown {
        const char* currency;
        const char* cell; // 2 500,00 EUR as the field shows it
    };
    CurrentGroupe->GetTotaux().SetBudgetAmount(mPoste, 1, kYear, 2500.0);
    VRLMFCUserBudget& budget = OpenOnFirstCell();
    port::gui::MainFrame& frame = TheMainFrame->GetFrame();
    port::gui::ViewWindow& cells = budget.GetTableView()->GetCellsView()->GetViewWindow();
    for (const Shown& shown : {Shown{"Euro", "2 500,00"}, Shown{"Franc", "16 398,93"}}) {
        port::gui::FrameToolBar* bar = frame.GetShownToolBar();
        ASSERT_NE(bar, nullptr);
        const std::vector<std::string> devises = bar->ComboEntries(kCmdDevisesList);
        const auto chosen = std::find(devises.begin(), devises.end(), shown.currency);
        ASSERT_NE(chosen, devises.end()) << shown.currency;
        bar->ChooseComboEntry(kCmdDevisesList, int32_t(chosen - devises.begin()));
        const bool francs = std::string(shown.currency) == "Franc";
        for (const Entry& entry : entries) {
            SCOPED_TRACE(std::string(shown.currency) + ", " + entry.what);
            // The cell's figure as the field shows it, typed back, keeps the cell; the field
            // shows it again when the cell is selected anew.
            Enter(budget, shown.cell);
            EXPECT_NEAR(Budgeted(1), 2500.0, 1e-9);
            cells.TakeFocus();
            cells.SendKey(port::gui::kKeyRight);
            cells.SendKey(port::gui::kKeyLeft);
            EXPECT_EQ(FieldText(budget), shown.cell);
            if (entry.pasted) {
                const Str255 text = Str255::FromUtf8(entry.text);
                PutClipboardData(kClipboardTypeText, text.GetPtr() + 1, text.GetLength());
                cells.TakeFocus();
                ASSERT_TRUE(frame.ChooseMenuCommand("Edition", 57637));
            } else {
                Enter(budget, entry.text);
            }
            const double kept = francs ? entry.inFrancs : entry.inEuros;
            EXPECT_NEAR(Budgeted(1), kept, 1e-9);
            ASSERT_TRUE(frame.ChooseMenuCommand("Edition", CPActionHandler::kCmdUndo));
            EXPECT_NEAR(Budgeted(1), 2500.0, 1e-9);
            EXPECT_EQ(FieldText(budget), shown.cell);
            ASSERT_TRUE(frame.ChooseMenuCommand("Edition", CPActionHandler::kCmdUndo));
            EXPECT_NEAR(Budgeted(1), kept, 1e-9);
            EXPECT_EQ(Budgeted(2), 0.0);
        }
    }
}

// "Nombre de mois...": a count out of 1 to 120 says so and is asked again as typed, selected.
TEST_F(BudgetWindow, AMonthCountOutOfRangeIsAskedAgainAsTyped)
{
    VRLMFCUserBudget& budget = OpenOnFirstCell();
    std::string said;
    std::string proposed;
    bool selected = false;
    mUser.In(kAskTemplate)
        .Check([] {
            port::gui::DialogWindow::Active()->SetFocusControl(kAskFieldId);
            port::gui::DialogWindow::Active()->SetSelection(kAskFieldId, 0, -1);
        })
        .Type("0")
        .Click(CPDialog::kOkId)
        .In(kAlertTemplate)
        .Check([&said] {
            said =
                Str255::FromBytes(port::gui::DialogWindow::Active()->GetControlText(kMessageTextId)).ToUtf8();
        })
        .Click(CPDialog::kOkId)
        .In(kAskTemplate)
        .Check([&] {
            port::gui::DialogWindow& window = *port::gui::DialogWindow::Active();
            proposed = window.GetControlText(kAskFieldId);
            int32_t start = -1, end = -1;
            window.GetSelection(kAskFieldId, start, end);
            selected = start == 0 && end == int32_t(proposed.size());
        })
        .Type("24")
        .Click(CPDialog::kOkId);
    ASSERT_TRUE(TheMainFrame->GetFrame().ChooseMenuCommand("Budget", 9106));
    EXPECT_EQ(said, "Cette valeur doit être comprise entre 1 et 120.");
    EXPECT_EQ(proposed, "0");
    EXPECT_TRUE(selected);
    EXPECT_EQ(budget.GetPeriod().GetMonthCount(), 24);
}

TEST_F(BudgetWindow, LocalButtonsNotesAndDetail)
{
    VRLMFCUserBudget& budget = OpenOnFirstCell();
    port::gui::EditControl& control = *budget.GetEntryField()->GetControl();
    control.TakeFocus();
    control.Type('7');
    ClickLocalButton(budget, 3702);
    EXPECT_EQ(FieldText(budget), "");
    // f(x): the chooser's second entry, "Budgété()", goes into the field; OK applies it.
    mUser.In(106).DoubleClickRow(3, 1);
    ClickLocalButton(budget, 3700);
    EXPECT_EQ(Str255::FromBytes(FieldText(budget)).ToUtf8(), "Budgété()");
    EXPECT_TRUE(control.HasFocus());
    CurrentGroupe->GetTotaux().SetBudgetAmount(mPoste, 1, kYear, 40.0);
    ClickLocalButton(budget, 3701);
    EXPECT_DOUBLE_EQ(Budgeted(1), 40.0);

    // Ctrl+D on the cell opens its detail.
    port::gui::MainFrame& frame = TheMainFrame->GetFrame();
    const size_t details = WindowOwners<VRLDetail>().size();
    budget.GetTableView()->GetCellsView()->GetViewWindow().TakeFocus();
    EXPECT_TRUE(frame.PressKey(kKeyD, kAccelControl));
    EXPECT_EQ(WindowOwners<VRLDetail>().size(), details + 1);

    // The cell's note, titled after the budget line and the month; it closes with the budget.
    budget.GetFrame().ShowAndActivate();
    ASSERT_TRUE(frame.RunCommandIfEnabled(3712));
    ASSERT_EQ(TheContainer->CountSmallNotes(), 1);
    std::vector<VRLMFCSmallNote*> notes = WindowOwners<VRLMFCSmallNote>();
    ASSERT_EQ(notes.size(), 1u);
    Str255 title;
    notes[0]->GetWindow()->GetTitle(title);
    EXPECT_EQ(title.ToUtf8().rfind("Logement-", 0), 0u);

    notes[0]->GetTextView()->Edit().SetText("Assurance");

    // Closing the budget closes the note and keeps its text; 3713 then deletes it.
    budget.GetFrame().ShowAndActivate();
    ASSERT_TRUE(frame.ChooseMenuCommand("Fichier", 57602));
    EXPECT_EQ(TheContainer->CountSmallNotes(), 0);
    const int32_t january = int32_t(kYear) * 128 + 1;
    CPText stored;
    VRLSmallNoteInfos placement;
    ASSERT_TRUE(CurrentGroupe->GetSmallNote(kSmallNoteOwnerBudget, mPoste, january, stored, placement));
    Str255 characters;
    stored.GetText(characters);
    EXPECT_EQ(characters.ToUtf8(), "Assurance");
    VRLMFCUserBudget& again = OpenOnFirstCell();
    ASSERT_TRUE(frame.RunCommandIfEnabled(3713));
    EXPECT_FALSE(CurrentGroupe->GetSmallNote(kSmallNoteOwnerBudget, mPoste, january, stored, placement));
    again.GetFrame().ShowAndActivate();
}

TEST_F(BudgetWindow, FormulaDialogFromTheEditionMenuThenPrintedToPdf)
{
    OpenOnFirstCell();
    CurrentGroupe->GetTotaux().SetBudgetAmount(mPoste, 1, kYear, 80.0);
    port::gui::MainFrame& frame = TheMainFrame->GetFrame();
    mUser.In(1031).Hit(6).Hit(7).Hit(1); // "Réalisé()" then "Budgété()": no operation, 0 + 80
    ASSERT_TRUE(frame.ChooseMenuCommand("Edition", 3704));
    EXPECT_DOUBLE_EQ(Budgeted(1), 80.0);
    mUser.In(1031).Hit(7).Type("*2").Hit(1);
    ASSERT_TRUE(frame.ChooseMenuCommand("Edition", 3704));
    EXPECT_DOUBLE_EQ(Budgeted(1), 160.0);

    port::gui::ScriptedPrinters printers{{port::gui::kPdfWriterName}};
    port::gui::ScriptedPrintDialog dialog;
    port::gui::PrintDialogAnswer answer;
    answer.printer = port::gui::kPdfWriterName;
    answer.pdfFile = Disk("files").string() + "/Budget.pdf";
    dialog.Answer(answer);
    ASSERT_TRUE(frame.ChooseMenuCommand("Fichier", 57607));
    const std::string text = PdfText(answer.pdfFile);
    Str255 date;
    DateToPString(GetCurrentDateTime(), date.GetPtr());
    EXPECT_NE(text.find(GroupeName().substr(0, GroupeName().rfind('.')) + " - " + date.ToUtf8()),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Logement"), std::string::npos);
    EXPECT_NE(text.find("160,00"), std::string::npos);
    EXPECT_NE(text.find("Page 1/"), std::string::npos);
}

// A budget cell or line copied with Ctrl+C while the grid shows one currency and pasted with Ctrl+V
// while it shows another keeps its money: the copy names the currency its figures were shown in,
// and the paste keeps what they are worth (100 € copied in euros and pasted with the grid in
// dollars stayed 100, not 100 $ = 95 €). A copy whose currency the group has lost since is
// refused in words, nothing pasted.
TEST_F(BudgetWindow, ACopiedCellOrLinePastedWithTheGridInAnotherCurrencyKeepsItsWorth)
{
    Devise dollar;
    dollar.rate = 0.95;
    SetPString(dollar.name, "Dollar");
    Str255 code = Str255::FromUtf8("USD");
    auto& devises = CurrentGroupe->GetDevisesSet();
    const int16_t dollarId = devises.NewUniqueId();
    devises.AddRecord(dollarId, code, &dollar, int32_t(sizeof dollar), nullptr);
    ASSERT_NE(AddExpenseUnderBudgetLine("Alimentation", "Courses"), 0);

    VRLMFCUserBudget& budget = OpenOnFirstCell();
    port::gui::MainFrame& frame = TheMainFrame->GetFrame();
    CPTableView& table = *budget.GetTableView();
    port::gui::ViewWindow& cells = table.GetCellsView()->GetViewWindow();
    port::gui::ViewWindow& rows = table.GetHeaderView(kRowHeaderOrientation)->GetViewWindow();
    // The budget lines of the grid's first two rows.
    int16_t lines[2] = {};
    for (int16_t row = 1; row <= 2; ++row) {
        uint16_t month = 0, year = 0;
        ASSERT_TRUE(budget.DecodeCell(row, 1, 0, lines[row - 1], month, year));
    }
    ASSERT_NE(lines[0], lines[1]);
    const auto budgeted = [](int16_t line, uint16_t month) {
        return CurrentGroupe->GetTotaux().GetBudgetAmount(line, month, kYear);
    };
    const auto showIn = [&](const char* currency) {
        port::gui::FrameToolBar* bar = frame.GetShownToolBar();
        ASSERT_NE(bar, nullptr);
        const std::vector<std::string> shown = bar->ComboEntries(kCmdDevisesList);
        const auto chosen = std::find(shown.begin(), shown.end(), currency);
        ASSERT_NE(chosen, shown.end()) << currency;
        bar->ChooseComboEntry(kCmdDevisesList, int32_t(chosen - shown.begin()));
    };
    const auto clickRow = [&](int16_t row) {
        int32_t y = table.GetRowHeight(row) / 2;
        for (int16_t above = 1; above < row; ++above)
            y += table.GetRowHeight(above);
        rows.SendMouseDown(port::gui::kMouseLeft, false, 5, y);
        rows.SendMouseUp(port::gui::kMouseLeft, 5, y);
    };
    const auto pressWithCtrl = [&](uint16_t key) {
        cells.TakeFocus();
        ASSERT_TRUE(port::gui::PressKeyAtKeyboard(key, kAccelControl));
    };
    struct Case {
        const char* copiedIn;
        const char* pastedIn;
        bool wholeLine; // the first line onto the second, else January onto February
    };
    const Case cases[] = {
        {"Euro", "Dollar", false}, {"Dollar", "Euro", false},  {"Dollar", "Dollar", false},
        {"Franc", "Dollar", false}, {"Euro", "Euro", false},   {"Euro", "Dollar", true},
        {"Dollar", "Franc", true},  {"Franc", "Euro", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.copiedIn) + " to " + c.pastedIn + (c.wholeLine ? ", a line" : ", a cell"));
        for (uint16_t month = 1; month <= 12; ++month)
            for (const int16_t line : lines)
                CurrentGroupe->GetTotaux().SetBudgetAmount(line, month, kYear, 0.0);
        CurrentGroupe->GetTotaux().SetBudgetAmount(lines[0], 1, kYear, 100.0);
        CurrentGroupe->GetTotaux().SetBudgetAmount(lines[0], 3, kYear, -1234.56);
        showIn(c.copiedIn);
        if (c.wholeLine) {
            clickRow(1);
        } else {
            cells.SendMouseDown(port::gui::kMouseLeft, false, 5, 5);
            cells.SendMouseUp(port::gui::kMouseLeft, 5, 5);
        }
        pressWithCtrl('C');
        showIn(c.pastedIn);
        if (c.wholeLine) {
            clickRow(2);
        } else {
            cells.SendMouseDown(port::gui::kMouseLeft, false, 5, 5);
            cells.SendMouseUp(port::gui::kMouseLeft, 5, 5);
            cells.SendKey(port::gui::kKeyRight);
        }
        pressWithCtrl('V');
        if (c.wholeLine) {
            for (uint16_t month = 1; month <= 12; ++month)
                EXPECT_NEAR(budgeted(lines[1], month), budgeted(lines[0], month), 1e-9) << month;
        } else {
            EXPECT_NEAR(budgeted(lines[0], 2), 100.0, 1e-9);
            EXPECT_EQ(budgeted(lines[1], 2), 0.0);
        }
        EXPECT_NEAR(budgeted(lines[0], 1), 100.0, 1e-9);
    }

    // Copied in dollars, the dollar then taken out of the group: the paste says so and changes
    // nothing.
    showIn("Dollar");
    cells.SendMouseDown(port::gui::kMouseLeft, false, 5, 5);
    cells.SendMouseUp(port::gui::kMouseLeft, 5, 5);
    pressWithCtrl('C');
    showIn("Euro");
    devises.RemoveRecordById(dollarId);
    CurrentGroupe->GetTotaux().SetBudgetAmount(lines[0], 2, kYear, 7.0);
    cells.SendMouseDown(port::gui::kMouseLeft, false, 5, 5);
    cells.SendMouseUp(port::gui::kMouseLeft, 5, 5);
    cells.SendKey(port::gui::kKeyRight);
    std::string said;
    mUser.In(kAlertTemplate)
        .Check([&said] {
            said = Str255::FromBytes(port::gui::DialogWindow::Active()->GetControlText(kMessageTextId)).ToUtf8();
        })
        .Click(CPDialog::kOkId);
    pressWithCtrl('V');
    EXPECT_EQ(said, "Les montants copiés sont en USD, une devise que le groupe n'a plus : rien n'a été collé.");
    EXPECT_EQ(budgeted(lines[0], 2), 7.0);
}
