/*
 * Edits a cheque book's name, prefix and numbering. The record keeps the next cheque as an offset
 * from the first, while the dialog shows it as a full number, so it is converted on entry and
 * again on OK. Between hits the loop tidies the number field just left and may pull the next
 * number back into the book. The record is written only once the items and the range have been
 * accepted.
 */
#include "modules/editdialogs/EditChequierDialog.h"

#include "foundation/CPDialogServices.h"
#include "foundation/CPResourceStorage.h"
#include "foundation/Str255.h"
#include "model/account/AccountRecords.h"
#include "modules/editdialogs/ListActionDialogHelpers.h"
#include "modules/editdialogs/VRLCompteNoChequieTextItem.h"
#include "ui/dialogs/CPDialog.h"
#include "ui/dialogs/CPDialogTextItem.h"

#include <cstdint>

namespace {

constexpr int32_t kTemplateId = 1020;
constexpr int32_t kName = 4;
constexpr int32_t kFirst = 6;
constexpr int32_t kCount = 8;
constexpr int32_t kNext = 10;
constexpr int32_t kPrefix = 12;
constexpr int32_t kHighestNumber = 9999999;
// Below the 16-bit limit of 32767, so the count can be cast to int16_t without loss.
constexpr int32_t kMostCheques = 32000;
constexpr int16_t kPrefixLength = 6;
constexpr int16_t kMessagesList = 353;
constexpr int16_t kTextNextOutsideBook = 14; // 35314 "Le n° du prochain chèque est hors du chéquier !"

bool InBook(int32_t next, int32_t first, int32_t count)
{
    // A book starting at 100 with 25 cheques holds 100 to 124; 125 is outside. The sum is made in
    // 64 bits so that it cannot overflow.
    return next >= first && int64_t(next) <= int64_t(first) + count - 1;
}

} // namespace

bool EditChequierDialog(Str255& name, Chequier& record)
{
    CPDialog dialog(kTemplateId);
    CPDialogTextItem nameItem(&dialog, kName, name, true, true, kResourceNameMax);
    const int32_t first = record.firstNumber;
    // The offset counts from 1: a first number of 100 and an offset of 3 give 102.
    const int32_t next = int32_t(int64_t(first) + record.nextOffset - 1);
    VRLCompteNoChequieTextItem firstItem(&dialog, kFirst, first, 0, kHighestNumber, false);
    CPDialogMinMaxLongTextItem countItem(&dialog, kCount, record.count, 1, kMostCheques, false);
    VRLCompteNoChequieTextItem nextItem(&dialog, kNext, next, 0, kHighestNumber, false);
    CPDialogTextItem prefixItem(&dialog, kPrefix, PStringOf(record.prefix, sizeof record.prefix), false,
                                false, kPrefixLength);
    dialog.Show();

    int32_t previous = 0;
    for (;;) {
        const int32_t hit = dialog.WaitItemHit();
        // Leaving a number writes it again with its zeros; a text the field refuses stays as
        // typed for OK to refuse, never rewritten as another number.
        Str255 refusal;
        // Acts only when the focus has moved on, so a number still being typed is not rewritten.
        // If the first number goes from 100 to 200 with 25 cheques, a next number of 110 falls
        // outside 200 to 224 and becomes 200.
        if (previous == kFirst && hit != kFirst && firstItem.ValidateNumber(refusal)) {
            const int32_t firstNumber = firstItem.GetLong();
            firstItem.SetLong(firstNumber);
            const int32_t nextNumber = nextItem.GetLong();
            if (nextItem.ValidateNumber(refusal) && ((firstNumber != 0 && nextNumber == 0) ||
                                                     !InBook(nextNumber, firstNumber, countItem.GetLong())))
                nextItem.SetLong(firstNumber);
        } else if (previous == kNext && hit != kNext && nextItem.ValidateNumber(refusal)) {
            nextItem.SetLong(nextItem.GetLong());
        }
        previous = hit;
        if (hit == CPDialog::kOkId) {
            if (!dialog.ValidateAllItems())
                continue;
            const int32_t firstNumber = firstItem.GetLong();
            const int32_t count = countItem.GetLong();
            const int32_t nextNumber = nextItem.GetLong();
            // Checked again here because the count or the next number may have been changed since
            // the first number was left.
            if (!InBook(nextNumber, firstNumber, count)) {
                ShowMessageById(kMessagesList, kTextNextOutsideBook);
                nextItem.SelectAll();
                continue;
            }
            nameItem.GetText(name);
            record.firstNumber = firstNumber;
            record.count = int16_t(count);
            // The reverse of the conversion on entry: 102 - 100 + 1 gives 3. The range check keeps
            // the result between 1 and the count, so it fits 16 bits.
            record.nextOffset = int16_t(nextNumber - firstNumber + 1);
            StoreText(prefixItem, record.prefix, sizeof record.prefix);
            return true;
        }
        if (dialog.IsExitHit(hit))
            return false;
    }
}
