#pragma once
// The securities window of an account: a module frame of kind 1011 with menu, keys and toolbar
// 147 (period buttons, the currency list on 9200) and the securities table filling its client
// area.

#include "app/VRLMFCReportViews.h"
#include "modules/common/VRLCompteTitres.h"

constexpr int16_t kTitresResource = 147;

class VRLMFCCompteTitres : public VRLMFCReportHost<VRLCompteTitres> {
public:
    explicit VRLMFCCompteTitres(VRLCompte* compte);

    VRLListMenuControl* GetDevisePopup() override { return HostDevises(); }
};
