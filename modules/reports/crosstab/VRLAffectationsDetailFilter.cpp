/*
 * Narrows the balances' month filters to one allocation, so that a report cell lists just the
 * operations and split lines that belong to it. Each concrete filter is at once a month filter and
 * its own add-on: its constructor registers the object with SetAddOn, and the add-on half answers
 * the allocation test. The account half compares ids directly, while the group half goes through
 * MatchesGroupeRecord, because the group and each account keep separate allocation sets. The group
 * half works from a cached name, which it reads on construction and again when the group's set
 * broadcasts a change.
 */
#include "modules/reports/crosstab/VRLAffectationsDetailFilter.h"

#include "foundation/CPResourceSet.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/OperationRecord.h"
#include "model/account/VRLCompte.h"
#include "model/group/GroupListSets.h"
#include "model/group/VRLUserAffectationsTotaux.h"
#include "model/group/VRLUserPreferences.h"
#include "modules/common/VRLCompteModule.h"
#include "port/sys/Collation.h"

Str255 RecordNameOf(CPResourceSet& set, int16_t id)
{
    Str255 name;
    // An id whose record is gone yields the empty name, which MatchesGroupeRecord relies on to
    // refuse it.
    if (id != 0 && set.Exists(id))
        set.GetName(id, name);
    return name;
}

bool MatchesGroupeRecord(CPResourceSet& groupe, CPResourceSet& own, int16_t groupeId,
                         const Str255& groupeName, int16_t ownId)
{
    // A zero from GroupeNamesake means that no group record corresponds to ownId. If an account
    // has "Jardin" and the group does not, its operations are therefore accepted under group id 0.
    if (groupeId == 0)
        return GroupeNamesake(&groupe, own, ownId) == 0;
    // An operation without allocation also has an empty name, so comparing two empty names would
    // match it to a group record that no longer has one. This test must come before the
    // comparison.
    if (groupeName.GetLength() == 0)
        return false;
    const Str255 name = RecordNameOf(own, ownId);
    return port::EqualText(name.View(), groupeName.View(), true);
}

// --- Account ---

VRLCompteAffectationFilterAddOn::VRLCompteAffectationFilterAddOn(VRLCompte& compte, int16_t affectationId)
    : mAddOnCompte(compte), mAffectationId(affectationId)
{
}

void VRLCompteAffectationFilterAddOn::AppendCriteriaText(Str255& text)
{
    // Id 0 still filters but adds no criterion to the text. The name is looked up at each call, so
    // no listener is needed here.
    if (mAffectationId != 0)
        AppendDetailCriterion(text, RecordNameOf(mAddOnCompte.GetAffectationsSet(), mAffectationId));
}

bool VRLCompteAffectationFilterAddOn::AcceptsAffectation(VRLCompte&, int16_t id) const
{
    // Zero gets no special case: a filter on 0 accepts id 0 alone, not every allocation.
    return id == mAffectationId;
}

bool VRLCompteAffectationFilterAddOn::AcceptsOperation(VRLCompte& compte, int32_t, const OperationRecord& op)
{
    return AcceptsAffectation(compte, op.affectationId);
}

bool VRLCompteAffectationFilterAddOn::AcceptsSousOperation(VRLCompte& compte, int32_t, const OperationRecord&,
                                                           int32_t, const SousOperationRecord& sous)
{
    // The split line's own allocation decides, not its operation's. With a filter on 5, an
    // operation on 3 is refused while its split line on 5 is accepted.
    return AcceptsAffectation(compte, sous.affectationId);
}

// --- Group ---

VRLUserAffectationFilterAddOn::VRLUserAffectationFilterAddOn(VRLUserPreferences& groupe,
                                                             int16_t affectationId)
    : mAddOnGroupe(groupe), mAffectationId(affectationId)
{
    ReadName();
    groupe.GetAffectationsSet().AddListener(this);
}

void VRLUserAffectationFilterAddOn::ReadName()
{
    mAffectationName = RecordNameOf(mAddOnGroupe.GetAffectationsSet(), mAffectationId);
}

void VRLUserAffectationFilterAddOn::ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t,
                                                    void*)
{
    // The message number is ignored, so a change to any record of the set rereads the name. The
    // sender is checked because the derived filters pass on all their messages, whatever the
    // source.
    if (mAffectationId != 0 && messageClass == FourCharHi("RSRC") &&
        sender == static_cast<CPBroadcaster*>(&mAddOnGroupe.GetAffectationsSet()))
        ReadName();
}

