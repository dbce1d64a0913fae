#pragma once
// A run of 256-byte blocks of an account file held in memory, addressed by the byte offset of
// each block in the file. One walk serves the open account (its operation area), the reader of
// another account's file and the copy maker (both from the first block after the header):
// live operations in block order, and the live split lines of one operation number.

#include "model/account/OperationRecord.h"
#include "port/sys/LargeMemory.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <utility>
#include <vector>

// An allocator whose elements made without a value are left as they are: an area read from a
// file is written over at once, so zeroing its megabytes first would only cost time. Elements
// given a value (an appended block's zeros) get it. Its memory is port/sys's large memory: an
// area of megabytes is mapped in huge pages, and the block of an area that goes is kept for the
// next one (an account closed and opened again), rather than each of its pages faulted in anew.
template <class T> struct UnfilledAllocator : std::allocator<T> {
    using std::allocator<T>::allocator;
    template <class U> struct rebind {
        using other = UnfilledAllocator<U>;
    };
    T* allocate(std::size_t count)
    {
        if (count > std::size_t(-1) / sizeof(T))
            throw std::bad_alloc();
        void* block = port::AllocateLargeMemory(count * sizeof(T));
        if (block == nullptr)
            throw std::bad_alloc();
        return static_cast<T*>(block);
    }
    void deallocate(T* block, std::size_t) noexcept { port::ReleaseLargeMemory(block); }
    template <class U> void construct(U* place) noexcept { ::new (static_cast<void*>(place)) U; }
    template <class U, class... Args> void construct(U* place, Args&&... args)
    {
        ::new (static_cast<void*>(place)) U(std::forward<Args>(args)...);
    }
};
// The bytes of an area: `CompteAreaBytes(n)` holds n bytes to be read into, not zeroed.
using CompteAreaBytes = std::vector<uint8_t, UnfilledAllocator<uint8_t>>;

// The operation number a stored block holds: an operation's own, a split line's parent's (its low
// 16 bits); 0 for another kind.
int32_t NumberHeldBy(const uint8_t* block);

class CompteBlockArea {
public:
    // `firstPosition`: the file offset of the area's first byte.
    explicit CompteBlockArea(int32_t firstPosition = 512) : mFirstPosition(firstPosition) {}

    int32_t GetFirstPosition() const { return mFirstPosition; }
    // The walk position that stands for the place before the first block.
    int32_t GetStartPosition() const { return mFirstPosition - kStoredBlockSize; }
    int32_t GetSize() const { return int32_t(mBytes.size()); }
    // The file offset just after the area: where the next block goes.
    int32_t GetEndPosition() const { return mFirstPosition + GetSize(); }
    const uint8_t* GetData() const { return mBytes.data(); }

    // Replaces the content; `firstPosition` moves the area in the file.
    void Reset(int32_t firstPosition, CompteAreaBytes bytes);
    // Drops everything from that byte of the area on.
    void Truncate(int32_t size);
    // Drops the first `size` bytes: the area then starts that much further in the file.
    void DropFront(int32_t size);

    // The kind byte of the block at `position`, 0 outside the area.
    uint8_t KindAt(int32_t position) const;
    // True when a whole block of the area starts at `position`.
    bool HoldsBlockAt(int32_t position) const;
    // Copies the head of the block at `position`; bytes outside the area read as zeros.
    void Read(int32_t position, void* record, int32_t size) const;
    // Changes the head of the block at `position` in memory; false outside the area.
    bool Write(int32_t position, const void* record, int32_t size);
    // Appends a zero-filled block starting with `record`; answers its position.
    int32_t Append(const void* record, int32_t size);
    // Removes the last block (an append that could not be written).
    void RemoveLast();

    // The next live operation (kind 2, live, number not 0) after the block at `position`;
    // split lines and other operations are passed over, any other kind ends the walk.
    bool NextOperation(OperationRecord& record, int32_t& position) const;
    // The next live split line whose 16-bit parent number equals `operationNumber`; operations
    // are passed over, any other kind ends the walk.
    bool NextSousOperation(int32_t operationNumber, SousOperationRecord& record, int32_t& position) const;
    // The line number of a new split line of that operation: one more than the highest its
    // split-line blocks hold, deleted ones included (NextSousOperationNumber over the blocks).
    int32_t NextSousOperationNumber(int32_t operationNumber) const;
    // The lowest operation number from 1 to `last` that no block holds, even numbers first (the
    // counter hands out odd ones); 0 when every one is held. A block holds its operation number,
    // live or deleted, and a split line the number of its parent, so a number that a transfer,
    // a link or a revivable entry may still name is never handed out again. `heldElsewhere`
    // (by number, may be empty) names the numbers blocks outside the area hold (the part of the
    // file before it): those stay held too.
    int32_t LowestFreeNumber(int32_t last, const std::vector<bool>& heldElsewhere = {}) const;
    // Whether a block of the area, live, deleted or freed, holds the operation number.
    bool HoldsNumber(int32_t number) const;
    // The same walks from the place before the first block.
    bool FirstOperation(OperationRecord& record, int32_t& position) const
    {
        position = GetStartPosition();
        return NextOperation(record, position);
    }
    bool FirstSousOperation(int32_t operationNumber, SousOperationRecord& record, int32_t& position) const
    {
        position = GetStartPosition();
        return NextSousOperation(operationNumber, record, position);
    }

