/*
 * Lets an account's opening balances be written one amount at a time: the matching amount changes
 * in the node's copy, which then goes whole to the account.
 */
#include "model/account/VRLCompteReportsModelObject.h"

#include "model/account/ModelObjectFunctions.h"
#include "model/account/VRLCompte.h"

VRLCompteReportsModelObject::VRLCompteReportsModelObject(VRLCompte& compte, const MontantSet& report)
    : VRLMontantPrevEngPointe(compte, report), mCompte(compte)
{
}

bool VRLCompteReportsModelObject::SetProperty(FourCharCode property, const CPPropertyValue& value)
{
    double* amount = AmountOf(property);
    double number = 0.0;
    if (amount == nullptr || !PropertyNumber(value, number)) {
        return VRLMontantPrevEngPointe::SetProperty(property, value);
    }
    *amount = number;
    mCompte.SetReport(GetAmounts());
    return true;
}
