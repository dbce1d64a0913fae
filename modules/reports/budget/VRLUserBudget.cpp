/*
 * Runs the budget window of a group: a grid of budget lines by month, an edit field for the
 * selected cells, and the commands that move the period, change the columns or alter cells.
 * DecodeCell turns a table row and column into a budget line, month and year. Edits are posted as
 * undoable actions that come back to ApplyToCell or the store conversions, amounts being kept in
 * the reference currency and shown in the grid's. Table and view messages refresh the edit field.
 * Only the main window takes the group's slot and stores its settings.
 */
#include "modules/reports/budget/VRLUserBudget.h"

#include "foundation/CPActionHandler.h"
#include "foundation/CPDialogServices.h"
#include "foundation/CPRGBColor.h"
#include "foundation/CPText.h"
#include "foundation/ClipboardFunctions.h"
#include "foundation/DateFunctions.h"
#include "foundation/FormulaEvaluator.h"
#include "foundation/NotStoredTexts.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/Str255.h"
#include "foundation/SystemUtilities.h"
#include "model/account/AccountRecords.h"
#include "model/account/MontantSet.h"
#include "model/account/VRLSmallNoteHandler.h"
#include "model/group/FiguresFormulaCurrency.h"
#include "model/group/GroupPrefsPane.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/VRLContainer.h"
#include "model/group/VRLUserPostesSet.h"
#include "model/group/VRLUserPreferences.h"
#include "model/group/VRLUserTotaux.h"
#include "modules/common/AccountPrintPages.h"
#include "modules/editdialogs/ApplyFormulaDialog.h"
#include "modules/register/CopiedTextCurrency.h"
#include "modules/register/VRLCompteList.h"
#include "modules/reports/VRLBudgetFunctions.h"
#include "modules/reports/budget/VRLBudgetActions.h"
#include "modules/reports/budget/VRLUserBudgetEditField.h"
#include "modules/reports/budget/VRLUserBudgetTable.h"
#include "port/gui/EditControl.h"
#include "ui/dialogs/CPDialogLongTextItem.h"
#include "ui/dialogs/FormulaChoosers.h"
#include "ui/dialogs/TypedFormulaNumbers.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/CPPrintBands.h"
#include "ui/views/CPTableSelection.h"
#include "ui/views/CPTableView.h"
#include "ui/views/CPWindow.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

constexpr int16_t kDefaultMode = 2;

constexpr int32_t kCmdOpenBudget = 2016;
constexpr int32_t kCmdInsertFunction = 3700;
constexpr int32_t kCmdApplyFormula = 3704;
constexpr int32_t kCmdPostes = 3709;
constexpr int32_t kCmdNotePopup = 3711;
constexpr int32_t kCmdOpenNote = 3712;
constexpr int32_t kCmdDeleteNote = 3713;
constexpr int32_t kCmdDevise = 9200;
// 35926 "^1 (Budget)"
constexpr int16_t kTitleList = 359;
constexpr int16_t kTitleBudget = 26;
// 26811 "Sélectionnez une fonction"
constexpr int16_t kChooserList = 268;
constexpr int16_t kChooserTitle = 11;
constexpr uint8_t kSelectionOfCells = 3;
constexpr int32_t kCmdValidate = 3701;
constexpr int32_t kCmdClearField = 3702;
constexpr int32_t kCmdModeBudget = 3703;
constexpr int32_t kCmdCopyLeft = 3705;
constexpr int32_t kCmdCopyToFirst = 3706;
constexpr int32_t kCmdCopyRight = 3707;
constexpr int32_t kCmdCopyToLast = 3708;
constexpr int32_t kCmdModeAmounts = 9100; // to 9104: modes 2 to 6
constexpr int32_t kCmdPeriodStart = 9105;
constexpr int32_t kCmdMonthCount = 9106;
constexpr int32_t kCmdAverages = 9107;
constexpr int32_t kCmdPreviousPeriod = 9108;
constexpr int32_t kCmdNextPeriod = 9109;
constexpr int32_t kCmdMonths3 = 9110; // to 9114
// Indexed by command minus 9110, so the order must follow the commands: 9113 gives index 3, which
// is 12 months.
constexpr int32_t kMonthButtons[] = {3, 6, 9, 12, 24};
constexpr int32_t kMaxMonths = 120;
constexpr uint8_t kKeyBackspace = 8;
// 35359 "Afficher combien de mois ?"
constexpr int16_t kQuestionList = 353;
constexpr int16_t kQuestionMonthCount = 59;
// 35358 "Date de début de période ?"
constexpr int16_t kQuestionPeriodStart = 58;

bool IsKnownMode(int16_t mode)
{
    return mode >= 1 && mode <= 6;
}

} // namespace