    // The operations in block order, as NextOperation walks them, each followed on request by
    // its split lines as NextSousOperation walks them from the area's start, read in place: one
    // lookup of the operation's lines, then their blocks in turn. The records are the area's own
    // bytes; the area must not change while the cursor is used.
    class Cursor {
    public:
        explicit Cursor(const CompteBlockArea& area);
        const OperationRecord* NextOperation()
        {
            mOperation = nullptr;
            mLinesFound = false;
            for (const uint8_t* block = mNext; block != mEnd; block += kStoredBlockSize) {
                StoredRecordHeader header;
                std::memcpy(&header, block, sizeof header);
                if (header.kind == kBlockKindSousOperation)
                    continue;
                if (header.kind != kBlockKindOperation)
                    break;
                if (header.flag != kBlockLive || header.number == 0)
                    continue;
                mOperation = block;
                mNext = block + kStoredBlockSize;
                return reinterpret_cast<const OperationRecord*>(block);
            }
            mNext = mEnd;
            return nullptr;
        }
        const SousOperationRecord* NextSousOperation();
        // The walk positions of the operation and of the split line read last.
        int32_t OperationPosition() const { return PositionOf(mOperation); }
        int32_t SousOperationPosition() const { return PositionOf(mSousOperation); }

    private:
        int32_t PositionOf(const uint8_t* block) const
        {
            return block != nullptr ? mArea.mFirstPosition + int32_t(block - mArea.mBytes.data()) : 0;
        }

        const CompteBlockArea& mArea;
        const uint8_t* mOperation = nullptr;     // the operation read last, null before and after
        const uint8_t* mSousOperation = nullptr; // the split line read last
        const uint8_t* mNext;                    // the block after the operation read last
        const uint8_t* mEnd;                     // past the last whole block
        uint32_t mLinesEnd;                      // the first block that ends a walk of split lines
        const uint32_t* mLine = nullptr;         // the operation's next split-line block index
        const uint32_t* mLinesStop = nullptr;
        bool mLinesFound = false;
    };

private:
    // The area offset of the block after the one at `position`.
    int64_t OffsetAfter(int32_t position) const;
    // The walk keys of the blocks (kind, live flag, a split line's parent number), kept with
    // the bytes, and from them the split-line blocks of each parent number and the blocks of
    // other kinds that end a walk, so that a walk over one operation's split lines visits only
    // its own blocks.
    static uint32_t KeyOf(const uint8_t* block);
    void RebuildKeys();
    void UpdateKey(int64_t offset);
    void SetKey(size_t index, uint32_t key);
    void AddKey(size_t index, uint32_t key);
    void RemoveKey(size_t index, uint32_t key);
    bool SlowNextSousOperation(int32_t operationNumber, SousOperationRecord& record, int32_t& position) const;
    // The split-line block indexes of one parent number, ascending. Most operations have one to
    // three split lines: those are held in place, beside the list's place in the table, so that
    // a walk reads them without reaching a block of memory of their own.
    class LineIndexes {
    public:
        const uint32_t* begin() const { return mCount <= kInPlace ? mInPlace : mMore.data(); }
        const uint32_t* end() const { return begin() + mCount; }
        void Insert(uint32_t index);
        void Erase(uint32_t index);

    private:
        static constexpr uint32_t kInPlace = 3;
        uint32_t mCount = 0;
        uint32_t mInPlace[kInPlace] = {};
        std::vector<uint32_t> mMore; // every index, once there are more than kInPlace
    };
    // The split-line blocks of that parent number, null when it has none.
    const LineIndexes* LinesOf(uint16_t parent) const;
    // The numbers the blocks hold, gathered on the first request and caught up with the blocks
    // appended since; forgotten when blocks go. Only grows while kept, so the search goes on
    // from where it stopped.
    void ForgetHeldNumbers();
    void HoldNumberOf(const uint8_t* block) const;

    int32_t mFirstPosition;
    CompteAreaBytes mBytes;
    std::vector<uint32_t> mKeys;
    // The split-line blocks (block indexes, ascending) of each parent number that had one since
    // the keys were built, and by parent number 1 + the place of its list (0 for none), up to the
    // largest parent seen. A walk meets the numbers mostly ascending, so it reads the places side by
    // side rather than one scattered map node each.
    std::vector<LineIndexes> mLineLists;
    std::vector<uint32_t> mLineListOf;
    std::vector<uint32_t> mStops; // block indexes, ascending
    void GatherHeldNumbers() const;
    mutable std::vector<bool> mHeldNumbers;
    mutable size_t mHeldScanned = 0;         // bytes of the area gathered into mHeldNumbers
    mutable int32_t mFreeSearch[2] = {2, 1}; // no free number below these (even, odd)
};