void VRLUserAffectationFilterAddOn::AppendCriteriaText(Str255& text)
{
    if (mAffectationId != 0)
        AppendDetailCriterion(text, mAffectationName);
}

bool VRLUserAffectationFilterAddOn::AcceptsAffectation(VRLCompte& compte, int16_t id) const
{
    // The id belongs to the operation's account, so it must be looked up in that account's set,
    // never in the group's.
    return MatchesGroupeRecord(mAddOnGroupe.GetAffectationsSet(), compte.GetAffectationsSet(), mAffectationId,
                               mAffectationName, id);
}

bool VRLUserAffectationFilterAddOn::AcceptsOperation(VRLCompte& compte, int32_t, const OperationRecord& op)
{
    return AcceptsAffectation(compte, op.affectationId);
}

bool VRLUserAffectationFilterAddOn::AcceptsSousOperation(VRLCompte& compte, int32_t, const OperationRecord&,
                                                         int32_t, const SousOperationRecord& sous)
{
    return AcceptsAffectation(compte, sous.affectationId);
}

// --- The report's filters ---

VRLCompteAffectationsAffectationMonthDetailFilter::VRLCompteAffectationsAffectationMonthDetailFilter(
    VRLCompteModule& module, bool separateTva, int16_t states, uint8_t sign, int16_t affectationId,
    int16_t month, int16_t year, uint8_t parts)
    : VRLCompteAffectationFilterAddOn(*module.GetCompte(), affectationId),
      VRLCompteBilanMonthDetailFilter(module, separateTva, states, sign, month, year, parts)
{
    // Both bases are fully built by now, so the object can be handed over as add-on. The module
    // must already have an account, since its pointer is dereferenced for the first base.
    SetAddOn(this);
}

VRLCompteAffectationsAffectationMonthsDetailFilter::VRLCompteAffectationsAffectationMonthsDetailFilter(
    VRLCompteModule& module, bool separateTva, int16_t states, uint8_t sign, int16_t affectationId,
    int16_t firstMonth, int16_t firstYear, int16_t lastMonth, int16_t lastYear, uint8_t parts)
    : VRLCompteAffectationFilterAddOn(*module.GetCompte(), affectationId),
      VRLCompteBilanMonthsDetailFilter(module, separateTva, states, sign, firstMonth, firstYear, lastMonth,
                                       lastYear, parts)
{
    SetAddOn(this);
}

VRLUserAffectationsAffectationMonthDetailFilter::VRLUserAffectationsAffectationMonthDetailFilter(
    VRLUserPreferences& groupe, bool separateTva, int16_t states, uint8_t sign, int16_t affectationId,
    int16_t month, int16_t year, uint8_t parts)
    : VRLUserAffectationFilterAddOn(groupe, affectationId),
      VRLUserBilanMonthDetailFilter(groupe, separateTva, states, sign, month, year, parts)
{
    SetAddOn(this);
}

// Both bases handle messages, so this override has to call each one; dropping the first call would
// leave the allocation name stale after a rename.
void VRLUserAffectationsAffectationMonthDetailFilter::ListenToMessage(CPBroadcaster* sender,
                                                                      FourCharCode messageClass,
                                                                      int32_t message, void* parameter)
{
    VRLUserAffectationFilterAddOn::ListenToMessage(sender, messageClass, message, parameter);
    VRLUserBilanMonthDetailFilter::ListenToMessage(sender, messageClass, message, parameter);
}

VRLUserAffectationsAffectationMonthsDetailFilter::VRLUserAffectationsAffectationMonthsDetailFilter(
    VRLUserPreferences& groupe, bool separateTva, int16_t states, uint8_t sign, int16_t affectationId,
    int16_t firstMonth, int16_t firstYear, int16_t lastMonth, int16_t lastYear, uint8_t parts)
    : VRLUserAffectationFilterAddOn(groupe, affectationId),
      VRLUserBilanMonthsDetailFilter(groupe, separateTva, states, sign, firstMonth, firstYear, lastMonth,
                                     lastYear, parts)
{
    SetAddOn(this);
}

void VRLUserAffectationsAffectationMonthsDetailFilter::ListenToMessage(CPBroadcaster* sender,
                                                                       FourCharCode messageClass,
                                                                       int32_t message, void* parameter)
{
    // The name is refreshed first, so whatever the month filter does in response already tests
    // against the new one.
    VRLUserAffectationFilterAddOn::ListenToMessage(sender, messageClass, message, parameter);
    VRLUserBilanMonthsDetailFilter::ListenToMessage(sender, messageClass, message, parameter);
}
