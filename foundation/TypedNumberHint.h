#pragma once
// What a refusal of a number tells the person after the refusal's own message: ',' marks the
// decimals and '.' or a blank only groups thousands, how many decimals the field keeps, no word
// or currency beside the number, the most digits kept. Number fields, formula amounts, the
// questions that ask for an amount and the imports of texts all say it the same way.

#include "foundation/AmountTexts.h"
#include "foundation/Str255.h"

#include <cstdint>

// `decimals`: the decimals the field keeps; kAnyDecimals for a number inside a formula, whose
// decimals the field does not bound, kWholeNumber for a field whose message already asks for a
// whole number, kAmountWithCurrency for an amount that a currency may follow, kWrittenDecimals
// for a number whose written decimals are kept (a record set's imported text).
constexpr int16_t kAnyDecimals = -1;
constexpr int16_t kWholeNumber = -2;
// An amount of a formula field, which a currency of the group may follow.
constexpr int16_t kAmountWithCurrency = -3;
constexpr int16_t kWrittenDecimals = -4;

// Appends to `message`, after a blank, what to type instead of the refused text.
void AppendTypedNumberHint(Str255& message, AmountTextRefusal refusal, int16_t decimals);

// "Ce nombre est incorrect." and what to type.
Str255 TypedNumberRefusalMessage(AmountTextRefusal refusal, int16_t decimals);

// "Cette valeur doit être comprise entre -128 et 127.": a whole number outside a field's bounds.
Str255 WholeNumberBoundsMessage(int64_t low, int64_t high);
