#pragma once
// The program's quote services: the security scripts of the publisher's scripts folder, fetched
// signed and run with the security's codes. A failed information script is shown here, since
// the securities window does not report it.

#include "model/account/VRLQuoteServices.h"

class VRLWebQuoteServices : public VRLQuoteServices {
public:
    bool RetrieveQuote(VRLCompte& account, const Str255& name, const Titre& titre, bool first, double& quote,
                       Str255& error, CPStream* trace) override;
    bool ShowInfos(VRLCompte& account, const Str255& name, const Titre& titre, Str255& error,
                   CPStream* trace) override;
};
