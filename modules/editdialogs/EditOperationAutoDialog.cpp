/*
 * Edits a repeating operation: its schedule and limits, the values of the operation it produces,
 * its split lines and an optional loan. The controls start from the stored record, and a loop
 * handles one hit at a time until OK or an exit. OK checks page by page, builds the result in a
 * copy and only then writes to the caller. The loan dialog works on separate copies and feeds its
 * outcome into the controls, so a loan too reaches the caller only through OK. A new split line,
 * by contrast, goes into the account's set at once.
 */
#include "modules/editdialogs/EditOperationAutoDialog.h"

#include "foundation/CPDesktopShellServices.h"
#include "foundation/CPResourceStorage.h"
#include "foundation/DateFunctions.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/Str255.h"
#include "model/account/AccountRecords.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/OperationRecord.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLCompteTargetsSet.h"
#include "model/account/VRLDicoVariables.h"
#include "model/account/VRLEditDialogServices.h"
#include "model/account/VRLOpAutoFunctions.h"
#include "model/account/VRLOpAutoVariables.h"
#include "model/account/VRLOperationFunctions.h"
#include "model/account/VRLOperationVariables.h"
#include "model/group/VRLUserPreferences.h"
#include "modules/editdialogs/EditDialogHelpers.h"
#include "modules/editdialogs/EditPlacementEmpruntDialog.h"
#include "modules/editdialogs/ListActionDialogHelpers.h"
#include "modules/editdialogs/VRLOpAutoMonthComboItem.h"
#include "modules/editdialogs/VRLOperationComboItems.h"
#include "modules/editdialogs/VRLVariablesButtonItem.h"
#include "ui/dialogs/CPDialog.h"
#include "ui/dialogs/CPDialogButton.h"
#include "ui/dialogs/CPDialogCheckBox.h"
#include "ui/dialogs/CPDialogCustomItem.h"
#include "ui/dialogs/CPDialogDateTextItem.h"
#include "ui/dialogs/CPDialogFormulaTextItem.h"
#include "ui/dialogs/CPDialogLongTextItem.h"
#include "ui/dialogs/CPDialogPopUpItem.h"
#include "ui/dialogs/CPDialogTabItem.h"
#include "ui/dialogs/CPDialogTextItem.h"
#include "ui/dialogs/CPFunctionButtonItem.h"
#include "ui/dialogs/CPResourceSetComboItem.h"
#include "ui/dialogs/CPResourceSetListItem.h"

#include <array>
#include <optional>

namespace {

constexpr int32_t kOpAutoTemplateId = 1002;
constexpr int32_t kOpAutoName = 4;
constexpr int32_t kOpAutoTabs = 5;
constexpr int32_t kNextDate = 7;
constexpr int32_t kPeriodCount = 9;
constexpr int32_t kPeriodUnit = 10;
constexpr int32_t kFirstMonthBox = 12;
constexpr int32_t kAdvanceBox = 24;
constexpr int32_t kAdvance = 25;
constexpr int32_t kAdvanceUnit = 26;
constexpr int32_t kDateLimitBox = 28;
constexpr int32_t kLimitDate = 29;
constexpr int32_t kCountLimitBox = 30;
constexpr int32_t kLimitCount = 31;
constexpr int32_t kDoneCount = 33;
constexpr int32_t kOpAutoLabel = 36;
constexpr int32_t kOpAutoDico = 37;
constexpr int32_t kOpAutoType = 38;
constexpr int32_t kOpAutoAmount = 41;
constexpr int32_t kOpAutoFunctions = 42;
constexpr int32_t kOpAutoMode = 44;
constexpr int32_t kOpAutoTarget = 47;
constexpr int32_t kOpAutoCategory = 50;
constexpr int32_t kOpAutoMonth = 53;
constexpr int32_t kOpAutoAffectation = 56;
constexpr int32_t kOpAutoFictive = 58;
constexpr int32_t kLoanButton = 60;
constexpr int32_t kTvaRate = 62;
constexpr int32_t kOpAutoSplitLines = 71;
constexpr int32_t kAddSplitLine = 73;
// The unit pop-ups list days to years, the units 3 to 7.
constexpr int16_t kUnitOffset = 2;
// Stays below 32767, the top of int16_t, so the casts of the counts at OK cannot overflow.
constexpr int32_t kMaxValue = 32000;
constexpr int16_t kOpAutoTabOperation = 2;
// The number after the removal of the third page; before it, the split lines are set up as page 4.
constexpr int16_t kOpAutoTabSplitLines = 3;

// Turns a stored unit into a pop-up entry: 3 gives 1 and 7 gives 5. Units 0 to 2 give 0, which
// means no selection.
int16_t UnitEntry(uint8_t unit)
{
    return unit > kUnitOffset ? int16_t(unit - kUnitOffset) : 0;
}

// A pop-up without a selection gives the stored unit back.
uint8_t UnitOf(const CPDialogPopUpItem& item, uint8_t stored)
{
    // The reverse of UnitEntry: entry 1 gives 3. A stored unit 2 shows no selection and so comes
    // back as 2 unless the user picks an entry.
    return item.GetSelection() > 0 ? uint8_t(item.GetSelection() + kUnitOffset) : stored;
}

} // namespace

