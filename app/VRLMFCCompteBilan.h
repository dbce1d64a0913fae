#pragma once
// The balance windows of an account: a module frame of kind 1001 with menu, keys and toolbar 143
// (period buttons, the currency list on 9200) and the balance table filling its client area. The
// general balance shows every category; the expenses, income and savings balances the categories
// of their type.

#include "app/VRLMFCReportViews.h"
#include "modules/reports/VRLCompteBilan.h"

constexpr int16_t kBilanResource = 143;

class VRLMFCCompteBilan : public VRLMFCReportHost<VRLCompteBilan> {
public:
    VRLMFCCompteBilan(VRLCompte* compte, bool registered);

    VRLListMenuControl* GetDevisePopup() override { return HostDevises(); }
};

class VRLMFCDizoroDubBilan : public VRLMFCReportHost<VRLDizoroDubBilan> {
public:
    VRLMFCDizoroDubBilan(VRLCompte* compte, uint8_t kind, bool registered);

    VRLListMenuControl* GetDevisePopup() override { return HostDevises(); }
};
