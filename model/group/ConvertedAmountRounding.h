#pragma once
// Rounding of an amount converted at a currency's rate: half away from zero at `decimals`,
// judged on the amount's six-decimal text.

#include <cstdint>

class VRLUserPreferences;
struct OperationRecord;
struct SousOperationRecord;

// Through the text itself.
double RoundOnSixDecimalText(double q, int16_t decimals);
// The same value by integer arithmetic where the six-decimal rounding is certain (moderate
// amounts, not within a hair of a tie, 0 to 6 decimals), through the text otherwise.
double RoundConvertedAmount(double q, int16_t decimals);

// How VRLUserPreferences::ConvertToReference converts the amounts of one currency (amounts within
// a ten-thousandth of zero give 0, a rate of 0 or 1 leaves them, else rounded at the group's
// amount decimals), with the rate and the decimals read once: for many amounts in a row while
// the group's currencies and decimals stay as they are.
struct ReferenceConversion {
    double rate = 1.0;
    int16_t decimals = 2;
    double Convert(double amount) const;
    // The same amount at the same rate before its rounding: a sum of these, rounded once, is the
    // sum converted.
    double Unrounded(double amount) const;
};
ReferenceConversion GetReferenceConversion(VRLUserPreferences& group, int32_t code);
// A record's amounts (with its tax and its split lines' sums) each converted once into the
// reference currency, as every total over several currencies posts them.
void ConvertRecordAmounts(OperationRecord& operation, const ReferenceConversion& conversion);
void ConvertRecordAmounts(SousOperationRecord& splitLine, const ReferenceConversion& conversion);

// A currency's rate as the two numbers the group reads it from: one unit is worth `times` / `per`
// units of the reference currency, the quotient being GetDeviseRate's rate exactly. A formula
// writes a conversion with them so that it counts at the rate's full precision.
struct RateTerms {
    double times = 1.0;
    double per = 1.0;
};
RateTerms GetRateTerms(VRLUserPreferences& group, int32_t code);
