/*
 * Finds which year puts a given month nearest the last date learned; Learn sets the year and month
 * that Nearest then reads.
 */
#include "model/totals/MonthOffsetCache.h"

#include "foundation/DateFunctions.h"

void MonthOffsetCache::Learn(int32_t date)
{
    GetYearMonthOfDate(date, mYear, mMonth);
    for (int month = 1; month <= 12; ++month)
        mOffsets[month] = Nearest(month);
    const int32_t first = MakeDate(1, uint16_t(mMonth), uint16_t(mYear));
    const int32_t next = mMonth == 12 ? MakeDate(1, 1, uint16_t(mYear + 1))
                                      : MakeDate(1, uint16_t(mMonth + 1), uint16_t(mYear));
    const bool oneRun = first != kInvalidDate && next != kInvalidDate && first < next;
    mFirst = oneRun ? first : 1;
    mNext = oneRun ? next : 0;
}

int16_t MonthOffsetCache::Nearest(int month) const
{
    // Positive for every month: (month - current + 17) lies in 6 .. 28 for months 1 to 12.
    const int shifted = ((month - mMonth + 17) % 12 + 12) % 12;
    // `nearest` runs from five months before to six after: in November, February gives 11 + 8 - 5
    // = 14, so the next year.
    const int nearest = mMonth + shifted - 5;
    return int16_t(nearest > 12 ? mYear + 1 : nearest < 1 ? mYear - 1 : mYear);
}
