#pragma once
// Cross-tab cells by a row resource and a column resource over a period of months of
// attribution. The report class supplies the row and column of an operation and a split line.

#include "foundation/CPArray.h"
#include "model/account/MontantSet.h"
#include "model/totals/MonthOffsetCache.h"
#include "model/totals/SortedCells.h"
#include "model/totals/VRLOperationTotalizer.h"

#include <cstddef>
#include <cstdint>

class CPResourceSet;

#pragma pack(push, 1)
struct VRL2ResTotalItem {
    int16_t row;
    int16_t column;
    ExtMontantSet amounts;
};
#pragma pack(pop)
static_assert(sizeof(VRL2ResTotalItem) == 52);
static_assert(offsetof(VRL2ResTotalItem, amounts) == 4);

// A cell of one month of the period (0 its first), kept beside the period's cells on request.
struct VRL2ResMonthItem {
    int16_t row = 0;
    int16_t column = 0;
    int16_t month = 0;
    ExtMontantSet amounts;
};

class VRLOperation2ResTotalizer : public VRLCellStore_T<VRLOperation2ResTotalizer> {
public:
    VRLOperation2ResTotalizer() = default;
    ~VRLOperation2ResTotalizer() override;

    void Clear() override;
    // A record passes when its month of attribution lies within the period; a split line is
    // tested by its own month, with the year its month takes from its operation's date.
    bool AcceptsOperation(VRLCompte*, const OperationRecord& operation) final
    {
        return InPeriod(operation.month, uint16_t(mMonths.Offset(operation.month, operation.date.Stored())));
    }
    bool AcceptsSousOperation(VRLCompte*, const OperationRecord& operation,
                              const SousOperationRecord& splitLine) final
    {
        return InPeriod(splitLine.month, uint16_t(mMonths.Offset(splitLine.month, operation.date.Stored())));
    }
    // No account while no month can be in range (no period set, or its end before its start):
    // a computation then walks nothing.
    bool AcceptsCompte(VRLCompte* account) override;
    virtual int16_t GetOperationRow(VRLCompte* account, const OperationRecord& operation) = 0;
    virtual int16_t GetOperationColumn(VRLCompte* account, const OperationRecord& operation) = 0;
    virtual int16_t GetSousOperationRow(VRLCompte* account, const OperationRecord& operation,
                                        const SousOperationRecord& splitLine) = 0;
    virtual int16_t GetSousOperationColumn(VRLCompte* account, const OperationRecord& operation,
                                           const SousOperationRecord& splitLine) = 0;

    void SetResourceSets(CPResourceSet* rowSet, CPResourceSet* columnSet);
    // Recomputes only when the period changes.
    void SetPeriod(uint16_t startMonth, uint16_t startYear, uint16_t endMonth, uint16_t endYear);
    // Takes the months without recomputing (the caller recomputes); true when they changed.
    bool ChangePeriod(uint16_t startMonth, uint16_t startYear, uint16_t endMonth, uint16_t endYear);
    void AddToCell(uint8_t state, int16_t row, int16_t column, bool income, double amount, bool silent)
    {
        if (amount > -0.0001 && amount < 0.0001)
            return;
        // A walk's postings are gathered, silently.
        if (silent && mBulk.IsActive())
            mBulk.Add(mCells, CellKey(row, column), CellCode(row, column), &CompareCells, state, amount,
                      income);
        else
            PostToCell(state, row, column, income, amount, silent);
    }
    ExtMontantSet& GetCell(int16_t row, int16_t column, ExtMontantSet& amounts) const;
    // Whether each cell keeps its months too: a table converting each month on its own into the
    // currency it shows reads them, as the balance's months are. Turned on, the totals are walked
    // again at once; true when it changed.
    bool KeepMonths(bool keep);
    bool KeepsMonths() const { return mKeepsMonths; }
    // The month's part of the cell (0 the period's first month); empty while months are not kept.
    ExtMontantSet& GetMonthCell(int16_t row, int16_t column, int16_t month, ExtMontantSet& amounts) const;
    // One cell per given column, in the given order.
    void GetRow(int16_t row, const CPArray_T<int16_t>& columns, CPArray_T<VRL2ResTotalItem>& cells,
                ExtMontantSet& total) const;
    const CPArray_T<VRL2ResTotalItem>& GetCells() const { return mCells; }

