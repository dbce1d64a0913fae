#include "modules/common/VRLDesktopAccountModuleServices.h"

#include "modules/common/VRLUserUserAssistant.h"

bool VRLDesktopAccountModuleServices::Offers(VRLAccountModule what) const
{
    switch (what) {
    case VRLAccountModule::kGroupSetup:
        return true;
    default:
        return false;
    }
}

// The group set-up assistant.

void VRLDesktopAccountModuleServices::RunGroupSetupAssistant()
{
    ::RunGroupSetupAssistant();
}
