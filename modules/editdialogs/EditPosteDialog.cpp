/*
 * Edits a name and a colour in a small modal dialog, handing RunColorDialog a callback that copies
 * both back to the caller.
 */
#include "modules/editdialogs/EditPosteDialog.h"

#include "foundation/CPResourceStorage.h"
#include "foundation/Str255.h"
#include "model/account/AccountRecords.h"
#include "modules/editdialogs/ChooseGroupColor.h"
#include "ui/dialogs/CPDialog.h"
#include "ui/dialogs/CPDialogTextItem.h"

namespace {

constexpr int32_t kTemplateId = 1028;
constexpr int32_t kName = 4;
constexpr int32_t kColorBox = 5;
constexpr int32_t kColorSample = 6;

} // namespace

bool EditPosteDialog(Str255& name, Poste& record, WindowPosition* position)
{
    CPDialog dialog(kTemplateId);
    CPDialogTextItem nameItem(&dialog, kName, name, true, true, kResourceNameMax);
    VRLDialogColorChoice color(&dialog, kColorBox, kColorSample, record.color, position);
    dialog.Show();

    // The callback captures by reference, so the items and the caller's arguments must remain
    // alive while it can run, which they do for the length of this call.
    return RunColorDialog(dialog, color, [&] {
        nameItem.GetText(name);
        record.color = color.GetColorId();
    });
}
