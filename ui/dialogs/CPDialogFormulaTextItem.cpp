/*
 * Checks a typed formula in two stages, the text and then its numbers, and gives back the text to
 * keep; the decimals set at construction serve both the check and the rewriting.
 */
#include "ui/dialogs/CPDialogFormulaTextItem.h"

#include "foundation/Str255.h"
#include "ui/dialogs/TypedFormulaNumbers.h"

CPDialogFormulaTextItem::CPDialogFormulaTextItem(CPDialog* dialog, int32_t controlId, const Str255& text,
                                                 bool selectAll, bool required, int16_t maxLength,
                                                 uint16_t decimals)
    : CPDialogTextItem(dialog, controlId, text, selectAll, required, maxLength), mDecimals(decimals)
{
}

bool CPDialogFormulaTextItem::Validate(Str255& message)
{
    // Returning at once keeps the text check's message: the number check below would replace it.
    if (!ValidateText(message))
        return false;
    Str255 text;
    GetText(text);
    // mCurrencies is still null here unless SetCurrencies was called.
    const TypedFormulaFault fault = FindTypedFormulaFault(text.GetPtr(), mDecimals, mCurrencies);
    if (!fault.IsFound())
        return true;
    message = TypedFormulaFaultMessage(fault, mDecimals);
    return false;
}

Str255 CPDialogFormulaTextItem::GetFormula() const
{
    Str255 text;
    GetText(text);
    return KeptFormulaText(text.GetPtr(), mDecimals);
}
