#pragma once
// The balance windows of the group: a module frame of kind 1008 with menu, keys and toolbar 132
// (period buttons, the currency list on 9200) and the balance table filling its client area, in
// the group's placements, table settings and page setups.

#include "app/VRLMFCReportViews.h"
#include "modules/reports/VRLUserBilan.h"

constexpr int16_t kUserBilanResource = 132;

class VRLMFCUserBilan : public VRLMFCReportHost<VRLUserBilan> {
public:
    VRLMFCUserBilan(VRLUserPreferences* groupe, bool registered);

    VRLListMenuControl* GetDevisePopup() override { return HostDevises(); }
};

class VRLMFCUserSubBilan : public VRLMFCReportHost<VRLUserSubBilan> {
public:
    VRLMFCUserSubBilan(VRLUserPreferences* groupe, uint8_t kind, bool registered);

    VRLListMenuControl* GetDevisePopup() override { return HostDevises(); }
};
