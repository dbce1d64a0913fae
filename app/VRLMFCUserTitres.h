#pragma once
// The group portfolio window ("Portefeuille global"): a module frame of kind 1017 with menu, keys
// and toolbar 135 (period buttons, the currency list on 9200) and the portfolio table filling its
// client area, in the group's placements, table settings (record 1011) and page setups.

#include "app/VRLMFCReportViews.h"
#include "modules/treasury/VRLUserTitres.h"

constexpr int16_t kUserTitresResource = 135;

class VRLMFCUserTitres : public VRLMFCReportHost<VRLUserTitres> {
public:
    VRLMFCUserTitres(VRLUserPreferences* groupe, bool mainInstance);

    VRLListMenuControl* GetDevisePopup() override { return HostDevises(); }
};
