/*
 * Edits a predefined operation in a modal loop: controls are filled from the stored record, and
 * name, record and checked split lines are written together once OK has passed its checks. Each
 * pass first derives from the check boxes and the open page which items are shown, enabled or
 * required, then waits for one hit and handles it. A scratch operation of the account backs the
 * variables and functions offered for the label and the amount. Adding a split line does not wait
 * for OK: the line is created in the account's set at the click.
 */
#include "modules/editdialogs/EditOpPredefinieDialog.h"

#include "foundation/CPArray.h"
#include "foundation/CPDesktopShellServices.h"
#include "foundation/CPResourceStorage.h"
#include "foundation/Str255.h"
#include "model/account/AccountRecords.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/OperationRecord.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLCompteTargetsSet.h"
#include "model/account/VRLDicoVariables.h"
#include "model/account/VRLOperationFunctions.h"
#include "model/account/VRLOperationVariables.h"
#include "model/group/VRLUserPreferences.h"
#include "modules/editdialogs/EditDialogHelpers.h"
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
#include "ui/dialogs/CPDialogLineItem.h"
#include "ui/dialogs/CPDialogTabItem.h"
#include "ui/dialogs/CPDialogTextItem.h"
#include "ui/dialogs/CPFunctionButtonItem.h"
#include "ui/dialogs/CPResourceSetComboItem.h"
#include "ui/dialogs/CPResourceSetListItem.h"

namespace {

constexpr int32_t kTemplateId = 1016;
constexpr int32_t kName = 4;
constexpr int32_t kTabs = 5;
// Items 6 to 38 make up the first page. The same range goes to the tab item and to the check at
// OK, so a field given an id outside it would take part in neither.
constexpr int32_t kFirstOfPage = 6;
constexpr int32_t kLabel = 7;
constexpr int32_t kDico = 8;
constexpr int32_t kDateBox = 9;
constexpr int32_t kDate = 10;
constexpr int32_t kDateFrame = 11;
// A combo takes its own id and the one after it, here 12 and 13, so 13 is not free for another
// item.
constexpr int32_t kType = 12;
constexpr int32_t kState = 15;
constexpr int32_t kAmountBox = 17;
constexpr int32_t kAmount = 18;
constexpr int32_t kZeroAmount = 19;
constexpr int32_t kAmountFrame = 20;
constexpr int32_t kFunctions = 21;
constexpr int32_t kMode = 23;
constexpr int32_t kTarget = 26;
constexpr int32_t kCategory = 29;
constexpr int32_t kMonth = 32;
constexpr int32_t kAffectation = 35;
constexpr int32_t kFictive = 37;
constexpr int32_t kPageMarker = 38;
constexpr int32_t kProMarker = 48;
constexpr int32_t kSplitLines = 49;
constexpr int32_t kSplitMarker = 50;
constexpr int32_t kAdd = 51;
constexpr int16_t kTextMax = 255;
// These numbers count the pages before the second one is removed. kTabSplitLines is therefore good
// for setting the page up, but not for comparing with GetSelectedTab() in the loop.
constexpr int16_t kTabOperation = 1;
constexpr int16_t kTabPro = 2;
constexpr int16_t kTabSplitLines = 3;

} // namespace

