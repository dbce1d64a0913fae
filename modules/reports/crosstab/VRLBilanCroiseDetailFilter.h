#pragma once
// What lies behind a cell of the cross balance: over the period (or the same months years
// before), the operations' own parts and the split lines of one category and one allocation, of
// one of them only (the Total column or row), or every one (the corner). Account cells match by
// id; group cells by name in each operation's own account, case ignored, and a group "Non
// défini" takes what the group does not name, as its figure counts it.

#include "foundation/CPListener.h"
#include "foundation/Str255.h"
#include "modules/reports/VRLCompteDetailFilter.h"
#include "modules/reports/VRLDetailFilter.h"
#include "modules/reports/VRLUserDetailFilter.h"

#include <cstdint>

class VRLCompte;
class VRLUserPreferences;

// The keys of a cell: a category, an allocation, either one left free.
struct VRLBilanCroiseKeys {
    bool byCategorie = false;
    int16_t categorie = 0;
    bool byAffectation = false;
    int16_t affectation = 0;
};

class VRLCompteBilanCroiseFilterAddOn : public VRLDetailFilterAddOn {
public:
    VRLCompteBilanCroiseFilterAddOn(VRLCompte& compte, const VRLBilanCroiseKeys& keys);
    void AppendCriteriaText(Str255& text) override;
    bool AcceptsOperation(VRLCompte& compte, int32_t opNum, const OperationRecord& op) override;
    bool AcceptsSousOperation(VRLCompte& compte, int32_t opNum, const OperationRecord& op, int32_t sousNum,
                              const SousOperationRecord& sous) override;

private:
    bool Accepts(int16_t categorie, int16_t affectation) const;
    VRLCompte& mAddOnCompte;
    VRLBilanCroiseKeys mKeys;
};

class VRLUserBilanCroiseFilterAddOn : public VRLDetailFilterAddOn, public CPListener {
public:
    VRLUserBilanCroiseFilterAddOn(VRLUserPreferences& groupe, const VRLBilanCroiseKeys& keys);
    void AppendCriteriaText(Str255& text) override;
    bool AcceptsOperation(VRLCompte& compte, int32_t opNum, const OperationRecord& op) override;
    bool AcceptsSousOperation(VRLCompte& compte, int32_t opNum, const OperationRecord& op, int32_t sousNum,
                              const SousOperationRecord& sous) override;
    // The names follow renames of the group's records.
    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override;

private:
    bool Accepts(VRLCompte& compte, int16_t categorie, int16_t affectation) const;
    void ReadNames();
    VRLUserPreferences& mAddOnGroupe;
    VRLBilanCroiseKeys mKeys;
    Str255 mCategorieName;
    Str255 mAffectationName;
};

class VRLCompteBilanCroiseDetailFilter : public VRLCompteBilanCroiseFilterAddOn,
                                         public VRLCompteBilanMonthsDetailFilter {
public:
    VRLCompteBilanCroiseDetailFilter(VRLCompteModule& module, const VRLBilanCroiseKeys& keys, int16_t states,
                                     uint8_t sign, int16_t firstMonth, int16_t firstYear, int16_t lastMonth,
                                     int16_t lastYear);
};

class VRLUserBilanCroiseDetailFilter : public VRLUserBilanCroiseFilterAddOn,
                                       public VRLUserBilanMonthsDetailFilter {
public:
    VRLUserBilanCroiseDetailFilter(VRLUserPreferences& groupe, const VRLBilanCroiseKeys& keys, int16_t states,
                                   uint8_t sign, int16_t firstMonth, int16_t firstYear, int16_t lastMonth,
                                   int16_t lastYear);
    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override;
};
