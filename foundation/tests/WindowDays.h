#pragma once
// The days every table of dates runs over: the window's first and last days, both sides of
// 1 January 1970 and of 19 January 2038 (the last day whose stored value is positive), and days
// of the years stored below every date of 1950-2037.

#include "foundation/DateFunctions.h"

#include <cstdint>
#include <string>
#include <vector>

namespace windowdays {

struct WindowDay {
    uint16_t day;
    uint16_t month;
    uint16_t year;
};

inline constexpr WindowDay kWindowDays[] = {{1, 1, 1950},  {31, 12, 1969}, {1, 1, 1970},   {19, 1, 2038},
                                            {20, 1, 2038}, {15, 3, 2040},  {31, 12, 2049}, {6, 2, 2086}};

// Midnight of each day, in the window's order.
inline std::vector<int32_t> WindowDates()
{
    std::vector<int32_t> dates;
    for (const WindowDay& d : kWindowDays)
        dates.push_back(MakeDate(d.day, d.month, d.year));
    return dates;
}

inline std::string WindowDayName(int32_t date)
{
    uint8_t text[32];
    DateToLocaleText(date, text);
    return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

} // namespace windowdays
