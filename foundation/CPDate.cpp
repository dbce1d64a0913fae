/*
 * Wraps the calendar functions, which work on the 32-bit stored form, so that dates go in and come
 * out as CPDate values.
 */
#include "foundation/CPDate.h"

#include "foundation/DateFunctions.h"

CPDate CPDate::FromSeconds(int64_t seconds)
{
    return FromStored(SecondsToDate(seconds));
}

CPDate CPDate::OfDay(uint16_t day, uint16_t month, uint16_t year)
{
    return FromStored(MakeDate(day, month, year));
}

CPDate CPDate::Now()
{
    return FromStored(GetCurrentDateTime());
}

int32_t CPDate::DaysUntil(CPDate later) const
{
    return DaysBetween(Stored(), later.Stored());
}

CPDate CPDate::PlusDays(int32_t days) const
{
    return FromStored(AddDays(Stored(), days));
}

CPDate CPDate::PlusMonths(int32_t months) const
{
    return FromStored(AddMonths(Stored(), months));
}

CPDate CPDate::PlusYears(int32_t years) const
{
    return FromStored(AddMonths(Stored(), years * 12));
}

CPDate CPDate::Day() const
{
    // The second modulo keeps the remainder positive before 1970: -1 second has remainder 86 399,
    // giving -86 400, midnight of 31 December 1969.
    return FromSeconds(Seconds() - ((Seconds() % kSecondsPerDay) + kSecondsPerDay) % kSecondsPerDay);
}
