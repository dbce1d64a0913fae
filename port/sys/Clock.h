#pragma once
// The system clock: the local wall-clock time of day and a millisecond counter that never wraps.
// Tests freeze either one to make "now" repeatable.

#include <cstdint>
#include <optional>

namespace port {

// Seconds from 1 January 1970 00:00 in local wall-clock time (the zone offset of the moment
// applied once), in 64 bits.
int64_t GetLocalTimeSeconds();

// Milliseconds of a monotonic counter since an arbitrary start, in 64 bits.
uint64_t GetMillisecondCounter();

// A set value is answered in place of the system clock until it is reset with nullopt.
void SetFrozenLocalTime(std::optional<int64_t> seconds);
void SetFrozenMillisecondCounter(std::optional<uint64_t> milliseconds);

} // namespace port