// Loads the settings, builds the month period, registers with the group and then makes the table
// and its headers. The table comes first because the headers receive a pointer to it.
VRLUserBudget::VRLUserBudget(VRLUserPreferences* groupe, bool main)
    : VRLUserModule(groupe, kBudgetAccountKind, kBudgetModuleId), mMain(main)
{
    groupe->GetBudgetPrefs(mPrefs);
    // Without both stored ends the period is January to December of the current year.
    if (mPrefs.periodStart == 0 || mPrefs.periodEnd == 0) {
        const uint16_t year = uint16_t(GetCurrentYear());
        mPrefs.periodStart = StoredDate(MakeDate(1, 1, year));
        mPrefs.periodEnd = StoredDate(MakeDate(1, 12, year));
    }
    mPeriod.SetStart(mPrefs.periodStart.Stored());
    uint16_t month = 0;
    uint16_t year = 0;
    // SetEndMonth wants a month and a year, so the stored end date is split by way of a temporary
    // period that starts on it.
    CPMonthPeriod end;
    end.SetStart(mPrefs.periodEnd.Stored());
    end.GetStartMonth(month, year);
    mPeriod.SetEndMonth(month, year);
    // DecodeCell accepts columns from 1 to the month count, so a count below 1 would leave no cell
    // to reach.
    if (mPeriod.GetMonthCount() < 1)
        mPeriod.SetMonthCount(1);

    if (mMain)
        groupe->SetModuleSlot(GroupeModuleSlot::kBudget, this);
    // A formula or a note stored for a cell: the marks are drawn again.
    groupe->GetPostesExtraSet().AddListener(this);

    mTable = std::make_unique<VRLUserBudgetTable>(*groupe, *this);
    mTopLeft = std::make_unique<VRLUserBudgetTopLeft>(*this, mTable.get());
    mColumns = std::make_unique<VRLUserBudgetColumns>(*this, mTable.get());
    mRows = std::make_unique<VRLUserBudgetRows>(*this, mTable.get());
    // Whatever changes the figures (another currency, period or mode, a paste, an undo) changes
    // what the edit field shows of the selected cells.
    mTable->AddListener(this);
    mTable->TableChanged();
}

VRLUserBudget::~VRLUserBudget()
{
    VRLUserPreferences* groupe = GetGroupe();
    // The cell notes of the budget close with any budget window, their text kept.
    if (TheContainer != nullptr)
        TheContainer->CloseSmallNotesOfKind(groupe, kSmallNoteOwnerBudget);
    // The view is let go before the table is torn down, so no selection message arrives while the
    // parts are going.
    SetTableView(nullptr);
    groupe->GetPostesExtraSet().RemoveListener(this);
    if (mMain) {
        mPrefs.periodStart = StoredDate(mPeriod.GetStart());
        mPrefs.periodEnd = StoredDate(mPeriod.GetEnd());
        groupe->SetBudgetPrefs(mPrefs);
    }
    // Tested against this window, because only the main one took the slot and another may hold it
    // by now.
    if (groupe->GetBudgetModule() == this)
        groupe->SetModuleSlot(GroupeModuleSlot::kBudget, nullptr);
    // The headers tell the table they go: the table must outlive them.
    mRows.reset();
    mColumns.reset();
    mTopLeft.reset();
    mTable.reset();
}

// A window that is not the main one changes its own copy of the settings only, and they go with
// it.
void VRLUserBudget::SettingsChanged()
{
    if (!mMain)
        return;
    mPrefs.periodStart = StoredDate(mPeriod.GetStart());
    mPrefs.periodEnd = StoredDate(mPeriod.GetEnd());
    if (SettingsToHand(mPrefs))
        GetGroupe()->SetBudgetPrefs(mPrefs);
}

// A stored value outside 1 to 6 counts as mode 2, here as in LinesOfMode and SetDisplayMode, so
// the table of line counts is not indexed out of range.
int16_t VRLUserBudget::GetDisplayMode() const
{
    return IsKnownMode(mPrefs.columns) ? mPrefs.columns : kDefaultMode;
}

// Lines of text in each row of the grid: mode 1 gives 3, mode 2 gives 1; an unknown mode 9 is
// taken as 2 and also gives 1.
int16_t VRLUserBudget::LinesOfMode(int16_t mode)
{
    static constexpr int16_t kLines[] = {3, 1, 2, 3, 2, 3};
    return kLines[(IsKnownMode(mode) ? mode : kDefaultMode) - 1];
}

void VRLUserBudget::SetDisplayMode(int16_t mode)
{
    mPrefs.columns = IsKnownMode(mode) ? mode : kDefaultMode;
    SettingsChanged();
    if (mView != nullptr)
        mView->SetLinesPerRow(LinesOfMode(mPrefs.columns));
    Recompute(false);
}

void VRLUserBudget::Open()
{
    Start();
    if (CPWindow* window = GetWindow()) {
        Str255 title = Str255::FromStringTable(kTitleList, kTitleBudget);
        const Str255 name = GetGroupe()->GetGroupeFileName();
        ReplacePlaceholder(title.GetPtr(), 1, name.GetPtr());
        window->SetTitle(title);
    }
    // Setting the mode it already has is no empty step: it gives the view its lines per row,
    // replaces an unknown stored mode and fills the table once the window is started.
    SetDisplayMode(GetDisplayMode());
}

