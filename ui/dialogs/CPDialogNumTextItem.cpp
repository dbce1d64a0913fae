#include "ui/dialogs/CPDialogNumTextItem.h"

#include "foundation/AmountTexts.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/Str255.h"
#include "ui/dialogs/TypedNumberMessages.h"

CPDialogNumTextItem::CPDialogNumTextItem(CPDialog* dialog, int32_t controlId, double value, int16_t decimals,
                                         bool groupThousands, bool selectAll)
    : CPDialogTextItem(dialog, controlId), mDecimals(decimals), mGroupThousands(groupThousands)
{
    SetNum(value);
    if (selectAll)
        SelectAll();
}

void CPDialogNumTextItem::SetNum(double value)
{
    uint8_t text[kPStringMax + 1];
    SetText(Str255(NumberToPString(value, text, uint16_t(mDecimals < 0 ? 0 : mDecimals), mGroupThousands)));
}

TypedAmount CPDialogNumTextItem::ReadTyped() const
{
    Str255 text;
    GetText(text);
    // The one reading of typed amounts: the person's decimal mark, groups of three, and no
    // decimal beyond the field's that is not a zero.
    return ReadTypedAmount(text.GetPtr(), FieldDecimals());
}

bool CPDialogNumTextItem::ReadNumber(double& value) const
{
    const TypedAmount read = ReadTyped();
    value = read.value;
    return read.IsRead();
}

double CPDialogNumTextItem::GetNum() const
{
    double value = 0.0;
    return ReadNumber(value) ? value : 0.0;
}

bool CPDialogNumTextItem::Validate(Str255& message)
{
    // A required field refuses the empty text, which would otherwise read as 0.
    return ValidateText(message) && ValidateNumber(message);
}

bool CPDialogNumTextItem::ValidateNumber(Str255& message) const
{
    const TypedAmount read = ReadTyped();
    if (read.IsRead())
        return true;
    // The refusal says what to type: the decimal mark, the decimals kept.
    message = TypedNumberRefusalMessage(read.refusal, int16_t(FieldDecimals()));
    return false;
}

bool CPDialogPosNumTextItem::Validate(Str255& message)
{
    if (!CPDialogNumTextItem::Validate(message))
        return false;
    if (GetNum() > 0.0)
        return true;
    message.InitFromStringTable(kEditTextList, kTextStrictlyPositive);
    return false;
}

bool CPDialogPosOrNullNumTextItem::Validate(Str255& message)
{
    if (!CPDialogNumTextItem::Validate(message))
        return false;
    if (GetNum() >= 0.0)
        return true;
    message.InitFromStringTable(kEditTextList, kTextPositiveOrNull);
    return false;
}

bool CPDialogNotNullNumTextItem::Validate(Str255& message)
{
    if (!CPDialogNumTextItem::Validate(message))
        return false;
    if (GetNum() != 0.0)
        return true;
    message.InitFromStringTable(kEditTextList, kTextValueNull);
    return false;
}
