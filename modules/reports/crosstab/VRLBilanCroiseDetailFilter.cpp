/*
 * Decides which operations and split lines appear behind a cell of the cross balance. The add-on
 * classes test the category and allocation, while the months filters they are combined with
 * receive the period, states and sign. Each report filter inherits from both sides and registers
 * itself as its own add-on. Account filters compare ids directly; group filters go through the
 * group's records and keep the two names cached, reading them again when the record sets broadcast
 * a change.
 */
#include "modules/reports/crosstab/VRLBilanCroiseDetailFilter.h"

#include "foundation/CPResourceSet.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/OperationRecord.h"
#include "model/account/VRLCompte.h"
#include "model/group/GroupListSets.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/VRLUserPreferences.h"
#include "modules/common/VRLCompteModule.h"
#include "modules/reports/crosstab/VRLAffectationsDetailFilter.h"

namespace {

constexpr uint8_t kBothParts = 2;

} // namespace

// --- Account ---

VRLCompteBilanCroiseFilterAddOn::VRLCompteBilanCroiseFilterAddOn(VRLCompte& compte,
                                                                 const VRLBilanCroiseKeys& keys)
    : mAddOnCompte(compte), mKeys(keys)
{
}

void VRLCompteBilanCroiseFilterAddOn::AppendCriteriaText(Str255& text)
{
    // A key of 0 adds no text although it still filters: with category 5 and allocation 0 both
    // bound, the text names category 5 alone, yet Accepts also demands allocation 0.
    if (mKeys.byCategorie && mKeys.categorie != 0)
        AppendDetailCriterion(text, RecordNameOf(mAddOnCompte.GetCategoriesSet(), mKeys.categorie));
    if (mKeys.byAffectation && mKeys.affectation != 0)
        AppendDetailCriterion(text, RecordNameOf(mAddOnCompte.GetAffectationsSet(), mKeys.affectation));
}

bool VRLCompteBilanCroiseFilterAddOn::Accepts(int16_t categorie, int16_t affectation) const
{
    // A key left free accepts any id. Bound to category 5 with the allocation free, (5, 9) passes
    // and (0, 9) fails; with both free everything passes.
    return (!mKeys.byCategorie || categorie == mKeys.categorie) &&
           (!mKeys.byAffectation || affectation == mKeys.affectation);
}

bool VRLCompteBilanCroiseFilterAddOn::AcceptsOperation(VRLCompte&, int32_t, const OperationRecord& op)
{
    return Accepts(op.categoryId, op.affectationId);
}

// The parent operation's ids are ignored here: a split line is judged by its own, so one line of
// an operation can be accepted while its siblings and the operation's own part are not.
bool VRLCompteBilanCroiseFilterAddOn::AcceptsSousOperation(VRLCompte&, int32_t, const OperationRecord&,
                                                           int32_t, const SousOperationRecord& sous)
{
    return Accepts(sous.categoryId, sous.affectationId);
}

// --- Group ---

VRLUserBilanCroiseFilterAddOn::VRLUserBilanCroiseFilterAddOn(VRLUserPreferences& groupe,
                                                             const VRLBilanCroiseKeys& keys)
    : mAddOnGroupe(groupe), mKeys(keys)
{
    // Needs mAddOnGroupe and mKeys, both set in the initializer list. Later changes arrive through
    // the two sets listened to below.
    ReadNames();
    groupe.GetCategoriesSet().AddListener(this);
    groupe.GetAffectationsSet().AddListener(this);
}

void VRLUserBilanCroiseFilterAddOn::ReadNames()
{
    mCategorieName = RecordNameOf(mAddOnGroupe.GetCategoriesSet(), mKeys.categorie);
    mAffectationName = RecordNameOf(mAddOnGroupe.GetAffectationsSet(), mKeys.affectation);
}

