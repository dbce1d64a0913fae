/*
 * Holds the one set of module services the program uses and the base behaviour that offers
 * nothing. Callers go through GetAccountModuleServices, which answers the installed services or
 * the headless ones.
 */
#include "model/account/VRLAccountModuleServices.h"

namespace {

VRLAccountModuleServices* sInstalled = nullptr;

VRLAccountModuleServices& HeadlessServices()
{
    // Built at the first call and kept until the program ends.
    static VRLAccountModuleServices headless;
    return headless;
}

} // namespace

bool VRLAccountModuleServices::Offers(VRLAccountModule) const
{
    return false;
}

void VRLAccountModuleServices::ShowAccountProperties(VRLCompte&, const CPPrefsPaneRequest*) {}

void VRLAccountModuleServices::ShowParamsDialog(VRLCompte&) {}

void VRLAccountModuleServices::RunGroupSetupAssistant() {}

bool VRLAccountModuleServices::RunDizoroDetupAssistant(VRLCompte&)
{
    return false;
}

bool VRLAccountModuleServices::RunHistoriqueAssistant()
{
    return false;
}

bool VRLAccountModuleServices::RunCompteConvertDeviseAssistant(VRLCompte&, VRLConvertDeviseChoice&)
{
    return false;
}

bool VRLAccountModuleServices::RunNewCompteAssistant(VRLCompte*& made)
{
    // Cleared so that the caller never reads an account left from before.
    made = nullptr;
    return false;
}

VRLAccountModuleServices* SetAccountModuleServices(VRLAccountModuleServices* services)
{
    // Null when none was installed; passing the answer back later restores that state.
    VRLAccountModuleServices* previous = sInstalled;
    sInstalled = services;
    return previous;
}

VRLAccountModuleServices& GetAccountModuleServices()
{
    return sInstalled != nullptr ? *sInstalled : HeadlessServices();
}
