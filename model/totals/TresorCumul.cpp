#include "model/totals/TresorCumul.h"

#include "foundation/CPErrorCode.h"
#include "foundation/CPPeriod.h"
#include "foundation/CPStream.h"
#include "foundation/DateFunctions.h"
#include "model/account/OperationRecord.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

TresorCumul::TresorCumul()
{
    RemoveAll();
}

TresorCumul& TresorCumul::operator=(const TresorCumul& other)
{
    if (this == &other)
        return *this;
    // The copy starts at its storage's start: blocks behind a front room would not line up.
    if (other.Front() != 0)
        other.Settle();
    CPArray::RemoveAll();
    CPArray::AppendItems(other.GetCount(), other.CPArray::PeekItems());
    mPending = other.mPending;
    mShifts = other.mShifts;
    mBlockSeen = other.mBlockSeen;
    mBlockSeen.resize(size_t(BlockCount()));
    mOpening = other.mOpening;
    mMinimum = other.mMinimum;
    mMaximum = other.mMaximum;
    mExtremesValid = other.mExtremesValid;
    mPeriodStart = other.mPeriodStart;
    mPeriodEnd = other.mPeriodEnd;
    mPeriodMinimum = other.mPeriodMinimum;
    mPeriodMaximum = other.mPeriodMaximum;
    mPeriodValid = other.mPeriodValid;
    return *this;
}

void TresorCumul::ReadFrom(CPStream& stream)
{
    double minimum = 0.0;
    double maximum = 0.0;
    uint8_t valid = 0;
    int32_t count = 0;
    int32_t itemSize = 0;
    stream.ReadDouble(minimum);
    stream.ReadDouble(maximum);
    stream.ReadByte(valid);
    stream.ReadLong(count);
    stream.ReadLong(itemSize);
    mPending.clear();
    mShifts.clear();
    mBlockSeen.clear();
    CPArray::RemoveAll();
    // A curve read empty would give silently wrong balances: refuse it so that it is rebuilt.
    if (itemSize != int32_t(sizeof(TresorCumulItem)))
        ThrowErrorCode(kErrBadCountedBlock);
    stream.Seek(-int32_t(2 * sizeof(int32_t)), kSeekFromCurrent);
    // The array's read empties it through RemoveAll, which must not touch what is not stored.
    const Unstored kept{mOpening, mPeriodStart, mPeriodEnd, mPeriodMinimum, mPeriodMaximum, mPeriodValid};
    try {
        CPArray::ReadFrom(stream);
    } catch (...) {
        Restore(kept);
        FitBlocks();
        throw;
    }
    Restore(kept);
    // Each item holds at least one amount, and a curve no more than an account can hold: counts
    // past that are a damaged or hand-made file, whose curve is refused and rebuilt (and whose
    // days could not be folded without wrapping).
    int64_t amounts = 0;
    for (int32_t i = 1; i <= Count(); ++i) {
        const int32_t itemCount = ItemAt(i).count;
        amounts += itemCount;
        if (itemCount < 1 || amounts > INT32_MAX) {
            CPArray::RemoveAll();
            FitBlocks();
            ThrowErrorCode(kErrBadCountedBlock);
        }
    }
    FitBlocks();
    mMinimum = minimum;
    mMaximum = maximum;
    mExtremesValid = valid != 0;
}

void TresorCumul::FoldIntoDays()
{
    const int32_t count = Count();
    bool folds = false;
    for (int32_t i = 1; i <= count && !folds; ++i) {
        const int32_t date = ItemAt(i).date;
        folds = CPDate::FromStored(date).Day().Stored() != date;
    }
    if (!folds)
        return;
    std::vector<TresorCumulItem> days;
    days.reserve(size_t(count));
    for (int32_t i = 1; i <= count; ++i) {
        TresorCumulItem item = ItemAt(i);
        item.date = CPDate::FromStored(item.date).Day().Stored();
        if (!days.empty() && days.back().date == item.date) {
            days.back().count += item.count;
            days.back().cumul = item.cumul;
        } else {
            days.push_back(item);
        }
    }
    CPArray::RemoveAll();
    FitBlocks();
    AppendItems(uint32_t(days.size()), days.data());
    mExtremesValid = false;
    mPeriodValid = false;
}

