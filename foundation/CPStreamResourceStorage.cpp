#include "foundation/CPStreamResourceStorage.h"

#include "foundation/CPErrorCode.h"
#include "foundation/CPException.h"
#include "foundation/CPFileStream.h"
#include "foundation/CPHandleStream.h"
#include "foundation/CPHeldWritesStream.h"
#include "foundation/CPStream.h"
#include "foundation/DateFunctions.h"
#include "foundation/NotStoredTexts.h"
#include "foundation/Str255.h"
#include "foundation/SystemUtilities.h"
#include "port/sys/Collation.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>
#include <vector>

namespace {

constexpr uint32_t kEntrySize = sizeof(CPStreamResIndex);
constexpr uint32_t kIdCount = 65536; // every int16 value, 0 included

// A journal: for each write its offset, its size and its bytes, then the trailer.
struct JournalTrailer {
    uint32_t bodySize;
    uint32_t checksum;  // of the body and the cut length
    uint32_t cutLength; // the file's length without the journal
    uint32_t marker;
};
static_assert(sizeof(JournalTrailer) == 16);

// A write of at most a sector that stays inside one is never split by a stop of the process.
constexpr uint32_t kSector = 512;

// The journals earlier versions wrote ('JRNL'): FNV-1a, a byte at a time.
uint32_t ByteJournalChecksum(const uint8_t* body, uint32_t size, uint32_t cutLength)
{
    uint32_t hash = 2166136261u;
    const auto add = [&hash](uint8_t byte) { hash = (hash ^ byte) * 16777619u; };
    for (uint32_t i = 0; i < size; ++i)
        add(body[i]);
    for (int shift = 0; shift < 32; shift += 8)
        add(uint8_t(cutLength >> shift));
    return hash;
}

// A journal written now ('JRNW'): two running sums over 64-bit words (the second sums the first,
// so that a word in the wrong place counts too), folded with the size and the cut length. It finds
// a journal whose writing stopped part way (the bytes not written read as zeros, or as what the
// file held) at a small part of the cost of a hash byte by byte.
uint32_t JournalChecksum(const uint8_t* body, uint32_t size, uint32_t cutLength)
{
    // The words w_0 … w_n (the last one the bytes left over, zeros after them): sum = Σ w_i and
    // sumOfSums = Σ_k Σ_{i<=k} w_i = (n + 1)·Σ w_i − Σ i·w_i, all modulo 2^64. Four lanes each
    // keep a running sum and a sum of it (words i = 4q + l); Σ i·w_i follows from them.
    constexpr uint32_t kLanes = 4;
    const uint32_t words = size / 8;
    const uint32_t groups = words / kLanes;
    uint64_t lane0 = 0, lane1 = 0, lane2 = 0, lane3 = 0;
    uint64_t sums0 = 0, sums1 = 0, sums2 = 0, sums3 = 0;
    for (uint32_t group = 0; group < groups; ++group) {
        uint64_t w[kLanes];
        std::memcpy(w, body + size_t(group) * kLanes * 8, sizeof w);
        lane0 += w[0];
        lane1 += w[1];
        lane2 += w[2];
        lane3 += w[3];
        sums0 += lane0;
        sums1 += lane1;
        sums2 += lane2;
        sums3 += lane3;
    }
    // In a lane, Σ_q q·w = groups·Σ w − Σ_q (groups − q)·w.
    const auto laneWeighted = [groups](uint64_t lane, uint64_t sums, uint64_t l) {
        return kLanes * (uint64_t(groups) * lane - sums) + l * lane;
    };
    uint64_t sum = lane0 + lane1 + lane2 + lane3;
    uint64_t weighted = laneWeighted(lane0, sums0, 0) + laneWeighted(lane1, sums1, 1) + laneWeighted(lane2, sums2, 2) +
                        laneWeighted(lane3, sums3, 3); // Σ i·w_i
    uint32_t at = groups * kLanes * 8;
    uint64_t index = uint64_t(groups) * kLanes;
    for (; at + 8 <= size; at += 8, ++index) {
        uint64_t word;
        std::memcpy(&word, body + at, sizeof word);
        sum += word;
        weighted += index * word;
    }
    uint64_t last = 0;
    std::memcpy(&last, body + at, size - at);
    sum += last;
    weighted += index * last;
    const uint64_t sumOfSums = (index + 1) * sum - weighted;
    // Each sum mixed through every bit before they meet: a change of either changes the result.
    const auto mix = [](uint64_t x) {
        x ^= x >> 33;
        x *= 0xff51afd7ed558ccdull;
        x ^= x >> 33;
        x *= 0xc4ceb9fe1a85ec53ull;
        return x ^ (x >> 33);
    };
    const uint64_t folded = mix(sum ^ (uint64_t(size) << 32 | cutLength)) ^ mix(sumOfSums + 0x9E3779B97F4A7C15ull);
    return uint32_t(folded ^ (folded >> 32));
}

// Whether two entries hold the same bytes, word by word (no call per entry).
bool SameEntry(const uint8_t* a, const uint8_t* b)
{
    uint64_t differ = 0;
    for (uint32_t at = 0; at < sizeof(CPStreamResIndex); at += 8) {
        uint64_t x;
        uint64_t y;
        std::memcpy(&x, a + at, 8);
        std::memcpy(&y, b + at, 8);
        differ |= x ^ y;
    }
    return differ == 0;
}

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

struct CPStreamResourceStorage::HeldIndexCompleter final : CPHeldWritesStream::Completer {
    explicit HeldIndexCompleter(CPStreamResourceStorage& storage) : mStorage(storage) {}
    void CompleteHeldWrites() override { mStorage.CompleteHeldWrites(); }
    CPStreamResourceStorage& mStorage;
};

CPStreamResourceStorage::CPStreamResourceStorage(CPStream& stream, CPResourceOpening opening)
    : mStream(&stream), mFileStream(dynamic_cast<CPFileStream*>(&stream)),
      mHeldStream(dynamic_cast<CPHeldWritesStream*>(&stream))
{
    Open(opening);
    if (mHeldStream != nullptr) {
        mCompleter = std::make_unique<HeldIndexCompleter>(*this);
        mHeldStream->SetCompleter(mCompleter.get());
    }
}

// A command never taken leaves its writes, the index among them, with the stream that held them.
CPStreamResourceStorage::~CPStreamResourceStorage()
{
    if (mHeldStream != nullptr)
        mHeldStream->SetCompleter(nullptr);
}

void CPStreamResourceStorage::ReadAgain()
{
    if (mRunDepth > 0)
        throw CPException(0);
    // The ids given keep being skipped: records in memory may still name them.
    mPlaced = false;
    mJournalLeft = false;
    mJournalLeftCode = 0;
    mMendedCopy.reset();
    mPending.clear();
    mLeftWrites.clear();
    mStaging = false;
    mKnownLength = -1;
    mFileHeadKnown = false;
    mReadAhead.clear();
    mReadAheadKey = 0;
    mVersion = kResFileVersion;
    mDataStart = 0;
    mIndex.RemoveAll();
    mIndexReadable = true;
    mMadeStamp = NewChangeStamp();
    mChangeStamps.clear();
    mMoves.clear();
    mUndo.clear();
    mStoredIndex.clear();
    mStoredIndexKnown = false;
    mIndexUnsettled = false;
    mRunOpen = false;
    mRunDropped = false;
    mRunTypes.clear();
    mFreeRanks.clear();
    mNextFreeRank = 1;
    mFreeOrder.clear();
    mUnwritten.assign(1, {0, UINT32_MAX});
    mTypeRange = {};
    Open(CPResourceOpening::kExisting);
}

void CPStreamResourceStorage::Open(CPResourceOpening opening)
{
    ReplayJournal();
    const int32_t length = mStream->GetLength();
    mStream->Seek(0, kSeekFromStart);
    if (length < 9 && opening == CPResourceOpening::kExisting) {
        ThrowDamaged();
    }
    if (length < 9) {
        InitNewStorage();
        return;
    }
    mStream->ReadLong(mVersion);
    mStream->ReadLong(mDataStart);
    const int32_t version = mVersion;
    if (mVersion > kResSlotsFileVersion) {
        // A newer layout: nothing of it can be read, so nothing of it may be rewritten.
        mIndexReadable = false;
        return;
    }
    if (static_cast<uint32_t>(length) < kResHeaderSize + kResIndexHeadSize) {
        ThrowDamaged();
    }
    int32_t count = 0;
    int32_t entrySize = 0;
    mStream->ReadLong(count);
    mStream->ReadLong(entrySize);
    // An index that cannot fit in the stream, whatever the size of its entries, is damaged.
    if (count < 0 || entrySize < 0 ||
        kResHeaderSize + kResIndexHeadSize + uint64_t(count) * uint64_t(entrySize) > uint64_t(length)) {
        ThrowDamaged();
    }
    if (entrySize != static_cast<int32_t>(kEntrySize)) {
        mIndexReadable = false;
        return;
    }
    mStream->Seek(kResHeaderSize, kSeekFromStart);
    mIndex.ReadFrom(*mStream);
    if (mIndex.GetCount() != static_cast<uint32_t>(count)) {
        ThrowDamaged();
    }
    mStoredIndex.assign(mIndex.PeekItems(), mIndex.PeekItems() + size_t(kEntrySize) * mIndex.GetCount());
    mStoredIndexKnown = true;
    CheckIndex(static_cast<uint32_t>(length), version != kResSlotsFileVersion);
    if (!RebuildMaps()) {
        ThrowDamaged();
    }
    // The free entries keep the order the file gives them.
    mFreeRanks.assign(mIndex.GetCount(), 0);
    for (uint32_t slot = 1; slot <= mIndex.GetCount(); ++slot)
        if (EntryAt(int32_t(slot)).IsFree())
            mFreeRanks[slot - 1] = mNextFreeRank++;
    RebuildFreeOrder();
    // The first rewrite compares every entry: the file's may be in another order (version 2) or
    // hold what the reading mended.
    MarkUnwritten(0, UINT32_MAX);
    if (mMendedCopy != nullptr)
        mIndexReadable = false;
    std::memcpy(mFileHead, &version, 4);
    std::memcpy(mFileHead + 4, &mDataStart, 4);
    std::memcpy(mFileHead + 8, &count, 4);
    std::memcpy(mFileHead + 12, &entrySize, 4);
    mFileHeadKnown = true;
}

void CPStreamResourceStorage::ReplayJournal()
{
    const int32_t length = mStream->GetLength();
    JournalTrailer trailer{};
    if (length < int32_t(kResHeaderSize + sizeof trailer))
        return;
    int32_t read = sizeof trailer;
    mStream->ReadAt(length - int32_t(sizeof trailer), &trailer, read);
    if (read != int32_t(sizeof trailer) ||
        (trailer.marker != kResJournalMarker && trailer.marker != kResJournalByteMarker) ||
        uint64_t(trailer.cutLength) + trailer.bodySize + sizeof trailer != uint64_t(length))
        return;
    std::vector<uint8_t> body(trailer.bodySize);
    read = int32_t(trailer.bodySize);
    if (read > 0)
        mStream->ReadAt(int32_t(trailer.cutLength), body.data(), read);
    const auto checksum =
        trailer.marker == kResJournalMarker ? JournalChecksum : ByteJournalChecksum;
    if (read != int32_t(trailer.bodySize) || checksum(body.data(), trailer.bodySize, trailer.cutLength) != trailer.checksum)
        return;
    std::vector<PendingWrite> writes;
    for (size_t at = 0; at < body.size();) {
        uint32_t head[2];
        if (body.size() - at < sizeof head)
            return;
        std::memcpy(head, body.data() + at, sizeof head);
        at += sizeof head;
        if (body.size() - at < head[1] || uint64_t(head[0]) + head[1] > trailer.cutLength)
            return;
        writes.push_back({head[0], {body.begin() + long(at), body.begin() + long(at + head[1])}});
        at += head[1];
    }
    try {
        for (const PendingWrite& write : writes)
            WriteNow(write.offset, write.Data(), uint32_t(write.Size()));
        mStream->SetLength(int32_t(trailer.cutLength));
        return;
    } catch (const CPException&) {
    }
    // A stream that cannot be written (opened to read): the file is read as the journal makes it.
    auto copy = std::make_unique<CPHandleStream>(true, true);
    std::vector<uint8_t> bytes(trailer.cutLength);
    read = int32_t(trailer.cutLength);
    mStream->ReadAt(0, bytes.data(), read);
    bytes.resize(size_t(std::max(read, 0)));
    for (const PendingWrite& write : writes) {
        if (bytes.size() < write.offset + write.Size())
            bytes.resize(write.offset + write.Size());
        std::memcpy(bytes.data() + write.offset, write.Data(), write.Size());
    }
    copy->WriteBytes(bytes.data(), int32_t(bytes.size()));
    mMendedCopy = std::move(copy);
    mStream = mMendedCopy.get();
    mFileStream = nullptr;
}

void CPStreamResourceStorage::InitNewStorage()
{
    mVersion = kResFileVersion;
    mDataStart = kResHeaderSize + kResIndexHeadSize;
    mStream->WriteLong(mVersion);
    mStream->WriteLong(mDataStart);
    mIndex.WriteTo(*mStream);
    mStoredIndex.clear();
    mStoredIndexKnown = true;
    const int32_t length = mStream->GetLength();
    if (static_cast<uint32_t>(length) != mDataStart) {
        mDataStart = static_cast<uint32_t>(length);
    }
    // The header is written whole at the first change.
    mFileHeadKnown = false;
}

// Refuses an index that this storage could not keep consistent: entries of a sorted file (every
// version but 2) out of order, blocks that overlap the index, each other or pass the end of the stream (a write
// in place would then overwrite another record), a record with id 0 (no lookup finds it, so its
// block would never move out of the way of a growing index). Two records of one key are refused
// by RebuildMaps. A free entry with another id than 0 gets id 0, which all free entries share;
// the next change writes it so.
void CPStreamResourceStorage::CheckIndex(uint32_t streamLength, bool sorted)
{
    const uint64_t indexEnd = IndexEnd(mIndex.GetCount());
    CPStreamResIndex previous{};
    std::vector<std::pair<uint64_t, uint64_t>> blocks;
    for (uint32_t i = 1; i <= mIndex.GetCount(); ++i) {
        CPStreamResIndex entry = EntryAt(static_cast<int32_t>(i));
        if (entry.IsFree() && entry.id != 0) {
            entry.id = 0;
            mIndex.SetItemAt(i, entry);
        }
        if (!entry.IsFree() && entry.id == 0) {
            ThrowDamaged();
        }
        if (sorted && i > 1) {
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
    const uint32_t at = Bound(type, id, false);
    if (at > mKeys.size() || mKeys[at - 1] != SortKey(type, id)) {
        return false;
    }
    position = static_cast<int32_t>(mSlots[at - 1]);
    return true;
}

uint32_t CPStreamResourceStorage::Bound(uint32_t type, int16_t id, bool after) const
{
    const int64_t key = SortKey(type, id);
    const auto at = after ? std::upper_bound(mKeys.begin(), mKeys.end(), key)
                          : std::lower_bound(mKeys.begin(), mKeys.end(), key);
    return static_cast<uint32_t>(at - mKeys.begin()) + 1;
}

// The index order as one number: the type as a signed int32, then the id as a signed int16.
int64_t CPStreamResourceStorage::SortKey(uint32_t type, int16_t id)
{
    return int64_t(static_cast<int32_t>(type)) * 65536 + (int32_t(id) + 32768);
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
    int32_t position = 0;
    // Ids given in one burst (an import) follow one another: the one after the last given is
    // tried before walking the taken ids one by one.
    const auto last = mLastNewIds.find(key);
    if ((candidate == 0 || Find(key, candidate, position)) && last != mLastNewIds.end()) {
        const int16_t next = static_cast<int16_t>(static_cast<uint16_t>(last->second) + 1);
        if (next != 0 && !Find(key, next, position)) {
            candidate = next;
        }
    }
    for (uint32_t tried = 0; tried < kIdCount; ++tried) {
        if (candidate != 0 && !Find(key, candidate, position)) {
            mLastNewIds[key] = candidate;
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
    return mNames.count(NameKey(key, name.View())) != 0;
}

int16_t CPStreamResourceStorage::IdByName(uint32_t key, const Str255& name)
{
    const auto found = mNames.find(NameKey(key, name.View()));
    if (found == mNames.end()) {
        ThrowErrorCode(kErrNotFound);
    }
    return *found->second.begin();
}

const CPStreamResourceStorage::TypeRange& CPStreamResourceStorage::RangeOf(uint32_t type) const
{
    if (mTypeRange.keysVersion != mKeysVersion || mTypeRange.type != type)
        mTypeRange = {type, mKeysVersion, Bound(type, INT16_MIN, false), Bound(type, INT16_MAX, true)};
    return mTypeRange;
}

int16_t CPStreamResourceStorage::Count(uint32_t key)
{
    const TypeRange& range = RangeOf(key);
    return static_cast<int16_t>(range.end - range.first);
}

int16_t CPStreamResourceStorage::IdAt(uint32_t key, int16_t n)
{
    if (n > 0) {
        const uint32_t position = RangeOf(key).first + static_cast<uint32_t>(n) - 1;
        if (position <= mKeys.size() && mKeys[position - 1] <= SortKey(key, INT16_MAX)) {
            const auto id = static_cast<int16_t>(mKeys[position - 1] - SortKey(key, 0));
            if (id != 0) {
                return id;
            }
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
    if (key == mReadAheadKey && CopyReadAhead(entry.offset, buffer, count)) {
        OverlayPending(entry.offset, buffer, count);
        return;
    }
    int32_t read = static_cast<int32_t>(count);
    mStream->ReadAt(static_cast<int32_t>(entry.offset), buffer, read);
    // A run's overwrites wait for its end.
    OverlayPending(entry.offset, buffer, count);
}

void CPStreamResourceStorage::BeginReadAhead(uint32_t key, const int16_t* ids, int32_t count)
{
    mReadAhead.clear();
    // A fetch that fails leaves each record to its own read, which meets the failure as before.
    try {
        FetchAhead(key, ids, count);
    } catch (...) {
        mReadAhead.clear();
    }
}

void CPStreamResourceStorage::FetchAhead(uint32_t key, const int16_t* ids, int32_t count)
{
    mReadAheadKey = key;
    std::vector<std::pair<uint32_t, uint32_t>> blocks; // offset, size
    for (int32_t i = 0; i < count; ++i) {
        int32_t position = 0;
        if (ids[i] != 0 && Find(key, ids[i], position)) {
            const CPStreamResIndex entry = EntryAt(position);
            if (entry.size > 0) {
                blocks.emplace_back(entry.offset, entry.size);
            }
        }
    }
    std::sort(blocks.begin(), blocks.end());
    for (size_t first = 0; first < blocks.size();) {
        const uint64_t start = blocks[first].first;
        uint64_t end = start + blocks[first].second;
        size_t next = first + 1;
        for (; next < blocks.size(); ++next) {
            const uint64_t blockEnd = uint64_t(blocks[next].first) + blocks[next].second;
            if (blocks[next].first > end + kReadAheadGap || blockEnd - start > kReadAheadLargest) {
                break;
            }
            end = std::max(end, blockEnd);
        }
        first = next;
        // A run past the end of the file comes back short: its last records are then read alone.
        ReadAheadRun run{static_cast<uint32_t>(start), std::vector<uint8_t>(size_t(end - start))};
        int32_t read = static_cast<int32_t>(run.bytes.size());
        mStream->ReadAt(static_cast<int32_t>(start), run.bytes.data(), read);
        run.bytes.resize(size_t(std::max(read, 0)));
        mReadAhead.push_back(std::move(run));
    }
}

void CPStreamResourceStorage::EndReadAhead()
{
    mReadAhead.clear();
}

bool CPStreamResourceStorage::CopyReadAhead(uint32_t offset, void* buffer, uint32_t count) const
{
    for (const ReadAheadRun& run : mReadAhead) {
        if (offset >= run.offset && uint64_t(offset) + count <= uint64_t(run.offset) + run.bytes.size()) {
            std::memcpy(buffer, run.bytes.data() + (offset - run.offset), count);
            return true;
        }
    }
    return false;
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

uint64_t CPStreamResourceStorage::GetChangeStamp(uint32_t key) const
{
    for (const auto& [type, stamp] : mChangeStamps)
        if (type == key)
            return stamp;
    return mMadeStamp;
}

void CPStreamResourceStorage::RaiseJournalLeft(bool kept) const
{
    // The system's cause of the refused place goes with the refusal, so that the caller's text names
    // the file and why (disk full, read-only, held) instead of the storage's own words alone. The
    // change whose journal was left is kept; a later one is refused, the file's journal waiting.
    const int32_t code = mJournalLeftCode > kExceptionMessage ? mJournalLeftCode : kExceptionMessage;
    if (kept)
        throw CPChangeKept(code, kResourceTextList, kTextResourceWriteIncomplete);
    throw CPException(code, kResourceTextList, kTextResourceWriteIncomplete);
}

template <typename Step> void CPStreamResourceStorage::Change(uint32_t key, Step step)
{
    if (!mIndexReadable) {
        throw CPException(kResourceTextList, kTextResourceFileReadOnly);
    }
    if (mJournalLeft)
        RaiseJournalLeft(false);
    // What was read ahead may be what this change moves or replaces.
    mReadAhead.clear();
    // A failed change may have changed the records in part: what was read of the type before it
    // is read again after it too.
    RenewChangeStamp(key);
    // Held for a command: the sorted index is written once, when the command takes its writes.
    const bool held = mHeldStream != nullptr && mHeldStream->HoldsChange();
    if (held && mRunOpen)
        SettleRun();
    if (!held && mRunDepth > 0) {
        RunInRun(key, step);
        return;
    }
    Run(step, !held);
    if (held)
        mIndexUnsettled = true;
}

void CPStreamResourceStorage::RenewChangeStamp(uint32_t key)
{
    const auto stamp = std::find_if(mChangeStamps.begin(), mChangeStamps.end(),
                                    [key](const auto& entry) { return entry.first == key; });
    if (stamp != mChangeStamps.end())
        stamp->second = NewChangeStamp();
    else
        mChangeStamps.emplace_back(key, NewChangeStamp());
}

template <typename Step> void CPStreamResourceStorage::RunInRun(uint32_t key, Step step)
{
    mKnownLength = -1;
    if (!mRunOpen) {
        mUndo.clear();
        mMoves.clear();
        mPending.clear();
        mLengthBeforeChange = StreamLength();
        mPlaced = false;
        mRunDataStart = mDataStart;
        mRunTypes.clear();
        mRunOpen = true;
    }
    if (std::find(mRunTypes.begin(), mRunTypes.end(), key) == mRunTypes.end())
        mRunTypes.push_back(key);
    const size_t undoKept = mUndo.size();
    const size_t pendingKept = mPending.size();
    const uint32_t length = StreamLength();
    mStaging = true;
    try {
        step();
        mStaging = false;
    } catch (...) {
        // The run's earlier changes stay, to be written at its end; this one is taken back alone.
        mStaging = false;
        mPending.resize(pendingKept);
        CutDeadBytes(length);
        RestoreAfterFailure(undoKept, false);
        throw;
    }
}

void CPStreamResourceStorage::BeginChangeRun()
{
    ++mRunDepth;
}

void CPStreamResourceStorage::EndChangeRun()
{
    if (mRunDepth == 0 || --mRunDepth > 0)
        return;
    if (std::exchange(mRunDropped, false)) {
        if (mRunOpen)
            DropRun();
        throw CPException(0);
    }
    SettleRun();
}

void CPStreamResourceStorage::DropChangeRun()
{
    if (mRunDepth == 0)
        return;
    if (--mRunDepth > 0) {
        mRunDropped = true;
        return;
    }
    mRunDropped = false;
    if (mRunOpen)
        DropRun();
}

void CPStreamResourceStorage::SettleRun()
{
    if (!mRunOpen)
        return;
    mReadAhead.clear();
    mKnownLength = -1;
    mStaging = true;
    try {
        WriteIndex();
        mStaging = false;
        CommitPending();
    } catch (...) {
        mStaging = false;
        if (mJournalLeft) {
            mPending.clear();
            mUndo.clear();
            mMoves.clear();
            mRunTypes.clear();
            mRunOpen = false;
            throw;
        }
        DropRun();
        throw;
    }
    mUndo.clear();
    mMoves.clear();
    mRunTypes.clear();
    mRunOpen = false;
}

void CPStreamResourceStorage::DropRun()
{
    mPending.clear();
    ForgetMovesUnlessPlaced();
    CutDeadBytes(mLengthBeforeChange);
    RestoreAfterFailure();
    mDataStart = mRunDataStart;
    // What was read of the run's types after its changes is read again.
    for (const uint32_t type : mRunTypes)
        RenewChangeStamp(type);
    mRunTypes.clear();
    mRunOpen = false;
}

// Before anything was written in place, every block is still at its old place too: the index goes
// back to naming those, and the copies past the end go with the cut.
void CPStreamResourceStorage::ForgetMovesUnlessPlaced()
{
    if (!mPlaced)
        mMoves.clear();
}

// Bytes past the end that nothing names cost room only: a cut that fails leaves them, and the
// failure that left them is the one said.
void CPStreamResourceStorage::CutDeadBytes(uint32_t length)
{
    for (const BlockMove& move : mMoves)
        length = std::max(length, move.to + move.size);
    try {
        if (StreamLength() > length)
            SetStreamLength(length);
    } catch (...) {
    }
}

template <typename Step> void CPStreamResourceStorage::Run(Step step, bool writeIndex)
{
    const uint32_t savedDataStart = mDataStart;
    mUndo.clear();
    mMoves.clear();
    mPending.clear();
    mKnownLength = -1;
    mLengthBeforeChange = StreamLength();
    mPlaced = false;
    mStaging = true;
    try {
        step();
        if (writeIndex)
            WriteIndex();
        mStaging = false;
        CommitPending();
    } catch (...) {
        mStaging = false;
        mPending.clear();
        if (mJournalLeft) {
            mUndo.clear();
            mMoves.clear();
            throw;
        }
        ForgetMovesUnlessPlaced();
        CutDeadBytes(mLengthBeforeChange);
        RestoreAfterFailure();
        mDataStart = savedDataStart;
        throw;
    }
    mUndo.clear();
    if (writeIndex)
        mIndexUnsettled = false;
}

void CPStreamResourceStorage::CompleteHeldWrites()
{
    if (!mIndexUnsettled)
        return;
    mReadAhead.clear();
    Run([] {}, true);
}

// One small write goes in place at once. More, or a larger one, go first as one journal after
// the end of the file, then in place; the journal is then cut off. A stop before the journal is
// whole leaves the file as before the change (what was added past its end is named by nothing),
// a stop after it leaves a journal that the next opening writes again.
void CPStreamResourceStorage::CommitPending()
{
    if (mPending.empty())
        return;
    mPlaced = true;
    // Held writes reach the file whole or not at all through their holder's journal.
    if (mHeldStream != nullptr && mHeldStream->Holding()) {
        for (const PendingWrite& write : mPending)
            WriteNow(write.offset, write.Data(), static_cast<uint32_t>(write.Size()));
        mPending.clear();
        return;
    }
    if (mPending.size() == 1) {
        const PendingWrite& write = mPending.front();
        const uint32_t size = static_cast<uint32_t>(write.Size());
        if (size <= kSector && write.offset / kSector == (write.offset + size - 1) / kSector) {
            WriteNow(write.offset, write.Data(), size);
            mPending.clear();
            return;
        }
    }
    uint32_t cutLength = StreamLength();
    std::vector<uint8_t>& journal = mJournal;
    journal.clear();
    for (const PendingWrite& write : mPending) {
        const uint32_t head[2] = {write.offset, static_cast<uint32_t>(write.Size())};
        journal.insert(journal.end(), reinterpret_cast<const uint8_t*>(head),
                       reinterpret_cast<const uint8_t*>(head) + sizeof head);
        journal.insert(journal.end(), write.Data(), write.Data() + write.Size());
        cutLength = std::max<uint32_t>(cutLength, write.offset + head[1]);
    }
    const JournalTrailer trailer{static_cast<uint32_t>(journal.size()),
                                 JournalChecksum(journal.data(), uint32_t(journal.size()), cutLength),
                                 cutLength, kResJournalMarker};
    journal.insert(journal.end(), reinterpret_cast<const uint8_t*>(&trailer),
                   reinterpret_cast<const uint8_t*>(&trailer) + sizeof trailer);
    mPlaced = false;
    try {
        WriteNow(cutLength, journal.data(), static_cast<uint32_t>(journal.size()));
        mPlaced = true;
    } catch (...) {
        // The change is taken back in memory: a journal left whole would make it again at the
        // next opening.
        mPending.clear();
        try {
            SetStreamLength(cutLength);
        } catch (...) {
        }
        throw;
    }
    // The journal is whole: the change is the file's now, written in place here or by the next
    // opening. When the place refuses it twice, the journal stays at the end for that opening, the
    // change stays in memory and every later change is refused until then.
    const auto placeAll = [&] {
        try {
            for (const PendingWrite& write : mPending)
                WriteNow(write.offset, write.Data(), static_cast<uint32_t>(write.Size()));
            return true;
        } catch (...) {
            mJournalLeftCode = CaughtWriteError();
            return false;
        }
    };
    if (!placeAll() && !placeAll()) {
        // The change is the file's: its bytes are read as the journal holds them.
        for (const PendingWrite& write : mPending)
            mLeftWrites.push_back(
                {write.offset, std::vector<uint8_t>(write.Data(), write.Data() + write.Size())});
        mPending.clear();
        mJournalLeft = true;
        RaiseJournalLeft(true);
    }
    // A journal that cannot be cut off now is written again, to the same bytes, at the next
    // opening.
    mPending.clear();
    try {
        SetStreamLength(cutLength);
    } catch (...) {
        try {
            SetStreamLength(cutLength);
        } catch (...) {
        }
    }
}

bool CPStreamResourceStorage::HoldsBytes(uint32_t key, int16_t id, const void* data, uint32_t size)
{
    if (size == 0)
        return true;
    std::vector<uint8_t> stored(size);
    try {
        Read(key, id, stored.data(), size);
    } catch (...) {
        return false;
    }
    return std::memcmp(stored.data(), data, size) == 0;
}

void CPStreamResourceStorage::OverlayPending(uint32_t offset, void* buffer, uint32_t count) const
{
    for (const std::vector<PendingWrite>* writes : {&mLeftWrites, &mPending})
        for (const PendingWrite& write : *writes) {
            const uint64_t from = std::max<uint64_t>(offset, write.offset);
            const uint64_t to =
                std::min<uint64_t>(uint64_t(offset) + count, uint64_t(write.offset) + write.Size());
            if (from < to)
                std::memcpy(static_cast<uint8_t*>(buffer) + (from - offset),
                            write.Data() + (from - write.offset), size_t(to - from));
        }
}

// The index goes back to its state before the change. Blocks that the rewrite copied to the end
// keep their new places: the failed rewrite may have overwritten their old ones. The file may
// hold part of the failed rewrite, so the next change writes the whole index.
void CPStreamResourceStorage::RestoreAfterFailure(size_t kept, bool indexWritten)
{
    for (auto undo = mUndo.rbegin(); undo != mUndo.rend() - std::ptrdiff_t(std::min(kept, mUndo.size())); ++undo) {
        switch (undo->kind) {
        case IndexUndo::kSet:
            mIndex.SetItemAt(undo->slot, undo->entry);
            mFreeRanks[undo->slot - 1] = undo->freeRank;
            break;
        case IndexUndo::kAppended:
            mIndex.RemoveItemAt(undo->slot);
            mFreeRanks.pop_back();
            break;
        }
    }
    mUndo.resize(std::min(kept, mUndo.size()));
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
    RebuildMaps();
    RebuildFreeOrder();
    MarkUnwritten(0, UINT32_MAX);
    if (indexWritten) {
        mStoredIndexKnown = false;
        mFileHeadKnown = false;
    }
}

void CPStreamResourceStorage::SetEntry(uint32_t slot, const CPStreamResIndex& entry)
{
    const CPStreamResIndex old = EntryAt(static_cast<int32_t>(slot));
    const uint32_t oldPlace = StoredPlace(old, slot);
    uint64_t& freeRank = mFreeRanks[slot - 1];
    mUndo.push_back({IndexUndo::kSet, slot, old, freeRank});
    if (!entry.IsFree()) {
        if (old.IsFree())
            mFreeOrder.erase(std::lower_bound(mFreeOrder.begin(), mFreeOrder.end(), std::pair(freeRank, slot)));
        freeRank = 0;
    } else if (!old.IsFree()) {
        freeRank = mNextFreeRank++;
        mFreeOrder.emplace_back(freeRank, slot);
    }
    // Most changes (a block moved or rewritten) keep the key and name: they need not be made again.
    const bool sameKey = old.type == entry.type && old.id == entry.id && EntryName(old) == EntryName(entry);
    const bool sameBlock = old.offset == entry.offset && old.capacity == entry.capacity;
    Forget(old, slot, !sameKey, !sameBlock);
    mIndex.SetItemAt(slot, entry);
    Remember(entry, slot, !sameKey, !sameBlock);
    const uint32_t newPlace = sameKey && old.IsFree() == entry.IsFree() ? oldPlace : StoredPlace(entry, slot);
    MarkUnwritten(std::min(oldPlace, newPlace), std::max(oldPlace, newPlace) + 1);
}

uint32_t CPStreamResourceStorage::PlaceEntry(const CPStreamResIndex& entry)
{
    const auto empty = mFree.lower_bound({0, 0});
    if (empty != mFree.end() && empty->first == 0) {
        const uint32_t slot = empty->second;
        SetEntry(slot, entry);
        return slot;
    }
    mIndex.AppendItem(entry);
    const uint32_t slot = mIndex.GetCount();
    mFreeRanks.push_back(entry.IsFree() ? mNextFreeRank++ : 0);
    if (entry.IsFree())
        mFreeOrder.emplace_back(mFreeRanks.back(), slot);
    mUndo.push_back({IndexUndo::kAppended, slot, entry, 0});
    Remember(entry, slot);
    // One entry more: every place from the new one on shifts.
    MarkUnwritten(StoredPlace(entry, slot), UINT32_MAX);
    return slot;
}

// The key and name of a record, or the free entry by its room; the block of either.
void CPStreamResourceStorage::Remember(const CPStreamResIndex& entry, uint32_t slot, bool withKey, bool withBlock)
{
    if (entry.IsFree() && (withKey || withBlock)) {
        mFree.emplace(entry.capacity, slot);
    } else if (!entry.IsFree() && withKey) {
        mNames[NameKey(entry.type, EntryName(entry))].insert(entry.id);
        const int64_t key = SortKey(entry.type, entry.id);
        const auto at = std::lower_bound(mKeys.begin(), mKeys.end(), key);
        mSlots.insert(mSlots.begin() + (at - mKeys.begin()), slot);
        mKeys.insert(at, key);
        ++mKeysVersion;
    }
    if (withBlock && entry.capacity != 0) {
        mOffsets.emplace(entry.offset, slot);
    }
}

void CPStreamResourceStorage::Forget(const CPStreamResIndex& entry, uint32_t slot, bool withKey, bool withBlock)
{
    if (entry.IsFree() && (withKey || withBlock)) {
        mFree.erase({entry.capacity, slot});
    } else if (!entry.IsFree() && withKey) {
        const auto names = mNames.find(NameKey(entry.type, EntryName(entry)));
        if (names != mNames.end()) {
            names->second.erase(entry.id);
            if (names->second.empty()) {
                mNames.erase(names);
            }
        }
        const int64_t key = SortKey(entry.type, entry.id);
        const auto at = std::lower_bound(mKeys.begin(), mKeys.end(), key);
        if (at != mKeys.end() && *at == key) {
            mSlots.erase(mSlots.begin() + (at - mKeys.begin()));
            mKeys.erase(at);
            ++mKeysVersion;
        }
    }
    if (withBlock && entry.capacity != 0) {
        const auto [first, end] = mOffsets.equal_range(entry.offset);
        for (auto at = first; at != end; ++at) {
            if (at->second == slot) {
                mOffsets.erase(at);
                break;
            }
        }
    }
}

// False when two records share a key.
bool CPStreamResourceStorage::RebuildMaps()
{
    mNames.clear();
    mOffsets.clear();
    mFree.clear();
    mKeys.clear();
    mSlots.clear();
    ++mKeysVersion;
    std::vector<std::pair<int64_t, uint32_t>> keyed;
    keyed.reserve(mIndex.GetCount());
    for (uint32_t slot = 1; slot <= mIndex.GetCount(); ++slot) {
        const CPStreamResIndex entry = EntryAt(static_cast<int32_t>(slot));
        if (entry.IsFree()) {
            mFree.emplace(entry.capacity, slot);
        } else {
            keyed.emplace_back(SortKey(entry.type, entry.id), slot);
            mNames[NameKey(entry.type, EntryName(entry))].insert(entry.id);
        }
        if (entry.capacity != 0) {
            mOffsets.emplace(entry.offset, slot);
        }
    }
    std::sort(keyed.begin(), keyed.end());
    mKeys.reserve(keyed.size());
    mSlots.reserve(keyed.size());
    bool unique = true;
    for (const auto& [key, slot] : keyed) {
        unique = unique && (mKeys.empty() || mKeys.back() != key);
        mKeys.push_back(key);
        mSlots.push_back(slot);
    }
    return unique;
}

// The type's four bytes, then the collation key of the name without regard to case.
std::string CPStreamResourceStorage::NameKey(uint32_t type, std::string_view name) const
{
    std::string key(reinterpret_cast<const char*>(&type), sizeof type);
    key += port::CollationKey(name, true);
    return key;
}

// During a change, bytes over what the file held before it wait for the commit; bytes past its
// old end are written at once, before anything names them.
uint32_t CPStreamResourceStorage::WriteAt(uint32_t offset, const void* data, uint32_t size)
{
    if (mStaging && offset < mLengthBeforeChange) {
        if (size > 0) {
            const auto* bytes = static_cast<const uint8_t*>(data);
            mPending.push_back({offset, std::vector<uint8_t>(bytes, bytes + size)});
        }
        return size;
    }
    WriteNow(offset, data, size);
    return size;
}

void CPStreamResourceStorage::WriteAt(uint32_t offset, std::vector<uint8_t>&& bytes)
{
    if (mStaging && offset < mLengthBeforeChange && !bytes.empty()) {
        mPending.push_back({offset, std::move(bytes)});
        return;
    }
    WriteNow(offset, bytes.data(), static_cast<uint32_t>(bytes.size()));
}

void CPStreamResourceStorage::WriteStoredAt(uint32_t offset, const uint8_t* bytes, uint32_t size)
{
    if (mStaging && offset < mLengthBeforeChange && size > 0) {
        mPending.push_back({offset, {}, bytes, size});
        return;
    }
    WriteNow(offset, bytes, size);
}

void CPStreamResourceStorage::WriteNow(uint32_t offset, const void* data, uint32_t size)
{
    const int64_t knownLength = mKnownLength;
    mKnownLength = -1;
    int32_t count = static_cast<int32_t>(size);
    if (mFileStream != nullptr) {
        if (size > 0)
            mFileStream->WriteAt(static_cast<int32_t>(offset), data, count);
    } else {
        mStream->Seek(static_cast<int32_t>(offset), kSeekFromStart);
        if (size > 0)
            mStream->Write(data, count);
    }
    // A short write would leave a record cut without a word: it counts as a failure.
    if (count != static_cast<int32_t>(size)) {
        throw CPException(kResourceTextList, kTextResourceWriteIncomplete);
    }
    if (knownLength >= 0)
        mKnownLength = std::max<int64_t>(knownLength, int64_t(offset) + size);
}

uint32_t CPStreamResourceStorage::StreamLength()
{
    if (mKnownLength < 0)
        mKnownLength = mStream->GetLength();
    return static_cast<uint32_t>(mKnownLength);
}

void CPStreamResourceStorage::SetStreamLength(uint32_t length)
{
    mKnownLength = -1;
    mStream->SetLength(static_cast<int32_t>(length));
    mKnownLength = length;
}

uint32_t CPStreamResourceStorage::AppendData(const void* data, uint32_t size)
{
    const uint32_t offset = StreamLength();
    WriteAt(offset, data, size);
    return offset;
}

void CPStreamResourceStorage::Add(uint32_t key, int16_t id, const Str255& name, const void* data,
                                  uint32_t size, int16_t*)
{
    CPStreamResIndex entry;
    entry.Init(key, id, name);
    // Id 0 is the key of the free entries: a record under it could never be found again.
    int32_t existing = 0;
    if (id == 0 || Find(key, id, existing)) {
        ThrowErrorCode(kErrAlreadyPresent);
    }
    Change(key, [&] {
        int32_t freeSlot = 0;
        entry.modified = GetCurrentDateTime();
        entry.changed = 1;
        if (FindFreeBlock(size, freeSlot)) {
            // The record takes the free entry's slot with its block.
            const CPStreamResIndex block = EntryAt(freeSlot);
            entry.offset = block.offset;
            entry.size = WriteAt(block.offset, data, size);
            entry.capacity = block.capacity;
            SetEntry(static_cast<uint32_t>(freeSlot), entry);
        } else {
            entry.offset = AppendData(data, size);
            entry.size = size;
            entry.capacity = size;
            PlaceEntry(entry);
        }
    });
}

void CPStreamResourceStorage::Write(uint32_t key, int16_t id, const void* data, uint32_t size)
{
    const int32_t position = FindOrThrow(key, id);
    // The bytes the record holds already: nothing to write, so nothing a full disk can refuse
    // (a window closed with nothing changed in it stores its settings as they were read).
    if (mIndexReadable && !mJournalLeft && EntryAt(position).size == size && HoldsBytes(key, id, data, size))
        return;
    Change(key, [&] {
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
            SetEntry(static_cast<uint32_t>(position), entry);
        } else if (FindFreeBlock(size, freePosition)) {
            CPStreamResIndex block = EntryAt(freePosition);
            entry.offset = block.offset;
            entry.size = WriteAt(block.offset, data, size);
            entry.capacity = block.capacity;
            SetEntry(static_cast<uint32_t>(position), entry);
            block.offset = oldOffset;
            block.size = oldSize;
            block.capacity = oldCapacity;
            block.modified = now;
            block.changed = 1;
            SetEntry(static_cast<uint32_t>(freePosition), block);
        } else {
            entry.offset = AppendData(data, size);
            entry.size = size;
            entry.capacity = size;
            SetEntry(static_cast<uint32_t>(position), entry);
            // The old block stays free for a later record; a block without room is no block.
            if (oldCapacity > 0) {
                CPStreamResIndex block;
                block.Init(0, 0);
                block.offset = oldOffset;
                block.size = oldSize;
                block.capacity = oldCapacity;
                block.changed = 1;
                PlaceEntry(block);
            }
        }
    });
}

void CPStreamResourceStorage::Remove(uint32_t key, int16_t id)
{
    const int32_t position = FindOrThrow(key, id);
    // The entry stays in its slot, free, with its block.
    Change(key, [&] {
        CPStreamResIndex entry = EntryAt(position);
        entry.type = 0;
        entry.id = 0;
        entry.size = 0;
        entry.modified = GetCurrentDateTime();
        entry.changed = 1;
        SetEntry(static_cast<uint32_t>(position), entry);
    });
}

void CPStreamResourceStorage::SetName(uint32_t key, int16_t id, const Str255& name)
{
    const int32_t position = FindOrThrow(key, id);
    Change(key, [&] {
        CPStreamResIndex entry = EntryAt(position);
        entry.SetName(name);
        entry.modified = GetCurrentDateTime();
        SetEntry(static_cast<uint32_t>(position), entry);
    });
}

bool CPStreamResourceStorage::FindFreeBlock(uint32_t size, int32_t& position) const
{
    const auto found = mFree.lower_bound({size, 0});
    if (found == mFree.end()) {
        return false;
    }
    position = static_cast<int32_t>(found->second);
    return true;
}

bool CPStreamResourceStorage::FindLowestBlock(uint32_t& offset, int32_t& position) const
{
    const auto lowest = mOffsets.begin();
    if (lowest == mOffsets.end()) {
        return false;
    }
    offset = lowest->first;
    position = static_cast<int32_t>(lowest->second);
    return true;
}

// Copies one block to the end of the stream. A block that holds no bytes does not lengthen the
// stream, so it goes no lower than the index end: every move then makes progress. When the index
// end lies more than an entry past the stream's end (the index of a command's many new records,
// written at once), the block goes straight to the index end rather than past the end blocks
// after blocks, each moved again until the stream passes the index (which grows with the square
// of the records added).
void CPStreamResourceStorage::MoveBlock(int32_t position, uint32_t indexEnd)
{
    CPStreamResIndex entry = EntryAt(position);
    std::vector<uint8_t> bytes(entry.size);
    if (entry.size > 0) {
        int32_t count = static_cast<int32_t>(entry.size);
        mStream->ReadAt(static_cast<int32_t>(entry.offset), bytes.data(), count);
        if (count != static_cast<int32_t>(entry.size)) {
            ThrowDamaged();
        }
        OverlayPending(entry.offset, bytes.data(), entry.size);
    }
    uint32_t target = StreamLength();
    if (entry.size == 0 || uint64_t(target) + kEntrySize < indexEnd) {
        target = std::max(target, indexEnd);
    }
    WriteAt(target, bytes.data(), entry.size);
    mMoves.push_back({entry.offset, target, entry.size});
    entry.offset = target;
    entry.capacity = entry.size;
    SetEntry(static_cast<uint32_t>(position), entry);
}

void CPStreamResourceStorage::WriteIndex()
{
    mReadAhead.clear();
    const uint32_t count = mIndex.GetCount();
    const uint32_t indexEnd = static_cast<uint32_t>(IndexEnd(count));
    // The blocks under the grown index go to the end of the stream first.
    uint32_t lowest = 0;
    int32_t position = 0;
    bool found = FindLowestBlock(lowest, position);
    while (found && lowest < indexEnd) {
        MoveBlock(position, indexEnd);
        found = FindLowestBlock(lowest, position);
    }
    if (found) {
        mDataStart = lowest;
    }
    uint8_t head[kResHeaderSize + kResIndexHeadSize];
    const int32_t version = kResFileVersion;
    const int32_t entrySize = static_cast<int32_t>(kEntrySize);
    const int32_t entryCount = static_cast<int32_t>(count);
    std::memcpy(head, &version, 4);
    std::memcpy(head + 4, &mDataStart, 4);
    std::memcpy(head + 8, &entryCount, 4);
    std::memcpy(head + 12, &entrySize, 4);
    // Only the runs of entries that differ from what the file holds are written (runs less than
    // kJoinedEntries apart as one), then the header. A run from the first entry takes the header
    // with it. Only the places a change touched, and those it shifted, are looked at: each is
    // compared with the file's image and put in it in one pass, and the runs are written from it.
    const uint32_t storedCount = mStoredIndexKnown ? static_cast<uint32_t>(mStoredIndex.size() / kEntrySize) : 0;
    // Entries the file does not hold yet are looked at whatever was noted.
    if (storedCount != count)
        MarkUnwritten(std::min(storedCount, count), UINT32_MAX);
    mStoredIndex.resize(size_t(count) * kEntrySize);
    std::vector<std::pair<uint32_t, uint32_t>>& runs = mIndexRuns;
    runs.clear();
    for (const auto& [from, to] : mUnwritten)
        if (from < count)
            PutStoredIndexSpan(from, std::min(to, count), storedCount, runs);
    bool headWritten = false;
    for (const auto& [first, last] : runs) {
        const uint8_t* entries = mStoredIndex.data() + size_t(first) * kEntrySize;
        const size_t size = size_t(kEntrySize) * (last - first);
        if (first == 0) {
            std::vector<uint8_t> bytes;
            bytes.reserve(sizeof head + size);
            bytes.insert(bytes.end(), head, head + sizeof head);
            bytes.insert(bytes.end(), entries, entries + size);
            WriteAt(0, std::move(bytes));
            headWritten = true;
        } else {
            WriteStoredAt(static_cast<uint32_t>(IndexEnd(first)), entries, static_cast<uint32_t>(size));
        }
    }
    if (!headWritten && (!mFileHeadKnown || std::memcmp(head, mFileHead, sizeof head) != 0)) {
        WriteAt(0, head, sizeof head);
    }
    mStoredIndexKnown = true;
    mUnwritten.clear();
    std::memcpy(mFileHead, head, sizeof head);
    mFileHeadKnown = true;
    mVersion = version;
}

void CPStreamResourceStorage::PutStoredIndexSpan(uint32_t from, uint32_t to, uint32_t storedCount,
                                                 std::vector<std::pair<uint32_t, uint32_t>>& runs)
{
    constexpr uint32_t kJoinedEntries = 4;
    const uint8_t* slots = mIndex.PeekItems();
    uint8_t* stored = mStoredIndex.data();
    const auto beforeFree = static_cast<uint32_t>(std::lower_bound(mKeys.begin(), mKeys.end(), SortKey(0, 0)) - mKeys.begin());
    const auto free = static_cast<uint32_t>(mFreeOrder.size());
    const auto slotAt = [&](uint32_t place) {
        return place < beforeFree          ? mSlots[place]
               : place < beforeFree + free ? mFreeOrder[place - beforeFree].second
                                           : mSlots[place - free];
    };
    // The slots lie in no order: each entry is asked for a few places ahead.
    constexpr uint32_t kAhead = 8;
    for (uint32_t place = from; place < to; ++place) {
        if (place + kAhead < to) {
            const uint8_t* ahead = slots + size_t(slotAt(place + kAhead) - 1) * kEntrySize;
            __builtin_prefetch(ahead);
            __builtin_prefetch(ahead + 64);
            __builtin_prefetch(ahead + 128);
        }
        const uint8_t* entry = slots + size_t(slotAt(place) - 1) * kEntrySize;
        uint8_t* file = stored + size_t(place) * kEntrySize;
        if (place < storedCount && SameEntry(entry, file))
            continue;
        std::memcpy(file, entry, kEntrySize);
        if (!runs.empty() && place < runs.back().second + kJoinedEntries)
            runs.back().second = place + 1;
        else
            runs.emplace_back(place, place + 1);
    }
}

uint32_t CPStreamResourceStorage::StoredPlace(const CPStreamResIndex& entry, uint32_t slot) const
{
    const auto beforeFree = static_cast<uint32_t>(std::lower_bound(mKeys.begin(), mKeys.end(), SortKey(0, 0)) - mKeys.begin());
    if (entry.IsFree()) {
        const auto at = std::lower_bound(mFreeOrder.begin(), mFreeOrder.end(), std::pair(mFreeRanks[slot - 1], slot));
        return beforeFree + static_cast<uint32_t>(at - mFreeOrder.begin());
    }
    const auto rank = static_cast<uint32_t>(std::lower_bound(mKeys.begin(), mKeys.end(), SortKey(entry.type, entry.id)) - mKeys.begin());
    return rank < beforeFree ? rank : rank + static_cast<uint32_t>(mFreeOrder.size());
}

void CPStreamResourceStorage::MarkUnwritten(uint32_t from, uint32_t to)
{
    // Kept in order, apart: a span that meets others takes them in.
    auto at = std::lower_bound(mUnwritten.begin(), mUnwritten.end(), std::pair(from, 0u));
    if (at != mUnwritten.begin() && std::prev(at)->second >= from)
        --at;
    auto end = at;
    while (end != mUnwritten.end() && end->first <= to) {
        from = std::min(from, end->first);
        to = std::max(to, end->second);
        ++end;
    }
    at = mUnwritten.erase(at, end);
    mUnwritten.insert(at, {from, to});
    // Past kUnwrittenSpans, the two spans with the fewest places between them become one.
    if (mUnwritten.size() > kUnwrittenSpans) {
        size_t closest = 0;
        for (size_t i = 1; i + 1 < mUnwritten.size(); ++i)
            if (mUnwritten[i + 1].first - mUnwritten[i].second < mUnwritten[closest + 1].first - mUnwritten[closest].second)
                closest = i;
        mUnwritten[closest].second = mUnwritten[closest + 1].second;
        mUnwritten.erase(mUnwritten.begin() + std::ptrdiff_t(closest) + 1);
    }
}

void CPStreamResourceStorage::RebuildFreeOrder()
{
    mFreeOrder.clear();
    for (uint32_t slot = 1; slot <= mFreeRanks.size(); ++slot)
        if (mFreeRanks[slot - 1] != 0)
            mFreeOrder.emplace_back(mFreeRanks[slot - 1], slot);
    std::sort(mFreeOrder.begin(), mFreeOrder.end());
}
