#include "modules/register/VRLOperationEditActions.h"

#include "model/account/CompteChangeScope.h"
#include "model/account/VRLCompte.h"
#include "model/group/VRLUserPreferences.h"
#include "modules/editdialogs/VRLCompteOperationDialog.h"
#include "modules/editdialogs/VRLDizoroDsOperationDialog.h"
#include "modules/register/VRLCompteList.h"

namespace {

WindowPosition* DialogPosition()
{
    return CurrentGroupe != nullptr ? CurrentGroupe->GetWindowPosition1() : nullptr;
}

} // namespace

VRLListAddOperationsAction::VRLListAddOperationsAction(VRLCompteList& list)
    : VRLCompteListAction(list, 407, 2, 407, 1)
{
}

void VRLListAddOperationsAction::PrepareRecord(OperationRecord& record)
{
    InitOperationForCompte(record, GetCompte(), false);
}

bool VRLListAddOperationsAction::Do()
{
    VRLCompteOperationDialog dialog(GetCompte(), DialogPosition());
    int32_t lastAdded = 0;
    for (;;) {
        OperationRecord record;
        PrepareRecord(record);
        bool splitLines = false;
        bool subOps = false;
        int16_t predefinedForSplits = 0;
        if (!dialog.Run(true, false, 0, record, splitLines, subOps, predefinedForSplits, false))
            break;
        CompteChangeScope scope(GetCompte());
        AddOperation(&record, lastAdded);
    }
    if (GetLogCount() == 0)
        return false;
    mList.SelectOperationRow(lastAdded);
    return true;
}

VRLCompteEditOperationAction::VRLCompteEditOperationAction(VRLCompte& account, int32_t position)
    : VRLCompteAction(407, 6, 407, 5, account), mPosition(position)
{
}

bool VRLCompteEditOperationAction::Do()
{
    const int32_t position = mPosition;
    OperationRecord record;
    GetCompte().GetOperationAt(position, record);
    VRLCompteOperationDialog dialog(GetCompte(), DialogPosition());
    bool splitLines = false;
    bool subOps = false;
    int16_t predefinedForSplits = 0;
    if (!dialog.Run(false, false, 0, record, splitLines, subOps, predefinedForSplits, false))
        return false;
    CompteChangeScope scope(GetCompte());
    ModifyOperation(position, &record);
    return true;
}

VRLListDuplicateAction::VRLListDuplicateAction(VRLCompteList& list)
    : VRLCompteListAction(list, 405, 9, 405, 8)
{
}

bool VRLListDuplicateAction::Do()
{
    VRLCompte& compte = GetCompte();
    // A split line of an operation that is duplicated goes with it.
    std::vector<ListDataItem> kept;
    int32_t lastOperation = 0;
    for (const ListDataItem& row : mRows) {
        if (row.kind == kRowOperation) {
            lastOperation = row.number;
            kept.push_back(row);
        } else if (row.kind == kRowSousOperation && row.parentNumber != lastOperation) {
            kept.push_back(row);
        }
    }
    mRows = kept;
    for (const ListDataItem& row : mRows) {
        if (row.kind == kRowOperation) {
            OperationRecord source;
            compte.GetOperationAt(row.number, source);
            OperationRecord copy = source;
            copy.header.number = 0;
            copy.splitCount = 0;
            copy.splitSum = 0.0;
            copy.splitTvaSum = 0.0;
            copy.targetId = 0;
            copy.counterpartNumber = 0;
            copy.transferLink = 0;
            copy.noPiece[0] = 0;
            copy.releve[0] = 0;
            if (copy.state == kStatePointe)
                copy.state = kStateEngage;
            VRLCompteOperationDialog dialog(compte, DialogPosition());
            bool splitLines = false;
            bool subOps = false;
            int16_t predefinedForSplits = 0;
            if (!dialog.Run(true, true, 0, copy, splitLines, subOps, predefinedForSplits, false))
                break;
            int32_t added = 0;
            AddOperation(&copy, added);
            const int32_t number = source.header.number;
            std::vector<SousOperationRecord> lines;
            SousOperationRecord line;
            int32_t linePosition = 0;
            for (bool more = compte.GetFirstSousOperation(number, line, linePosition); more;
                 more = compte.GetNextSousOperation(number, line, linePosition))
                lines.push_back(line);
            for (SousOperationRecord& each : lines)
                AddSousOperation(added, &each, linePosition, true);
            compte.GetOperationAt(added, copy);
            if (compte.PropagateVirement(copy, true, false, true, true))
                ModifyOperation(added, &copy);
        } else {
            OperationRecord parent;
            compte.GetOperationAt(row.parentNumber, parent);
            SousOperationRecord line;
            compte.GetSousOperationAt(row.number, line);
            VRLDizoroDsOperationDialog dialog(compte, DialogPosition());
            if (!dialog.Run(true, true, parent, 0, line))
                break;
            int32_t added = 0;
            AddSousOperation(row.parentNumber, &line, added, false);
        }
    }
    return GetLogCount() > 0;
}

VRLListAjustTotalAction::VRLListAjustTotalAction(VRLCompteList& list)
    : VRLCompteListAction(list, 408, 31, 408, 30)
{
}

bool VRLListAjustTotalAction::Do()
{
    for (const ListDataItem& row : mRows) {
        if (row.kind != kRowOperation)
            continue;
        OperationRecord record;
        GetCompte().GetOperationAt(row.number, record);
        if (record.splitCount <= 0)
            continue;
        record.amount = record.splitSum;
        record.tvaAmount = record.splitTvaSum;
        record.entryCurrency = 0;
        record.entryAmount = 0.0;
        ModifyOperation(row.number, &record);
    }
    return GetLogCount() > 0;
}

VRLListAddSsOperationAction::VRLListAddSsOperationAction(VRLCompteList& list, int16_t predefinedId)
    : VRLCompteListAction(list, 407, 4, 407, 3), mPredefinedId(predefinedId)
{
}

bool VRLListAddSsOperationAction::Do()
{
    if (mRows.empty())
        return false;
    const ListDataItem& row = mRows.front();
    const int32_t position = row.kind == kRowOperation ? row.number : row.parentNumber;
    VRLCompte& compte = GetCompte();
    bool added = false;
    for (;;) {
        OperationRecord operation;
        compte.GetOperationAt(position, operation);
        SousOperationRecord line;
        InitSousOperationOf(line, operation);
        VRLDizoroDsOperationDialog dialog(compte, DialogPosition());
        if (!dialog.Run(true, false, operation, mPredefinedId, line))
            break;
        mPredefinedId = 0;
        int32_t linePosition = 0;
        AddSousOperation(position, &line, linePosition, false);
        added = true;
    }
    return added;
}

VRLCompteEditSsOperationAction::VRLCompteEditSsOperationAction(VRLCompte& account, int32_t operationPosition,
                                                               int32_t position)
    : VRLCompteAction(407, 8, 407, 7, account), mOperationPosition(operationPosition), mPosition(position)
{
}

bool VRLCompteEditSsOperationAction::Do()
{
    VRLCompte& compte = GetCompte();
    OperationRecord operation;
    compte.GetOperationAt(mOperationPosition, operation);
    SousOperationRecord line;
    compte.GetSousOperationAt(mPosition, line);
    VRLDizoroDsOperationDialog dialog(compte, DialogPosition());
    if (!dialog.Run(false, false, operation, 0, line))
        return false;
    CompteChangeScope scope(compte);
    ModifySousOperation(mOperationPosition, &line, mPosition, false);
    return true;
}
