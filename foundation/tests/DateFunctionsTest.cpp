#include "foundation/DateFunctions.h"

#include "foundation/Str255.h"
#include "port/sys/Clock.h"

#include "port/sys/tests/TimeZoneScope.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace {

constexpr int32_t k1Jan2024 = 1704067200;
constexpr int32_t k1Jan1950 = -631152000;

struct Ymd {
    int year;
    int month;
    int day;
    bool operator==(const Ymd&) const = default;
};

Ymd FieldsOf(int32_t date)
{
    return {GetYearOfDate(date), GetMonthOfDate(date), GetDayOfMonth(date)};
}

std::string Text(PStr (*function)(int32_t, PStr), int32_t date)
{
    uint8_t text[256];
    return std::string(PStringView(function(date, text)));
}

TEST(DateWindow, StoredValuesBelow1950StandForDatesAfter2038)
{
    EXPECT_EQ(DateToSeconds(k1Jan1950), kFirstDateSeconds);
    EXPECT_EQ(DateToSeconds(k1Jan1950 - 1), kLastDateSeconds);
    EXPECT_EQ(DateToSeconds(INT32_MIN), int64_t(1) << 31);

    const int32_t in2050 = MakeDate(15, 7, 2050);
    EXPECT_LT(in2050, 0) << "stored in the wrapped part";
    EXPECT_EQ(FieldsOf(in2050), (Ymd{2050, 7, 15}));
    EXPECT_EQ(SecondsToDate(DateToSeconds(in2050)), in2050);

    EXPECT_EQ(SecondsToDate(kFirstDateSeconds - 1), kInvalidDate);
    EXPECT_EQ(SecondsToDate(kLastDateSeconds + 1), kInvalidDate);
    EXPECT_EQ(MakeDate(1, 1, 1949), kInvalidDate);
    EXPECT_EQ(MakeDate(7, 2, 2086), kInvalidDate);
    EXPECT_EQ(FieldsOf(MakeDate(6, 2, 2086)), (Ymd{2086, 2, 6}));
}

TEST(DateWindow, ComparisonsAndArithmeticRunAcross2038)
{
    const int32_t before = MakeDate(31, 12, 2037);
    const int32_t after = MakeDate(1, 1, 2039);
    EXPECT_LT(CompareDateTimes(before, after), 0);
    EXPECT_GT(CompareDateTimes(after, before), 0);
    EXPECT_EQ(CompareDateTimes(after, after), 0);
    EXPECT_GT(CompareDates(after, before), 0);
    EXPECT_EQ(DaysBetween(before, after), 366);
    EXPECT_EQ(DateDifference(after, before), 366 * kSecondsPerDay);
    EXPECT_EQ(AddDays(before, 366), after);
    EXPECT_EQ(AddDays(after, -366), before);
    EXPECT_EQ(AddDays(MakeDate(1, 1, 1950), -1), kInvalidDate);
    EXPECT_EQ(DaysBetween(MakeDate(2, 1, 1969) + 3600, MakeDate(1, 1, 1969) + 80000), -1);
}

TEST(MakeDate, BuildsMidnightWithTwoDigitYearsAndCarries)
{
    EXPECT_EQ(MakeDate(1, 1, 24), k1Jan2024);
    EXPECT_EQ(MakeDate(1, 1, 2024), k1Jan2024);
    EXPECT_EQ(MakeDate(1, 1, 1950), k1Jan1950);
    struct Case {
        int day, month, year;
        Ymd expected;
    };
    const Case cases[] = {
        {1, 1, 49, {2049, 1, 1}},     {1, 1, 99, {1999, 1, 1}},     {1, 1, 0, {2000, 1, 1}},
        {1, 1, 50, {2050, 1, 1}},     {6, 2, 86, {2086, 2, 6}},     {1, 1, 87, {1987, 1, 1}},
        {1, 13, 2023, {2024, 1, 1}},  {1, 24, 2023, {2024, 12, 1}}, {1, 25, 2023, {2025, 1, 1}},
        {1, 0, 2024, {2023, 12, 1}},  {31, 4, 2024, {2024, 5, 1}},  {29, 2, 2023, {2023, 3, 1}},
        {29, 2, 2000, {2000, 2, 29}}, {0, 3, 2024, {2024, 2, 29}},  {1, 3, 1900 + 60, {1960, 3, 1}},
    };
    for (const Case& c : cases) {
        const int32_t date = MakeDate(c.day, c.month, c.year);
        EXPECT_EQ(FieldsOf(date), c.expected) << c.day << "/" << c.month << "/" << c.year;
        EXPECT_EQ(DateToSeconds(date) % kSecondsPerDay, 0) << "midnight";
    }
}

