#pragma once
// The allocation report windows ("Bilan par affectations"): a module frame with menu, keys and
// toolbar 151 (account) or 153 (group), period buttons and the currency list on 9200, and the
// report table filling the client area.

#include "app/VRLMFCReportViews.h"
#include "modules/reports/crosstab/VRLCompteAffectations.h"
#include "modules/reports/crosstab/VRLUserAffectations.h"

constexpr int16_t kCompteAffectationsResource = 151;
constexpr int16_t kUserAffectationsResource = 153;

class VRLMFCCompteAffectations : public VRLMFCReportHost<VRLCompteAffectations> {
public:
    VRLMFCCompteAffectations(VRLCompte* compte, bool registered);

    VRLListMenuControl* GetDevisePopup() override { return HostDevises(); }
};

class VRLMFCUserAffectations : public VRLMFCReportHost<VRLUserAffectations> {
public:
    VRLMFCUserAffectations(VRLUserPreferences* groupe, bool registered);

    VRLListMenuControl* GetDevisePopup() override { return HostDevises(); }
};