// Without a pop-up the grid's present currency is the answer. A position outside the list of
// currencies gives 0, which GetShownDevise and the formula conversions treat as the reference
// currency.
FourCharCode VRLUserBudget::GetChosenDevise()
{
    VRLListMenuControl* popup = GetDevisePopup();
    if (popup == nullptr)
        return GetDevise();
    const int32_t position = popup->GetSelectedItem();
    if (position < 1 || position > GetGroupe()->GetDevisesSet().Count())
        return 0;
    return FourCharCode(GetGroupe()->GetNthDeviseCode(int16_t(position)));
}

void VRLUserBudget::ShowDevise(FourCharCode code)
{
    if (VRLListMenuControl* popup = GetDevisePopup())
        popup->SelectItem(GetGroupe()->GetDevisePosition(int32_t(code)));
}

void VRLUserBudget::SetDevise(FourCharCode code)
{
    mPrefs.currency = code;
    SettingsChanged();
    VRLUserModule::SetDevise(code);
    ShowDevise(code);
}

void VRLUserBudget::CountPages(Rect pageRect, int16_t& across, int16_t& down, bool& acrossFirst)
{
    CountAccountPages(mView, pageRect, across, down, acrossFirst);
}

uint32_t VRLUserBudget::GetPrintedState()
{
    return PrintedStateOf(mView);
}

void VRLUserBudget::DrawPrintPage(CPPrintDoc* job, CPPrintPage* page, CPGraphicEnv& env, Rect pageRect)
{
    Rect header, footer;
    GetPrintHeaderRect(pageRect, header);
    GetPrintFooterRect(pageRect, footer);
    ResetGraphicEnv(env);
    // The group's name, not the window's title.
    const Str255 name = GetGroupe()->GetGroupeFileName();
    Str255 devise;
    DrawPrintHeader(env, header, name.GetPtr(), PrintedDeviseNote(devise));
    if (mView != nullptr)
        mView->DrawPrintPage(job, page, env, GetPrintContentRect(pageRect));
    DrawPrintFooter(job, page, env, footer);
}

void VRLUserBudget::SetAverageShown(bool shown)
{
    mPrefs.byte8 = shown ? 1 : 0;
    SettingsChanged();
    Recompute(true);
}

void VRLUserBudget::SetShownStates(bool prevu, bool engage, bool pointe)
{
    mPrefs.countPrevu = prevu ? 1 : 0;
    mPrefs.countEngage = engage ? 1 : 0;
    mPrefs.countPointe = pointe ? 1 : 0;
    SettingsChanged();
    // The base broadcasts ('MODU', 2), on which the table refills.
    VRLUserModule::SetShownStates(prevu, engage, pointe);
}

void VRLUserBudget::SetPeriod(const CPMonthPeriod& period)
{
    mPeriod = period;
    if (mPeriod.GetMonthCount() < 1)
        mPeriod.SetMonthCount(1);
    SettingsChanged();
    Recompute(true);
}

// The column header is told first, so that it matches the new period when the table refills.
void VRLUserBudget::Recompute(bool columnsChanged)
{
    if (columnsChanged)
        mTable->HeaderLinesChanged(mColumns.get());
    mTable->TableChanged();
}

VRLUserPostesSet& VRLUserBudget::GetPostesSet() const
{
    return GetGroupe()->GetPostesSet();
}

// Counts months from January of the start year, beginning at 0. A period starting in November 2023
// has startMonth 11: column 1 gives index 10, November 2023, and column 3 gives index 12, which is
// January 2024. The column must be 1 or more.
void VRLUserBudget::MonthOfColumn(int16_t column, uint16_t& month, uint16_t& year) const
{
    uint16_t startMonth = 0;
    uint16_t startYear = 0;
    mPeriod.GetStartMonth(startMonth, startYear);
    const int32_t index = int32_t(column) + startMonth - 2;
    month = uint16_t(index % 12 + 1);
    year = uint16_t(startYear + index / 12);
}

bool VRLUserBudget::DecodeCell(int16_t row, int16_t column, int16_t yearsBack, int16_t& posteId,
                               uint16_t& month, uint16_t& year) const
{
    const int32_t lines = mRows->CountItems();
    if (row < 1 || row > lines + 1 || column < 1 || column > mPeriod.GetMonthCount())
        return false;
    posteId = row <= lines ? mRows->GetLineId(row) : 0;
    MonthOfColumn(column, month, year);
    year = uint16_t(year - yearsBack);
    return true;
}

double VRLUserBudget::GetRealise(int16_t posteId, uint16_t month, uint16_t year)
{
    if (posteId == 0)
        return 0.0;
    ExtMontantSet sides;
    GetGroupe()->GetTotaux().GetPosteCell(posteId, month, year, sides);
    const MontantSet states = sides.Combined();
    return (IsPointeShown() ? states.pointe : 0.0) +
           ((IsPrevuShown() ? states.prevu : 0.0) + (IsEngageShown() ? states.engage : 0.0));
}

