/*
 * Keeps the cross-tab's amounts in an array sorted by row and column and, on request, in a second
 * one that also sorts by month. Between BeginWalk and EndWalk postings gather in bulk stores,
 * which EndWalk merges into the arrays; outside a walk each posting goes directly to its sorted
 * cell. A change of resource sets, of period or to keeping months makes the cells stale, so the
 * setters recompute, except ChangePeriod, which leaves that to its caller.
 */
#include "model/totals/VRLOperation2ResTotalizer.h"

#include "foundation/CPResourceSet.h"
#include "model/account/OperationRecord.h"
#include "model/totals/SortedCells.h"
#include "model/totals/VRLTotaux.h"

VRLOperation2ResTotalizer::~VRLOperation2ResTotalizer() = default;

// The one order of mCells: posting, merging and lookup all pass it, and a search under another
// order would miss cells. Ids compare signed, so row -1 sorts before row 0.
int32_t VRLOperation2ResTotalizer::CompareCells(const VRL2ResTotalItem* key, const VRL2ResTotalItem* item,
                                                int32_t, void*)
{
    if (key->row != item->row)
        return key->row < item->row ? -1 : 1;
    if (key->column != item->column)
        return key->column < item->column ? -1 : 1;
    return 0;
}

int32_t VRLOperation2ResTotalizer::CompareMonthCells(const VRL2ResMonthItem* key, const VRL2ResMonthItem* item,
                                                     int32_t, void*)
{
    if (key->row != item->row)
        return key->row < item->row ? -1 : 1;
    if (key->column != item->column)
        return key->column < item->column ? -1 : 1;
    if (key->month != item->month)
        return key->month < item->month ? -1 : 1;
    return 0;
}

void VRLOperation2ResTotalizer::Clear()
{
    mCells.RemoveAll();
    // Amounts gathered but not yet merged go too, or they would come back at the next merge.
    mBulk.Discard();
    mMonthCells.RemoveAll();
    mMonthBulk.Discard();
}

bool VRLOperation2ResTotalizer::KeepMonths(bool keep)
{
    if (keep == mKeepsMonths)
        return false;
    // Set before Recompute, because BeginWalk and the posting methods read it during the walk.
    // Turning months on needs that walk, since a period's sum can't be split afterwards; turning
    // them off leaves the period's cells valid.
    mKeepsMonths = keep;
    if (keep)
        Recompute();
    else
        mMonthCells.RemoveAll();
    return true;
}

void VRLOperation2ResTotalizer::AddToMonthCell(uint8_t state, int16_t row, int16_t column, int16_t month,
                                               bool income, double amount)
{
    // The same threshold as AddToCell: 0.00005 makes no cell, 0.0001 does.
    if (amount > -0.0001 && amount < 0.0001)
        return;
    VRL2ResMonthItem cell;
    cell.row = row;
    cell.column = column;
    cell.month = month;
    // The code gives each key 16 bits: row 2, column 3, month 1 make 2 << 32 | 3 << 16 | 1. The
    // casts through uint16_t stop a negative id from spreading its sign bits over the other
    // fields.
    if (mMonthBulk.IsActive())
        mMonthBulk.Add(mMonthCells, cell,
                       uint64_t(uint16_t(row)) << 32 | uint64_t(uint16_t(column)) << 16 | uint16_t(month),
                       &CompareMonthCells, state, amount, income);
    else
        AddToSortedCell(mMonthCells, cell, &CompareMonthCells, state, amount, income);
}

ExtMontantSet& VRLOperation2ResTotalizer::GetMonthCell(int16_t row, int16_t column, int16_t month,
                                                       ExtMontantSet& amounts) const
{
    amounts.Clear();
    VRL2ResMonthItem key;
    key.row = row;
    key.column = column;
    key.month = month;
    int32_t position = 0;
    bool found = false;
    // The position counts only when found is set; otherwise the caller gets the cleared amounts.
    if (mMonthCells.FindSortedPosition(key, nullptr, &CompareMonthCells, &position, &found) && found)
        amounts = mMonthCells.GetItem(uint32_t(position)).amounts;
    return amounts;
}

bool VRLOperation2ResTotalizer::AcceptsCompte(VRLCompte* account)
{
    // Attribution years are never 0, so an end in year 0 takes nothing.
    const bool anyMonth =
        mEndYear != 0 && !(mEndYear < mStartYear || (mEndYear == mStartYear && mEndMonth < mStartMonth));
    return anyMonth && VRLOperationTotalizer::AcceptsCompte(account);
}

