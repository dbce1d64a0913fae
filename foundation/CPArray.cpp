/*
 * Stores fixed-size items side by side in one memory handle and moves them as plain bytes. The
 * block is laid out as front room, then items, then spare places; item addresses are computed from
 * the front room, while the capacity counts places from the first item on. Operations that may
 * grow the block first create it if needed, resize it, and only then lock it and compute
 * addresses, since resizing can move it. Single insertions pass through one storing routine, and
 * sorted insertion builds on the binary search. Counted blocks carry no width field: the width of
 * the count is worked out from the block size.
 */
#include "foundation/CPArray.h"

#include "foundation/CPErrorCode.h"
#include "foundation/CPException.h"
#include "foundation/CPStream.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace {

constexpr uint32_t kLongCountWidth = 4;
constexpr uint32_t kShortCountWidth = 2;
// Byte sizes are computed in 64 bits; one above this limit is replaced by the largest uint32_t, so
// it cannot wrap round to a small size that would be granted.
constexpr uint64_t kLargestBlock = 0x7FFFFFFF;

// Room for a pivot or a parked item, aligned for any item type.
class ItemBuffer {
public:
    // The extra unit covers the remainder and a size of 0: with 16-byte units, an item of 20 bytes
    // gets 20 / 16 + 1 = 2 units, or 32 bytes.
    explicit ItemBuffer(uint32_t size)
        : mBytes(std::make_unique<std::max_align_t[]>(size / sizeof(std::max_align_t) + 1))
    {
    }
    void* Get() const { return mBytes.get(); }

private:
    std::unique_ptr<std::max_align_t[]> mBytes;
};

} // namespace

CPArray::CPArray(uint32_t itemSize) : mItemSize(itemSize) {}

// The duplicate has the same layout as the source, so front room and capacity are taken over
// unchanged.
CPArray::CPArray(const CPArray& other)
    : CPCollection(other), mItemSize(other.mItemSize), mCapacity(other.mCapacity), mFront(other.mFront),
      mStorage(other.mStorage ? DuplicateHandle(other.mStorage) : nullptr)
{
}

CPArray& CPArray::operator=(const CPArray& other)
{
    if (this == &other)
        return *this;
    // The copy is made before the old storage is disposed of, so an exception while duplicating
    // leaves this array as it was.
    Handle copy = other.mStorage ? DuplicateHandle(other.mStorage) : nullptr;
    DisposeHandle(mStorage);
    CPCollection::operator=(other);
    mItemSize = other.mItemSize;
    mCapacity = other.mCapacity;
    mFront = other.mFront;
    mStorage = copy;
    return *this;
}

CPArray::~CPArray()
{
    DisposeHandle(mStorage);
}

// Three items of 8 bytes give 28 bytes with a long count and 26 with a short one; 28 % 8 = 4 and
// 26 % 8 = 2 let the reader recover the width.
uint32_t CPArray::GetExportSize(uint8_t kind) const
{
    const uint32_t items = mCount * mItemSize;
    if (kind == kBlockLongCount)
        return items + kLongCountWidth;
    if (kind == kBlockShortCount)
        return items + kShortCountWidth;
    return 0;
}

uint32_t CPArray::GetStreamSize() const
{
    return mCount * mItemSize + 2 * sizeof(int32_t);
}

uint8_t* CPArray::ItemAddress(uint32_t index) const
{
    // The address stays valid until the storage is resized; the caller holds its own lock.
    uint8_t* data = LockHandle(mStorage);
    UnlockHandle(mStorage);
    // With 2 places of front room and 8-byte items, item 3 starts at (2 + 3 - 1) * 8 = 32. The
    // index is not checked, and callers also ask for the place just after the last item.
    return data + (size_t(mFront) + index - 1) * mItemSize;
}

void CPArray::CheckIndex(uint32_t index) const
{
    if (index == 0 || index > mCount)
        throw CPException(kExceptionBadIndex);
}

