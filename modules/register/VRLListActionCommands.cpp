// The register's commands that post the gathering, record and date actions, and the steps they
// need of the register: the transfer shown in its account, a value of the grid's menu applied,
// the choice of a deposit template.

#include "foundation/CPDialogServices.h"
#include "foundation/CPFileSpec.h"
#include "foundation/SystemUtilities.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/VRLAccountModuleServices.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLCompteTargetsSet.h"
#include "model/account/VRLEditDialogServices.h"
#include "model/group/VRLContainer.h"
#include "model/group/VRLUserPreferences.h"
#include "modules/register/VRLAdjustDatesActions.h"
#include "modules/register/VRLCompteList.h"
#include "modules/register/VRLListApplyActions.h"
#include "modules/register/VRLListGroupActions.h"
#include "modules/register/VRLListRecordActions.h"
#include "modules/register/VRLListView.h"
#include "modules/register/VRLOperationEditActions.h"

#include <memory>

namespace {

// The five digits are again the list's number times 100 plus the index: 436 and 32 make 43632.
constexpr int16_t kWordsList = 436;
constexpr int16_t kTextChooseRemise = 1;           // 43601
constexpr int16_t kAlertCounterpartNotFound = 32;  // 43632
constexpr int16_t kAlertDestinationNotOpened = 33; // 43633
constexpr int16_t kAlertNoLinkedTransfer = 34;     // 43634

// Tells whether the dialog services have a dialog of this kind. Commands that depend on one are
// disabled when it is not offered.
bool Offers(VRLEditDialogKind kind)
{
    return GetEditDialogServices().Offers(kind);
}

} // namespace

// Gives the selected rows counted from 1, where the grid counts from 0: positions 0 and 3 become
// rows 1 and 4. Positions past the last row are dropped. Without a grid the result is empty, as if
// nothing were selected.
std::vector<int32_t> VRLCompteList::GetSelectedRows()
{
    std::vector<int32_t> rows;
    if (listView == nullptr)
        return rows;
    std::vector<int32_t> positions;
    listView->CollectSelection(positions);
    for (const int32_t position : positions)
        if (position + 1 <= CountRows())
            rows.push_back(position + 1);
    return rows;
}

// As with the text commands, the result says that the command is known, and `enabled` whether it
// may be used now. `enabled` is not set for an unknown command.
bool VRLCompteList::FindActionCommandStatus(int32_t command, bool& enabled)
{
    const std::vector<int32_t> rows = GetSelectedRows();
    // The test for an empty selection must come first, since front() on an empty vector is
    // undefined. Only the first row's kind is looked at: with an operation and one of its split
    // lines selected, grouping counts two rows and is enabled, so the action itself must cope with
    // mixed rows.
    const bool firstIsOperation = !rows.empty() && GetRowKind(rows.front()) == kRowOperation;
    switch (command) {
    case kCmdGrouper:
        enabled = rows.size() >= 2 && firstIsOperation && Offers(VRLEditDialogKind::kGrouping);
        return true;
    case kCmdPredefinir:
    case kCmdNewPredefSousOperations:
        // One row of either kind will do here, while the next case also wants it to be an
        // operation.
        enabled = rows.size() == 1;
        return true;
    case kCmdAutomatiser:
    case kCmdShowVirement:
        enabled = rows.size() == 1 && firstIsOperation;
        return true;
    case kCmdVirement:
        enabled = firstIsOperation && Offers(VRLEditDialogKind::kVirement);
        return true;
    case kCmdRemiser:
        enabled = firstIsOperation && Offers(VRLEditDialogKind::kRemise);
        return true;
    case kCmdNewTitresOperations:
        enabled = GetCompte()->IsCompteTitres();
        return true;
    case kCmdAdjustDatesPointage:
    case kCmdAdjustOpPrevues:
    case kCmdNewPredefOperations:
    case kCmdChequeAnnule:
        enabled = true;
        return true;
    default:
        return false;
    }
}