bool EditOpPredefinieDialog(VRLCompte& account, Str255& name, OpPredefinie& record,
                            CPArray_T<int16_t>& splitLines)
{
    WindowPosition* position = GroupWindowPosition1();
    // A scratch operation, never copied into the record. The helpers below are built on it and on
    // one another, so it is declared first and destroyed after them.
    OperationRecord operation;
    InitOperationForCompte(operation, account, false);
    VRLOperationVariables operationVariables(account, operation);
    VRLDicoVariables dicoVariables(account, &operationVariables);
    VRLOperationFunctions operationFunctions(account, operation);
    Str255 workText;

    // Declared before its items, which all get its address, so that they are destroyed before it.
    CPDialog dialog(kTemplateId);
    CPDialogTextItem nameItem(&dialog, kName, name, true, true, kResourceNameMax);
    CPDialogTabItem tabs(&dialog, kTabs);
    CPDialogTextItem label(&dialog, kLabel, FieldText(record.label, kTextMax), false, kTextMax);
    // The button keeps no text of its own here: it is given workText, which the kDico case fills
    // before the hit is passed on.
    VRLVariablesButtonItem dico(&dialog, kDico, kLabel, &dicoVariables, &account.GetDicoSet(), &workText,
                                position);
    // The stored flags say "not set": a box is checked when its value applies.
    CPDialogCheckBox dateBox(&dialog, kDateBox, record.hasDate == 0);
    CPDialogDateTextItem date(&dialog, kDate, record.date.Stored(), false, false);
    CPDialogRectItem dateFrame(&dialog, kDateFrame, true);
    // Types 0 and 1 become entries 1 and 2. A larger stored type gives entry 0, no selection, and
    // OK then leaves it alone.
    VRLDepRecComboItem type(&dialog, kType, kType + 1, kListDepRec,
                            record.type <= 1 ? int16_t(record.type + 1) : 0, position);
    // Read as a signed byte, so a stored 255 becomes -1, fails the range test and shows no
    // selection.
    const auto state = int8_t(record.state);
    VRLOpStatusComboItem status(&dialog, kState, kState + 1, kListTwoStates,
                                state >= 0 && state <= 1 ? int16_t(state + 1) : 0, position);
    CPDialogCheckBox amountBox(&dialog, kAmountBox, record.hasAmount == 0);
    // Used twice: it supplies the text to show now and reads the edited text back at OK, so it
    // must live as long as the loop.
    const ShownFormulaAmount shownAmount(account, FieldText(record.amountFormula, kTextMax));
    CPDialogFormulaTextItem amount(&dialog, kAmount, shownAmount.Shown(), false, false, kTextMax,
                                   uint16_t(GroupAmountDecimals()));
    amount.SetCurrencies(&operationFunctions);
    CPDialogRectItem amountFrame(&dialog, kAmountFrame, true);
    CPFunctionButtonItem functions(&dialog, kFunctions, kAmount, &operationFunctions, position);
    CPResourceSetComboItem mode(&dialog, kMode, kMode + 1, kListUndefined, &account.GetModesSet(),
                                record.modeId, true, true, true, true, position);
    CPResourceSetComboItem target(&dialog, kTarget, kTarget + 1, kListTargetUndefined,
                                  &account.GetTargetsSet(), record.targetId, true, true, true, true,
                                  position);
    CPDialogCheckBox fictive(&dialog, kFictive, record.fictive != 0);
    CPResourceSetComboItem category(&dialog, kCategory, kCategory + 1, kListCategoryUndefined,
                                    &account.GetCategoriesSet(), record.categoryId, true, true, true, true,
                                    position);
    CPResourceSetComboItem affectation(&dialog, kAffectation, kAffectation + 1, kListAffectationUndefined,
                                       &account.GetAffectationsSet(), record.affectationId, true, true, true,
                                       true, position);
    VRLOpPredMonthComboItem month(&dialog, kMonth, kMonth + 1, kListMonths, record.monthRule, position);
    CPDialogInvisibleItem pageMarker(&dialog, kPageMarker);
    CPDialogInvisibleItem proMarker(&dialog, kProMarker);
    VRLDizoroDsOpPredsSet& splitSet = account.GetSsOpPredsSet();
    // The list shows the account's whole set of split lines; the ids in splitLines only decide
    // which of them start checked.
    CPResourceSetListItem splitList(&dialog, &splitSet, false, nullptr, kSplitLines);
    CPDialogInvisibleItem splitMarker(&dialog, kSplitMarker);
    CPDialogButton addButton(&dialog, kAdd);

    splitList.SetCheckBoxes(true);
    splitList.SetSelectionMode(1);
    splitList.SetSelectedRecordIds(splitLines);
    // The ranges are 6 to 38, 39 to 48 and 49 to 50. The Add button, 51, lies outside the last
    // one, is passed separately and has its visibility set in the loop.
    tabs.SetTabControls(kTabOperation, kFirstOfPage, kPageMarker, kPageMarker, kPageMarker);
    tabs.SetTabControls(kTabPro, kPageMarker + 1, kProMarker, kProMarker, kPageMarker);
    tabs.SetTabControls(kTabSplitLines, kSplitLines, kSplitMarker, kSplitMarker, kPageMarker, kAdd);
    tabs.SelectTab(kTabOperation);
    tabs.RemoveTab(kTabPro);
    // After the removal the split lines are the second page.
    constexpr int16_t kShownSplitLines = 2;
    if (account.GetShownDevise() != account.GetDeviseCode())
        AppendShownDeviseToTitle(dialog, account);
    dialog.Show();

    // The states are worked out again on each pass, so a box toggled by the previous hit takes
    // effect before the next wait.
    for (;;) {
        const bool isNull = fictive.IsChecked();
        const bool hasAmount = amountBox.IsChecked();
        const bool hasDate = dateBox.IsChecked();
        const bool page = tabs.GetSelectedTab() == kTabOperation;
        dialog.ShowItem(kDate, page && hasDate);
        dialog.ShowItem(kDateFrame, page && !hasDate);
        date.SetRequired(hasDate);
        // One of three items stands for the amount: the field when an amount is set, the fixed
        // zero when it is set and the operation is null, the frame when it is not set. On the
        // other page all three are hidden.
        dialog.ShowItem(kAmount, page && hasAmount && !isNull);
        dialog.ShowItem(kAmountFrame, page && !hasAmount);
        dialog.ShowItem(kZeroAmount, page && hasAmount && isNull);
        amount.SetRequired(hasAmount && !isNull);
        fictive.SetEnabled(hasAmount);
        dialog.EnableControl(kFunctions, hasAmount);
        addButton.SetVisible(tabs.GetSelectedTab() == kShownSplitLines);

        const int32_t hit = dialog.WaitItemHit();
        switch (hit) {
        case CPDialog::kOkId: {
            // The name lies outside the pages, so a refusal here needs no change of page. The
            // break leaves only the switch and the dialog goes on.
            if (!dialog.ValidateItems(kName, kName))
                break;
            // The refused field may be on the page that is not open, so its page is brought
            // forward.
            if (!dialog.ValidateItems(kFirstOfPage, kPageMarker)) {
                tabs.SelectTab(kTabOperation);
                break;
            }
            // Filled beforehand because Read is skipped when no amount is set or the operation is
            // null. In those cases an amount text that cannot be read does not block OK.
            Str255 keptAmount = amount.GetFormula();
            if (hasAmount && !isNull && !shownAmount.Read(amount, keptAmount)) {
                tabs.SelectTab(kTabOperation);
                amount.SelectAll();
                break;
            }
            // Starting from the stored record keeps the bytes without a control and the values
            // whose list has no selection.
            OpPredefinie result = record;
            // The caller's name may be changed from here on, because no later step can refuse the
            // OK.
            name = ItemText(nameItem);
            SetFieldText(result.label, ItemText(label), kTextMax);
            if (type.GetSelection() != 0)
                result.type = uint8_t(type.GetSelection() - 1);
            // The flag is stored inverted, as it was read: a checked box gives 0, an unchecked one
            // 1. hasDate follows the same rule.
            result.hasAmount = hasAmount ? 0 : 1;
            SetFieldText(result.amountFormula, keptAmount, kTextMax);
            result.fictive = isNull ? 1 : 0;
            result.hasDate = hasDate ? 0 : 1;
            // The date is written even with its box unchecked; only hasDate tells whether it
            // applies.
            result.date = StoredDate(date.GetDate());
            if (status.GetSelection() != 0)
                result.state = uint8_t(status.GetSelection() - 1);
            result.modeId = mode.GetSelectedRecord();
            result.targetId = target.GetSelectedRecord();
            result.categoryId = category.GetSelectedRecord();
            result.affectationId = affectation.GetSelectedRecord();
            if (!month.IsNoneSelected())
                result.monthRule = month.GetMonth();
            // Must come after the formula was stored above, since it replaces whatever was typed
            // by a formatted zero.
            if (isNull)
                SetFieldText(result.amountFormula, FormatGroupAmount(0.0), kTextMax);
            record = result;
            splitList.GetSelectedRecordIds(splitLines);
            return true;
        }
        // The label's selection has to be in workText before IsExitHit passes the hit to the
        // button. The result is ignored, as this button does not close the dialog.
        case kDico:
            label.GetSelectedText(workText);
            dialog.IsExitHit(hit);
            break;
        // The new line gets a free default name from the set. Its id is not used afterwards, so
        // nothing here checks the line for this operation.
        case kAdd: {
            splitSet.GetUntitledName(workText);
            int16_t id = 0;
            splitSet.CreateRecord(id, workText, nullptr);
            break;
        }
        default:
            // Other hits go to their items. An exit hit that is not OK returns with the caller's
            // three values untouched, since the edits live in the controls.
            if (dialog.IsExitHit(hit))
                return false;
            break;
        }
    }
}
