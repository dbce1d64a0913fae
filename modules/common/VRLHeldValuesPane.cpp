/*
 * Runs the item loop of a pane that edits a held copy of its values. Each hit is tried in a fixed
 * order: defaults, revert, setting controls, the pane's own hits, then exits. Values are taken
 * only on an exit that is not a cancel and that passes the checks.
 */
#include "modules/common/VRLHeldValuesPane.h"

#include "ui/dialogs/CPDialogItem.h"
#include "ui/dialogs/CPPrefsDialog.h"
#include "ui/dialogs/CPPrefsPane.h"

#include <algorithm>

namespace {

constexpr int32_t kCancelHit = 2;
constexpr int32_t kDefaultsHit = 3;
constexpr int32_t kRevertHit = 4;

} // namespace

int32_t RunHeldValuesPane(CPPrefsPane& pane, const VRLHeldValuesActions& actions)
{
    CPPrefsDialog* dialog = pane.GetDialog();
    for (;;) {
        if (actions.eachPass)
            actions.eachPass();
        const int32_t hit = dialog->WaitItemHit();
        if (hit == kDefaultsHit) {
            actions.showDefaults();
            pane.SetModified(true);
            continue;
        }
        if (hit == kRevertHit) {
            actions.showHeld();
            pane.SetModified(false);
            continue;
        }
        if (std::find(actions.settingHits.begin(), actions.settingHits.end(), hit) !=
            actions.settingHits.end()) {
            // The item takes the key or click in progress; a setting hit never ends the pane.
            dialog->IsExitHit(hit);
            if (CPDialogItem* item = dialog->GetItem(hit); item != nullptr && item->IsChanged())
                pane.SetModified(true);
            continue;
        }
        // Comes before the exit test, so a hit handled here keeps the pane open even if its number
        // is an exit.
        if (actions.otherHit && actions.otherHit(hit))
            continue;
        if (!dialog->IsExitHit(hit))
            continue;
        // Leaves before validation, so invalid fields cannot block a cancel and takeValues is not
        // called.
        if (hit == kCancelHit)
            return hit;
        // acceptExit is asked first; when it refuses, the items are not validated.
        if ((actions.acceptExit && !actions.acceptExit()) || !dialog->ValidateAllItems()) {
            // The pane stays: so does its name's highlight in the list.
            if (hit == CPPrefsDialog::kPaneListId)
                dialog->SelectCurrentPaneRow();
            continue;
        }
        actions.takeValues();
        return hit;
    }
}