void CPArray::EnsureStorage()
{
    if (mStorage != nullptr)
        return;
    const uint64_t bytes = uint64_t(kGrowStep) * mItemSize;
    mStorage =
        NewHandleOfSize(bytes > kLargestBlock ? std::numeric_limits<uint32_t>::max() : uint32_t(bytes));
    mCapacity = kGrowStep;
    mFront = 0;
}

// `items` counts places from the first item; the front room is added here. With 2 front places, 10
// items of 8 bytes need 96 bytes and the capacity becomes 10. The capacity is set last, so it
// keeps its old value if the resize throws.
void CPArray::ResizeStorage(uint64_t items, bool forWrite)
{
    const uint64_t bytes = (mFront + items) * mItemSize;
    // An impossible size is refused by the handle layer with its memory error.
    const uint32_t size = bytes > kLargestBlock ? std::numeric_limits<uint32_t>::max() : uint32_t(bytes);
    if (forWrite)
        SetHandleSizeForWrite(mStorage, size);
    else
        SetHandleSize(mStorage, size);
    mCapacity = uint32_t(items);
}

uint32_t CPArray::CheckedExportWidth(uint32_t blockSize) const
{
    const uint32_t width = CheckedCountWidth(blockSize);
    // The count is stored signed, so a short count holds at most 32767 items and a long one at
    // most 2147483647.
    const int64_t limit =
        width == kLongCountWidth ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int16_t>::max();
    if (mCount > limit || width + uint64_t(mCount) * mItemSize > blockSize)
        ThrowErrorCode(kErrBadCountedBlock);
    return width;
}

// A block of 28 bytes with 8-byte items leaves 4, hence a long count. With 4-byte items a block of
// 16 leaves 0, so the count is as wide as one item and 12 bytes remain for three items. Item size
// 0 is refused first because the modulo would divide by it.
uint32_t CPArray::CheckedCountWidth(uint32_t blockSize) const
{
    if (mItemSize == 0)
        ThrowErrorCode(kErrBadCountedBlock);
    const uint32_t remainder = blockSize % mItemSize;
    const uint32_t width = remainder != 0 ? remainder : mItemSize;
    if (width != kLongCountWidth && width != kShortCountWidth)
        ThrowErrorCode(kErrBadCountedBlock);
    return width;
}

void CPArray::ReadFrom(CPStream& stream)
{
    EnsureStorage();
    RemoveAll();
    int32_t count = 0;
    int32_t itemSize = 0;
    stream.ReadLong(count);
    stream.ReadLong(itemSize);
    const int64_t available = int64_t(stream.GetLength()) - stream.GetPos();
    if (uint32_t(itemSize) != mItemSize) {
        // The skip is limited to what the stream still holds, and nothing is skipped for a count
        // or item size that is not positive.
        if (count > 0 && itemSize > 0 && available > 0)
            stream.Seek(int32_t(std::min<int64_t>(int64_t(count) * itemSize, available)), kSeekFromCurrent);
        return;
    }
    // The count comes from the stream, so it is multiplied in 64 bits and compared with the
    // remaining bytes before any memory is requested for it.
    const int64_t bytes = int64_t(count) * mItemSize;
    if (count < 0 || bytes > available)
        ThrowErrorCode(kErrBadCountedBlock);
    ResizeStorage(uint32_t(count));
    HandleLock lock(mStorage);
    int32_t read = int32_t(bytes);
    if (read > 0)
        stream.Read(ItemAddress(1), read);
    if (read != bytes)
        ThrowErrorCode(kErrBadCountedBlock);
    // Set only after every byte has arrived: a short read raises while the array still counts as
    // empty.
    mCount = uint32_t(count);
}

void CPArray::WriteTo(CPStream& stream) const
{
    stream.WriteLong(int32_t(mCount));
    stream.WriteLong(int32_t(mItemSize));
    if (mCount == 0)
        return;
    HandleLock lock(mStorage);
    stream.WriteBytes(ItemAddress(1), int32_t(mCount * mItemSize));
}

