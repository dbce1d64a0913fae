#pragma once
// The chooser of a transfer's destination account (list dialog 106): the account's destination
// records, then the group's accounts, then the accounts open in the program, each file once and
// never the account's own. Choosing an account without a destination record adds one.

#include "foundation/CPFileSpec.h"
#include "foundation/SystemUtilities.h"

#include <cstdint>

class VRLCompte;

// One candidate: its destination record (0 when it has none yet) and its account file. A record
// whose file cannot be found carries only its record name.
struct VRLVirementItem {
    int16_t recordId = 0;
    CPFileSpec file;
};

// True with the destination record's id in `destination` (written only then). Button 2 reads "À
// la saisie" when `offerEntry`, else "Annuler". The key and modifiers were typed before the
// dialog opened; the position is where it opens and holds its final place, cancelled or not.
bool ChooseVirementDestination(VRLCompte& account, bool offerEntry, int16_t& destination, uint8_t key,
                               int16_t modifiers, WindowPosition& position);
