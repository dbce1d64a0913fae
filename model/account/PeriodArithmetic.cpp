#include "model/account/PeriodArithmetic.h"

#include "foundation/DateFunctions.h"
#include "model/account/AccountRecords.h"

#include <algorithm>
#include <limits>

namespace {

constexpr int64_t kUnitSecondsStep[] = {1, 60, 3600, 86400, 604800};
constexpr int kMonthsPerQuarter = 3;
constexpr int kMonthsPerYear = 12;
constexpr int kFirstYear = 1;
constexpr int kLastYear = 9999;

int DaysInMonth(int month, int year)
{
    return DaysBetween(MakeDate(1, static_cast<uint16_t>(month), static_cast<uint16_t>(year)),
                       MakeDate(1, static_cast<uint16_t>(month + 1), static_cast<uint16_t>(year)));
}

int32_t AddYears(int32_t date, int years)
{
    const int year = GetYearOfDate(date) + years;
    if (year < kFirstYear || year > kLastYear) {
        return kInvalidDate;
    }
    return SetYearOfDate(date, static_cast<uint16_t>(year));
}

} // namespace

int32_t SetDayOfMonthClamped(int32_t date, int day)
{
    const int last = DaysInMonth(GetMonthOfDate(date), GetYearOfDate(date));
    return AddDays(date, std::clamp(day, 1, last) - GetDayOfMonth(date));
}

int32_t AddPeriods(int32_t date, int16_t count, uint8_t unit)
{
    switch (unit) {
    case kUnitSeconds:
    case kUnitMinutes:
    case kUnitHours:
    case kUnitDays:
    case kUnitWeeks:
        return SecondsToDate(DateToSeconds(date) + count * kUnitSecondsStep[unit]);
    case kUnitMonths:
        return AddMonths(date, count);
    case kUnitQuarters:
        return AddMonths(date, count * kMonthsPerQuarter);
    case kUnitYears:
        return AddYears(date, count);
    default:
        return date;
    }
}

int32_t AddSchedulePeriods(int32_t date, int16_t count, uint8_t unit, int day)
{
    const int monthsPerUnit = unit == kUnitMonths     ? 1
                              : unit == kUnitQuarters ? kMonthsPerQuarter
                              : unit == kUnitYears    ? kMonthsPerYear
                                                      : 0;
    if (monthsPerUnit == 0)
        return AddPeriods(date, count, unit);
    // Whole months first, so that the month the period lands in is kept even when it lacks the
    // day (a year on from 29 February is in February, never 1 March).
    const int32_t landed = AddMonths(date, count * monthsPerUnit);
    if (landed == kInvalidDate || day == 0)
        return landed;
    return SetDayOfMonthClamped(landed, day);
}

int16_t MonthOffset(int month, int32_t date)
{
    // Walks meet one day many times running, and each dimension asks again for the same
    // operation: the last answer and the last day's calendar fields are kept.
    thread_local int32_t lastDate = 0;
    thread_local int lastMonth = 0;
    thread_local int16_t lastOffset = 0;
    if (date == lastDate && month == lastMonth && lastMonth != 0)
        return lastOffset;
    thread_local int64_t cachedDay = std::numeric_limits<int64_t>::min();
    thread_local int16_t cachedYear = 0;
    thread_local int16_t cachedMonth = 0;
    const int64_t seconds = DateToSeconds(date);
    const int64_t day = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
    if (day != cachedDay) {
        GetYearMonthOfDate(date, cachedYear, cachedMonth);
        cachedDay = day;
    }
    const int16_t year = cachedYear;
    const int current = cachedMonth;
    // Positive for every month: (month - current + 17) lies in 6 .. 28 for months 1 to 12.
    const int shifted = ((month - current + 17) % 12 + 12) % 12;
    const int nearest = current + shifted - 5;
    lastDate = date;
    lastMonth = month;
    lastOffset = static_cast<int16_t>(nearest > 12 ? year + 1 : nearest < 1 ? year - 1 : year);
    return lastOffset;
}
