#include "foundation/CPStreamResourceStorage.h"

#include "foundation/CPErrorCode.h"
#include "foundation/CPException.h"
#include "foundation/CPStream.h"
#include "foundation/DateFunctions.h"
#include "foundation/Str255.h"
#include "foundation/SystemUtilities.h"
#include "port/sys/Collation.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace {

constexpr uint32_t kEntrySize = sizeof(CPStreamResIndex);
constexpr uint32_t kIdCount = 65536; // every int16 value, 0 included

uint64_t IndexEnd(uint64_t count)
{
    return kResHeaderSize + kResIndexHeadSize + kEntrySize * count;
}

std::string_view EntryName(const CPStreamResIndex& entry)
{
    const uint8_t length = std::min<uint8_t>(entry.name[0], kResourceNameMax);
    return {reinterpret_cast<const char*>(entry.name + 1), length};
}

} // namespace

void CPStreamResIndex::Init(uint32_t entryType, int16_t entryId)
{
    std::memset(this, 0, sizeof *this);
    marker = kResIndexMarker;
    created = GetCurrentDateTime();
    modified = created;
    type = entryType;
    id = entryId;
}

void CPStreamResIndex::Init(uint32_t entryType, const Str255& entryName)
{
    Init(entryType, 0, entryName);
}

void CPStreamResIndex::Init(uint32_t entryType, int16_t entryId, const Str255& entryName)
{
    Init(entryType, entryId);
    SetName(entryName);
}

void CPStreamResIndex::SetName(const Str255& entryName)
{
    const uint8_t length = std::min<uint8_t>(entryName.GetLength(), kResourceNameMax);
    name[0] = length;
    std::memcpy(name + 1, entryName.View().data(), length);
}

int32_t CompareResIndexKeys(const CPStreamResIndex* key, const CPStreamResIndex* item, int32_t, void*)
{
    const int32_t keyType = static_cast<int32_t>(key->type);
    const int32_t itemType = static_cast<int32_t>(item->type);
    if (keyType != itemType) {
        return keyType < itemType ? -1 : 1;
    }
    if (key->id != item->id) {
        return key->id < item->id ? -1 : 1;
    }
    return 0;
}

CPStreamResourceStorage::CPStreamResourceStorage(CPStream& stream) : mStream(stream)
{
    Open();
}

CPStreamResourceStorage::~CPStreamResourceStorage() = default;

void CPStreamResourceStorage::Open()
{
    const int32_t length = mStream.GetLength();
    mStream.Seek(0, kSeekFromStart);
    if (length < 9) {
        InitNewStorage();
        return;
    }
    mStream.ReadLong(mVersion);
    mStream.ReadLong(mDataStart);
    if (mVersion > kResFileVersion) {
        // A newer layout: nothing of it can be read, so nothing of it may be rewritten.
        mIndexReadable = false;
        return;
    }
    if (static_cast<uint32_t>(length) < kResHeaderSize + kResIndexHeadSize) {
        ThrowDamaged();
    }
    int32_t count = 0;
    int32_t entrySize = 0;
    mStream.ReadLong(count);
    mStream.ReadLong(entrySize);
    // An index that cannot fit in the stream, whatever the size of its entries, is damaged.
    if (count < 0 || entrySize < 0 ||
        kResHeaderSize + kResIndexHeadSize + uint64_t(count) * uint64_t(entrySize) > uint64_t(length)) {
        ThrowDamaged();
    }
    if (entrySize != static_cast<int32_t>(kEntrySize)) {
        mIndexReadable = false;
        return;
    }
    mStream.Seek(kResHeaderSize, kSeekFromStart);
    mIndex.ReadFrom(mStream);
    if (mIndex.GetCount() != static_cast<uint32_t>(count)) {
        ThrowDamaged();
    }
    CheckIndex(static_cast<uint32_t>(length));
}