double VRLUserBudget::ShownFromStored(double stored)
{
    return ConvertAmount(0, stored, 0, stored);
}

double VRLUserBudget::StoredFromShown(double shown)
{
    return AmountFromShown(FourCharCode(GetGroupe()->GetDeviseCode(kReferenceDeviseId)), shown);
}

// A grid currency of 0 stands for the reference currency; callers that need a real code get it
// here.
FourCharCode VRLUserBudget::GetShownDevise()
{
    return GetDevise() != 0 ? GetDevise() : FourCharCode(GetGroupe()->GetReferenceDeviseCode());
}

// Unlike StoredFromShown, this is told the source currency, since pasted text may be in another
// than the grid's.
double VRLUserBudget::StoredFrom(FourCharCode currency, double amount)
{
    if (currency == 0 || int32_t(currency) == GetGroupe()->GetReferenceDeviseCode())
        return amount;
    return GetGroupe()->ConvertToReference(int32_t(currency), amount);
}

// Turns a typed formula into the one kept with the cell. With the grid in the reference currency,
// or a formula that is not figures alone, the text from KeptFormulaText is kept and fails only
// above 63 characters: "1200/12" has 7 and passes. Otherwise its figures are carried over to the
// reference currency, so that it goes with an amount stored in that currency.
bool VRLUserBudget::KeptFromShownFormula(const Str255& typed, Str255& kept)
{
    const Str255 formula = KeptFormulaText(typed.GetPtr(), uint16_t(GetGroupe()->GetAmountDecimals()));
    const int32_t reference = GetGroupe()->GetReferenceDeviseCode();
    const int32_t shown = GetDevise() != 0 ? int32_t(GetDevise()) : reference;
    double value = 0.0;
    if (shown != reference && FiguresFormulaValue(formula, value))
        return KeptFiguresFormula(formula, reference, shown, kBudgetFormulaMax, kept);
    kept = formula;
    return kept.GetLength() <= kBudgetFormulaMax;
}

Str255 VRLUserBudget::ShownFromKeptFormula(const Str255& kept)
{
    const int32_t reference = GetGroupe()->GetReferenceDeviseCode();
    const int32_t shown = GetDevise() != 0 ? int32_t(GetDevise()) : reference;
    Str255 text;
    if (shown == reference)
        return kept;
    // The second conversion is tried only if the first fails, and the kept text itself is the last
    // resort. The text shown may take up to 255 characters, not the 63 that limit a kept one.
    if (TypedFiguresFormula(kept, reference, shown, text) ||
        ShownFiguresFormula(kept, reference, shown, kPStringMax, text))
        return text;
    return kept;
}

// Computes the text for one cell and hands the result to the action. It is evaluated anew for each
// selected cell, so one formula using the cell's own figures gives each its own amount. False
// means that an alert was shown and the cell is unchanged; a position outside the grid is passed
// over with true.
bool VRLUserBudget::ApplyToCell(VRLBudgetAction& action, const Str255& text, int16_t row, int16_t column)
{
    int16_t posteId = 0;
    uint16_t month = 0, year = 0;
    if (!DecodeCell(row, column, 0, posteId, month, year))
        return true;
    VRLUserPreferences& groupe = *GetGroupe();
    BudgetFunctionValues values;
    // Both figures are converted to the grid's currency first, because the numbers typed beside
    // them are in that currency; SetShownCell converts the result back.
    values.realise = ShownFromStored(GetRealise(posteId, month, year));
    values.budgete =
        ShownFromStored(posteId != 0 ? groupe.GetTotaux().GetBudgetAmount(posteId, month, year) : 0.0);
    VRLBudgetFunctions functions(&groupe, &values);
    double value = 0.0;
    int16_t error = 0;
    int16_t position = 0;
    int16_t length = 0;
    const auto decimals = uint16_t(groupe.GetAmountDecimals());
    // A number refused says what to type; the formula's own faults keep the evaluator's code.
    if (const TypedFormulaFault fault = FindTypedFormulaFault(text.GetPtr(), decimals, &functions);
        fault.IsFound()) {
        ShowAlert(TypedFormulaFaultMessage(fault, decimals));
        return false;
    }
    if (!EvaluateTypedFormula(text.GetPtr(), &functions, decimals, value, error, position, length)) {
        ShowErrorById(error, kFormulaErrorList, kFormulaErrorIndex);
        return false;
    }
    // A formula is kept with its amount; a plain amount empties a formula the cell had.
    Str255 formula;
    const bool formulaText = IsBudgetFormulaText(text, decimals);
    if (formulaText && !KeptFromShownFormula(text, formula)) {
        ShowErrorById(0, kFormulaErrorList, kFormulaErrorIndex);
        return false;
    }
    // Typing 500 in a cell with an item passes an empty formula and empties the old one; in a cell
    // without an item it passes none, so no item is made just for a plain amount.
    const bool writeFormula =
        formulaText || ReadBudgetCellFormula(groupe, posteId, int16_t(month), int16_t(year)).hasItem;
    action.SetShownCell(posteId, int16_t(month), int16_t(year), value, writeFormula ? &formula : nullptr);
    return true;
}