void CPArray::RemoveAll()
{
    mCount = 0;
    // The front room goes back to the items: the storage's first bytes are room again.
    mCapacity += mFront;
    mFront = 0;
    // With storage present the capacity ends at kGrowStep, whatever it was before.
    if (mStorage != nullptr)
        ResizeStorage(kGrowStep);
}

void CPArray::AppendItems(uint32_t n, const void* items)
{
    if (n == 0)
        return;
    // `items` must not point into this array's own storage, since making room can move that
    // storage before the bytes are copied.
    uint8_t* room = AppendRoom(n);
    std::memmove(room, items, size_t(n) * mItemSize);
}

void CPArray::AdoptStorage(Handle storage, uint32_t count)
{
    // Checked before anything changes: when this raises, the array keeps its storage and has not
    // taken the handle.
    if (uint64_t(count) * mItemSize > GetHandleSize(storage))
        ThrowErrorCode(kErrBadCountedBlock);
    if (mStorage != nullptr && mStorage != storage)
        DisposeHandle(mStorage);
    mStorage = storage;
    // Rounded down to whole items: a handle of 50 bytes holds 6 items of 8 bytes.
    mCapacity = mItemSize != 0 ? GetHandleSize(storage) / mItemSize : 0;
    mFront = 0;
    mCount = count;
}

const uint8_t* CPArray::PeekItems() const
{
    return mStorage != nullptr ? ItemAddress(1) : nullptr;
}

void CPArray::Reserve(uint32_t items)
{
    EnsureStorage();
    if (items > mCapacity)
        ResizeStorage(items, true);
}

// Grows to exactly the needed count, without the spare places that single insertions add. The
// address is computed after the resize, and the count already includes the new items while their
// bytes are still unwritten.
uint8_t* CPArray::AppendRoom(uint32_t n)
{
    EnsureStorage();
    // Every byte past the old capacity lies in the new items, which the caller writes.
    if (mCapacity < uint64_t(mCount) + n)
        ResizeStorage(uint64_t(mCount) + n, true);
    uint8_t* room = ItemAddress(mCount + 1);
    mCount += n;
    return room;
}

bool CPArray::AppendArray(const CPArray& other)
{
    if (other.mItemSize != mItemSize || other.mCount == 0)
        return false;
    // Growing may move the storage, so an array appended to itself is copied first.
    std::vector<uint8_t> copy(size_t(other.mCount) * mItemSize);
    other.CopyItemsTo(copy.data());
    AppendItems(other.mCount, copy.data());
    return true;
}

void CPArray::AppendFromBuffer(const void* block, uint32_t blockSize)
{
    if (blockSize == 0)
        return;
    const uint32_t width = CheckedCountWidth(blockSize);
    int64_t count;
    if (width == kLongCountWidth) {
        int32_t value;
        std::memcpy(&value, block, sizeof value);
        count = value;
    } else {
        int16_t value;
        std::memcpy(&value, block, sizeof value);
        count = value;
    }
    // A count smaller than the block could hold is accepted and the bytes after its items are
    // ignored; a negative one is refused before it is converted to unsigned.
    if (count < 0 || width + count * mItemSize > blockSize)
        ThrowErrorCode(kErrBadCountedBlock);
    AppendItems(uint32_t(count), static_cast<const uint8_t*>(block) + width);
}

void CPArray::AppendFromHandle(Handle handle)
{
    if (handle == nullptr)
        return;
    HandleLock lock(handle);
    AppendFromBuffer(lock.GetData(), GetHandleSize(handle));
}

void CPArray::CopyItemsTo(void* buffer) const
{
    // An empty array may have no storage at all, so it returns before locking.
    if (mCount == 0)
        return;
    HandleLock lock(mStorage);
    std::memcpy(buffer, ItemAddress(1), size_t(mCount) * mItemSize);
}

