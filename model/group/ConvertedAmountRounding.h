#pragma once
// Rounding of an amount converted at a currency's rate: half away from zero at `decimals`,
// judged on the amount's six-decimal text.

#include <cstdint>
#include <span>
#include <vector>

class VRLCompte;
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
// A record's amounts converted into the reference currency as every total over several
// currencies posts them: each line once. An operation with split lines (`lines`, all of them)
// counts as its own line (what its split lines leave) and its split lines, each converted once:
// its amount and tax are those sums, its split sums those of its lines converted, so that what
// its lines leave, converted, is its own line converted.
void ConvertRecordAmounts(OperationRecord& operation, const ReferenceConversion& conversion,
                          std::span<const SousOperationRecord> lines);
void ConvertRecordAmounts(SousOperationRecord& splitLine, const ReferenceConversion& conversion);
// The live split lines of the account's operation, in the account's order.
void ReadSplitLines(VRLCompte& account, const OperationRecord& operation, std::vector<SousOperationRecord>& lines);
// The operation's records before and after one of its split lines changed (`previous` null:
// added; `current` null: deleted; a line marked deleted counts as none), from the record the
// change's message carries: before the change when `sentBefore` (a modification), after it
// otherwise (an addition, a deletion).
void RecordsAroundSplitLineChange(const OperationRecord& sent, bool sentBefore,
                                  const SousOperationRecord* previous, const SousOperationRecord* current,
                                  OperationRecord& before, OperationRecord& after);
// The same records converted as their lines convert, from the lines the account holds now. What
// the operation's own line converts to moves with its rest, so a total over converted lines posts
// the difference of the two amounts to the operation's cell as well as the line's own change.
void ConvertAroundSplitLineChange(VRLCompte& account, const OperationRecord& sent, bool sentBefore,
                                  const SousOperationRecord* previous, const SousOperationRecord* current,
                                  const ReferenceConversion& conversion, OperationRecord& before,
                                  OperationRecord& after);

// A currency's rate as the two numbers the group reads it from: one unit is worth `times` / `per`
// units of the reference currency, the quotient being GetDeviseRate's rate exactly. A formula
// writes a conversion with them so that it counts at the rate's full precision.
struct RateTerms {
    double times = 1.0;
    double per = 1.0;
};
RateTerms GetRateTerms(VRLUserPreferences& group, int32_t code);
