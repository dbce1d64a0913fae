#pragma once
// Date steps of schedules and month-based reports: a date moved by a count of period units
// (seconds to years, months keeping their day where the month has it) and the year a month of
// attribution belongs to near a date. All through the foundation's 64-bit date functions.

#include <cstdint>

// The date moved by `count` units (kUnitSeconds ... kUnitYears); any other unit leaves it.
// Months and quarters keep the day of the month, or take the month's last day when it is
// shorter; years keep month and day (29 February becomes 1 March). kInvalidDate when the
// result leaves the date window.
int32_t AddPeriods(int32_t date, int16_t count, uint8_t unit);

// A schedule's step: `count` units on from `date`. Months, quarters and years land in the month
// that many months on and take the schedule's kept `day` there, or that month's last day when it
// is shorter (yearly from 29 February: 28 February, then 29 February again in a leap year); a
// `day` of 0 keeps the day of `date` the same way. Other units step as AddPeriods does.
int32_t AddSchedulePeriods(int32_t date, int16_t count, uint8_t unit, int day);

// The same month and year with the day set to `day`, or to the month's last day when shorter.
int32_t SetDayOfMonthClamped(int32_t date, int day);

// The year of month `month` (1 to 12) taken from five months before to six months after the
// month of `date`.
int16_t MonthOffset(int month, int32_t date);
