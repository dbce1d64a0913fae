#pragma once
// Dates of the whole system: a stored date is an int32 count of seconds from 1 January 1970 in
// local wall-clock time (no zone, every day 86 400 seconds), a calendar day the date of its
// midnight. Stored values are read in the window 1 January 1950 to February 2086: a value below
// kFirstDateSeconds stands for itself + 2^32. Compare and subtract dates only through these
// functions, never as raw 32-bit integers.

#include "foundation/PStringFunctions.h"

#include <cstdint>

constexpr int64_t kSecondsPerDay = 86400;
constexpr int64_t kFirstDateSeconds = -631152000;                      // 1 January 1950 00:00
constexpr int64_t kLastDateSeconds = kFirstDateSeconds + 0xFFFFFFFFll; // 6 February 2086 06:28:15
// Answered by the builders for a moment outside the window.
constexpr int32_t kInvalidDate = -1;
// The years of the window; a two-digit year stands for the latest of them that ends with it.
constexpr int16_t kFirstDateYear = 1950;
constexpr int16_t kLastDateYear = 2086;

constexpr int16_t kDayNameList = 266;   // texts 26601 "Lundi" to 26607 "Dimanche"
constexpr int16_t kMonthNameList = 267; // texts 26701 "Janvier" to 26712 "Décembre"

// --- The window: stored value <-> 64-bit seconds ---

// The moment a stored date stands for, in 64-bit seconds.
int64_t DateToSeconds(int32_t date);
// The stored form of a moment; kInvalidDate outside the window.
int32_t SecondsToDate(int64_t seconds);

// The stored form of a moment, the window's first or last moment for one before or after it.
int32_t WindowDateOfSeconds(int64_t seconds);
// Compares two moments (time of day included): below 0, 0 or above 0.
int CompareDateTimes(int32_t a, int32_t b);
// later - earlier in seconds.
int64_t DateDifference(int32_t later, int32_t earlier);
// Calendar days from the day of `from` to the day of `to` (times of day ignored).
int32_t DaysBetween(int32_t from, int32_t to);
// The date `days` days later (earlier when negative), same time of day; kInvalidDate outside.
int32_t AddDays(int32_t date, int32_t days);
// The same day and time of day `months` months later (earlier when negative), a day the month
// lacks its last day; kInvalidDate outside the window.
int32_t AddMonths(int32_t date, int32_t months);

// --- Calendar ---

// The current local date and time of day.
int32_t GetCurrentDateTime();
// The year of the window a two-digit year stands for: 00-86 are 2000-2086, 87-99 1987-1999, so
// that every date the program writes with two digits reads back as itself (DateToShortText
// writes the four digits of 1950-1986).
int16_t FullYearOfTwoDigits(int16_t twoDigits);
// Local midnight of a day: years 0-99 as FullYearOfTwoDigits; month 0 is December of the year
// before, months above 12 carry years; days beyond the month run on into the next.
int32_t MakeDate(uint16_t day, uint16_t month, uint16_t year);
// The stored date of a day read from outside (a typed text, an imported or transferred file, the
// handheld's records), given the date MakeDate makes of it: the midnight of 1 January 1970 is
// the records' "no date" (0), so that day is kept as its first second (1); any other date as
// it is.
int32_t KeptDayDate(int32_t date);
// The first and the last whole days of the window (1 January 1950, 6 February 2086).
int32_t FirstWindowDay();
int32_t LastWindowDay();
bool SameDay(int32_t a, int32_t b);
// Difference of years, else of months, else of days; the time of day is ignored.
int32_t CompareDates(int32_t a, int32_t b);
int16_t GetDayOfMonth(int32_t date);
int16_t GetMonthOfDate(int32_t date);
int16_t GetYearOfDate(int32_t date);
// Year and month with one calendar conversion.
void GetYearMonthOfDate(int32_t date, int16_t& year, int16_t& month);
// Monday 1 ... Sunday 7.
int16_t GetDayOfWeek(int32_t date);
int16_t GetCurrentMonth();
int16_t GetCurrentYear();
// Same year, day and time of day in `month`; a day the month lacks becomes its last day.
int32_t SetMonthOfDate(int32_t date, uint16_t month);
// Same month, day and time of day in `year` (full), unclamped: 29 February may become 1 March.
int32_t SetYearOfDate(int32_t date, uint16_t year);
// The date rebuilt from its own fields with the clamping of SetMonthOfDate.
int32_t NormalizeDate(int32_t date);
// Hour, minute and second of the day.
int16_t GetHourOfDate(int32_t date);
int16_t GetMinuteOfDate(int32_t date);
int16_t GetSecondOfDate(int32_t date);

// --- Texts (written into the caller's buffer, which is returned) ---

// "HH:MM:SS".
PStr TimeToText(int32_t date, PStr text);
// "DD/MM/YY", or "DD/MM/YYYY" for a year that two digits do not give back (1950-1986).
PStr DateToShortText(int32_t date, PStr text);
// "DD/MM/YYYY".
PStr DateToLocaleText(int32_t date, PStr text);
// Day name 1 (Lundi) to 7 (Dimanche), month name 1 to 12; empty for any other n.
PStr GetDayName(int16_t n, PStr text);
PStr GetMonthName(int16_t n, PStr text);
// n modulo 100 with two digits: "00" to "99".
PStr FormatTwoDigits(uint16_t n, PStr text);
// True when every character is a digit, a blank or '/' (and for the empty text).
bool IsDateText(ConstPStr text);
