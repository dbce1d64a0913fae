/*
 * Sums operation and split-line amounts into one cell per resource, year and month. Single changes
 * go from the base handlers through AddToCell to PostToCell, which updates the sorted array and
 * broadcasts the cell's key. A whole account is walked between BeginWalk and EndWalk: its silent
 * postings gather in mBulk and reach mCells when the walk ends. GetMonthSeries and Purge work on
 * the stored cells alone.
 */
#include "model/totals/VRLOperationResTimeTotalizer.h"

#include "foundation/CPResourceSet.h"
#include "model/account/OperationReader.h"
#include "model/account/OperationRecord.h"
#include "model/totals/SortedCells.h"
#include "model/totals/VRLTotaux.h"

#include <cstring>
#include <vector>

namespace {

bool Negligible(double amount)
{
    return amount > -0.0001 && amount < 0.0001;
}

} // namespace

VRLOperationResTimeTotalizer::~VRLOperationResTimeTotalizer() = default;

// Orders cells by resource, then year, then month. GetMonthSeries depends on this order to read a
// resource's months by stepping forward, so searches and insertions in mCells must all use it.
int32_t VRLOperationResTimeTotalizer::CompareCells(const VRLResTimeTotalItem* key,
                                                   const VRLResTimeTotalItem* item, int32_t, void*)
{
    if (key->resource != item->resource)
        return key->resource < item->resource ? -1 : 1;
    if (key->year != item->year)
        return key->year < item->year ? -1 : 1;
    if (key->month != item->month)
        return key->month < item->month ? -1 : 1;
    return 0;
}

void VRLOperationResTimeTotalizer::Clear()
{
    mCells.RemoveAll();
    mBulk.Discard();
}

void VRLOperationResTimeTotalizer::SetResourceSet(CPResourceSet* set)
{
    // The listener leaves the old set while its pointer is still at hand; a null set is accepted
    // and just ends the watching.
    if (mResourceSet != nullptr)
        mResourceSet->RemoveListener(this);
    mResourceSet = set;
    if (mResourceSet != nullptr)
        mResourceSet->AddListener(this, false);
    Recompute();
}

void VRLOperationResTimeTotalizer::PostToCell(uint8_t state, int16_t resource, uint16_t year, uint16_t month,
                                              bool income, double amount, bool silent)
{
    if (mBulk.IsActive()) {
        mBulk.Add(mCells, CellKey(resource, year, month), CellCode(resource, year, month), &CompareCells,
                  state, amount, income);
    } else {
        VRLResTimeTotalItem cell = CellKey(resource, year, month);
        // The number passed with the hints is 3 * 12 + 5 = 41 for resource 3 in May. The year is
        // left out, so the same month of two years gives the same number. The uint16_t cast keeps
        // a negative resource from sign-extending.
        AddToSortedCell(mCells, cell, &CompareCells, state, amount, income, &mHints,
                        uint32_t(uint16_t(resource)) * 12u + month);
    }
    if (!silent) {
        // The key follows the field order of VRLResTimeTotalItem. It is a local array, so a
        // listener has to copy what it keeps.
        int16_t cellKey[3] = {int16_t(month), int16_t(year), resource};
        Broadcast(kMsgClassTotaux, kMsgTotalizerCell, cellKey);
    }
}

void VRLOperationResTimeTotalizer::BeginWalk()
{
    mBulk.Begin();
}

void VRLOperationResTimeTotalizer::EndWalk()
{
    mBulk.End(mCells, &CompareCells);
}

bool VRLOperationResTimeTotalizer::KeysFollowAffectations(VRLCompte&)
{
    return false;
}

// The steps of `PostOperationWith` and `PostSousOperationWith` over `PostOperationCell` and
// `PostSousOperationCell`, record after record, as the walk through the handlers posts them.
void VRLOperationResTimeTotalizer::PostRecords(VRLCompte& account, VRLOperationReader& reader, bool add)
{
    // The direct path writes only to mBulk, so it needs an active walk. It asks neither
    // AcceptsOperation nor AcceptsSousOperation, so a class that filters records must leave
    // KeysFollowAffectations false.
    if (!mBulk.IsActive() || !KeysFollowAffectations(account)) {
        VRLOperationTotalizer::PostRecords(account, reader, add);
        return;
    }
    if (add)
        PostRecordsDirect<true>(account, reader);
    else
        PostRecordsDirect<false>(account, reader);
}

// One direction at a time, so that the loop over the records tests neither the direction nor
// its sign; an operation's split lines, one in ten, go through a step of their own.
template <bool kAdd>
void VRLOperationResTimeTotalizer::PostRecordsDirect(VRLCompte& account, VRLOperationReader& reader)
{
    for (const OperationRecord* read = reader.NextOperation(); read != nullptr;
         read = reader.NextOperation()) {
        PrefetchRecordsAhead(read);
        const OperationRecord& operation = *read;
        const double amount = AmountOf(operation);
        const auto resource = [&] { return GetOperationResource(&account, operation); };
        // The operation enters with its full amount and its lines then take their parts out: 100
        // with lines of 60 and 40 posts 100, -60, -40 to its cell. Removal posts 60, 40, -100. The
        // income flag comes from the record's sign, not the posted amount, so a removal lands on
        // the same side as the addition.
        if (kAdd)
            GatherCell(false, operation.affectationId, operation.state, operation.date.Stored(),
                       operation.month, operation.amount >= 0.0, amount, resource);
        if (operation.splitCount > 0)
            PostSplitLinesDirect(account, reader, operation, kAdd ? 1.0 : -1.0);
        if (!kAdd)
            GatherCell(false, operation.affectationId, operation.state, operation.date.Stored(),
                       operation.month, operation.amount >= 0.0, -amount, resource);
    }
}

