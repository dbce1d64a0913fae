/*
 * Turns the row list kept by the account's totals back into register rows in two passes over the
 * same list. The first pass checks operation rows against the operation area, and the second sums
 * and appends. A refusal therefore leaves the caller's rows and totals as they were.
 */
#include "platform/win/SavedListRows.h"

#include "model/account/VRLCompteTotaux.h"
#include "platform/win/VRLWinCompte.h"

#include <vector>

namespace {

// A row naming a live operation block of the area, on a block boundary, not named by an earlier
// row: the rows list each operation the account holds once.
bool NamesLiveOperationOnce(const CompteBlockArea& area, int32_t position, std::vector<bool>& named)
{
    // Rows hold file positions, so the area's own start is taken off; a position before it gives a
    // negative offset, refused before it can become an index.
    const int64_t offset = int64_t(position) - area.GetFirstPosition();
    if (offset < 0 || offset % kStoredBlockSize != 0 || area.KindAt(position) != kBlockKindOperation)
        return false;
    StoredRecordHeader header;
    area.Read(position, &header, int32_t(sizeof header));
    const size_t block = size_t(offset / kStoredBlockSize);
    if (header.flag != kBlockLive || header.number == 0 || named[block])
        return false;
    named[block] = true;
    return true;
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
    std::vector<bool> named(size_t(area.GetSize() / kStoredBlockSize));
    for (uint32_t n = 1; n <= count; ++n) {
        const ListDataItem row = saved->GetItem(n);
        // Rows of other kinds pass unchecked and are later appended without being summed.
        if (row.kind == kListRowOperation && !NamesLiveOperationOnce(area, row.number, named)) {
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
            // An amount of exactly 0.0 passes false here, as a negative one does.
            totals.totals.AddAtState(record.state, record.amount, record.amount > 0.0);
            // An amount of 120 with 20 of VAT adds 100 to credit and 20 to debit.
            totals.vat.credit += record.amount - record.tvaAmount;
            totals.vat.debit += record.tvaAmount;
            ++totals.operationCount;
        }
        rows.AppendItem(row);
    }
    saved->RemoveAll();
    return true;
}
