// The group's commands: the "Groupe" menu, the preferences, the save commands and the openers
// of the group modules, from one table.

#include "foundation/CPDialogServices.h"
#include "foundation/Str255.h"
#include "model/account/VRLAccountModuleServices.h"
#include "model/group/VRLContainer.h"
#include "model/group/VRLUserPreferences.h"
#include "model/group/GroupFilterSets.h"
#include "model/group/VRLUserRecordSets.h"
#include "model/account/VRLEditDialogServices.h"
#include "model/totals/VRLSelectionMask.h"
#include "foundation/SystemUtilities.h"

namespace {

constexpr int16_t kQuestionsList = 353;
constexpr int16_t kTextOpenTresor = 69;  // 35369
constexpr int16_t kTextOpenBilans = 70;  // 35370
constexpr int16_t kTextOpenFiltres = 71; // 35371
constexpr int16_t kTextOpenTitres = 72;  // 35372
constexpr int16_t kTextOpenBudget = 73;  // 35373
constexpr int16_t kDialogTitlesList = 406;
constexpr int16_t kTextChangeReference = 8; // 40608
constexpr int16_t kTextGlobalDetail = 7;     // 40607 "Détail global"
constexpr int16_t kPanesTitlesList = 375;
constexpr int16_t kTextCustomDetail = 15; // 37515 "personnalisé"

// kNotEuro: enabled while the reference currency is not the euro; kSetupAssistant: while the
// installed windows offer the group set-up assistant.
enum class GroupeCommandState : uint8_t { kEnabled, kDisabled, kNotEuro, kSetupAssistant, kDetail };

struct GroupeCommand {
    int32_t command;
    GroupeCommandState state;
    bool handledOnObey;
    void (*run)(VRLUserPreferences&);
};

// The backup and the two converted copies show their failures here. After a converted copy the
// group may have been replaced by the copy: nothing of it is touched once the body returns.
template <void (VRLUserPreferences::*Body)()> void RunShowingFailures(VRLUserPreferences& groupe)
{
    try {
        (groupe.*Body)();
    } catch (...) {
        ShowCaughtFailure(true);
    }
}

// The model answers disabled the commands whose windows belong to the desktop layer: the schedule
// (2009), the group's report windows (2010 to 2013, 2015 to 2019, 2026, 2027) and the rate update
// (2021). The desktop's group (VRLMFCUserPreferences::FindCommandStatus) answers them first and
// enables them, the rate update only while a rates source can download; without it (the storage
// layer alone, tests, the sync engine) they stay disabled. The detail (2014, 2020) is enabled
// while a detail window can open. 1034 (an account's command), 57603 and 57604 stay disabled.
constexpr GroupeCommand kCommands[] = {
    {1027, GroupeCommandState::kEnabled, true,
     RunShowingFailures<&VRLUserPreferences::ChangeReferenceDevise>},
    {1033, GroupeCommandState::kNotEuro, true, RunShowingFailures<&VRLUserPreferences::ConvertGroupeToEuro>},
    {1034, GroupeCommandState::kDisabled, true, nullptr},
    {2002, GroupeCommandState::kEnabled, true, [](VRLUserPreferences& g) { g.RunPreferencesDialog(0); }},
    {2004, GroupeCommandState::kSetupAssistant, true,
     [](VRLUserPreferences&) { GetAccountModuleServices().RunGroupSetupAssistant(); }},
    {2009, GroupeCommandState::kDisabled, true, nullptr},
    {2010, GroupeCommandState::kDisabled, true, [](VRLUserPreferences& g) { g.OpenSoldesModule(); }},
    {2011, GroupeCommandState::kDisabled, true, [](VRLUserPreferences& g) { g.OpenTresorModule(); }},
    {2012, GroupeCommandState::kDisabled, true, [](VRLUserPreferences& g) { g.OpenBilanModule(0); }},
    {2013, GroupeCommandState::kDisabled, true, [](VRLUserPreferences& g) { g.OpenFiltresModule(); }},
    {2014, GroupeCommandState::kDetail, true, [](VRLUserPreferences& g) { g.OpenGlobalDetail(); }},
    {2015, GroupeCommandState::kDisabled, true, [](VRLUserPreferences& g) { g.OpenTitresModule(); }},
    {2016, GroupeCommandState::kDisabled, true, [](VRLUserPreferences& g) { g.OpenBudgetModule(); }},
    {2017, GroupeCommandState::kDisabled, true, [](VRLUserPreferences& g) { g.OpenBilanModule(1); }},
    {2018, GroupeCommandState::kDisabled, true, [](VRLUserPreferences& g) { g.OpenBilanModule(2); }},
    {2019, GroupeCommandState::kDisabled, true, [](VRLUserPreferences& g) { g.OpenBilanModule(3); }},
    {2020, GroupeCommandState::kDetail, true, [](VRLUserPreferences& g) { g.OpenGlobalSearch(); }},
    {2021, GroupeCommandState::kDisabled, true, nullptr},
    {2026, GroupeCommandState::kDisabled, true, [](VRLUserPreferences& g) { g.OpenAffectationsModule(); }},
    {2027, GroupeCommandState::kDisabled, true, [](VRLUserPreferences& g) { g.OpenBilanCroiseModule(); }},
    {2028, GroupeCommandState::kEnabled, true, [](VRLUserPreferences& g) { g.ShowUserDizorod(); }},
    {2150, GroupeCommandState::kEnabled, true, RunShowingFailures<&VRLUserPreferences::DoLivreDizorod>},
    {57603, GroupeCommandState::kDisabled, false, nullptr},
    {57604, GroupeCommandState::kDisabled, false, nullptr},
    {57611, GroupeCommandState::kEnabled, true, RunShowingFailures<&VRLUserPreferences::BackupGroupe>},
    {99999, GroupeCommandState::kEnabled, true, [](VRLUserPreferences& g) { g.RunPreferencesDialog(0); }},
};

const GroupeCommand* FindGroupeCommand(int32_t command)
{
    for (const GroupeCommand& entry : kCommands)
        if (entry.command == command)
            return &entry;
    return nullptr;
}

// The accounts ticked for the kind that are closed are opened when the user agrees.
void OfferToOpenDizorod(VRLUserPreferences& groupe, uint8_t kind, int16_t question)
{
    // A window opened again over the group read again after a refusal asks nothing: the
    // accounts the person had open are opened again by themselves.
    if (groupe.AreDizorodOfKindOpen(kind) || VRLUserPreferences::sReadingAgain)
        return;
    if (AskYesNoById(kQuestionsList, question))
        groupe.OpenDizorodOfKind(kind);
}

} // namespace

