#pragma once
// The criteria list of a selection mask (the stored form of the filters and selections, and
// the working form of the filter totals) between the form the desktop builds (its 8-byte item
// and value headers, the engine's own form) and a descriptor's form: counts, keys, sizes,
// amounts, dates, months and ids turn with the byte order, dates move to the epoch, texts
// take the text encoding; flags, combinations, negations, kinds, types, operators and state
// bytes never change. The split-line item's nested list is converted like the list itself.

#include "sync/engine/StreamEncodings.h"

#include <cstdint>
#include <vector>

// Raises code 8 for a list cut inside a header or a value, or whose counts and sizes do not
// fit its bytes, leaving the bytes as they were. The default descriptor returns at once.
void ConvertCriteriaList(std::vector<uint8_t>& list, const PlatformEncoding& encoding,
                         EncodingDirection direction);
