#pragma once
// The year a month of attribution takes near a date (as `MonthOffset` answers), from a table of
// the twelve answers kept for the calendar month of the last date asked: a walk meets the dates
// of one month many times running, and the calendar is read again only when a date falls outside.

#include <cstdint>

class MonthOffsetCache {
public:
    int16_t Offset(int month, int32_t date)
    {
        if (date < mFirst || date >= mNext)
            Learn(date);
        return month >= 1 && month <= 12 ? mOffsets[month] : Nearest(month);
    }

private:
    void Learn(int32_t date);
    int16_t Nearest(int month) const;

    // The stored dates [mFirst, mNext) of the kept month; empty when the month is not one run of
    // stored dates (the month where they wrap).
    int32_t mFirst = 1;
    int32_t mNext = 0;
    int16_t mYear = 0;
    int16_t mMonth = 0;
    int16_t mOffsets[13] = {};
};