// Scans the view and gives the visitor table coordinates: in a turned view, view row 2 and column
// 5 become table row 5 and column 2. Without a view or a selection nothing is visited.
template <typename Visit> void VRLUserBudget::ForEachSelected(Visit visit)
{
    CPTableSelection* selection = mView != nullptr ? mView->GetSelection() : nullptr;
    if (selection == nullptr)
        return;
    const bool permuted = mView->GetFirstHeaderOrientation() != kRowHeaderOrientation;
    for (int16_t r = 1; r <= mView->RowCount(); ++r)
        for (int16_t c = 1; c <= mView->ColumnCount(); ++c)
            if (selection->IsCellSelected(c, r))
                visit(permuted ? c : r, permuted ? r : c);
}

// Chooses what the field shows for the selection: the formula of the last selected cell if it has
// one, else the amount shared by all the cells, else nothing. Cells outside the grid are left out,
// and the scan order decides which cell is last.
void VRLUserBudget::UpdateEditField()
{
    if (mEditField == nullptr)
        return;
    VRLUserPreferences& groupe = *GetGroupe();
    bool counted = false;
    double common = 0.0;
    bool hasLast = false;
    int16_t lastPoste = 0;
    uint16_t lastMonth = 0, lastYear = 0;
    ForEachSelected([&](int16_t row, int16_t column) {
        int16_t poste = 0;
        uint16_t month = 0, year = 0;
        if (!DecodeCell(row, column, 0, poste, month, year))
            return;
        const double amount = poste != 0 ? groupe.GetTotaux().GetBudgetAmount(poste, month, year) : 0.0;
        // 0.0 also marks a mixed selection. Cells of 100 and 100 leave 100; 100 and 150 give 0.0,
        // and a further 150 differs from that and leaves 0.0.
        if (!counted)
            common = amount;
        else if (amount != common)
            common = 0.0;
        counted = true;
        hasLast = true;
        lastPoste = poste;
        lastMonth = month;
        lastYear = year;
    });
    const auto decimals = uint16_t(groupe.GetAmountDecimals());
    if (hasLast && lastPoste != 0) {
        const BudgetCellFormula formula =
            ReadBudgetCellFormula(groupe, lastPoste, int16_t(lastMonth), int16_t(lastYear));
        // A plain amount kept as a formula by an earlier version is shown as the amount, in the
        // grid's currency, as every other amount.
        if (IsBudgetFormulaText(formula.formula, decimals)) {
            mEditField->SetText(ShownFromKeptFormula(formula.formula));
            mEditField->SelectAll();
            return;
        }
    }
    // The shared amount is in the reference currency and is converted for display; a shared zero
    // empties the field as a mixed selection does.
    if (counted && common != 0.0) {
        Str255 text;
        NumberToPString(ShownFromStored(common), text.GetPtr(), decimals, decimals != 0);
        mEditField->SetText(text);
        mEditField->SelectAll();
        return;
    }
    mEditField->ClearText();
}

// The edit field, the formula dialog and the clear command all go through this action, so each can
// be undone.
void VRLUserBudget::PostApply(const Str255& text)
{
    if (mView == nullptr)
        return;
    GetUndoHandler().PostAction(std::make_unique<VRLBudgetApplyAction>(*this, *mTable, *mView, text));
}

void VRLUserBudget::ValidateEditField()
{
    if (mEditField == nullptr)
        return;
    Str255 text;
    mEditField->GetText(text);
    // The field keeps what was typed, applied or refused, while its own text changes the cells.
    mApplyingField = true;
    try {
        PostApply(text);
    } catch (...) {
        mApplyingField = false;
        // From a key: an amount the group's file refused is said here, once for a run of refused
        // cells, naming the group and why; the grid and the field show what the file holds.
        static_cast<VRLSmallNoteHandler*>(GetGroupe())->SayWriteNotStored();
        if (mTable)
            mTable->TableChanged();
        UpdateEditField();
        return;
    }
    // Reset here as in the handler above: left set, it would make ListenToMessage ignore each
    // later change of the table, and the field would go on showing old amounts.
    mApplyingField = false;
    StoredAgain();
    mEditField->SelectAll();
}

void VRLUserBudget::InsertFunction()
{
    if (mEditField == nullptr)
        return;
    VRLUserPreferences& groupe = *GetGroupe();
    VRLBudgetFunctions functions(&groupe);
    int16_t index = 0;
    Str255 text;
    if (ChooseFunction(Str255::FromStringTable(kChooserList, kChooserTitle), functions, index, text,
                       *groupe.GetWindowPosition1(), 0, 0))
        mEditField->InsertText(text);
}

