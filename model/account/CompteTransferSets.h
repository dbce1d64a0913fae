#pragma once
// The fifteen record sets that an account's transfer text (".XMD") carries as blocks: the tag
// of each (its record type, first character first in memory) and the field descriptor through
// which its records are written and read, made over the account's sets. Export and import use
// the same rows, so a block always reads back through the descriptor that wrote it.

#include "foundation/FourCharCode.h"

#include <memory>
#include <span>

class CPResourceStructure;
class VRLCompte;

struct CompteTransferSet {
    FourCharCode type;
    std::unique_ptr<CPResourceStructure> (*makeDescriptor)(VRLCompte& compte);
};

// In the order the export writes them.
std::span<const CompteTransferSet> GetCompteTransferSets();