void CPStreamResourceStorage::InitNewStorage()
{
    mVersion = kResFileVersion;
    mDataStart = kResHeaderSize + kResIndexHeadSize;
    mStream.WriteLong(mVersion);
    mStream.WriteLong(mDataStart);
    mIndex.WriteTo(mStream);
    const int32_t length = mStream.GetLength();
    if (static_cast<uint32_t>(length) != mDataStart) {
        mDataStart = static_cast<uint32_t>(length);
    }
}

// Refuses an index that this storage could not keep consistent: entries out of order or
// repeated, blocks that overlap the index, each other or pass the end of the stream (a write in
// place would then overwrite another record).
void CPStreamResourceStorage::CheckIndex(uint32_t streamLength) const
{
    const uint64_t indexEnd = IndexEnd(mIndex.GetCount());
    CPStreamResIndex previous{};
    std::vector<std::pair<uint64_t, uint64_t>> blocks;
    for (uint32_t i = 1; i <= mIndex.GetCount(); ++i) {
        const CPStreamResIndex entry = EntryAt(static_cast<int32_t>(i));
        if (i > 1) {
            const int32_t order = CompareResIndexKeys(&previous, &entry, 0, nullptr);
            if (order > 0 || (order == 0 && !entry.IsFree())) {
                ThrowDamaged();
            }
        }
        const uint64_t blockEnd = uint64_t(entry.offset) + entry.capacity;
        if (entry.name[0] > kResourceNameMax || entry.size > entry.capacity || blockEnd > streamLength ||
            (entry.capacity > 0 && entry.offset < indexEnd)) {
            ThrowDamaged();
        }
        if (entry.capacity > 0) {
            blocks.emplace_back(entry.offset, blockEnd);
        }
        previous = entry;
    }
    std::sort(blocks.begin(), blocks.end());
    for (size_t i = 1; i < blocks.size(); ++i) {
        if (blocks[i].first < blocks[i - 1].second) {
            ThrowDamaged();
        }
    }
}

void CPStreamResourceStorage::ThrowDamaged()
{
    throw CPException(kResourceTextList, kTextResourceFileDamaged);
}

CPStreamResIndex CPStreamResourceStorage::EntryAt(int32_t position) const
{
    CPStreamResIndex entry;
    mIndex.GetItemAt(static_cast<uint32_t>(position), entry);
    return entry;
}

bool CPStreamResourceStorage::Find(uint32_t type, int16_t id, int32_t& position) const
{
    if (id == 0) {
        return false;
    }
    CPStreamResIndex key{};
    key.type = type;
    key.id = id;
    int32_t index = 0;
    bool found = false;
    if (!mIndex.FindSortedPosition(key, nullptr, &CompareResIndexKeys, &index, &found) || !found) {
        return false;
    }
    position = index;
    return true;
}

int32_t CPStreamResourceStorage::FindOrThrow(uint32_t type, int16_t id) const
{
    int32_t position = 0;
    if (!Find(type, id, position)) {
        ThrowErrorCode(kErrNotFound);
    }
    return position;
}

int16_t CPStreamResourceStorage::NewUniqueId(uint32_t key)
{
    int16_t candidate =
        static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(GetTicks()) % 65535));
    for (uint32_t tried = 0; tried < kIdCount; ++tried) {
        int32_t position = 0;
        if (candidate != 0 && !Find(key, candidate, position)) {
            return candidate;
        }
        candidate = static_cast<int16_t>(static_cast<uint16_t>(candidate) + 1);
    }
    throw CPException(kResourceTextList, kTextNoFreeResourceId);
}

bool CPStreamResourceStorage::Exists(uint32_t key, int16_t id)
{
    int32_t position = 0;
    return Find(key, id, position);
}

bool CPStreamResourceStorage::ExistsNamed(uint32_t key, const Str255& name)
{
    for (uint32_t i = 1; i <= mIndex.GetCount(); ++i) {
        const CPStreamResIndex entry = EntryAt(static_cast<int32_t>(i));
        if (entry.type == key && port::EqualText(EntryName(entry), name.View(), true)) {
            return true;
        }
    }
    return false;
}

