/*
 * Turns integers, decimal numbers and dates into Pascal strings and back. A decimal number is
 * first made as plain text with a '.' point, rounded on that text, and given the separators in use
 * last. A date text is read front to back: ReadDateNumber cuts one number off a working copy,
 * StoreDateField checks it or completes a missing one from today, and ReadDateText then judges the
 * three fields together. The stored:: date reader takes what it can, while the whole-date
 * functions refuse text left over after the year. Date 0 and the empty text stand for each other.
 */
#include "foundation/NumberDateTexts.h"

#include "foundation/DateFunctions.h"
#include "foundation/StoredFormatReaders.h"
#include "foundation/SystemUtilities.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

// Below this many decimals the text is first made at this precision and then rounded by its
// first dropped digit, the rule of RoundDecimal.
constexpr int kDecidingDecimals = 10;

// The most digits taken for day, month and year in turn. These limits let a text without
// separators be cut too: "12032024" gives 12, 3 and 2024.
constexpr int16_t kDateFieldDigits[] = {2, 2, 4};

bool IsDigitByte(uint8_t c)
{
    return c >= '0' && c <= '9';
}

std::string FixedText(double value, int decimals)
{
    // Room for the 309 integer digits of the largest double, the point and the decimals.
    std::string text(size_t(decimals) + 330, '\0');
    // std::to_chars ignores the locale, so the point is a '.', which the rounding and the
    // separator step count on. It writes no terminator, hence the resize to result.ptr.
    const auto result =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, decimals);
    text.resize(size_t(result.ptr - text.data()));
    return text;
}

// Adds one unit of the last digit of a "-ddd.ddd" text, carrying leftwards.
void IncrementLastDigit(std::string& text)
{
    for (size_t i = text.size(); i-- > 0;) {
        char& c = text[i];
        if (c == '.')
            continue;
        if (c == '-')
            break;
        if (c != '9') {
            ++c;
            return;
        }
        c = '0';
    }
    // Reached only when each digit was a 9 and is now 0: the carry becomes a new leading 1, after
    // the sign if there is one. "9.99" gives "10.00" and "-9.99" gives "-10.00".
    text.insert(text.begin() + (text[0] == '-' ? 1 : 0), '1');
}

// Needs a finite value and decimals from 0 to 9, so that a dropped digit exists. 2.675 is held as
// slightly less than that, but at ten decimals it reads "2.6750000000"; for two decimals the
// dropped digit is the 5 at index 4, and the result is "2.68".
std::string RoundedText(double value, int decimals)
{
    std::string text = FixedText(value, kDecidingDecimals);
    const size_t point = text.find('.');
    const size_t dropped = point + size_t(decimals) + 1;
    const char droppedDigit = text[dropped];
    // With no decimals the point goes too; the dropped digit was read before this cut.
    text.resize(decimals == 0 ? point : dropped);
    if (droppedDigit >= '5')
        IncrementLastDigit(text);
    return text;
}

// Trims blanks at both ends of a Pascal string.
void TrimBlanksInPlace(PStr text)
{
    int first = 1;
    int last = text[0];
    while (first <= last && text[first] == ' ')
        ++first;
    while (last >= first && text[last] == ' ')
        --last;
    // The copy is needed because the kept bytes lie in the very buffer SetPString writes. For a
    // text of blanks alone, first ends one past last and the length is 0.
    const std::string kept(reinterpret_cast<const char*>(text + first), size_t(last - first + 1));
    SetPString(text, kept);
}

struct SplitFields {
    int16_t first;
    int16_t second;
    int16_t third;
};

// The three fields of a date text as the date reader cuts them (missing ones 0).
SplitFields SplitDateFields(ConstPStr text)
{
    // ReadDateNumber eats the text it reads, so the caller's string is kept out of its reach.
    uint8_t copy[kPStringMax + 1];
    CopyPString(copy, text);
    int16_t values[3];
    for (int i = 0; i < 3; ++i) {
        const int16_t n = ReadDateNumber(copy, kDateFieldDigits[i]);
        values[i] = n < 0 ? 0 : n;
    }
    return {values[0], values[1], values[2]};
}

} // namespace

