#include "foundation/CPMonthPeriod.h"

#include "foundation/DateFunctions.h"

CPMonthPeriod::CPMonthPeriod()
    : mStartMonth(uint16_t(GetMonthOfDate(GetStart()))), mStartYear(uint16_t(GetYearOfDate(GetStart()))),
      mEndMonth(uint16_t(GetMonthOfDate(GetEnd()))), mEndYear(uint16_t(GetYearOfDate(GetEnd())))
{
}

void CPMonthPeriod::SetStart(int32_t date)
{
    CPPeriod::SetStart(date);
    mStartMonth = uint16_t(GetMonthOfDate(date));
    mStartYear = uint16_t(GetYearOfDate(date));
}

void CPMonthPeriod::SetEnd(int32_t date)
{
    CPPeriod::SetEnd(date);
    mEndMonth = uint16_t(GetMonthOfDate(date));
    mEndYear = uint16_t(GetYearOfDate(date));
}

void CPMonthPeriod::SetStartMonth(uint16_t month, uint16_t year)
{
    CPPeriod::SetStart(MakeDate(1, month, year));
    mStartMonth = month;
    mStartYear = year;
}

void CPMonthPeriod::GetStartMonth(uint16_t& month, uint16_t& year) const
{
    month = mStartMonth;
    year = mStartYear;
}

void CPMonthPeriod::SetEndMonth(uint16_t month, uint16_t year)
{
    // The day before the first of the next month; MakeDate carries month 13 into January.
    // A month that runs past the window ends on the window's last day.
    const int32_t next = MakeDate(1, uint16_t(month + 1), year);
    CPPeriod::SetEnd(next != kInvalidDate ? AddDays(next, -1) : LastWindowDay());
    mEndMonth = month;
    mEndYear = year;
}

void CPMonthPeriod::GetEndMonth(uint16_t& month, uint16_t& year) const
{
    month = mEndMonth;
    year = mEndYear;
}

bool CPMonthPeriod::ContainsMonth(uint16_t month, uint16_t year) const
{
    const bool fromStart = year > mStartYear || (year == mStartYear && month >= mStartMonth);
    const bool toEnd = year < mEndYear || (year == mEndYear && month <= mEndMonth);
    return fromStart && toEnd;
}

bool CPMonthPeriod::IsMonthAtOrBeforeStart(uint16_t month, uint16_t year) const
{
    return year < mStartYear || (year == mStartYear && month <= mStartMonth);
}

bool CPMonthPeriod::IsMonthAtOrAfterEnd(uint16_t month, uint16_t year) const
{
    return year > mEndYear || (year == mEndYear && month >= mEndMonth);
}

int32_t CPMonthPeriod::GetMonthCount() const
{
    return (int32_t(mEndYear) - int32_t(mStartYear)) * 12 + int32_t(mEndMonth) - int32_t(mStartMonth) + 1;
}

void CPMonthPeriod::SetMonthCount(uint32_t n)
{
    // `last` counts months from January of the start year (floored for a count of 0, which ends
    // the period on the last day of the month before its start).
    const int64_t last = int64_t(mStartMonth) - 1 + int64_t(n) - 1;
    const int64_t yearOffset = last >= 0 ? last / 12 : -((11 - last) / 12);
    const int64_t month = last - yearOffset * 12 + 1;
    SetEndMonth(uint16_t(month), uint16_t(int64_t(mStartYear) + yearOffset));
}
