// The account's commands, from one table, and the openers of its windows that the document
// carries out itself: the register's balance line, an operation shown in the register, the
// detail on a selection, the properties window.

#include "model/account/VRLCompte.h"

#include "foundation/CPDialogServices.h"
#include "foundation/CPFileSpec.h"
#include "foundation/Str255.h"
#include "foundation/SystemUtilities.h"
#include "model/account/AccountFilterSets.h"
#include "model/account/VRLAccountModuleServices.h"
#include "model/account/VRLCompteRegister.h"
#include "model/account/VRLEditDialogServices.h"
#include "model/group/VRLUserPreferences.h"
#include "model/totals/VRLSelectionMask.h"

namespace {

constexpr int16_t kDialogTitlesList = 407;
constexpr int16_t kTextConvertDeviseMenu = 13; // 40713 "Convertir en devise..."
constexpr int16_t kTextDetailTitle = 12;       // 40712 "Détail"
constexpr int16_t kPanesTitlesList = 375;
constexpr int16_t kTextCustomDetail = 15; // 37515 "personnalisé"

// When a command of the table is enabled. Commands that run an assistant or window of the
// installed account windows are enabled only while that window is offered.
enum class CompteCommandState : uint8_t {
    kEnabled,
    kDisabled,
    kNotEuro,     // the account's currency is not the euro
    kTitres,      // the account manages securities
    kNotInGroupe, // the open group has no reference to the account
    kDetail,      // the detail window exists
    kConvert,     // the conversion assistant is offered
    kHistory,     // the history assistant is offered, on an account without securities
    kSetup,       // the set-up assistant is offered
    kProperties,  // the properties window is offered
};

// One row of the table: FindCommandStatus reads `state` to enable the menu item, ObeyCommand calls
// `run` and then answers `handledOnObey`.
struct CompteCommand {
    int32_t command;
    CompteCommandState state;
    // False for kCmdSave and kCmdSaveAs: their status is answered here, as disabled, but obeying
    // them is reported as not handled.
    bool handledOnObey;
    // A plain function pointer, which a lambda without captures converts to; this keeps the table
    // constexpr. Null when the command has nothing to run.
    void (*run)(VRLCompte&);
};

// The first row with a matching command wins, so each command should have a single row. Several
// commands may share one body: both preferences commands open the same window, and the four
// kCmdOpenBilan variants that take a number differ only by the 0 to 3 they pass to
// OpenBilanModule.
constexpr CompteCommand kCommands[] = {
    {VRLCompte::kCmdConvertDevise, CompteCommandState::kConvert, true,
     [](VRLCompte& c) { c.ConvertDevise(); }},
    {VRLCompte::kCmdConvertToEuro, CompteCommandState::kNotEuro, true,
     [](VRLCompte& c) { c.ConvertToEuro(); }},
    {VRLCompte::kCmdHistoryDate, CompteCommandState::kHistory, true,
     [](VRLCompte& c) { c.ChangeHistoryDate(); }},
    {VRLCompte::kCmdOpenListe, CompteCommandState::kEnabled, true, [](VRLCompte& c) { c.OpenListModule(0); }},
    {VRLCompte::kCmdOpenTresor, CompteCommandState::kEnabled, true,
     [](VRLCompte& c) { c.OpenTresorModule(); }},
    {VRLCompte::kCmdOpenTel, CompteCommandState::kEnabled, true, [](VRLCompte& c) { c.OpenTelModule(); }},
    {VRLCompte::kCmdOpenReleves, CompteCommandState::kEnabled, true,
     [](VRLCompte& c) { c.OpenRelevesModule(); }},
    {VRLCompte::kCmdOpenBilan, CompteCommandState::kEnabled, true,
     [](VRLCompte& c) { c.OpenBilanModule(0); }},
    {VRLCompte::kCmdOpenFiltres, CompteCommandState::kEnabled, true,
     [](VRLCompte& c) { c.OpenFiltresModule(); }},
    {VRLCompte::kCmdOpenDetail, CompteCommandState::kDetail, true,
     [](VRLCompte& c) { c.OpenDetailModule(); }},
    {VRLCompte::kCmdOpenTitres, CompteCommandState::kTitres, true,
     [](VRLCompte& c) { c.OpenTitresModule(); }},
    {VRLCompte::kCmdOpenNotes, CompteCommandState::kEnabled, true, [](VRLCompte& c) { c.OpenNotesModule(); }},
    {VRLCompte::kCmdWriteLetter, CompteCommandState::kEnabled, true, [](VRLCompte& c) { c.WriteLetter(); }},
    {VRLCompte::kCmdBankIdentity, CompteCommandState::kEnabled, true,
     [](VRLCompte& c) { c.ShowBankIdentity(); }},
    {VRLCompte::kCmdAddToGroupe, CompteCommandState::kNotInGroupe, true,
     [](VRLCompte& c) { c.AddToGroupe(); }},
    {VRLCompte::kCmdAssistant, CompteCommandState::kSetup, true, [](VRLCompte& c) { c.RunAssistant(); }},
    {VRLCompte::kCmdPreferences, CompteCommandState::kProperties, true,
     [](VRLCompte& c) { c.ShowPreferences(); }},
    {VRLCompte::kCmdExtraHook, CompteCommandState::kEnabled, true,
     [](VRLCompte& c) { c.ExtraCommandHook(); }},
    {VRLCompte::kCmdOpenBilanDepenses, CompteCommandState::kEnabled, true,
     [](VRLCompte& c) { c.OpenBilanModule(1); }},
    {VRLCompte::kCmdOpenBilanRevenus, CompteCommandState::kEnabled, true,
     [](VRLCompte& c) { c.OpenBilanModule(2); }},
    {VRLCompte::kCmdOpenBilanEpargne, CompteCommandState::kEnabled, true,
     [](VRLCompte& c) { c.OpenBilanModule(3); }},
    {VRLCompte::kCmdOpenAffectations, CompteCommandState::kEnabled, true,
     [](VRLCompte& c) { c.OpenAffectationsModule(); }},
    {VRLCompte::kCmdOpenBilanCroise, CompteCommandState::kEnabled, true,
     [](VRLCompte& c) { c.OpenBilanCroiseModule(); }},
    {VRLCompte::kCmdUnused, CompteCommandState::kDisabled, true, nullptr},
    {kCmdSave, CompteCommandState::kDisabled, false, nullptr},
    {kCmdSaveAs, CompteCommandState::kDisabled, false, nullptr},
    {VRLCompte::kCmdSauvegarder, CompteCommandState::kEnabled, true, [](VRLCompte& c) { c.Backup(); }},
    {VRLCompte::kCmdHiddenPreferences, CompteCommandState::kProperties, true,
     [](VRLCompte& c) { c.ShowPreferences(); }},
};

// The answer points into the constant table and stays valid whatever happens to the account.
const CompteCommand* FindCompteCommand(int32_t command)
{
    for (const CompteCommand& entry : kCommands)
        if (entry.command == command)
            return &entry;
    return nullptr;
}

bool Offered(VRLAccountModule what)
{
    return GetAccountModuleServices().Offers(what);
}

bool IsEnabled(VRLCompte& compte, CompteCommandState state)
{
    switch (state) {
    case CompteCommandState::kEnabled:
        return true;
    case CompteCommandState::kDisabled:
        return false;
    case CompteCommandState::kNotEuro:
        // Currency codes are four characters, so the three letters of the euro's code are padded
        // with a space; without it the comparison would never match.
        return compte.GetDeviseCode() != FourCharLo("EUR ");
    case CompteCommandState::kTitres:
        return compte.IsCompteTitres();
    case CompteCommandState::kNotInGroupe: {
        int16_t position = 0;
        // Without an open group there is nothing to add the account to, so the command is disabled
        // too. The position found is not used, only whether there is one.
        return CurrentGroupe != nullptr && !CurrentGroupe->FindCompteRefPosition(compte, position);
    }
    case CompteCommandState::kDetail:
        return compte.CanOpenDetail();
    case CompteCommandState::kConvert:
        return Offered(VRLAccountModule::kConvertDevise);
    case CompteCommandState::kHistory:
        return !compte.IsCompteTitres() && Offered(VRLAccountModule::kHistorique);
    case CompteCommandState::kSetup:
        return Offered(VRLAccountModule::kCompteSetup);
    case CompteCommandState::kProperties:
        return Offered(VRLAccountModule::kProperties);
    }
    // Every state returns from the switch; this is reached only by a value outside the
    // enumeration. A new state needs its own case above, or its commands stay disabled.
    return false;
}

} // namespace

