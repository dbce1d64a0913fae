#pragma once
// Conversions between numbers or dates and their French texts: decimal comma, blank between
// digit groups, dates day/month/year.

#include "foundation/PStringFunctions.h"

#include <cstdint>

// The value written with "%d".
PStr IntegerToPString(int32_t value, PStr output);

// Digits accumulate (wrapping in 32 bits); a '-' before any non-zero digit makes the value
// negative; everything else is skipped. Never fails.
int32_t PStringToInteger(ConstPStr text);
