/*
 * Ties the two report totalizers to one account. Each constructor hands the account's own resource
 * sets to the cell store, and the small overrides then give the store the ids under which an
 * operation or a split line is posted. Those ids come straight from the record, so cells and sets
 * share one numbering.
 */
#include "model/totals/VRLCompteReportTotaux.h"

#include "model/account/AccountResourceSets.h"
#include "model/account/OperationRecord.h"

VRLCompteAffectationsTotaux::VRLCompteAffectationsTotaux(VRLCompte& account)
    : VRLCompteOperationTotalizer_T<VRLOperationResTimeTotalizer>(account)
{
    // Called from this constructor's body, once the overrides below are in force: the computation
    // it starts asks them for each cell's key.
    SetResourceSet(&account.GetAffectationsSet());
}

// The listener part leaves the account and the sets by itself.
VRLCompteAffectationsTotaux::~VRLCompteAffectationsTotaux() = default;

int16_t VRLCompteAffectationsTotaux::GetOperationResource(VRLCompte*, const OperationRecord& operation)
{
    return operation.affectationId;
}

int16_t VRLCompteAffectationsTotaux::GetSousOperationResource(VRLCompte*, const OperationRecord&,
                                                              const SousOperationRecord& splitLine)
{
    return splitLine.affectationId;
}

VRLCompteBilanCroiseTotaux::VRLCompteBilanCroiseTotaux(VRLCompte& account)
    : VRLCompteOperationTotalizer_T<VRLOperation2ResTotalizer>(account)
{
    // Categories first, as rows, then allocations, as columns: the getters below answer in the
    // same order. The end year is still 0 here, so AcceptsCompte refuses the account and this
    // recompute walks nothing.
    SetResourceSets(&account.GetCategoriesSet(), &account.GetAffectationsSet());
}

VRLCompteBilanCroiseTotaux::~VRLCompteBilanCroiseTotaux() = default;

int16_t VRLCompteBilanCroiseTotaux::GetOperationRow(VRLCompte*, const OperationRecord& operation)
{
    return operation.categoryId;
}

int16_t VRLCompteBilanCroiseTotaux::GetOperationColumn(VRLCompte*, const OperationRecord& operation)
{
    return operation.affectationId;
}

int16_t VRLCompteBilanCroiseTotaux::GetSousOperationRow(VRLCompte*, const OperationRecord&,
                                                        const SousOperationRecord& splitLine)
{
    // The split line's own category, not its operation's, so one operation can spread over several
    // rows.
    return splitLine.categoryId;
}

int16_t VRLCompteBilanCroiseTotaux::GetSousOperationColumn(VRLCompte*, const OperationRecord&,
                                                           const SousOperationRecord& splitLine)
{
    return splitLine.affectationId;
}
