/*
 * Pins down how dates move by whole periods, from the plain AddPeriods step up to the recurring
 * schedules of OperationAuto and Simulation. The plain step knows only the date it is given, so a
 * day lost to a short month stays lost, while a schedule remembers its day and returns to it when
 * the month allows. NextDate stores the new date as well as returning it, so consecutive calls
 * build on each other. A grid of inputs finally holds the schedule step against
 * AddSchedulePeriods.
 */
#include "model/account/PeriodArithmetic.h"

#include "foundation/DateFunctions.h"
#include "model/account/AccountRecords.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

// Months and quarters clamp to the last day of the month reached: 31/8/2024 plus 2 quarters is 6
// months, so 28/2/2025. Years do not clamp: 29/2/2024 plus 1 year gives 1/3/2025, although 12
// months from the same day give 28/2/2025. Unit 8 matches no period and returns the date
// unchanged.
TEST(PeriodArithmetic, AddPeriodsStepsByUnit)
{
    struct Case {
        int32_t date;
        int16_t count;
        uint8_t unit;
        int32_t expected;
    };
    const int32_t noon = 12 * 3600;
    // A negative count crosses years backwards: 15/5/2024 minus 17 months is 12 back to May 2023,
    // then 5 more to December 2022. The noon case shows the time of day surviving a month step.
    const Case cases[] = {
        {MakeDate(15, 12, 2024), 12, kUnitMonths, MakeDate(15, 12, 2025)},
        {MakeDate(15, 12, 2024), 13, kUnitMonths, MakeDate(15, 1, 2026)},
        {MakeDate(15, 12, 2024), -12, kUnitMonths, MakeDate(15, 12, 2023)},
        {MakeDate(15, 1, 2024), -1, kUnitMonths, MakeDate(15, 12, 2023)},
        {MakeDate(15, 5, 2024), -17, kUnitMonths, MakeDate(15, 12, 2022)},
        {MakeDate(31, 3, 2024), -1, kUnitMonths, MakeDate(29, 2, 2024)},
        {MakeDate(31, 1, 2025), 1, kUnitMonths, MakeDate(28, 2, 2025)},
        {MakeDate(29, 2, 2024), 12, kUnitMonths, MakeDate(28, 2, 2025)},
        {MakeDate(29, 2, 2024), 1, kUnitYears, MakeDate(1, 3, 2025)},
        {MakeDate(31, 8, 2024), 2, kUnitQuarters, MakeDate(28, 2, 2025)},
        {MakeDate(10, 1, 2024) + noon, 1, kUnitMonths, MakeDate(10, 2, 2024) + noon},
        {MakeDate(10, 1, 2024), 2, kUnitWeeks, MakeDate(24, 1, 2024)},
        {MakeDate(10, 1, 2024), -3, kUnitDays, MakeDate(7, 1, 2024)},
        {MakeDate(10, 1, 2024), 90, kUnitMinutes, MakeDate(10, 1, 2024) + 5400},
        {MakeDate(10, 1, 2024), 5, kUnitHours, MakeDate(10, 1, 2024) + 18000},
        {MakeDate(10, 1, 2024), 7, kUnitSeconds, MakeDate(10, 1, 2024) + 7},
        {MakeDate(10, 1, 2024), 7, 8, MakeDate(10, 1, 2024)},
        // Past 2038: dates are computed in 64 bits and stored in the date window.
        {MakeDate(15, 6, 2037), 3, kUnitYears, MakeDate(15, 6, 2040)},
        {MakeDate(1, 1, 2038), 30, kUnitDays, MakeDate(31, 1, 2038)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AddPeriods(c.date, c.count, c.unit), c.expected)
            << GetDayOfMonth(c.date) << "/" << GetMonthOfDate(c.date) << "/" << GetYearOfDate(c.date) << " + "
            << c.count << " unit " << int(c.unit);
    }
    // 30000 months are 2500 years, far beyond what a 32-bit date can hold, so the result is
    // kInvalidDate and not a wrapped value.
    EXPECT_EQ(AddPeriods(MakeDate(1, 1, 2080), 30000, kUnitMonths), kInvalidDate);
}

