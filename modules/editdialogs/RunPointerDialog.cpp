/*
 * Asks for the date, statement number and options used when ticking operations. The fields show
 * the amount without its sign, so the original is kept aside to choose the label and to restore
 * the side on the way out. Answers go partly to params, which also supplies the starting values,
 * and partly to values.
 */
#include "modules/editdialogs/RunPointerDialog.h"

#include "foundation/Str255.h"
#include "model/account/AccountRecords.h"
#include "model/account/VRLEditDialogServices.h"
#include "modules/editdialogs/EditDialogHelpers.h"
#include "modules/editdialogs/ListActionDialogHelpers.h"
#include "ui/dialogs/CPDialog.h"
#include "ui/dialogs/CPDialogCheckBox.h"
#include "ui/dialogs/CPDialogDateTextItem.h"
#include "ui/dialogs/CPDialogNumTextItem.h"
#include "ui/dialogs/CPDialogStaticTextItem.h"
#include "ui/dialogs/CPDialogTextItem.h"

#include <cmath>

namespace {

constexpr int32_t kTemplateId = 1014;
constexpr int32_t kDate = 4;
constexpr int32_t kReleve = 6;
constexpr int32_t kDebitLabel = 7;
constexpr int32_t kCreditLabel = 8;
constexpr int32_t kAmount = 9;
constexpr int32_t kTotal = 10;
constexpr int32_t kRemember = 11;
constexpr int32_t kHide = 12;
constexpr int16_t kReleveLength = 5;

} // namespace

bool RunPointerDialog(VRLCompteListPrefs& params, VRLPointageValues& values)
{
    const double amount = values.amount;
    const int32_t rememberedDate = params.rememberedDate;
    CPDialog dialog(kTemplateId);
    StoredDialogPosition stored(dialog, ListActionPosition());
    CPDialogNumTextItem amountItem(&dialog, kAmount, std::fabs(amount), GroupAmountDecimals(),
                                   GroupThousands(), false);
    // Shares its figure with the editable amount. The count decides which one is visible: the
    // field for exactly 1 operation, this total for more, neither for 0.
    CPDialogNumStaticItem totalItem(&dialog, kTotal, std::fabs(amount), GroupAmountDecimals(),
                                    GroupThousands());
    CPDialogDateTextItem dateItem(&dialog, kDate, params.rememberDate != 0 ? rememberedDate : values.date,
                                  false, true);
    CPDialogTextItem releveItem(&dialog, kReleve, PStringOf(params.releve, sizeof params.releve), false,
                                false, kReleveLength);
    CPDialogCheckBox hideBox(&dialog, kHide, params.hideAfterTick != 0);
    CPDialogCheckBox rememberBox(&dialog, kRemember, params.rememberDate != 0);
    amountItem.SetVisible(values.count == 1);
    // The amount the operation is ticked at: emptied, it would be stored as 0,00.
    amountItem.SetRequired(values.count == 1);
    totalItem.SetVisible(values.count > 1);
    AppendAmountToTitle(dialog, amount);
    // Exactly one of the two labels shows; an amount of 0.0 counts as a credit.
    dialog.ShowItem(kDebitLabel, amount < 0.0);
    dialog.ShowItem(kCreditLabel, amount >= 0.0);
    dialog.MoveTo(ListActionPosition());
    dialog.Show();

    return RunHitLoop(dialog, [&] {
        StoreText(releveItem, params.releve, sizeof params.releve);
        params.hideAfterTick = hideBox.IsChecked() ? 1 : 0;
        params.rememberDate = rememberBox.IsChecked() ? 1 : 0;
        params.rememberedDate = dateItem.GetDate();
        // The field was filled with the absolute value, so the side must come from the saved
        // amount: for -50 the user sees 50 and may type 45, which goes back to the side of -50.
        // With several operations the field is hidden but still read.
        values.entered = OnSideOf(amount, amountItem.GetNum());
    });
}
