#pragma once
// Dialog 1045 "Affectation": an affectation's name, monthly objective and colour, for the
// affectations of an account and of the group alike.

#include "foundation/SystemUtilities.h"

#include <cstdint>

class Str255;
struct Affectation;
struct VRLEditDialogFormat;

// True on OK with the name and the record written; false with both as they were. The objective
// is asked in the format's shown currency; the colour chooser opens at its position (null:
// centred).
bool EditAffectationDialog(Str255& name, Affectation& record, const VRLEditDialogFormat& format);