// Covers the same commands as FindActionCommandStatus, and the two switches must be kept in step.
// Conditions are not tested again before an action is posted. The result is true for a known
// command whatever its action did.
bool VRLCompteList::ObeyActionCommand(int32_t command)
{
    CPActionHandler& handler = GetUndoHandler();
    VRLCompte& compte = *GetCompte();
    switch (command) {
    case kCmdGrouper:
        PostCompteAction(handler, std::make_unique<VRLListGrouperAction>(*this));
        return true;
    case kCmdPredefinir:
        PostCompteAction(handler, std::make_unique<VRLListPredefinirAction>(*this));
        return true;
    case kCmdAutomatiser:
        PostCompteAction(handler, std::make_unique<VRLListAutomatiserAction>(*this));
        return true;
    case kCmdVirement:
        PostCompteAction(handler, std::make_unique<VRLListVirementAction>(*this));
        return true;
    case kCmdRemiser:
        PostCompteAction(handler, std::make_unique<VRLListRemiserAction>(*this));
        return true;
    case kCmdShowVirement:
        // Called directly instead of being posted: it shows the other account and changes no
        // record itself, so there is nothing to undo.
        ShowVirement();
        return true;
    case kCmdNewTitresOperations:
        PostCompteAction(handler, std::make_unique<VRLListAddOperationsAction>(*this, true));
        return true;
    // The desktop window has no list of predefined operations or split lines: none is chosen.
    case kCmdNewPredefOperations:
        PostCompteAction(handler, std::make_unique<VRLListAddOperationsAction>(*this));
        return true;
    case kCmdNewPredefSousOperations:
        PostCompteAction(handler, std::make_unique<VRLListAddSsOperationAction>(*this));
        return true;
    case kCmdAdjustDatesPointage:
        // The two date adjustments are given the account and not the register, so the selection
        // plays no part in them.
        PostCompteAction(handler, std::make_unique<VRLCompteAdjustDatesPointageAction>(compte));
        return true;
    case kCmdAdjustOpPrevues:
        PostCompteAction(handler, std::make_unique<VRLCompteAdjustOpPrevuesAction>(compte));
        return true;
    case kCmdChequeAnnule:
        PostCompteAction(handler, std::make_unique<VRLListChequeAnnuleAction>(*this));
        return true;
    default:
        return false;
    }
}

void VRLCompteList::ApplyToRows(const ApplyOptions& options)
{
    PostCompteAction(GetUndoHandler(), std::make_unique<VRLListApplyRecordAction>(*this, options));
}

// Goes from the selected transfer to its other half in the destination account, in steps that each
// need the one before: the target, its file, the open document, the operation with the same link.
// A step that fails ends the search, with an alert except when the file is not located.
void VRLCompteList::ShowVirement()
{
    const std::vector<int32_t> rows = GetSelectedRows();
    if (rows.size() != 1)
        return;
    VRLCompte& compte = *GetCompte();
    ListDataItem item;
    GetRow(rows.front(), item);
    OperationRecord record;
    if (item.kind == kRowOperation)
        compte.GetOperationAt(item.number, record);
    // The kind is tested first, because for a split-line row the record was never read. A transfer
    // needs both a target and a link, and the target must still exist in the account's set.
    if (item.kind != kRowOperation || record.targetId == 0 || record.transferLink == 0 ||
        !compte.GetTargetsSet().Exists(record.targetId)) {
        ShowAlertById(kWordsList, kAlertNoLinkedTransfer);
        return;
    }
    CPFileSpec file;
    if (!compte.LocateDestination(record.targetId, file, true))
        return;
    VRLCompte* destination = nullptr;
    // A document already open is used as it is; the file is opened through the current group only
    // when none is found. Without a container or a group the destination stays null and the alert
    // below is shown.
    if ((TheContainer == nullptr || !TheContainer->FindDocument(file, destination)) &&
        CurrentGroupe != nullptr)
        destination = CurrentGroupe->OpenCompteFile(file);
    if (destination == nullptr) {
        ShowAlertById(kWordsList, kAlertDestinationNotOpened);
        return;
    }
    OperationRecord counterpart;
    int32_t position = 0;
    // The counterpart is found by the link both halves share. The position it gives belongs to the
    // destination account, so it is used with that account's register only.
    if (!destination->FindOperationByLink(record.transferLink, counterpart, position)) {
        ShowAlertById(kWordsList, kAlertCounterpartNotFound);
        return;
    }
    destination->ShowRegister();
    // Even after the register is shown the list module may be null; the account is then shown
    // without a selected row.
    if (destination->GetListModule() != nullptr)
        destination->GetListModule()->SelectOperationRow(position);
}

// Without a container no file can be chosen and the result is false, the same answer as for a
// choice that was not made; `file` is to be used only on true.
bool VRLCompteList::ChooseRemiseFile(CPFileSpec& file)
{
    return TheContainer != nullptr &&
           TheContainer->ChooseModeleFile(kModeleRemises, file,
                                          Str255::FromStringTable(kWordsList, kTextChooseRemise));
}
