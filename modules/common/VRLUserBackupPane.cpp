/*
 * Edits the group's automatic backup settings in a copy, mSettings, which the constructor loads.
 * Run builds the controls from that copy and hands RunHeldValuesPane three actions: show the
 * defaults, show the copy, and take the controls' values into the copy. SaveChanges is the one
 * place that writes the copy to the group.
 */
#include "modules/common/VRLUserBackupPane.h"

#include "foundation/DateFunctions.h"
#include "model/group/VRLUserPreferences.h"
#include "modules/common/VRLHeldValuesPane.h"
#include "ui/dialogs/CPDialogCheckBox.h"
#include "ui/dialogs/CPDialogDateTextItem.h"
#include "ui/dialogs/CPDialogGroupItem.h"
#include "ui/dialogs/CPDialogLongTextItem.h"
#include "ui/dialogs/CPPrefsDialog.h"

namespace {

constexpr int16_t kPrefsNamesList = 372;
constexpr int16_t kPrefsTitlesList = 373;

// Computed at each call, so the default date is the moment the defaults are asked for, not when
// the pane was built.
BackupPrefs DefaultBackup()
{
    BackupPrefs prefs;
    prefs.active = 0;
    prefs.date = GetCurrentDateTime();
    prefs.interval = kBackupIntervalDefault;
    return prefs;
}

} // namespace

VRLUserBackupPane::VRLUserBackupPane(CPPrefsDialog* dialog, VRLUserPreferences& groupe)
    : CPPrefsPane(dialog, kPrefsNamesList, 11, kPaneId, 931, kPrefsTitlesList, 11), mGroupe(groupe),
      mSettings(DefaultBackup())
{
    BackupPrefs stored;
    // One field other than zero is enough to keep the stored settings: inactive, no date and an
    // interval of 7 is used as it stands.
    groupe.GetBackupPrefs(stored);
    // A group that never set its backup shows the defaults.
    if (stored.active != 0 || stored.date != 0 || stored.interval != 0)
        mSettings = stored;
}

void VRLUserBackupPane::SaveChanges()
{
    mGroupe.SetBackupPrefs(mSettings);
}

int32_t VRLUserBackupPane::Run(int16_t b, const void*)
{
    CPPrefsDialog* dialog = GetDialog();
    const Str255 title = Str255::FromUtf8("Sauvegarde automatique");
    CPDialogGroupBoxTitleItem box(dialog, b + 1, b + 2, b + 7, &title);
    CPDialogCheckBox active(dialog, b + 2, mSettings.active != 0);
    CPDialogDateTextItem date(dialog, b + 4, mSettings.date, false, true);
    CPDialogMinMaxLongTextItem interval(dialog, b + 6, mSettings.interval, kBackupIntervalMinimum,
                                        kBackupIntervalMaximum, false);
    auto show = [&](const BackupPrefs& prefs) {
        active.SetChecked(prefs.active != 0);
        date.SetDate(prefs.date);
        interval.SetLong(prefs.interval);
        date.SelectAll();
    };
    // The actions hold references to the controls on this stack frame, so they must not be kept
    // once Run returns.
    VRLHeldValuesActions actions;
    actions.settingHits = {b + 2, b + 4, b + 6};
    // Changes the controls alone; mSettings follows only when takeValues runs.
    actions.showDefaults = [&] { show(DefaultBackup()); };
    actions.showHeld = [&] { show(mSettings); };
    actions.takeValues = [&] {
        mSettings.active = active.IsChecked() ? 1 : 0;
        mSettings.date = date.GetDate();
        mSettings.interval = interval.GetLong();
    };
    return RunHeldValuesPane(*this, actions);
}
