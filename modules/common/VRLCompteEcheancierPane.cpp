/*
 * Edits an account's schedule alerts: two thresholds on operations and two on balances, each an
 * amount with a switch. The constructor reads the account into a working copy and keeps a second
 * one for reverting. Run builds the controls from the working copy and gives the shared
 * held-values loop a set of callbacks, of which takeValues alone writes to that copy. SaveChanges
 * then passes it to the account.
 */
#include "modules/common/VRLCompteEcheancierPane.h"

#include "model/account/VRLCompte.h"
#include "model/group/VRLUserPreferences.h"
#include "modules/common/VRLHeldValuesPane.h"
#include "modules/editdialogs/EditDialogHelpers.h"
#include "ui/dialogs/CPDialogCheckBox.h"
#include "ui/dialogs/CPDialogGroupItem.h"
#include "ui/dialogs/CPDialogNumTextItem.h"
#include "ui/dialogs/CPPrefsDialog.h"

namespace {

constexpr int16_t kPaneNamesList = 370;
constexpr int16_t kPaneTitlesList = 371;
constexpr int32_t kReference = 935;

// Control ids within the pane's block: the reminders' frame over 2 to 5, the alerts' over 7 to 10.
constexpr int32_t kRemindersBox = 1;
// Each switch is directly followed by its amount. The group boxes in Run are given the first and
// last of these ids, so renumbering must keep each block contiguous.
constexpr int32_t kExpenseOn = 2;
constexpr int32_t kExpenseAmount = 3;
constexpr int32_t kIncomeOn = 4;
constexpr int32_t kIncomeAmount = 5;
constexpr int32_t kAlertsBox = 6;
constexpr int32_t kLowOn = 7;
constexpr int32_t kLowAmount = 8;
constexpr int32_t kHighOn = 9;
constexpr int32_t kHighAmount = 10;

// Without a current group, amounts are shown without a separator.
bool ThousandsSeparator()
{
    return CurrentGroupe != nullptr && CurrentGroupe->GetUseThousandsSeparator();
}

} // namespace

VRLCompteEcheancierPane::VRLCompteEcheancierPane(CPPrefsDialog* dialog, VRLCompte& compte)
    : CPPrefsPane(dialog, kPaneNamesList, kPaneNumber, kPaneId, kReference, kPaneTitlesList, kPaneNumber),
      mCompte(compte)
{
    // The defaults go in first, and the account's settings are then read over them.
    InitEcheancierAlerts(mPrefs);
    compte.GetEcheancierPrefs(mPrefs);
    // Copied after the read; taken earlier it would hold the defaults and reverting would lose the
    // account's settings.
    mOriginal = mPrefs;
}

void VRLCompteEcheancierPane::SaveChanges()
{
    mCompte.SetEcheancierPrefs(mPrefs);
}

// `b` is the offset of the pane's block within the dialog: with b at 40, the expense switch is
// control 41 + 1 = 42 and its amount 43. The items are locals that the callbacks capture by
// reference, so they are valid only during this call.
int32_t VRLCompteEcheancierPane::Run(int16_t b, const void*)
{
    CPPrefsDialog* dialog = GetDialog();
    const int16_t decimals = GroupAmountDecimals();
    const bool separator = ThousandsSeparator();
    CPDialogGroupBoxTitleItem reminders(dialog, b + kRemindersBox, b + kExpenseOn, b + kIncomeAmount,
                                        nullptr);
    CPDialogCheckBox expenseOn(dialog, b + kExpenseOn, mPrefs.operationNegative.enabled != 0);
    // The unary plus passes the amount's value instead of the field itself. Operation amounts use
    // the item for positive or null numbers.
    CPDialogPosOrNullNumTextItem expense(dialog, b + kExpenseAmount, +mPrefs.operationNegative.amount,
                                         decimals, separator, true);
    CPDialogCheckBox incomeOn(dialog, b + kIncomeOn, mPrefs.operationPositive.enabled != 0);
    CPDialogPosOrNullNumTextItem income(dialog, b + kIncomeAmount, +mPrefs.operationPositive.amount, decimals,
                                        separator, true);
    CPDialogGroupBoxTitleItem alerts(dialog, b + kAlertsBox, b + kLowOn, b + kHighAmount, nullptr);
    CPDialogCheckBox lowOn(dialog, b + kLowOn, mPrefs.balanceNegative.enabled != 0);
    // The balance thresholds use the general number item, unlike the operation amounts above,
    // since a balance can be below zero.
    CPDialogNumTextItem low(dialog, b + kLowAmount, +mPrefs.balanceNegative.amount, decimals, separator,
                            true);
    CPDialogCheckBox highOn(dialog, b + kHighOn, mPrefs.balancePositive.enabled != 0);
    CPDialogNumTextItem high(dialog, b + kHighAmount, +mPrefs.balancePositive.amount, decimals, separator,
                             true);

    // Changes the controls only; mPrefs keeps its values until takeValues runs, so showing the
    // defaults or the held settings commits nothing by itself.
    auto show = [&](const EcheancierAlerts& prefs) {
        expenseOn.SetChecked(prefs.operationNegative.enabled != 0);
        expense.SetNum(prefs.operationNegative.amount);
        incomeOn.SetChecked(prefs.operationPositive.enabled != 0);
        income.SetNum(prefs.operationPositive.amount);
        lowOn.SetChecked(prefs.balanceNegative.enabled != 0);
        low.SetNum(prefs.balanceNegative.amount);
        highOn.SetChecked(prefs.balancePositive.enabled != 0);
        high.SetNum(prefs.balancePositive.amount);
        expense.SelectAll();
    };
    expense.SelectAll();
    VRLHeldValuesActions actions;
    // The controls whose hits count as a change of setting. The two frames are left out because
    // they hold no value, and a new setting has to be added here as well as in show and
    // takeValues.
    actions.settingHits = {b + kExpenseOn, b + kExpenseAmount, b + kIncomeOn, b + kIncomeAmount,
                           b + kLowOn,     b + kLowAmount,     b + kHighOn,   b + kHighAmount};
    actions.showDefaults = [&] {
        // The defaults go into a temporary record, which the initialiser also returns, so mPrefs
        // is not touched.
        EcheancierAlerts defaults;
        show(InitEcheancierAlerts(defaults));
    };
    actions.showHeld = [&] { show(mOriginal); };
    // The counterpart of show: each field set there is read back here, with the switches stored as
    // 1 or 0.
    actions.takeValues = [&] {
        mPrefs.operationNegative.enabled = expenseOn.IsChecked() ? 1 : 0;
        mPrefs.operationNegative.amount = expense.GetNum();
        mPrefs.operationPositive.enabled = incomeOn.IsChecked() ? 1 : 0;
        mPrefs.operationPositive.amount = income.GetNum();
        mPrefs.balanceNegative.enabled = lowOn.IsChecked() ? 1 : 0;
        mPrefs.balanceNegative.amount = low.GetNum();
        mPrefs.balancePositive.enabled = highOn.IsChecked() ? 1 : 0;
        mPrefs.balancePositive.amount = high.GetNum();
    };
    return RunHeldValuesPane(*this, actions);
}
