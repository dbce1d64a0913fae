#pragma once
// The cells of the group's cross-tab reports over the open accounts ticked for the group's
// balance reports ("Bilan", kind 5), keyed by the group's records of the same names as the
// accounts' (0 without one): the allocation report (one cell per allocation and month) and the
// cross balance (one cell per category and allocation over a period).

#include "model/group/VRLUserModuleOperationTotalizer_T.h"
#include "model/totals/VRLOperation2ResTotalizer.h"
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

protected:
    int KeySets(VRLCompte* account, CPResourceSet* sets[2]) override;
    // Cells by the group's namesakes of the records' allocations; a converted account's records go
    // through the handlers, which convert them.
    bool KeysFollowAffectations(VRLCompte&) override { return !this->ConvertsAmounts(); }
};

class VRLUserBilanCroiseTotaux : public VRLUserModuleOperationTotalizer_T<VRLOperation2ResTotalizer> {
public:
    // Rows are the group's categories, columns its allocations. Nothing is in range until the
    // period is set.
    explicit VRLUserBilanCroiseTotaux(VRLUserPreferences* groupe);
    ~VRLUserBilanCroiseTotaux() override;

    int16_t GetOperationRow(VRLCompte* account, const OperationRecord& operation) override;
    int16_t GetOperationColumn(VRLCompte* account, const OperationRecord& operation) override;
    int16_t GetSousOperationRow(VRLCompte* account, const OperationRecord& operation,
                                const SousOperationRecord& splitLine) override;
    int16_t GetSousOperationColumn(VRLCompte* account, const OperationRecord& operation,
                                   const SousOperationRecord& splitLine) override;

protected:
    int KeySets(VRLCompte* account, CPResourceSet* sets[2]) override;

private:
    CPResourceSet* mCategories;
    CPResourceSet* mAffectations;
};

// The group's record named as the account's record `id` in `own` (0 for none or no namesake).
int16_t GroupeNamesake(CPResourceSet* groupe, CPResourceSet& own, int16_t id);
