#include "platform/win/CompteBlockArea.h"

#include <algorithm>
#include <cstring>

namespace {

const StoredRecordHeader& HeaderAt(const uint8_t* bytes)
{
    return *reinterpret_cast<const StoredRecordHeader*>(bytes);
}

} // namespace

void CompteBlockArea::Reset(int32_t firstPosition, std::vector<uint8_t> bytes)
{
    mFirstPosition = firstPosition;
    mBytes = std::move(bytes);
}

void CompteBlockArea::Truncate(int32_t size)
{
    if (size >= 0 && size < GetSize())
        mBytes.resize(size_t(size));
}

void CompteBlockArea::DropFront(int32_t size)
{
    const int32_t dropped = std::clamp(size, 0, GetSize());
    mBytes.erase(mBytes.begin(), mBytes.begin() + dropped);
    mFirstPosition += dropped;
}

uint8_t CompteBlockArea::KindAt(int32_t position) const
{
    return HoldsBlockAt(position) ? HeaderAt(mBytes.data() + (position - mFirstPosition)).kind : 0;
}

bool CompteBlockArea::HoldsBlockAt(int32_t position) const
{
    const int64_t offset = int64_t(position) - mFirstPosition;
    return offset >= 0 && offset + kStoredBlockSize <= GetSize();
}

void CompteBlockArea::Read(int32_t position, void* record, int32_t size) const
{
    auto* out = static_cast<uint8_t*>(record);
    std::memset(out, 0, size_t(size));
    const int64_t offset = int64_t(position) - mFirstPosition;
    if (offset < 0 || offset >= GetSize())
        return;
    const int64_t count = std::min<int64_t>(size, GetSize() - offset);
    std::memcpy(out, mBytes.data() + offset, size_t(count));
}

bool CompteBlockArea::Write(int32_t position, const void* record, int32_t size)
{
    const int64_t offset = int64_t(position) - mFirstPosition;
    const int32_t count = std::min(size, kStoredBlockSize);
    if (offset < 0 || offset + count > GetSize())
        return false;
    std::memcpy(mBytes.data() + offset, record, size_t(count));
    return true;
}

int32_t CompteBlockArea::Append(const void* record, int32_t size)
{
    const int32_t position = GetEndPosition();
    const size_t start = mBytes.size();
    mBytes.resize(start + kStoredBlockSize, 0);
    std::memcpy(mBytes.data() + start, record, size_t(std::min(size, kStoredBlockSize)));
    return position;
}

void CompteBlockArea::RemoveLast()
{
    if (GetSize() >= kStoredBlockSize)
        mBytes.resize(mBytes.size() - kStoredBlockSize);
}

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
        if (header.flag != kBlockLive || int32_t(parent) != operationNumber)
            continue;
        std::memcpy(&record, mBytes.data() + offset, sizeof record);
        position = int32_t(mFirstPosition + offset);
        return true;
    }
    return false;
}
