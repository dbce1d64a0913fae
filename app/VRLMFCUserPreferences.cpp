#include "app/VRLMFCUserPreferences.h"

#include "app/VRLMFCApp.h"
#include "app/VRLMFCUserDizorod.h"
#include "app/mail/VRLUserSendSoldesAssistant.h"
#include "modules/common/VRLUserModuleCreatorObject.h"

VRLMFCUserPreferences::VRLMFCUserPreferences(VRLGlobalPreferences* settings, const CPFileSpec& file)
    : VRLWinUserPreferences(settings, file)
{
    CurrentGroupe = this;
}

VRLCompte* VRLMFCUserPreferences::OpenCompteFile(const CPFileSpec& file)
{
    if (TheApp == nullptr)
        return nullptr;
    VRLCompte* document = nullptr;
    TheApp->OpenCompte(file, document);
    return document;
}

VRLMFCUserDizorod* VRLMFCUserPreferences::GetUserDizorod()
{
    return dynamic_cast<VRLMFCUserDizorod*>(GetModuleSlot(GroupeModuleSlot::kDizorod));
}

void VRLMFCUserPreferences::ShowUserDizorod()
{
    if (VRLMFCUserDizorod* overview = GetUserDizorod()) {
        if (VRLMFCUserDizorodWindow* frame = overview->GetFrame())
            frame->ShowAndActivate();
        return;
    }
    // The group owns it through its dependants and its registry slot.
    new VRLMFCUserDizorod(this);
}

bool VRLMFCUserPreferences::MakeModuleCreator(CPModelObjectPtr& node)
{
    node = CPModelObjectPtr(new VRLUserModuleCreatorObject(*this));
    return true;
}

bool VRLMFCUserPreferences::FindCommandStatus(int32_t command, bool* enabled, bool* checked)
{
    if (command == kCmdSendSoldes) {
        if (enabled != nullptr)
            *enabled = true;
        return true;
    }
    return VRLWinUserPreferences::FindCommandStatus(command, enabled, checked) ||
           (TheContainer != nullptr && TheContainer->FindCommandStatus(command, enabled, checked));
}

bool VRLMFCUserPreferences::ObeyCommand(int32_t command)
{
    if (command == kCmdSendSoldes) {
        RunSendSoldesCommand(*this);
        return true;
    }
    return VRLWinUserPreferences::ObeyCommand(command) ||
           (TheContainer != nullptr && TheContainer->ObeyCommand(command));
}
