#pragma once
// What lies behind a cell of the allocation report: the operations and split lines of one
// allocation (or of every allocation) in one month or over a range of months, of an account or
// of the group's accounts ticked for its balances. The allocation is an add-on of the balances'
// month filters; the group's matches the accounts' allocations by name, case ignored.

#include "foundation/CPListener.h"
#include "foundation/Str255.h"
#include "modules/reports/VRLCompteDetailFilter.h"
#include "modules/reports/VRLDetailFilter.h"
#include "modules/reports/VRLUserDetailFilter.h"

#include <cstdint>

class VRLCompte;
class VRLUserPreferences;

class CPResourceSet;

// Whether an account record `ownId` of `own` stands for the group record `groupeId` named
// `groupeName`: by name, case ignored; the group's id 0 takes what the group's totals count
// without a record: none, or an account record the group does not name.
bool MatchesGroupeRecord(CPResourceSet& groupe, CPResourceSet& own, int16_t groupeId,
                         const Str255& groupeName, int16_t ownId);
// The record's name, empty for id 0 or a record the set does not hold.
Str255 RecordNameOf(CPResourceSet& set, int16_t id);

// An account's allocation by id; 0 selects what has none.
class VRLCompteAffectationFilterAddOn : public VRLDetailFilterAddOn {
public:
    VRLCompteAffectationFilterAddOn(VRLCompte& compte, int16_t affectationId);
    void AppendCriteriaText(Str255& text) override;
    bool AcceptsOperation(VRLCompte& compte, int32_t opNum, const OperationRecord& op) override;
    bool AcceptsSousOperation(VRLCompte& compte, int32_t opNum, const OperationRecord& op, int32_t sousNum,
                              const SousOperationRecord& sous) override;
    bool AcceptsAffectation(VRLCompte& compte, int16_t id) const;

private:
    VRLCompte& mAddOnCompte;
    int16_t mAffectationId;
};

// A group allocation, matched by name in each operation's own account. Id 0 takes what the
// group's totals count without allocation: none, or an account allocation the group does not
// name. The name follows renames of the group's allocation.
class VRLUserAffectationFilterAddOn : public VRLDetailFilterAddOn, public CPListener {
public:
    VRLUserAffectationFilterAddOn(VRLUserPreferences& groupe, int16_t affectationId);
    void AppendCriteriaText(Str255& text) override;
    bool AcceptsOperation(VRLCompte& compte, int32_t opNum, const OperationRecord& op) override;
    bool AcceptsSousOperation(VRLCompte& compte, int32_t opNum, const OperationRecord& op, int32_t sousNum,
                              const SousOperationRecord& sous) override;
    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override;
    bool AcceptsAffectation(VRLCompte& compte, int16_t id) const;

private:
    void ReadName();
    VRLUserPreferences& mAddOnGroupe;
    int16_t mAffectationId;
    Str255 mAffectationName;
};

// The account report's cells: one allocation in a month or a range; without allocation (Total
// and Cumul lines) the balances' month filters serve as they are.
class VRLCompteAffectationsAffectationMonthDetailFilter : public VRLCompteAffectationFilterAddOn,
                                                          public VRLCompteBilanMonthDetailFilter {
public:
    VRLCompteAffectationsAffectationMonthDetailFilter(VRLCompteModule& module, bool separateTva,
                                                      int16_t states, uint8_t sign, int16_t affectationId,
                                                      int16_t month, int16_t year, uint8_t parts);
};

class VRLCompteAffectationsAffectationMonthsDetailFilter : public VRLCompteAffectationFilterAddOn,
                                                           public VRLCompteBilanMonthsDetailFilter {
public:
    VRLCompteAffectationsAffectationMonthsDetailFilter(VRLCompteModule& module, bool separateTva,
                                                       int16_t states, uint8_t sign, int16_t affectationId,
                                                       int16_t firstMonth, int16_t firstYear,
                                                       int16_t lastMonth, int16_t lastYear, uint8_t parts);
};

using VRLCompteAffectationsMonthDetailFilter = VRLCompteBilanMonthDetailFilter;
using VRLCompteAffectationsMonthsDetailFilter = VRLCompteBilanMonthsDetailFilter;

class VRLUserAffectationsAffectationMonthDetailFilter : public VRLUserAffectationFilterAddOn,
                                                        public VRLUserBilanMonthDetailFilter {
public:
    VRLUserAffectationsAffectationMonthDetailFilter(VRLUserPreferences& groupe, bool separateTva,
                                                    int16_t states, uint8_t sign, int16_t affectationId,
                                                    int16_t month, int16_t year, uint8_t parts);
    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override;
};

class VRLUserAffectationsAffectationMonthsDetailFilter : public VRLUserAffectationFilterAddOn,
                                                         public VRLUserBilanMonthsDetailFilter {
public:
    VRLUserAffectationsAffectationMonthsDetailFilter(VRLUserPreferences& groupe, bool separateTva,
                                                     int16_t states, uint8_t sign, int16_t affectationId,
                                                     int16_t firstMonth, int16_t firstYear, int16_t lastMonth,
                                                     int16_t lastYear, uint8_t parts);
    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override;
};

using VRLUserAffectationsMonthDetailFilter = VRLUserBilanMonthDetailFilter;
using VRLUserAffectationsMonthsDetailFilter = VRLUserBilanMonthsDetailFilter;