void TresorCumul::WriteTo(CPStream& stream) const
{
    Settle();
    stream.WriteDouble(mMinimum);
    stream.WriteDouble(mMaximum);
    stream.WriteByte(uint8_t(mExtremesValid ? 1 : 0));
    CPArray::WriteTo(stream);
}

void TresorCumul::RemoveAll()
{
    mPending.clear();
    mShifts.clear();
    mBlockSeen.clear();
    CPArray::RemoveAll();
    mOpening = 0.0;
    mMinimum = 0.0;
    mMaximum = 0.0;
    mExtremesValid = true;
    mPeriodStart = 0;
    mPeriodEnd = 0;
    mPeriodMinimum = 0.0;
    mPeriodMaximum = 0.0;
    mPeriodValid = false;
}

void TresorCumul::AddOperation(const OperationRecord& operation, bool batch)
{
    AddAmount(GetOperationEffectiveDay(operation).Stored(), operation.amount, batch);
}

void TresorCumul::RemoveOperation(const OperationRecord& operation)
{
    RemoveAmount(GetOperationEffectiveDay(operation).Stored(), operation.amount);
}

void TresorCumul::AddAmount(int32_t date, double amount, bool batch)
{
    if (batch) {
        // A rebuild posts every operation: gathering them and filing once is far cheaper than a
        // sorted insertion each.
        mPending.push_back({DateToSeconds(date), date, amount});
        mExtremesValid = false;
        mPeriodValid = false;
        return;
    }
    FilePending();
    TresorCumulItem item{date, 1, amount};
    int32_t position = 0;
    bool found = false;
    if (Locate(date, position, found)) {
        if (found) {
            TresorCumulItem existing = ItemAt(position);
            existing.count += 1;
            existing.cumul += amount;
            SetItemAt(uint32_t(position), existing);
        } else {
            if (!batch && position > 1)
                item.cumul = amount + ItemAt(position - 1).cumul;
            InsertShifting(position, item, amount);
            return;
        }
        if (!batch)
            ShiftFrom(position + 1, amount);
    } else {
        if (!batch && Count() > 0)
            item.cumul = amount + ItemAt(Count()).cumul;
        AppendItem(item);
        if (!batch) {
            // An append leaves every earlier balance as it was: the extremes only widen.
            if (mExtremesValid)
                WidenExtremes(item.cumul);
            if (mPeriodValid && CompareDateTimes(date, mPeriodEnd) <= 0)
                WidenPeriodExtremes(item.cumul);
        }
    }
}

namespace {

// A walk meets each account's operations in date order, so the pending amounts are a few
// ascending runs (one per account fed): merging the runs pairwise, stably, costs far less than
// sorting them. Many runs fall back to a stable sort.
template <typename Item, typename Earlier> void SortRuns(std::vector<Item>& items, Earlier earlier)
{
    constexpr size_t kMaxRuns = 64;
    std::vector<size_t> bounds{0};
    for (size_t i = 1; i < items.size(); ++i) {
        if (earlier(items[i], items[i - 1])) {
            if (bounds.size() == kMaxRuns) {
                std::stable_sort(items.begin(), items.end(), earlier);
                return;
            }
            bounds.push_back(i);
        }
    }
    bounds.push_back(items.size());
    while (bounds.size() > 2) {
        std::vector<size_t> merged{0};
        size_t r = 0;
        for (; r + 2 < bounds.size(); r += 2) {
            std::inplace_merge(items.begin() + std::ptrdiff_t(bounds[r]),
                               items.begin() + std::ptrdiff_t(bounds[r + 1]),
                               items.begin() + std::ptrdiff_t(bounds[r + 2]), earlier);
            merged.push_back(bounds[r + 2]);
        }
        if (r + 1 < bounds.size()) // an odd run left over
            merged.push_back(bounds.back());
        bounds.swap(merged);
    }
}

} // namespace

