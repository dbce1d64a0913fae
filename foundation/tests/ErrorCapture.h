#pragma once
// What a call raised, for tests: the plain integer code or the CPException code, -1 when the
// call raised nothing of that kind.

#include "foundation/CPErrorCode.h"
#include "foundation/CPException.h"

#include <cstdint>

constexpr int32_t kNothingRaised = -1;

template <typename F> int32_t ErrorCodeOf(F&& call)
{
    try {
        call();
    } catch (const CPErrorCode& error) {
        return error.code;
    }
    return kNothingRaised;
}

template <typename F> int32_t ExceptionCodeOf(F&& call)
{
    try {
        call();
    } catch (const CPException& error) {
        return error.GetCode();
    }
    return kNothingRaised;
}
