/*
 * Keeps an account's blocks as one run of bytes and answers walks over operations and their split
 * lines without scanning every block. Each whole block has a key in mKeys, from which the sorted
 * index lists (split lines by parent, and the blocks that end a walk) are built. A change to the
 * bytes must bring the keys and lists along: a write updates the blocks it touches, while cuts
 * rebuild everything. Positions given by callers count from mFirstPosition, offsets from the start
 * of mBytes. The operation numbers in use are gathered separately, on demand, and forgotten
 * whenever blocks are cut away.
 */
#include "platform/win/CompteBlockArea.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

const StoredRecordHeader& HeaderAt(const uint8_t* bytes)
{
    return *reinterpret_cast<const StoredRecordHeader*>(bytes);
}

// A key packs the kind in the top byte, this live bit, and the parent number in the low 16 bits: a
// live line of kind 3 under parent 5 gives 0x03010005.
constexpr uint32_t kLiveKeyBit = 1u << 16;

constexpr uint32_t KindOfKey(uint32_t key)
{
    return key >> 24;
}

constexpr uint16_t ParentOfKey(uint32_t key)
{
    return uint16_t(key);
}

// A block of another kind than operation or split line ends every walk.
constexpr bool IsStopKey(uint32_t key)
{
    return KindOfKey(key) != kBlockKindOperation && KindOfKey(key) != kBlockKindSousOperation;
}

// Keeps the list ascending, which the binary searches here and in the walks rely on.
void InsertIndex(std::vector<uint32_t>& indexes, uint32_t index)
{
    indexes.insert(std::lower_bound(indexes.begin(), indexes.end(), index), index);
}

void EraseIndex(std::vector<uint32_t>& indexes, uint32_t index)
{
    const auto at = std::lower_bound(indexes.begin(), indexes.end(), index);
    if (at != indexes.end() && *at == index)
        indexes.erase(at);
}

} // namespace

// Up to kInPlace indexes stay sorted inside the object; one more moves them all to mMore, which
// then holds the whole list, not just the overflow.
void CompteBlockArea::LineIndexes::Insert(uint32_t index)
{
    if (mCount < kInPlace) {
        uint32_t* const stop = mInPlace + mCount;
        uint32_t* const at = std::lower_bound(mInPlace, stop, index);
        std::copy_backward(at, stop, stop + 1);
        *at = index;
    } else {
        if (mCount == kInPlace)
            mMore.assign(mInPlace, mInPlace + kInPlace);
        InsertIndex(mMore, index);
    }
    ++mCount;
}

// An index that is not listed leaves the list and its count alone.
void CompteBlockArea::LineIndexes::Erase(uint32_t index)
{
    if (mCount <= kInPlace) {
        uint32_t* const stop = mInPlace + mCount;
        uint32_t* const at = std::lower_bound(mInPlace, stop, index);
        if (at == stop || *at != index)
            return;
        std::copy(at + 1, stop, at);
    } else {
        const size_t before = mMore.size();
        EraseIndex(mMore, index);
        if (mMore.size() == before)
            return;
        // Back at kInPlace entries the list returns to the in-place array, because mCount alone
        // tells Insert and Erase which of the two stores is in use.
        if (mMore.size() == kInPlace) {
            std::copy(mMore.begin(), mMore.end(), mInPlace);
            mMore.clear();
        }
    }
    --mCount;
}

// The parent bits are read from every block, whatever its kind; they mean something only for a
// split line, and AddKey and RemoveKey look at them only there.
uint32_t CompteBlockArea::KeyOf(const uint8_t* block)
{
    const StoredRecordHeader& header = HeaderAt(block);
    uint16_t parent = 0;
    std::memcpy(&parent, block + offsetof(SousOperationRecord, parentNumber), sizeof parent);
    const uint32_t live = header.flag == kBlockLive ? kLiveKeyBit : 0;
    return uint32_t(header.kind) << 24 | live | parent;
}