PStr IntegerToPString(int32_t value, PStr output)
{
    char buffer[16];
    const int n = std::snprintf(buffer, sizeof buffer, "%d", value);
    return SetPString(output, std::string_view(buffer, n));
}

// Never refuses a text: bytes other than digits are skipped, so "1 234" gives 1234. A minus counts
// while the value is still 0, so "12-3" gives 123.
int32_t stored::PStringToInteger(ConstPStr text)
{
    uint32_t value = 0;
    bool negative = false;
    for (int i = 1; i <= text[0]; ++i) {
        const uint8_t c = text[i];
        if (c >= '0' && c <= '9')
            value = value * 10 + (c - '0');
        else if (c == '-' && value == 0)
            negative = true;
    }
    // The sum and the negation are unsigned, so too many digits wrap around instead of overflowing
    // a signed integer, and -2147483648 can be reached.
    return negative ? int32_t(0u - value) : int32_t(value);
}

std::string FormatDecimalText(double value, int decimals)
{
    if (!std::isfinite(value))
        return std::isnan(value) ? "nan" : (value < 0 ? "-inf" : "inf");
    if (decimals < 0)
        decimals = 0;
    std::string text =
        decimals < kDecidingDecimals ? RoundedText(value, decimals) : FixedText(value, decimals);
    // Done after the rounding, since only then is it known whether a digit other than 0 is left:
    // -0.004 at two decimals becomes "0.00", while -0.006 stays "-0.01".
    if (text[0] == '-' && text.find_first_of("123456789") == std::string::npos)
        text.erase(0, 1);
    return text;
}

namespace {

// The whole text NumberToPString writes, before any cut.
std::string NumberText(double value, uint16_t decimals, bool group)
{
    std::string text = FormatDecimalText(value, decimals);
    if (!std::isfinite(value))
        return text;
    // The text ends with exactly this many decimals, so the point is found by counting from the
    // end. This must come before the grouping, whose insertions change the length.
    if (decimals > 0)
        text[text.size() - decimals - 1] = GetDecimalSeparator();
    if (group) {
        // 0-based insertion index of the blank before each group of three integer digits.
        const int length = int(text.size());
        // The lowest index keeps a separator from landing before the first digit or just after the
        // sign. Going from right to left leaves the lower indexes valid: "1234567.89" takes one at
        // 4, then at 1, and becomes "1 234 567.89" with a blank as separator.
        const int lowest = text[0] == '-' ? 2 : 1;
        for (int at = decimals > 0 ? length - 4 - decimals : length - 3; at >= lowest; at -= 3)
            text.insert(text.begin() + at, GetThousandsSeparator());
    }
    return text;
}

} // namespace

PStr NumberToPString(double value, PStr output, uint16_t decimals, bool group)
{
    return SetPString(output, NumberText(value, decimals, group));
}

// For callers that must not show a cut number: a text longer than a Pascal string holds gives
// false and an empty output.
bool NumberToWholePString(double value, PStr output, uint16_t decimals, bool group)
{
    const std::string text = NumberText(value, decimals, group);
    if (text.size() > size_t(kPStringMax)) {
        output[0] = 0;
        return false;
    }
    SetPString(output, text);
    return true;
}

// False means a byte that belongs to no number, and output is then 0. An empty text, or one of
// signs and marks alone, is accepted as 0. A minus counts wherever it stands.
bool stored::PStringToNumber(ConstPStr text, double& output)
{
    output = 0;
    std::string digits;
    bool markSeen = false;
    int decimals = 0;
    bool negative = false;
    for (int i = 1; i <= text[0]; ++i) {
        const uint8_t c = text[i];
        if (IsDigitByte(c)) {
            digits += char(c);
            // Counts the digits after the first mark: "12,50" gives the digits 1250 and 2
            // decimals, read below as "1250e-2", which is 12.5. Building the value by divisions
            // could round more than once.
            if (markSeen)
                ++decimals;
        } else if (c == uint8_t(GetThousandsSeparator()) && UsesThousandsSeparator()) {
            // Tested before the decimal marks, so that a '.' or ',' in use as thousands separator
            // is skipped and does not start the decimals.
            continue;
        } else if (c == '+') {
            continue;
        } else if (c == '.' || c == ',' || c == uint8_t(GetDecimalSeparator())) {
            markSeen = true;
        } else if (c == '-') {
            negative = true;
        } else {
            return false;
        }
    }
    if (digits.empty())
        return true;
    // The digits scaled by a decimal exponent read exactly, to the nearest double.
    digits += "e-" + std::to_string(decimals);
    double value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    output = negative && value != 0 ? -value : value;
    return true;
}

