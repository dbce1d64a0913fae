/*
 * Passes the account's requests for windows and assistants on to the functions that run them,
 * keeping no state and returning their results unchanged. Offers tells callers beforehand which of
 * these requests can be met.
 */
#include "modules/common/VRLDesktopAccountModuleServices.h"

#include "modules/common/VRLCompteConvertDeviseAssistant.h"
#include "modules/common/VRLComptePropertiesWindow.h"
#include "modules/common/VRLDizoroDetupUserAssistant.h"
#include "modules/common/VRLHistoriqueAssistant.h"
#include "modules/common/VRLNewCompteUserAssistant.h"
#include "modules/common/VRLUserUserAssistant.h"

// A value without a case here is reported as not offered, so a new module needs both its method
// and its case.
bool VRLDesktopAccountModuleServices::Offers(VRLAccountModule what) const
{
    switch (what) {
    case VRLAccountModule::kProperties:
    case VRLAccountModule::kGroupSetup:
    case VRLAccountModule::kHistorique:
    case VRLAccountModule::kConvertDevise:
    case VRLAccountModule::kNewCompte:
    case VRLAccountModule::kCompteSetup:
    case VRLAccountModule::kParams:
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

void VRLDesktopAccountModuleServices::ShowParamsDialog(VRLCompte& account)
{
    RunCompteParamsDialog(account);
}

// The group set-up assistant.

void VRLDesktopAccountModuleServices::RunGroupSetupAssistant()
{
    ::RunGroupSetupAssistant();
}

bool VRLDesktopAccountModuleServices::RunHistoriqueAssistant()
{
    // The leading :: picks the free function. Without it the name would mean this method, which
    // would call itself without end; the same holds for the other calls written this way.
    return ::RunHistoriqueAssistant();
}

bool VRLDesktopAccountModuleServices::RunCompteConvertDeviseAssistant(VRLCompte& account,
                                                                      VRLConvertDeviseChoice& choice)
{
    return ::RunCompteConvertDeviseAssistant(account, choice);
}

bool VRLDesktopAccountModuleServices::RunNewCompteAssistant(VRLCompte*& made)
{
    // The pointer is passed by reference, so the assistant can hand back the account through it.
    return ::RunNewCompteAssistant(made);
}

bool VRLDesktopAccountModuleServices::RunDizoroDetupAssistant(VRLCompte& account)
{
    return ::RunDizoroDetupAssistant(account);
}
