#pragma once
// The statements window of an account: a module frame of kind 1019 with menu, keys and toolbar
// 150 (the currency list on 9200) and the statements table filling its client area.

#include "app/VRLMFCReportViews.h"
#include "modules/common/VRLCompteReleves.h"

constexpr int16_t kRelevesResource = 150;

class VRLMFCCompteReleves : public VRLMFCReportHost<VRLCompteReleves> {
public:
    // `attached`: the account records this window (its first statements window).
    VRLMFCCompteReleves(VRLCompte* compte, bool attached);

    VRLListMenuControl* GetDeviseControl() override { return HostDevises(); }
};
