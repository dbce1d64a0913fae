/*
 * Checks that CPDate orders, subtracts and steps days as the calendar does, with the stored
 * integer as the common form for comparing results. The first test runs over all pairs from
 * WindowDates and takes its expected answers from their positions, so that list must be in
 * calendar order and free of duplicates. A table then steps across the edges, and the last test
 * passes the dates through StoredDate and through seconds.
 */
#include "foundation/CPDate.h"
#include "foundation/DateFunctions.h"
#include "foundation/tests/WindowDays.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using windowdays::WindowDates;
using windowdays::WindowDayName;

CPDate Of(int32_t stored)
{
    return CPDate::FromStored(stored);
}

TEST(CPDate, OrdersEveryDayOfTheWindowAsTheCalendarDoes)
{
    const std::vector<int32_t> dates = WindowDates();
    for (size_t i = 0; i < dates.size(); ++i) {
        // Every pair is taken both ways round and each date also with itself, so negative and zero
        // distances are covered.
        for (size_t j = 0; j < dates.size(); ++j) {
            const std::string pair = WindowDayName(dates[i]) + " " + WindowDayName(dates[j]);
            EXPECT_EQ(Of(dates[i]) < Of(dates[j]), i < j) << pair;
            EXPECT_EQ(Of(dates[i]) <= Of(dates[j]), i <= j) << pair;
            EXPECT_EQ(Of(dates[i]) == Of(dates[j]), i == j) << pair;
            // DateDifference takes the end date first, the reverse of the order in SecondsUntil.
            EXPECT_EQ(Of(dates[i]).SecondsUntil(Of(dates[j])), DateDifference(dates[j], dates[i])) << pair;
            EXPECT_EQ(Of(dates[i]).DaysUntil(Of(dates[j])),
                      (DateToSeconds(dates[j]) - DateToSeconds(dates[i])) / kSecondsPerDay)
                << pair;
        }
    }
    std::vector<CPDate> sorted;
    // Filled from the last date to the first, so the sort has to reverse the whole list.
    for (auto it = dates.rbegin(); it != dates.rend(); ++it)
        sorted.push_back(Of(*it));
    std::sort(sorted.begin(), sorted.end());
    for (size_t i = 0; i < dates.size(); ++i)
        EXPECT_EQ(sorted[i].Stored(), dates[i]) << WindowDayName(dates[i]);
}

TEST(CPDate, StepsOfDaysMonthsAndYearsCrossEveryEdgeOfTheWindow)
{
    struct Row {
        int32_t from;
        int32_t days;
        int32_t months;
        int32_t years;
        int32_t afterDays;
        int32_t afterMonths;
        int32_t afterYears;
    };
    // A month step keeps the day where it can and else takes the month's last: 31/12/1969 plus two
    // months is 28/2/1970. The final two rows start on the last and first day accepted, where a
    // step outwards gives kInvalidDate.
    const Row rows[] = {
        {MakeDate(1, 1, 1950), 1, 1, 1, MakeDate(2, 1, 1950), MakeDate(1, 2, 1950), MakeDate(1, 1, 1951)},
        {MakeDate(31, 12, 1969), 1, 2, 1, MakeDate(1, 1, 1970), MakeDate(28, 2, 1970),
         MakeDate(31, 12, 1970)},
        {MakeDate(1, 1, 1970), -1, -1, -1, MakeDate(31, 12, 1969), MakeDate(1, 12, 1969),
         MakeDate(1, 1, 1969)},
        {MakeDate(19, 1, 2038), 1, 1, 2, MakeDate(20, 1, 2038), MakeDate(19, 2, 2038), MakeDate(19, 1, 2040)},
        {MakeDate(20, 1, 2038), -1, -1, -1, MakeDate(19, 1, 2038), MakeDate(20, 12, 2037),
         MakeDate(20, 1, 2037)},
        {MakeDate(15, 3, 2040), 400, 23, 9, MakeDate(19, 4, 2041), MakeDate(15, 2, 2042),
         MakeDate(15, 3, 2049)},
        {MakeDate(31, 12, 2049), 1, 2, -50, MakeDate(1, 1, 2050), MakeDate(28, 2, 2050),
         MakeDate(31, 12, 1999)},
        {MakeDate(6, 2, 2086), -1, -1, -136, MakeDate(5, 2, 2086), MakeDate(6, 1, 2086),
         MakeDate(6, 2, 1950)},
        {MakeDate(6, 2, 2086), 1, 1, 1, kInvalidDate, kInvalidDate, kInvalidDate},
        {MakeDate(1, 1, 1950), -1, -1, -1, kInvalidDate, kInvalidDate, kInvalidDate},
    };
    for (const Row& row : rows) {
        const std::string name = WindowDayName(row.from);
        EXPECT_EQ(Of(row.from).PlusDays(row.days).Stored(), row.afterDays) << name;
        EXPECT_EQ(Of(row.from).PlusMonths(row.months).Stored(), row.afterMonths) << name;
        EXPECT_EQ(Of(row.from).PlusYears(row.years).Stored(), row.afterYears) << name;
        // A step that left the window has no date to count back from.
        if (row.afterDays != kInvalidDate) {
            EXPECT_EQ(Of(row.from).DaysUntil(Of(row.afterDays)), row.days) << name;
        }
    }
}

TEST(CPDate, AStoredFieldReadsAndWritesTheSameValue)
{
    for (const int32_t date : WindowDates()) {
        StoredDate field(date);
        EXPECT_EQ(field.Stored(), date);
        EXPECT_EQ(field.Date(), Of(date));
        // Assigning a CPDate to the field stores its integer, which the next line compares with
        // AddDays.
        field = Of(date).PlusDays(1);
        EXPECT_EQ(field, AddDays(date, 1)) << WindowDayName(date);
        // One hour into the day, Day() must drop the time and give the date itself.
        EXPECT_EQ(CPDate::FromSeconds(DateToSeconds(date) + 3600).Day(), Of(date)) << WindowDayName(date);
    }
    // A date built without a value means none and is stored as zero.
    EXPECT_TRUE(CPDate().IsNone());
    EXPECT_EQ(CPDate().Stored(), 0);
}

} // namespace
