#pragma once
// Live views of an account's payment modes that keep only the cards: every credit or store card
// (VRLCartesResourceSet), or only the cards that have a bank statement of their own
// (VRLCartesSepareesResourceSet). The downloaded-statement module builds one of each over the
// account's payment-mode set; both follow the set's changes.

#include "foundation/CPSubResourceSet_T.h"
#include "model/account/AccountRecords.h"

#include <cstdint>

// Kinds of payment mode (list 31 of the shell's texts).
constexpr uint8_t kModeTypeAutre = 0;
constexpr uint8_t kModeTypeCheque = 1;
constexpr uint8_t kModeTypeCarteCredit = 2;
constexpr uint8_t kModeTypeCarteMagasin = 3;
constexpr uint8_t kModeTypeVirement = 4;
constexpr uint8_t kModeTypeRemise = 5;

// Only the kind counts, never the name.
bool IsCarteMode(const Mode& mode);
bool IsCarteSepareeMode(const Mode& mode);

class VRLCartesResourceSet : public CPSubResourceSet_T<Mode> {
public:
    // The modes set is not owned and must outlive the view; nothing is read before the first query.
    explicit VRLCartesResourceSet(CPResourceSet& modes) : CPSubResourceSet_T<Mode>(modes) {}

    bool AcceptRecord(const Str255& name, const Mode& mode) override;
};

class VRLCartesSepareesResourceSet : public VRLCartesResourceSet {
public:
    explicit VRLCartesSepareesResourceSet(CPResourceSet& modes) : VRLCartesResourceSet(modes) {}

    bool AcceptRecord(const Str255& name, const Mode& mode) override;
};
