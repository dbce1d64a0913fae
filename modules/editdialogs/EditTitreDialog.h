#pragma once
// The security dialog (1018): name, ISIN and SICOVAM codes, opening position and last known
// prices of one security. `focus` (kTitreFocus..., model/account/VRLEditDialogServices.h) is the
// field that has the focus, its text selected: the name, the sell price, the initial quantity or
// the initial balance. True on OK with the name and record changed and the
// record's update date stamped now; false on cancel with both as they were.

#include <cstdint>

class Str255;
class VRLCompte;
struct Titre;

bool EditTitreDialog(VRLCompte& account, Str255& name, Titre& record, int16_t focus);
