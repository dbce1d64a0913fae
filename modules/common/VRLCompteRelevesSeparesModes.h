#pragma once
// The payment modes an account keeps apart on its statements (a deferred-debit card shown as one
// line): a live view of the account's modes whose "Relevé séparé" flag is set, in the modes'
// order. The statements module owns one and listens to it.

#include "foundation/CPSubResourceSet_T.h"
#include "model/account/AccountRecords.h"

class VRLCompte;

class VRLCompteRelevesSeparesModes : public CPSubResourceSet_T<Mode> {
public:
    explicit VRLCompteRelevesSeparesModes(VRLCompte& account);

    bool AcceptRecord(const Str255& name, const Mode& record) override;
};
