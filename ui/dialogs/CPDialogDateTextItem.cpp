/*
 * Edits a date as text: the field's text is the value, written by SetDate and parsed again by
 * GetDate. AcceptKey lets the characters of a date through to the text field and offers other keys
 * to ShortcutDate, which computes a new date from the present one. Validate judges the text in
 * steps, from missing to unreadable to out of bounds, and leaves the reason in its message.
 */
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
    // 8 is backspace; '%' and the apostrophe share codes 37 and 39 with the left and right arrows,
    // which must reach the field to move the caret.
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
    // Text that is not a whole date answers 0, the same value as no date.
    if (!PStringToWholeDate(text.GetPtr(), date))
        return 0;
    return date;
}

// Answers false for a key that is no shortcut and then leaves the result unwritten.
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
        // January needs its own case, since month - 1 would be 0: 15 January 2024 steps back to 15
        // December 2023.
        if (shift)
            result = MakeDate(day, month, year - 1);
        else
            result = month == 1 ? MakeDate(day, 12, year - 1) : MakeDate(day, month - 1, year);
        return true;
    case 35: // end, '#'
        // The end of a month is the day before the first of the next, which needs no table of
        // month lengths: from 10 March, 1 April less one day is 31 March.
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
    // With today in June 2024 and 15 March 2019 in the field, A gives 15 March 2024 and M gives 15
    // June 2024.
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
    // Tested before the shortcuts: where the date separator is '-', that key types the separator
    // and does not step back a day.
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
        // The field is filled with today before the refusal, so the person comes back to a date
        // and not to an empty field.
        SetDate(GetCurrentDateTime());
        return false;
    }
    int32_t date = 0;
    if (!PStringToWholeDate(text.GetPtr(), date)) {
        // A day of the calendar the program cannot store is told by the window's limit.
        bool late = false;
        if (IsWholeDateOutsideWindow(text.GetPtr(), late))
            return RefuseBeyondLimit(message, late, late ? LastWindowDay() : FirstWindowDay());
        message.InitFromStringTable(kEditTextList, kTextDateInvalid);
        return false;
    }
    // An empty required field has already been refused above; this catches text that is there but
    // reads as date 0.
    if (mRequired && date == 0) {
        message.InitFromStringTable(kEditTextList, kTextDateNull);
        return false;
    }
    // Bounds compare on the window, never as 32-bit counts; 0 sets no bound, and an empty field
    // (date 0) lies below any minimum.
    if (mMinDate != 0 && (date == 0 || CompareDateTimes(date, mMinDate) < 0))
        return RefuseBeyondLimit(message, false, mMinDate);
    // The bound itself is allowed, as only a comparison above 0 refuses. An empty field has no
    // date to exceed it.
    if (mMaxDate != 0 && date != 0 && CompareDateTimes(date, mMaxDate) > 0)
        return RefuseBeyondLimit(message, true, mMaxDate);
    return ValidateText(message);
}

// Serves the item's own bounds and the window's limits alike; it always answers false, so Validate
// can return its result directly.
bool CPDialogDateTextItem::RefuseBeyondLimit(Str255& message, bool late, int32_t limit)
{
    uint8_t bound[kPStringMax + 1];
    message.InitFromStringTable(kEditTextList, late ? kTextDateMaximum : kTextDateMinimum);
    AppendPart(message, Str255(DateToPString(limit, bound)));
    return false;
}
