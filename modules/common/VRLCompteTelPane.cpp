/*
 * Edits an account's import settings on a preferences page through a working copy of the record.
 * The constructor reads the record and keeps a second copy for going back, Run ties the controls
 * to the working copy, and SaveChanges hands that copy to the account. Until SaveChanges runs, the
 * account keeps its former settings.
 */
#include "modules/common/VRLCompteTelPane.h"

#include "model/account/VRLCompte.h"
#include "modules/common/VRLHeldValuesPane.h"
#include "ui/dialogs/CPDialogCheckBox.h"
#include "ui/dialogs/CPDialogDateTextItem.h"
#include "ui/dialogs/CPDialogGroupItem.h"
#include "ui/dialogs/CPDialogRadioButton.h"
#include "ui/dialogs/CPPrefsDialog.h"

namespace {

constexpr int16_t kPaneNamesList = 370;
constexpr int16_t kPaneTitlesList = 371;
constexpr int16_t kPaneNumber = 14;
constexpr int32_t kReference = 910;

} // namespace

VRLCompteTelPane::VRLCompteTelPane(CPPrefsDialog* dialog, VRLCompte& compte)
    : CPPrefsPane(dialog, kPaneNamesList, kPaneNumber, kPaneId, kReference, kPaneTitlesList, kPaneNumber),
      mCompte(compte)
{
    mCompte.GetTelPrefs(mTelPrefs);
    // This copy is not written again, so reverting returns to the values the page was built with,
    // even after several runs.
    mSavedTelPrefs = mTelPrefs;
}

void VRLCompteTelPane::SaveChanges()
{
    mCompte.SetTelPrefs(mTelPrefs);
}

// Item numbers are relative to b: with b at 20, the two radio buttons are items 24 and 25, and
// both name that range as their group.
int32_t VRLCompteTelPane::Run(int16_t b, const void*)
{
    CPPrefsDialog* dialog = GetDialog();
    CPDialogGroupBoxTitleItem general(dialog, b + 1, b + 2, b + 6, nullptr);
    CPDialogCheckBox showPrevu(dialog, b + 2, mTelPrefs.showPrevu != 0);
    CPDialogRadioButton dater(dialog, b + 4, b + 4, b + 5, mTelPrefs.enterKey == 0);
    CPDialogRadioButton pointer(dialog, b + 5, b + 4, b + 5, mTelPrefs.enterKey != 0);
    CPDialogCheckBox clearAfter(dialog, b + 6, mTelPrefs.clearAfterDating != 0);
    CPDialogGroupBoxTitleItem internet(dialog, b + 7, b + 8, b + 11, nullptr);
    CPDialogDateTextItem lastImported(dialog, b + 9, mTelPrefs.lastImported, false, true);
    CPDialogCheckBox askBalance(dialog, b + 10, mTelPrefs.askBalance != 0);
    CPDialogCheckBox deleteFile(dialog, b + 11, mTelPrefs.deleteImportFile != 0);

    // This changes the controls only; mTelPrefs follows when takeValues runs.
    auto show = [&](const VRLTelPrefs& prefs) {
        showPrevu.SetChecked(prefs.showPrevu != 0);
        dater.SetSelected(prefs.enterKey == 0);
        pointer.SetSelected(prefs.enterKey != 0);
        clearAfter.SetChecked(prefs.clearAfterDating != 0);
        lastImported.SetDate(prefs.lastImported);
        askBalance.SetChecked(prefs.askBalance != 0);
        deleteFile.SetChecked(prefs.deleteImportFile != 0);
        lastImported.SelectAll();
    };
    // The actions hold references to the controls above, so they may be called only while Run is
    // still active.
    VRLHeldValuesActions actions;
    actions.settingHits = {b + 2, b + 4, b + 5, b + 6, b + 9, b + 10, b + 11};
    actions.showDefaults = [&] { show(VRLTelPrefs{}); };
    actions.showHeld = [&] { show(mSavedTelPrefs); };
    actions.takeValues = [&] {
        mTelPrefs.showPrevu = showPrevu.IsChecked() ? 1 : 0;
        // One button is enough to read the pair. Any stored value other than 0 selects the second
        // button and comes back as 1.
        mTelPrefs.enterKey = pointer.IsSelected() ? 1 : 0;
        mTelPrefs.clearAfterDating = clearAfter.IsChecked() ? 1 : 0;
        mTelPrefs.lastImported = lastImported.GetDate();
        mTelPrefs.askBalance = askBalance.IsChecked() ? 1 : 0;
        mTelPrefs.deleteImportFile = deleteFile.IsChecked() ? 1 : 0;
    };
    return RunHeldValuesPane(*this, actions);
}