TEST(MakeDate, EveryDayHas86400SecondsWhateverTheTimeZone)
{
    int32_t spring = 0;
    int32_t autumn = 0;
    int32_t before1970 = 0;
    {
        const TimeZoneScope paris("CET-1CEST,M3.5.0,M10.5.0/3");
        // The zone is in force, with its summer time: the days below cross its changes.
        ASSERT_EQ(TimeZoneScope::OffsetAt(1719835200), 2 * 3600); // 1 July 2024
        ASSERT_EQ(TimeZoneScope::OffsetAt(1704110400), 3600);     // 1 January 2024
        spring = MakeDate(31, 3, 2024) + 86400;
        autumn = MakeDate(27, 10, 2024) + 86400;
        before1970 = MakeDate(31, 12, 1969) + 86400;
    }
    EXPECT_EQ(spring, MakeDate(1, 4, 2024));
    EXPECT_EQ(autumn, MakeDate(28, 10, 2024));
    EXPECT_EQ(before1970, 0);
}

TEST(CalendarFields, DayOfWeekAndTimeOfDay)
{
    EXPECT_EQ(GetDayOfWeek(MakeDate(3, 3, 2024)), 7) << "a Sunday";
    EXPECT_EQ(GetDayOfWeek(MakeDate(4, 3, 2024) + 86399), 1) << "a Monday";
    EXPECT_EQ(GetDayOfWeek(k1Jan1950), 7);
    EXPECT_EQ(GetDayOfWeek(MakeDate(1, 1, 2070)), 3);

    const int32_t date = MakeDate(31, 12, 1969) + 13 * 3600 + 4 * 60 + 5;
    EXPECT_EQ(FieldsOf(date), (Ymd{1969, 12, 31}));
    EXPECT_EQ(GetHourOfDate(date), 13);
    EXPECT_EQ(GetMinuteOfDate(date), 4);
    EXPECT_EQ(GetSecondOfDate(date), 5);
}

TEST(CalendarFields, SameDayAndCompareDatesIgnoreTheTimeOfDay)
{
    const int32_t may10 = MakeDate(10, 5, 2024);
    EXPECT_TRUE(SameDay(may10, may10 + 86399));
    EXPECT_FALSE(SameDay(may10, may10 + 86400));
    EXPECT_FALSE(SameDay(may10, may10 - 1));
    EXPECT_EQ(CompareDates(MakeDate(31, 12, 2023), MakeDate(1, 1, 2024)), -1);
    EXPECT_EQ(CompareDates(may10 + 3600, MakeDate(2, 5, 2024) + 7200), 8);
    EXPECT_EQ(CompareDates(may10, may10 + 86399), 0);
    EXPECT_EQ(CompareDates(MakeDate(1, 3, 2024), MakeDate(31, 1, 2024)), 2);
}

