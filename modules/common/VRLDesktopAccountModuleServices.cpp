#include "modules/common/VRLDesktopAccountModuleServices.h"

#include "modules/common/VRLCompteConvertDeviseAssistant.h"
#include "modules/common/VRLHistoriqueAssistant.h"

bool VRLDesktopAccountModuleServices::Offers(VRLAccountModule what) const
{
    switch (what) {
    case VRLAccountModule::kHistorique:
    case VRLAccountModule::kConvertDevise:
        return true;
    default:
        return false;
    }
}

bool VRLDesktopAccountModuleServices::RunHistoriqueAssistant()
{
    return ::RunHistoriqueAssistant();
}

bool VRLDesktopAccountModuleServices::RunCompteConvertDeviseAssistant(VRLCompte& account,
                                                                      VRLConvertDeviseChoice& choice)
{
    return ::RunCompteConvertDeviseAssistant(account, choice);
}
