#pragma once
// The check of an account's operation area at opening: the live count and sums by state, and
// the repair of what the blocks hold that the account could not keep sound (numbers past the
// 16-bit counter, split lines whose operation is missing, amounts that are not numbers, a
// counter below a stored number). VRLWinCompte asks before any of it is written.

#include "model/account/MontantSet.h"
#include "model/account/OperationRecord.h"

#include <cstdint>
#include <utility>
#include <vector>

struct CompteAreaRepair {
    // Live operations and their sums by state, as the repaired blocks hold them.
    uint32_t count = 0;
    MontantSet sums;
    // The numbering counter, above every number a block holds where 16 bits allow it.
    uint16_t counter = 0;
    // The blocks the repair rewrites: area offset and new bytes, in block order.
    std::vector<std::pair<int32_t, StoredBlock>> blocks;

    bool RaisesCounter(uint16_t stored) const { return counter != stored; }
};

// What the check at opening found against the header, for a caller that tells a person about a
// repair made without asking: the live operations the header counted and those its blocks hold,
// the bytes of a block cut short (dropped), the blocks the repair rewrote, and the bytes the part
// before the working area (the history part) lost when the file was cut inside it.
struct CompteRepairFound {
    uint32_t headerCount = 0;
    uint32_t blockCount = 0;
    int32_t cutBytes = 0;
    uint32_t mendedBlocks = 0;
    int32_t historyBytes = 0;

    // Entries went: the header counted more than the blocks hold, or a part of the file is gone.
    bool Lost() const { return headerCount > blockCount || cutBytes > 0 || historyBytes > 0; }
};

// Checks the whole blocks of `data` before `end` (each of kind 2 or 3) against the stored
// numbering counter.
CompteAreaRepair PlanCompteAreaRepair(const uint8_t* data, int32_t end, uint16_t counter);
