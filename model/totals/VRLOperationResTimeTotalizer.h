#pragma once
// Cross-tab cells by resource and month of attribution. The report class supplies the resource
// of an operation and of a split line; a record removed from the watched set purges its cells.

#include "foundation/CPArray.h"
#include "model/account/MontantSet.h"
#include "model/totals/MonthOffsetCache.h"
#include "model/totals/SortedCells.h"
#include "model/totals/VRLOperationTotalizer.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

class CPResourceSet;

#pragma pack(push, 1)
struct VRLResTimeTotalItem {
    uint16_t month; // 1 to 12
    uint16_t year;
    int16_t resource; // 0 is a valid resource
    ExtMontantSet amounts;
};
#pragma pack(pop)
static_assert(sizeof(VRLResTimeTotalItem) == 54);
static_assert(offsetof(VRLResTimeTotalItem, amounts) == 6);

class VRLOperationResTimeTotalizer : public VRLCellStore_T<VRLOperationResTimeTotalizer> {
public:
    VRLOperationResTimeTotalizer() = default;
    ~VRLOperationResTimeTotalizer() override;

    void Clear() override;
    virtual int16_t GetOperationResource(VRLCompte* account, const OperationRecord& operation) = 0;
    virtual int16_t GetSousOperationResource(VRLCompte* account, const OperationRecord& operation,
                                             const SousOperationRecord& splitLine) = 0;
    // Drops cells whose amounts total zero and cells of a resource the set no longer holds.
    virtual void Purge();

    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override;

    void SetResourceSet(CPResourceSet* set);
    CPResourceSet* GetResourceSet() const { return mResourceSet; }
    // Magnitudes below 0.0001 make no cell and send nothing. Inlined into the cell steps, which
    // every record of a walk passes.
    [[gnu::always_inline]] void AddToCell(uint8_t state, int16_t resource, int32_t date, uint16_t month,
                                          bool income, double amount, bool silent)
    {
        if (amount > -kCellEpsilon && amount < kCellEpsilon)
            return;
        const uint16_t year = uint16_t(mMonths.Offset(month, date));
        // A walk's postings are gathered, silently.
        if (silent && mBulk.IsActive())
            mBulk.Add(
                mCells, [&] { return CellKey(resource, year, month); }, CellCode(resource, year, month),
                &CompareCells, state, amount, income);
        else
            PostToCell(state, resource, year, month, income, amount, silent);
    }
    // One cell a month from the start to the end month, empty where there is none.
    void GetMonthSeries(int16_t resource, uint16_t startMonth, uint16_t startYear, uint16_t endMonth,
                        uint16_t endYear, CPArray_T<VRLResTimeTotalItem>& series, ExtMontantSet& total);
    void GetMonthSeries(int16_t resource, uint16_t startMonth, uint16_t startYear, uint16_t endMonth,
                        uint16_t endYear, std::vector<VRLResTimeTotalItem>& series, ExtMontantSet& total);
    const CPArray_T<VRLResTimeTotalItem>& GetCells() const { return mCells; }

    static int32_t CompareCells(const VRLResTimeTotalItem* key, const VRLResTimeTotalItem* item,
                                int32_t index, void* context);

protected:
    // Inlined into the store's handlers, which call them directly.
    [[gnu::always_inline]] void PostOperationCell(VRLCompte* account, const OperationRecord& operation,
                                                  double amount, bool silent) final
    {
        AddToCell(operation.state, GetOperationResource(account, operation), operation.date.Stored(),
                  operation.month, operation.amount >= 0.0, amount, silent);
    }
    [[gnu::always_inline]] void PostSousOperationCell(VRLCompte* account, const OperationRecord& operation,
                                                      const SousOperationRecord& splitLine, double amount,
                                                      bool silent) final
    {
        AddToCell(operation.state, GetSousOperationResource(account, operation, splitLine),
                  operation.date.Stored(), splitLine.month, splitLine.amount >= 0.0, amount, silent);
    }
    void BeginWalk() override;
    void EndWalk() override;
    // True when, for this account, the resource of an operation is a function of its allocation id
    // alone (`GetOperationResource`), that of a split line a function of the line's allocation id
    // alone (`GetSousOperationResource`), and the handlers come down to the store's own steps
    // (every record accepted, amounts as read). A walk of the account for this store alone then
    // posts the records itself and finds the cells of each allocation and month by indexing.
    virtual bool KeysFollowAffectations(VRLCompte& account);
    void PostRecords(VRLCompte& account, VRLOperationReader& reader, bool add) override;

private:
    template <bool kAdd> void PostRecordsDirect(VRLCompte& account, VRLOperationReader& reader);
    [[gnu::noinline]] void PostSplitLinesDirect(VRLCompte& account, VRLOperationReader& reader,
                                                const OperationRecord& operation, double sign);
    friend struct VRLTotalizerSteps<VRLOperationResTimeTotalizer>;

    static constexpr double kCellEpsilon = 0.0001;
    static VRLResTimeTotalItem CellKey(int16_t resource, uint16_t year, uint16_t month)
    {
        VRLResTimeTotalItem cell{};
        cell.month = month;
        cell.year = year;
        cell.resource = resource;
        return cell;
    }
    static uint64_t CellCode(int16_t resource, uint16_t year, uint16_t month)
    {
        return uint64_t(uint16_t(resource)) << 32 | uint64_t(year) << 16 | month;
    }
    // A walk's posting as `AddToCell` makes it, the cell found by the record's allocation id (the
    // split lines' rows after the operations'); `resource()` is asked for a cell not yet indexed.
    template <class Resource>
    [[gnu::always_inline]] void GatherCell(bool splitLine, int16_t affectation, uint8_t state, int32_t date,
                                           uint16_t month, bool income, double amount,
                                           const Resource& resource)
    {
        // As `AddToCell`'s test (a NaN passes both).
        if (std::fabs(amount) < kCellEpsilon)
            return;
        const uint16_t year = uint16_t(mMonths.Offset(month, date));
        // A row per low byte of the id (ids spread over all 16 bits), a column per year and month:
        // months outside 1 to 12 (damaged records) are not indexed.
        using Bulk = BulkCells<VRLResTimeTotalItem>;
        static_assert(Bulk::kDirectRows == 512);
        const uint32_t row = month < 1 || month > 12
                                 ? Bulk::kDirectRows
                                 : (splitLine ? 256u : 0u) + (uint16_t(affectation) & 255u);
        mBulk.AddDirect(
            row, affectation, int32_t(year) * 12 + month,
            [&] {
                const int16_t key = resource();
                return mBulk.IndexOf(mCells, CellKey(key, year, month), CellCode(key, year, month),
                                     &CompareCells);
            },
            state, amount, income);
    }
    // Into the sorted cells (or the walk's gathered ones), then told when not silent.
    void PostToCell(uint8_t state, int16_t resource, uint16_t year, uint16_t month, bool income,
                    double amount, bool silent);

    CPResourceSet* mResourceSet = nullptr;
    CPArray_T<VRLResTimeTotalItem> mCells;
    // Last positions of the cells posted to, so that a walk rarely searches.
    SortedCellHints mHints;
    // The cells of a whole account's walk, stored when it ends.
    BulkCells<VRLResTimeTotalItem> mBulk;
    MonthOffsetCache mMonths;
};