// The chosen year puts the month closest to the date. July seen from December 2024 is 5 months
// back against 7 ahead, so 2024; June is 6 either way and the tie goes to the later year, 2025.
TEST(PeriodArithmetic, MonthOffsetFindsTheNearestYear)
{
    struct Case {
        int month;
        int32_t date;
        int16_t year;
    };
    const Case cases[] = {
        {1, MakeDate(20, 11, 2024), 2025}, {7, MakeDate(3, 12, 2024), 2024}, {6, MakeDate(3, 12, 2024), 2025},
        {7, MakeDate(3, 1, 2024), 2024},   {12, MakeDate(3, 2, 2024), 2023}, {8, MakeDate(3, 2, 2024), 2024},
        {9, MakeDate(3, 2, 2024), 2023},   {3, MakeDate(3, 3, 2024), 2024},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MonthOffset(c.month, c.date), c.year) << c.month << " near " << GetMonthOfDate(c.date);
    }
}

TEST(PeriodArithmetic, MonthlyScheduleKeepsItsDay)
{
    OperationAuto automatic;
    InitOperationAuto(automatic, 0);
    automatic.next = StoredDate(MakeDate(31, 1, 2025));
    EXPECT_EQ(automatic.NextDate(), MakeDate(28, 2, 2025));
    // The first step clamped to 28/2 but recorded the 31 it started from, which is what lets the
    // next call land on 31/3 and not 28/3.
    EXPECT_EQ(automatic.day, 31);
    EXPECT_EQ(automatic.NextDate(), MakeDate(31, 3, 2025));
    EXPECT_EQ(automatic.next, MakeDate(31, 3, 2025));

    Simulation simulation;
    InitSimulation(simulation);
    simulation.next = StoredDate(MakeDate(30, 11, 2024));
    simulation.periodUnit = kUnitQuarters;
    EXPECT_EQ(simulation.NextDate(), MakeDate(28, 2, 2025));
    EXPECT_EQ(simulation.NextDate(), MakeDate(30, 5, 2025));

    // Week steps ignore the kept day: 30/5/2025 plus 7 days is 6/6/2025, with no pull back to a
    // 30th.
    simulation.periodUnit = kUnitWeeks;
    simulation.periodCount = 1;
    EXPECT_EQ(simulation.NextDate(), MakeDate(6, 6, 2025));
}

// A schedule clamps year steps too, unlike AddPeriods: 29/2/2024 goes to 28/2/2025, stays on the
// 28th through 2027 and recovers the 29th in 2028. Four quarters behave as one year.
TEST(PeriodArithmetic, ScheduleKeepsItsDayWithinTheMonthThePeriodLandsIn)
{
    struct Case {
        int32_t start;
        int16_t count;
        uint8_t unit;
        std::vector<int32_t> dates;
    };
    const Case cases[] = {
        {MakeDate(29, 2, 2024),
         1,
         kUnitYears,
         {MakeDate(28, 2, 2025), MakeDate(28, 2, 2026), MakeDate(28, 2, 2027), MakeDate(29, 2, 2028)}},
        {MakeDate(31, 1, 2025),
         1,
         kUnitMonths,
         {MakeDate(28, 2, 2025), MakeDate(31, 3, 2025), MakeDate(30, 4, 2025)}},
        {MakeDate(31, 1, 2024), 1, kUnitMonths, {MakeDate(29, 2, 2024), MakeDate(31, 3, 2024)}},
        {MakeDate(29, 2, 2024), 4, kUnitQuarters, {MakeDate(28, 2, 2025), MakeDate(28, 2, 2026)}},
        {MakeDate(29, 2, 2024), 4, kUnitYears, {MakeDate(29, 2, 2028), MakeDate(29, 2, 2032)}},
    };
    for (const Case& c : cases) {
        // Automatic operations (loans among them) and simulations step the same way.
        OperationAuto automatic;
        InitOperationAuto(automatic, 0);
        automatic.next = StoredDate(c.start);
        automatic.periodCount = c.count;
        automatic.periodUnit = c.unit;
        Simulation simulation;
        InitSimulation(simulation);
        simulation.next = StoredDate(c.start);
        simulation.periodCount = c.count;
        simulation.periodUnit = c.unit;
        for (const int32_t expected : c.dates) {
            EXPECT_EQ(automatic.NextDate(), expected)
                << GetDayOfMonth(expected) << "/" << GetMonthOfDate(expected) << "/"
                << GetYearOfDate(expected);
            EXPECT_EQ(simulation.NextDate(), expected);
        }
    }
}

