/*
 * Checks the clock's two sources, local time and the millisecond counter, both frozen and running;
 * the fixture thaws both afterwards.
 */
#include "port/sys/Clock.h"

#include "port/sys/tests/TimeZoneScope.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace {

class ClockTest : public ::testing::Test {
protected:
    // Frozen values outlive a test, so they are reset here even when an assertion ends it early.
    void TearDown() override
    {
        port::SetFrozenLocalTime(std::nullopt);
        port::SetFrozenMillisecondCounter(std::nullopt);
    }
};

TEST_F(ClockTest, FrozenValuesAreAnsweredUntilReset)
{
    port::SetFrozenLocalTime(1710496800);
    // 2^33 needs more than 32 bits: a counter cut to 32 bits would answer 0.
    port::SetFrozenMillisecondCounter(uint64_t(1) << 33);
    EXPECT_EQ(port::GetLocalTimeSeconds(), 1710496800);
    EXPECT_EQ(port::GetMillisecondCounter(), uint64_t(1) << 33);

    port::SetFrozenLocalTime(std::nullopt);
    port::SetFrozenMillisecondCounter(std::nullopt);
    const int64_t offset = port::GetLocalTimeSeconds() - int64_t(std::time(nullptr));
    EXPECT_LE(offset < 0 ? -offset : offset, 15 * 3600) << "local time is UTC plus a zone offset";
}

TEST_F(ClockTest, LocalTimeAppliesTheZoneOffsetOfTheMoment)
{
    int64_t offset = 0;
    {
        // POSIX zone strings count hours west of UTC, so "JST-9" lies nine hours east: 32400
        // seconds.
        const TimeZoneScope tokyo("JST-9");
        offset = port::GetLocalTimeSeconds() - int64_t(std::time(nullptr));
    }
    EXPECT_NEAR(double(offset), 9 * 3600.0, 2.0);
}

TEST_F(ClockTest, MillisecondCounterNeverGoesBack)
{
    uint64_t last = port::GetMillisecondCounter();
    for (int i = 0; i < 1000; ++i) {
        const uint64_t now = port::GetMillisecondCounter();
        ASSERT_GE(now, last);
        last = now;
    }
}

} // namespace