int16_t CPStreamResourceStorage::IdByName(uint32_t key, const Str255& name)
{
    for (uint32_t i = 1; i <= mIndex.GetCount(); ++i) {
        const CPStreamResIndex entry = EntryAt(static_cast<int32_t>(i));
        if (entry.type == key && port::EqualText(EntryName(entry), name.View(), true)) {
            return entry.id;
        }
    }
    ThrowErrorCode(kErrNotFound);
}

int16_t CPStreamResourceStorage::Count(uint32_t key)
{
    int16_t count = 0;
    for (uint32_t i = 1; i <= mIndex.GetCount(); ++i) {
        if (EntryAt(static_cast<int32_t>(i)).type == key) {
            ++count;
        }
    }
    return count;
}

int16_t CPStreamResourceStorage::IdAt(uint32_t key, int16_t n)
{
    int16_t seen = 0;
    for (uint32_t i = 1; n > 0 && i <= mIndex.GetCount(); ++i) {
        const CPStreamResIndex entry = EntryAt(static_cast<int32_t>(i));
        if (entry.type == key && ++seen == n) {
            if (entry.id == 0) {
                break;
            }
            return entry.id;
        }
    }
    ThrowErrorCode(kErrNotFound);
}

uint32_t CPStreamResourceStorage::GetSize(uint32_t key, int16_t id)
{
    return EntryAt(FindOrThrow(key, id)).size;
}

void CPStreamResourceStorage::Read(uint32_t key, int16_t id, void* buffer, uint32_t bufferSize)
{
    const CPStreamResIndex entry = EntryAt(FindOrThrow(key, id));
    const uint32_t count = std::min(bufferSize, entry.size);
    if (count == 0) {
        return;
    }
    mStream.Seek(static_cast<int32_t>(entry.offset), kSeekFromStart);
    mStream.ReadBytes(buffer, static_cast<int32_t>(count));
}

Str255& CPStreamResourceStorage::GetName(uint32_t key, int16_t id, Str255& name)
{
    name.InitEmpty();
    if (id == 0) {
        return name;
    }
    const CPStreamResIndex entry = EntryAt(FindOrThrow(key, id));
    name = Str255::FromBytes(EntryName(entry));
    return name;
}

template <typename Step> void CPStreamResourceStorage::Change(Step step)
{
    if (!mIndexReadable) {
        throw CPException(kResourceTextList, kTextResourceFileReadOnly);
    }
    const CPArray_T<CPStreamResIndex> saved(mIndex);
    const uint32_t savedDataStart = mDataStart;
    mMoves.clear();
    try {
        step();
        WriteIndex();
    } catch (...) {
        RestoreAfterFailure(saved, savedDataStart);
        throw;
    }
}

// The index goes back to its state before the change. Blocks that the rewrite copied to the end
// keep their new places: the failed rewrite may have overwritten their old ones.
void CPStreamResourceStorage::RestoreAfterFailure(const CPArray_T<CPStreamResIndex>& saved,
                                                  uint32_t savedDataStart)
{
    mIndex = saved;
    mDataStart = savedDataStart;
    for (const BlockMove& move : mMoves) {
        if (move.size == 0) {
            continue;
        }
        for (uint32_t i = 1; i <= mIndex.GetCount(); ++i) {
            CPStreamResIndex entry = EntryAt(static_cast<int32_t>(i));
            if (entry.offset == move.from && entry.size == move.size) {
                entry.offset = move.to;
                entry.capacity = move.size;
                mIndex.SetItemAt(i, entry);
                break;
            }
        }
    }
    mMoves.clear();
}

uint32_t CPStreamResourceStorage::WriteAt(uint32_t offset, const void* data, uint32_t size)
{
    mStream.Seek(static_cast<int32_t>(offset), kSeekFromStart);
    int32_t count = static_cast<int32_t>(size);
    if (size > 0) {
        mStream.Write(data, count);
    }
    // A short write would leave a record cut without a word: it counts as a failure.
    if (count != static_cast<int32_t>(size)) {
        throw CPException(kResourceTextList, kTextResourceWriteIncomplete);
    }
    return size;
}

