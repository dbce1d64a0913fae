/*
 * Translates between byte positions in the account file and indexes in the block vector, and
 * builds the reads, rewrites and walks on that. A walk keeps no state here: the caller hands back
 * the position it was last given, StartIndex turns it into the index after it, and the scan goes
 * on from there. Each block's header decides whether a walk passes over it, stops at it or answers
 * it.
 */
#include "model/account/OperationBlockList.h"

#include "foundation/CPException.h"
#include "foundation/Str255.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

const StoredRecordHeader& HeaderOf(const StoredBlock& block)
{
    return *reinterpret_cast<const StoredRecordHeader*>(block.bytes);
}

bool IsLiveOperation(const StoredRecordHeader& header)
{
    return header.kind == kBlockKindOperation && header.flag == kBlockLive && header.number != 0;
}

} // namespace

OperationBlockList::OperationBlockList(int32_t areaOffset, Writer writer)
    : mAreaOffset(areaOffset), mWriter(std::move(writer))
{
}

int32_t OperationBlockList::PositionOfIndex(size_t index) const
{
    return kFirstBlockOffset + mAreaOffset + kStoredBlockSize * int32_t(index);
}

bool OperationBlockList::IndexOfPosition(int32_t position, size_t& index) const
{
    // Computed in 64 bits so that an extreme position cannot overflow. With an area offset of 0,
    // position 1024 gives 512, index 2; position 1000 gives 488, not a multiple of 256, and is
    // refused.
    const int64_t offset = int64_t(position) - kFirstBlockOffset - mAreaOffset;
    if (offset < 0 || offset % kStoredBlockSize != 0)
        return false;
    index = size_t(offset / kStoredBlockSize);
    return index < mBlocks.size();
}

int32_t OperationBlockList::Append(const void* record, int32_t size)
{
    StoredBlock block;
    std::memcpy(block.bytes, record, size_t(std::min(size, kStoredBlockSize)));
    // Taken before push_back, while the size is still the index of the new block.
    const int32_t position = PositionOfIndex(mBlocks.size());
    mWriter(position, block.bytes, kStoredBlockSize);
    mBlocks.push_back(block);
    return position;
}

void OperationBlockList::Rewrite(int32_t position, const void* record, int32_t size)
{
    size_t index = 0;
    if (!IndexOfPosition(position, index))
        throw CPException(Str255::FromUtf8("Position d'opération invalide").GetPtr());
    // A short record replaces only the head of the block; the bytes after it stay as they were, in
    // the file and in memory alike.
    const int32_t count = std::min(size, kStoredBlockSize);
    mWriter(position, record, count);
    std::memcpy(mBlocks[index].bytes, record, size_t(count));
}

void OperationBlockList::Read(int32_t position, void* record, int32_t size) const
{
    const int32_t count = std::min(size, kStoredBlockSize);
    size_t index = 0;
    if (IndexOfPosition(position, index))
        std::memcpy(record, mBlocks[index].bytes, size_t(count));
    else
        std::memset(record, 0, size_t(count));
}

uint8_t OperationBlockList::KindAt(int32_t position) const
{
    size_t index = 0;
    return IndexOfPosition(position, index) ? HeaderOf(mBlocks[index]).kind : 0;
}

size_t OperationBlockList::StartIndex(int32_t position, bool fromStart) const
{
    if (fromStart)
        return 0;
    const int64_t offset = int64_t(position) - kFirstBlockOffset - mAreaOffset;
    // A position before the area, such as 0 with an area offset of 0, starts the walk at the first
    // block.
    if (offset < 0)
        return 0;
    // The division rounds down, so a position inside a block also leads to the block after it: 512
    // and 600 both give index 1. The result may lie past the end; the loops of the walks test for
    // that.
    return size_t(offset / kStoredBlockSize) + 1;
}

bool OperationBlockList::NextOperation(OperationRecord& record, int32_t& position, bool fromStart) const
{
    for (size_t index = StartIndex(position, fromStart); index < mBlocks.size(); ++index) {
        const StoredRecordHeader& header = HeaderOf(mBlocks[index]);
        if (header.kind == kBlockKindSousOperation)
            continue;
        // A block of any other kind ends the walk, even if operations follow it.
        if (header.kind != kBlockKindOperation)
            return false;
        if (!IsLiveOperation(header))
            continue;
        // The record and the position are set only on a find, so a failed call leaves the caller's
        // values alone.
        std::memcpy(&record, mBlocks[index].bytes, sizeof(OperationRecord));
        position = PositionOfIndex(index);
        return true;
    }
    return false;
}

bool OperationBlockList::NextSousOperation(int32_t parentNumber, SousOperationRecord& record,
                                           int32_t& position, bool fromStart) const
{
    // Both sides are compared as unsigned 16-bit values: operation 40000 is stored in its lines as
    // -25536 and still matches.
    const uint16_t parent = uint16_t(parentNumber);
    for (size_t index = StartIndex(position, fromStart); index < mBlocks.size(); ++index) {
        const StoredRecordHeader& header = HeaderOf(mBlocks[index]);
        // Operations are passed over, whichever they are, so a split line need not stand next to
        // its parent.
        if (header.kind == kBlockKindOperation)
            continue;
        if (header.kind != kBlockKindSousOperation)
            return false;
        SousOperationRecord candidate;
        std::memcpy(&candidate, mBlocks[index].bytes, sizeof(SousOperationRecord));
        if (header.flag != kBlockLive || uint16_t(candidate.parentNumber) != parent)
            continue;
        record = candidate;
        position = PositionOfIndex(index);
        return true;
    }
    return false;
}

int32_t OperationBlockList::NextSousOperationNumber(int32_t parentNumber) const
{
    return ::NextSousOperationNumber(reinterpret_cast<const uint8_t*>(mBlocks.data()),
                                     mBlocks.size() * sizeof(StoredBlock), parentNumber);
}
