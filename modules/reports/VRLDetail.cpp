#include "modules/reports/VRLDetail.h"

#include "foundation/CPException.h"
#include "foundation/CPViewServices.h"
#include "model/account/OperationRecord.h"
#include "model/account/RecordOrderings.h"
#include "model/account/VRLCompte.h"
#include "model/group/ConvertedAmountRounding.h"
#include "model/group/VRLUserPreferences.h"
#include "modules/reports/VRLDetailFilter.h"
#include "modules/reports/VRLDetailListView.h"
#include "modules/reports/VRLDetailOpener.h"
#include "modules/reports/VRLSubDetailFilter.h"
#include "port/sys/Beep.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <set>
#include <tuple>
#include <vector>

namespace {

bool IsOperationLine(uint8_t kind)
{
    return kind >= kOperationPart && kind <= kSousOperationTva;
}

bool IsSousOperationLine(uint8_t kind)
{
    return kind == kSousOperationPart || kind == kSousOperationTva;
}

int32_t DetailSign(double difference)
{
    return difference < 0.0 ? -1 : difference > 0.0 ? 1 : 0;
}

struct ItemKey {
    uint8_t kind;
    VRLCompte* compte;
    int32_t opNumber;
    int32_t sousOpNumber;
};

bool MatchItemKey(void* key, const DetailItem* item, int32_t, intptr_t)
{
    const auto& k = *static_cast<const ItemKey*>(key);
    return item->kind == k.kind && item->compte == k.compte && item->opNumber == k.opNumber &&
           item->sousOpNumber == k.sousOpNumber;
}

void ReadOperation(VRLCompte& compte, int32_t position, OperationRecord& op)
{
    InitOperation(op);
    compte.GetOperationAt(position, op);
}

void ReadSousOperation(VRLCompte& compte, const OperationRecord& op, int32_t position,
                       SousOperationRecord& sous)
{
    InitSousOperationOf(sous, op);
    compte.GetSousOperationAt(position, sous);
}

} // namespace

VRLDetail::VRLDetail(CPModelObject& parent, VRLDetailFilter* filter, FourCharCode sourceDevise,
                     FourCharCode displayDevise, uint8_t colorMode, VRLPageSetupSet* pageSetups,
                     bool ownsFilter)
    : VRLModule(parent, pageSetups, kDetailPageSetupId), mSourceDevise(sourceDevise), mPageSetups(pageSetups),
      mFilter(filter), mOwnsFilter(ownsFilter), mColorMode(colorMode)
{
    VRLModule::SetDevise(displayDevise);
    if (mFilter != nullptr)
        mFilter->SetDetail(this);
}

VRLDetail::~VRLDetail()
{
    try {
        PrepareClose();
    } catch (...) {
        std::fprintf(stderr, "Virelle: closing a detail failed\n");
    }
    if (mOwnsFilter)
        delete mFilter;
    mFilter = nullptr;
}

void VRLDetail::Open()
{
    LoadListColumns();
    Refresh();
    Str255 title;
    SetWindowTitle(GetTitle(title));
    ClearItems();
    Rebuild();
}

Str255& VRLDetail::GetSourceName(Str255& text)
{
    return mFilter->GetSourceName(text);
}

Str255& VRLDetail::GetKindName(Str255& text)
{
    return mFilter->GetKindName(text);
}

Str255& VRLDetail::GetCriteriaText(Str255& text)
{
    return mFilter->GetCriteriaText(text);
}

Str255& VRLDetail::GetTitle(Str255& text)
{
    return mFilter->GetTitle(text);
}

void VRLDetail::SetColorMode(uint8_t mode)
{
    mColorMode = mode;
    Broadcast(kMsgClassDetail, kMsgDetailColorMode, &mode);
}

bool VRLDetail::ShowTotals(bool show)
{
    const bool changed = show != mTotalsShown;
    mTotalsShown = show;
    if (changed)
        MoveViewsForTotals(show);
    return mTotalsShown;
}

void VRLDetail::ClearItems()
{
    mStateTotals.Clear();
    mPartTotals.Clear();
    mLineStateTotals.Clear();
    mLinePartTotals.Clear();
    mPending.clear();
    mBatchLines.clear();
    mItems.RemoveAll();
}

namespace {

// The lines of one slot of the block a rebuild loads into.
constexpr uint32_t kMergeSlotLines = 1024;
// How many lines ahead of a run's next line the merge asks for its lines.
constexpr uint32_t kMergeReadAhead = 64;

// The order of the date sort as one number: opening lines first, plus-values last, each by
// kind; the operations' lines between, by date then kind.
uint64_t DateSortKey(uint8_t kind, CPDate itemDate)
{
    const bool operation = IsOperationLine(kind);
    const uint64_t group = operation ? 1 : (kind < kOperationPart ? 0 : 2);
    const uint64_t date = operation ? itemDate.OrderKey() : 0;
    return group << 48 | date << 8 | kind;
}

uint64_t DateSortKey(const DetailItem& item)
{
    return DateSortKey(item.kind, item.date);
}

} // namespace

// The lines a rebuild loads, written straight into the block that becomes the lines' storage:
// each run starts on a slot of kSlotLines lines, so that the runs merge inside the block (see
// MergeStaged) and the loaded lines are written to fresh memory only once.
struct VRLDetail::StagedLines {
    struct Run {
        uint32_t start = 0; // first line, at a slot's start
        uint32_t count = 0;
        uint64_t lastKey = 0; // by date: the key of the last line, and whether they came in order
        bool sorted = true;
    };
    bool byDate = true;
    HandleBuilder block;
    DetailItem* lines = nullptr; // the block's data, `room` lines
    uint32_t room = 0;
    uint32_t used = 0; // lines written or skipped to a slot's start
    std::vector<Run> runs;
    Run* current = nullptr; // the last run, lines are added to

