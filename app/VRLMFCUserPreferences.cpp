/*
 * Connects the group document to its windows and commands. ObeyCommand and FindCommandStatus
 * answer some commands here, then ask the base class, and ask TheContainer only if that declines.
 * The methods that open a report window look up the registered module and pass it to
 * OpenModuleOfKind with a lambda that builds a new one; several run the base class step first,
 * which may offer accounts to open. The objects built with new are not kept here, since the group
 * owns them through its dependants.
 */
#include "app/VRLMFCUserPreferences.h"

#include "app/VRLMFCDetail.h"
#include "model/totals/VRLSelectionMask.h"
#include "modules/reports/VRLUserDetailFilter.h"

#include "app/VRLMFCApp.h"
#include "app/VRLMFCCompte.h"
#include "app/VRLMFCFiltres.h"
#include "app/VRLMFCLivreDizorod.h"
#include "app/VRLMFCCompteAffectations.h"
#include "app/VRLMFCCompteBilanCroise.h"
#include "app/VRLMFCUserBilan.h"
#include "app/VRLMFCUserBudget.h"
#include "app/VRLMFCUserDizorod.h"
#include "app/VRLMFCUserSoldes.h"
#include "app/VRLMFCUserTitres.h"
#include "app/VRLMFCUserTresor.h"
#include "app/calendar/VRLMFCUserEcheancier.h"
#include "app/devises/VRLCurrencyRatesSource.h"
#include "app/devises/VRLUserDevisesUpdateAssistant.h"
#include "app/mail/VRLUserSendSoldesAssistant.h"
#include "modules/common/VRLUserModuleCreatorObject.h"

VRLMFCUserPreferences::VRLMFCUserPreferences(VRLGlobalPreferences* settings, const CPFileSpec& file)
    : VRLWinUserPreferences(settings, file)
{
    // Building a group makes it the current one at once, so a group built later replaces an
    // earlier one in this global.
    CurrentGroupe = this;
}

VRLCompte* VRLMFCUserPreferences::OpenCompteFile(const CPFileSpec& file)
{
    // The result is null both without an application object and when OpenCompte leaves the
    // document unset, so callers have to test it.
    if (TheApp == nullptr)
        return nullptr;
    VRLCompte* document = nullptr;
    TheApp->OpenCompte(file, document);
    return document;
}

VRLMFCUserDizorod* VRLMFCUserPreferences::GetUserDizorod()
{
    // The cast gives null for an empty slot as well as for a module of another class, and callers
    // treat both as having no overview.
    return dynamic_cast<VRLMFCUserDizorod*>(GetModuleSlot(GroupeModuleSlot::kDizorod));
}

void VRLMFCUserPreferences::ShowUserDizorod()
{
    // An overview found in the slot ends the call even when it has no frame to show, so a second
    // one is never built beside it.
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
    // The cast goes to the general schedule class, not the desktop one. The flag the lambda
    // receives is passed unchanged to the new window and tells it whether it is the group's own or
    // a further one.
    auto* registered = dynamic_cast<VRLUserEcheancier*>(GetModuleSlot(GroupeModuleSlot::kEcheancier));
    // The group owns each schedule through its dependants.
    OpenModuleOfKind(registered, true, [this](bool first) { new VRLMFCUserEcheancier(this, first); });
}

// "Trésorerie globale" (2011): the marked accounts offered to open, then the group's own window
// forward, or with Shift one more window the group does not keep.
void VRLMFCUserPreferences::OpenTresorModule()
{
    // The slot is read only after the base class step has finished, so the lookup sees the group
    // as that step left it.
    VRLWinUserPreferences::OpenTresorModule();
    OpenModuleOfKind(dynamic_cast<VRLUserTresor*>(GetModuleSlot(GroupeModuleSlot::kTresor)), true,
                     [this](bool first) { new VRLMFCUserTresor(this, first); });
}

void VRLMFCUserPreferences::OpenBilanModule(int32_t subReport)
{
    // A number outside 0 to 3 is dropped before the base class step, so no accounts are offered
    // for a report that does not exist. The check also makes the narrowing to uint8_t below
    // lossless.
    if (subReport < 0 || subReport > 3)
        return;
    // The accounts ticked for the balances are offered to open first.
    VRLWinUserPreferences::OpenBilanModule(subReport);
    // The lambda captures kind by value. Kind 0 builds the overall balance window, while kinds 1
    // to 3 share one class that is told which of them it shows.
    const auto kind = uint8_t(subReport);
    OpenModuleOfKind(dynamic_cast<VRLUserBilan*>(GetBilanModule(kind)), true, [this, kind](bool first) {
        if (kind == 0)
            new VRLMFCUserBilan(this, first);
        else
            new VRLMFCUserSubBilan(this, kind, first);
    });
}

