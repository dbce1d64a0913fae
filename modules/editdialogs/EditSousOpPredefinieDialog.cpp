/*
 * Runs the editing of one predefined split line, from the record to the dialog's items and back. A
 * blank operation and split are built from the account first, because the variable and function
 * lists behind the menus are constructed over them. Each pass of the loop sets which items show
 * from the state of the boxes, then waits for a hit. OK validates, reads the amount formula,
 * gathers the values in a copy and assigns it to the record; an exit hit returns with nothing
 * written.
 */
#include "modules/editdialogs/EditSousOpPredefinieDialog.h"

#include "foundation/CPDesktopShellServices.h"
#include "foundation/CPResourceStorage.h"
#include "foundation/Str255.h"
#include "model/account/AccountRecords.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/OperationRecord.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLDicoVariables.h"
#include "model/account/VRLOperationFunctions.h"
#include "model/account/VRLOperationVariables.h"
#include "model/account/VRLSsOperationFunctions.h"
#include "model/account/VRLSsOperationVariables.h"
#include "model/group/VRLUserPreferences.h"
#include "modules/editdialogs/EditDialogHelpers.h"
#include "modules/editdialogs/ListActionDialogHelpers.h"
#include "modules/editdialogs/VRLOpAutoMonthComboItem.h"
#include "modules/editdialogs/VRLOperationComboItems.h"
#include "modules/editdialogs/VRLVariablesButtonItem.h"
#include "ui/dialogs/CPDialog.h"
#include "ui/dialogs/CPDialogCheckBox.h"
#include "ui/dialogs/CPDialogCustomItem.h"
#include "ui/dialogs/CPDialogFormulaTextItem.h"
#include "ui/dialogs/CPDialogLineItem.h"
#include "ui/dialogs/CPDialogTabItem.h"
#include "ui/dialogs/CPDialogTextItem.h"
#include "ui/dialogs/CPFunctionButtonItem.h"
#include "ui/dialogs/CPResourceSetComboItem.h"

namespace {

constexpr int32_t kTemplateId = 1017;
constexpr int32_t kName = 4;
constexpr int32_t kTabs = 5;
constexpr int32_t kLabel = 7;
constexpr int32_t kDico = 8;
constexpr int32_t kTypeBox = 9;
constexpr int32_t kType = 10;
constexpr int32_t kTypeFrame = 12;
constexpr int32_t kMonth = 14;
constexpr int32_t kAmountBox = 16;
constexpr int32_t kAmount = 17;
constexpr int32_t kAmountFrame = 18;
constexpr int32_t kFunctions = 19;
constexpr int32_t kCategoryBox = 20;
constexpr int32_t kCategoryText = 21;
constexpr int32_t kCategory = 22;
constexpr int32_t kAffectationBox = 24;
constexpr int32_t kAffectationText = 25;
constexpr int32_t kAffectation = 26;
constexpr int32_t kPageMarker = 28;
constexpr int32_t kProMarker = 41;
// Stored types count from 0, and 2 means that no type is set, which the dialog shows as an
// unticked type box.
constexpr uint8_t kTypeNotSet = 2;
constexpr int16_t kTextMax = 255;

} // namespace

