#pragma once
// The cells of an account's cross-tab reports, keyed by the account's own ids: the allocation
// report (one cell per allocation and month) and the cross balance (one cell per category and
// allocation over a period). Both follow the account from construction on.

#include "model/totals/VRLCompteOperationTotalizer_T.h"
#include "model/totals/VRLOperation2ResTotalizer.h"
#include "model/totals/VRLOperationResTimeTotalizer.h"

#include <cstdint>

class VRLCompteAffectationsTotaux : public VRLCompteOperationTotalizer_T<VRLOperationResTimeTotalizer> {
public:
    // Takes the account's allocations as its rows, then computes.
    explicit VRLCompteAffectationsTotaux(VRLCompte& account);
    ~VRLCompteAffectationsTotaux() override;

    CPResourceSet* GetSource() const { return GetResourceSet(); }

    int16_t GetOperationResource(VRLCompte* account, const OperationRecord& operation) override;
    int16_t GetSousOperationResource(VRLCompte* account, const OperationRecord& operation,
                                     const SousOperationRecord& splitLine) override;

protected:
    // Cells by the records' own allocation ids, the amounts posted as they are unless converted.
    bool KeysFollowAffectations(VRLCompte&) override { return !ConvertsRecords(); }
};

class VRLCompteBilanCroiseTotaux : public VRLCompteOperationTotalizer_T<VRLOperation2ResTotalizer> {
public:
    // Rows are the account's categories, columns its allocations. Nothing is in range until
    // the period is set.
    explicit VRLCompteBilanCroiseTotaux(VRLCompte& account);
    ~VRLCompteBilanCroiseTotaux() override;

    int16_t GetOperationRow(VRLCompte* account, const OperationRecord& operation) override;
    int16_t GetOperationColumn(VRLCompte* account, const OperationRecord& operation) override;
    int16_t GetSousOperationRow(VRLCompte* account, const OperationRecord& operation,
                                const SousOperationRecord& splitLine) override;
    int16_t GetSousOperationColumn(VRLCompte* account, const OperationRecord& operation,
                                   const SousOperationRecord& splitLine) override;
};
