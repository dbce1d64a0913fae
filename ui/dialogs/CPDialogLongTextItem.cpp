/*
 * Reads, shows and checks whole numbers, both in a dialog's text field and in a question asked on
 * its own. Typed text goes through ReadWholeNumber, which gives a number or nothing. GetLong turns
 * nothing into 0, so the subclasses' Validate runs the base check first and only then tests
 * GetLong against zero or the bounds.
 */
#include "ui/dialogs/CPDialogLongTextItem.h"

#include "foundation/AmountTexts.h"
#include "foundation/CPDialogServices.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/Str255.h"
#include "ui/dialogs/TypedNumberMessages.h"

#include <cmath>
#include <limits>

namespace {

constexpr int16_t kTextWholeNumber = 14; // 25914 "Veuillez saisir un nombre entier."

} // namespace

std::optional<int32_t> CPDialogLongTextItem::ReadWholeNumber(std::string_view text)
{
    const TypedAmount read = ReadTypedAmount(text, 0);
    // The bound is tested on the double, before the cast, because converting a value outside
    // int32_t is undefined: 3000000000 gives no number instead of an arbitrary one.
    if (!read.IsRead() || std::fabs(read.value) > double(std::numeric_limits<int32_t>::max()))
        return std::nullopt;
    return int32_t(read.value);
}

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
    // A refused text is never read as another number ("1,5" is not 15).
    return ReadWholeNumber(text.View()).value_or(0);
}

bool CPDialogLongTextItem::Validate(Str255& message)
{
    // An empty text passes the number check as 0, so refusing it is left to ValidateText; "1e3"
    // stops at the first check and keeps that message.
    return ValidateNumber(message) && ValidateText(message);
}

bool CPDialogLongTextItem::ValidateNumber(Str255& message) const
{
    Str255 text;
    GetText(text);
    if (ReadWholeNumber(text.View()))
        return true;
    message.InitFromStringTable(kEditTextList, kTextWholeNumber);
    // The text is read a second time because ReadWholeNumber drops the refusal reason the hint
    // needs.
    AppendTypedNumberHint(message, ReadTypedAmount(text.View(), 0).refusal, kWholeNumber);
    return false;
}

bool CPDialogNotNullLongTextItem::Validate(Str255& message)
{
    if (!CPDialogLongTextItem::Validate(message))
        return false;
    // Past the base check, 0 is a real reading and not GetLong's fallback; an empty text that got
    // this far also counts as 0.
    if (GetLong() != 0)
        return true;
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
    if (!CPDialogLongTextItem::Validate(message))
        return false;
    const int32_t value = GetLong();
    if (value >= mMinimum && value <= mMaximum)
        return true;
    RangeMessage(mMinimum, mMaximum, message);
    return false;
}

Str255& CPDialogMinMaxLongTextItem::RangeMessage(int32_t minimum, int32_t maximum, Str255& message)
{
    // One buffer serves both bounds, so the minimum has to be in the message before the maximum is
    // written over it.
    uint8_t number[kPStringMax + 1];
    message.InitFromStringTable(kEditTextList, kTextRangeStart);
    AppendPart(message, Str255(IntegerToPString(minimum, number)));
    AppendPart(message, Str255::FromStringTable(kEditTextList, kTextRangeAnd));
    AppendPart(message, Str255(IntegerToPString(maximum, number)));
    AppendPart(message, Str255::FromStringTable(kEditTextList, kTextRangeEnd));
    return message;
}

bool AskWholeNumberInRangeById(int16_t list, int16_t index, int32_t minimum, int32_t maximum, int32_t& value)
{
    uint8_t number[kPStringMax + 1];
    Str255 answer(IntegerToPString(value, number));
    for (;;) {
        if (!AskTextById(list, index, answer))
            return false;
        Str255 message;
        // ReadWholeNumber takes an empty text as 0, so a text of nothing but blanks is turned away
        // here first. With bounds 1 and 12, "15" gets the range message and "7" is stored.
        const std::optional<int32_t> read = answer.View().find_first_not_of(' ') != std::string_view::npos
                                                ? CPDialogLongTextItem::ReadWholeNumber(answer.View())
                                                : std::nullopt;
        if (!read) {
            message.InitFromStringTable(kEditTextList, kTextWholeNumber);
            AppendTypedNumberHint(message, ReadTypedAmount(answer.View(), 0).refusal, kWholeNumber);
        } else if (*read < minimum || *read > maximum) {
            CPDialogMinMaxLongTextItem::RangeMessage(minimum, maximum, message);
        } else {
            value = *read;
            return true;
        }
        ShowAlert(message);
    }
}
