#include "foundation/DateFunctions.h"

#include "port/sys/Clock.h"

#include <cstdio>

namespace {

constexpr int64_t kDateWrap = 0x100000000ll; // 2^32

struct CivilDay {
    int64_t year;
    int month;
    int day;
};

struct DateTimeFields {
    CivilDay civil;
    int64_t secondsOfDay;
};

int64_t FloorDiv(int64_t a, int64_t b)
{
    const int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Days from 1 January 1970 of a day of the proleptic Gregorian calendar (month 1..12).
int64_t DaysFromCivil(int64_t year, int month, int day)
{
    year -= month <= 2 ? 1 : 0;
    const int64_t era = FloorDiv(year, 400);
    const int64_t yearOfEra = year - era * 400;
    const int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

CivilDay CivilFromDays(int64_t days)
{
    days += 719468;
    const int64_t era = FloorDiv(days, 146097);
    const int64_t dayOfEra = days - era * 146097;
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
    const int day = int(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    const int month = int(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    return {yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

bool IsLeapYear(int64_t year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int64_t year, int month)
{
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

DateTimeFields FieldsOf(int32_t date)
{
    const int64_t seconds = DateToSeconds(date);
    const int64_t days = FloorDiv(seconds, kSecondsPerDay);
    return {CivilFromDays(days), seconds - days * kSecondsPerDay};
}

// Month 0 is December of the year before; months above 12 carry whole years.
void NormalizeYearMonth(int64_t& year, int64_t& month)
{
    year += FloorDiv(month - 1, 12);
    month = (month - 1) - FloorDiv(month - 1, 12) * 12 + 1;
}

// Days beyond the month's length run on into the following months.
int32_t BuildDate(int64_t year, int64_t month, int64_t day, int64_t secondsOfDay)
{
    NormalizeYearMonth(year, month);
    const int64_t days = DaysFromCivil(year, int(month), 1) + day - 1;
    return SecondsToDate(days * kSecondsPerDay + secondsOfDay);
}

// Same fields in another month, the day pulled back to the month's last day when it lacks it.
int32_t BuildClampedDate(int64_t year, int64_t month, int64_t day, int64_t secondsOfDay)
{
    NormalizeYearMonth(year, month);
    if (day > DaysInMonth(year, int(month)))
        day = DaysInMonth(year, int(month));
    return BuildDate(year, month, day, secondsOfDay);
}

PStr SetFormatted(PStr text, const char* format, int a, int b, int c)
{
    char buffer[128];
    const int n = std::snprintf(buffer, sizeof buffer, format, a, b, c);
    return SetPString(text, std::string_view(buffer, n > 0 ? size_t(n) : 0));
}

} // namespace

int64_t DateToSeconds(int32_t date)
{
    return date < kFirstDateSeconds ? int64_t(date) + kDateWrap : int64_t(date);
}

int32_t SecondsToDate(int64_t seconds)
{
    if (seconds < kFirstDateSeconds || seconds > kLastDateSeconds)
        return kInvalidDate;
    return int32_t(uint32_t(uint64_t(seconds)));
}

int32_t WindowDateOfSeconds(int64_t seconds)
{
    return SecondsToDate(seconds < kFirstDateSeconds  ? kFirstDateSeconds
                         : seconds > kLastDateSeconds ? kLastDateSeconds
                                                      : seconds);
}

int CompareDateTimes(int32_t a, int32_t b)
{
    const int64_t sa = DateToSeconds(a);
    const int64_t sb = DateToSeconds(b);
    return sa < sb ? -1 : (sa > sb ? 1 : 0);
}

int64_t DateDifference(int32_t later, int32_t earlier)
{
    return DateToSeconds(later) - DateToSeconds(earlier);
}

int32_t DaysBetween(int32_t from, int32_t to)
{
    return int32_t(FloorDiv(DateToSeconds(to), kSecondsPerDay) -
                   FloorDiv(DateToSeconds(from), kSecondsPerDay));
}

int32_t AddDays(int32_t date, int32_t days)
{
    return SecondsToDate(DateToSeconds(date) + int64_t(days) * kSecondsPerDay);
}

int32_t GetCurrentDateTime()
{
    return SecondsToDate(port::GetLocalTimeSeconds());
}

int16_t FullYearOfTwoDigits(int16_t twoDigits)
{
    const int16_t year = int16_t(kLastDateYear / 100 * 100 + twoDigits);
    return year > kLastDateYear ? int16_t(year - 100) : year;
}

int32_t MakeDate(uint16_t day, uint16_t month, uint16_t year)
{
    const int64_t fullYear = year < 100 ? FullYearOfTwoDigits(int16_t(year)) : year;
    return BuildDate(fullYear, month, day, 0);
}

int32_t KeptDayDate(int32_t date)
{
    return date == 0 ? 1 : date;
}

int32_t FirstWindowDay()
{
    return SecondsToDate(kFirstDateSeconds);
}

int32_t LastWindowDay()
{
    return SecondsToDate(FloorDiv(kLastDateSeconds, kSecondsPerDay) * kSecondsPerDay);
}

bool SameDay(int32_t a, int32_t b)
{
    return FloorDiv(DateToSeconds(a), kSecondsPerDay) == FloorDiv(DateToSeconds(b), kSecondsPerDay);
}

int32_t CompareDates(int32_t a, int32_t b)
{
    const CivilDay ca = FieldsOf(a).civil;
    const CivilDay cb = FieldsOf(b).civil;
    if (ca.year != cb.year)
        return int32_t(ca.year - cb.year);
    if (ca.month != cb.month)
        return ca.month - cb.month;
    return ca.day - cb.day;
}

int16_t GetDayOfMonth(int32_t date)
{
    return int16_t(FieldsOf(date).civil.day);
}

int16_t GetMonthOfDate(int32_t date)
{
    return int16_t(FieldsOf(date).civil.month);
}

int16_t GetYearOfDate(int32_t date)
{
    return int16_t(FieldsOf(date).civil.year);
}

void GetYearMonthOfDate(int32_t date, int16_t& year, int16_t& month)
{
    const CivilDay day = FieldsOf(date).civil;
    year = int16_t(day.year);
    month = int16_t(day.month);
}

int16_t GetDayOfWeek(int32_t date)
{
    // 1 January 1970 was a Thursday (4).
    const int64_t days = FloorDiv(DateToSeconds(date), kSecondsPerDay);
    return int16_t((days + 3) - FloorDiv(days + 3, 7) * 7 + 1);
}

int16_t GetCurrentMonth()
{
    return GetMonthOfDate(GetCurrentDateTime());
}

int16_t GetCurrentYear()
{
    return GetYearOfDate(GetCurrentDateTime());
}

int32_t SetMonthOfDate(int32_t date, uint16_t month)
{
    const DateTimeFields f = FieldsOf(date);
    return BuildClampedDate(f.civil.year, month, f.civil.day, f.secondsOfDay);
}

int32_t AddMonths(int32_t date, int32_t months)
{
    const DateTimeFields f = FieldsOf(date);
    return BuildClampedDate(f.civil.year, int64_t(f.civil.month) + months, f.civil.day, f.secondsOfDay);
}

int32_t SetYearOfDate(int32_t date, uint16_t year)
{
    const DateTimeFields f = FieldsOf(date);
    return BuildDate(year, f.civil.month, f.civil.day, f.secondsOfDay);
}

int32_t NormalizeDate(int32_t date)
{
    const DateTimeFields f = FieldsOf(date);
    return BuildClampedDate(f.civil.year, f.civil.month, f.civil.day, f.secondsOfDay);
}

int16_t GetHourOfDate(int32_t date)
{
    return int16_t(FieldsOf(date).secondsOfDay / 3600);
}

int16_t GetMinuteOfDate(int32_t date)
{
    return int16_t(FieldsOf(date).secondsOfDay / 60 % 60);
}

int16_t GetSecondOfDate(int32_t date)
{
    return int16_t(FieldsOf(date).secondsOfDay % 60);
}

PStr TimeToText(int32_t date, PStr text)
{
    const int64_t s = FieldsOf(date).secondsOfDay;
    return SetFormatted(text, "%02d:%02d:%02d", int(s / 3600), int(s / 60 % 60), int(s % 60));
}

PStr DateToShortText(int32_t date, PStr text)
{
    const CivilDay c = FieldsOf(date).civil;
    if (FullYearOfTwoDigits(int16_t(c.year % 100)) != c.year)
        return SetFormatted(text, "%02d/%02d/%04d", c.day, c.month, int(c.year));
    return SetFormatted(text, "%02d/%02d/%02d", c.day, c.month, int(c.year % 100));
}

PStr DateToLocaleText(int32_t date, PStr text)
{
    const CivilDay c = FieldsOf(date).civil;
    return SetFormatted(text, "%02d/%02d/%04d", c.day, c.month, int(c.year));
}

PStr GetDayName(int16_t n, PStr text)
{
    if (n < 1 || n > 7) {
        text[0] = 0;
        return text;
    }
    return GetStringTableText(text, kDayNameList, n);
}

PStr GetMonthName(int16_t n, PStr text)
{
    if (n < 1 || n > 12) {
        text[0] = 0;
        return text;
    }
    return GetStringTableText(text, kMonthNameList, n);
}

PStr FormatTwoDigits(uint16_t n, PStr text)
{
    const int value = n % 100;
    text[0] = 2;
    text[1] = uint8_t('0' + value / 10);
    text[2] = uint8_t('0' + value % 10);
    return text;
}

bool IsDateText(ConstPStr text)
{
    for (int i = 1; i <= text[0]; ++i) {
        const uint8_t c = text[i];
        if (!(c >= '0' && c <= '9') && c != ' ' && c != '/')
            return false;
    }
    return true;
}