void VRLUserBilanCroiseFilterAddOn::ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t,
                                                    void*)
{
    // The report filter forwards every message it gets, so both class and sender are checked.
    // Either set causes both names to be read again.
    if (messageClass == FourCharHi("RSRC") &&
        (sender == static_cast<CPBroadcaster*>(&mAddOnGroupe.GetCategoriesSet()) ||
         sender == static_cast<CPBroadcaster*>(&mAddOnGroupe.GetAffectationsSet())))
        ReadNames();
}

void VRLUserBilanCroiseFilterAddOn::AppendCriteriaText(Str255& text)
{
    if (mKeys.byCategorie && mKeys.categorie != 0)
        AppendDetailCriterion(text, mCategorieName);
    if (mKeys.byAffectation && mKeys.affectation != 0)
        AppendDetailCriterion(text, mAffectationName);
}

bool VRLUserBilanCroiseFilterAddOn::Accepts(VRLCompte& compte, int16_t categorie, int16_t affectation) const
{
    // An id means something only within its own set, so the group's set, key and cached name go
    // along with the account's set and id. The group's record 3 may well be record 12 of the
    // account.
    return (!mKeys.byCategorie ||
            MatchesGroupeRecord(mAddOnGroupe.GetCategoriesSet(), compte.GetCategoriesSet(), mKeys.categorie,
                                mCategorieName, categorie)) &&
           (!mKeys.byAffectation ||
            MatchesGroupeRecord(mAddOnGroupe.GetAffectationsSet(), compte.GetAffectationsSet(),
                                mKeys.affectation, mAffectationName, affectation));
}

bool VRLUserBilanCroiseFilterAddOn::AcceptsOperation(VRLCompte& compte, int32_t, const OperationRecord& op)
{
    return Accepts(compte, op.categoryId, op.affectationId);
}

bool VRLUserBilanCroiseFilterAddOn::AcceptsSousOperation(VRLCompte& compte, int32_t, const OperationRecord&,
                                                         int32_t, const SousOperationRecord& sous)
{
    return Accepts(compte, sous.categoryId, sous.affectationId);
}

// --- The report's filters: amounts with their VAT, each split line by itself ---

VRLCompteBilanCroiseDetailFilter::VRLCompteBilanCroiseDetailFilter(VRLCompteModule& module,
                                                                   const VRLBilanCroiseKeys& keys,
                                                                   int16_t states, uint8_t sign,
                                                                   int16_t firstMonth, int16_t firstYear,
                                                                   int16_t lastMonth, int16_t lastYear)
    : VRLCompteBilanCroiseFilterAddOn(*module.GetCompte(), keys),
      VRLCompteBilanMonthsDetailFilter(module, false, states, sign, firstMonth, firstYear, lastMonth,
                                       lastYear, kBothParts)
{
    // Done in the body, once both bases are built. Filter and add-on are one object and so share
    // one lifetime. The module must already have an account, since GetCompte() is dereferenced for
    // the first base.
    SetAddOn(this);
}

VRLUserBilanCroiseDetailFilter::VRLUserBilanCroiseDetailFilter(VRLUserPreferences& groupe,
                                                               const VRLBilanCroiseKeys& keys, int16_t states,
                                                               uint8_t sign, int16_t firstMonth,
                                                               int16_t firstYear, int16_t lastMonth,
                                                               int16_t lastYear)
    : VRLUserBilanCroiseFilterAddOn(groupe, keys),
      VRLUserBilanMonthsDetailFilter(groupe, false, states, sign, firstMonth, firstYear, lastMonth, lastYear,
                                     kBothParts)
{
    SetAddOn(this);
}

void VRLUserBilanCroiseDetailFilter::ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass,
                                                     int32_t message, void* parameter)
{
    // Both bases handle messages, so each is called by name. The add-on goes first, so that
    // whatever the months filter does in response finds the names already up to date.
    VRLUserBilanCroiseFilterAddOn::ListenToMessage(sender, messageClass, message, parameter);
    VRLUserBilanMonthsDetailFilter::ListenToMessage(sender, messageClass, message, parameter);
}