void VRLMFCUserPreferences::OpenBudgetModule()
{
    // The accounts ticked for the budget are offered to open first.
    VRLWinUserPreferences::OpenBudgetModule();
    OpenModuleOfKind(dynamic_cast<VRLUserBudget*>(GetBudgetModule()), true,
                     [this](bool first) { new VRLMFCUserBudget(this, first); });
}

void VRLMFCUserPreferences::OpenAffectationsModule()
{
    VRLWinUserPreferences::OpenAffectationsModule();
    OpenModuleOfKind(dynamic_cast<VRLUserAffectations*>(GetModuleSlot(GroupeModuleSlot::kAffectations)), true,
                     [this](bool first) { new VRLMFCUserAffectations(this, first); });
}

void VRLMFCUserPreferences::OpenBilanCroiseModule()
{
    VRLWinUserPreferences::OpenBilanCroiseModule();
    OpenModuleOfKind(dynamic_cast<VRLUserBilanCroise*>(GetModuleSlot(GroupeModuleSlot::kBilanCroise)), true,
                     [this](bool first) { new VRLMFCUserBilanCroise(this, first); });
}

void VRLMFCUserPreferences::OpenSoldesModule()
{
    // No base class step comes before this one, unlike the portfolio and the filters, so the
    // window opens without offering accounts.
    OpenModuleOfKind(dynamic_cast<VRLUserSoldes*>(GetSoldesModule()), true,
                     [this](bool first) { new VRLMFCUserSoldes(this, first); });
}

void VRLMFCUserPreferences::OpenTitresModule()
{
    VRLWinUserPreferences::OpenTitresModule();
    OpenModuleOfKind(dynamic_cast<VRLUserTitres*>(GetTitresModule()), true,
                     [this](bool first) { new VRLMFCUserTitres(this, first); });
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
constexpr int32_t kCmdBudget = 2016;
constexpr int32_t kCmdAffectationsGlobal = 2026;
constexpr int32_t kCmdBilanCroiseGlobal = 2027;

} // namespace

bool VRLMFCUserPreferences::FindCommandStatus(int32_t command, bool* enabled, bool* checked)
{
    // The rate update waits for a rates source that can download.
    if (command == kCmdDevisesUpdate) {
        // The return value says that the command is known here, and *enabled whether it can run
        // now. Without an available source the update is therefore reported as known but disabled,
        // and the base class is not asked. Either pointer may be null when the caller does not
        // want that answer.
        if (enabled != nullptr)
            *enabled = GetCurrencyRatesSource().IsAvailable();
        return true;
    }
    if (command == kCmdOpenUserTresor) {
        if (enabled != nullptr)
            *enabled = true;
        return true;
    }
    // The closing range covers 2017 to 2019, including 2018, which has no constant of its own.
    // These branches never write *checked, so it keeps the value the caller gave it.
    if (command == kCmdSendSoldes || command == kCmdEcheancier || command == kCmdBilanGlobal ||
        command == kCmdBudget || command == kCmdAffectationsGlobal || command == kCmdBilanCroiseGlobal ||
        command == kCmdSoldeGlobal || command == kCmdPortefeuilleGlobal ||
        command == kCmdFiltresGlobaux ||
        (command >= kCmdBilanGlobalDepenses && command <= kCmdBilanGlobalEpargne)) {
        if (enabled != nullptr)
            *enabled = true;
        return true;
    }
    // The container is asked only when the base class returns false, and a missing container
    // counts as a command nobody knows.
    return VRLWinUserPreferences::FindCommandStatus(command, enabled, checked) ||
           (TheContainer != nullptr && TheContainer->FindCommandStatus(command, enabled, checked));
}

bool VRLMFCUserPreferences::ObeyCommand(int32_t command)
{
    // Only four commands are carried out here. The balances, budget, filters and other entries
    // reported as enabled in FindCommandStatus go to the base class first.
    if (command == kCmdSendSoldes) {
        RunSendSoldesCommand(*this);
        return true;
    }
    if (command == kCmdEcheancier) {
        OpenEcheancierModule();
        return true;
    }
    if (command == kCmdOpenUserTresor) {
        OpenTresorModule();
        return true;
    }
    if (command == kCmdDevisesUpdate) {
        // Availability is tested again because a command can arrive without its status having been
        // asked. The command counts as handled even when no update runs, so it does not travel on
        // to the container.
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
    // The mask is encoded against this group's record sets. A handle still null afterwards ends
    // the call with false before a filter is built.
    mask.EncodeWithGroupeSets(criteria, *this);
    if (criteria == nullptr)
        return false;
    // The flag only picks the filter class. Both classes take the same arguments, so the detail
    // module is opened the same way, and the result tells whether a window came of it.
    VRLDetailFilter* filter = nullptr;
    if (detailForm)
        filter = new VRLUserDetailDetailFilter(*this, kCompteKindSearch, criteria, title);
    else
        filter = new VRLUserFindDetailFilter(*this, kCompteKindSearch, criteria, title);
    return OpenUserDetailModule(*this, filter, 1, nullptr, true) != nullptr;
}
