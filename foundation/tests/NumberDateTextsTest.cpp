/*
 * Checks how numbers and dates are written as Pascal strings, with a decimal comma and the day
 * before the month, and how such texts are read back. Many tests walk a table of texts and
 * expected results, where an empty optional stands for a refused text; others write a value and
 * read it again. The date fixture freezes the local time, since missing parts of a date are filled
 * from today. It covers a lenient reader and a strict one, both of which accept every day of the
 * window.
 */
#include "foundation/NumberDateTexts.h"

#include "foundation/DateFunctions.h"
#include "foundation/StoredFormatReaders.h"
#include "foundation/Str255.h"
#include "foundation/SystemUtilities.h"
#include "port/sys/Clock.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

std::string NumberText(double value, uint16_t decimals, bool group)
{
    uint8_t text[256];
    return Str255(NumberToPString(value, text, decimals, group)).ToUtf8();
}

TEST(IntegerTexts, ReaderSkipsEverythingButDigitsAndALeadingMinus)
{
    // A minus still counts after a leading zero ("0-5") but not after the number ("5-"). Too large
    // a number keeps its low 32 bits: 4294967297 is 2^32 + 1 and gives 1.
    const std::pair<const char*, int32_t> cases[] = {
        {"0-5", -5},       {"5-", 5}, {"a1b2", 12}, {"", 0}, {"abc", 0}, {"-2147483648", INT32_MIN},
        {"4294967297", 1},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(stored::PStringToInteger(Str255::FromBytes(text).GetPtr()), expected) << text;
    EXPECT_EQ(stored::PStringToInteger(Str255::FromBytes("x-42").GetPtr()), -42);
    uint8_t text[256];
    EXPECT_EQ(PStringView(IntegerToPString(INT32_MIN, text)), "-2147483648");
}

TEST(NumberToPString, DecimalCommaGroupsAndHalvesAwayFromZero)
{
    struct Case {
        double value;
        uint16_t decimals;
        bool group;
        const char* expected;
    };
    // Rounding comes before grouping and sign: 999.995 becomes 1000,00 and so needs a blank, and
    // -0.001 becomes zero and loses its minus. The sign takes no part in the groups of three, so
    // -123 and -999999 get no blank after it. 1.005 gives 1,01 although its nearest double lies
    // just under the half.
    const Case cases[] = {
        {1234567.891, 2, true, "1 234 567,89"},
        {1000, 2, true, "1 000,00"},
        {999, 0, true, "999"},
        {-999999, 0, true, "-999 999"},
        {1234.5, 1, false, "1234,5"},
        {-1234, 0, true, "-1 234"},
        {-123, 0, true, "-123"},
        {123456, 0, true, "123 456"},
        {-123456.7, 1, true, "-123 456,7"},
        {1234.5, 0, false, "1235"},
        {-1234.5, 0, false, "-1235"},
        {2.5, 0, false, "3"},
        {1.005, 2, false, "1,01"},
        {999.995, 2, true, "1 000,00"},
        {-0.001, 2, false, "0,00"},
        {-0.4, 0, false, "0"},
        {0, 3, true, "0,000"},
        {0.1, 12, false, "0,100000000000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NumberText(c.value, c.decimals, c.group), c.expected) << c.value << " at " << c.decimals;
}

TEST(NumberToPString, AgreesWithRoundDecimal)
{
    // Covers -15 to 15 in steps of 0.0005. Odd multiples of 10 are halves at two decimals, such as
    // i = 10 for 0.005, where two ways of rounding could differ.
    for (int i = -30000; i <= 30000; ++i) {
        const double value = i * 0.0005;
        ASSERT_EQ(NumberText(value, 2, false), NumberText(RoundDecimal(value, 2), 2, false)) << value;
    }
}

TEST(NumberToPString, TextPastTheStringLengthIsCutForShowingAndRefusedWhole)
{
    // 10^192 grouped at two decimals: 193 digits, 64 blanks and ",00" make 260 characters.
    const double huge = 1e192;
    uint8_t cut[kPStringMax + 1];
    NumberToPString(huge, cut, 2, true);
    EXPECT_EQ(PStringLength(cut), kPStringMax);
    uint8_t whole[kPStringMax + 1] = {3, 'o', 'l', 'd'};
    EXPECT_FALSE(NumberToWholePString(huge, whole, 2, true));
    EXPECT_EQ(PStringLength(whole), 0);
    // Without the blanks the same number fits, and both functions write the same text.
    ASSERT_TRUE(NumberToWholePString(huge, whole, 2, false));
    EXPECT_EQ(PStringLength(whole), 196);
    EXPECT_EQ(PStringView(whole), PStringView(NumberToPString(huge, cut, 2, false)));
    ASSERT_TRUE(NumberToWholePString(-1234.5, whole, 2, true));
    EXPECT_EQ(PStringView(whole), "-1 234,50");
}

TEST(PStringToNumber, AcceptsTypedAmountsAndStopsAtOtherCharacters)
{
    struct Case {
        std::string text;
        std::optional<double> expected;
    };
    // Blanks are skipped, comma and point both mark the decimals, and a second comma is ignored. A
    // minus counts at the end too, unlike in PStringToInteger, so "12-" is -12. An empty text or a
    // lone minus is 0, but a letter, an exponent or a currency sign refuses the whole text.
    const Case cases[] = {
        {"-1 234,56", -1234.56},
        {"1,2,3", 1.23},
        {"", 0},
        {"1 234,50", 1234.5},
        {"1234.5", 1234.5},
        {"+12", 12},
        {"12-", -12},
        {"0,1", 0.1},
        {"1O", std::nullopt},
        {"12 €", std::nullopt},
        {"1e5", std::nullopt},
        {"-", 0},
    };
    for (const Case& c : cases) {
        double value = 99;
        const bool accepted = stored::PStringToNumber(Str255::FromUtf8(c.text).GetPtr(), value);
        ASSERT_EQ(accepted, c.expected.has_value()) << c.text;
        if (accepted) {
            EXPECT_EQ(value, *c.expected) << c.text;
        }
    }
}

TEST(PStringToNumber, ReadsBackWhatNumberToPStringWrites)
{
    for (const double value : {0.01, -1234567.89, 98765.4321, 1e12 + 0.25}) {
        double back = 0;
        ASSERT_TRUE(stored::PStringToNumber(Str255::FromUtf8(NumberText(value, 4, true)).GetPtr(), back));
        EXPECT_EQ(back, value);
    }
}

// The reader fills missing fields from today: 15 March 2024, 10:00.
class DateTextTest : public ::testing::Test {
protected:
    void SetUp() override { port::SetFrozenLocalTime(DateToSeconds(MakeDate(15, 3, 2024)) + 36000); }
    // The frozen time lives outside the fixture, so it has to be released here or later tests
    // would run on the same day.
    void TearDown() override { port::SetFrozenLocalTime(std::nullopt); }

    static std::optional<int32_t> Read(const char* text)
    {
        int32_t date = 12345;
        if (!stored::PStringToDate(Str255::FromBytes(text).GetPtr(), date))
            return std::nullopt;
        return date;
    }
};

TEST_F(DateTextTest, ReadsDayMonthYearWithAnySeparator)
{
    struct Case {
        const char* text;
        std::optional<int32_t> expected;
    };
    // A missing month or year comes from today: "05//03" is 5 March 2003, and blanks alone give
    // today. Without a year, a month up to six ahead stays in 2024 ("15/9"), while one seven ahead
    // falls back to 2023 ("15/10"). An empty text is accepted as 0, the value for no date.
    const Case cases[] = {
        {"31/12/37", MakeDate(31, 12, 2037)},
        {"15/6/99", MakeDate(15, 6, 1999)},
        {"05/03/2024", MakeDate(5, 3, 2024)},
        {"5/3/2024", MakeDate(5, 3, 2024)},
        {"5.3.24", MakeDate(5, 3, 2024)},
        {"050324", MakeDate(5, 3, 2024)},
        {"  05-03-24 ", MakeDate(5, 3, 2024)},
        {"05//03", MakeDate(5, 3, 2003)},
        {"15/07/2050", MakeDate(15, 7, 2050)},
        {"1/1/1950", MakeDate(1, 1, 1950)},
        {"15/8", MakeDate(15, 8, 2024)},
        {"15/10", MakeDate(15, 10, 2023)},
        {"15/9", MakeDate(15, 9, 2024)},
        {"15/1", MakeDate(15, 1, 2024)},
        {"   ", MakeDate(15, 3, 2024)},
        {"", 0},
        {"29/02/2023", std::nullopt},
        {"29/02/2024", MakeDate(29, 2, 2024)},
        {"31/04/2024", std::nullopt},
        {"2024-05-03", std::nullopt},
        {"0/1/2024", std::nullopt},
        {"32/01/2024", std::nullopt},
        {"12/13/2024", std::nullopt},
        {"01/01/1904", std::nullopt},
        {"01/01/1949", std::nullopt},
        {"01/01/2090", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Read(c.text), c.expected) << '"' << c.text << '"';
}

TEST_F(DateTextTest, AWholeDateHasNothingAfterItsYear)
{
    struct Case {
        const char* text;
        std::optional<int32_t> whole; // what the dialogs' fields read
    };
    // Two-digit years reach from 1987 to 6 February 2086, so 86 means 2086 up to that day and is
    // refused from the next, while 87 means 1987. Earlier years need four digits: "01/01/60" is
    // 2060 but "01/01/1960" is 1960.
    const Case cases[] = {
        {"14/12/26", MakeDate(14, 12, 2026)},
        {"141226", MakeDate(14, 12, 2026)},
        {"14/12/2026 ", MakeDate(14, 12, 2026)},
        {"15/8", MakeDate(15, 8, 2024)},
        {"14/127/26", std::nullopt},
        {"1/1/2026x", std::nullopt},
        {"14/12/26/", std::nullopt},
        {"14/12/20261", std::nullopt},
        // A two-digit year is the window's; a day outside it, or a text naming no day, is refused.
        {"01/01/60", MakeDate(1, 1, 2060)},
        {"15/03/56", MakeDate(15, 3, 2056)},
        {"06/02/86", MakeDate(6, 2, 2086)},
        {"07/02/86", std::nullopt},
        {"01/01/87", MakeDate(1, 1, 1987)},
        {"01/01/1960", MakeDate(1, 1, 1960)},
        {"15/03/2049", MakeDate(15, 3, 2049)},
        {"19/01/2038", MakeDate(19, 1, 2038)},
        {"31/11/26", std::nullopt},
        {"31/02/26", std::nullopt},
        {"01/01/1899", std::nullopt},
        {"  ", std::nullopt},
        {"-", std::nullopt},
        {"", 0},
    };
    for (const Case& c : cases) {
        int32_t date = 12345;
        const bool read = PStringToWholeDate(Str255::FromBytes(c.text).GetPtr(), date);
        EXPECT_EQ(read ? std::optional<int32_t>(date) : std::nullopt, c.whole) << '"' << c.text << '"';
    }
    // The lenient reading of imported texts is unchanged.
    EXPECT_EQ(Read("14/127/26"), MakeDate(14, 12, 2007));
}

TEST_F(DateTextTest, MissingYearFallsFromFiveMonthsBeforeToSixAfter)
{
    // In October, March is taken next year and May this year; in January, August last year.
    port::SetFrozenLocalTime(DateToSeconds(MakeDate(20, 10, 2024)));
    // Counted in months, April is 6 before October and moves to the next year, while May is 5
    // before and stays.
    EXPECT_EQ(Read("1/4"), MakeDate(1, 4, 2025));
    EXPECT_EQ(Read("1/5"), MakeDate(1, 5, 2024));
    port::SetFrozenLocalTime(DateToSeconds(MakeDate(20, 1, 2024)));
    EXPECT_EQ(Read("1/8"), MakeDate(1, 8, 2023));
    EXPECT_EQ(Read("1/7"), MakeDate(1, 7, 2024));
}

TEST_F(DateTextTest, DateToPStringWritesShortDatesAndNothingForNoDate)
{
    uint8_t text[256] = {3, 'a', 'b', 'c'};
    EXPECT_EQ(PStringView(DateToPString(0, text)), "");
    EXPECT_EQ(PStringView(DateToPString(MakeDate(5, 3, 2024) + 3600, text)), "05/03/24");
    // A year is shortened to two digits only where the reader gives the same year back: 60 means
    // 2060, so 1960 is written in full.
    EXPECT_EQ(PStringView(DateToPString(MakeDate(1, 1, 2060), text)), "01/01/60");
    EXPECT_EQ(PStringView(DateToPString(MakeDate(1, 1, 1960), text)), "01/01/1960");
    EXPECT_EQ(PStringView(DateToPString(MakeDate(6, 2, 2086), text)), "06/02/86");
}

// Every day of the window the program writes reads back as itself, by the lenient reader of its
// own files as by the reader of typed dates; the days just outside are told by their side.
TEST_F(DateTextTest, EveryDayOfTheWindowReadsBackAsWritten)
{
    uint8_t text[256];
    // AddDays gives kInvalidDate after the last day of the window, which ends the loop; the last
    // check of this test states that condition.
    for (int32_t day = FirstWindowDay(); day != kInvalidDate; day = AddDays(day, 1)) {
        const std::string written(PStringView(DateToPString(day, text)));
        int32_t whole = 0;
        ASSERT_TRUE(PStringToWholeDate(text, whole)) << written;
        ASSERT_EQ(whole, day) << written;
        ASSERT_EQ(Read(written.c_str()), day) << written;
    }
    bool late = false;
    EXPECT_TRUE(IsWholeDateOutsideWindow(Str255::FromBytes("31/12/1949").GetPtr(), late));
    EXPECT_FALSE(late);
    EXPECT_TRUE(IsWholeDateOutsideWindow(Str255::FromBytes("07/02/2086").GetPtr(), late));
    EXPECT_TRUE(late);
    // 31 November exists in no year, so it is no date at all, which is not the same as lying
    // outside the window.
    EXPECT_FALSE(IsWholeDateOutsideWindow(Str255::FromBytes("31/11/26").GetPtr(), late));
    EXPECT_EQ(AddDays(LastWindowDay(), 1), kInvalidDate);
}

TEST(DateOrder, DayFirstAndMonthFirstGuesses)
{
    struct Case {
        const char* text;
        bool dayFirst;
        bool monthFirst;
    };
    // A text passes both guesses when both numbers are 12 or less ("05/06/99"), and neither when
    // both exceed 12 or the first is missing. Without separators the digits are taken in pairs:
    // "123199" is 12, 31, 99.
    const Case cases[] = {
        {"31/12/99", true, false}, {"12/31/99", false, true}, {"05/06/99", true, true},
        {"123199", false, true},   {"/5/99", false, false},   {"13/13/99", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LooksDayFirst(Str255::FromBytes(c.text).GetPtr()), c.dayFirst) << c.text;
        EXPECT_EQ(LooksMonthFirst(Str255::FromBytes(c.text).GetPtr()), c.monthFirst) << c.text;
    }
}

TEST(DateOrder, SwapDayAndMonthRewritesWithoutLeadingZeros)
{
    // The parts are rewritten as numbers, hence "02" becomes "2" and a missing year becomes 0; a
    // four-digit year is kept whole.
    const std::pair<const char*, const char*> cases[] = {
        {"12/31/99", "31/12/99"},
        {"01/05/02", "5/1/2"},
        {"12/31", "31/12/0"},
        {"12/31/1999", "31/12/1999"},
    };
    for (const auto& [text, expected] : cases) {
        Str255 swapped = Str255::FromBytes(text);
        EXPECT_EQ(PStringView(SwapDayAndMonth(swapped.GetPtr())), expected) << text;
    }
}

} // namespace