void VRLOperationResTimeTotalizer::PostSplitLinesDirect(VRLCompte& account, VRLOperationReader& reader,
                                                        const OperationRecord& operation, double sign)
{
    const int16_t affectation = operation.affectationId;
    const bool income = operation.amount >= 0.0;
    const auto resource = [&] { return GetOperationResource(&account, operation); };
    for (const SousOperationRecord* line = reader.NextSousOperation(); line != nullptr;
         line = reader.NextSousOperation()) {
        const double amount = sign * AmountOf(*line);
        // The line's part leaves the operation's cell under the operation's month and income flag,
        // then enters a cell by the line's own month and sign. State and date are the operation's
        // in both.
        GatherCell(false, affectation, operation.state, operation.date.Stored(), operation.month, income,
                   -amount, resource);
        GatherCell(true, line->affectationId, operation.state, operation.date.Stored(), line->month,
                   line->amount >= 0.0, amount,
                   [&] { return GetSousOperationResource(&account, operation, *line); });
    }
}

void VRLOperationResTimeTotalizer::GetMonthSeries(int16_t resource, uint16_t startMonth, uint16_t startYear,
                                                  uint16_t endMonth, uint16_t endYear,
                                                  CPArray_T<VRLResTimeTotalItem>& series,
                                                  ExtMontantSet& total)
{
    std::vector<VRLResTimeTotalItem> cells;
    GetMonthSeries(resource, startMonth, startYear, endMonth, endYear, cells, total);
    series.RemoveAll();
    if (!cells.empty())
        series.AppendItems(uint32_t(cells.size()), cells.data());
}

void VRLOperationResTimeTotalizer::GetMonthSeries(int16_t resource, uint16_t startMonth, uint16_t startYear,
                                                  uint16_t endMonth, uint16_t endYear,
                                                  std::vector<VRLResTimeTotalItem>& series,
                                                  ExtMontantSet& total)
{
    series.clear();
    total.Clear();
    VRLResTimeTotalItem key{};
    key.month = startMonth;
    key.year = startYear;
    key.resource = resource;
    int32_t position = 0;
    bool found = false;
    // One search finds the place of the start month, counted from 1; the loop then only moves
    // forward. When the search fails, a position past the last cell makes every month come out
    // empty.
    if (!mCells.FindSortedPosition(key, nullptr, &CompareCells, &position, &found))
        position = int32_t(mCells.GetCount()) + 1;
    // November 2023 to February 2024 reserves 1 * 12 + 2 - 11 + 1 = 4 months. With the end before
    // the start the loop does not run either, leaving an empty series and a cleared total.
    if (endYear > startYear || (endYear == startYear && endMonth >= startMonth))
        series.reserve(size_t(endYear - startYear) * 12 + endMonth - startMonth + 1);
    // The cells of the resource lie side by side from `position` on, in month order.
    const uint32_t count = mCells.GetCount();
    const uint8_t* items = mCells.PeekItems();
    uint16_t month = startMonth;
    uint16_t year = startYear;
    while (year < endYear || (year == endYear && month <= endMonth)) {
        VRLResTimeTotalItem cell{};
        cell.month = month;
        cell.year = year;
        cell.resource = resource;
        if (position >= 1 && uint32_t(position) <= count) {
            VRLResTimeTotalItem next;
            std::memcpy(&next, items + size_t(position - 1) * sizeof next, sizeof next);
            // A cell that does not match leaves position where it is: with cells for March and May
            // only, April comes out empty and May still finds its own.
            if (CompareCells(&cell, &next, position, nullptr) == 0) {
                cell = next;
                const ExtMontantSet amounts = next.amounts;
                total = ExtMontantSet::Sum(total, amounts);
                ++position;
            }
        }
        series.push_back(cell);
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
}

void VRLOperationResTimeTotalizer::Purge()
{
    uint32_t i = 1;
    while (i <= mCells.GetCount()) {
        const VRLResTimeTotalItem cell = mCells.GetItem(i);
        const ExtMontantSet amounts = cell.amounts;
        // Resource 0 is kept without asking the set; with no set attached, every other resource
        // counts as gone.
        const bool gone =
            cell.resource != 0 && (mResourceSet == nullptr || !mResourceSet->Exists(cell.resource));
        // After a removal the next cell has moved to index i, so i advances only when the cell
        // stays.
        if (Negligible(amounts.Total()) || gone)
            mCells.RemoveItemAt(i);
        else
            ++i;
    }
}

void VRLOperationResTimeTotalizer::ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass,
                                                   int32_t message, void* parameter)
{
    // Purge does not use the parameter: it asks the set about each cell's resource, which must
    // already be missing from it by then.
    if (messageClass == FourCharHi("RSRC") && mResourceSet != nullptr &&
        sender == static_cast<CPBroadcaster*>(mResourceSet) && message == 7)
        Purge();
    VRLOperationTotalizer::ListenToMessage(sender, messageClass, message, parameter);
}