// Asks for one selection item of the cell kind, so a selected row or column does not count, then
// finds the cell by scanning the view. Row and column come out as table coordinates and are
// written only on success.
bool VRLUserBudget::GetSingleSelectedCell(int16_t& row, int16_t& column) const
{
    CPTableSelection* selection = mView != nullptr ? mView->GetSelection() : nullptr;
    if (selection == nullptr || selection->GetCount() != 1 || selection->GetKind() != kSelectionOfCells)
        return false;
    const bool permuted = mView->GetFirstHeaderOrientation() != kRowHeaderOrientation;
    for (int16_t r = 1; r <= mView->RowCount(); ++r)
        for (int16_t c = 1; c <= mView->ColumnCount(); ++c)
            if (selection->IsCellSelected(c, r)) {
                row = permuted ? c : r;
                column = permuted ? r : c;
                return true;
            }
    return false;
}

bool VRLUserBudget::OpenCellNote()
{
    int16_t row = 0, column = 0, posteId = 0;
    uint16_t month = 0, year = 0;
    // The Total line (budget line 0) keeps no note.
    if (!GetSingleSelectedCell(row, column) || !DecodeCell(row, column, 0, posteId, month, year) ||
        posteId == 0)
        return false;
    VRLUserPreferences& groupe = *GetGroupe();
    PosteExtraItem item;
    // Stays 0 when the cell has no item yet; otherwise the number is copied out of bytes 4 and 5
    // of the item.
    int16_t noteId = 0;
    if (groupe.GetPosteExtraItem(posteId, int16_t(month), int16_t(year), item))
        std::memcpy(&noteId, &item.bytes[4], sizeof(noteId));
    // "<budget line>-<column title>", within 255 characters.
    Str255 poste;
    GetPostesSet().GetName(posteId, poste);
    std::string title(poste.View());
    if (title.size() < size_t(kPStringMax))
        title += '-';
    Str255 columnTitle;
    int16_t style = 0;
    CPRGBColor color;
    mColumns->GetLineTitle(column, columnTitle, style, color);
    title += columnTitle.View();
    // Year and month are packed into one key: March 2024 gives 2024 * 128 + 3 = 259075. A month is
    // below 128, so two cells of a budget line cannot share a key. DeleteCellNote must build it
    // the same way.
    const int32_t subId = int32_t(year) * 128 + month;
    CPText text;
    VRLSmallNoteInfos placement;
    InitSmallNoteInfos(placement);
    groupe.GetSmallNote(kSmallNoteOwnerBudget, posteId, subId, text, placement);
    return TheContainer != nullptr &&
           TheContainer->OpenSmallNote(&groupe, kSmallNoteOwnerBudget, posteId, subId, noteId,
                                       Str255::FromBytes(std::string_view(title).substr(0, kPStringMax)),
                                       text, placement, nullptr);
}

// True means that a cell was found and the deletion was asked for; the view is redrawn at once so
// that the cell's mark follows.
bool VRLUserBudget::DeleteCellNote()
{
    int16_t row = 0, column = 0, posteId = 0;
    uint16_t month = 0, year = 0;
    if (!GetSingleSelectedCell(row, column) || !DecodeCell(row, column, 0, posteId, month, year) ||
        posteId == 0)
        return false;
    GetGroupe()->DeleteSmallNote(kSmallNoteOwnerBudget, posteId, int32_t(year) * 128 + month);
    if (mView != nullptr)
        mView->RefreshNow();
    return true;
}

// Moves the start by whole months and keeps the length. Months are counted from year 0: January
// 2024 plus 1 is 24288 + 1 = 24289, which gives month 2 of 2024; minus 12 it is 24276, January
// 2023.
void VRLUserBudget::MovePeriod(int32_t months)
{
    const int32_t count = mPeriod.GetMonthCount();
    int16_t year = 0, month = 0;
    GetYearMonthOfDate(mPeriod.GetStart(), year, month);
    const int32_t index = int32_t(year) * 12 + (month - 1) + months;
    const uint16_t newMonth = uint16_t(index % 12 + 1);
    const uint16_t newYear = uint16_t(index / 12);
    int16_t day = GetDayOfMonth(mPeriod.GetStart());
    CPMonthPeriod moved;
    // The day of the month kept where the target month has it, else its last day.
    int32_t start = MakeDate(uint16_t(day), newMonth, newYear);
    // A start on the 31st moved to February 2024 tries 30 and then 29, which fits. Day 28 exists
    // in each month, so the loop ends there at the latest.
    while (day > 28 && GetMonthOfDate(start) != newMonth)
        start = MakeDate(uint16_t(--day), newMonth, newYear);
    moved.SetStart(start);
    moved.SetMonthCount(uint32_t(count));
    mPeriod = moved;
    SettingsChanged();
    mTable->TableChanged();
}

void VRLUserBudget::SetMonthCount(int32_t months)
{
    if (months < 1 || months > kMaxMonths)
        return;
    mPeriod.SetMonthCount(uint32_t(months));
    SettingsChanged();
    Recompute(true);
}

bool VRLUserBudget::HandleKeyPress(uint8_t key, int16_t)
{
    return key == kKeyBackspace;
}