void CPArray::ExportToBuffer(void* buffer, uint32_t bufferSize) const
{
    const uint32_t width = CheckedExportWidth(bufferSize);
    auto* bytes = static_cast<uint8_t*>(buffer);
    if (width == kLongCountWidth) {
        const int32_t count = int32_t(mCount);
        std::memcpy(bytes, &count, sizeof count);
    } else {
        const int16_t count = int16_t(mCount);
        std::memcpy(bytes, &count, sizeof count);
    }
    CopyItemsTo(bytes + width);
}

void CPArray::ExportToHandle(Handle& handle, uint8_t kind) const
{
    const uint32_t size = GetExportSize(kind);
    // Runs before the handle is created or resized. An unknown kind gives size 0, which this check
    // refuses, so the caller's handle stays untouched.
    CheckedExportWidth(size);
    if (handle == nullptr)
        handle = NewHandleOfSize(size);
    else
        SetHandleSize(handle, size);
    HandleLock lock(handle);
    ExportToBuffer(lock.GetData(), GetHandleSize(handle));
}

void CPArray::SetItemAt(uint32_t index, const void* item)
{
    CheckIndex(index);
    HandleLock lock(mStorage);
    std::memmove(ItemAddress(index), item, mItemSize);
}

void CPArray::GetItemAt(uint32_t index, void* item) const
{
    CheckIndex(index);
    HandleLock lock(mStorage);
    std::memmove(item, ItemAddress(index), mItemSize);
}

void CPArray::AppendItem(const void* item, int32_t* index)
{
    StoreNewItem(mCount + 1, item);
    if (index != nullptr)
        *index = int32_t(mCount);
}

void CPArray::InsertItemAt(uint32_t index, const void* item)
{
    if (index == 0)
        throw CPException(kExceptionBadIndex);
    StoreNewItem(index, item);
}

// Any index past the end means append. Growth adds kGrowStep places, and only when the array is
// full, so four of five successive appends move nothing.
void CPArray::StoreNewItem(uint32_t index, const void* item)
{
    EnsureStorage();
    // An item lying in this array's own storage is copied first: growing or shifting can move it.
    const uint8_t* bytes = static_cast<const uint8_t*>(item);
    const uint8_t* begin = ItemAddress(1);
    std::unique_ptr<ItemBuffer> copy;
    if (std::less_equal<>()(begin, bytes) && std::less<>()(bytes, begin + size_t(mCapacity) * mItemSize)) {
        copy = std::make_unique<ItemBuffer>(mItemSize);
        std::memcpy(copy->Get(), item, mItemSize);
        item = copy->Get();
    }
    if (mCount == mCapacity)
        ResizeStorage(uint64_t(mCount) + kGrowStep);
    HandleLock lock(mStorage);
    // Inserting at 2 among 5 items moves items 2 to 5, four in all, one place later; memmove is
    // needed because source and target overlap.
    if (index <= mCount)
        std::memmove(ItemAddress(index + 1), ItemAddress(index), size_t(mCount - index + 1) * mItemSize);
    else
        index = mCount + 1;
    std::memcpy(ItemAddress(index), item, mItemSize);
    ++mCount;
}

void CPArray::RemoveItemAt(uint32_t index)
{
    CheckIndex(index);
    {
        // The inner block ends the lock before the storage may be resized below.
        HandleLock lock(mStorage);
        std::memmove(ItemAddress(index), ItemAddress(index + 1), size_t(mCount - index) * mItemSize);
    }
    --mCount;
    // Shrinks only when more than kGrowStep places are spare: with 10 items left, a capacity of 16
    // drops to 15, while 15 stays.
    if (mCount + kGrowStep < mCapacity)
        ResizeStorage(uint64_t(mCount) + kGrowStep);
}

void CPArray::AddFrontRoom(uint32_t items)
{
    EnsureStorage();
    if (items == 0)
        return;
    // The resize first counts the new places as capacity; they are handed to the front room below.
    // From capacity 8 and no front room, adding 4 gives capacity 12, then front room 4 and
    // capacity 8. The first item's address must be taken before mFront changes.
    ResizeStorage(uint64_t(mCapacity) + items);
    HandleLock lock(mStorage);
    uint8_t* first = ItemAddress(1);
    std::memmove(first + size_t(items) * mItemSize, first, size_t(mCount) * mItemSize);
    mFront += items;
    mCapacity -= items;
}