PStr DateToPString(int32_t date, PStr output)
{
    if (date == 0) {
        output[0] = 0;
        return output;
    }
    return DateToShortText(date, output);
}

void DateFields::Clear()
{
    day = month = year = 0;
}

void DateFields::SetToday()
{
    SetFromDate(GetCurrentDateTime());
}

void DateFields::SetFromDate(int32_t date)
{
    day = GetDayOfMonth(date);
    month = GetMonthOfDate(date);
    year = GetYearOfDate(date);
}

// Checks nothing itself; IsValidDateFields tells whether the fields survive the conversion.
int32_t DateFields::ToDate() const
{
    return MakeDate(uint16_t(day), uint16_t(month), uint16_t(year));
}

// Takes at most maxDigits digits off the front of text, plus one following byte if it is not a
// digit, whatever that byte is. "12/3/2024" with 2 gives 12 and leaves "3/2024"; "120324" gives 12
// and leaves "0324". With no digit in front the answer is -1, the mark of a missing field, and one
// separator is still removed, so the next call moves on to the next field.
int16_t ReadDateNumber(PStr text, int16_t maxDigits)
{
    const int length = text[0];
    int count = 0;
    while (count < maxDigits && count < length && IsDigitByte(text[1 + count]))
        ++count;
    int16_t number = count == 0 ? -1 : 0;
    for (int i = 1; i <= count; ++i)
        number = int16_t(number * 10 + (text[i] - '0'));
    int removed = count;
    if (removed < length && !IsDigitByte(text[1 + removed]))
        ++removed;
    const std::string rest(reinterpret_cast<const char*>(text + 1 + removed), size_t(length - removed));
    SetPString(text, rest);
    return number;
}

// Moves state on to the next field, then stores number there; once at the year, state stays there.
// A number of -1 takes the field from today. False means a day or month out of range; whether the
// day exists in its month is left to IsValidDateFields.
bool StoreDateField(DateFields& fields, int16_t& state, int16_t number)
{
    if (state < kDateFieldYear)
        ++state;
    // Today is asked of the clock only for a missing field.
    DateFields today;
    if (number == -1)
        today.SetToday();
    switch (state) {
    case kDateFieldDay:
        if (number == -1)
            fields.day = today.day;
        else if (number >= 1 && number <= 31)
            fields.day = number;
        else
            return false;
        return true;
    case kDateFieldMonth:
        if (number == -1)
            fields.month = today.month;
        else if (number >= 1 && number <= 12)
            fields.month = number;
        else
            return false;
        return true;
    default:
        break;
    }
    if (number == -1) {
        // Within the twelve months from five months before to six months after this one.
        const int shifted = (fields.month - today.month + 17) % 12 + today.month - 5;
        fields.year = int16_t(today.year + (shifted > 12 ? 1 : 0) - (shifted < 1 ? 1 : 0));
    } else if (number < 100) {
        fields.year = FullYearOfTwoDigits(number);
    } else {
        fields.year = number;
    }
    return true;
}

// Beyond the plain ranges, the fields are turned into a date and back: a day the conversion does
// not return unchanged is refused.
bool IsValidDateFields(const DateFields& fields)
{
    if (fields.day < 1 || fields.day > 31 || fields.month < 1 || fields.month > 12 || fields.year <= 1904)
        return false;
    DateFields back;
    back.SetFromDate(fields.ToDate());
    return back.day == fields.day && back.month == fields.month && back.year == fields.year;
}

