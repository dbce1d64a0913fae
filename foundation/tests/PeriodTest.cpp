/*
 * Checks date ranges in two forms: CPPeriod, a start and an end date, and CPMonthPeriod, which
 * adds month and year fields for both bounds. The month setters derive the dates and the date
 * setters derive the months, so both normally agree. Reading from a stream is the exception, as it
 * replaces the dates alone. Both bounds belong to a period, and comparing two periods looks at
 * their dates.
 */
#include "foundation/CPHandleStream.h"
#include "foundation/CPMonthPeriod.h"
#include "foundation/CPPeriod.h"
#include "foundation/DateFunctions.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

CPMonthPeriod MonthsFrom(uint16_t startMonth, uint16_t startYear, uint16_t endMonth, uint16_t endYear)
{
    CPMonthPeriod period;
    period.SetStartMonth(startMonth, startYear);
    period.SetEndMonth(endMonth, endYear);
    return period;
}

TEST(MonthPeriod, SetEndMonthGivesTheLastDayAtMidnight)
{
    struct Case {
        uint16_t month, year, lastDay;
    };
    // February is tried in a leap year and in an ordinary one, since the last day must come from
    // the calendar.
    for (const Case& c : {Case{2, 2024, 29}, Case{2, 2023, 28}, Case{12, 2024, 31}, Case{4, 2030, 30}}) {
        CPMonthPeriod period;
        period.SetEndMonth(c.month, c.year);
        EXPECT_EQ(period.GetEnd(), MakeDate(c.lastDay, c.month, c.year)) << c.month << "/" << c.year;
        uint16_t month = 0, year = 0;
        period.GetEndMonth(month, year);
        EXPECT_EQ(month, c.month);
        EXPECT_EQ(year, c.year);
    }
    CPMonthPeriod period;
    period.SetStartMonth(3, 2041);
    EXPECT_EQ(period.GetStart(), MakeDate(1, 3, 2041));
}

TEST(MonthPeriod, MonthCountsSetAndRead)
{
    struct Case {
        uint16_t startMonth, startYear;
        uint32_t count;
        int32_t expectedEnd;
    };
    // The end is the last day of the month reached by count - 1 steps from the start: November
    // 2024 with 3 gives January 2025. A count of 0 ends the day before the start, and still reads
    // back as 0.
    const Case cases[] = {
        {11, 2024, 3, MakeDate(31, 1, 2025)},  {11, 2024, 1, MakeDate(30, 11, 2024)},
        {1, 2024, 24, MakeDate(31, 12, 2025)}, {12, 2024, 13, MakeDate(31, 12, 2025)},
        {1, 2024, 0, MakeDate(31, 12, 2023)},
    };
    for (const Case& c : cases) {
        CPMonthPeriod period;
        period.SetStartMonth(c.startMonth, c.startYear);
        period.SetMonthCount(c.count);
        EXPECT_EQ(period.GetEnd(), c.expectedEnd) << c.startMonth << "/" << c.startYear << " + " << c.count;
        EXPECT_EQ(period.GetMonthCount(), int32_t(c.count));
        EXPECT_EQ(period.GetStart(), MakeDate(1, c.startMonth, c.startYear));
    }
    // Both bound months count: 12 months for the change of year, plus 2 - 3, plus 1, makes 12.
    EXPECT_EQ(MonthsFrom(3, 2023, 2, 2024).GetMonthCount(), 12);
}

TEST(MonthPeriod, MonthTestsIncludeTheBoundMonths)
{
    const CPMonthPeriod period = MonthsFrom(11, 2024, 2, 2025);
    EXPECT_TRUE(period.ContainsMonth(11, 2024));
    EXPECT_TRUE(period.ContainsMonth(1, 2025));
    EXPECT_TRUE(period.ContainsMonth(2, 2025));
    EXPECT_FALSE(period.ContainsMonth(10, 2024));
    EXPECT_FALSE(period.ContainsMonth(3, 2025));
    // The year weighs before the month. December 2025 is outside although December 2024 is inside,
    // and below, December 2023 comes before a November 2024 start although 12 is greater than 11.
    EXPECT_FALSE(period.ContainsMonth(12, 2025));
    EXPECT_TRUE(period.IsMonthAtOrBeforeStart(11, 2024));
    EXPECT_TRUE(period.IsMonthAtOrBeforeStart(12, 2023));
    EXPECT_FALSE(period.IsMonthAtOrBeforeStart(12, 2024));
    EXPECT_TRUE(period.IsMonthAtOrAfterEnd(2, 2025));
    EXPECT_TRUE(period.IsMonthAtOrAfterEnd(1, 2026));
    EXPECT_FALSE(period.IsMonthAtOrAfterEnd(1, 2025));
}

