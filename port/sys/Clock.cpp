/*
 * Answers the local time and a millisecond count from the system, unless a frozen value is set,
 * which is then returned unchanged.
 */
#include "port/sys/Clock.h"

#include <ctime>

namespace port {

namespace {

std::optional<int64_t>& FrozenLocalTime()
{
    static std::optional<int64_t> seconds;
    return seconds;
}

std::optional<uint64_t>& FrozenMillisecondCounter()
{
    static std::optional<uint64_t> milliseconds;
    return milliseconds;
}

} // namespace

int64_t GetLocalTimeSeconds()
{
    if (FrozenLocalTime())
        return *FrozenLocalTime();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // Without zone data for the moment, the UTC seconds are answered as they are.
    if (localtime_r(&now, &local) == nullptr)
        return int64_t(now);
    // tm_gmtoff is the offset in seconds east of UTC, daylight saving included: one hour east adds
    // 3600.
    return int64_t(now) + local.tm_gmtoff;
}

uint64_t GetMillisecondCounter()
{
    if (FrozenMillisecondCounter())
        return *FrozenMillisecondCounter();
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    // Whole milliseconds, rounded down: 3 s and 250,999,999 ns give 3250.
    return uint64_t(ts.tv_sec) * 1000u + uint64_t(ts.tv_nsec) / 1000000u;
}

void SetFrozenLocalTime(std::optional<int64_t> seconds)
{
    FrozenLocalTime() = seconds;
}

void SetFrozenMillisecondCounter(std::optional<uint64_t> milliseconds)
{
    FrozenMillisecondCounter() = milliseconds;
}

} // namespace port
