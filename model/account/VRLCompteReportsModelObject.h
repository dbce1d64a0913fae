#pragma once
// The model object of an account's opening balances: a copy of them whose prévu, engagé and
// pointé can be written, each write storing the whole copy as the account's opening balances.

#include "model/account/VRLMontantPrevEngPointe.h"

class VRLCompte;

class VRLCompteReportsModelObject : public VRLMontantPrevEngPointe {
public:
    // The account is not owned and outlives the node.
    VRLCompteReportsModelObject(VRLCompte& compte, const MontantSet& report);

    // 'pepP', 'pepE', 'pepT': the number given becomes that state's opening balance (the account
    // updates its totals and announces it); any other value or code changes nothing.
    bool SetProperty(FourCharCode property, const CPPropertyValue& value) override;

private:
    VRLCompte& mCompte;
};