void TresorCumul::FilePending()
{
    if (mPending.empty())
        return;
    const auto earlier = [](const PendingAmount& a, const PendingAmount& b) { return a.seconds < b.seconds; };
    SortRuns(mPending, earlier);
    std::vector<TresorCumulItem> filed(GetCount());
    if (!filed.empty())
        CopyItemsTo(filed.data());
    // Merge the two date-ordered runs, one item per date. The filed items hold running sums; the
    // pending amounts are summed per date first, then each item takes the running sum of the
    // pending amounts up to its date: a batch posted over a curve already cumulated (an account
    // fed into the group's curves) moves the later balances as posting each amount would.
    std::vector<TresorCumulItem> merged;
    merged.reserve(filed.size() + mPending.size());
    double pendingRunning = 0.0; // the pending amounts of the dates merged so far
    double filedRunning = 0.0;   // the running sum of the last filed item merged
    size_t a = 0, p = 0;
    while (a < filed.size() || p < mPending.size()) {
        const bool filedFirst =
            p == mPending.size() || (a < filed.size() && DateToSeconds(filed[a].date) <= mPending[p].seconds);
        TresorCumulItem item{filedFirst ? filed[a].date : mPending[p].date, 0, 0.0};
        if (filedFirst) {
            item.count = filed[a].count;
            filedRunning = filed[a++].cumul;
        }
        // The day's amounts in the order they came, as a curve built by this batch alone sums them.
        const size_t first = p;
        double day = 0.0;
        for (; p < mPending.size() && mPending[p].date == item.date; ++p) {
            day = p == first ? mPending[p].amount : day + mPending[p].amount;
            item.count += 1;
        }
        if (p > first)
            pendingRunning = day + pendingRunning;
        item.cumul = pendingRunning + filedRunning;
        merged.push_back(item);
    }
    mPending.clear();
    CPArray::RemoveAll();
    AppendItems(uint32_t(merged.size()), merged.data());
    mExtremesValid = false;
    mPeriodValid = false;
}

void TresorCumul::RemoveAmount(int32_t date, double amount)
{
    FilePending();
    int32_t position = 0;
    bool found = false;
    if (!Locate(date, position, found))
        return;
    if (found) {
        TresorCumulItem existing = ItemAt(position);
        existing.count -= 1;
        if (existing.count <= 0) {
            RemoveShifting(position, -amount);
            return;
        }
        SetItemAt(uint32_t(position), existing);
    }
    ShiftFrom(position, -amount);
}

void TresorCumul::ReplaceAmount(int32_t date, double previous, double current)
{
    FilePending();
    int32_t position = 0;
    bool found = false;
    if (!Locate(date, position, found) || !found || ItemAt(position).count != 1) {
        RemoveAmount(date, previous);
        AddAmount(date, current, false);
        return;
    }
    // The date's only amount: taken out, its item goes and the later ones lose `previous`; put
    // back, the item starts again from the balance before it and the later ones gain `current`.
    TresorCumulItem item{date, 1, current};
    if (position > 1)
        item.cumul = current + ItemAt(position - 1).cumul;
    SetItemAt(uint32_t(position), item);
    const double amounts[2] = {-previous, current};
    ShiftFrom(position + 1, amounts, 2);
}

