#pragma once
// Cash-flow cumulation: the balance curve of an account or of the group, one item per date on
// which operations take effect, each holding the running sum of every amount posted up to that
// date. The totals engine keeps three (bank, real and final balance) and the cash-flow modules
// draw them and keep a copy for their simulations.

#include "foundation/CPArray.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

class CPPeriod;
class CPStream;
struct OperationRecord;

#pragma pack(push, 1)
// One date of the curve, stored as it lies in memory.
struct TresorCumulItem {
    int32_t date;  // each date once in a cumulation
    int32_t count; // amounts posted on the date
    double cumul;  // the sum of the amounts up to and including the date
};
#pragma pack(pop)
static_assert(sizeof(TresorCumulItem) == 16);
static_assert(offsetof(TresorCumulItem, count) == 4);
static_assert(offsetof(TresorCumulItem, cumul) == 8);

// Indexes count from 1; index 0 stands for "before the first date". They are 32-bit: a group's
// curve holds the days of every account. Operations are posted at the midnight of the day they
// take effect on (GetOperationEffectiveDay), so a day's balance, read at any moment of the day,
// holds every operation of that day whatever time of day its date carries.
//
// A shift of the later balances (a changed amount moves every later date) is added at once into
// the items of its first block of kBlockItems items only; the later blocks keep it aside and add
// the shifts they have not yet seen, in the order they came, before any of their items is read,
// changed or moved. Every balance is therefore the same sum, rounded at the same steps, as when
// each shift moved every later item at once, and a change costs one block, whatever the curve's
// length. Every access to the items goes through the overrides below, which bring the items they
// touch up to date first.
class TresorCumul : public CPArray_T<TresorCumulItem> {
public:
    using CPArray_T<TresorCumulItem>::AppendItem;
    using CPArray_T<TresorCumulItem>::FindItem;
    using CPArray_T<TresorCumulItem>::ForEach;
    using CPArray_T<TresorCumulItem>::ForEachInRange;
    using CPArray_T<TresorCumulItem>::GetItemAt;
    using CPArray_T<TresorCumulItem>::InsertItemAt;
    using CPArray_T<TresorCumulItem>::SetItemAt;
    using CPArray_T<TresorCumulItem>::Sort;

    TresorCumul();
    TresorCumul(const TresorCumul& other) = default;
    // The items copied once into storage kept from before when it is large enough (the array's own
    // copy allocates a zero-filled block and copies into it each time).
    TresorCumul& operator=(const TresorCumul& other);

    // Stream form: minimum, maximum (doubles), extremes-valid byte, then the array's form (count,
    // item size 16, items). An item size other than 16, a count past the stream, an item that
    // holds no amount or items whose amounts together pass the 32-bit limit raise
    // kErrBadCountedBlock and leave the cumulation empty, so that its owner rebuilds it. The
    // opening balance and the period fields are not stored.
    void ReadFrom(CPStream& stream) override;
    void WriteTo(CPStream& stream) const override;
    // An operations' curve stored when they were posted at their time of day: each day's items
    // become one at the day's midnight, holding the day's last balance and every amount of the
    // day, so that an operation taken back at its day finds its amount there. One pass; nothing
    // moves when every item is a day.
    void FoldIntoDays();
    // Empties the curve; opening, extremes and period back to 0, extremes valid, period stale.
    void RemoveAll() override;

