#pragma once
// Rounding of an amount converted at a currency's rate: half away from zero at `decimals`,
// judged on the amount's six-decimal text.

#include <cstdint>

// Through the text itself.
double RoundOnSixDecimalText(double q, int16_t decimals);
// The same value by integer arithmetic where the six-decimal rounding is certain (moderate
// amounts, not within a hair of a tie, 0 to 6 decimals), through the text otherwise.
double RoundConvertedAmount(double q, int16_t decimals);