namespace {

// One item moved a place, its balance plus the amount; its date and count copied as they are.
void MoveItemShifting(uint8_t* to, const uint8_t* from, double amount)
{
    TresorCumulItem moved;
    std::memcpy(&moved, from, sizeof moved);
    moved.cumul += amount;
    std::memcpy(to, &moved, sizeof moved);
}

#if defined(__x86_64__)
// Two items at a time: each balance gains the amount by the same rounded addition as one at a
// time. Only the balances are added (each copied over its item's date and count lane first), and
// the dates and counts are taken back unchanged from the loaded items.
__attribute__((target("avx2"))) __m256d AddToBalanceLanes(__m256d items, __m256d amounts)
{
    const __m256d balances = _mm256_unpackhi_pd(items, items);
    return _mm256_blend_pd(items, _mm256_add_pd(balances, amounts), 0b1010);
}

// The `count` items from `first` one place later, the last first, so that each is read before
// the item below it lands on it.
__attribute__((target("avx2"))) void MoveLaterShiftingWide(uint8_t* first, int32_t count, double amount)
{
    const __m256d amounts = _mm256_set1_pd(amount);
    int32_t k = count;
    for (; k >= 2; k -= 2) {
        uint8_t* from = first + size_t(k - 2) * sizeof(TresorCumulItem);
        const __m256d items = _mm256_loadu_pd(reinterpret_cast<const double*>(from));
        _mm256_storeu_pd(reinterpret_cast<double*>(from + sizeof(TresorCumulItem)),
                         AddToBalanceLanes(items, amounts));
    }
    if (k == 1)
        MoveItemShifting(first + sizeof(TresorCumulItem), first, amount);
}

// The `count` items after `first` one place earlier, the first first.
__attribute__((target("avx2"))) void MoveEarlierShiftingWide(uint8_t* first, int32_t count, double amount)
{
    const __m256d amounts = _mm256_set1_pd(amount);
    int32_t k = 0;
    for (; k + 2 <= count; k += 2) {
        uint8_t* to = first + size_t(k) * sizeof(TresorCumulItem);
        const __m256d items = _mm256_loadu_pd(reinterpret_cast<const double*>(to + sizeof(TresorCumulItem)));
        _mm256_storeu_pd(reinterpret_cast<double*>(to), AddToBalanceLanes(items, amounts));
    }
    if (k < count)
        MoveItemShifting(first + size_t(k) * sizeof(TresorCumulItem),
                         first + size_t(k + 1) * sizeof(TresorCumulItem), amount);
}

// The balances of `count` items side by side from `first` plus each of the `n` amounts in turn,
// two items at a time.
template <int n>
__attribute__((target("avx2"))) void AddToBalancesWide(uint8_t* first, int32_t count, const double* amounts)
{
    __m256d wide[n];
    for (int j = 0; j < n; ++j)
        wide[j] = _mm256_set1_pd(amounts[j]);
    int32_t k = 0;
    for (; k + 2 <= count; k += 2) {
        auto* at = reinterpret_cast<double*>(first + size_t(k) * sizeof(TresorCumulItem));
        __m256d items = _mm256_loadu_pd(at);
        for (int j = 0; j < n; ++j)
            items = AddToBalanceLanes(items, wide[j]);
        _mm256_storeu_pd(at, items);
    }
    if (k < count) {
        uint8_t* last = first + size_t(k) * sizeof(TresorCumulItem);
        for (int j = 0; j < n; ++j)
            MoveItemShifting(last, last, amounts[j]);
    }
}

// Whether the processor adds and moves items two at a time (AVX2), asked once.
bool WideLanes()
{
    static const bool wide = __builtin_cpu_supports("avx2");
    return wide;
}
#endif

// The `count` items from `first` moved a place later (towards the end), balances plus `amount`.
void MoveLaterShifting(uint8_t* first, int32_t count, double amount)
{
#if defined(__x86_64__)
    if (WideLanes()) {
        MoveLaterShiftingWide(first, count, amount);
        return;
    }
#endif
    for (int32_t k = count; k-- > 0;)
        MoveItemShifting(first + size_t(k + 1) * sizeof(TresorCumulItem),
                         first + size_t(k) * sizeof(TresorCumulItem), amount);
}

// The `count` items after `first` moved a place earlier, onto `first` and on.
void MoveEarlierShifting(uint8_t* first, int32_t count, double amount)
{
#if defined(__x86_64__)
    if (WideLanes()) {
        MoveEarlierShiftingWide(first, count, amount);
        return;
    }
#endif
    for (int32_t k = 0; k < count; ++k)
        MoveItemShifting(first + size_t(k) * sizeof(TresorCumulItem),
                         first + size_t(k + 1) * sizeof(TresorCumulItem), amount);
}

// Adds each of the `n` amounts (one or two), in turn, into the balance of `count` items side by
// side from `first`.
void AddToBalances(uint8_t* first, int32_t count, const double* amounts, int n)
{
#if defined(__x86_64__)
    if (WideLanes()) {
        if (n == 2)
            AddToBalancesWide<2>(first, count, amounts);
        else
            AddToBalancesWide<1>(first, count, amounts);
        return;
    }
#endif
    uint8_t* at = first + offsetof(TresorCumulItem, cumul);
    for (int32_t i = 0; i < count; ++i, at += sizeof(TresorCumulItem)) {
        double cumul;
        std::memcpy(&cumul, at, sizeof cumul);
        for (int j = 0; j < n; ++j)
            cumul += amounts[j];
        std::memcpy(at, &cumul, sizeof cumul);
    }
}

} // namespace

// An item inserted or removed moves every later one by a place, and every later balance changes
// by the amount: both in one pass over the later items rather than a move and then a shift.
void TresorCumul::InsertShifting(int32_t position, const TresorCumulItem& item, double amount)
{
    if (position <= Count() / 2) {
        if (Front() == 0) {
            // Room for an eighth of the curve more at the front: every item moves once.
            Settle();
            AddFrontRoom(uint32_t(std::max(kBlockItems, Count() / 8)));
            mBlockSeen.assign(size_t(BlockCount()), 0u);
        }
        CatchUpRange(0, position - 1);
        std::memcpy(InsertIntoFrontRoom(uint32_t(position)), &item, sizeof item);
        ShiftFrom(position + 1, amount);
        return;
    }
    Settle();
    const int32_t count = Count();
    AppendItem(ItemAt(count)); // the place the last item moves to
    uint8_t* at = ItemAddress(uint32_t(position));
    MoveLaterShifting(at, count - position + 1, amount);
    std::memcpy(at, &item, sizeof item);
    mExtremesValid = false;
    mPeriodValid = false;
}

