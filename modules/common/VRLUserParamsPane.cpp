/*
 * Edits seven display settings of a group on a private copy. The constructor reads them from the
 * group, Run shows them in the controls and takes them back into the copy, and SaveChanges writes
 * the copy to the group. Nothing reaches the group before SaveChanges.
 */
#include "modules/common/VRLUserParamsPane.h"

#include "model/group/VRLUserPreferences.h"
#include "modules/common/VRLHeldValuesPane.h"
#include "ui/dialogs/CPDialogCheckBox.h"
#include "ui/dialogs/CPDialogGroupItem.h"
#include "ui/dialogs/CPDialogLongTextItem.h"
#include "ui/dialogs/CPPrefsDialog.h"

namespace {

constexpr int16_t kPrefsNamesList = 372;
constexpr int16_t kPrefsTitlesList = 373;

} // namespace

VRLUserParamsPane::VRLUserParamsPane(CPPrefsDialog* dialog, VRLUserPreferences& groupe)
    : CPPrefsPane(dialog, kPrefsNamesList, 2, kPaneId, 931, kPrefsTitlesList, 2), mGroupe(groupe)
{
    // This mapping must mirror the one in SaveChanges: analysisDecimals stands for the group's
    // CoursDecimals, and columnSeparators, rowSeparators and listingEffect for its options 1, 2
    // and 3. A pair swapped on one side only would exchange two settings at each save.
    mSettings.amountDecimals = groupe.GetAmountDecimals();
    mSettings.quantityDecimals = groupe.GetQuantityDecimals();
    mSettings.analysisDecimals = groupe.GetCoursDecimals();
    mSettings.thousands = groupe.GetUseThousandsSeparator();
    mSettings.columnSeparators = groupe.GetNumberFieldOption1();
    mSettings.rowSeparators = groupe.GetNumberFieldOption2();
    mSettings.listingEffect = groupe.GetNumberFieldOption3();
}

void VRLUserParamsPane::SaveChanges()
{
    // All seven are written, whether or not they changed.
    mGroupe.SetAmountDecimals(mSettings.amountDecimals);
    mGroupe.SetQuantityDecimals(mSettings.quantityDecimals);
    mGroupe.SetCoursDecimals(mSettings.analysisDecimals);
    mGroupe.SetUseThousandsSeparator(mSettings.thousands);
    mGroupe.SetNumberFieldOption1(mSettings.columnSeparators);
    mGroupe.SetNumberFieldOption2(mSettings.rowSeparators);
    mGroupe.SetNumberFieldOption3(mSettings.listingEffect);
}

// b is the base to which the page's item numbers are added, so the offsets below must follow the
// item order of the dialog page.
int32_t VRLUserParamsPane::Run(int16_t b, const void*)
{
    CPPrefsDialog* dialog = GetDialog();
    CPDialogGroupBoxItem numbers(dialog, b + 1, b + 2, b + 8);
    CPDialogMinMaxLongTextItem amounts(dialog, b + 3, mSettings.amountDecimals, 0, kMaxAmountDecimals, true);
    CPDialogCheckBox thousands(dialog, b + 4, mSettings.thousands);
    CPDialogMinMaxLongTextItem quantities(dialog, b + 6, mSettings.quantityDecimals, 0, kMaxQuantityDecimals,
                                          false);
    CPDialogMinMaxLongTextItem analysis(dialog, b + 8, mSettings.analysisDecimals, 0, kMaxCoursDecimals,
                                        false);
    CPDialogGroupBoxItem lists(dialog, b + 9, b + 10, b + 12);
    CPDialogCheckBox columns(dialog, b + 10, mSettings.columnSeparators);
    CPDialogCheckBox rows(dialog, b + 11, mSettings.rowSeparators);
    CPDialogCheckBox listing(dialog, b + 12, mSettings.listingEffect);
    CPDialogGroupBoxItem opening(dialog, b + 13, b + 14, b + 14);
    // The last box and its single item are hidden, so they are left out of the settings and of
    // settingHits.
    dialog->HideItem(b + 13);
    dialog->HideItem(b + 14);

    // Fills the controls only. mSettings keeps its values until takeValues runs, which is why
    // showHeld can still bring them back after the defaults were shown.
    auto show = [&](const VRLUserDisplaySettings& s) {
        amounts.SetLong(s.amountDecimals);
        thousands.SetChecked(s.thousands);
        quantities.SetLong(s.quantityDecimals);
        analysis.SetLong(s.analysisDecimals);
        columns.SetChecked(s.columnSeparators);
        rows.SetChecked(s.rowSeparators);
        listing.SetChecked(s.listingEffect);
        amounts.SelectAll();
    };
    // The actions capture this method's controls by reference, so they may be called only while
    // RunHeldValuesPane is running.
    VRLHeldValuesActions actions;
    // The ids of the seven controls that carry a setting. A new setting needs its id here as well
    // as a line in show, takeValues, the constructor and SaveChanges.
    actions.settingHits = {b + 3, b + 4, b + 6, b + 8, b + 10, b + 11, b + 12};
    // The defaults are the initial values of the struct's members, such as 2 decimals for amounts
    // and 5 for quantities, and not values read from the group.
    actions.showDefaults = [&] { show(VRLUserDisplaySettings{}); };
    actions.showHeld = [&] { show(mSettings); };
    actions.takeValues = [&] {
        // The field was given the limits 0 and kMaxAmountDecimals, so a value within them is what
        // gets narrowed here.
        mSettings.amountDecimals = int16_t(amounts.GetLong());
        mSettings.thousands = thousands.IsChecked();
        mSettings.quantityDecimals = int16_t(quantities.GetLong());
        mSettings.analysisDecimals = int16_t(analysis.GetLong());
        mSettings.columnSeparators = columns.IsChecked();
        mSettings.rowSeparators = rows.IsChecked();
        mSettings.listingEffect = listing.IsChecked();
    };
    return RunHeldValuesPane(*this, actions);
}