    DetailItem* Lines() const { return lines; }
    // Room for `wanted` lines in all; grows by half again at least, so that lines added one at
    // a time move the block rarely.
    void Reserve(uint64_t wanted)
    {
        if (lines != nullptr && wanted <= room)
            return;
        const uint64_t largest = 0x7FFFFFFFu / sizeof(DetailItem) - 1;
        if (wanted > largest)
            throw CPException(kExceptionNoMemory);
        const uint64_t grown = std::min(std::max(wanted, uint64_t(room) + room / 2), largest);
        lines = reinterpret_cast<DetailItem*>(block.Reserve(uint32_t(grown * sizeof(DetailItem))));
        room = uint32_t(grown);
    }
    void StartRun(uint64_t expected)
    {
        if (!runs.empty() && runs.back().count == 0)
            runs.pop_back();
        current = nullptr;
        used = (used + kSlotLines - 1) / kSlotLines * kSlotLines;
        // With the spare slots of a merge of this run with the lines already there.
        Reserve(uint64_t(used) + expected + 3 * kSlotLines);
        runs.push_back({used, 0});
        current = &runs.back();
    }
    // The line is built in its place in the block: a line built aside and copied in would be
    // read back through a wide load of narrow stores, which stalls.
    void Add(uint8_t kind, VRLCompte* compte, int32_t opNumber, int32_t sousOpNumber, StoredDate date,
             uint8_t state, double amount)
    {
        if (current == nullptr || used >= room) [[unlikely]] {
            if (current == nullptr)
                StartRun(kSlotLines);
            if (used >= room)
                Reserve(uint64_t(used) + 1);
        }
        new (lines + used++) DetailItem(kind, compte, opNumber, sousOpNumber, date, state, amount);
        Run& run = *current;
        ++run.count;
        if (byDate) {
            const uint64_t key = DateSortKey(kind, date);
            run.sorted = run.sorted && key >= run.lastKey;
            run.lastKey = key;
        }
    }
    uint32_t CountLines() const
    {
        uint32_t total = 0;
        for (const Run& run : runs)
            total += run.count;
        return total;
    }

    static constexpr uint32_t kSlotLines = kMergeSlotLines;
};

void VRLDetail::NamesChanged()
{
    Broadcast(kMsgClassDetail, kMsgDetailNamesChanged, nullptr);
}

void VRLDetail::Rebuild()
{
    {
        CPWaitCursor wait;
        StagedLines staged;
        staged.byDate = mSortKey == kDetailSortDate;
        mStaged = &staged;
        try {
            if (mFilter != nullptr)
                mFilter->Load();
        } catch (...) {
            mStaged = nullptr;
            MergeStaged(staged);
            throw;
        }
        mStaged = nullptr;
        MergeStaged(staged);
    }
    Broadcast(kMsgClassDetail, kMsgDetailRebuilt, nullptr);
}

void VRLDetail::BeginStagedRun(size_t expected)
{
    if (mStaged != nullptr)
        mStaged->StartRun(expected);
}

void VRLDetail::ExpectStagedLines(size_t lines, size_t runs)
{
    // Each run may leave a slot unfinished, and the merge wants a spare slot a run and one more
    // (the lines already there may make a run too).
    if (mStaged != nullptr)
        mStaged->Reserve(uint64_t(mStaged->used) + lines +
                         (2 * uint64_t(runs) + 3) * StagedLines::kSlotLines);
}

namespace {

// Sorted runs lying in one block, each from the start of a slot of kMergeSlotLines lines, merged
// inside the block: the merged lines fill free slots one after another (first the spare slots
// past the runs, then the slots whose lines are all taken), then the slots are put in order.
// Equal lines keep the order of their runs' ranks, so the result is the stable sort of the runs
// one after the other in rank order. With one spare slot more than there are runs, a free slot
// is always there when the merged lines need one.
class SlotMerger {
public:
    struct Run {
        uint32_t start;
        uint32_t count;
        uint32_t rank;
        bool sorted;
    };

    SlotMerger(DetailItem* lines, uint32_t slotCount, const std::vector<Run>& runs)
        : mLines(lines), mHolds(slotCount, -1)
    {
        uint32_t end = 0;
        for (const Run& run : runs)
            end = std::max(end, SlotOf(run.start + run.count + kMergeSlotLines - 1));
        for (uint32_t slot = slotCount; slot-- > end;)
            mFree.push_back(slot);
    }

