/*
 * Checks small helpers for rounding, character lookup, tick counting, modifier keys, the user's
 * country and window placement. Several of them read process-wide state, such as the millisecond
 * counter, the key query, environment variables or the view services. Those tests install their
 * own values first and put the state back at the end, so that later tests are not affected.
 */
#include "foundation/SystemUtilities.h"

#include "foundation/CPViewServices.h"
#include "port/sys/Clock.h"
#include "port/sys/SystemQueries.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

TEST(RoundDecimal, RoundsHalfAwayFromZeroOnTheTenDecimalText)
{
    struct Case {
        double x;
        int16_t n;
        double expected;
    };
    // The double nearest 1.005 lies slightly below it, yet at two decimals 1.01 is expected,
    // because the ten-decimal text reads 1.0050000000. With five, six or nine decimals the surplus
    // digits are cut, not rounded: 0.123456 at 5 gives 0.12345. At four decimals 0.00005 gives 0,
    // while 0.00015 gives 0.0002.
    const Case cases[] = {
        {2.5, 0, 3},
        {-2.5, 0, -3},
        {0.7, 0, 1},
        {-0.7, 0, -1},
        {0.05, 0, 0},
        {1234.5, 0, 1235},
        {1.005, 2, 1.01},
        {-1.005, 2, -1.01},
        {2.345, 2, 2.35},
        {9.995, 2, 10},
        {1.004999, 2, 1},
        {0.00005, 4, 0},
        {0.00015, 4, 0.0002},
        {-0.00015, 4, -0.0002},
        {0.0009, 2, 0},
        {0.009, 1, 0},
        {1.23456789, 6, 1.234567},
        {-1.23456789, 6, -1.234567},
        {0.123456, 5, 0.12345},
        {2.9999999999, 9, 2.999999999},
        {1.00005, 4, 1.0001},
        {0.5, 9, 0.5},
        {1e15 + 0.5, 0, 1e15 + 1},
    };
    // The comparison is exact, so the result must be the very double that the literal denotes.
    for (const Case& c : cases)
        EXPECT_EQ(RoundDecimal(c.x, c.n), c.expected) << c.x << " at " << c.n;
}

TEST(RoundDecimal, LeavesValuesAtTenDecimalsAndGivesNoNegativeZero)
{
    // Ten decimals or a negative count return the value as it came, even with an eleventh decimal
    // present.
    EXPECT_EQ(RoundDecimal(1.23456789012, 10), 1.23456789012);
    EXPECT_EQ(RoundDecimal(-1.5, -1), -1.5);
    EXPECT_TRUE(std::isinf(RoundDecimal(INFINITY, 2)));
    // The sign bit is tested directly because -0.0 compares equal to 0.0.
    EXPECT_FALSE(std::signbit(RoundDecimal(-0.3, 0)));
    EXPECT_FALSE(std::signbit(RoundDecimal(-0.00001, 6)));
}

TEST(CharInSet, LooksAtTheFirstNBytesOnly)
{
    const char set[] = "/.-";
    EXPECT_TRUE(CharInSet('-', set, 3));
    // The '-' is the third byte, so a length of 2 misses it. A zero or negative length matches
    // nothing.
    EXPECT_FALSE(CharInSet('-', set, 2));
    EXPECT_FALSE(CharInSet('/', set, 0));
    EXPECT_FALSE(CharInSet('/', set, -1));
}

class TicksTest : public ::testing::Test {
protected:
    // The frozen counter is global and would otherwise carry over into later tests.
    void TearDown() override { port::SetFrozenMillisecondCounter(std::nullopt); }

    static int32_t TicksAt(uint64_t milliseconds)
    {
        port::SetFrozenMillisecondCounter(milliseconds);
        return GetTicks();
    }
};

TEST_F(TicksTest, SixtyTicksPerSecondTruncated)
{
    EXPECT_EQ(TicksAt(0), 0);
    // 16 ms are 0.96 ticks and give 0; 17 ms are 1.02 and give 1.
    EXPECT_EQ(TicksAt(16), 0);
    EXPECT_EQ(TicksAt(17), 1);
    EXPECT_EQ(TicksAt(1000), 60);
}

