#pragma once
// Freezes the local clock at a date for the life of the object.

#include "foundation/DateFunctions.h"
#include "port/sys/Clock.h"

#include <optional>

class FrozenClock {
public:
    explicit FrozenClock(int32_t date) { port::SetFrozenLocalTime(DateToSeconds(date)); }
    ~FrozenClock() { port::SetFrozenLocalTime(std::nullopt); }
    FrozenClock(const FrozenClock&) = delete;
    FrozenClock& operator=(const FrozenClock&) = delete;
};