void CompteBlockArea::AddKey(size_t index, uint32_t key)
{
    if (KindOfKey(key) == kBlockKindSousOperation) {
        const uint16_t parent = ParentOfKey(key);
        if (parent >= mLineListOf.size())
            mLineListOf.resize(size_t(parent) + 1, 0);
        // mLineListOf holds the list's place plus one, so 0 means that the parent has no list yet.
        // The first list made is stored as 1 and read at mLineLists[0].
        if (mLineListOf[parent] == 0) {
            mLineLists.emplace_back();
            mLineListOf[parent] = uint32_t(mLineLists.size());
        }
        mLineLists[mLineListOf[parent] - 1].Insert(uint32_t(index));
    } else if (IsStopKey(key))
        InsertIndex(mStops, uint32_t(index));
}

void CompteBlockArea::RemoveKey(size_t index, uint32_t key)
{
    if (KindOfKey(key) == kBlockKindSousOperation) {
        const uint16_t parent = ParentOfKey(key);
        // An emptied list stays in mLineLists, so the places stored for other parents remain
        // right.
        if (parent < mLineListOf.size() && mLineListOf[parent] != 0)
            mLineLists[mLineListOf[parent] - 1].Erase(uint32_t(index));
    } else if (IsStopKey(key))
        EraseIndex(mStops, uint32_t(index));
}

void CompteBlockArea::SetKey(size_t index, uint32_t key)
{
    // A write that changes only amounts leaves the key equal and costs no list work.
    if (mKeys[index] == key)
        return;
    // The old key must be taken out before it is overwritten, since it alone tells which list
    // holds the index.
    RemoveKey(index, mKeys[index]);
    mKeys[index] = key;
    AddKey(index, key);
}

void CompteBlockArea::RebuildKeys()
{
    mKeys.clear();
    mLineLists.clear();
    mLineListOf.clear();
    mStops.clear();
    // A tail shorter than a block gets no key, so the indexed walks never see it.
    for (size_t offset = 0; offset + kStoredBlockSize <= mBytes.size(); offset += kStoredBlockSize) {
        mKeys.push_back(KeyOf(mBytes.data() + offset));
        AddKey(mKeys.size() - 1, mKeys.back());
    }
}

void CompteBlockArea::UpdateKey(int64_t offset)
{
    const size_t index = size_t(offset / kStoredBlockSize);
    // An offset in a cut tail has no key to refresh.
    if (index < mKeys.size())
        SetKey(index, KeyOf(mBytes.data() + int64_t(index) * kStoredBlockSize));
}

void CompteBlockArea::Reset(int32_t firstPosition, CompteAreaBytes bytes)
{
    mFirstPosition = firstPosition;
    mBytes = std::move(bytes);
    RebuildKeys();
    ForgetHeldNumbers();
}

// A negative size, or one not below the present size, changes nothing.
void CompteBlockArea::Truncate(int32_t size)
{
    if (size >= 0 && size < GetSize()) {
        mBytes.resize(size_t(size));
        RebuildKeys();
        ForgetHeldNumbers();
    }
}

void CompteBlockArea::DropFront(int32_t size)
{
    const int32_t dropped = std::clamp(size, 0, GetSize());
    mBytes.erase(mBytes.begin(), mBytes.begin() + dropped);
    // Moving the first position by the dropped bytes keeps the positions of the remaining blocks
    // valid: with 1000 as first position and 200 dropped, position 1300 goes from offset 300 to
    // offset 100.
    mFirstPosition += dropped;
    RebuildKeys();
    ForgetHeldNumbers();
}

uint8_t CompteBlockArea::KindAt(int32_t position) const
{
    return HoldsBlockAt(position) ? HeaderAt(mBytes.data() + (position - mFirstPosition)).kind : 0;
}

