/*
 * Collects the number, label, date, mode and options of a deposit. The loop recomputes which
 * controls are enabled before every wait, so the buttons follow the check boxes. Nothing is
 * written to values until an OK is accepted, and then everything is written in one go.
 */
#include "modules/editdialogs/RunRemiserDialog.h"

#include "foundation/Str255.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLEditDialogServices.h"
#include "modules/editdialogs/EditDialogHelpers.h"
#include "modules/editdialogs/ListActionDialogHelpers.h"
#include "ui/dialogs/CPDialog.h"
#include "ui/dialogs/CPDialogCheckBox.h"
#include "ui/dialogs/CPDialogDateTextItem.h"
#include "ui/dialogs/CPDialogStaticTextItem.h"
#include "ui/dialogs/CPDialogTextItem.h"
#include "ui/dialogs/CPResourceSetComboItem.h"

namespace {

constexpr int32_t kTemplateId = 1030;
constexpr int32_t kNumber = 4;
constexpr int32_t kTotal = 6;
constexpr int32_t kMerge = 7;
constexpr int32_t kLabel = 9;
constexpr int32_t kDate = 11;
constexpr int32_t kMode = 13;
constexpr int32_t kNumberIntoPiece = 15;
constexpr int32_t kPieceIntoLabel = 16;
constexpr int32_t kDocument = 17;
constexpr int16_t kModesList = 15;
constexpr int16_t kNumberLength = 7;
constexpr int16_t kLabelLength = 99;

} // namespace

bool RunRemiserDialog(VRLCompte& account, VRLRemiseValues& values)
{
    // A reference into values, so the option writes at the end land in the caller's structure.
    // Until then it only supplies the starting state.
    RemiseSettings& settings = values.settings;
    CPDialog dialog(kTemplateId);
    StoredDialogPosition stored(dialog, ListActionPosition());
    CPDialogNumStaticItem totalItem(&dialog, kTotal, values.total, GroupAmountDecimals(), GroupThousands());
    CPDialogTextItem numberItem(&dialog, kNumber, PStringOf(settings.number, sizeof settings.number), true,
                                false, kNumberLength);
    const Str255 label = PStringOf(values.label, sizeof values.label);
    CPDialogTextItem labelItem(&dialog, kLabel, label, false, false, kLabelLength);
    CPDialogDateTextItem dateItem(&dialog, kDate, values.date, false, false);
    // The list opens with record 0 instead of values.mode, which this function only writes.
    CPResourceSetComboItem modeList(&dialog, kMode, kMode + 1, kModesList, &account.GetModesSet(), 0, true,
                                    true, true, true, ChooserPosition());
    CPDialogCheckBox mergeBox(&dialog, kMerge, settings.group != 0);
    CPDialogCheckBox numberBox(&dialog, kNumberIntoPiece, settings.copyNumber != 0);
    CPDialogCheckBox pieceBox(&dialog, kPieceIntoLabel, settings.copyPiece != 0);
    CPDialogCheckBox documentBox(&dialog, kDocument, settings.print != 0);
    // The title keeps the label as it was on opening; later typing in the label field does not
    // change it here.
    dialog.SetTitle(label);
    dialog.MoveTo(ListActionPosition());
    dialog.Show();

    for (;;) {
        // At least one of merging and the document must be ticked, since OK would otherwise have
        // nothing to do. Merge alone is enough, and so is the document alone.
        const bool mayConfirm = mergeBox.IsChecked() || documentBox.IsChecked();
        dialog.EnableControl(CPDialog::kOkId, mayConfirm);
        // Copying the piece into the label is offered only while the number is being copied into
        // the piece.
        pieceBox.SetEnabled(numberBox.IsChecked());
        const int32_t hit = dialog.WaitItemHit();
        if (hit == CPDialog::kOkId) {
            // Return reaches here too while OK is disabled: it does nothing then.
            if (!mayConfirm || !dialog.ValidateAllItems())
                continue;
            StoreText(numberItem, settings.number, sizeof settings.number);
            StoreText(labelItem, values.label, sizeof values.label);
            values.date = dateItem.GetDate();
            values.mode = modeList.GetSelectedRecord();
            settings.group = mergeBox.IsChecked() ? 1 : 0;
            settings.copyNumber = numberBox.IsChecked() ? 1 : 0;
            // Taken from its own box alone, without a look at copyNumber, so the two flags are
            // stored independently.
            settings.copyPiece = pieceBox.IsChecked() ? 1 : 0;
            settings.print = documentBox.IsChecked() ? 1 : 0;
            return true;
        }
        // Reached for hits other than OK. Those that do not close the dialog, such as a check box,
        // lead to a new pass that updates the enabled controls.
        if (dialog.IsExitHit(hit))
            return false;
    }
}