    // Merges with `first(a, b)`: whether head a comes before head b (ranks break ties); each
    // head's key is set by `keyOf` as it moves.
    template <typename Key, typename First> void Merge(const std::vector<Run>& runs, Key keyOf, First first)
    {
        std::vector<Head> heap;
        for (const Run& run : runs)
            if (run.count > 0)
                heap.push_back({keyOf(mLines[run.start]), run.rank, run.start, run.start + run.count,
                                SlotOf(run.start)});
        const auto before = [&first](const Head& a, const Head& b) {
            const int32_t order = first(a, b);
            return order != 0 ? order < 0 : a.rank < b.rank;
        };
        const auto siftDown = [&heap, &before](size_t at) {
            const size_t n = heap.size();
            for (size_t child = 2 * at + 1; child < n; at = child, child = 2 * at + 1) {
                if (child + 1 < n && before(heap[child + 1], heap[child]))
                    ++child;
                if (!before(heap[child], heap[at]))
                    break;
                std::swap(heap[at], heap[child]);
            }
        };
        for (size_t at = heap.size() / 2; at-- > 0;)
            siftDown(at);
        TakeOutputSlot();
        while (!heap.empty()) {
            // The first run gives its lines at once while they come before the next head's.
            Head& top = heap.front();
            const uint32_t from = top.at;
            if (heap.size() == 1) {
                top.at = top.end;
            } else {
                const Head& next = heap.size() > 2 && before(heap[2], heap[1]) ? heap[2] : heap[1];
                for (++top.at; top.at != top.end; ++top.at) {
                    top.key = keyOf(mLines[top.at]);
                    if (!before(top, next))
                        break;
                }
            }
            Copy(top, from);
            if (top.at == top.end) {
                top = heap.back();
                heap.pop_back();
            }
            if (!heap.empty())
                siftDown(0);
        }
        if (mFill > 0)
            mPlaced.push_back(mOutSlot);
    }

    // The date order, with each line's key and its run's rank (below 256) packed in one number:
    // the heap compares numbers only.
    void MergeByDate(const std::vector<Run>& runs)
    {
        struct Cursor {
            uint32_t at = 0;
            uint32_t end = 0;
            uint32_t slot = 0; // the first of the run's slots not yet given back
        };
        std::vector<Cursor> cursors(256);
        std::vector<uint64_t> heap;
        const auto packed = [this](uint32_t at, uint32_t rank) {
            return DateSortKey(mLines[at]) << 8 | rank;
        };
        for (const Run& run : runs)
            if (run.count > 0) {
                cursors[run.rank] = {run.start, run.start + run.count, SlotOf(run.start)};
                heap.push_back(packed(run.start, run.rank));
            }
        const auto siftDown = [&heap](size_t at) {
            const size_t n = heap.size();
            const uint64_t moving = heap[at];
            for (size_t child = 2 * at + 1; child < n; at = child, child = 2 * at + 1) {
                if (child + 1 < n && heap[child + 1] < heap[child])
                    ++child;
                if (moving < heap[child])
                    break;
                heap[at] = heap[child];
            }
            heap[at] = moving;
        };
        for (size_t at = heap.size() / 2; at-- > 0;)
            siftDown(at);
        TakeOutputSlot();
        while (!heap.empty()) {
            // The first run gives its lines at once while they come before the next head's.
            const uint32_t rank = uint32_t(heap.front() & 0xFF);
            Cursor& cursor = cursors[rank];
            const uint32_t from = cursor.at;
            uint64_t key = 0;
            if (heap.size() == 1) {
                cursor.at = cursor.end;
            } else {
                const uint64_t next = heap.size() == 2 ? heap[1] : std::min(heap[1], heap[2]);
                for (++cursor.at; cursor.at != cursor.end; ++cursor.at) {
                    key = packed(cursor.at, rank);
                    if (key > next)
                        break;
                }
            }
            // Each run is read a line or two at a time among the others' lines: its lines are
            // asked for well ahead, so that its next turn finds them in the cache (a prefetch
            // past the block is harmless, hence the address as a number).
            __builtin_prefetch(reinterpret_cast<const void*>(reinterpret_cast<uintptr_t>(mLines + cursor.at) +
                                                             kMergeReadAhead * sizeof(DetailItem)));
            Copy(cursor, from);
            if (cursor.at == cursor.end) {
                heap.front() = heap.back();
                heap.pop_back();
            } else {
                heap.front() = key;
            }
            if (!heap.empty())
                siftDown(0);
        }
        if (mFill > 0)
            mPlaced.push_back(mOutSlot);
    }

    // Puts the merged slots in order from the block's start: `total` lines in all.
    void Arrange(uint32_t total)
    {
        const uint32_t placed = uint32_t(mPlaced.size());
        std::fill(mHolds.begin(), mHolds.end(), -1);
        for (uint32_t block = 0; block < placed; ++block)
            mHolds[mPlaced[block]] = int32_t(block);
        const auto move = [&](uint32_t block, uint32_t slot) {
            const uint32_t lines = block + 1 == placed ? total - block * kMergeSlotLines : kMergeSlotLines;
            std::memcpy(static_cast<void*>(mLines + size_t(slot) * kMergeSlotLines),
                        mLines + size_t(mPlaced[block]) * kMergeSlotLines,
                        size_t(lines) * sizeof(DetailItem));
            mHolds[mPlaced[block]] = -1;
            mHolds[slot] = int32_t(block);
            mPlaced[block] = slot;
        };
        // From each empty slot of the result, the block it wants moves in and leaves its own
        // slot empty in turn.
        const auto fill = [&](uint32_t slot) {
            while (slot < placed && mHolds[slot] < 0) {
                const uint32_t left = mPlaced[slot];
                move(slot, slot);
                slot = left;
            }
        };
        for (uint32_t slot = 0; slot < placed; ++slot)
            fill(slot);
        // What is left are cycles among the result's slots: one block of each steps aside.
        for (uint32_t slot = 0; slot < placed; ++slot) {
            if (mHolds[slot] == int32_t(slot))
                continue;
            uint32_t spare = placed;
            while (mHolds[spare] >= 0)
                ++spare;
            move(uint32_t(mHolds[slot]), spare);
            fill(slot);
        }
    }

private:
    struct Head {
        uint64_t key;
        uint32_t rank;
        uint32_t at;
        uint32_t end;
        uint32_t slot; // the first of the run's slots not yet given back
    };