bool EditSousOpPredefinieDialog(VRLCompte& account, Str255& name, SousOpPredefinie& record)
{
    WindowPosition* position = GroupWindowPosition1();
    OperationRecord operation;
    // The operation has to be initialised before the split, which is derived from it. Both are
    // locals that serve the menus and are gone when the function returns.
    InitOperationForCompte(operation, account, false);
    SousOperationRecord sousOperation;
    InitSousOperationOf(sousOperation, operation);

    // Each of these keeps to what is declared above it: the split's variables take the address of
    // the operation's, and the dictionary takes the address of the split's. They stand before the
    // dialog so that they outlive the items given their addresses.
    VRLOperationVariables operationVariables(account, operation);
    VRLSsOperationVariables sousOpVariables(&operationVariables, operation, sousOperation);
    VRLDicoVariables dicoVariables(account, &sousOpVariables);
    VRLOperationFunctions operationFunctions(account, operation);
    VRLSsOperationFunctions sousOpFunctions(&operationFunctions, operation, sousOperation);
    Str255 selection;

    CPDialog dialog(kTemplateId);
    CPDialogTextItem nameItem(&dialog, kName, name, true, true, kResourceNameMax);
    CPDialogTabItem tabs(&dialog, kTabs);
    CPDialogTextItem label(&dialog, kLabel, FieldText(record.label, kTextMax), false, kTextMax);
    VRLVariablesButtonItem dico(&dialog, kDico, kLabel, &dicoVariables, &account.GetDicoSet(), &selection,
                                position);
    CPDialogCheckBox typeBox(&dialog, kTypeBox, record.type != kTypeNotSet);
    // Combo entries count from 1 and stored types from 0, so type 0 selects entry 1 and type 1
    // selects entry 2. With no type set, entry 1 is preselected and appears once the box is
    // ticked.
    VRLDepRecComboItem type(&dialog, kType, kType + 1, kListDepRec,
                            record.type == kTypeNotSet ? int16_t(1) : int16_t(record.type + 1), position);
    CPDialogRectItem typeFrame(&dialog, kTypeFrame, true);
    VRLSsOpPredMonthComboItem month(&dialog, kMonth, kMonth + 1, kListMonths, record.monthRule, position);
    // The flag is stored the other way round from the box: 0 ticks it, and OK writes 0 back for a
    // ticked box. `ownCategory` and `byte531` below follow the same rule.
    CPDialogCheckBox amountBox(&dialog, kAmountBox, record.hasAmount == 0);
    // Kept for the whole loop: it supplies the text the item opens with, and OK calls it again to
    // turn the typed formula into the one to store.
    const ShownFormulaAmount shownAmount(account, FieldText(record.amountFormula, kTextMax));
    CPDialogFormulaTextItem amount(&dialog, kAmount, shownAmount.Shown(), false, false, kTextMax,
                                   uint16_t(GroupAmountDecimals()));
    amount.SetCurrencies(&sousOpFunctions);
    CPDialogRectItem amountFrame(&dialog, kAmountFrame, true);
    // The button is tied to the amount item and uses the same function list as the item itself, so
    // what it offers matches what the formula is given to work with.
    CPFunctionButtonItem functions(&dialog, kFunctions, kAmount, &sousOpFunctions, position);
    CPDialogCheckBox categoryBox(&dialog, kCategoryBox, record.ownCategory == 0);
    CPResourceSetComboItem category(&dialog, kCategory, kCategory + 1, kListCategoryUndefined,
                                    &account.GetCategoriesSet(), record.categoryId, true, true, true, true,
                                    position);
    CPDialogCheckBox affectationBox(&dialog, kAffectationBox, record.byte531 == 0);
    CPResourceSetComboItem affectation(&dialog, kAffectation, kAffectation + 1, kListAffectationUndefined,
                                       &account.GetAffectationsSet(), record.affectationId, true, true, true,
                                       true, position);
    CPDialogInvisibleItem pageMarker(&dialog, kPageMarker);
    CPDialogInvisibleItem proMarker(&dialog, kProMarker);

    // Tab 1 is given items 6 to 28 and tab 2 items 29 to 41, the invisible markers closing each
    // range. Both markers are therefore created before these calls.
    tabs.SetTabControls(1, 6, kPageMarker, kPageMarker, kPageMarker);
    tabs.SetTabControls(2, kPageMarker + 1, kProMarker, kProMarker, kPageMarker);
    tabs.SelectTab(1);
    tabs.RemoveTab(2);
    if (account.GetShownDevise() != account.GetDeviseCode())
        AppendShownDeviseToTitle(dialog, account);
    dialog.Show();

    for (;;) {
        // Visibility is worked out again on each pass, since the last hit may have changed a box
        // or the tab. Without the page test, items of page 1 would be shown while another page is
        // selected.
        const bool page = tabs.GetSelectedTab() == 1;
        // On page 1 exactly one item of each pair shows: the field when its box is ticked, its
        // frame or text when it is not. Off the page both are hidden.
        dialog.ShowItem(kType, page && typeBox.IsChecked());
        dialog.ShowItem(kTypeFrame, page && !typeBox.IsChecked());
        dialog.ShowItem(kCategory, page && categoryBox.IsChecked());
        dialog.ShowItem(kCategoryText, page && !categoryBox.IsChecked());
        dialog.ShowItem(kAffectation, page && affectationBox.IsChecked());
        dialog.ShowItem(kAffectationText, page && !affectationBox.IsChecked());
        dialog.ShowItem(kAmount, page && amountBox.IsChecked());
        dialog.ShowItem(kAmountFrame, page && !amountBox.IsChecked());
        // The button stays visible but is disabled when the amount field is hidden, as it would
        // have no field to work on.
        dialog.EnableControl(kFunctions, page && amountBox.IsChecked());

        int32_t hit = dialog.WaitItemHit();
        if (hit == CPDialog::kOkId) {
            if (!dialog.ValidateAllItems())
                continue;
            Str255 keptAmount = amount.GetFormula();
            // The formula is read only when the box is ticked. If it is refused, the dialog
            // returns to the amount with its text selected, and neither name nor record has been
            // touched yet.
            if (amountBox.IsChecked() && !shownAmount.Read(amount, keptAmount)) {
                tabs.SelectTab(1);
                amount.SelectAll();
                continue;
            }
            // Starting from the record keeps the stored bytes that have no item in this dialog.
            SousOpPredefinie result = record;
            name = ItemText(nameItem);
            SetFieldText(result.label, ItemText(label), kTextMax);
            SetFieldText(result.amountFormula, keptAmount, kTextMax);
            // An unticked box stores 2. Otherwise entry 1 stores 0 and entry 2 stores 1; a combo
            // with no selection reports 0, and the stored type is then left alone rather than
            // becoming -1.
            if (!typeBox.IsChecked())
                result.type = kTypeNotSet;
            else if (type.GetSelection() != 0)
                result.type = uint8_t(type.GetSelection() - 1);
            result.hasAmount = amountBox.IsChecked() ? 0 : 1;
            result.ownCategory = categoryBox.IsChecked() ? 0 : 1;
            // The chosen category is stored even when its box is unticked, so it is there again if
            // the box is ticked later. The affectation below is treated alike.
            result.categoryId = category.GetSelectedRecord();
            result.byte531 = affectationBox.IsChecked() ? 0 : 1;
            result.affectationId = affectation.GetSelectedRecord();
            // A stored month rule that matches no entry leaves the combo without a selection, and
            // the rule is then kept.
            if (!month.IsNoneSelected())
                result.monthRule = month.GetMonth();
            record = result;
            return true;
        }
        // The button was given the address of `selection`, so the label's selected text must be in
        // it before the hit is passed on below.
        if (hit == kDico)
            label.GetSelectedText(selection);
        // The texts standing for the operation's category and affectation act as their boxes.
        if (hit == kCategoryText)
            hit = kCategoryBox;
        else if (hit == kAffectationText)
            hit = kAffectationBox;
        // Comes after the substitution above, so a click on a text reaches its box; the next pass
        // then swaps the text for the combo.
        if (dialog.IsExitHit(hit))
            return false;
    }
}