TEST(CalendarFields, SetMonthClampsAndSetYearDoesNot)
{
    const int32_t time = 10 * 3600 + 30 * 60;
    EXPECT_EQ(SetMonthOfDate(MakeDate(31, 1, 2023) + time, 2), MakeDate(28, 2, 2023) + time);
    EXPECT_EQ(SetMonthOfDate(MakeDate(31, 1, 2024) + time, 2), MakeDate(29, 2, 2024) + time);
    EXPECT_EQ(SetMonthOfDate(MakeDate(30, 3, 2024) + time, 4), MakeDate(30, 4, 2024) + time);
    EXPECT_EQ(SetMonthOfDate(MakeDate(31, 5, 2024), 12), MakeDate(31, 12, 2024));
    EXPECT_EQ(SetYearOfDate(MakeDate(29, 2, 2024) + time, 2023), MakeDate(1, 3, 2023) + time);
    EXPECT_EQ(SetYearOfDate(MakeDate(15, 7, 2024), 2060), MakeDate(15, 7, 2060));
    for (const int32_t date : {MakeDate(31, 1, 2024) + time, MakeDate(29, 2, 2024), k1Jan1950, int32_t(-1),
                               MakeDate(6, 2, 2086) + 3600}) {
        EXPECT_EQ(NormalizeDate(date), date);
    }
}

TEST(CalendarFields, CurrentDateComesFromTheClock)
{
    const int32_t now = MakeDate(15, 3, 2040) + 8 * 3600 + 17;
    port::SetFrozenLocalTime(DateToSeconds(now));
    EXPECT_EQ(GetCurrentDateTime(), now);
    EXPECT_EQ(GetCurrentMonth(), 3);
    EXPECT_EQ(GetCurrentYear(), 2040);
    port::SetFrozenLocalTime(std::nullopt);
}

TEST(DateTexts, ShortLocaleAndTimeTexts)
{
    const int32_t date = MakeDate(5, 3, 2024) + 13 * 3600 + 4 * 60 + 5;
    EXPECT_EQ(Text(DateToShortText, date), "05/03/24");
    EXPECT_EQ(Text(DateToLocaleText, date), "05/03/2024");
    EXPECT_EQ(Text(TimeToText, date), "13:04:05");
    EXPECT_EQ(Text(DateToShortText, MakeDate(15, 7, 2050)), "15/07/50");
    EXPECT_EQ(Text(DateToLocaleText, k1Jan1950), "01/01/1950");
}

TEST(DateTexts, DayAndMonthNamesComeFromTheStringTable)
{
    uint8_t text[256];
    EXPECT_EQ(Str255(GetDayName(1, text)).ToUtf8(), "Lundi");
    EXPECT_EQ(Str255(GetDayName(7, text)).ToUtf8(), "Dimanche");
    EXPECT_EQ(Str255(GetMonthName(8, text)).ToUtf8(), "Août");
    EXPECT_EQ(Str255(GetMonthName(12, text)).ToUtf8(), "Décembre");
    for (const int16_t n : {0, 8, -1, -100}) {
        text[0] = 5;
        EXPECT_EQ(GetDayName(n, text)[0], 0) << n;
    }
    for (const int16_t n : {0, 13, -1}) {
        text[0] = 5;
        EXPECT_EQ(GetMonthName(n, text)[0], 0) << n;
    }
}

TEST(DateTexts, TwoDigitsAndDateCharacters)
{
    uint8_t text[256];
    EXPECT_EQ(PStringView(FormatTwoDigits(7, text)), "07");
    EXPECT_EQ(PStringView(FormatTwoDigits(2024, text)), "24");
    EXPECT_EQ(PStringView(FormatTwoDigits(100, text)), "00");
    EXPECT_TRUE(IsDateText(Str255::FromBytes("12/05/24").GetPtr()));
    EXPECT_TRUE(IsDateText(Str255::FromBytes(" 1/5 ").GetPtr()));
    EXPECT_FALSE(IsDateText(Str255::FromBytes("12.05.24").GetPtr()));
    EXPECT_FALSE(IsDateText(Str255::FromBytes("12/05/2x").GetPtr()));
    EXPECT_TRUE(IsDateText(Str255().GetPtr()));
}

} // namespace