uint32_t CPStreamResourceStorage::AppendData(const void* data, uint32_t size)
{
    const uint32_t offset = static_cast<uint32_t>(mStream.GetLength());
    WriteAt(offset, data, size);
    return offset;
}

void CPStreamResourceStorage::Add(uint32_t key, int16_t id, const Str255& name, const void* data,
                                  uint32_t size, int16_t*)
{
    CPStreamResIndex entry;
    entry.Init(key, id, name);
    int32_t existing = 0;
    if (Find(key, id, existing)) {
        ThrowErrorCode(kErrAlreadyPresent);
    }
    Change([&] {
        int32_t freePosition = 0;
        if (FindFreeBlock(size, freePosition)) {
            const CPStreamResIndex block = EntryAt(freePosition);
            mIndex.RemoveItemAt(static_cast<uint32_t>(freePosition));
            entry.offset = block.offset;
            entry.size = WriteAt(block.offset, data, size);
            entry.capacity = block.capacity;
        } else {
            entry.offset = AppendData(data, size);
            entry.size = size;
            entry.capacity = size;
        }
        entry.modified = GetCurrentDateTime();
        entry.changed = 1;
        mIndex.InsertSorted(entry, nullptr, &CompareResIndexKeys);
    });
}

void CPStreamResourceStorage::Write(uint32_t key, int16_t id, const void* data, uint32_t size)
{
    const int32_t position = FindOrThrow(key, id);
    Change([&] {
        CPStreamResIndex entry = EntryAt(position);
        const uint32_t oldOffset = entry.offset;
        const uint32_t oldSize = entry.size;
        const uint32_t oldCapacity = entry.capacity;
        const int32_t now = GetCurrentDateTime();
        entry.modified = now;
        entry.changed = 1;
        int32_t freePosition = 0;
        if (size <= oldCapacity) {
            entry.size = WriteAt(oldOffset, data, size);
            mIndex.SetItemAt(static_cast<uint32_t>(position), entry);
        } else if (FindFreeBlock(size, freePosition)) {
            CPStreamResIndex block = EntryAt(freePosition);
            entry.offset = block.offset;
            entry.size = WriteAt(block.offset, data, size);
            entry.capacity = block.capacity;
            mIndex.SetItemAt(static_cast<uint32_t>(position), entry);
            block.offset = oldOffset;
            block.size = oldSize;
            block.capacity = oldCapacity;
            block.modified = now;
            block.changed = 1;
            mIndex.SetItemAt(static_cast<uint32_t>(freePosition), block);
        } else {
            entry.offset = AppendData(data, size);
            entry.size = size;
            entry.capacity = size;
            mIndex.SetItemAt(static_cast<uint32_t>(position), entry);
            CPStreamResIndex block;
            block.Init(0, 0);
            block.offset = oldOffset;
            block.size = oldSize;
            block.capacity = oldCapacity;
            block.changed = 1;
            mIndex.InsertSorted(block, nullptr, &CompareResIndexKeys);
        }
    });
}

void CPStreamResourceStorage::Remove(uint32_t key, int16_t id)
{
    const int32_t position = FindOrThrow(key, id);
    Change([&] {
        CPStreamResIndex entry = EntryAt(position);
        mIndex.RemoveItemAt(static_cast<uint32_t>(position));
        entry.type = 0;
        entry.id = 0;
        entry.size = 0;
        entry.modified = GetCurrentDateTime();
        entry.changed = 1;
        mIndex.InsertSorted(entry, nullptr, &CompareResIndexKeys);
    });
}

void CPStreamResourceStorage::SetName(uint32_t key, int16_t id, const Str255& name)
{
    const int32_t position = FindOrThrow(key, id);
    Change([&] {
        CPStreamResIndex entry = EntryAt(position);
        entry.SetName(name);
        entry.modified = GetCurrentDateTime();
        mIndex.SetItemAt(static_cast<uint32_t>(position), entry);
    });
}

