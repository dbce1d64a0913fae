#pragma once
// Dialog 1045 "Affectation": an affectation's name, monthly objective and colour, for the
// affectations of an account and of the group alike.

#include "foundation/SystemUtilities.h"

#include <cstdint>

class Str255;
struct Affectation;

// True on OK with the name and the record written; false with both as they were. `position` is
// where the colour chooser opens (null: centred).
bool EditAffectationDialog(Str255& name, Affectation& record, int16_t decimals, bool thousands,
                           WindowPosition* position);