// The sets are listened to, not owned, and either may be null. The old ones are left before the
// pointers change, while they can still be reached.
void VRLOperation2ResTotalizer::SetResourceSets(CPResourceSet* rowSet, CPResourceSet* columnSet)
{
    if (mRowSet != nullptr)
        mRowSet->RemoveListener(this);
    if (mColumnSet != nullptr)
        mColumnSet->RemoveListener(this);
    mRowSet = rowSet;
    mColumnSet = columnSet;
    if (mRowSet != nullptr)
        mRowSet->AddListener(this, false);
    if (mColumnSet != nullptr)
        mColumnSet->AddListener(this, false);
    Recompute();
}

void VRLOperation2ResTotalizer::SetPeriod(uint16_t startMonth, uint16_t startYear, uint16_t endMonth,
                                          uint16_t endYear)
{
    if (ChangePeriod(startMonth, startYear, endMonth, endYear))
        Recompute();
}

// On true the cells still hold the old period. Month cells are stale as well, being counted from
// the start: April 2024 is month 3 from January 2024 but month 1 from March 2024.
bool VRLOperation2ResTotalizer::ChangePeriod(uint16_t startMonth, uint16_t startYear, uint16_t endMonth,
                                             uint16_t endYear)
{
    if (startMonth == mStartMonth && startYear == mStartYear && endMonth == mEndMonth && endYear == mEndYear)
        return false;
    mStartMonth = startMonth;
    mStartYear = startYear;
    mEndMonth = endMonth;
    mEndYear = endYear;
    return true;
}

void VRLOperation2ResTotalizer::PostToCell(uint8_t state, int16_t row, int16_t column, bool income,
                                           double amount, bool silent)
{
    VRL2ResTotalItem cell = CellKey(row, column);
    // Tested again although AddToCell did so, because a posting that isn't silent comes here even
    // during a walk.
    if (mBulk.IsActive())
        mBulk.Add(mCells, cell, CellCode(row, column), &CompareCells, state, amount, income);
    else
        AddToSortedCell(mCells, cell, &CompareCells, state, amount, income, &mHints,
                        uint32_t(uint16_t(row)) * 7u + uint32_t(uint16_t(column)));
    // Outside a walk the amount is already stored, so a listener calling GetCell reads the new
    // sum. The key, row then column, is a local array: a listener must copy what it keeps.
    if (!silent) {
        int16_t key[2] = {row, column};
        Broadcast(kMsgClassTotaux, kMsgTotalizerCell, key);
    }
}

void VRLOperation2ResTotalizer::BeginWalk()
{
    mBulk.Begin();
    if (mKeepsMonths)
        mMonthBulk.Begin();
}

void VRLOperation2ResTotalizer::EndWalk()
{
    mBulk.End(mCells, &CompareCells);
    // Asks the bulk store itself, so that only a gathering BeginWalk started is ended.
    if (mMonthBulk.IsActive())
        mMonthBulk.End(mMonthCells, &CompareMonthCells);
}

// A missing cell reads as cleared amounts, and amounts gathered in a walk don't show until
// EndWalk.
ExtMontantSet& VRLOperation2ResTotalizer::GetCell(int16_t row, int16_t column, ExtMontantSet& amounts) const
{
    amounts.Clear();
    VRL2ResTotalItem key{};
    key.row = row;
    key.column = column;
    int32_t position = 0;
    bool found = false;
    if (mCells.FindSortedPosition(key, nullptr, &CompareCells, &position, &found) && found)
        amounts = mCells.GetItem(uint32_t(position)).amounts;
    return amounts;
}

void VRLOperation2ResTotalizer::GetRow(int16_t row, const CPArray_T<int16_t>& columns,
                                       CPArray_T<VRL2ResTotalItem>& cells, ExtMontantSet& total) const
{
    cells.RemoveAll();
    total.Clear();
    // Items count from 1. A column without a cell still gets an entry, keeping cells aligned with
    // columns, and a column given twice counts twice in the total.
    for (uint32_t i = 1; i <= columns.GetCount(); ++i) {
        VRL2ResTotalItem cell{};
        cell.row = row;
        cell.column = columns.GetItem(i);
        ExtMontantSet amounts;
        GetCell(row, cell.column, amounts);
        cell.amounts = amounts;
        total = ExtMontantSet::Sum(total, amounts);
        cells.AppendItem(cell);
    }
}
