/*
 * Builds the refusal from a string-table sentence, then appends the hint for the reason and the
 * decimals.
 */
#include "ui/dialogs/TypedNumberMessages.h"

#include "ui/dialogs/CPDialogTextItem.h"

Str255 TypedNumberRefusalMessage(AmountTextRefusal refusal, int16_t decimals)
{
    Str255 message = Str255::FromStringTable(kEditTextList, kTextNumberInvalid);
    AppendTypedNumberHint(message, refusal, decimals);
    return message;
}