bool EditOperationAutoDialog(VRLCompte& compte, Str255& name, OperationAuto& record,
                             CPArray_T<int16_t>& splitLines, bool& hasLoan, PlacementEmprunt& loan)
{
    WindowPosition* position = GroupWindowPosition1();
    OperationRecord defaultOperation;
    InitOperationForCompte(defaultOperation, compte, false);
    // Working copies of the loan. The loan button may change them several times, and an exit
    // without OK drops them.
    bool workHasLoan = hasLoan;
    PlacementEmprunt workLoan = loan;

    // The helpers form a chain: the dictionary variables rest on the repetition's variables, and
    // these on the operation's. Each gets the address of the one before, so the order of
    // declaration matters. The functions are layered the same way.
    VRLOperationVariables operationVariables(compte, defaultOperation);
    VRLOpAutoVariables autoVariables(compte, &operationVariables, record);
    VRLDicoVariables dicoVariables(compte, &autoVariables);
    VRLOperationFunctions operationFunctions(compte, defaultOperation);
    VRLOpAutoFunctions autoFunctions(compte, &operationFunctions, record);

    CPDialog dialog(kOpAutoTemplateId);
    CPDialogTextItem nameItem(&dialog, kOpAutoName, name, true, true, kResourceNameMax);
    CPDialogTabItem tabs(&dialog, kOpAutoTabs);
    CPDialogDateTextItem nextDate(&dialog, kNextDate, record.next.Stored(), true, false);
    // The next date is required: 0 would generate every period since the start of the calendar.
    nextDate.SetRequired(true);
    // The smallest period is 1, as a period of 0 would not move the date forward. The limit and
    // done counts below do accept 0.
    CPDialogMinMaxLongTextItem periodCount(&dialog, kPeriodCount, record.periodCount, 1, kMaxValue, false);
    CPDialogPopUpItem periodUnit(&dialog, kPeriodUnit, kListPeriodUnits, UnitEntry(record.periodUnit));
    // The month boxes are plain check boxes: their items toggle them, so they live with the dialog.
    std::array<std::optional<CPDialogCheckBox>, 12> monthBoxes;
    // Month 1 takes id 12 and month 12 takes id 23, just before the advance box at 24. A box needs
    // the dialog and its id when it is built, hence the empty optionals filled in place.
    for (int month = 1; month <= 12; ++month)
        monthBoxes[size_t(month - 1)].emplace(&dialog, kFirstMonthBox + month - 1,
                                              record.IsMonthEnabled(month));
    CPDialogCheckBox advanceBox(&dialog, kAdvanceBox, record.hasAdvance != 0);
    CPDialogMinMaxLongTextItem advance(&dialog, kAdvance, record.advance, 1, kMaxValue, false);
    CPDialogPopUpItem advanceUnit(&dialog, kAdvanceUnit, kListPeriodUnits, UnitEntry(record.advanceUnit));
    CPDialogCheckBox dateLimitBox(&dialog, kDateLimitBox, record.hasDateLimit != 0);
    CPDialogDateTextItem limitDate(&dialog, kLimitDate, record.limitDate.Stored(), record.hasDateLimit != 0,
                                   false);
    // Sets the starting state only; the kDateLimitBox case keeps the requirement in step with the
    // box afterwards.
    limitDate.SetRequired(record.hasDateLimit != 0);
    CPDialogCheckBox countLimitBox(&dialog, kCountLimitBox, record.hasCountLimit != 0);
    CPDialogMinMaxLongTextItem limitCount(&dialog, kLimitCount, record.limitCount, 0, kMaxValue, false);
    CPDialogMinMaxLongTextItem doneCount(&dialog, kDoneCount, record.doneCount, 0, kMaxValue, false);
    CPDialogInvisibleItem marker1(&dialog, 34);
    // A stored type above 1 selects nothing, and OK then keeps that type.
    VRLDepRecComboItem type(&dialog, kOpAutoType, kOpAutoType + 1, kListDepRec,
                            record.type <= 1 ? int16_t(record.type + 1) : 0, position);
    CPDialogTextItem label(&dialog, kOpAutoLabel, Str255(record.label), false, CPDialogTextItem::kMaxLength);
    Str255 workText;
    VRLVariablesButtonItem dico(&dialog, kOpAutoDico, kOpAutoLabel, &dicoVariables, &compte.GetDicoSet(),
                                &workText, position);
    // Holds the link between the stored formula and the text shown; OK uses the same object to
    // read the text back.
    const ShownFormulaAmount shownAmount(compte, Str255(record.amountFormula));
    CPDialogFormulaTextItem amount(&dialog, kOpAutoAmount, shownAmount.Shown(), false, true,
                                   CPDialogTextItem::kMaxLength, uint16_t(GroupAmountDecimals()));
    amount.SetCurrencies(&autoFunctions);
    CPFunctionButtonItem functions(&dialog, kOpAutoFunctions, kOpAutoAmount, &autoFunctions, position);
    CPResourceSetComboItem mode(&dialog, kOpAutoMode, kOpAutoMode + 1, kListUndefined, &compte.GetModesSet(),
                                record.modeId, true, true, true, true, position);
    CPResourceSetComboItem target(&dialog, kOpAutoTarget, kOpAutoTarget + 1, kListTargetUndefined,
                                  &compte.GetTargetsSet(), record.targetId, true, true, true, true, position);
    CPResourceSetComboItem category(&dialog, kOpAutoCategory, kOpAutoCategory + 1, kListCategoryUndefined,
                                    &compte.GetCategoriesSet(), record.categoryId, true, true, true, true,
                                    position);
    CPResourceSetComboItem affectation(&dialog, kOpAutoAffectation, kOpAutoAffectation + 1,
                                       kListAffectationUndefined, &compte.GetAffectationsSet(),
                                       record.affectationId, true, true, true, true, position);
    VRLOpAutoMonthComboItem month(&dialog, kOpAutoMonth, kOpAutoMonth + 1, kListMonths, record.monthRule,
                                  position);
    CPDialogCheckBox fictive(&dialog, kOpAutoFictive, record.fictive != 0);
    CPDialogInvisibleItem marker2(&dialog, 59);
    CPDialogButton loanButton(&dialog, kLoanButton);
    CPDialogInvisibleItem marker3(&dialog, 70);
    // This combo belongs to the page removed below. It still starts from the stored id, and OK
    // writes back the id it holds.
    CPResourceSetComboItem tvaRate(&dialog, kTvaRate, kTvaRate + 1, kListTvaUndefined,
                                   &compte.GetTauxTVASet(), record.int546, true, true, true, true, position);
    CPResourceSetListItem splitList(&dialog, &compte.GetSsOpPredsSet(), false, nullptr, kOpAutoSplitLines);
    CPDialogInvisibleItem marker4(&dialog, 72);
    CPDialogButton addButton(&dialog, kAddSplitLine);

    splitList.SetCheckBoxes(true);
    splitList.SetSelectionMode(1);
    splitList.SetSelectedRecordIds(splitLines);

    // The literal ids 34, 59, 70 and 72 are the invisible markers that end the pages. The loan
    // button, 60, and the Add button, 73, lie outside the ranges, so they are passed separately
    // and shown or hidden in the loop.
    tabs.SetTabControls(1, 6, 34, 34, 34);
    tabs.SetTabControls(2, 35, 59, 59, 34, kLoanButton);
    tabs.SetTabControls(3, 61, 70, 70, 34);
    tabs.SetTabControls(4, 71, 72, 72, 34, kAddSplitLine);
    tabs.SelectTab(1);
    // Done after all four pages are set up, because the removal renumbers the split lines from 4
    // to 3.
    tabs.RemoveTab(3);
    // The loan dialog is offered only where the program has it.
    dialog.EnableControl(kLoanButton, GetEditDialogServices().Offers(VRLEditDialogKind::kPlacementEmprunt));
    if (compte.GetShownDevise() != compte.GetDeviseCode())
        AppendShownDeviseToTitle(dialog, compte);
    dialog.Show();

    for (;;) {
        const int32_t next = nextDate.GetDate();
        // Refreshed on each pass so that the limit follows an edited next date: while the box is
        // checked, the earliest limit is the next date itself. Without a next date or a limit the
        // minimum is 0.
        limitDate.SetMinDate(dateLimitBox.IsChecked() && next != 0 ? next : 0);
        loanButton.SetVisible(tabs.GetSelectedTab() == kOpAutoTabOperation);
        addButton.SetVisible(tabs.GetSelectedTab() == kOpAutoTabSplitLines);

        const int32_t hit = dialog.WaitItemHit();
        switch (hit) {
        case CPDialog::kOkId: {
            // All checks come before the first write to the caller, so a refusal leaves its values
            // as they were. Here continue restarts the loop, and the button states are worked out
            // again for the page just selected.
            if (!dialog.ValidateItems(kOpAutoName, kOpAutoName)) {
                continue;
            }
            // Items 6 to 33 are the fields of the first page, without its marker 34; 35 to 58
            // below are those of the second.
            if (!dialog.ValidateItems(6, 33)) {
                tabs.SelectTab(1);
                continue;
            }
            if (!dialog.ValidateItems(35, 58)) {
                tabs.SelectTab(kOpAutoTabOperation);
                continue;
            }
            if (!dialog.ValidateItems(61, 69)) {
                tabs.SelectTab(kOpAutoTabSplitLines);
                continue;
            }
            Str255 keptAmount;
            // Read can still refuse a text that passed the item checks. It runs whether or not the
            // operation is marked fictive, so the amount must be readable in both cases.
            if (!shownAmount.Read(amount, keptAmount)) {
                tabs.SelectTab(kOpAutoTabOperation);
                amount.SelectAll();
                continue;
            }
            // A copy of the stored record, so fields without a control, and lists left without a
            // selection, keep their values.
            OperationAuto result = record;
            nameItem.GetText(name);
            result.next = StoredDate(nextDate.GetDate());
            // Derived from the date stored on the line above, so the order matters: a next date of
            // 15 March gives day 15.
            result.day = GetDayOfMonth(result.next.Stored());
            result.periodCount = int16_t(periodCount.GetLong());
            result.periodUnit = UnitOf(periodUnit, record.periodUnit);
            // Flags and values are stored independently. Unchecking the advance or a limit clears
            // its flag but keeps the number or date, which shows again when the dialog is
            // reopened.
            result.hasAdvance = advanceBox.IsChecked() ? 1 : 0;
            result.advance = int16_t(advance.GetLong());
            result.advanceUnit = UnitOf(advanceUnit, record.advanceUnit);
            result.hasDateLimit = dateLimitBox.IsChecked() ? 1 : 0;
            // An empty field is recognised by its text and stored as 0, without relying on what
            // GetDate gives for it.
            result.limitDate = StoredDate(ItemText(limitDate).GetLength() == 0 ? 0 : limitDate.GetDate());
            result.hasCountLimit = countLimitBox.IsChecked() ? 1 : 0;
            result.limitCount = int16_t(limitCount.GetLong());
            result.doneCount = int16_t(doneCount.GetLong());
            for (int n = 1; n <= 12; ++n)
                result.SetMonthEnabled(n, monthBoxes[size_t(n - 1)]->IsChecked());
            if (type.GetSelection() != 0)
                result.type = uint8_t(type.GetSelection() - 1);
            SetPString(result.label, ItemText(label).View());
            SetPString(result.amountFormula, keptAmount.View());
            result.modeId = mode.GetSelectedRecord();
            result.targetId = target.GetSelectedRecord();
            result.int546 = tvaRate.GetSelectedRecord();
            result.categoryId = category.GetSelectedRecord();
            result.affectationId = affectation.GetSelectedRecord();
            // Without a selected month rule the stored one stays, as with the type.
            if (!month.IsNoneSelected())
                result.monthRule = month.GetMonth();
            // Only the flag changes; the amount formula stays as typed.
            result.fictive = fictive.IsChecked() ? 1 : 0;
            record = result;
            splitList.GetSelectedRecordIds(splitLines);
            // The dialog can add or replace a loan but not remove one: hasLoan is only ever set to
            // true. If the loan button was not used, an existing loan is written back unchanged.
            if (workHasLoan) {
                hasLoan = true;
                loan = workLoan;
            }
            return true;
        }
        // Once the page has changed, the name is selected. It lies outside the page ranges, so it
        // is there whichever page is open.
        case kOpAutoTabs:
            dialog.IsExitHit(hit);
            nameItem.SelectAll();
            break;
        // IsExitHit comes first because it lets the box toggle; IsChecked then gives the new
        // state. The other way round, the advance would be selected when the box is being cleared.
        case kAdvanceBox:
            dialog.IsExitHit(hit);
            if (advanceBox.IsChecked())
                advance.SelectAll();
            break;
        case kDateLimitBox:
            dialog.IsExitHit(hit);
            if (dateLimitBox.IsChecked())
                limitDate.SelectAll();
            // Has to follow the box here, since the loop refreshes the earliest date but not the
            // requirement. Otherwise an empty date would still block OK after the limit was
            // switched off.
            limitDate.SetRequired(dateLimitBox.IsChecked());
            break;
        // The button works on workText, so the label's selected text is fetched before the hit is
        // passed on.
        case kOpAutoDico: {
            label.GetSelectedText(workText);
            dialog.IsExitHit(hit);
            break;
        }
        case kLoanButton: {
            // A loan refused, by the calculator or for its count, leaves the operation as it was.
            PlacementEmprunt loan = workLoan;
            // The local loan hides the parameter of the same name, so the caller's loan is not
            // touched here. If the loan dialog is refused, TakeBackPlacementEmprunt is not called.
            // It is handed the period, count limit, type and amount controls rather than the
            // record, which waits for OK.
            if (!GetEditDialogServices().EditPlacementEmprunt(loan, kPlacementEmpruntForRepetition) ||
                !TakeBackPlacementEmprunt(loan,
                                          {periodCount, periodUnit, countLimitBox, limitCount, type, amount}))
                break;
            // Reached only when both steps succeeded, so the kept loan and the controls belong
            // together. Opening the loan again starts from this copy.
            workLoan = loan;
            workHasLoan = true;
            break;
        }
        // Creates the line under a free default name, straight in the account's set. It stays
        // there if the dialog is then left without OK.
        case kAddSplitLine: {
            VRLDizoroDsOpPredsSet& set = compte.GetSsOpPredsSet();
            set.GetUntitledName(workText);
            int16_t id = 0;
            set.CreateRecord(id, workText, nullptr);
            break;
        }
        // The remaining items, such as the month boxes and the count limit box, need no step of
        // their own. Their new state is read from the controls at OK.
        default:
            if (dialog.IsExitHit(hit))
                return false;
            break;
        }
    }
}