    static uint32_t SlotOf(uint32_t line) { return line / kMergeSlotLines; }

    void TakeOutputSlot()
    {
        if (mFree.empty())
            throw CPException(kExceptionNoMemory);
        mOutSlot = mFree.back();
        mFree.pop_back();
        mFill = 0;
    }

    // Copies the head's lines from `from` to its position, slot by slot, giving back each slot
    // the run has left.
    template <typename Cursor> void Copy(Cursor& head, uint32_t from)
    {
        // Mostly a line or two that leave both the run's slot and the merged slot unfinished.
        const uint32_t n = head.at - from;
        if (n < kMergeSlotLines - mFill && head.at != head.end && SlotOf(head.at) == head.slot) {
            DetailItem* out = mLines + size_t(mOutSlot) * kMergeSlotLines + mFill;
            for (uint32_t i = 0; i < n; ++i)
                out[i] = mLines[from + i];
            mFill += n;
            return;
        }
        while (from < head.at) {
            const uint32_t n = std::min(head.at - from, kMergeSlotLines - mFill);
            std::memcpy(static_cast<void*>(mLines + size_t(mOutSlot) * kMergeSlotLines + mFill),
                        mLines + from, size_t(n) * sizeof(DetailItem));
            from += n;
            mFill += n;
            const uint32_t left = from == head.end ? SlotOf(head.end + kMergeSlotLines - 1) : SlotOf(from);
            for (; head.slot < left; ++head.slot)
                mFree.push_back(head.slot);
            if (mFill == kMergeSlotLines) {
                mPlaced.push_back(mOutSlot);
                TakeOutputSlot();
            }
        }
    }

    DetailItem* mLines;
    std::vector<int32_t> mHolds;
    std::vector<uint32_t> mFree;
    std::vector<uint32_t> mPlaced; // the slot of each merged slot's lines, in order
    uint32_t mOutSlot = 0;
    uint32_t mFill = 0;
};

// Merges a few sorted lines into the sorted run at `lines` (`count` of them, with room for the
// few after it), each before the run's lines it does not come after: the run's lines move once,
// by stretches, from the back.
template <typename Before>
void MergeFewInto(DetailItem* lines, uint32_t count, const std::vector<DetailItem>& few, Before before)
{
    uint32_t end = count;
    for (size_t k = few.size(); k-- > 0;) {
        const uint32_t at = uint32_t(std::lower_bound(lines, lines + end, few[k], before) - lines);
        std::memmove(static_cast<void*>(lines + at + k + 1), lines + at,
                     size_t(end - at) * sizeof(DetailItem));
        lines[at + k] = few[k];
        end = at;
    }
}

// Lines already there up to this many join a single loaded run by MergeFewInto.
constexpr uint32_t kFewLines = 1024;

} // namespace

void VRLDetail::MergeStaged(StagedLines& staged, bool keepRows)
{
    const uint32_t loaded = staged.CountLines();
    if (loaded == 0)
        return;
    const bool byDate = mSortKey == kDetailSortDate;
    const auto before = [this, byDate](const DetailItem& a, const DetailItem& b) {
        return byDate ? DateSortKey(a) < DateSortKey(b) : CompareItems(a, b) < 0;
    };
    // The lines already there (sorted) come first among equals, then the runs in arrival order;
    // they join the block as its last run.
    std::vector<SlotMerger::Run> runs;
    uint32_t rank = 1;
    for (const StagedLines::Run& run : staged.runs)
        if (run.count > 0)
            runs.push_back({run.start, run.count, rank++, byDate && staged.byDate && run.sorted});
    const uint32_t existing = mItems.GetCount();
    // A single run at the block's start with a few lines already there (an account's opening
    // and plus-value lines, as a rule) takes them in without a merge.
    const bool fewInOne =
        existing > 0 && existing <= kFewLines && runs.size() == 1 && runs.front().start == 0;
    if (existing > 0 && !fewInOne) {
        staged.StartRun(existing);
        mItems.CopyItemsTo(staged.Lines() + staged.used);
        staged.used += existing;
        runs.push_back({staged.runs.back().start, existing, 0, false});
    }
    DetailItem* lines = staged.Lines();
    // An account's lines mostly come in order: a run is sorted only when it is not.
    for (const SlotMerger::Run& run : runs) {
        DetailItem* first = lines + run.start;
        if (!run.sorted && !std::is_sorted(first, first + run.count, before))
            std::stable_sort(first, first + run.count, before);
    }
    const uint32_t total = loaded + existing;
    if (fewInOne) {
        std::vector<DetailItem> few(existing);
        mItems.CopyItemsTo(few.data());
        staged.Reserve(total);
        MergeFewInto(staged.Lines(), loaded, few, before);
    } else if (runs.size() > 1 || runs.front().start != 0) {
        const uint32_t slotLines = StagedLines::kSlotLines;
        const uint32_t slots = (staged.used + slotLines - 1) / slotLines + uint32_t(runs.size()) + 1;
        staged.Reserve(uint64_t(slots) * slotLines);
        SlotMerger merger(staged.Lines(), slots, runs);
        if (byDate && runs.size() < 256)
            merger.MergeByDate(runs);
        else if (byDate)
            merger.Merge(
                runs, [](const DetailItem& item) { return DateSortKey(item); },
                [](const auto& a, const auto& b) -> int32_t {
                    return a.key < b.key ? -1 : a.key > b.key ? 1 : 0;
                });
        else
            merger.Merge(
                runs, [](const DetailItem&) { return uint64_t(0); },
                [this, &staged](const auto& a, const auto& b) {
                    return CompareItems(staged.Lines()[a.at], staged.Lines()[b.at]);
                });
        merger.Arrange(total);
    }
    // One line of room past the lines, where a line moved by a change is parked.
    const uint32_t kept = std::min(staged.room, total + 1);
    Handle storage = staged.block.TakeHandle(kept * uint32_t(sizeof(DetailItem)));
    staged.lines = nullptr;
    staged.room = 0;
    CPStackArrayLoad load(mItems);
    if (!keepRows)
        mItems.RemoveAll();
    mItems.AdoptStorage(storage, total);
}