void TresorCumul::RemoveShifting(int32_t position, double amount)
{
    if (position <= Count() / 2) {
        CatchUpRange(1, position);
        RemoveIntoFrontRoom(uint32_t(position));
        ShiftFrom(position, amount);
        return;
    }
    Settle();
    const int32_t count = Count();
    MoveEarlierShifting(ItemAddress(uint32_t(position)), count - position, amount);
    RemoveItemAt(uint32_t(count));
    mExtremesValid = false;
    mPeriodValid = false;
}

// The first block reached is moved now, the later ones when next used (CatchUp).
void TresorCumul::ShiftFrom(int32_t index, double amount)
{
    ShiftFrom(index, &amount, 1);
}

void TresorCumul::ShiftFrom(int32_t index, const double* amounts, int n)
{
    FilePending();
    const int32_t first = std::max(index, 1);
    const int32_t count = Count();
    if (first <= count) {
        const int32_t block = BlockOf(first);
        CatchUp(block);
        const int32_t blockEnd = BlockEnd(block);
        AddToBalances(ItemAddress(uint32_t(first)), blockEnd - first + 1, amounts, n);
        if (blockEnd < count) {
            for (int j = 0; j < n; ++j)
                mShifts.push_back({block + 1, amounts[j]});
            if (mShifts.size() > kLaterShiftsKept)
                SweepLaterShifts();
        }
    }
    mExtremesValid = false;
    mPeriodValid = false;
}

void TresorCumul::CatchUp(int32_t block) const
{
    uint32_t& seen = mBlockSeen[size_t(block)];
    const uint32_t total = uint32_t(mShifts.size());
    if (seen == total)
        return;
    // The block's items: none for a block wholly in the front room.
    const int32_t first = std::max(block * kBlockItems - Front() + 1, 1);
    const int32_t count = BlockEnd(block) - first + 1;
    if (count > 0) {
        uint8_t* items = ItemAddress(uint32_t(first));
        // Shift after shift, in the order they came: each balance takes the same roundings as an
        // immediate shift gives.
        for (uint32_t s = seen; s < total; ++s)
            if (mShifts[s].firstBlock <= block)
                AddToBalances(items, count, &mShifts[s].amount, 1);
    }
    seen = total;
}

void TresorCumul::CatchUpRange(int32_t first, int32_t last) const
{
    if (mShifts.empty())
        return;
    // Index 0 lies in the front room, just before the first item.
    const int32_t from = BlockOf(first);
    const int32_t to = BlockOf(std::max(first, last));
    for (int32_t block = std::max(from, 0); block <= to; ++block)
        CatchUp(block);
}

void TresorCumul::SweepLaterShifts()
{
    const int32_t blocks = BlockCount();
    int64_t budget = 2 * int64_t(Count());
    for (int32_t visited = 0; visited < blocks && budget > 0; ++visited) {
        if (mSweep >= blocks) {
            mSweep = 0;
            DropSeenShifts();
        }
        budget -= int64_t(mShifts.size() - mBlockSeen[size_t(mSweep)]) * kBlockItems;
        CatchUp(mSweep++);
    }
    if (mSweep >= blocks) {
        mSweep = 0;
        DropSeenShifts();
    }
}

void TresorCumul::DropSeenShifts()
{
    if (mBlockSeen.empty())
        return;
    const uint32_t seen = *std::min_element(mBlockSeen.begin(), mBlockSeen.end());
    if (seen == 0)
        return;
    mShifts.erase(mShifts.begin(), mShifts.begin() + std::ptrdiff_t(seen));
    for (uint32_t& block : mBlockSeen)
        block -= seen;
}

void TresorCumul::Settle() const
{
    if (mShifts.empty())
        return;
    const int32_t blocks = BlockCount();
    for (int32_t block = 0; block < blocks; ++block)
        CatchUp(block);
    mShifts.clear();
    std::fill(mBlockSeen.begin(), mBlockSeen.end(), 0u);
}

