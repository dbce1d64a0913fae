#include "app/VRLMFCCompte.h"

#include "app/VRLMFCCompteList.h"
#include "app/VRLMFCCompteNotes.h"
#include "app/VRLMFCCompteReleves.h"
#include "app/VRLMFCCompteTitres.h"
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

// The statements, securities and notes windows; the account deletes them with its other modules.
void VRLMFCCompte::OpenRelevesModule()
{
    OpenModuleOfKind(GetRelevesModule(), true, [this](bool first) { new VRLMFCCompteReleves(this, first); });
}

void VRLMFCCompte::OpenTitresModule()
{
    OpenModuleOfKind(GetTitresModule(), false, [this](bool) { new VRLMFCCompteTitres(this); });
}

void VRLMFCCompte::OpenNotesModule()
{
    OpenModuleOfKind(GetNotesModule(), false, [this](bool) { new VRLMFCCompteNotes(this); });
}

namespace {

struct AccountWindowCommand {
    int32_t command;
    void (VRLCompte::*open)();
};

constexpr AccountWindowCommand kAccountWindowCommands[] = {
    {kCmdReleves, &VRLCompte::OpenRelevesModule},
    {kCmdPortefeuille, &VRLCompte::OpenTitresModule},
    {kCmdNotes, &VRLCompte::OpenNotesModule},
};

const AccountWindowCommand* FindAccountWindowCommand(int32_t command)
{
    for (const AccountWindowCommand& entry : kAccountWindowCommands)
        if (entry.command == command)
            return &entry;
    return nullptr;
}

} // namespace

bool VRLMFCCompte::FindCommandStatus(int32_t command, bool* enabled, bool* checked)
{
    if (FindAccountWindowCommand(command) != nullptr) {
        if (enabled != nullptr)
            *enabled = true;
        return true;
    }
    if (command == kCmdListe) {
        if (enabled != nullptr)
            *enabled = true;
        return true;
    }
    return VRLWinCompte::FindCommandStatus(command, enabled, checked);
}

bool VRLMFCCompte::ObeyCommand(int32_t command)
{
    if (const AccountWindowCommand* entry = FindAccountWindowCommand(command)) {
        (this->*entry->open)();
        return true;
    }
    if (command == kCmdListe) {
        OpenListModule(0);
        return true;
    }
    return VRLWinCompte::ObeyCommand(command);
}
