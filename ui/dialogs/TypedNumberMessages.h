#pragma once
// The refusal of a typed number: the field's message and what to type (foundation/TypedNumberHint.h).

#include "foundation/Str255.h"
#include "foundation/TypedNumberHint.h"

#include <cstdint>

// "Ce nombre est incorrect." and what to type.
Str255 TypedNumberRefusalMessage(AmountTextRefusal refusal, int16_t decimals);