int32_t VRLDetail::GetCompteDevise(VRLCompte& compte)
{
    return mFilter->GetCompteDevise(compte);
}

void VRLDetail::SortBy(uint8_t key)
{
    mSortKey = key;
    {
        CPWaitCursor wait;
        mItems.Sort(this, &CompareForArray);
    }
    Broadcast(kMsgClassDetail, kMsgDetailSortKey, &key);
}

void VRLDetail::OpenSubDetail(int16_t cell)
{
    int16_t states = 7;
    uint8_t sign = 2, parts = 2;
    switch (mColorMode) {
    case kColorBySign:
        if (cell != 1 && cell != 2) {
            port::Beep();
            return;
        }
        sign = uint8_t(cell - 1);
        break;
    case kColorByPart:
        if (cell != 1 && cell != 2) {
            port::Beep();
            return;
        }
        parts = uint8_t(cell - 1);
        break;
    default:
        if (cell < 1 || cell > 3) {
            port::Beep();
            return;
        }
        states = int16_t(4 >> (cell - 1));
        break;
    }
    auto* filter = new VRLSubDetailFilter(*this, states, sign, parts);
    GetDetailOpener().CreateSubDetailModule(*this, filter, mSourceDevise, GetDevise(), mColorMode,
                                            mPageSetups, true);
}

void VRLDetail::DeleteSelf()
{
    delete this;
}

void VRLDetail::CountTotals(uint8_t state, double amount, bool isTvaPart, bool removing)
{
    const auto count = [&](ExtMontantSet& states, MontantDepRec& parts, double value) {
        const double counted = removing ? -value : value;
        states.AddAtState(state, counted, value > 0.0);
        (isTvaPart ? parts.debit : parts.credit) += counted;
    };
    count(mStateTotals, mPartTotals, amount);
    if (mLineTotalsKept)
        count(mLineStateTotals, mLinePartTotals, ReferenceConversion{mLineRate, mLineDecimals}.Convert(amount));
}

FourCharCode VRLDetail::GetTotalsToShow(ExtMontantSet& states, MontantDepRec& parts)
{
    ReferenceConversion lines;
    if (!ConvertsEachLine(mSourceDevise, lines)) {
        states = mStateTotals;
        parts = mPartTotals;
        return mSourceDevise;
    }
    // Counted again from the lines at another rate; not while a change holds lines aside.
    const bool counted = mLineTotalsKept && lines.rate == mLineRate && lines.decimals == mLineDecimals;
    if (!counted && mPending.empty() && mBatchLines.empty() && mStaged == nullptr) {
        mLineRate = lines.rate;
        mLineDecimals = lines.decimals;
        mLineStateTotals.Clear();
        mLinePartTotals.Clear();
        mLineTotalsKept = true;
        const auto* items = reinterpret_cast<const DetailItem*>(mItems.PeekItems());
        for (uint32_t i = 0; i < mItems.GetCount(); ++i) {
            const DetailItem& line = items[i];
            const double amount = lines.Convert(line.amount);
            const bool tva = line.kind == kOperationTva || line.kind == kSousOperationTva;
            mLineStateTotals.AddAtState(line.state, amount, amount > 0.0);
            (tva ? mLinePartTotals.debit : mLinePartTotals.credit) += amount;
        }
    }
    states = mLineStateTotals;
    parts = mLinePartTotals;
    return FourCharCode(CurrentGroupe->GetDeviseCode(kReferenceDeviseId));
}

void VRLDetail::AddItem(uint8_t kind, VRLCompte* compte, int32_t opNumber, int32_t sousOpNumber,
                        StoredDate date, double amount, uint8_t state, bool isTvaPart, bool quiet)
{
    CountTotals(state, amount, isTvaPart, false);
    if (quiet && mStaged != nullptr) {
        mStaged->Add(kind, compte, opNumber, sousOpNumber, date, state, amount);
        return;
    }
    const DetailItem line{kind, compte, opNumber, sousOpNumber, date, state, amount};
    // A line that comes back in a change takes its old line's place at once (AddListedLine).
    const auto returning = [this, &line] {
        return std::any_of(mPending.begin(), mPending.end(), [&line](const PendingRemoval& pending) {
            return pending.line.kind == line.kind && pending.line.compte == line.compte &&
                   pending.line.opNumber == line.opNumber && pending.line.sousOpNumber == line.sousOpNumber;
        });
    };
    if (mBatchDepth > 0 && mStaged == nullptr && !(mChangeDepth > 0 && returning())) {
        mBatchLines.push_back(line);
        return;
    }
    AddListedLine(line, quiet);
}

namespace {

// Up to this many lines a batch adds join the list one by one, each announced; more are merged.
constexpr size_t kFewBatchLines = 8;

} // namespace

void VRLDetail::BeginItemBatch()
{
    ++mBatchDepth;
}