bool VRLUserPreferences::FindCommandStatus(int32_t command, bool* enabled, bool*)
{
    const GroupeCommand* entry = FindGroupeCommand(command);
    if (entry == nullptr)
        return false;
    if (command == 1027)
        SetMenuItemText(command, Str255::FromStringTable(kDialogTitlesList, kTextChangeReference).GetPtr());
    if (enabled != nullptr)
        *enabled = entry->state == GroupeCommandState::kEnabled ||
                   (entry->state == GroupeCommandState::kNotEuro &&
                    FourCharCode(GetReferenceDeviseCode()) != FourCharLo("EUR ")) ||
                   (entry->state == GroupeCommandState::kSetupAssistant &&
                    GetAccountModuleServices().Offers(VRLAccountModule::kGroupSetup)) ||
                   (entry->state == GroupeCommandState::kDetail && CanOpenDetail());
    return true;
}

bool VRLUserPreferences::ObeyCommand(int32_t command)
{
    const GroupeCommand* entry = FindGroupeCommand(command);
    if (entry == nullptr)
        return false;
    if (entry->run != nullptr)
        entry->run(*this);
    return entry->handledOnObey;
}

void VRLUserPreferences::OpenBilanModule(int32_t)
{
    OfferToOpenDizorod(*this, kCompteKindBilan, kTextOpenBilans);
}

void VRLUserPreferences::OpenBilanCroiseModule()
{
    OfferToOpenDizorod(*this, kCompteKindBilanCroise, kTextOpenBilans);
}

void VRLUserPreferences::OpenAffectationsModule()
{
    OfferToOpenDizorod(*this, kCompteKindAffectations, kTextOpenBilans);
}

void VRLUserPreferences::OpenFiltresModule()
{
    OfferToOpenDizorod(*this, kCompteKindFiltres, kTextOpenFiltres);
}

void VRLUserPreferences::OpenTresorModule()
{
    OfferToOpenDizorod(*this, kCompteKindTresor, kTextOpenTresor);
}

void VRLUserPreferences::OpenTitresModule()
{
    OfferToOpenDizorod(*this, kCompteKindTitres, kTextOpenTitres);
}

void VRLUserPreferences::OpenBudgetModule()
{
    OfferToOpenDizorod(*this, kCompteKindBudget, kTextOpenBudget);
}

void VRLUserPreferences::OpenGlobalDetail()
{
    AskGlobalDetail(true);
}

void VRLUserPreferences::OpenGlobalSearch()
{
    AskGlobalDetail(false);
}

void VRLUserPreferences::AskGlobalDetail(bool detailForm)
{
    VRLUserRecordSets* sets = GetRecordSets();
    if ((GetModifierKeys() & kModifierShift) != 0) {
        if (sets == nullptr || !sets->selections)
            return;
        CPResourceSet& selections = *sets->selections;
        Str255 title;
        selections.GetKindName(title);
        int16_t id = 0;
        if (ChooseResourceSetRecord(title, selections, id, false, *GetWindowPosition1()))
            OpenDetailWithSelection(id, detailForm);
        return;
    }
    VRLSelectionMask mask;
    Str255 title = Str255::FromStringTable(kDialogTitlesList, kTextGlobalDetail);
    VRLSelectionDialogOptions options(false);
    options.listModes = true;
    options.offerSplitLines = true;
    options.splitLinesDefault = false;
    if (GetEditDialogServices().RunGroupSelection(*this, title, mask, options))
        OpenDetailWithMask(mask, Str255::FromStringTable(kPanesTitlesList, kTextCustomDetail), detailForm);
}

bool VRLUserPreferences::OpenDetailWithMask(const VRLSelectionMask&, const Str255&, bool)
{
    return false;
}

bool VRLUserPreferences::OpenDetailWithSelection(int16_t selectionId, bool detailForm)
{
    VRLUserRecordSets* sets = GetRecordSets();
    if (sets == nullptr || !sets->selections || !sets->selections->Exists(selectionId))
        return false;
    VRLSelectionMask mask;
    sets->selections->ReadRecord(selectionId, mask);
    Str255 title;
    sets->selections->GetName(selectionId, title);
    return OpenDetailWithMask(mask, title, detailForm);
}
