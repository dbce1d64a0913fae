#pragma once
// The group balances window ("Solde global"): a module frame of kind 1003 with menu, keys and
// toolbar 131 (the currency list on 9200) and the balances table filling its client area, in the
// group's placements, table settings (record 1001) and page setups.

#include "app/VRLMFCReportViews.h"
#include "modules/treasury/VRLUserSoldes.h"

constexpr int16_t kUserSoldesResource = 131;

class VRLMFCUserSoldes : public VRLMFCReportHost<VRLUserSoldes> {
public:
    VRLMFCUserSoldes(VRLUserPreferences* groupe, bool mainInstance);

    VRLListMenuControl* GetDevisePopup() override { return HostDevises(); }
};
