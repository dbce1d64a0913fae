#pragma once
// Dialog 1002 "Opération automatique": the schedule of an automatic operation ("Génération"), the
// operation each generation makes ("Opération") and its predefined split lines
// ("Sous-opérations"). True on OK with every argument written; false with none changed.

#include "foundation/CPArray.h"

class Str255;
class VRLCompte;
struct OperationAuto;
struct PlacementEmprunt;

bool EditOperationAutoDialog(VRLCompte& compte, Str255& name, OperationAuto& record,
                             CPArray_T<int16_t>& splitLines, bool& hasLoan, PlacementEmprunt& loan);
