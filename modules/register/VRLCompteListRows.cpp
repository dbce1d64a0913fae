#include "modules/register/VRLCompteListRows.h"

#include "foundation/MemoryHandles.h"
#include "model/account/OperationRecord.h"
#include "model/account/VRLCompte.h"
#include "modules/register/VRLCompteList.h"
#include "modules/register/VRLListView.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Changes made at once before the rest of an account change is held: a command of a few
// operations moves a few rows, as it always did.
constexpr int32_t kImmediateRowChanges = 16;

} // namespace

bool VRLCompteList::HoldsRowChange()
{
    if (mHeldRows != nullptr)
        return true;
    if (mChangeDepth == 0 || ++mImmediateRowChanges <= kImmediateRowChanges)
        return false;
    mHeldRows = std::make_unique<VRLCompteListRowChanges>();
    return true;
}

void VRLCompteList::ReadRowsBefore(VRLCompteListRowChanges& held)
{
    held.beforeRead = true;
    const uint32_t count = mRows.GetCount();
    held.before.reserve(count);
    for (uint32_t n = 1; n <= count; ++n) {
        const ListDataItem row = mRows.GetItem(n);
        if (row.kind == kRowOperation)
            held.before.emplace(row.number, row.expanded != 0);
    }
}

bool VRLCompteList::IsHeldListed(int32_t number)
{
    VRLCompteListRowChanges& held = *mHeldRows;
    if (const auto it = held.touched.find(number); it != held.touched.end())
        return it->second.listed;
    if (!held.beforeRead)
        ReadRowsBefore(held);
    return held.before.count(number) != 0;
}

bool VRLCompteList::IsHeldExpanded(int32_t number)
{
    VRLCompteListRowChanges& held = *mHeldRows;
    if (const auto it = held.touched.find(number); it != held.touched.end())
        return it->second.listed && it->second.expanded;
    if (!held.beforeRead)
        ReadRowsBefore(held);
    const auto it = held.before.find(number);
    return it != held.before.end() && it->second;
}

void VRLCompteList::HoldRow(int32_t number, bool listed, bool expanded)
{
    mHeldRows->touched[number] = {listed, expanded};
}

void VRLCompteList::EndAccountChange()
{
    mImmediateRowChanges = 0;
    try {
        SettleRows();
    } catch (...) {
        // Called as the change's scope closes: rows that cannot be merged are read again.
        mHeldRows.reset();
        try {
            RebuildRows();
        } catch (...) {
            std::fprintf(stderr, "Virelle: the register's rows could not be read again\n");
        }
    }
    if (mChangeLoad)
        mRows.EndLoad();
    mChangeLoad = false;
}