TEST_F(TicksTest, KeepRunningPastEveryCounterOverflow)
{
    // The 32-bit millisecond counters overflow at 2^31 and 2^32 ms; the tick value itself wraps
    // its int32 range at 2^32 ticks.
    const uint64_t edges[] = {uint64_t(1) << 31, uint64_t(1) << 32, ((uint64_t(1) << 32) * 1000 + 59) / 60,
                              ((uint64_t(1) << 31) * 1000 + 59) / 60};
    // Adding 59 before dividing by 60 rounds up, so the last two edges are the first milliseconds
    // at which the tick count reaches 2^32 and 2^31.
    for (const uint64_t edge : edges) {
        const int32_t before = TicksAt(edge - 1000);
        // Set again because TicksAt left the shared counter one second before the edge.
        port::SetFrozenMillisecondCounter(edge);
        EXPECT_EQ(TicksSince(before), 60u) << edge;
        // Unsigned subtraction keeps the difference right across the wrap: at 2^32 ticks the count
        // goes from -60 to 60, which still gives 120.
        EXPECT_EQ(uint32_t(TicksAt(edge + 1000)) - uint32_t(before), 120u) << edge;
    }
}

TEST(ModifierKeys, FlagsOfTheKeysHeld)
{
    EXPECT_EQ(GetModifierKeys(), 0);
    port::SetModifierKeyQuery([] { return port::ModifierKeyState{true, true, false}; });
    EXPECT_EQ(GetModifierKeys(), kModifierShift | kModifierControl);
    port::SetModifierKeyQuery([] { return port::ModifierKeyState{false, false, true}; });
    EXPECT_EQ(GetModifierKeys(), kModifierRightButton);
    // An empty query removes the lambda installed above.
    port::SetModifierKeyQuery({});
}

TEST(UserCountry, IndexOfTheLocaleCountry)
{
    const char* saved[3];
    const char* names[] = {"LC_ALL", "LC_MONETARY", "LANG"};
    std::optional<std::string> values[3];
    // Values are copied into strings because the pointers from getenv may not survive changes to
    // the environment. With all three variables unset, LANG alone decides the result.
    for (int i = 0; i < 3; ++i) {
        saved[i] = std::getenv(names[i]);
        if (saved[i])
            values[i] = saved[i];
        unsetenv(names[i]);
    }
    struct Case {
        const char* lang;
        std::optional<uint8_t> index;
    };
    const Case cases[] = {
        {"fr_FR.UTF-8", kCountryFrance},
        {"fr_CH.UTF-8", kCountrySwitzerland},
        {"nl_BE", kCountryBelgium},
        {"fr_CA", kCountryCanada},
        {"en_US.UTF-8", kCountryUnitedStates},
        {"C", kCountryFrance},
        {"de_DE.UTF-8", std::nullopt},
        {"xx_ZZ", std::nullopt},
    };
    for (const Case& c : cases) {
        setenv("LANG", c.lang, 1);
        // 99 is a marker: when no country is found, the index must be left untouched.
        uint8_t index = 99;
        const bool found = GetUserCountryIndex(index);
        EXPECT_EQ(found, c.index.has_value()) << c.lang;
        EXPECT_EQ(index, c.index.value_or(99)) << c.lang;
    }
    // A variable that was not set before is removed again, not left as an empty string.
    for (int i = 0; i < 3; ++i) {
        if (values[i])
            setenv(names[i], values[i]->c_str(), 1);
        else
            unsetenv(names[i]);
    }
}

TEST(ConstrainWindowPosition, PullsThePositionInsideTheScreen)
{
    CPHeadlessViewServices screen;
    screen.SetScreenSize(1024, 740);
    SetViewServices(&screen);
    struct Case {
        WindowPosition in;
        WindowPosition out;
    };
    // Pairs are v, then h. On this screen v is kept between 44 and 730 and h is at most 1014,
    // while a negative h stays as it is. The pair -1, -1 passes through unchanged, but -1 in v
    // alone is raised to 44.
    const Case cases[] = {
        {{10, 5000}, {44, 1014}}, {{800, 20}, {730, 20}},   {{-1, -1}, {-1, -1}},
        {{-1, 200}, {44, 200}},   {{300, -50}, {300, -50}},
    };
    for (const Case& c : cases) {
        WindowPosition position = c.in;
        ConstrainWindowPosition(position);
        EXPECT_EQ(position.v, c.out.v) << c.in.v << "," << c.in.h;
        EXPECT_EQ(position.h, c.out.h) << c.in.v << "," << c.in.h;
    }
    screen.SetScreenSize(100, 40);
    WindowPosition low{20, 20};
    // The lower limit is 40 - 10 = 30, which is above the usual minimum of 44 on the screen, so
    // the two limits conflict.
    EXPECT_EQ(ConstrainWindowPosition(low).v, 30) << "the bottom margin wins on a tiny screen";
    // The services pointer refers to a local object and must be cleared before that object goes
    // away.
    SetViewServices(nullptr);
}

} // namespace
