#include "app/VRLMFCCompte.h"

#include "app/VRLMFCCompteList.h"
#include "model/account/VRLCompteRegister.h"

#include "foundation/SystemUtilities.h"
#include "model/group/VRLUserPreferences.h"
#include "ui/views/CPWindowOwner.h"

void OpenModuleOfKind(CPWindowOwner* recorded, bool multipleKind,
                      const std::function<void(bool first)>& build)
{
    const bool shift = (GetModifierKeys() & kModifierShift) != 0;
    if (recorded != nullptr && !(multipleKind && shift)) {
        recorded->ShowWindow();
        return;
    }
    build(recorded == nullptr);
}

VRLMFCCompte::VRLMFCCompte(const CPFileSpec& file) : VRLWinCompte(CurrentGroupe, file, false) {}

// The storage layer deletes the modules (and stores their windows' places) before it frees
// the record sets they write to.
VRLMFCCompte::~VRLMFCCompte() = default;

void VRLMFCCompte::OpenListModule(int32_t operationNumber)
{
    if (GetListModule() == nullptr)
        new VRLMFCCompteList(this); // the account deletes it with its other modules
    else
        GetListModule()->ShowWindow();
    if (operationNumber > 0 && GetRegister() != nullptr)
        GetRegister()->SelectOperationRow(operationNumber);
}

bool VRLMFCCompte::FindCommandStatus(int32_t command, bool* enabled, bool* checked)
{
    if (command == kCmdListe) {
        if (enabled != nullptr)
            *enabled = true;
        return true;
    }
    return VRLWinCompte::FindCommandStatus(command, enabled, checked);
}

bool VRLMFCCompte::ObeyCommand(int32_t command)
{
    if (command == kCmdListe) {
        OpenListModule(0);
        return true;
    }
    return VRLWinCompte::ObeyCommand(command);
}