// Answers its own commands first, then the two numbered ranges, then asks the view and last the
// base class. ObeyCommand looks in the same order, and a command added to one needs its
// counterpart in the other.
bool VRLUserBudget::FindCommandStatus(int32_t command, bool* enabled, bool* checked)
{
    const bool fieldFocused = mEditField != nullptr && mEditField->HasFocus();
    const int16_t mode = GetDisplayMode();
    if (command == kCmdOpenBudget) {
        // The group answers it; checked while this window is the active one.
        const bool handled = VRLUserModule::FindCommandStatus(command, enabled, checked);
        CPWindow* window = GetWindow();
        *checked = window != nullptr && window->IsActive();
        return handled;
    }
    *checked = false;
    switch (command) {
    case kCmdInsertFunction:
    case kCmdValidate:
        *enabled = fieldFocused;
        return true;
    case kCmdNotePopup:
    case kCmdOpenNote:
    case kCmdDeleteNote: {
        int16_t row = 0, column = 0;
        *enabled = GetSingleSelectedCell(row, column);
        return true;
    }
    case kCmdApplyFormula:
    case kCmdPostes:
    case kCmdDevise:
        *enabled = true;
        return true;
    case kCmdClearField: {
        Str255 text;
        *enabled = fieldFocused && mEditField->GetText(text).GetLength() > 0;
        return true;
    }
    case kCmdModeBudget:
        *enabled = true;
        *checked = mode == 1;
        return true;
    case kCmdCopyLeft:
    case kCmdCopyToFirst:
    case kCmdCopyRight:
    case kCmdCopyToLast:
    case kCmdPeriodStart:
    case kCmdMonthCount:
    case kCmdPreviousPeriod:
    case kCmdNextPeriod:
    case kCmdClear:
        *enabled = true;
        return true;
    case kCmdAverages:
        *enabled = true;
        *checked = IsAverageShown();
        return true;
    case kCmdCopy: {
        CPTableSelection* selection = mView != nullptr ? mView->GetSelection() : nullptr;
        *enabled = selection != nullptr && selection->GetCount() > 0;
        return true;
    }
    case kCmdPaste: {
        CPTableSelection* selection = mView != nullptr ? mView->GetSelection() : nullptr;
        *enabled =
            selection != nullptr && selection->GetCount() > 0 && IsClipboardTypeAvailable(kClipboardTypeText);
        return true;
    }
    default:
        break;
    }
    // Command 9102 is offset 2 and stands for mode 4; mode 1 has its own command, 3703.
    if (command >= kCmdModeAmounts && command <= kCmdModeAmounts + 4) {
        *enabled = true;
        *checked = mode == command - kCmdModeAmounts + 2;
        return true;
    }
    if (command >= kCmdMonths3 && command <= kCmdMonths3 + 4) {
        *enabled = true;
        *checked = mPeriod.GetMonthCount() == kMonthButtons[command - kCmdMonths3];
        return true;
    }
    if (mView != nullptr && mView->FindCommandStatus(command, enabled, checked))
        return true;
    return VRLUserModule::FindCommandStatus(command, enabled, checked);
}