    // The array's access, with the items concerned brought up to date first.
    void AppendItems(uint32_t n, const void* items) override;
    bool AppendArray(const CPArray& other) override;
    void CopyItemsTo(void* buffer) const override;
    void SetItemAt(uint32_t index, const void* item) override;
    void GetItemAt(uint32_t index, void* item) const override;
    void AppendItem(const void* item, int32_t* index = nullptr) override;
    void InsertItemAt(uint32_t index, const void* item) override;
    void RemoveItemAt(uint32_t index) override;
    void MoveItem(uint32_t from, uint32_t to) override;
    void SwapItems(uint32_t a, uint32_t b) override;
    bool FindItem(void* context, intptr_t extra, CPArrayMatchFunction match,
                  int32_t* index = nullptr) const override;
    bool ForEach(void* context, CPArrayVisitFunction visit) const override;
    bool ForEachInRange(void* context, uint32_t from, uint32_t to, CPArrayVisitFunction visit) const override;
    bool Sort(void* context, CPArrayCompareFunction compare) override;
    const uint8_t* PeekItems() const;
    uint8_t* AppendRoom(uint32_t n);
    template <typename Edit> bool EditItemAt(uint32_t index, Edit edit)
    {
        CatchUpItem(int32_t(index));
        return CPArray_T<TresorCumulItem>::EditItemAt(index, edit);
    }

    // Posts (takes back) the operation's amount at the day of its effective date.
    void AddOperation(const OperationRecord& operation, bool batch);
    void RemoveOperation(const OperationRecord& operation);
    // The filed items always hold running sums. Batch amounts are gathered and filed together
    // when Cumulate ends the batch (or at the next change that is not a batch add), each moving
    // its date and every later one, over an empty curve or a cumulated one alike; readers see
    // them from then on.
    void AddAmount(int32_t date, double amount, bool batch);
    // Works on a cumulated curve: lowers the date's item and every later one.
    void RemoveAmount(int32_t date, double amount);
    // RemoveAmount(date, previous) then AddAmount(date, current, false), item for item and bit for
    // bit, without taking out and putting back a date that only this amount holds (which would
    // move every later item twice).
    void ReplaceAmount(int32_t date, double previous, double current);
    // Adds the amount to every item from `index` on; the extremes become stale.
    void ShiftFrom(int32_t index, double amount);
    // Ends a batch: its amounts filed and every extreme recomputed. Cumulating again, with or
    // without a batch between, leaves every balance as it is.
    void Cumulate();

    void ComputePeriodExtremes(const CPPeriod& period);
    double GetPeriodMaximum(const CPPeriod& period);
    double GetPeriodMinimum(const CPPeriod& period);

    // The index of the last item dated on or before the date, 0 for none.
    void FindDateIndex(int32_t date, int32_t& index) const;
    // Index 0: the opening balance; 1 to count: opening + that item's cumul; false otherwise.
    bool GetCumulAt(int32_t index, double& balance) const;
    // The balance on a date: the cumulated amount of the last item dated on or before it, else
    // the opening.
    double BalanceAt(int32_t date) const;
    bool GetItemDate(int32_t index, int32_t& date) const;
    // The order of every search and insertion: below 0, 0 or above 0 as a's date is earlier.
    static int32_t CompareDates(const TresorCumulItem* a, const TresorCumulItem* b, int32_t index,
                                void* context);

    double GetOpening() const { return mOpening; }
    void SetOpening(double opening) { mOpening = opening; }
    double GetMinimum() const { return mMinimum; }
    double GetMaximum() const { return mMaximum; }
    bool AreExtremesValid() const { return mExtremesValid; }
    int32_t GetPeriodStart() const { return mPeriodStart; }
    int32_t GetPeriodEnd() const { return mPeriodEnd; }
    bool IsPeriodValid() const { return mPeriodValid; }

