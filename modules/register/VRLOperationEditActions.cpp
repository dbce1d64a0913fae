#include "modules/register/VRLOperationEditActions.h"

#include "model/account/CompteChangeScope.h"
#include "model/account/VRLCompte.h"
#include "model/group/VRLUserPreferences.h"
#include "modules/editdialogs/VRLCompteOperationDialog.h"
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
