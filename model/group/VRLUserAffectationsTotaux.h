#pragma once
// The cells of the group allocation report: one cell per group allocation and month over the
// open accounts ticked for the group's balance reports ("Bilan", kind 5). An operation or split
// line counts under the group's allocation of the same name as its account's (0 without one).

#include "model/group/VRLUserModuleOperationTotalizer_T.h"
#include "model/totals/VRLOperationResTimeTotalizer.h"

#include <cstdint>

class CPResourceSet;

class VRLUserAffectationsTotaux : public VRLUserModuleOperationTotalizer_T<VRLOperationResTimeTotalizer> {
public:
    // Follows the group, takes kind 5 and the group's allocations as its rows, then computes.
    explicit VRLUserAffectationsTotaux(VRLUserPreferences* groupe);
    ~VRLUserAffectationsTotaux() override;

    CPResourceSet* GetSource() const { return GetResourceSet(); }

    int16_t GetOperationResource(VRLCompte* account, const OperationRecord& operation) override;
    int16_t GetSousOperationResource(VRLCompte* account, const OperationRecord& operation,
                                     const SousOperationRecord& splitLine) override;

private:
    int16_t GroupeAffectation(VRLCompte* account, int16_t affectationId);
};
