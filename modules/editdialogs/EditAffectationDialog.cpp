/*
 * Fills a dialog from the name and the record, then lets RunColorDialog run it; the lambda is the
 * one place that writes back, so a cancel changes neither.
 */
#include "modules/editdialogs/EditAffectationDialog.h"

#include "foundation/CPResourceStorage.h"
#include "foundation/Str255.h"
#include "model/account/AccountRecords.h"
#include "model/account/VRLEditDialogServices.h"
#include "modules/editdialogs/ChooseGroupColor.h"
#include "modules/editdialogs/EditDialogHelpers.h"
#include "ui/dialogs/CPDialog.h"
#include "ui/dialogs/CPDialogNumTextItem.h"
#include "ui/dialogs/CPDialogTextItem.h"

namespace {

constexpr int32_t kTemplateId = 1045;
constexpr int32_t kName = 4;
constexpr int32_t kObjective = 6;
constexpr int32_t kColorBox = 7;
constexpr int32_t kColorSample = 8;

} // namespace

bool EditAffectationDialog(Str255& name, Affectation& record, const VRLEditDialogFormat& format)
{
    CPDialog dialog(kTemplateId);
    CPDialogTextItem nameItem(&dialog, kName, name, true, true, kResourceNameMax);
    const ShownObjective shown(dialog, record.objective, format);
    CPDialogNumTextItem objective(&dialog, kObjective, shown.Shown(), format.amountDecimals,
                                  format.thousandsSeparator, false);
    // The text is taken from the item itself, so that the comparison on OK sees the same
    // formatting. With two decimals, a stored 10.004 shown as 10.00 survives an edit of the name
    // alone.
    const Str255 shownObjective = ItemText(objective);
    // The format holds the position as const, but the chooser records its final place there, hence
    // the cast.
    VRLDialogColorChoice color(&dialog, kColorBox, kColorSample, record.color,
                               const_cast<WindowPosition*>(format.position));
    dialog.Show();

    return RunColorDialog(dialog, color, [&] {
        nameItem.GetText(name);
        // An objective whose text the user left as shown keeps its stored value, unrounded.
        if (!(ItemText(objective) == shownObjective))
            record.objective = shown.Kept(objective.GetNum());
        record.color = color.GetColorId();
    });
}