bool CompteBlockArea::HoldsBlockAt(int32_t position) const
{
    // Worked out in 64 bits so that a far-off position cannot overflow the subtraction.
    const int64_t offset = int64_t(position) - mFirstPosition;
    return offset >= 0 && offset + kStoredBlockSize <= GetSize();
}

void CompteBlockArea::Read(int32_t position, void* record, int32_t size) const
{
    auto* out = static_cast<uint8_t*>(record);
    // Zeroed first, so a read outside the area gives an all-zero record and one running past the
    // end gives zeros for the missing part.
    std::memset(out, 0, size_t(size));
    const int64_t offset = int64_t(position) - mFirstPosition;
    if (offset < 0 || offset >= GetSize())
        return;
    const int64_t count = std::min<int64_t>(size, GetSize() - offset);
    std::memcpy(out, mBytes.data() + offset, size_t(count));
}

// Writes at most one block and never grows the area; a range not wholly inside is refused with
// nothing written.
bool CompteBlockArea::Write(int32_t position, const void* record, int32_t size)
{
    const int64_t offset = int64_t(position) - mFirstPosition;
    const int32_t count = std::min(size, kStoredBlockSize);
    if (offset < 0 || offset + count > GetSize())
        return false;
    std::memcpy(mBytes.data() + offset, record, size_t(count));
    // A write may start inside a block or run into the next one.
    UpdateKey(offset);
    UpdateKey(offset + count - 1);
    // A number the block held before stays held: never handing it out is the safe side.
    const int64_t block = offset - offset % kStoredBlockSize;
    // Blocks not scanned yet need no note here: GatherHeldNumbers will read them with their new
    // bytes.
    if (size_t(block) < mHeldScanned)
        HoldNumberOf(mBytes.data() + block);
    return true;
}

int32_t CompteBlockArea::Append(const void* record, int32_t size)
{
    const int32_t position = GetEndPosition();
    const size_t start = mBytes.size();
    // The new block is zero-filled, so a record shorter than a block leaves zeros behind it.
    mBytes.resize(start + kStoredBlockSize, 0);
    std::memcpy(mBytes.data() + start, record, size_t(std::min(size, kStoredBlockSize)));
    if (start % kStoredBlockSize == 0) {
        mKeys.push_back(KeyOf(mBytes.data() + start));
        AddKey(mKeys.size() - 1, mKeys.back());
    } else {
        // After a cut tail the new bytes complete that tail's block and the record lies across two
        // blocks, so adding a single key would not do.
        RebuildKeys();
    }
    return position;
}

void CompteBlockArea::RemoveLast()
{
    if (GetSize() >= kStoredBlockSize) {
        mBytes.resize(mBytes.size() - kStoredBlockSize);
        RebuildKeys();
        // The removed block's number may be free again, which only a fresh scan can tell.
        ForgetHeldNumbers();
    }
}

// A position a block or more before the first one gives offset 0, which is how a walk starts at
// the first block; the first block's own position gives the second.
int64_t CompteBlockArea::OffsetAfter(int32_t position) const
{
    const int64_t offset = int64_t(position) - mFirstPosition + kStoredBlockSize;
    return std::max<int64_t>(offset, 0);
}

bool CompteBlockArea::NextOperation(OperationRecord& record, int32_t& position) const
{
    for (int64_t offset = OffsetAfter(position); offset + kStoredBlockSize <= GetSize();
         offset += kStoredBlockSize) {
        const StoredRecordHeader& header = HeaderAt(mBytes.data() + offset);
        if (header.kind == kBlockKindSousOperation)
            continue;
        if (header.kind != kBlockKindOperation)
            return false;
        // Deleted operations and those numbered 0 are passed over without ending the walk. The
        // record and position are set only when one is found, so the position can be handed back
        // for the next call.
        if (header.flag != kBlockLive || header.number == 0)
            continue;
        std::memcpy(&record, mBytes.data() + offset, sizeof record);
        position = int32_t(mFirstPosition + offset);
        return true;
    }
    return false;
}