uint8_t* CPArray::InsertIntoFrontRoom(uint32_t index)
{
    if (mFront == 0 || index == 0 || index > mCount + 1)
        throw CPException(kExceptionBadIndex);
    HandleLock lock(mStorage);
    uint8_t* first = ItemAddress(1);
    // With 4 front places, inserting at 3 moves items 1 and 2 one place earlier, and item 3
    // onwards stays put. The address returned is computed after mFront drops, so it names the gap.
    // Front room plus capacity stays constant, so no resize is needed.
    std::memmove(first - mItemSize, first, size_t(index - 1) * mItemSize);
    --mFront;
    ++mCapacity;
    ++mCount;
    return ItemAddress(index);
}

void CPArray::RemoveIntoFrontRoom(uint32_t index)
{
    CheckIndex(index);
    HandleLock lock(mStorage);
    uint8_t* first = ItemAddress(1);
    // Closes the gap from the front: the items before `index` move over it, and the place they
    // leave joins the front room without any resize.
    std::memmove(first + mItemSize, first, size_t(index - 1) * mItemSize);
    ++mFront;
    --mCapacity;
    --mCount;
}

void CPArray::MoveItem(uint32_t from, uint32_t to)
{
    CheckIndex(from);
    CheckIndex(to);
    if (from == to)
        return;
    // The place after the last item parks the moving item.
    if (mCount == mCapacity)
        ResizeStorage(uint64_t(mCapacity) + 1);
    HandleLock lock(mStorage);
    std::memcpy(ItemAddress(mCount + 1), ItemAddress(from), mItemSize);
    // Moving 2 to 4 shifts items 3 and 4 down to 2 and 3, then the parked item is written at 4.
    // The count never includes the parking place.
    if (from < to)
        std::memmove(ItemAddress(from), ItemAddress(from + 1), size_t(to - from) * mItemSize);
    else
        std::memmove(ItemAddress(to + 1), ItemAddress(to), size_t(from - to) * mItemSize);
    std::memcpy(ItemAddress(to), ItemAddress(mCount + 1), mItemSize);
}

void CPArray::SwapItems(uint32_t a, uint32_t b)
{
    CheckIndex(a);
    CheckIndex(b);
    if (a == b)
        return;
    HandleLock lock(mStorage);
    uint8_t* first = ItemAddress(a);
    std::swap_ranges(first, first + mItemSize, ItemAddress(b));
}

bool CPArray::FindItem(void* context, intptr_t extra, CPArrayMatchFunction match, int32_t* index) const
{
    HandleLock lock(mStorage);
    // One lock for the whole walk: the long searches of large arrays cost a compare per item.
    const uint8_t* item = ItemAddress(1);
    for (uint32_t i = 1; i <= mCount; ++i, item += mItemSize) {
        if (match(context, const_cast<uint8_t*>(item), int32_t(i), extra)) {
            if (index != nullptr)
                *index = int32_t(i);
            return true;
        }
    }
    return false;
}

bool CPArray::ForEach(void* context, CPArrayVisitFunction visit) const
{
    HandleLock lock(mStorage);
    bool stop = false;
    for (uint32_t i = 1; i <= mCount; ++i) {
        visit(ItemAddress(i), int32_t(i), context, &stop);
        if (stop)
            return false;
    }
    return true;
}

bool CPArray::ForEachInRange(void* context, uint32_t from, uint32_t to, CPArrayVisitFunction visit) const
{
    if (from == 0)
        throw CPException(kExceptionBadIndex);
    // A start above the count is lowered to the last item, not treated as an empty range: with 5
    // items, 8 to 9 visits item 5. In an empty array the loop runs from 1 to 0 and visits nothing.
    from = std::min(from, mCount);
    to = std::min(to, mCount);
    HandleLock lock(mStorage);
    bool stop = false;
    for (uint32_t i = std::max(from, 1u); i <= to && i <= mCount; ++i) {
        visit(ItemAddress(i), int32_t(i), context, &stop);
        if (stop)
            return false;
    }
    return true;
}