void VRLDetail::EndItemBatch()
{
    if (mBatchDepth == 0 || --mBatchDepth > 0)
        return;
    std::vector<DetailItem> lines;
    lines.swap(mBatchLines);
    if (lines.size() > kFewBatchLines) {
        MergeBatch(lines);
        return;
    }
    for (const DetailItem& line : lines)
        AddListedLine(line, false);
}

bool VRLDetail::TakeBatchLine(const DetailItem& probe, DetailItem& out)
{
    // Mostly the line added last (an operation's own line, replaced as its split lines come).
    for (size_t i = mBatchLines.size(); i-- > 0;) {
        const DetailItem& line = mBatchLines[i];
        if (line.kind == probe.kind && line.compte == probe.compte && line.opNumber == probe.opNumber &&
            line.sousOpNumber == probe.sousOpNumber) {
            out = line;
            mBatchLines.erase(mBatchLines.begin() + std::ptrdiff_t(i));
            return true;
        }
    }
    return false;
}

void VRLDetail::MergeBatch(const std::vector<DetailItem>& lines)
{
    // The list keeps its selected lines and the line shown first, wherever the new lines go.
    std::vector<DetailItem> selected;
    DetailItem top;
    bool hasTop = false;
    if (listView != nullptr) {
        selected = CollectSelectedItems();
        const int32_t first = listView->GetFirstVisibleRow();
        hasTop = first >= 1 && first <= CountItems();
        if (hasTop)
            top = mItems.GetItem(uint32_t(first));
    }
    {
        StagedLines staged;
        staged.byDate = mSortKey == kDetailSortDate;
        staged.StartRun(lines.size());
        for (const DetailItem& line : lines)
            staged.Add(line.kind, line.compte, line.opNumber, line.sousOpNumber, line.date, line.state,
                       line.amount);
        MergeStaged(staged, true);
    }
    if (listView != nullptr) {
        port::gui::OwnerDrawnList& control = listView->GetControl();
        control.SelectAll(false);
        if (!selected.empty()) {
            const auto key = [](const DetailItem& line) {
                return std::make_tuple(line.compte, line.opNumber, line.sousOpNumber, line.kind);
            };
            std::set<decltype(key(top))> keys;
            for (const DetailItem& line : selected)
                keys.insert(key(line));
            const auto* items = reinterpret_cast<const DetailItem*>(mItems.PeekItems());
            for (uint32_t i = 0; i < mItems.GetCount(); ++i)
                if (keys.count(key(items[i])) != 0)
                    control.SetSelected(int32_t(i), true);
        }
        uint32_t index = 0;
        if (hasTop && FindLine(top, index))
            control.SetTopIndex(int32_t(index) - 1);
    }
    Broadcast(kMsgClassDetail, kMsgDetailRebuilt, nullptr);
}

void VRLDetail::AddListedLine(const DetailItem& line, bool quiet)
{
    PendingRemoval old{};
    if (!quiet && mChangeDepth > 0 && TakePending(line, old)) {
        uint32_t from = 0;
        if (FindLine(old.line, from)) {
            ReplaceLine(from, old, line);
            return;
        }
    }
    const uint32_t count = mItems.GetCount();
    // Loads come mostly in order: a line that sorts after the last one is appended at once.
    if (count == 0 || CompareItems(line, mItems.GetItem(count)) >= 0)
        mItems.AppendItem(line);
    else
        mItems.InsertSorted(line, this, &CompareForArray);
    if (quiet)
        return;
    DetailItemChange change{line, line.state, line.amount};
    Broadcast(kMsgClassDetail, kMsgDetailItemAdded, &change);
}

void VRLDetail::RemoveItem(uint8_t kind, VRLCompte* compte, int32_t opNumber, int32_t sousOpNumber,
                           StoredDate date, double amount, uint8_t state, bool isTvaPart)
{
    const DetailItem probe{kind, compte, opNumber, sousOpNumber, date, state};
    // A line added in the batch open now leaves it unseen.
    DetailItem waiting;
    if (mBatchDepth > 0 && TakeBatchLine(probe, waiting)) {
        CountTotals(waiting.state, amount, isTvaPart, true);
        return;
    }
    // A second removal of the same keys in one change: the first one leaves now.
    PendingRemoval earlier{};
    if (mChangeDepth > 0 && TakePending(probe, earlier)) {
        uint32_t at = 0;
        if (FindLine(earlier.line, at))
            RemoveLineAt(at, earlier.line, earlier.amount);
    }
    uint32_t index = 0;
    if (!FindLine(probe, index))
        return;
    // The stored line knows the state the amount was counted under.
    const DetailItem line = mItems.GetItem(index);
    CountTotals(line.state, amount, isTvaPart, true);
    if (mChangeDepth > 0 && SortsOnLineFields()) {
        mPending.push_back({line, amount});
        return;
    }
    RemoveLineAt(index, line, amount);
}

void VRLDetail::RemoveLineAt(uint32_t index, const DetailItem& line, double amount)
{
    mItems.RemoveItemAt(index);
    DetailItemChange change{line, line.state, amount};
    Broadcast(kMsgClassDetail, kMsgDetailItemRemoved, &change);
}

void VRLDetail::BeginItemChanges()
{
    ++mChangeDepth;
}

void VRLDetail::EndItemChanges()
{
    if (mChangeDepth == 0 || --mChangeDepth > 0)
        return;
    std::vector<PendingRemoval> pending;
    pending.swap(mPending);
    for (const PendingRemoval& removal : pending) {
        uint32_t index = 0;
        if (FindLine(removal.line, index))
            RemoveLineAt(index, removal.line, removal.amount);
    }
}

