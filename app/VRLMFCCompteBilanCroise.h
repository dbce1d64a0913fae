#pragma once
// The cross balance windows ("Bilan croisé"): a module frame with menu, keys and toolbar 152
// (account) or 154 (group), period buttons and the currency list on 9200, and the report table
// (categories down, allocations across) filling the client area.

#include "app/VRLMFCReportViews.h"
#include "modules/reports/crosstab/VRLCompteBilanCroise.h"
#include "modules/reports/crosstab/VRLUserBilanCroise.h"

constexpr int16_t kCompteBilanCroiseResource = 152;
constexpr int16_t kUserBilanCroiseResource = 154;

class VRLMFCCompteBilanCroise : public VRLMFCReportHost<VRLCompteBilanCroise> {
public:
    VRLMFCCompteBilanCroise(VRLCompte* compte, bool registered);

    VRLListMenuControl* GetDevisePopup() override { return HostDevises(); }
};

class VRLMFCUserBilanCroise : public VRLMFCReportHost<VRLUserBilanCroise> {
public:
    VRLMFCUserBilanCroise(VRLUserPreferences* groupe, bool registered);

    VRLListMenuControl* GetDevisePopup() override { return HostDevises(); }
};
