#include "platform/win/SavedListRows.h"

#include "model/account/VRLCompteTotaux.h"
#include "platform/win/VRLWinCompte.h"

namespace {

// A row naming an operation block of the area, on a block boundary.
bool NamesOperationBlock(const CompteBlockArea& area, int32_t position)
{
    const int64_t offset = int64_t(position) - area.GetFirstPosition();
    return offset >= 0 && offset % kStoredBlockSize == 0 && area.KindAt(position) == kBlockKindOperation;
}

} // namespace

bool TakeSavedListRows(VRLWinCompte& compte, CPArray_T<ListDataItem>& rows, SavedRowsTotals& totals)
{
    VRLCompteTotaux* totaux = compte.GetTotaux();
    CPArray_T<ListDataItem>* saved = nullptr;
    if (totaux == nullptr || !totaux->TakeListData(saved))
        return false;
    const CompteBlockArea& area = compte.GetOperationArea();
    const uint32_t count = saved->GetCount();
    for (uint32_t n = 1; n <= count; ++n) {
        const ListDataItem row = saved->GetItem(n);
        if (row.kind == kListRowOperation && !NamesOperationBlock(area, row.number)) {
            saved->RemoveAll();
            return false;
        }
    }
    totals = SavedRowsTotals();
    for (uint32_t n = 1; n <= count; ++n) {
        const ListDataItem row = saved->GetItem(n);
        if (row.kind == kListRowOperation) {
            OperationRecord record;
            compte.GetOperationAt(row.number, record);
            totals.totals.AddAtState(record.state, record.amount, record.amount > 0.0);
            totals.vat.credit += record.amount - record.tvaAmount;
            totals.vat.debit += record.tvaAmount;
            ++totals.operationCount;
        }
        rows.AppendItem(row);
    }
    saved->RemoveAll();
    return true;
}