bool CompteBlockArea::NextSousOperation(int32_t operationNumber, SousOperationRecord& record,
                                        int32_t& position) const
{
    const int64_t offset = OffsetAfter(position);
    if (offset % kStoredBlockSize != 0)
        return SlowNextSousOperation(operationNumber, record, position);
    // A parent number has 16 bits: cut down, 65541 would become 5 and bring the lines of operation
    // 5.
    if (int32_t(uint16_t(operationNumber)) != operationNumber)
        return false;
    const LineIndexes* lines = LinesOf(uint16_t(operationNumber));
    if (lines == nullptr)
        return false;
    const uint32_t start = uint32_t(offset / kStoredBlockSize);
    // The first stop at or after the start bounds the search, so lines beyond it are not returned,
    // just as a block-by-block walk would end there.
    const auto stop = std::lower_bound(mStops.begin(), mStops.end(), start);
    const uint32_t end = stop != mStops.end() ? *stop : uint32_t(mKeys.size());
    for (auto at = std::lower_bound(lines->begin(), lines->end(), start); at != lines->end() && *at < end;
         ++at) {
        if ((mKeys[*at] & kLiveKeyBit) == 0)
            continue;
        const int64_t found = int64_t(*at) * kStoredBlockSize;
        std::memcpy(&record, mBytes.data() + found, sizeof record);
        position = int32_t(mFirstPosition + found);
        return true;
    }
    return false;
}

// The end is rounded down to whole blocks, and lines count only up to the area's first stop. The
// cursor points into the area's bytes, so it must not outlive a change of their size.
CompteBlockArea::Cursor::Cursor(const CompteBlockArea& area)
    : mArea(area), mNext(area.mBytes.data()),
      mEnd(area.mBytes.data() + (area.mBytes.size() / kStoredBlockSize) * kStoredBlockSize),
      mLinesEnd(area.mStops.empty() ? uint32_t(area.mKeys.size()) : area.mStops.front())
{
}

const SousOperationRecord* CompteBlockArea::Cursor::NextSousOperation()
{
    if (mOperation == nullptr)
        return nullptr;
    if (!mLinesFound) {
        // Marked before the search so that an operation without lines is not looked up again; both
        // pointers are then null and the loop below ends at once.
        mLinesFound = true;
        mLine = mLinesStop = nullptr;
        const uint16_t number = uint16_t(HeaderAt(mOperation).number);
        const LineIndexes* lines = mArea.LinesOf(number);
        if (lines == nullptr)
            return nullptr;
        mLine = lines->begin();
        mLinesStop = lines->end();
    }
    for (; mLine != mLinesStop && *mLine < mLinesEnd; ++mLine) {
        if ((mArea.mKeys[*mLine] & kLiveKeyBit) == 0)
            continue;
        // Steps past the line before returning it, so the next call goes on with the following
        // one.
        mSousOperation = mArea.mBytes.data() + int64_t(*mLine++) * kStoredBlockSize;
        return reinterpret_cast<const SousOperationRecord*>(mSousOperation);
    }
    return nullptr;
}

const CompteBlockArea::LineIndexes* CompteBlockArea::LinesOf(uint16_t parent) const
{
    const uint32_t list = parent < mLineListOf.size() ? mLineListOf[parent] : 0;
    return list != 0 ? &mLineLists[list - 1] : nullptr;
}

// The walk over the bytes, for a position that is not a block's.
bool CompteBlockArea::SlowNextSousOperation(int32_t operationNumber, SousOperationRecord& record,
                                            int32_t& position) const
{
    for (int64_t offset = OffsetAfter(position); offset + kStoredBlockSize <= GetSize();
         offset += kStoredBlockSize) {
        const StoredRecordHeader& header = HeaderAt(mBytes.data() + offset);
        if (header.kind == kBlockKindOperation)
            continue;
        if (header.kind != kBlockKindSousOperation)
            return false;
        uint16_t parent = 0;
        std::memcpy(&parent, mBytes.data() + offset + offsetof(SousOperationRecord, parentNumber),
                    sizeof parent);
        // Compared as 32-bit numbers, so an operation number above 65535 matches no line, as in
        // the indexed search.
        if (header.flag != kBlockLive || int32_t(parent) != operationNumber)
            continue;
        std::memcpy(&record, mBytes.data() + offset, sizeof record);
        position = int32_t(mFirstPosition + offset);
        return true;
    }
    return false;
}

