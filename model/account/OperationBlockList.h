#pragma once
// The operation area of an account file held in memory as one list of 256-byte blocks that
// mirrors the file: positions, reads, rewrites and the walks over live operations and split
// lines. Every change is written through the caller's writer first; the list changes only when
// the write succeeded, so memory and file stay in step. Used by the account's storage layers.

#include "model/account/OperationRecord.h"

#include <cstdint>
#include <functional>
#include <vector>

class OperationBlockList {
public:
    // Writes `size` bytes at a byte offset of the account file; raises on failure.
    using Writer = std::function<void(int32_t position, const void* bytes, int32_t size)>;

    static constexpr int32_t kFirstBlockOffset = 512;

    OperationBlockList(int32_t areaOffset, Writer writer);

    int32_t GetAreaOffset() const { return mAreaOffset; }
    size_t GetBlockCount() const { return mBlocks.size(); }
    int32_t PositionOfIndex(size_t index) const;
    // False when the position names no block of the list.
    bool IndexOfPosition(int32_t position, size_t& index) const;

    // Appends a block holding `record` (zero-filled to 256 bytes) and writes it; answers its
    // position.
    int32_t Append(const void* record, int32_t size);
    // Writes the head of the block at `position`; raises CPException when no block is there.
    void Rewrite(int32_t position, const void* record, int32_t size);
    // Copies the head of the block; a position without block gives zeros.
    void Read(int32_t position, void* record, int32_t size) const;
    uint8_t KindAt(int32_t position) const;

    // Live operations in block order after `position` (from the first block when `fromStart`).
    bool NextOperation(OperationRecord& record, int32_t& position, bool fromStart) const;
    // Live split lines of the parent (low 16 bits of its number) after `position`.
    bool NextSousOperation(int32_t parentNumber, SousOperationRecord& record, int32_t& position,
                           bool fromStart) const;
    // The line number of a new split line of that parent (NextSousOperationNumber).
    int32_t NextSousOperationNumber(int32_t parentNumber) const;

private:
    size_t StartIndex(int32_t position, bool fromStart) const;

    int32_t mAreaOffset;
    Writer mWriter;
    std::vector<StoredBlock> mBlocks;
};
