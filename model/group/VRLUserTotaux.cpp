#include "model/group/VRLUserTotaux.h"

#include "model/group/VRLUserPreferences.h"
#include "model/group/VRLUserTitresSet.h"

VRLUserTotaux::VRLUserTotaux(VRLUserPreferences& group) : mGroup(group) {}

VRLUserTotaux::~VRLUserTotaux() = default;

void VRLUserTotaux::AttachGroupe()
{
    mAttached = true;
}

CPResourceSet* VRLUserTotaux::GetCategoriesSet()
{
    return nullptr;
}

CPResourceSet* VRLUserTotaux::GetAffectationsSet()
{
    return nullptr;
}

CPResourceSet* VRLUserTotaux::GetModesSet()
{
    return nullptr;
}

VRLUserPostesSet* VRLUserTotaux::GetPostesSet()
{
    return nullptr;
}

VRLSelectionMaskSet* VRLUserTotaux::GetFiltersSet()
{
    return nullptr;
}

CPResourceSet* VRLUserTotaux::GetFilterSheetsSet()
{
    return nullptr;
}

CPResourceSet* VRLUserTotaux::GetTitresSet()
{
    return &mGroup.GetTitresSet();
}

void VRLUserTotaux::UpdateSoldes() {}

void VRLUserTotaux::AccumulateTitreOperation(VRLCompte*, int16_t, int32_t, uint8_t, bool, double, double,
                                             bool)
{
}
