#include "ui/dialogs/CPDialogLongTextItem.h"

#include "foundation/NumberDateTexts.h"
#include "foundation/Str255.h"

#include <cctype>

CPDialogLongTextItem::CPDialogLongTextItem(CPDialog* dialog, int32_t controlId, int32_t value, bool selectAll)
    : CPDialogTextItem(dialog, controlId)
{
    SetLong(value);
    if (selectAll)
        SelectAll();
}

void CPDialogLongTextItem::SetLong(int32_t value)
{
    uint8_t text[kPStringMax + 1];
    SetText(Str255(IntegerToPString(value, text)));
}

int32_t CPDialogLongTextItem::GetLong() const
{
    Str255 text;
    GetText(text);
    return PStringToInteger(text.GetPtr());
}

bool CPDialogLongTextItem::AcceptKey(int16_t modifiers, uint8_t& key)
{
    if (std::isdigit(key) || key == 8 || key == '-' || key == '%' || key == '\'')
        return CPDialogTextItem::AcceptKey(modifiers, key);
    return RefuseKey();
}

bool CPDialogNotNullLongTextItem::Validate(Str255& message)
{
    if (GetLong() != 0)
        return ValidateText(message);
    message.InitFromStringTable(kEditTextList, kTextValueNull);
    return false;
}

CPDialogMinMaxLongTextItem::CPDialogMinMaxLongTextItem(CPDialog* dialog, int32_t controlId, int32_t value,
                                                       int32_t minimum, int32_t maximum, bool selectAll)
    : CPDialogLongTextItem(dialog, controlId, value, selectAll), mMinimum(minimum), mMaximum(maximum)
{
}

bool CPDialogMinMaxLongTextItem::Validate(Str255& message)
{
    const int32_t value = GetLong();
    if (value >= mMinimum && value <= mMaximum)
        return ValidateText(message);
    RangeMessage(mMinimum, mMaximum, message);
    return false;
}

Str255& CPDialogMinMaxLongTextItem::RangeMessage(int32_t minimum, int32_t maximum, Str255& message)
{
    uint8_t number[kPStringMax + 1];
    message.InitFromStringTable(kEditTextList, kTextRangeStart);
    AppendPart(message, Str255(IntegerToPString(minimum, number)));
    AppendPart(message, Str255::FromStringTable(kEditTextList, kTextRangeAnd));
    AppendPart(message, Str255(IntegerToPString(maximum, number)));
    AppendPart(message, Str255::FromStringTable(kEditTextList, kTextRangeEnd));
    return message;
}