bool VRLUserBudget::ObeyCommand(int32_t command)
{
    switch (command) {
    case kCmdValidate:
        ValidateEditField();
        return true;
    case kCmdInsertFunction:
        InsertFunction();
        return true;
    case kCmdApplyFormula: {
        Str255 text;
        if (ApplyFormulaDialog(text))
            PostApply(text);
        return true;
    }
    case kCmdPostes:
        GetGroupe()->SetPreferencesPane(GroupPrefsPane::kPostes);
        GetGroupe()->RunPreferencesDialog(0);
        return true;
    case kCmdNotePopup:
        // Item 1 of the note pop-up opens the note, item 2 deletes it.
        switch (TakeNotePopupChoice()) {
        case 1:
            OpenCellNote();
            break;
        case 2:
            DeleteCellNote();
            break;
        default:
            break;
        }
        return true;
    case kCmdOpenNote:
        OpenCellNote();
        return true;
    case kCmdDeleteNote:
        DeleteCellNote();
        return true;
    case kCmdDevise:
        SetDevise(GetChosenDevise());
        return true;
    case kCmdClearField:
        if (mEditField != nullptr)
            mEditField->ClearText();
        return true;
    case kCmdModeBudget:
        SetDisplayMode(1);
        return true;
    case kCmdCopyLeft:
    case kCmdCopyToFirst:
    case kCmdCopyRight:
    case kCmdCopyToLast:
        if (mView != nullptr) {
            // Four commands make two flags: copying to the first column is leftward and to the
            // end, a plain copy to the right is neither.
            const bool leftward = command == kCmdCopyLeft || command == kCmdCopyToFirst;
            const bool toTheEnd = command == kCmdCopyToFirst || command == kCmdCopyToLast;
            GetUndoHandler().PostAction(
                std::make_unique<VRLBudgetCopyAction>(*this, *mTable, *mView, leftward, toTheEnd));
        }
        return true;
    case kCmdPeriodStart: {
        // Cancel changes nothing; a text that reads as no whole date gets the date alert.
        Str255 answer;
        DateToPString(mPeriod.GetStart(), answer.GetPtr());
        int32_t date = 0;
        if (AskTextById(kQuestionList, kQuestionPeriodStart, answer) && ReadAnsweredDate(answer, date)) {
            // The number of months is read from the old period and set on the new one, so only the
            // start moves.
            const int32_t months = mPeriod.GetMonthCount();
            CPMonthPeriod period;
            period.SetStart(date);
            period.SetMonthCount(uint32_t(months));
            SetPeriod(period);
        }
        return true;
    }
    case kCmdMonthCount: {
        int32_t months = mPeriod.GetMonthCount();
        if (AskWholeNumberInRangeById(kQuestionList, kQuestionMonthCount, 1, kMaxMonths, months))
            SetMonthCount(months);
        return true;
    }
    case kCmdAverages:
        SetAverageShown(!IsAverageShown());
        return true;
    case kCmdPreviousPeriod:
        MovePeriod(-mPeriod.GetMonthCount());
        return true;
    case kCmdNextPeriod:
        MovePeriod(mPeriod.GetMonthCount());
        return true;
    case kCmdClear:
        // Clearing applies an empty text to the selected cells by the same undoable action as
        // typing.
        PostApply(Str255());
        if (mEditField != nullptr)
            mEditField->ClearText();
        return true;
    case kCmdCopy:
        // Mode 1 copies its Budgété line, so that the copy pastes back as budgeted amounts. The
        // figures are the grid's currency's: a paste with the grid in another converts them.
        if (mView != nullptr) {
            mView->CopyLine(GetDisplayMode() == 1 ? 2 : 1);
            // Called after the copy, since it notes the currency against the text now on the
            // clipboard; a later paste looks it up by that text.
            NoteCopiedTextCurrency(BudgetClipboardText(), GetShownDevise());
        }
        return true;
    case kCmdPaste:
        if (mView != nullptr)
            GetUndoHandler().PostAction(std::make_unique<VRLBudgetPasteAction>(*this, *mTable, *mView));
        return true;
    default:
        break;
    }
    if (command >= kCmdModeAmounts && command <= kCmdModeAmounts + 4) {
        SetDisplayMode(int16_t(command - kCmdModeAmounts + 2));
        return true;
    }
    if (command >= kCmdMonths3 && command <= kCmdMonths3 + 4) {
        SetMonthCount(kMonthButtons[command - kCmdMonths3]);
        return true;
    }
    if (mView != nullptr && mView->ObeyCommand(command))
        return true;
    if (command == CPActionHandler::kCmdUndo) {
        // The field shows the cells' amounts or formula as undo or redo left them.
        const bool done = VRLUserModule::ObeyCommand(command);
        UpdateEditField();
        return done;
    }
    return VRLUserModule::ObeyCommand(command);
}

// The old view is left before the new one is joined, so the window does not go on hearing a view
// it no longer uses; null only detaches, as the destructor needs.
void VRLUserBudget::SetTableView(CPTableView* view)
{
    if (mView != nullptr)
        mView->RemoveListener(this);
    mView = view;
    if (mView != nullptr)
        mView->AddListener(this);
}

// Sorts messages by sender and class, and hands each one to the base class at the end. The casts
// compare the objects as broadcasters, the type in which the sender arrives.
void VRLUserBudget::ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                                    void* parameter)
{
    if (mView != nullptr && sender == static_cast<CPBroadcaster*>(mView) &&
        messageClass == kMsgClassTableView && message == kMsgTableViewSelection)
        UpdateEditField();
    // A character typed on the selected cells starts their entry: the field takes the keyboard
    // and the character, over the amount it showed selected.
    if (mView != nullptr && sender == static_cast<CPBroadcaster*>(mView) &&
        messageClass == kMsgClassTableView && message == kMsgTableViewTyped && mEditField != nullptr) {
        // Without a control the character is not marked as taken, which the view can see in its
        // own record. The focus is taken before the character is typed, so that it lands in the
        // field.
        if (port::gui::EditControl* control = mEditField->GetControl()) {
            auto* typed = static_cast<CPTableViewTyped*>(parameter);
            control->TakeFocus();
            control->Type(typed->character);
            typed->taken = true;
        }
    }
    if (mTable != nullptr && sender == static_cast<CPBroadcaster*>(mTable.get()) &&
        messageClass == kMsgClassTable && message == kMsgTableChanged && !mApplyingField)
        UpdateEditField();
    // The items of this set hold the cells' formulas and notes, so its messages other than 2 and 6
    // redraw the view.
    if (mView != nullptr && messageClass == kMsgClassResourceSet &&
        sender == static_cast<CPBroadcaster*>(&GetGroupe()->GetPostesExtraSet()) && message != 2 &&
        message != 6)
        mView->RefreshNow();
    VRLUserModule::ListenToMessage(sender, messageClass, message, parameter);
}
