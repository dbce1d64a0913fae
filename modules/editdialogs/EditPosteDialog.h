#pragma once
// Dialog 1028 "Poste": a budget line's name and colour.

#include "foundation/SystemUtilities.h"

class Str255;
struct Poste;

// True on OK with the name and the record's colour written (the other bytes pass through);
// false with both as they were. `position` is where the colour chooser opens (null: centred).
bool EditPosteDialog(Str255& name, Poste& record, WindowPosition* position);
