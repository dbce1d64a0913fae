/*
 * Gives a new number to the operations of one statement. The constructor copies the statement and
 * the number, so the action does not depend on the module's lists, which change as operations are
 * rewritten. DoCommand finds the operations by state, number and date range, then rewrites them
 * inside one change scope.
 */
#include "modules/common/VRLCompteRelevesSetAction.h"

#include "model/account/CompteChangeScope.h"
#include "model/account/OperationRecord.h"
#include "model/account/VRLCompte.h"

#include <algorithm>
#include <cstring>
#include <vector>

VRLCompteRelevesSetAction::VRLCompteRelevesSetAction(VRLCompteReleves& module, const VRLReleveItem& releve,
                                                     const Str255& number)
    : VRLCompteAction(kRenameActionList, kTextUndoRename, kRenameActionList, kTextRedoRename,
                      *module.GetCompte()),
      mReleve(releve)
{
    const uint8_t length = std::min<uint8_t>(number.GetLength(), sizeof(mNumber) - 1);
    mNumber[0] = length;
    std::memcpy(mNumber + 1, number.GetPtr() + 1, length);
}

bool VRLCompteRelevesSetAction::DoCommand()
{
    VRLCompte& compte = GetCompte();
    OperationRecord record;
    InitOperationForCompte(record, compte, false);
    // The positions are collected first: a rewritten operation may move in the account's walk.
    std::vector<int32_t> positions;
    int32_t position = 0;
    for (bool more = compte.GetFirstOperation(record, position); more;
         more = compte.GetNextOperation(record, position)) {
        const VRLReleveOpItem item = MakeReleveOpItem(record);
        // The dates, both ends included, matter because a number can come back later: renaming the
        // 12 of January leaves a 12 of March alone.
        if (record.state == kStatePointe && CompareReleveNumbers(item.number, mReleve.number) == 0 &&
            item.pointedDate.Date() >= mReleve.firstDate.Date() &&
            item.pointedDate.Date() <= mReleve.lastDate.Date())
            positions.push_back(position);
    }
    if (positions.empty())
        return false;
    CompteChangeScope scope(compte);
    for (const int32_t changed : positions) {
        OperationRecord operation;
        InitOperationForCompte(operation, compte, false);
        compte.GetOperationAt(changed, operation);
        // All six bytes are copied, zeros included, so 12345 renamed to 7 keeps none of its old
        // characters.
        std::memcpy(operation.releve, mNumber, sizeof(mNumber));
        ModifyOperation(changed, &operation);
    }
    return true;
}