// True means that the command belongs to the account, not that it is enabled: a disabled row still
// answers true, and `enabled` carries the difference. False is kept for commands absent from the
// table.
bool VRLCompte::FindCommandStatus(int32_t command, bool* enabled, bool*)
{
    const CompteCommand* entry = FindCompteCommand(command);
    if (entry == nullptr)
        return false;
    // The group gives the same item another text: it reads as the handler that answered last.
    if (command == kCmdConvertDevise)
        SetMenuItemText(command, Str255::FromStringTable(kDialogTitlesList, kTextConvertDeviseMenu).GetPtr());
    // The caller may pass null when it only wants to know whether the command is one of the
    // account's.
    if (enabled != nullptr)
        *enabled = IsEnabled(*this, entry->state);
    return true;
}

// The history-date change deletes this document: nothing of it is touched once a body returns.
bool VRLCompte::ObeyCommand(int32_t command)
{
    // The row's state is not tested here, only in FindCommandStatus. A body therefore checks for
    // itself what it cannot do without, as AddToGroupe does with the open group.
    const CompteCommand* entry = FindCompteCommand(command);
    if (entry == nullptr)
        return false;
    if (entry->run != nullptr)
        entry->run(*this);
    // `entry` belongs to the constant table and not to the account, so it can still be read after
    // ChangeHistoryDate, or a conversion whose copy replaces the account in the group, has deleted
    // this document. Reading a member here would touch freed memory.
    return entry->handledOnObey;
}

