#include "modules/register/VRLListActions.h"

#include "foundation/CPDialogServices.h"
#include "model/account/CompteChangeScope.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLEditDialogServices.h"
#include "modules/register/VRLCompteList.h"
#include "modules/register/VRLListView.h"

#include <cmath>
#include <cstring>
#include <memory>

namespace {

constexpr double kAmountTolerance = 0.0001;
constexpr int16_t kAlertList = 353;
constexpr int16_t kAlertPointedNotDeleted = 54; // 35354

bool IsPointe(const OperationRecord& record)
{
    return record.state == kStatePointe;
}

} // namespace

VRLCompteListAction::VRLCompteListAction(VRLCompteList& list, int16_t undoList, int16_t undoIndex,
                                         int16_t redoList, int16_t redoIndex)
    : VRLCompteAction(undoList, undoIndex, redoList, redoIndex, *list.GetCompte()), mList(list)
{
    if (list.listView == nullptr)
        return;
    std::vector<int32_t> positions;
    list.listView->CollectSelection(positions);
    for (const int32_t position : positions) {
        if (position + 1 > list.CountRows())
            continue;
        ListDataItem row;
        list.GetRow(position + 1, row);
        if (row.kind == kRowOperation || row.kind == kRowSousOperation)
            mRows.push_back(row);
    }
}

bool VRLCompteListAction::Undo()
{
    const bool done = VRLCompteAction::Undo();
    if (mList.listView == nullptr)
        return done;
    mList.listView->SelectAll(false);
    for (const ListDataItem& row : mRows) {
        for (int32_t n = 1; n <= mList.CountRows(); ++n) {
            ListDataItem listed;
            mList.GetRow(n, listed);
            if (listed.kind == row.kind && listed.number == row.number &&
                (row.kind == kRowOperation || listed.parentNumber == row.parentNumber)) {
                mList.listView->SelectRow(n - 1, true);
                break;
            }
        }
    }
    return done;
}

VRLListDeleteAction::VRLListDeleteAction(VRLCompteList& list) : VRLCompteListAction(list, 405, 3, 405, 2) {}

bool VRLListDeleteAction::Do()
{
    VRLCompte& compte = GetCompte();
    for (const ListDataItem& row : mRows) {
        if (row.kind != kRowOperation)
            continue;
        OperationRecord record;
        compte.GetOperationAt(row.number, record);
        if (IsPointe(record)) {
            ShowAlertById(kAlertList, kAlertPointedNotDeleted);
            return false;
        }
    }
    CompteChangeScope scope(compte);
    // Each operation with all its split lines, so that undo brings them back under it; a
    // selected split line of a deleted operation goes with it, never twice.
    std::vector<ListDataItem> lone;
    for (const ListDataItem& row : mRows)
        if (row.kind == kRowOperation)
            DeleteOperationWithLines(row.number);
    for (const ListDataItem& row : mRows) {
        if (row.kind != kRowSousOperation)
            continue;
        bool withOperation = false;
        for (const ListDataItem& other : mRows)
            withOperation =
                withOperation || (other.kind == kRowOperation && other.number == row.parentNumber);
        if (!withOperation) {
            DeleteSousOperation(row.parentNumber, row.number, false);
            lone.push_back(row);
        }
    }
    // The deleted operations' rows are not selected again by undo.
    mRows = lone;
    return GetLogCount() > 0;
}

VRLListPointerAction::VRLListPointerAction(VRLCompteList& list) : VRLCompteListAction(list, 408, 20, 408, 19)
{
}

bool VRLListPointerAction::Do()
{
    VRLCompte& compte = GetCompte();
    VRLPointageValues values;
    bool first = true;
    for (const ListDataItem& row : mRows) {
        if (row.kind != kRowOperation)
            continue;
        OperationRecord record;
        compte.GetOperationAt(row.number, record);
        if (IsPointe(record))
            continue;
        values.amount += record.amount;
        ++values.count;
        if (first) {
            const int32_t pointed = record.pointedDate;
            values.date = pointed != 0 ? pointed : GetOperationEffectiveDate(record);
            first = false;
        }
    }
    if (values.count == 0)
        return false;
    VRLCompteListPrefs params = *mList.GetListParams();
    if (!GetEditDialogServices().RunPointageDialog(params, values))
        return false;
    mList.SetTickingParams(params);
    bool ticked = false;
    for (const ListDataItem& row : mRows) {
        if (row.kind != kRowOperation)
            continue;
        CompteChangeScope scope(compte);
        const VRLCompteListPrefs& current = *mList.GetListParams();
        OperationRecord record;
        compte.GetOperationAt(row.number, record);
        if (IsPointe(record))
            continue;
        // A typed amount replaces the operation's only when it really differs.
        if (values.count == 1 && std::fabs(values.amount - values.entered) > kAmountTolerance)
            record.amount = values.entered;
        const int32_t date = current.rememberedDate;
        record.pointedDate = date != 0 ? date : GetOperationEffectiveDate(record);
        record.state = kStatePointe;
        std::memcpy(record.releve, current.releve, sizeof record.releve);
        ModifyOperation(row.number, &record);
        ticked = true;
        if (current.hideAfterTick != 0)
            mList.HideOperationRow(row.number);
    }
    return ticked;
}