bool VRLDetail::TakePending(const DetailItem& probe, PendingRemoval& out)
{
    for (auto it = mPending.begin(); it != mPending.end(); ++it) {
        const DetailItem& line = it->line;
        if (line.kind == probe.kind && line.compte == probe.compte && line.opNumber == probe.opNumber &&
            line.sousOpNumber == probe.sousOpNumber) {
            out = *it;
            mPending.erase(it);
            return true;
        }
    }
    return false;
}

bool VRLDetail::FindLine(const DetailItem& probe, uint32_t& index)
{
    const uint32_t count = mItems.GetCount();
    if (count == 0)
        return false;
    const auto* lines = reinterpret_cast<const DetailItem*>(mItems.PeekItems());
    const auto same = [&probe](const DetailItem& line) {
        return line.kind == probe.kind && line.compte == probe.compte && line.opNumber == probe.opNumber &&
               line.sousOpNumber == probe.sousOpNumber;
    };
    if (SortsOnLineFields()) {
        const auto before = [this](const DetailItem& a, const DetailItem& b) {
            return CompareItems(a, b) < 0;
        };
        const DetailItem* end = lines + count;
        for (const DetailItem* line = std::lower_bound(lines, end, probe, before);
             line != end && CompareItems(probe, *line) == 0; ++line)
            if (same(*line)) {
                index = uint32_t(line - lines) + 1;
                return true;
            }
    }
    // The order may not be the sort order, or the probe's date or state not the stored line's.
    for (uint32_t i = 0; i < count; ++i)
        if (same(lines[i])) {
            index = i + 1;
            return true;
        }
    return false;
}

void VRLDetail::ReplaceLine(uint32_t from, const PendingRemoval& old, const DetailItem& line)
{
    const uint32_t count = mItems.GetCount();
    const auto* lines = reinterpret_cast<const DetailItem*>(mItems.PeekItems());
    uint32_t to = from;
    const bool fits = (from == 1 || CompareItems(lines[from - 2], line) <= 0) &&
                      (from == count || CompareItems(line, lines[from]) <= 0);
    if (!fits) {
        // The place among all the lines (the old one sorts where it stands), then without it.
        const auto before = [this](const DetailItem& a, const DetailItem& b) {
            return CompareItems(a, b) < 0;
        };
        const uint32_t at = uint32_t(std::upper_bound(lines, lines + count, line, before) - lines);
        to = at >= from ? at : at + 1;
        mItems.CPArray::MoveItem(from, to);
    }
    mItems.CPArray::SetItemAt(to, &line);
    // What a removal and an addition say, the lines already in their final order.
    int32_t removedAt = int32_t(from);
    mItems.Broadcast(kArrayMessageClass, kMsgArrayItemRemoved, &removedAt);
    DetailItemChange removed{old.line, old.line.state, old.amount};
    Broadcast(kMsgClassDetail, kMsgDetailItemRemoved, &removed);
    int32_t insertedAt = int32_t(to);
    mItems.Broadcast(kArrayMessageClass, kMsgArrayItemInserted, &insertedAt);
    DetailItemChange added{line, line.state, line.amount};
    Broadcast(kMsgClassDetail, kMsgDetailItemAdded, &added);
}

bool VRLDetail::FindItem(uint8_t kind, VRLCompte* compte, int32_t opNumber, int32_t sousOpNumber,
                         int32_t& index)
{
    ItemKey key{kind, compte, opNumber, sousOpNumber};
    int32_t found = 0;
    if (!mItems.FindItem(&key, 0, &MatchItemKey, &found))
        return false;
    index = found;
    return true;
}

void VRLDetail::GetItem(int32_t index, DetailItem& out) const
{
    if (index < 1 || uint32_t(index) > mItems.GetCount())
        throw CPException(7);
    mItems.GetItemAt(uint32_t(index), out);
}

uint8_t VRLDetail::GetItemKind(int32_t index) const
{
    DetailItem item;
    GetItem(index, item);
    return item.kind;
}

void VRLDetail::GetItemAmount(const DetailItem& item, double& amount, bool& isIncome, bool& isTvaPart)
{
    isTvaPart = item.kind == kOperationTva || item.kind == kSousOperationTva;
    VRLCompte& compte = *item.compte;
    const bool separateTva = mFilter != nullptr && mFilter->IsSeparateTva();
    const bool showSous = mFilter != nullptr && mFilter->IsShowSousOperations();
    // The lines of a group detail come from accounts of several currencies: every amount the
    // module adds up is taken into its own currency, an operation's as its lines convert.
    const int32_t devise = mFilter != nullptr ? mFilter->GetCompteDevise(compte) : 0;
    const bool converts = devise != 0 && devise != int32_t(mSourceDevise) && CurrentGroupe != nullptr;
    bool inReference = false;
    double reference = 0.0; // the amount whose sign decides a zero line
    switch (item.kind) {
    case kReportPointe:
    case kReportEngage:
    case kReportPrevu: {
        MontantSet report;
        compte.GetReport(report);
        amount = report.AtState(uint8_t(2 - item.kind));
        reference = amount;
        break;
    }
    case kPlusValuePointee:
    case kPlusValueEngagee:
    case kPlusValuePrevue: {
        MontantSet plusValues;
        compte.GetPlusValues(plusValues);
        amount = plusValues.AtState(uint8_t(kPlusValuePrevue - item.kind));
        reference = amount;
        break;
    }
    case kOperationPart:
    case kOperationTva: {
        OperationRecord op;
        ReadOperation(compte, item.opNumber, op);
        if (converts && op.splitCount > 0) {
            std::vector<SousOperationRecord> lines;
            ReadSplitLines(compte, op, lines);
            ConvertRecordAmounts(op, GetReferenceConversion(*CurrentGroupe, devise), lines);
            inReference = true;
        }
        if (item.kind == kOperationPart) {
            amount = VRLDetailFilter::OperationMainPart(op, separateTva, showSous);
            reference = op.amount;
        } else {
            amount = VRLDetailFilter::OperationTvaPart(op, showSous);
            reference = op.tvaAmount;
        }
        break;
    }
    default: {
        OperationRecord op;
        ReadOperation(compte, item.opNumber, op);
        SousOperationRecord sous;
        ReadSousOperation(compte, op, item.sousOpNumber, sous);
        amount = item.kind == kSousOperationPart ? VRLDetailFilter::SousOperationMainPart(sous, separateTva)
                                                 : sous.tvaAmount;
        reference = op.amount;
        break;
    }
    }
    if (converts) {
        amount = CurrentGroupe->ConvertFromReference(
            int32_t(mSourceDevise), inReference ? amount : CurrentGroupe->ConvertToReference(devise, amount));
        reference = amount != 0.0 ? amount : reference;
    }
    const bool zeroLine = amount == 0.0;
    if (item.kind <= kReportPrevu || item.kind >= kPlusValuePointee)
        isIncome = amount >= 0.0;
    else
        isIncome = amount > 0.0 || (zeroLine && reference >= 0.0);
}