int32_t CompteBlockArea::NextSousOperationNumber(int32_t operationNumber) const
{
    int32_t highest = 0;
    if (const LineIndexes* lines = LinesOf(uint16_t(operationNumber))) {
        for (const uint32_t index : *lines) {
            const int32_t number = HeaderAt(mBytes.data() + size_t(index) * kStoredBlockSize).number;
            highest = std::max(highest, number);
        }
    }
    return highest < INT32_MAX ? highest + 1 : highest;
}

void CompteBlockArea::ForgetHeldNumbers()
{
    mHeldNumbers.clear();
    mHeldScanned = 0;
    // The even numbers are searched from 2 first, then the odd ones from 1.
    mFreeSearch[0] = 2;
    mFreeSearch[1] = 1;
}

// The live flag is not looked at: a deleted operation still holds its number, and a split line
// holds its parent's. Other kinds give 0, which counts as no number.
int32_t NumberHeldBy(const uint8_t* block)
{
    StoredRecordHeader header;
    std::memcpy(&header, block, sizeof header);
    if (header.kind == kBlockKindOperation)
        return header.number;
    if (header.kind != kBlockKindSousOperation)
        return 0;
    uint16_t parent = 0;
    std::memcpy(&parent, block + offsetof(SousOperationRecord, parentNumber), sizeof parent);
    return parent;
}

void CompteBlockArea::HoldNumberOf(const uint8_t* block) const
{
    const int32_t number = NumberHeldBy(block);
    // Before the first gathering the table is empty and nothing is noted; numbers past 16 bits are
    // left out.
    if (number > 0 && size_t(number) < mHeldNumbers.size())
        mHeldNumbers[size_t(number)] = true;
}

void CompteBlockArea::GatherHeldNumbers() const
{
    if (mHeldNumbers.empty())
        mHeldNumbers.assign(size_t(UINT16_MAX) + 1, false);
    // Goes on where the last scan stopped, so after an Append only the new blocks are read.
    for (; mHeldScanned + kStoredBlockSize <= mBytes.size(); mHeldScanned += kStoredBlockSize)
        HoldNumberOf(mBytes.data() + mHeldScanned);
}

bool CompteBlockArea::HoldsNumber(int32_t number) const
{
    GatherHeldNumbers();
    return number > 0 && size_t(number) < mHeldNumbers.size() && mHeldNumbers[size_t(number)];
}

// Gives the lowest free even number up to `last`, else the lowest free odd one, else 0. With 2, 4
// and 5 held and a limit of 10 it gives 6; with 2, 4 and 6 held and a limit of 6 it gives 1.
int32_t CompteBlockArea::LowestFreeNumber(int32_t last, const std::vector<bool>& heldElsewhere) const
{
    constexpr size_t kNumbers = size_t(UINT16_MAX) + 1;
    GatherHeldNumbers();
    last = std::min<int32_t>(last, int32_t(kNumbers - 1));
    // Taken by reference, so the next call resumes here. The number returned is not passed over
    // until something holds it, but one skipped because of heldElsewhere stays skipped until
    // ForgetHeldNumbers.
    for (int32_t& number : mFreeSearch) {
        while (number <= last && (mHeldNumbers[size_t(number)] ||
                                  (size_t(number) < heldElsewhere.size() && heldElsewhere[size_t(number)])))
            number += 2;
        if (number <= last)
            return number;
    }
    return 0;
}