TEST(PeriodArithmetic, LimitsAndMonthSets)
{
    OperationAuto automatic;
    InitOperationAuto(automatic, 0);
    automatic.next = StoredDate(MakeDate(10, 4, 2025));
    automatic.hasCountLimit = 1;
    automatic.limitCount = 3;
    automatic.doneCount = 2;
    EXPECT_TRUE(automatic.IsWithinLimits());
    automatic.doneCount = 3;
    EXPECT_FALSE(automatic.IsWithinLimits());
    // doneCount stays at 3, so the date checks below can pass only because a cleared flag switches
    // the count limit off.
    automatic.hasCountLimit = 0;
    automatic.hasDateLimit = 1;
    // The limit day itself is included: a next date of 10/4 passes a limit of 10/4 and fails one
    // of 9/4.
    automatic.limitDate = StoredDate(MakeDate(10, 4, 2025));
    EXPECT_TRUE(automatic.IsWithinLimits());
    automatic.limitDate = StoredDate(MakeDate(9, 4, 2025));
    EXPECT_FALSE(automatic.IsWithinLimits());
    // A limit past 2038 is still after a date before it.
    automatic.limitDate = StoredDate(MakeDate(1, 1, 2050));
    EXPECT_TRUE(automatic.IsWithinLimits());

    Simulation simulation;
    InitSimulation(simulation);
    simulation.SetMonthEnabled(8, false);
    EXPECT_FALSE(simulation.IsMonthEnabled(8));
    EXPECT_TRUE(simulation.IsMonthEnabled(7));
    EXPECT_FALSE(simulation.IsMonthEnabled(40)); // taken modulo 32
    simulation.SetMonthEnabled(8, true);
    // Setting month 8 again restores the full set, so the other months were never touched. The
    // unary plus hands the macro a plain value instead of a reference to the field.
    EXPECT_EQ(+simulation.months, kAllMonths);
}

// A schedule's next date, stepped with one calendar conversion, against the plain step: periods
// and units, kept days at and past month ends, leap years, times of day, the window's edges.
TEST(PeriodArithmetic, ScheduleStepsAsThePlainStepDoes)
{
    std::vector<int32_t> starts;
    for (const auto& [day, month, year] : std::vector<std::tuple<int, int, int>>{
             {31, 1, 2024}, {29, 2, 2024}, {28, 2, 2023}, {30, 4, 2025}, {31, 12, 1999}, {1, 3, 2100 - 100},
             {15, 6, 1951}, {31, 1, 1950}, {1, 12, 2085}, {31, 10, 2084}, {29, 2, 2000}, {31, 8, 2031}})
        starts.push_back(MakeDate(uint16_t(day), uint16_t(month), uint16_t(year)));
    starts.push_back(AddDays(starts[0], 0) + 13 * 3600 + 7); // a time of day
    // 13 starts, 4 units, 8 counts and 6 days make 2496 schedules of up to 3 steps each, a count
    // of 0 and backward steps included.
    for (const int32_t start : starts)
        for (const uint8_t unit : {kUnitWeeks, kUnitMonths, kUnitQuarters, kUnitYears})
            for (const int16_t count : {int16_t(1), int16_t(2), int16_t(5), int16_t(13), int16_t(0), int16_t(-1),
                                        int16_t(-14), int16_t(120)})
                for (const uint8_t day : {uint8_t(0), uint8_t(1), uint8_t(28), uint8_t(29), uint8_t(30), uint8_t(31)}) {
                    Simulation schedule;
                    schedule.next = StoredDate(start);
                    schedule.periodCount = count;
                    schedule.periodUnit = unit;
                    schedule.day = day;
                    // Day 0 means that no day is set yet, so the expected side takes it from the
                    // start date. It is fixed before the loop because later dates may already be
                    // clamped.
                    const int keptDay = day != 0 ? day : GetDayOfMonth(start);
                    int32_t plain = start;
                    // The step that reaches kInvalidDate is still compared; the loop ends after
                    // it, so neither side steps on from an invalid date.
                    for (int step = 0; step < 3 && plain != kInvalidDate; ++step) {
                        plain = AddSchedulePeriods(plain, count, unit, keptDay);
                        ASSERT_EQ(schedule.NextDate(), plain)
                            << "start " << start << " unit " << int(unit) << " count " << count << " day "
                            << int(day) << " step " << step;
                    }
                }
}
