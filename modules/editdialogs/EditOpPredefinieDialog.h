#pragma once
// Dialog 1016 "Opération prédéfinie": a predefined operation of an account with its operation
// values, its null-operation rule and the predefined split lines it carries, checked in a list
// of the account's split lines ("Ajouter" makes a new one through the split-line set).

#include <cstdint>

class Str255;
class VRLCompte;
struct OpPredefinie;
template <typename X> class CPArray_T;

// True on OK with the name, the record and `splitLines` (the checked ids in the set's order)
// written; false with the three as they were. Bytes 515-517, 519, 525 and 532-537 are never
// written; a type, state or month the lists lack stays as stored.
bool EditOpPredefinieDialog(VRLCompte& account, Str255& name, OpPredefinie& record,
                            CPArray_T<int16_t>& splitLines);
