#include "app/VRLMFCUserPreferences.h"

#include "app/VRLMFCDetail.h"
#include "model/totals/VRLSelectionMask.h"
#include "modules/reports/VRLUserDetailFilter.h"

#include "app/VRLMFCApp.h"
#include "app/VRLMFCCompte.h"
#include "app/VRLMFCFiltres.h"
#include "app/VRLMFCLivreDizorod.h"
#include "app/VRLMFCUserBilan.h"
#include "app/VRLMFCUserDizorod.h"
#include "app/calendar/VRLMFCUserEcheancier.h"
#include "app/devises/VRLCurrencyRatesSource.h"
#include "app/devises/VRLUserDevisesUpdateAssistant.h"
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

void VRLMFCUserPreferences::OpenEcheancierModule()
{
    auto* registered = dynamic_cast<VRLUserEcheancier*>(GetModuleSlot(GroupeModuleSlot::kEcheancier));
    // The group owns each schedule through its dependants.
    OpenModuleOfKind(registered, true, [this](bool first) { new VRLMFCUserEcheancier(this, first); });
}

void VRLMFCUserPreferences::OpenBilanModule(int32_t subReport)
{
    if (subReport < 0 || subReport > 3)
        return;
    // The accounts ticked for the balances are offered to open first.
    VRLWinUserPreferences::OpenBilanModule(subReport);
    const auto kind = uint8_t(subReport);
    OpenModuleOfKind(dynamic_cast<VRLUserBilan*>(GetBilanModule(kind)), true, [this, kind](bool first) {
        if (kind == 0)
            new VRLMFCUserBilan(this, first);
        else
            new VRLMFCUserSubBilan(this, kind, first);
    });
}

void VRLMFCUserPreferences::OpenFiltresModule()
{
    VRLWinUserPreferences::OpenFiltresModule();
    OpenModuleOfKind(dynamic_cast<VRLUserFiltres*>(GetFiltresModule()), true,
                     [this](bool first) { new VRLMFCUserFiltres(this, first); });
}

void VRLMFCUserPreferences::DoLivreDizorod()
{
    RunLivreDizorodCommand(*this);
}

namespace {

constexpr int32_t kCmdBilanGlobal = 2012;
constexpr int32_t kCmdFiltresGlobaux = 2013;
constexpr int32_t kCmdBilanGlobalDepenses = 2017;
constexpr int32_t kCmdBilanGlobalEpargne = 2019;

} // namespace

bool VRLMFCUserPreferences::FindCommandStatus(int32_t command, bool* enabled, bool* checked)
{
    // The rate update waits for a rates source that can download.
    if (command == kCmdDevisesUpdate) {
        if (enabled != nullptr)
            *enabled = GetCurrencyRatesSource().IsAvailable();
        return true;
    }
    if (command == kCmdSendSoldes || command == kCmdEcheancier || command == kCmdBilanGlobal ||
        command == kCmdFiltresGlobaux ||
        (command >= kCmdBilanGlobalDepenses && command <= kCmdBilanGlobalEpargne)) {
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
    if (command == kCmdEcheancier) {
        OpenEcheancierModule();
        return true;
    }
    if (command == kCmdDevisesUpdate) {
        if (GetCurrencyRatesSource().IsAvailable())
            RunDevisesUpdateCommand(*this);
        return true;
    }
    return VRLWinUserPreferences::ObeyCommand(command) ||
           (TheContainer != nullptr && TheContainer->ObeyCommand(command));
}

bool VRLMFCUserPreferences::OpenDetailWithMask(const VRLSelectionMask& mask, const Str255& title, bool detailForm)
{
    Handle criteria = nullptr;
    mask.EncodeWithGroupeSets(criteria, *this);
    if (criteria == nullptr)
        return false;
    VRLDetailFilter* filter = nullptr;
    if (detailForm)
        filter = new VRLUserDetailDetailFilter(*this, kCompteKindSearch, criteria, title);
    else
        filter = new VRLUserFindDetailFilter(*this, kCompteKindSearch, criteria, title);
    return OpenUserDetailModule(*this, filter, 1, nullptr, true) != nullptr;
}
