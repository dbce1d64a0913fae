#include "modules/common/VRLUserModuleCreatorObject.h"

#include "model/group/VRLUserPreferences.h"
#include "modules/common/VRLModule.h"

VRLUserModuleCreatorObject::VRLUserModuleCreatorObject(VRLUserPreferences& groupe)
    : CPTempModelObject(groupe, kModuleClass), mGroupe(groupe)
{
}

int32_t VRLUserModuleCreatorObject::GetClassCode()
{
    return kModuleClass;
}
