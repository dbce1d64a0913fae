#include "modules/editdialogs/EditAffectationDialog.h"

#include "foundation/CPResourceStorage.h"
#include "foundation/Str255.h"
#include "model/account/AccountRecords.h"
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

bool EditAffectationDialog(Str255& name, Affectation& record, int16_t decimals, bool thousands,
                           WindowPosition* position)
{
    CPDialog dialog(kTemplateId);
    CPDialogTextItem nameItem(&dialog, kName, name, true, true, kResourceNameMax);
    CPDialogNumTextItem objective(&dialog, kObjective, record.objective, decimals, thousands, false);
    const Str255 shownObjective = ItemText(objective);
    VRLDialogColorChoice color(&dialog, kColorBox, kColorSample, record.color, position);
    dialog.Show();

    return RunColorDialog(dialog, color, [&] {
        nameItem.GetText(name);
        // An objective whose text the user left as shown keeps its stored value, unrounded.
        if (!(ItemText(objective) == shownObjective))
            record.objective = objective.GetNum();
        record.color = color.GetColorId();
    });
}