bool VRLDetail::ItemsEqual(const DetailItem& a, const DetailItem& b)
{
    return a.kind == b.kind && a.compte == b.compte && a.opNumber == b.opNumber &&
           a.sousOpNumber == b.sousOpNumber && a.date == b.date && a.state == b.state;
}

int32_t VRLDetail::CompareForArray(const DetailItem* key, const DetailItem* item, int32_t, void* context)
{
    return static_cast<VRLDetail*>(context)->CompareItems(*key, *item);
}

double VRLDetail::ItemAmountForKey(const DetailItem& item, uint8_t)
{
    double amount = 0.0;
    bool income = false, tva = false;
    GetItemAmount(item, amount, income, tva);
    return amount;
}

int32_t VRLDetail::CompareAmounts(const DetailItem& a, const DetailItem& b, uint8_t key)
{
    return DetailSign(ItemAmountForKey(a, key) - ItemAmountForKey(b, key));
}

int32_t VRLDetail::CompareRecords(const DetailItem& a, const DetailItem& b, uint8_t key)
{
    OperationRecord opA, opB;
    ReadOperation(*a.compte, a.opNumber, opA);
    ReadOperation(*b.compte, b.opNumber, opB);
    const bool sousA = IsSousOperationLine(a.kind), sousB = IsSousOperationLine(b.kind);
    SousOperationRecord lineA, lineB;
    if (sousA)
        ReadSousOperation(*a.compte, opA, a.sousOpNumber, lineA);
    if (sousB)
        ReadSousOperation(*b.compte, opB, b.sousOpNumber, lineB);
    if (sousA && sousB)
        return CompareSousOperations(*a.compte, opA, lineA, *b.compte, opB, lineB, key);
    if (sousA)
        return CompareSousOpWithOp(*a.compte, opA, lineA, *b.compte, opB, key);
    if (sousB)
        return CompareOpWithSousOp(*a.compte, opA, *b.compte, opB, lineB, key);
    return CompareOperations(*a.compte, opA, *b.compte, opB, key);
}

int32_t VRLDetail::CompareItems(const DetailItem& a, const DetailItem& b)
{
    int32_t result = 0;
    if (!IsOperationLine(a.kind) || !IsOperationLine(b.kind))
        result = int32_t(a.kind) - int32_t(b.kind);
    else if (mSortKey == kDetailSortDate)
        result = a.date.Date() < b.date.Date() ? -1 : a.date.Date() > b.date.Date() ? 1 : 0;
    else if (mSortKey == kDetailSortState)
        result = int32_t(a.state) - int32_t(b.state);
    else if (mSortKey == kDetailSortAmount || mSortKey == kDetailSortTva || mSortKey == kDetailSortHT)
        result = CompareAmounts(a, b, mSortKey);
    else
        result = CompareRecords(a, b, mSortKey);
    return result != 0 ? result : int32_t(a.kind) - int32_t(b.kind);
}

uint8_t VRLDetail::GetSign() const
{
    return mFilter->GetSign();
}

bool VRLDetail::GetShowSoldeColumn() const
{
    return mFilter->IsShowSoldeColumn();
}

bool VRLDetail::GetShowCompteColumn() const
{
    return mFilter->IsShowCompteColumn();
}

int16_t VRLDetail::GetShownColumn() const
{
    return mFilter->GetShownColumn();
}

int16_t VRLDetail::GetHiddenColumn() const
{
    return mFilter->GetHiddenColumn();
}

int16_t VRLDetail::GetSortColumn() const
{
    return mFilter->GetSortColumn();
}

void VRLDetail::SetFont(int16_t id)
{
    mFontId = id;
    Broadcast(kMsgClassDetail, kMsgDetailFont, nullptr);
}

void VRLDetail::SetFontSize(int16_t size)
{
    mFontSize = size;
    Broadcast(kMsgClassDetail, kMsgDetailFont, nullptr);
}

void VRLDetail::SetFindCriteria(const VRLSelectionMask& criteria)
{
    mFindCriteria.CopyFrom(criteria);
    mFindCriteriaSet = true;
    FindNext(-1);
}
