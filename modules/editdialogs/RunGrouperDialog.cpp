/*
 * Lets the user edit a label, a date and a payment mode, starting from the contents of values. The
 * items are built on the dialog before it is shown, and the hit loop then runs a callback that
 * copies them back.
 */
#include "modules/editdialogs/RunGrouperDialog.h"

#include "foundation/Str255.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLEditDialogServices.h"
#include "modules/editdialogs/ListActionDialogHelpers.h"
#include "ui/dialogs/CPDialog.h"
#include "ui/dialogs/CPDialogDateTextItem.h"
#include "ui/dialogs/CPDialogTextItem.h"
#include "ui/dialogs/CPResourceSetComboItem.h"

namespace {

constexpr int32_t kTemplateId = 1026;
constexpr int32_t kLabel = 4;
constexpr int32_t kDate = 6;
constexpr int32_t kMode = 8;
constexpr int16_t kModesList = 15;
constexpr int16_t kLabelLength = 99;

} // namespace

bool RunGrouperDialog(VRLCompte& account, VRLGroupingValues& values)
{
    CPDialog dialog(kTemplateId);
    StoredDialogPosition stored(dialog, ListActionPosition());
    // The sizeof here and in StoreText needs values.label to be a real array; with a pointer it
    // would give the pointer's size.
    const Str255 label = PStringOf(values.label, sizeof values.label);
    CPDialogTextItem labelItem(&dialog, kLabel, label, true, false, kLabelLength);
    CPDialogDateTextItem dateItem(&dialog, kDate, values.date, false, false);
    CPResourceSetComboItem modeList(&dialog, kMode, kMode + 1, kModesList, &account.GetModesSet(),
                                    values.mode, true, true, true, true, ChooserPosition());
    dialog.SetTitle(label);
    dialog.MoveTo(ListActionPosition());
    dialog.Show();
    // The callback holds the only writes to values, so the caller's data stays as it was until it
    // runs.
    return RunHitLoop(dialog, [&] {
        StoreText(labelItem, values.label, sizeof values.label);
        values.date = dateItem.GetDate();
        values.mode = modeList.GetSelectedRecord();
    });
}
