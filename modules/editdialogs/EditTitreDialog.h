#pragma once
// The security dialog (1018): name, ISIN and SICOVAM codes, opening position and last known
// prices of one security. `focusSellPrice` puts the focus on the sell price (the securities
// module and view) rather than the name. True on OK with the name and record changed and the
// record's update date stamped now; false on cancel with both as they were.

#include <cstdint>

class Str255;
class VRLCompte;
struct Titre;

bool EditTitreDialog(VRLCompte& account, Str255& name, Titre& record, bool focusSellPrice);