// Acts only on a register that already exists, and only for a line above 0; with 0, as the menu
// command and ShowInRegister pass, the balances panel is left as it is.
void VRLCompte::OpenListModule(int32_t balancesLine)
{
    if (balancesLine > 0 && mRegister != nullptr)
        mRegister->SetBalancesPanel(int16_t(balancesLine));
}

bool VRLCompte::ShowInRegister(int32_t position)
{
    OperationRecord record;
    GetOperationAt(position, record);
    OpenListModule(0);
    // The register finds its row by the operation's number, not by its position in the account,
    // hence the record read above. False when there is no register or it could not select the row.
    return mRegister != nullptr && mRegister->SelectOperationRow(record.header.number);
}

// There are two ways to the detail: with Shift held, one of the stored selections is chosen from a
// list; otherwise a selection is made in a dialog for this one use. Both end in
// OpenDetailWithMask.
void VRLCompte::OpenDetailModule()
{
    if ((GetModifierKeys() & kModifierShift) != 0) {
        WindowPosition centred{-1, -1};
        // With a group open this refers to the group's own window position, not to a copy; the
        // local one only stands in when there is no group. Both sides must stay of the same type,
        // or the reference would bind to a temporary copy.
        WindowPosition& position = CurrentGroupe != nullptr ? *CurrentGroupe->GetWindowPosition1() : centred;
        int16_t id = 0;
        Str255 title;
        GetSelectionsSet().GetKindName(title);
        if (ChooseResourceSetRecord(title, GetSelectionsSet(), id, false, position))
            OpenDetailWithSelection(id);
        // Leaves whether or not a selection was chosen, so that cancelling the list does not bring
        // up the selection dialog.
        return;
    }
    VRLSelectionMask mask;
    Str255 title = Str255::FromStringTable(kDialogTitlesList, kTextDetailTitle);
    VRLSelectionDialogOptions options(false);
    options.listModes = true;
    // Split lines are offered as a choice, but the dialog starts without them.
    options.offerSplitLines = true;
    options.splitLinesDefault = false;
    // The custom selection has no stored name, so the detail gets a fixed title, different from
    // the one of the dialog. A cancelled dialog opens nothing.
    if (GetEditDialogServices().RunAccountSelection(*this, title, mask, options))
        OpenDetailWithMask(mask, Str255::FromStringTable(kPanesTitlesList, kTextCustomDetail));
}

bool VRLCompte::OpenDetailWithSelection(int16_t selectionId)
{
    VRLDizoroDelectionsSet& selections = GetSelectionsSet();
    // The id is checked before anything is read, so that an id with no stored selection answers
    // false and no detail is opened on an empty mask.
    if (!selections.Exists(selectionId))
        return false;
    VRLSelectionMask mask;
    selections.ReadRecord(selectionId, mask);
    Str255 title;
    selections.GetName(selectionId, title);
    // The detail carries the name of the stored selection, and its result is the answer: true
    // needs both an existing selection and a detail that could be opened.
    return OpenDetailWithMask(mask, title);
}

void VRLCompte::ShowAccountProperties(const CPPrefsPaneRequest* request)
{
    GetAccountModuleServices().ShowAccountProperties(*this, request);
}

void VRLCompte::ShowParamsDialog()
{
    GetAccountModuleServices().ShowParamsDialog(*this);
}

void VRLCompte::ShowPreferences()
{
    // A null request asks for nothing in particular; callers that have a request go through
    // ShowAccountProperties directly.
    ShowAccountProperties(nullptr);
}

void VRLCompte::RunAssistant()
{
    GetAccountModuleServices().RunDizoroDetupAssistant(*this);
}

void VRLCompte::AddToGroupe()
{
    if (CurrentGroupe == nullptr)
        return;
    CPFileSpec file;
    // GetFileSpec fills `file` and its result is passed straight on, so `file` has to live until
    // the call ends. Whether the group already refers to the account is not tested here but by the
    // kNotInGroupe state of the command.
    CurrentGroupe->AddCompteRef(GetFileSpec(file));
}