namespace {

// kOutsideWindow is a day that exists in the calendar but that IsValidDateFields refuses, kept
// apart from kNotADate so that a caller can tell the two.
enum class DateReading { kRead, kNotADate, kOutsideWindow };

bool IsCalendarDay(const DateFields& fields)
{
    constexpr int kMonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int year = fields.year;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // The month is checked first because it indexes the table.
    return fields.month >= 1 && fields.month <= 12 && fields.day >= 1 &&
           fields.day <= kMonthDays[fields.month - 1] + (fields.month == 2 && leap ? 1 : 0);
}

// Sets output only when it answers kRead. With whole, anything but digits from the year on is
// refused, so "12/3/2024 x" fails; a missing year still passes and is completed. The fields go to
// read before the validity test, so they are there for kOutsideWindow too.
DateReading ReadDateText(ConstPStr text, int32_t& output, bool whole, DateFields* read = nullptr)
{
    if (text[0] == 0) {
        output = 0;
        return DateReading::kRead;
    }
    uint8_t rest[kPStringMax + 1];
    CopyPString(rest, text);
    TrimBlanksInPlace(rest);
    DateFields fields;
    fields.Clear();
    int16_t state = kDateFieldNone;
    const size_t fieldCount = std::size(kDateFieldDigits);
    for (size_t field = 0; field < fieldCount; ++field) {
        // Copied before ReadDateNumber removes it from rest.
        const int16_t maxDigits = kDateFieldDigits[field];
        // What is left before the last field must be its digits alone for a whole date.
        const std::string before(PStringView(rest));
        if (!StoreDateField(fields, state, ReadDateNumber(rest, maxDigits)))
            return DateReading::kNotADate;
        if (whole && field + 1 == fieldCount &&
            (before.size() > size_t(maxDigits) ||
             !std::all_of(before.begin(), before.end(), [](char c) { return IsDigitByte(uint8_t(c)); })))
            return DateReading::kNotADate;
    }
    if (read != nullptr)
        *read = fields;
    if (!IsValidDateFields(fields))
        return IsCalendarDay(fields) ? DateReading::kOutsideWindow : DateReading::kNotADate;
    output = KeptDayDate(fields.ToDate());
    return DateReading::kRead;
}

// A text that is not empty and has no digit at all ("-", "/", blanks) names no day: the reader
// would take today's.
bool NamesNoDay(ConstPStr text)
{
    const std::string_view view = PStringView(text);
    return !view.empty() &&
           std::none_of(view.begin(), view.end(), [](char c) { return IsDigitByte(uint8_t(c)); });
}

} // namespace

// The lenient reading: what follows the year is ignored, and a text of blanks alone gives today.
bool stored::PStringToDate(ConstPStr text, int32_t& output)
{
    return ReadDateText(text, output, false) == DateReading::kRead;
}

bool PStringToWholeDate(ConstPStr text, int32_t& output)
{
    if (NamesNoDay(text))
        return false;
    return ReadDateText(text, output, true) == DateReading::kRead;
}

// Sets late only when it answers true. An empty text reads as date 0 and so answers false.
bool IsWholeDateOutsideWindow(ConstPStr text, bool& late)
{
    int32_t unused = 0;
    DateFields fields;
    if (NamesNoDay(text) || ReadDateText(text, unused, true, &fields) != DateReading::kOutsideWindow)
        return false;
    // The year alone tells the side.
    late = fields.year > kFirstDateYear;
    return true;
}

// Not the opposite of LooksMonthFirst: "5/6/2024" satisfies both, "25/12/2024" only this one, and
// "31/31/2024" neither. A missing day or month counts as 0 and fails the test.
bool LooksDayFirst(ConstPStr text)
{
    const SplitFields f = SplitDateFields(text);
    return f.first >= 1 && f.first <= 31 && f.second >= 1 && f.second <= 12;
}

bool LooksMonthFirst(ConstPStr text)
{
    const SplitFields f = SplitDateFields(text);
    return f.first >= 1 && f.first <= 12 && f.second >= 1 && f.second <= 31;
}

// Rebuilds the text from the numbers read, so leading zeros go and the separators become the one
// in use: "03-14-2024" gives "14/3/2024" where that is '/'. Each number is appended before the
// shared buffer is written again.
PStr SwapDayAndMonth(PStr text)
{
    const SplitFields f = SplitDateFields(text);
    uint8_t number[kPStringMax + 1];
    std::string swapped(PStringView(IntegerToPString(f.second, number)));
    swapped += GetDateSeparator();
    swapped += PStringView(IntegerToPString(f.first, number));
    swapped += GetDateSeparator();
    swapped += PStringView(IntegerToPString(f.third, number));
    return SetPString(text, swapped);
}