void TresorCumul::FitBlocks() const
{
    mBlockSeen.resize(size_t(BlockCount()), uint32_t(mShifts.size()));
}

void TresorCumul::AppendItems(uint32_t n, const void* items)
{
    CatchUpLast();
    CPArray::AppendItems(n, items);
    FitBlocks();
}

bool TresorCumul::AppendArray(const CPArray& other)
{
    if (const auto* curve = dynamic_cast<const TresorCumul*>(&other))
        curve->Settle();
    return CPArray::AppendArray(other);
}

void TresorCumul::CopyItemsTo(void* buffer) const
{
    Settle();
    CPArray::CopyItemsTo(buffer);
}

void TresorCumul::SetItemAt(uint32_t index, const void* item)
{
    CatchUpItem(int32_t(index));
    CPArray::SetItemAt(index, item);
}

void TresorCumul::GetItemAt(uint32_t index, void* item) const
{
    CatchUpItem(int32_t(index));
    CPArray::GetItemAt(index, item);
}

void TresorCumul::AppendItem(const void* item, int32_t* index)
{
    CatchUpLast();
    CPArray::AppendItem(item, index);
    FitBlocks();
}

void TresorCumul::InsertItemAt(uint32_t index, const void* item)
{
    Settle();
    CPArray::InsertItemAt(index, item);
    FitBlocks();
}

void TresorCumul::RemoveItemAt(uint32_t index)
{
    Settle();
    CPArray::RemoveItemAt(index);
    FitBlocks();
}

void TresorCumul::MoveItem(uint32_t from, uint32_t to)
{
    Settle();
    CPArray::MoveItem(from, to);
}

void TresorCumul::SwapItems(uint32_t a, uint32_t b)
{
    Settle();
    CPArray::SwapItems(a, b);
}

bool TresorCumul::FindItem(void* context, intptr_t extra, CPArrayMatchFunction match, int32_t* index) const
{
    Settle();
    return CPArray::FindItem(context, extra, match, index);
}

bool TresorCumul::ForEach(void* context, CPArrayVisitFunction visit) const
{
    Settle();
    return CPArray::ForEach(context, visit);
}

bool TresorCumul::ForEachInRange(void* context, uint32_t from, uint32_t to, CPArrayVisitFunction visit) const
{
    Settle();
    return CPArray::ForEachInRange(context, from, to, visit);
}

bool TresorCumul::Sort(void* context, CPArrayCompareFunction compare)
{
    Settle();
    return CPArray::Sort(context, compare);
}

const uint8_t* TresorCumul::PeekItems() const
{
    Settle();
    return CPArray::PeekItems();
}

uint8_t* TresorCumul::AppendRoom(uint32_t n)
{
    CatchUpLast();
    uint8_t* room = CPArray::AppendRoom(n);
    FitBlocks();
    return room;
}

void TresorCumul::Cumulate()
{
    FilePending();
    Settle();
    mMinimum = mMaximum = 0.0;
    mPeriodMinimum = mPeriodMaximum = 0.0;
    // One pass over the items in place: nothing here can move the storage. The items are in
    // date order, so the period is one run of them. Filing the batch made the running sums.
    TresorCumulItem* items = Count() > 0 ? reinterpret_cast<TresorCumulItem*>(ItemAddress(1)) : nullptr;
    const int64_t periodStart = DateToSeconds(mPeriodStart);
    const int64_t periodEnd = DateToSeconds(mPeriodEnd);
    bool pastEnd = periodEnd < periodStart;
    for (int32_t i = 0; i < Count(); ++i) {
        const TresorCumulItem& item = items[i];
        WidenExtremes(item.cumul);
        if (!pastEnd) {
            const int64_t date = DateToSeconds(item.date);
            if (date > periodEnd)
                pastEnd = true;
            else if (date >= periodStart)
                WidenPeriodExtremes(item.cumul);
        }
    }
    mExtremesValid = true;
    mPeriodValid = true;
}

