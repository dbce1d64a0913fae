/*
 * Keeps a register's rows from one opening to the next. The destructor hands the rows to the
 * account's totals, and RecomputeTotals takes saved rows back with their sums when they pass every
 * check, or else rebuilds them from the operations.
 */
#include "modules/register/VRLWinCompteList.h"

#include "model/account/VRLCompteTotaux.h"
#include "platform/win/SavedListRows.h"
#include "platform/win/VRLWinCompte.h"

#include <vector>

bool AreSavedRowsWellFormed(const CPArray_T<ListDataItem>& rows)
{
    // 0 while no split or complement row may come. After expanded operation 5, a split row and
    // then a complement row with parent 5 pass, but another split row after them fails. An empty
    // list passes.
    int32_t owner = 0;       // the expanded operation the next split rows belong to
    bool complement = false; // its complement row was seen
    const uint32_t count = rows.GetCount();
    for (uint32_t n = 1; n <= count; ++n) {
        const ListDataItem row = rows.GetItem(n);
        switch (row.kind) {
        case kRowOperation:
            owner = row.expanded != 0 ? row.number : 0;
            complement = false;
            break;
        case kRowSousOperation:
            if (owner == 0 || row.parentNumber != owner || complement)
                return false;
            break;
        case kRowComplement:
            if (owner == 0 || row.parentNumber != owner || complement)
                return false;
            complement = true;
            break;
        default:
            return false;
        }
    }
    return true;
}

VRLWinCompteList::VRLWinCompteList(VRLCompte* compte) : VRLCompteList(compte) {}

VRLWinCompteList::~VRLWinCompteList()
{
    // Uses the account, so the list must be destroyed before it.
    if (VRLCompteTotaux* totaux = GetCompte()->GetTotaux()) {
        totaux->ClearListData();
        totaux->StoreListData(GetRows());
    }
}

void VRLWinCompteList::RecomputeTotals()
{
    auto* compte = dynamic_cast<VRLWinCompte*>(GetCompte());
    if (compte == nullptr) {
        RebuildRows();
        return;
    }
    // The old rows are dropped before rebuilding, and the flag is cleared so that a later call may
    // take saved rows again.
    if (mDazodoSyncChanged) {
        if (compte->GetTotaux() != nullptr)
            compte->GetTotaux()->ClearListData();
        mDazodoSyncChanged = false;
        SetShowAll(true);
        RebuildRows();
        return;
    }
    CPArray_T<ListDataItem> saved;
    SavedRowsTotals totals;
    // A register opens listing every operation: saved rows that list fewer (a filter, or none
    // kept by a closing without register) are not taken.
    if (!TakeSavedListRows(*compte, saved, totals) || !AreSavedRowsWellFormed(saved) ||
        totals.operationCount != int32_t(compte->GetOperationCount())) {
        RebuildRows();
        return;
    }
    {
        CPStackArrayLoad load(GetRows());
        GetRows().RemoveAll();
        GetRows().AppendArray(saved);
    }
    // The sums come with the saved rows; nothing is added up again here.
    StoreRebuiltTotals(totals.totals, totals.vat, totals.operationCount);
}
