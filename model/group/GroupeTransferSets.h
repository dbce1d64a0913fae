#pragma once
// The record sets that the group's transfer text (".XMD") carries as blocks: the tag of each
// (its record type, first character first in memory) and the field descriptor through which
// its records are written and read, made over the group's sets. Export and import use the same
// rows, so a block always reads back through the descriptor that wrote it.

#include "foundation/FourCharCode.h"

#include <memory>
#include <span>

class CPResourceStructure;
class VRLUserPreferences;

// How the import takes a block.
enum class GroupeSetImport : uint8_t {
    kMerge,   // records merged by the ids of the text
    kByCode,  // currencies merged by their codes: each code once, whatever the ids
    kColors,  // the fixed palette: ids 0 to 31 only, never added
    kReadOnly // read and checked, nothing changed (the securities belong to their accounts)
};

struct GroupeTransferSet {
    FourCharCode type;
    // None when the group has no such set (a group without a palette).
    std::unique_ptr<CPResourceStructure> (*makeDescriptor)(VRLUserPreferences& group);
    GroupeSetImport import;
    bool exported; // the account references travel in "DIZOROD" instead
};

// In the import's order: DEVI, CPTE, CATE, AFFE, MODE, TITR, COLO, TIER, "SEL ", FLTS, FLTR. The
// export writes the exported rows in that order.
std::span<const GroupeTransferSet> GetGroupeTransferSets();