void TresorCumul::ComputePeriodExtremes(const CPPeriod& period)
{
    const int32_t start = period.GetStart();
    const int32_t end = period.GetEnd();
    if (mPeriodValid && start == mPeriodStart && end == mPeriodEnd)
        return;
    mPeriodStart = start;
    mPeriodEnd = end;
    mPeriodMinimum = mPeriodMaximum = 0.0;
    int32_t i = 0;
    FindDateIndex(start, i);
    // The item in effect at the start counts, though it is dated before it. Block by block, each
    // brought up to date first, the items read in place.
    const int32_t count = Count();
    for (i = std::max(i, 1); i <= count;) {
        CatchUpItem(i);
        const int32_t blockEnd = BlockEnd(BlockOf(i));
        const uint8_t* at = ItemAddress(uint32_t(i));
        for (; i <= blockEnd; ++i, at += sizeof(TresorCumulItem)) {
            TresorCumulItem item;
            std::memcpy(&item, at, sizeof item);
            if (CompareDateTimes(item.date, end) > 0) {
                mPeriodValid = true;
                return;
            }
            WidenPeriodExtremes(item.cumul);
        }
    }
    mPeriodValid = true;
}

double TresorCumul::GetPeriodMaximum(const CPPeriod& period)
{
    ComputePeriodExtremes(period);
    return mOpening + mPeriodMaximum;
}

double TresorCumul::GetPeriodMinimum(const CPPeriod& period)
{
    ComputePeriodExtremes(period);
    return mOpening + mPeriodMinimum;
}

// The array's sorted search, on the dates side by side: dates never wait for a shift.
bool TresorCumul::Locate(int32_t date, int32_t& position, bool& found) const
{
    const int32_t count = Count();
    if (count == 0)
        return false;
    const uint8_t* base = ItemAddress(1);
    const auto secondsAt = [base](int32_t index) {
        int32_t at = 0;
        std::memcpy(&at, base + size_t(index - 1) * sizeof(TresorCumulItem), sizeof at);
        return DateToSeconds(at);
    };
    const int64_t key = DateToSeconds(date);
    if (key > secondsAt(count))
        return false;
    int32_t low = 1, high = count; // the first item not dated before the key lies in [low, high]
    while (low < high) {
        const int32_t middle = low + (high - low) / 2;
        if (secondsAt(middle) < key)
            low = middle + 1;
        else
            high = middle;
    }
    position = low;
    found = secondsAt(low) == key;
    return true;
}

void TresorCumul::FindDateIndex(int32_t date, int32_t& index) const
{
    index = 0;
    if (Count() == 0)
        return;
    int32_t position = 0;
    bool found = false;
    if (!Locate(date, position, found))
        index = Count();
    else
        index = found ? position : position - 1;
}

bool TresorCumul::GetCumulAt(int32_t index, double& balance) const
{
    if (index == 0) {
        balance = mOpening;
        return true;
    }
    if (index < 0 || index > Count())
        return false;
    balance = mOpening + ItemAt(index).cumul;
    return true;
}

double TresorCumul::BalanceAt(int32_t date) const
{
    int32_t index = 0;
    FindDateIndex(date, index);
    double balance = 0.0;
    if (!GetCumulAt(index, balance))
        balance = mOpening;
    return balance;
}

bool TresorCumul::GetItemDate(int32_t index, int32_t& date) const
{
    if (index < 1 || index > Count())
        return false;
    date = ItemAt(index).date;
    return true;
}

int32_t TresorCumul::CompareDates(const TresorCumulItem* a, const TresorCumulItem* b, int32_t, void*)
{
    return CompareDateTimes(a->date, b->date);
}

void TresorCumul::Restore(const Unstored& kept)
{
    mOpening = kept.opening;
    mPeriodStart = kept.periodStart;
    mPeriodEnd = kept.periodEnd;
    mPeriodMinimum = kept.periodMinimum;
    mPeriodMaximum = kept.periodMaximum;
    mPeriodValid = kept.periodValid;
}

TresorCumulItem TresorCumul::ItemAt(int32_t index) const
{
    return GetItem(uint32_t(index));
}

bool TresorCumul::InPeriod(int32_t date) const
{
    return CompareDateTimes(mPeriodStart, date) <= 0 && CompareDateTimes(date, mPeriodEnd) <= 0;
}

void TresorCumul::WidenExtremes(double cumul)
{
    mMaximum = std::max(mMaximum, cumul);
    mMinimum = std::min(mMinimum, cumul);
}

void TresorCumul::WidenPeriodExtremes(double cumul)
{
    mPeriodMaximum = std::max(mPeriodMaximum, cumul);
    mPeriodMinimum = std::min(mPeriodMinimum, cumul);
}