bool CPStreamResourceStorage::FindFreeBlock(uint32_t size, int32_t& position) const
{
    for (uint32_t i = 1; i <= mIndex.GetCount(); ++i) {
        const CPStreamResIndex entry = EntryAt(static_cast<int32_t>(i));
        if (entry.IsFree() && entry.capacity >= size) {
            position = static_cast<int32_t>(i);
            return true;
        }
    }
    return false;
}

bool CPStreamResourceStorage::FindLowestBlock(uint32_t& offset, int32_t& position) const
{
    bool found = false;
    for (uint32_t i = 1; i <= mIndex.GetCount(); ++i) {
        const CPStreamResIndex entry = EntryAt(static_cast<int32_t>(i));
        if (entry.offset != 0 && (!found || entry.offset < offset)) {
            offset = entry.offset;
            position = static_cast<int32_t>(i);
            found = true;
        }
    }
    return found;
}

// Copies one block to the end of the stream. A block that holds no bytes does not lengthen the
// stream, so it goes no lower than the index end: every move then makes progress.
void CPStreamResourceStorage::MoveBlock(int32_t position, uint32_t indexEnd)
{
    CPStreamResIndex entry = EntryAt(position);
    std::vector<uint8_t> bytes(entry.size);
    if (entry.size > 0) {
        mStream.Seek(static_cast<int32_t>(entry.offset), kSeekFromStart);
        int32_t count = static_cast<int32_t>(entry.size);
        mStream.Read(bytes.data(), count);
        if (count != static_cast<int32_t>(entry.size)) {
            ThrowDamaged();
        }
    }
    uint32_t target = static_cast<uint32_t>(mStream.GetLength());
    if (entry.size == 0) {
        target = std::max(target, indexEnd);
    }
    WriteAt(target, bytes.data(), entry.size);
    mMoves.push_back({entry.offset, target, entry.size});
    entry.offset = target;
    entry.capacity = entry.size;
    mIndex.SetItemAt(static_cast<uint32_t>(position), entry);
}

void CPStreamResourceStorage::WriteIndex()
{
    const uint32_t count = mIndex.GetCount();
    const uint32_t indexEnd = static_cast<uint32_t>(IndexEnd(count));
    if (count > 0) {
        uint32_t lowest = 0;
        int32_t position = 0;
        bool found = FindLowestBlock(lowest, position);
        if (found) {
            mDataStart = lowest;
        }
        bool anyCapacity = false;
        for (uint32_t i = 1; i <= count && !anyCapacity; ++i) {
            anyCapacity = EntryAt(static_cast<int32_t>(i)).capacity != 0;
        }
        if (!anyCapacity) {
            for (uint32_t i = 1; i <= count; ++i) {
                CPStreamResIndex entry = EntryAt(static_cast<int32_t>(i));
                entry.offset = indexEnd;
                mIndex.SetItemAt(i, entry);
            }
        } else {
            while (found && indexEnd > mDataStart) {
                MoveBlock(position, indexEnd);
                found = FindLowestBlock(lowest, position);
                if (found) {
                    mDataStart = lowest;
                }
            }
        }
    }
    // Header and index leave in one write, so that a short write is seen.
    std::vector<uint8_t> bytes(indexEnd);
    const int32_t entrySize = static_cast<int32_t>(kEntrySize);
    const int32_t entryCount = static_cast<int32_t>(count);
    std::memcpy(bytes.data(), &mVersion, 4);
    std::memcpy(bytes.data() + 4, &mDataStart, 4);
    std::memcpy(bytes.data() + 8, &entryCount, 4);
    std::memcpy(bytes.data() + 12, &entrySize, 4);
    if (count > 0) {
        mIndex.CopyItemsTo(bytes.data() + kResHeaderSize + kResIndexHeadSize);
    }
    WriteAt(0, bytes.data(), indexEnd);
}
