#pragma once
// Text criteria of the selection masks: the label criterion with its alternatives, and the text
// comparison of every label, piece, statement and record-name criterion. Texts are compared by
// the French collation: case ignored where the operator says so, accents always significant.

#include "foundation/MemoryHandles.h"
#include "foundation/PStringFunctions.h"

#include <cstdint>

// Appends the label criterion (operator contains): the pattern as one text, or, when it holds
// separators, the list of its non-empty alternatives joined by `labelConnector`. Nothing for an
// empty pattern.
void AddLabelCriterion(Handle list, int8_t connector, int16_t key, ConstPStr pattern, uint8_t labelConnector);

// 1 equal (case ignored), 2 greater and 3 greater or equal (case significant), 4 contains the
// pattern trimmed of blanks, 5 begins with, 6 ends with (case ignored); any other operator false.
bool CompareText(ConstPStr subject, ConstPStr pattern, int8_t comparison);
