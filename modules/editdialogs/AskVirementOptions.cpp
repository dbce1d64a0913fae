/*
 * Presets two boxes from the options and leaves the waiting to RunHitLoop, giving it one step that
 * writes both flags back and one that keeps the boxes consistent.
 */
#include "modules/editdialogs/AskVirementOptions.h"

#include "model/account/VRLEditDialogServices.h"
#include "modules/editdialogs/ListActionDialogHelpers.h"
#include "ui/dialogs/CPDialog.h"
#include "ui/dialogs/CPDialogCheckBox.h"

namespace {

constexpr int32_t kTemplateId = 1035;
constexpr int32_t kSameAmounts = 3;
constexpr int32_t kKeepLink = 4;

} // namespace

bool AskVirementOptions(VRLVirementOptions& options)
{
    CPDialog dialog(kTemplateId);
    CPDialogCheckBox sameAmounts(&dialog, kSameAmounts, options.sameAmounts != 0);
    CPDialogCheckBox keepLink(&dialog, kKeepLink, options.keepLink != 0);
    dialog.Show();
    return RunHitLoop(
        dialog,
        [&] {
            options.sameAmounts = sameAmounts.IsChecked() ? 1 : 0;
            options.keepLink = keepLink.IsChecked() ? 1 : 0;
        },
        [&] {
            // Entries carried with their amounts are never linked.
            keepLink.SetEnabled(!sameAmounts.IsChecked());
            // Disabling the box alone would leave an earlier tick in place, and both flags would
            // then be written as 1.
            if (sameAmounts.IsChecked())
                keepLink.SetChecked(false);
        });
}
