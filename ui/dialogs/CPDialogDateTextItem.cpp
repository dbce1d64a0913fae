#include "ui/dialogs/CPDialogDateTextItem.h"

#include "foundation/DateFunctions.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/Str255.h"
#include "foundation/SystemUtilities.h"

#include <cctype>

namespace {

constexpr int32_t kWeekDays = 7;

bool IsDateCharacter(uint8_t key)
{
    return std::isdigit(key) || key == 8 || key == uint8_t(GetDateSeparator()) || key == '%' || key == '\'';
}

} // namespace

CPDialogDateTextItem::CPDialogDateTextItem(CPDialog* dialog, int32_t controlId, int32_t date, bool,
                                           bool selectAll)
    : CPDialogTextItem(dialog, controlId)
{
    SetDate(date);
    if (selectAll)
        SelectAll();
}

void CPDialogDateTextItem::SetDate(int32_t date)
{
    uint8_t text[kPStringMax + 1];
    SetText(Str255(DateToPString(date, text)));
}

int32_t CPDialogDateTextItem::GetDate() const
{
    Str255 text;
    GetText(text);
    int32_t date = 0;
    if (!PStringToWholeDate(text.GetPtr(), date))
        return 0;
    return date;
}

bool CPDialogDateTextItem::ShortcutDate(uint8_t key, bool shift, int32_t date, int32_t& result)
{
    const uint16_t day = uint16_t(GetDayOfMonth(date));
    const uint16_t month = uint16_t(GetMonthOfDate(date));
    const uint16_t year = uint16_t(GetYearOfDate(date));
    const int32_t now = GetCurrentDateTime();
    switch (key) {
    case ' ':
    case 'J':
    case 'j':
        result = now;
        return true;
    case 33: // page up, '!'
        result = shift ? MakeDate(day, month, year + 1) : MakeDate(day, month + 1, year);
        return true;
    case 34: // page down, '"'
        if (shift)
            result = MakeDate(day, month, year - 1);
        else
            result = month == 1 ? MakeDate(day, 12, year - 1) : MakeDate(day, month - 1, year);
        return true;
    case 35: // end, '#'
        result = shift ? MakeDate(31, 12, year) : AddDays(MakeDate(1, month + 1, year), -1);
        return true;
    case 36: // home, '$'
        result = shift ? MakeDate(1, 1, year) : MakeDate(1, month, year);
        return true;
    case 38: // up, '&'
    case '+':
        result = AddDays(date, shift ? kWeekDays : 1);
        return true;
    case 40: // down, '('
    case '-':
        result = AddDays(date, shift ? -kWeekDays : -1);
        return true;
    case 'A':
    case 'a':
        result = MakeDate(day, month, uint16_t(GetYearOfDate(now)));
        return true;
    case 'M':
    case 'm':
        result = MakeDate(day, uint16_t(GetMonthOfDate(now)), uint16_t(GetYearOfDate(now)));
        return true;
    default:
        return false;
    }
}

bool CPDialogDateTextItem::AcceptKey(int16_t modifiers, uint8_t& key)
{
    if (IsDateCharacter(key))
        return CPDialogTextItem::AcceptKey(modifiers, key);
    int32_t date = 0;
    if (!ShortcutDate(key, modifiers & kModifierShift, GetDate(), date))
        return RefuseKey();
    SetDate(date);
    SelectAll();
    return false;
}

bool CPDialogDateTextItem::Validate(Str255& message)
{
    Str255 text;
    GetText(text);
    if (mRequired && text.GetLength() == 0) {
        message.InitFromStringTable(kEditTextList, kTextDateRequired);
        SetDate(GetCurrentDateTime());
        return false;
    }
    int32_t date = 0;
    if (!PStringToWholeDate(text.GetPtr(), date)) {
        message.InitFromStringTable(kEditTextList, kTextDateInvalid);
        return false;
    }
    if (mRequired && date == 0) {
        message.InitFromStringTable(kEditTextList, kTextDateNull);
        return false;
    }
    const bool belowMinimum = date < mMinDate;
    if (belowMinimum || (mMaxDate > 0 && date > mMaxDate)) {
        uint8_t bound[kPStringMax + 1];
        message.InitFromStringTable(kEditTextList, belowMinimum ? kTextDateMinimum : kTextDateMaximum);
        AppendPart(message, Str255(DateToPString(belowMinimum ? mMinDate : mMaxDate, bound)));
        return false;
    }
    return ValidateText(message);
}
