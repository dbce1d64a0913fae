#include "model/group/VRLUserAffectationsTotaux.h"

#include "model/account/AccountResourceSets.h"
#include "model/account/OperationRecord.h"
#include "model/group/GroupListSets.h"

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
    return GroupeAffectation(account, operation.affectationId);
}

int16_t VRLUserAffectationsTotaux::GetSousOperationResource(VRLCompte* account, const OperationRecord&,
                                                            const SousOperationRecord& splitLine)
{
    return GroupeAffectation(account, splitLine.affectationId);
}

int16_t VRLUserAffectationsTotaux::GroupeAffectation(VRLCompte* account, int16_t affectationId)
{
    CPResourceSet* groupe = GetResourceSet();
    if (affectationId == 0 || account == nullptr || groupe == nullptr)
        return 0;
    CPResourceSet& own = account->GetAffectationsSet();
    if (!own.Exists(affectationId))
        return 0;
    Str255 name;
    own.GetName(affectationId, name);
    return groupe->NameExists(name) ? groupe->IdByName(name) : 0;
}