bool CPArray::Sort(void* context, CPArrayCompareFunction compare)
{
    if (mCount == 0)
        return false;
    // One buffer serves all levels of the recursion, because a level no longer needs its pivot
    // once it starts sorting its parts.
    ItemBuffer pivot(mItemSize);
    HandleLock lock(mStorage);
    QuickSort(1, int32_t(mCount), pivot.Get(), context, compare);
    return true;
}

void CPArray::QuickSort(int32_t lo, int32_t hi, void* pivot, void* context, CPArrayCompareFunction compare)
{
    // The pivot is copied out because the exchanges below may move the item it came from.
    std::memcpy(pivot, ItemAddress(uint32_t((lo + hi) / 2)), mItemSize);
    int32_t i = lo;
    int32_t j = hi;
    do {
        // The bounds only matter for a compare function that contradicts itself.
        while (i <= hi && compare(pivot, ItemAddress(uint32_t(i)), i, context) > 0)
            ++i;
        while (j >= lo && compare(pivot, ItemAddress(uint32_t(j)), j, context) < 0)
            --j;
        // Items equal to the pivot stop both scans and are exchanged as well, so i and j keep
        // advancing and must cross; that also makes the order of equal items unpredictable.
        if (i <= j) {
            SwapItems(uint32_t(i), uint32_t(j));
            ++i;
            --j;
        }
    } while (i <= j);
    if (lo < j)
        QuickSort(lo, j, pivot, context, compare);
    if (i < hi)
        QuickSort(i, hi, pivot, context, compare);
}

void CPArray::InsertSorted(const void* item, void* context, CPArrayCompareFunction compare, int32_t* index)
{
    int32_t position = 0;
    bool found = false;
    if (!FindSortedPosition(item, context, compare, &position, &found)) {
        AppendItem(item, index);
        return;
    }
    // In 10, 20, 30 the key 20 is found at 2 and goes to 3; the key 25 is not found, its position
    // is 3, and it goes there. A key equal to the last item gets count + 1, which appends.
    const uint32_t at = found ? uint32_t(position) + 1 : uint32_t(position);
    InsertItemAt(at, item);
    if (index != nullptr)
        *index = int32_t(at);
}

bool CPArray::FindSortedPosition(const void* key, void* context, CPArrayCompareFunction compare,
                                 int32_t* index, bool* found) const
{
    if (mCount == 0)
        return false;
    HandleLock lock(mStorage);
    // The storage cannot move during the search: address items from its base.
    const uint8_t* base = ItemAddress(1);
    const auto at = [&](int32_t i) { return base + size_t(i - 1) * mItemSize; };
    const int32_t count = int32_t(mCount);
    // The last item is tested first, so adding items in ascending order costs one compare each.
    const int32_t last = compare(key, at(count), count, context);
    if (last > 0)
        return false;
    if (last == 0) {
        *index = count;
        *found = true;
        return true;
    }
    const int32_t first = compare(key, at(1), 1, context);
    if (first <= 0) {
        *index = 1;
        *found = first == 0;
        return true;
    }
    int32_t lo = 1;
    int32_t hi = count;
    // The key sorts after item lo and before item hi throughout, so hi is the place once they are
    // neighbours. For 25 in 10, 20, 30, 40: mid 2 sets lo to 2, mid 3 sets hi to 3, and the answer
    // is 3.
    while (hi > lo + 1) {
        const int32_t mid = (lo + hi) / 2;
        const int32_t order = compare(key, at(mid), mid, context);
        if (order == 0) {
            *index = mid;
            *found = true;
            return true;
        }
        if (order > 0)
            lo = mid;
        else
            hi = mid;
    }
    *index = hi;
    *found = compare(key, at(hi), hi, context) == 0;
    return true;
}
