#pragma once
// The filter of a sub-detail: the lines of a parent detail that make up one of its totals (a
// state, a sign or a part), taken once from the parent's lines when the sub-detail opens.

#include "modules/reports/VRLDetailFilter.h"

class VRLSubDetailFilter : public VRLDetailFilter {
public:
    // States are and-ed with the parent filter's; VAT and split-line settings are the parent's.
    VRLSubDetailFilter(VRLDetail& parentDetail, int16_t states, uint8_t sign, uint8_t parts);
    ~VRLSubDetailFilter() override;

    // The parent's names renamed are the sub-detail's: its lines are the parent's.
    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override;
    Str255& GetSourceName(Str255& text) override;
    Str255& GetKindName(Str255& text) override;
    Str255& GetCriteriaText(Str255& text) override;
    Str255& GetTitle(Str255& text) override;
    void Load() override;
    // The parent's answer, so that the sub-detail adds up in the parent's currency.
    int32_t GetCompteDevise(VRLCompte& compte) override;
    virtual bool AcceptsItem(uint8_t kind, uint8_t state, double amount);

private:
    VRLDetail& mParentDetail;
};
