/*
 * Settles one or several operations through a hand-written hit loop, because the fields depend on
 * each other. Each pass first compares the mode and date with the last ones seen and refreshes the
 * estimated date, the piece number and its cheque book when needed, then waits for a hit. OK
 * validates, updates the cheque book, may move the estimated date and only then writes values and
 * params. Other hits either continue the loop or leave with false.
 */
#include "modules/editdialogs/RunReglerDialog.h"

#include "foundation/CPDialogServices.h"
#include "foundation/DateFunctions.h"
#include "foundation/Str255.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLEditDialogServices.h"
#include "modules/editdialogs/EditDialogHelpers.h"
#include "modules/editdialogs/ListActionDialogHelpers.h"
#include "ui/dialogs/CPDialog.h"
#include "ui/dialogs/CPDialogCheckBox.h"
#include "ui/dialogs/CPDialogDateTextItem.h"
#include "ui/dialogs/CPDialogNumTextItem.h"
#include "ui/dialogs/CPDialogRadioButton.h"
#include "ui/dialogs/CPDialogStaticTextItem.h"
#include "ui/dialogs/CPDialogTextItem.h"
#include "ui/dialogs/CPResourceSetComboItem.h"

#include <cmath>

namespace {

constexpr int32_t kReglerTemplateId = 1005;
constexpr int32_t kDate = 4;
constexpr int32_t kRemember = 5;
constexpr int32_t kMode = 7;
constexpr int32_t kNumber = 10;
constexpr int32_t kSolde = 11;
constexpr int32_t kAcompte = 12;
constexpr int32_t kAmount = 13;
constexpr int32_t kTotal = 14;
constexpr int32_t kEstimated = 16;
constexpr int16_t kModesList = 15;
constexpr int16_t kNumberLength = 7;
constexpr int16_t kQuestionsList = 353;
constexpr int16_t kTextUpdateChequier = 95; // 35395 "Souhaitez-vous mettre à jour le chéquier ?"
constexpr int16_t kTextAdjustEstimate = 96; // 35396 "La date de pointage estimée est antérieure ..."
constexpr uint8_t kDebitSide = 0;
constexpr uint8_t kCreditSide = 1;

} // namespace