void VRLCompteList::MergeHeldRows()
{
    // The changes stay held until the new rows are in: a failed read leaves them to the next.
    VRLCompteListRowChanges* held = mHeldRows.get();
    VRLCompte* compte = GetCompte();
    const ListSortContext context = MakeSortContext();

    // The rows kept: every row but those of the operations touched.
    const uint32_t oldCount = mRows.GetCount();
    std::vector<ListDataItem> old(oldCount);
    if (oldCount > 0)
        mRows.CopyItemsTo(old.data());
    std::vector<uint32_t> kept;
    kept.reserve(oldCount);
    std::vector<uint32_t> keptOperations; // indexes in `kept` of its operation rows
    bool dropping = false;
    for (uint32_t n = 0; n < oldCount; ++n) {
        const ListDataItem& row = old[n];
        if (row.kind == kRowOperation) {
            dropping = held->touched.count(row.number) != 0;
            if (!dropping)
                keptOperations.push_back(uint32_t(kept.size()));
        }
        if (!dropping)
            kept.push_back(n);
    }

    // The operations placed anew, in row order, each before the first kept operation that
    // sorts after it: a search that widens from the last place keeps the whole merge at one
    // look per row.
    std::vector<OperationRecord> records;
    std::vector<int32_t> numbers;
    for (const auto& [number, placed] : held->touched) {
        if (!placed.listed)
            continue;
        OperationRecord record;
        compte->GetOperationAt(number, record);
        records.push_back(record);
        numbers.push_back(number);
    }
    std::vector<SortedOperation> placed(records.size());
    for (size_t i = 0; i < records.size(); ++i)
        placed[i] = {int32_t(i), &records[i]};
    SortOperations(context, placed);
    OperationRecord keptRecord;
    const auto sortsAfter = [&](size_t at, const OperationRecord& record) {
        compte->GetOperationAt(old[kept[keptOperations[at]]].number, keptRecord);
        return CompareOperationRows(context, keptRecord, record) > 0;
    };
    std::vector<size_t> placeBefore(placed.size()); // an index in keptOperations
    size_t from = 0;
    for (size_t p = 0; p < placed.size(); ++p) {
        const OperationRecord& record = *placed[p].record;
        size_t low = from, step = 1, high = from;
        while (high < keptOperations.size() && !sortsAfter(high, record)) {
            low = high + 1;
            high = low + step;
            step *= 2;
        }
        high = std::min(high, keptOperations.size());
        while (low < high) {
            const size_t middle = low + (high - low) / 2;
            if (sortsAfter(middle, record))
                high = middle;
            else
                low = middle + 1;
        }
        placeBefore[p] = from = low;
    }

    // The new rows, and where each kept row went.
    std::vector<ListDataItem> rows;
    rows.reserve(kept.size() + placed.size());
    std::vector<int32_t> newRowOf(oldCount, 0);
    int32_t selectedRow = 0;
    size_t p = 0, nextOperation = 0;
    const auto placeUpTo = [&](size_t operationIndex) {
        for (; p < placed.size() && placeBefore[p] <= operationIndex; ++p) {
            const int32_t number = numbers[size_t(placed[p].number)];
            const bool expanded = held->touched[number].expanded;
            rows.push_back(MakeOperationRow(number, expanded));
            if (held->selectAlone && held->selected == number)
                selectedRow = int32_t(rows.size());
            if (expanded)
                AppendSplitRows(number, rows);
        }
    };
    for (size_t k = 0; k < kept.size(); ++k) {
        if (nextOperation < keptOperations.size() && keptOperations[nextOperation] == k)
            placeUpTo(nextOperation++);
        rows.push_back(old[kept[k]]);
        newRowOf[kept[k]] = int32_t(rows.size());
    }
    placeUpTo(keptOperations.size());

    // The grid's selection follows its rows, read before they change.
    std::vector<int32_t> selection;
    if (listView != nullptr)
        listView->CollectSelection(selection);
    const bool selectAlone = held->selectAlone;
    {
        CPStackArrayLoad load(mRows);
        const auto bytes = uint32_t(rows.size() * sizeof(ListDataItem));
        mRows.AdoptStorage(NewHandleFromData(rows.data(), bytes), uint32_t(rows.size()));
        mHeldRows.reset();
    }
    if (listView == nullptr)
        return;
    // Within the account's change the grid counts its rows only at its end: it counts them now.
    if (listView->GetRowCount() != int32_t(rows.size()))
        listView->SetRowCount(int32_t(rows.size()));
    if (selectAlone) {
        if (selectedRow > 0) {
            SelectRowAlone(selectedRow);
        } else {
            listView->GetControl().SelectAll(false);
            listView->SelectionChanged();
        }
        return;
    }
    port::gui::OwnerDrawnList& control = listView->GetControl();
    control.SelectAll(false);
    size_t selected = 0;
    for (const int32_t position : selection) {
        const int32_t row = position >= 0 && uint32_t(position) < oldCount ? newRowOf[size_t(position)] : 0;
        if (row > 0) {
            control.SetSelected(row - 1, true);
            ++selected;
        }
    }
    if (selected != selection.size())
        listView->SelectionChanged();
}
