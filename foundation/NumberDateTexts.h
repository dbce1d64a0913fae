#pragma once
// Conversions between numbers or dates and their French texts: decimal comma, blank between
// digit groups, dates day/month/year. Made and read independently of the C library's locale.

#include "foundation/PStringFunctions.h"

#include <cstdint>
#include <string>

// The value written with "%d".
PStr IntegerToPString(int32_t value, PStr output);

// The fixed-notation text of `value` at `decimals` places with '.' as decimal point, exact
// halves rounded away from zero: below 10 decimals the first dropped digit of the ten-decimal
// text decides (1.005 at 2 gives "1.01"). A result of only zeros carries no minus sign.
std::string FormatDecimalText(double value, int decimals);

// The value with a decimal comma at `decimals` places, and a blank before each group of three
// integer digits when `group` is set: 1234567.891 (2, grouped) gives "1 234 567,89".
// A text longer than 255 characters (a number of about 190 digits or more) is cut: only for
// showing.
PStr NumberToPString(double value, PStr output, uint16_t decimals, bool group);
// The same text where it is stored or read back: false, with the output emptied, when it would
// not fit 255 characters, since the cut text would read as another number.
bool NumberToWholePString(double value, PStr output, uint16_t decimals, bool group);

// "DD/MM/YY"; the date value 0 (no date) gives the empty text.
PStr DateToPString(int32_t date, PStr output);

// The reader of a date a person typed or another program wrote: day, month and year (fields of
// at most 2, 2 and 4 digits, any one separator between them); missing fields come from today, a
// missing year falls within five months before to six after the current month. The empty text
// gives 0 (no date); 1 January 1970 is kept as that day (KeptDayDate). The text must be one
// whole date: nothing may follow the year's digits (so "14/127/26" or "1/1/2026x" is refused
// rather than read as another date), and a text with no digit ("-", blanks) names no day. A
// two-digit year is the window's (FullYearOfTwoDigits). False for an impossible date and for a
// day outside the window (1 January 1950 - 6 February 2086). The lenient reading of stored texts is
// stored::PStringToDate (foundation/StoredFormatReaders.h); integers and numbers a person types are read by
// ReadTypedWholeNumber and ReadTypedAmount (foundation/AmountTexts.h).
bool PStringToWholeDate(ConstPStr text, int32_t& output);
// True for a text PStringToWholeDate refuses only because its day, one of the calendar, lies
// outside the window; `late` tells it lies after the window.
bool IsWholeDateOutsideWindow(ConstPStr text, bool& late);

// Day, month and four-digit year of a date being read.
struct DateFields {
    int16_t day = 0;
    int16_t month = 0;
    int16_t year = 0;

    void Clear();
    void SetToday();
    void SetFromDate(int32_t date);
    // The midnight that starts the fields' day.
    int32_t ToDate() const;
};

// The state of the date reader: which field was read last.
constexpr int16_t kDateFieldNone = 0;
constexpr int16_t kDateFieldDay = 1;
constexpr int16_t kDateFieldMonth = 2;
constexpr int16_t kDateFieldYear = 3;

// Takes the leading digits of `text` (at most `maxDigits`) as a number, or -1 when it does not
// begin with a digit, and removes them and the one non-digit that follows from the text.
int16_t ReadDateNumber(PStr text, int16_t maxDigits);

// Advances the state and stores `number` (-1 for a missing field) in the field it names; false
// for a day or month out of range.
bool StoreDateField(DateFields& fields, int16_t& state, int16_t number);

// Day 1-31, month 1-12, year above 1904 and a day that exists in the date range.
bool IsValidDateFields(const DateFields& fields);

// Guesses of the QIF reader: the first two fields read as day/month, or as month/day.
bool LooksDayFirst(ConstPStr text);
bool LooksMonthFirst(ConstPStr text);

// Rewrites "a/b/c" as "b/a/c" with numbers without leading zeros (12/31/99 gives 31/12/99).
PStr SwapDayAndMonth(PStr text);