bool RunReglerDialog(VRLCompte& account, VRLCompteListPrefs& params, VRLReglementValues& values)
{
    const double amount = values.amount;
    const int16_t count = values.count;
    const bool remembered = params.rememberDate != 0;
    const int32_t rememberedDate = params.rememberedDate;
    CPDialog dialog(kReglerTemplateId);
    StoredDialogPosition stored(dialog, ListActionPosition());
    CPDialogDateTextItem dateItem(&dialog, kDate, remembered ? rememberedDate : GetCurrentDateTime(), false,
                                  true);
    CPDialogCheckBox rememberBox(&dialog, kRemember, remembered);
    CPResourceSetComboItem modeList(&dialog, kMode, kMode + 1, kModesList, &account.GetModesSet(),
                                    values.mode, true, true, true, true, ChooserPosition());
    CPDialogTextItem numberItem(&dialog, kNumber, Str255(), false, false, kNumberLength);
    // Both buttons receive the same first and last item numbers, kSolde to kAcompte, which ties
    // them into one group, so these numbers must stay in step with the template.
    CPDialogRadioButton soldeItem(&dialog, kSolde, kSolde, kAcompte, true);
    CPDialogRadioButton acompteItem(&dialog, kAcompte, kSolde, kAcompte, false);
    CPDialogNumTextItem amountItem(&dialog, kAmount, std::fabs(amount), GroupAmountDecimals(),
                                   GroupThousands(), false);
    CPDialogNumStaticItem totalItem(&dialog, kTotal, std::fabs(amount), GroupAmountDecimals(),
                                    GroupThousands());
    CPDialogDateTextItem estimatedItem(&dialog, kEstimated, 0, false, false);

    amountItem.SetVisible(count == 1);
    totalItem.SetVisible(count > 1);
    // A partial payment can be chosen only when a single operation is settled.
    acompteItem.SetEnabled(count == 1);
    AppendAmountToTitle(dialog, amount);
    dialog.MoveTo(ListActionPosition());
    dialog.Show();

    // 0.0 counts as a credit for the date rule, as an expense for the amount's sign.
    const uint8_t side = amount >= 0.0 ? kCreditSide : kDebitSide;
    // False only before the first pass, to force a refresh even if the mode is 0 and so equals the
    // initial lastMode.
    bool refreshed = false;
    int16_t lastMode = 0;
    int32_t lastDate = 0;
    // Lives outside the loop because the book found when the mode changed is still needed at OK,
    // perhaps many passes later.
    int16_t chequier = 0;
    int32_t previous = 0;
    for (;;) {
        const int16_t mode = modeList.GetSelectedRecord();
        const int32_t date = dateItem.GetDate();
        if (!refreshed || mode != lastMode || date != lastDate) {
            int32_t estimate = 0;
            // With no mode, or when no value date can be computed, the estimated date already in
            // the field stays.
            if (mode != 0 && account.ComputeValueDate(date, mode, side, estimate))
                estimatedItem.SetDate(estimate);
            // The number and its book follow the mode alone: typing a date never asks again for
            // the book of a mode that lets the user choose it.
            if (!refreshed || mode != lastMode) {
                Str255 piece;
                if (account.NextChequeNumberForMode(mode, chequier, piece)) {
                    numberItem.SetText(piece);
                } else {
                    // The book of the previous mode must be forgotten here, or OK would use the
                    // number on the wrong book.
                    chequier = 0;
                    numberItem.SetText(Str255());
                }
            }
            refreshed = true;
            lastMode = mode;
            lastDate = date;
        }

        const int32_t hit = dialog.WaitItemHit();
        // On the first hit elsewhere after one in the date field, the field is rewritten from the
        // date it was read as.
        if (previous == kDate && hit != kDate)
            dateItem.SetDate(dateItem.GetDate());
        previous = hit;
        if (hit == CPDialog::kOkId) {
            // A refused OK returns to the top with lastMode and lastDate intact, so an unchanged
            // mode keeps the number the user typed.
            if (!dialog.ValidateAllItems())
                continue;
            // The mode stored is the one read at the top of this pass, the same one the number and
            // the estimate were worked out from.
            values.mode = mode;
            values.chequier = chequier;
            values.partial = acompteItem.IsSelected();
            int32_t estimated = estimatedItem.GetDate();
            Str255 number;
            numberItem.GetText(number);
            // A number recognised in the book is marked as used. Otherwise the user is asked
            // whether to restart the book from it, provided there is a book. Answering no leaves
            // the book alone and the settlement still goes through.
            if (account.GetChequeIndex(chequier, number, nullptr))
                account.UseChequeNumber(chequier, number);
            else if (chequier != 0 && AskYesNoById(kQuestionsList, kTextUpdateChequier))
                account.RestartChequier(chequier, number);
            StoreText(numberItem, values.number, sizeof values.number);
            int32_t lastStatement = 0;
            // The order of the conditions matters: lastStatement is filled by the first one, and
            // the question comes up only if the estimate does not fall after it. On yes, a last
            // statement of 31 March gives 1 April.
            if (account.ScanOperationsOfState(lastStatement) &&
                DateDifference(estimated, lastStatement) <= 0 &&
                AskYesNoById(kQuestionsList, kTextAdjustEstimate))
                estimated = AddDays(lastStatement, 1);
            values.estimatedDate = estimated;
            values.settled = OnSideOf(amount, amountItem.GetNum());
            params.rememberDate = rememberBox.IsChecked() ? 1 : 0;
            params.rememberedDate = date;
            return true;
        }
        if (hit == kRemember) {
            dialog.IsExitHit(hit);
            // Unticking puts the current date back, while ticking keeps the date shown. The next
            // pass then notices a changed date and refreshes the estimate.
            if (!rememberBox.IsChecked())
                dateItem.SetDate(GetCurrentDateTime());
            continue;
        }
        if (dialog.IsExitHit(hit))
            return false;
    }
}
