#include "modules/common/VRLDesktopAccountModuleServices.h"

#include "modules/common/VRLComptePropertiesWindow.h"

bool VRLDesktopAccountModuleServices::Offers(VRLAccountModule what) const
{
    switch (what) {
    case VRLAccountModule::kProperties:
        return true;
    default:
        return false;
    }
}

// The account's properties window.

void VRLDesktopAccountModuleServices::ShowAccountProperties(VRLCompte& account,
                                                            const CPPrefsPaneRequest* request)
{
    RunComptePropertiesWindow(account, request);
}