    static constexpr int32_t kBlockBits = 8;
    static constexpr int32_t kBlockItems = 1 << kBlockBits;

private:
    // The shifts of the amounts (one or two), one after the other, from `index` on, in one pass:
    // the balances of as many shifts.
    void ShiftFrom(int32_t index, const double* amounts, int n);
    int32_t Count() const { return int32_t(GetCount()); }
    // Blocks lie where the items lie in the storage, front room included: taking an item out at
    // the front, or putting one in there, leaves every later item in its block.
    int32_t Front() const { return int32_t(GetFrontRoom()); }
    int32_t BlockOf(int32_t index) const { return (Front() + index - 1) >> kBlockBits; }
    int32_t BlockCount() const { return (Front() + Count() + kBlockItems - 1) >> kBlockBits; }
    // The index of the block's last item (at most the count).
    int32_t BlockEnd(int32_t block) const { return std::min(Count(), (block + 1) * kBlockItems - Front()); }
    // The shifts kept aside added into one block, an item's block, the last block, every block.
    void CatchUp(int32_t block) const;
    void CatchUpItem(int32_t index) const
    {
        if (!mShifts.empty() && index >= 1 && index <= Count())
            CatchUp(BlockOf(index));
    }
    void CatchUpLast() const { CatchUpItem(Count()); }
    // As the array's FindSortedPosition by CompareDates: false past the last date (or empty), else
    // the first item not dated before `date`, `found` when on it.
    bool Locate(int32_t date, int32_t& position, bool& found) const;
    void Settle() const;
    // One seen count per block: blocks that the items gained have seen every shift kept so far.
    void FitBlocks() const;
    // The fields that the stream form does not hold.
    struct Unstored {
        double opening;
        int32_t periodStart;
        int32_t periodEnd;
        double periodMinimum;
        double periodMaximum;
        bool periodValid;
    };
    void Restore(const Unstored& kept);
    TresorCumulItem ItemAt(int32_t index) const;
    bool InPeriod(int32_t date) const;
    void WidenExtremes(double cumul);
    void WidenPeriodExtremes(double cumul);
    void FilePending();
    // A new item at `position` (an existing one removed), the later balances moved by `amount`.
    // In the first half of the curve the items before the place move, into or out of the room
    // kept before the first item, and the later balances take the shift as ShiftFrom gives it.
    void InsertShifting(int32_t position, const TresorCumulItem& item, double amount);
    void RemoveShifting(int32_t position, double amount);
    // Every block that holds an item from `first` to `last` (indexes, 0 for the place before the
    // first item) brought up to date.
    void CatchUpRange(int32_t first, int32_t last) const;

    // Batch amounts not yet filed, with their dates as seconds for cheap ordering.
    struct PendingAmount {
        int64_t seconds;
        int32_t date;
        double amount;
    };
    std::vector<PendingAmount> mPending;
    // A shift of every item of the blocks from `firstBlock` on, not yet added into all of them.
    struct LaterShift {
        int32_t firstBlock;
        double amount;
    };
    // Past this many kept aside, each shift also brings blocks up to date, round the curve, for
    // about the work of two immediate shifts, and drops the shifts every block holds: the memory
    // stays bounded and no change ever pays for the whole backlog at once.
    static constexpr size_t kLaterShiftsKept = 4096;
    mutable std::vector<LaterShift> mShifts;
    // Per block, how many of mShifts its items already hold.
    mutable std::vector<uint32_t> mBlockSeen;
    int32_t mSweep = 0; // the next block that round brings up to date
    void SweepLaterShifts();
    void DropSeenShifts();
    double mOpening = 0.0;
    double mMinimum = 0.0;
    double mMaximum = 0.0;
    bool mExtremesValid = true;
    int32_t mPeriodStart = 0;
    int32_t mPeriodEnd = 0;
    double mPeriodMinimum = 0.0;
    double mPeriodMaximum = 0.0;
    bool mPeriodValid = false;
};

// What the cash-flow module asks of the graph scale; width and height are written back.
struct TresorScaleRequest {
    double pixelsPerUnit = 0.0;
    int16_t pixelsPerDay = 0;
    bool showBank = false;
    bool showReal = false;
    bool showFinal = false;
    int32_t width = 0; // in memory only: 32-bit, so long periods and large zooms fit
    int32_t height = 0;
    const CPPeriod* period = nullptr;
    TresorCumul* simulation = nullptr; // the module's own curve, or none
};

// The scale of the cash-flow graph.
struct TresorScale {
    double pixelsPerUnit = 0.0;
    int16_t pixelsPerDay = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t zeroOffset = 0; // pixels from the top down to the zero balance
    double minimum = 0.0;
    double maximum = 0.0;
    double top = 0.0;
    double bottom = 0.0;
    double step = 0.0;
    int32_t start = 0;
    int32_t end = 0;
};