    static int32_t CompareCells(const VRL2ResTotalItem* key, const VRL2ResTotalItem* item, int32_t index,
                                void* context);

protected:
    void PostOperationCell(VRLCompte* account, const OperationRecord& operation, double amount,
                           bool silent) final
    {
        const int16_t row = GetOperationRow(account, operation);
        const int16_t column = GetOperationColumn(account, operation);
        AddToCell(operation.state, row, column, operation.amount >= 0.0, amount, silent);
        if (mKeepsMonths)
            AddToMonthCell(operation.state, row, column, MonthIndex(operation.month, operation.date.Stored()),
                           operation.amount >= 0.0, amount);
    }
    void PostSousOperationCell(VRLCompte* account, const OperationRecord& operation,
                               const SousOperationRecord& splitLine, double amount, bool silent) final
    {
        const int16_t row = GetSousOperationRow(account, operation, splitLine);
        const int16_t column = GetSousOperationColumn(account, operation, splitLine);
        AddToCell(operation.state, row, column, splitLine.amount >= 0.0, amount, silent);
        if (mKeepsMonths)
            AddToMonthCell(operation.state, row, column, MonthIndex(splitLine.month, operation.date.Stored()),
                           splitLine.amount >= 0.0, amount);
    }
    void BeginWalk() override;
    void EndWalk() override;

private:
    friend struct VRLTotalizerSteps<VRLOperation2ResTotalizer>;

    static VRL2ResTotalItem CellKey(int16_t row, int16_t column)
    {
        VRL2ResTotalItem cell{};
        cell.row = row;
        cell.column = column;
        return cell;
    }
    static uint64_t CellCode(int16_t row, int16_t column)
    {
        return uint64_t(uint16_t(row)) << 16 | uint16_t(column);
    }
    // The month's place in the period, from 0, of a month of attribution near a date.
    int16_t MonthIndex(uint16_t month, int32_t date)
    {
        const int32_t year = mMonths.Offset(month, date);
        return int16_t((year - int32_t(mStartYear)) * 12 + int32_t(month) - int32_t(mStartMonth));
    }
    void AddToMonthCell(uint8_t state, int16_t row, int16_t column, int16_t month, bool income, double amount);
    static int32_t CompareMonthCells(const VRL2ResMonthItem* key, const VRL2ResMonthItem* item, int32_t index,
                                     void* context);
    // Into the sorted cells (or the walk's gathered ones), then told when not silent.
    void PostToCell(uint8_t state, int16_t row, int16_t column, bool income, double amount, bool silent);

    // Months compare as (year, month), also outside 1 to 12.
    static uint32_t MonthKey(uint16_t month, uint16_t year) { return uint32_t(year) << 16 | month; }
    bool InPeriod(uint16_t month, uint16_t year) const
    {
        const uint32_t key = MonthKey(month, year);
        return key >= MonthKey(mStartMonth, mStartYear) && key <= MonthKey(mEndMonth, mEndYear);
    }

    CPResourceSet* mRowSet = nullptr;
    CPResourceSet* mColumnSet = nullptr;
    CPArray_T<VRL2ResTotalItem> mCells;
    // Last positions of the cells posted to, so that a walk rarely searches.
    SortedCellHints mHints;
    // The cells of a whole account's walk, stored when it ends.
    BulkCells<VRL2ResTotalItem> mBulk;
    bool mKeepsMonths = false;
    CPArray_T<VRL2ResMonthItem> mMonthCells;
    BulkCells<VRL2ResMonthItem> mMonthBulk;
    MonthOffsetCache mMonths;
    uint16_t mStartMonth = 0;
    uint16_t mStartYear = 0;
    uint16_t mEndMonth = 0;
    uint16_t mEndYear = 0;
};
