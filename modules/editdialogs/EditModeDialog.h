#pragma once
// Dialog 1021 "Mode": a payment mode of an account with its type, the value-date rules of its
// debits and credits, its cheque book, its transfer account, its card and its colour.

#include "foundation/SystemUtilities.h"

class Str255;
class VRLCompte;
struct Mode;

// True on OK with the name and the record written; false with both as they were. A day of a
// "Différé" rule must lie within 1 to 31 and a number of days must fit the record. `position` is
// where the record and colour choosers open (null: centred).
bool EditModeDialog(VRLCompte& account, Str255& name, Mode& record, WindowPosition* position);
