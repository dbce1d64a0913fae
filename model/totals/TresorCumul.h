#pragma once
// Cash-flow cumulation: the balance curve of an account or of the group, one item per date on
// which operations take effect, each holding the running sum of every amount posted up to that
// date. The totals engine keeps three (bank, real and final balance) and the cash-flow modules
// draw them and keep a copy for their simulations.

#include "foundation/CPArray.h"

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
    double cumul;  // the sum of the amounts up to and including the date (per date during a batch)
};
#pragma pack(pop)
static_assert(sizeof(TresorCumulItem) == 16);
static_assert(offsetof(TresorCumulItem, count) == 4);
static_assert(offsetof(TresorCumulItem, cumul) == 8);

// Indexes count from 1; index 0 stands for "before the first date". They are 32-bit: a group's
// curve holds the dates (with their times of day) of every account.
class TresorCumul : public CPArray_T<TresorCumulItem> {
public:
    TresorCumul();
    TresorCumul(const TresorCumul& other) = default;
    // The items copied once into storage kept from before when it is large enough (the array's own
    // copy allocates a zero-filled block and copies into it each time).
    TresorCumul& operator=(const TresorCumul& other);

    // Stream form: minimum, maximum (doubles), extremes-valid byte, then the array's form (count,
    // item size 16, items). An item size other than 16 or a count past the stream raises
    // kErrBadCountedBlock and leaves the cumulation empty, so that its owner rebuilds it. The
    // opening balance and the period fields are not stored.
    void ReadFrom(CPStream& stream) override;
    void WriteTo(CPStream& stream) const override;
    // Empties the curve; opening, extremes and period back to 0, extremes valid, period stale.
    void RemoveAll() override;

    // Posts (takes back) the operation's amount at its effective date.
    void AddOperation(const OperationRecord& operation, bool batch);
    void RemoveOperation(const OperationRecord& operation);
    // Without batch the curve stays cumulated. Batch amounts are gathered and filed by date as
    // per-date sums when Cumulate ends the batch (or at the next change that is not a batch
    // add); readers see them from then on.
    void AddAmount(int32_t date, double amount, bool batch);
    // Works on a cumulated curve: lowers the date's item and every later one.
    void RemoveAmount(int32_t date, double amount);
    // Adds the amount to every item from `index` on; the extremes become stale.
    void ShiftFrom(int32_t index, double amount);
    // Ends a batch build: running sums and every extreme recomputed.
    void Cumulate();

    void ComputePeriodExtremes(const CPPeriod& period);
    double GetPeriodMaximum(const CPPeriod& period);
    double GetPeriodMinimum(const CPPeriod& period);

    // The index of the last item dated on or before the date, 0 for none.
    void FindDateIndex(int32_t date, int32_t& index) const;
    // Index 0: the opening balance; 1 to count: opening + that item's cumul; false otherwise.
    bool GetCumulAt(int32_t index, double& balance) const;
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

private:
    int32_t Count() const { return int32_t(GetCount()); }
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
    void InsertShifting(int32_t position, const TresorCumulItem& item, double amount);
    void RemoveShifting(int32_t position, double amount);

    // Batch amounts not yet filed, with their dates as seconds for cheap ordering.
    struct PendingAmount {
        int64_t seconds;
        int32_t date;
        double amount;
    };
    std::vector<PendingAmount> mPending;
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
