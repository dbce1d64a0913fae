/*
 * Turns the allocations and categories of account records into the group's own ids, so that
 * several accounts add up in the same cells. Account and group number their records separately,
 * and the name is the only link between them. One class keys its cells by allocation alone, the
 * other by category as row and allocation as column. For both, KeySets names the sets the keys are
 * taken from, either the account's or the group's.
 */
#include "model/group/VRLUserAffectationsTotaux.h"

#include "model/account/AccountResourceSets.h"
#include "model/account/OperationRecord.h"
#include "model/group/GroupListSets.h"

int16_t GroupeNamesake(CPResourceSet* groupe, CPResourceSet& own, int16_t id)
{
    // Id 0 means no record, and an id absent from the account's set is treated alike.
    if (id == 0 || groupe == nullptr || !own.Exists(id))
        return 0;
    Str255 name;
    own.GetName(id, name);
    // If the account's record 12 and the group's record 3 share a name, 12 becomes 3. The
    // existence test keeps a missing name at 0.
    return groupe->NameExists(name) ? groupe->IdByName(name) : 0;
}

// The group must not be null: its allocations set is taken here by reference.
VRLUserAffectationsTotaux::VRLUserAffectationsTotaux(VRLUserPreferences* groupe)
    : VRLUserModuleOperationTotalizer_T<VRLOperationResTimeTotalizer>(groupe)
{
    SetModuleKind(kCompteKindBilan);
    SetResourceSet(&groupe->GetAffectationsSet());
}

// The listener parts leave the group, the accounts and the allocations set by themselves.
VRLUserAffectationsTotaux::~VRLUserAffectationsTotaux() = default;

int16_t VRLUserAffectationsTotaux::GetOperationResource(VRLCompte* account, const OperationRecord& operation)
{
    // The account's id has no meaning in the group's set, hence the translation; without an
    // account there is nothing to look it up in, and the result is 0.
    return account != nullptr ? Namesake(GetResourceSet(), account->GetAffectationsSet(), operation.affectationId)
                              : 0;
}

int16_t VRLUserAffectationsTotaux::GetSousOperationResource(VRLCompte* account, const OperationRecord&,
                                                            const SousOperationRecord& splitLine)
{
    // The split line's own allocation decides; that of the operation holding it is ignored.
    return account != nullptr ? Namesake(GetResourceSet(), account->GetAffectationsSet(), splitLine.affectationId)
                              : 0;
}

int VRLUserAffectationsTotaux::KeySets(VRLCompte* account, CPResourceSet* sets[2])
{
    sets[0] = account != nullptr ? &account->GetAffectationsSet() : GetResourceSet();
    // The result tells how many entries of sets were filled; sets[1] is left untouched here.
    return sets[0] != nullptr ? 1 : 0;
}

VRLUserBilanCroiseTotaux::VRLUserBilanCroiseTotaux(VRLUserPreferences* groupe)
    : VRLUserModuleOperationTotalizer_T<VRLOperation2ResTotalizer>(groupe),
      mCategories(&groupe->GetCategoriesSet()), mAffectations(&groupe->GetAffectationsSet())
{
    SetModuleKind(kCompteKindBilan);
    // Rows first, then columns; GetOperationRow and GetOperationColumn translate into these same
    // two sets.
    SetResourceSets(mCategories, mAffectations);
}

VRLUserBilanCroiseTotaux::~VRLUserBilanCroiseTotaux() = default;

int16_t VRLUserBilanCroiseTotaux::GetOperationRow(VRLCompte* account, const OperationRecord& operation)
{
    return account != nullptr ? Namesake(mCategories, account->GetCategoriesSet(), operation.categoryId) : 0;
}

int16_t VRLUserBilanCroiseTotaux::GetOperationColumn(VRLCompte* account, const OperationRecord& operation)
{
    return account != nullptr ? Namesake(mAffectations, account->GetAffectationsSet(), operation.affectationId)
                              : 0;
}

int16_t VRLUserBilanCroiseTotaux::GetSousOperationRow(VRLCompte* account, const OperationRecord&,
                                                      const SousOperationRecord& splitLine)
{
    // A split line brings its own category and allocation, so one operation can feed several
    // cells.
    return account != nullptr ? Namesake(mCategories, account->GetCategoriesSet(), splitLine.categoryId) : 0;
}

int16_t VRLUserBilanCroiseTotaux::GetSousOperationColumn(VRLCompte* account, const OperationRecord&,
                                                         const SousOperationRecord& splitLine)
{
    return account != nullptr ? Namesake(mAffectations, account->GetAffectationsSet(), splitLine.affectationId)
                              : 0;
}

int VRLUserBilanCroiseTotaux::KeySets(VRLCompte* account, CPResourceSet* sets[2])
{
    // Both branches keep categories in slot 0 and allocations in slot 1, matching the row and
    // column order given to SetResourceSets.
    if (account != nullptr) {
        sets[0] = &account->GetCategoriesSet();
        sets[1] = &account->GetAffectationsSet();
        return 2;
    }
    sets[0] = mCategories;
    sets[1] = mAffectations;
    return 2;
}