TEST(MonthPeriod, SetStartAndEndKeepTheDateAndTakeItsMonth)
{
    CPMonthPeriod period;
    // One hour past midnight on the 15th shows that SetStart keeps the exact value and does not
    // move it to the first of the month.
    const int32_t start = MakeDate(15, 6, 2024) + 3600;
    period.SetStart(start);
    period.SetEnd(MakeDate(20, 8, 2024));
    EXPECT_EQ(period.GetStart(), start);
    uint16_t month = 0, year = 0;
    period.GetStartMonth(month, year);
    EXPECT_EQ(month, 6);
    EXPECT_EQ(year, 2024);
    EXPECT_EQ(period.GetMonthCount(), 3);

    // A copy keeps the month fields as they are.
    const CPMonthPeriod copy(period);
    copy.GetStartMonth(month, year);
    EXPECT_EQ(month, 6);
    EXPECT_FALSE(CPPeriod::Differs(copy, period));
}

TEST(Period, DayCountAndContainment)
{
    const CPPeriod year(MakeDate(1, 1, 2023), MakeDate(31, 12, 2023));
    // The count is the distance between the two dates, so a full year of 365 days gives 364, a
    // single day gives 0 and reversed dates give a negative number.
    EXPECT_EQ(year.GetDayCount(), 364);
    EXPECT_EQ(CPPeriod(MakeDate(5, 5, 2023), MakeDate(5, 5, 2023)).GetDayCount(), 0);
    EXPECT_EQ(CPPeriod(MakeDate(5, 5, 2023), MakeDate(6, 5, 2023)).GetDayCount(), 1);
    EXPECT_EQ(CPPeriod(MakeDate(6, 5, 2023), MakeDate(5, 5, 2023)).GetDayCount(), -1);

    EXPECT_TRUE(year.Contains(year.GetStart()));
    EXPECT_TRUE(year.Contains(year.GetEnd()));
    // The end is midnight at the beginning of the last day, so one second later is already
    // outside.
    EXPECT_FALSE(year.Contains(year.GetEnd() + 1));
    EXPECT_TRUE(year.IsAfterEnd(year.GetEnd() + 1));
    EXPECT_TRUE(year.IsBeforeStart(year.GetStart() - 1));
    EXPECT_FALSE(year.IsBeforeStart(year.GetStart()));

    // Dates past 2038 are ordered by the calendar, not by their raw stored value.
    const CPPeriod late(MakeDate(1, 1, 2037), MakeDate(31, 12, 2040));
    EXPECT_TRUE(late.Contains(MakeDate(1, 6, 2039)));
    // 2040 is a leap year of 366 days, and the distance to its last day is 365.
    EXPECT_EQ(late.GetDayCount(), 3 * 365 + 365); // three whole years, then 2040 up to 31 December
    EXPECT_FALSE(late.Contains(MakeDate(1, 1, 2041)));
}

TEST(Period, StreamFormIsStartThenEndLittleEndian)
{
    // The values are chosen for their bytes, not as dates: four different bytes reveal the order,
    // and -2 shows that the sign survives.
    const CPPeriod period(0x01020304, -2);
    CPHandleStream stream(true, true);
    period.WriteTo(stream);
    ASSERT_EQ(stream.GetLength(), CPPeriod::kStreamSize);
    {
        // The block ends the lock before the stream is used again.
        HandleLock lock(stream.GetHandle());
        const uint8_t expected[] = {0x04, 0x03, 0x02, 0x01, 0xFE, 0xFF, 0xFF, 0xFF};
        EXPECT_EQ(std::memcmp(lock.GetData(), expected, sizeof expected), 0);
    }

    // Reading into a month period sets the dates only.
    CPMonthPeriod read = MonthsFrom(1, 2020, 1, 2020);
    // Writing left the position at the end, so it must go back before the read.
    stream.Seek(0, kSeekFromStart);
    read.ReadFrom(stream);
    EXPECT_EQ(read.GetStart(), period.GetStart());
    EXPECT_EQ(read.GetEnd(), period.GetEnd());
    EXPECT_FALSE(CPPeriod::Differs(read, period));
    // The month fields still say January 2020 to January 2020, hence 1, whatever dates were read.
    // Code that needs months after a read has to set them again.
    EXPECT_EQ(read.GetMonthCount(), 1);
    EXPECT_TRUE(CPPeriod::Differs(read, CPPeriod(period.GetStart(), period.GetEnd() + 1)));
}

} // namespace
