#pragma once
// The storage of a document's ".RSC" file: an 8-byte header, the index of 136-byte entries sorted
// by type and id (free entries first), then the data blocks. The whole index lives in memory, one
// entry per slot that a removal leaves free for a later record, with its sorted order, the maps
// of names, block offsets and free blocks beside it, so lookups never walk the index. Every
// change writes the record's bytes and then the part of the sorted index that differs from what
// the file holds (the entries that moved, and the header when it changed), so the file is always
// current; while the stream holds a command's writes, the index is written once, when the command
// takes them, not once a record.
// A change is whole or absent at any stop of the process: bytes it adds past the file's end are
// written first; what it overwrites (entries, header, a block rewritten in place) is written
// when it takes more than one small write as a journal after the file's end, then in place,
// then the journal is cut off. An opening that finds a whole journal at the end writes it again.
// Files of version 2 (the entries in any order, written by earlier versions of this program) are
// read as they are and are written back sorted, in version 1, with their first change.

#include "foundation/CPArray.h"
#include "foundation/CPResourceStorage.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CPFileStream;
class CPHeldWritesStream;
class CPStream;

constexpr uint32_t kResIndexMarker = 0xFDB97531;
// The version written: the index sorted by type and id, free entries first. Version 2 (each
// entry at its slot, in any order) was written by earlier versions of this program: it is read,
// and written back in version 1 with its first change, in the same write as that change's.
constexpr int32_t kResFileVersion = 1;
constexpr int32_t kResSlotsFileVersion = 2;
constexpr uint32_t kResHeaderSize = 8;
constexpr uint32_t kResIndexHeadSize = 8; // int32 count, int32 entry size
constexpr int16_t kResourceTextList = 270;
constexpr int16_t kTextResourceFileDamaged = 10;     // 27010
constexpr int16_t kTextResourceFileReadOnly = 11;    // 27011
constexpr int16_t kTextNoFreeResourceId = 12;        // 27012
constexpr int16_t kTextResourceWriteIncomplete = 13; // 27013
// The last four bytes of a journal left at the end of a ".RSC" file: 'JRNW' (a sum over words,
// written now) or 'JRNL' (a hash byte by byte, written by earlier versions, still read).
constexpr uint32_t kResJournalMarker = 0x574E524A;
constexpr uint32_t kResJournalByteMarker = 0x4C4E524A;

#pragma pack(push, 1)
// One entry of the index. An entry of type 0 is a free block that a later record may take.
struct CPStreamResIndex {
    uint32_t marker;
    int32_t created;
    int32_t modified;
    uint32_t type; // first character in the first byte; 0 in a free entry
    int16_t id;
    uint8_t name[1 + kResourceNameMax]; // length byte, then at most 99 characters
    uint8_t filler1[2];
    uint32_t offset;
    uint32_t size;     // bytes of data in the block
    uint32_t capacity; // bytes reserved at the offset, at least the size
    uint8_t changed;
    uint8_t filler2[3];

    // Marker, both dates now, the name cut to 99 characters, everything else 0.
    void Init(uint32_t entryType, int16_t entryId);
    void Init(uint32_t entryType, const Str255& entryName);
    void Init(uint32_t entryType, int16_t entryId, const Str255& entryName);
    void SetName(const Str255& entryName);
    bool IsFree() const { return type == 0; }
};
#pragma pack(pop)

static_assert(sizeof(CPStreamResIndex) == 136);
static_assert(offsetof(CPStreamResIndex, created) == 4);
static_assert(offsetof(CPStreamResIndex, modified) == 8);
static_assert(offsetof(CPStreamResIndex, type) == 12);
static_assert(offsetof(CPStreamResIndex, id) == 16);
static_assert(offsetof(CPStreamResIndex, name) == 18);
static_assert(offsetof(CPStreamResIndex, filler1) == 118);
static_assert(offsetof(CPStreamResIndex, offset) == 120);
static_assert(offsetof(CPStreamResIndex, size) == 124);
static_assert(offsetof(CPStreamResIndex, capacity) == 128);
static_assert(offsetof(CPStreamResIndex, changed) == 132);

// Sort order of the index in memory (and in files of version 1): type as a signed int32, then id
// as a signed int16.
int32_t CompareResIndexKeys(const CPStreamResIndex* key, const CPStreamResIndex* item, int32_t index,
                            void* context);

// What a stream too short to hold a storage is at the opening: a new document's file, made a new
// storage, or an existing document's, damaged (power cut, interrupted restore) and left as it is.
enum class CPResourceOpening : uint8_t { kMayBeNew, kExisting };

class CPStreamResourceStorage : public CPResourceStorage {
public:
    // Reads the header and index of the stream, or makes a new storage of a stream shorter than
    // 9 bytes (an existing document's raises the damage text instead). A damaged index raises
    // CPException; a newer version opens empty and refuses changes. The stream is not owned and
    // must stay open for the storage's life. A journal that cannot be written again (a stream
    // opened to read) is read as written, and changes are refused.
    explicit CPStreamResourceStorage(CPStream& stream, CPResourceOpening opening = CPResourceOpening::kMayBeNew);
    ~CPStreamResourceStorage() override;

    uint32_t MapType(uint32_t type) override { return type; }
    void ReleaseType(uint32_t) override {}
    int16_t NewUniqueId(uint32_t key) override;
    bool Exists(uint32_t key, int16_t id) override;
    bool ExistsNamed(uint32_t key, const Str255& name) override;
    void Add(uint32_t key, int16_t id, const Str255& name, const void* data, uint32_t size,
             int16_t* result) override;
    void Remove(uint32_t key, int16_t id) override;
    int16_t Count(uint32_t key) override;
    uint32_t GetSize(uint32_t key, int16_t id) override;
    void Read(uint32_t key, int16_t id, void* buffer, uint32_t bufferSize) override;
    Str255& GetName(uint32_t key, int16_t id, Str255& name) override;
    int16_t IdByName(uint32_t key, const Str255& name) override;
    int16_t IdAt(uint32_t key, int16_t n) override;
    void Write(uint32_t key, int16_t id, const void* data, uint32_t size) override;
    void SetName(uint32_t key, int16_t id, const Str255& name) override;
    // New at the storage's making and, for the type, at each change of it that Add, Write,
    // Remove or SetName begins, even one that then fails.
    uint64_t GetChangeStamp(uint32_t key) const override;
    // Inside a run the changes write the record bytes past the file's end at once and keep every
    // overwrite (entries, header, a block rewritten in place) for the run's end, which writes the
    // index once and all of them through one journal: the run's changes reach the file whole or
    // not at all. A change the stream holds for a command first ends what the run began.
    void BeginChangeRun() override;
    void EndChangeRun() override;
    // Held for a command, the command's journal takes the changes back; else the run's changes
    // are dropped as a failed run's end drops them.
    void DropChangeRun() override;
    // Reads the blocks of those records in one positioned read per run of blocks lying less
    // than kReadAheadGap bytes apart (kReadAheadLargest bytes a run at most); a record of the
    // key read meanwhile whose bytes lie in a run is copied from it. Every change drops the runs.
    void BeginReadAhead(uint32_t key, const int16_t* ids, int32_t count) override;
    void EndReadAhead() override;
    static constexpr uint32_t kReadAheadGap = 16384;
    static constexpr uint32_t kReadAheadLargest = 1u << 20;

    // The free entry of the smallest capacity that holds `size` (the first slot among equals): a
    // small record never takes a large block that a large one could have reused.
    bool FindFreeBlock(uint32_t size, int32_t& position) const;
    // The lowest block that holds room (capacity above 0) and its slot.
    bool FindLowestBlock(uint32_t& offset, int32_t& position) const;
    // Moves the blocks that lie below the end of the new index to the end of the stream, then
    // writes what differs of the header and the sorted index at the start; raises rather than
    // write the index over a block it could not move.
    void WriteIndex();

    // Forgets everything the storage holds in memory and reads the stream's header and index
    // again, as the making does (a command its stream held was dropped: the records are the
    // file's again). Every type gets a new change stamp. Never inside a run of changes.
    void ReadAgain();

    // False when the index could not be read (a newer version): such a storage is never written.
    bool CanChange() const { return mIndexReadable; }
    // The version the file holds now (2 until the first change of a file of version 2).
    int32_t GetVersion() const { return mVersion; }
    uint32_t GetDataStart() const { return mDataStart; }
    // The entries in memory, one per slot, in no order (the file holds them sorted).
    const CPArray_T<CPStreamResIndex>& GetIndex() const { return mIndex; }

private:
    struct BlockMove {
        uint32_t from;
        uint32_t to;
        uint32_t size;
    };
    // One change of the in-memory index, kept until the change is in the file so that a failure
    // can take it back.
    struct IndexUndo {
        enum Kind : uint8_t { kSet, kAppended };
        Kind kind;
        uint32_t slot;
        CPStreamResIndex entry; // the entry before the change (set)
        uint64_t freeRank;      // the slot's place among the free entries before the change (set)
    };

    // One write over bytes the file had before the change, kept until the change commits: its
    // own bytes, or (an index run) a view of mStoredIndex, which does not change before then.
    struct PendingWrite {
        uint32_t offset;
        std::vector<uint8_t> bytes;
        const uint8_t* view = nullptr;
        uint32_t viewSize = 0;
        const uint8_t* Data() const { return view != nullptr ? view : bytes.data(); }
        uint32_t Size() const { return view != nullptr ? viewSize : static_cast<uint32_t>(bytes.size()); }
    };

    void Open(CPResourceOpening opening);
    // A whole journal at the end of the stream, written in place and cut off; when the stream
    // refuses, the storage reads a copy of the file with the journal written in it.
    void ReplayJournal();
    void InitNewStorage();
    // Writes the pending writes so that a stop at any write leaves all of them or none.
    void CommitPending();
    [[noreturn]] void RaiseJournalLeft(bool kept) const;
    void WriteNow(uint32_t offset, const void* data, uint32_t size);
    // The pending bytes over [offset, offset + count) of what was read from the stream.
    // Whether the record's stored bytes are these `size` bytes.
    bool HoldsBytes(uint32_t key, int16_t id, const void* data, uint32_t size);
    // The running change's overwrites, and a change left to the next opening, over bytes read.
    void OverlayPending(uint32_t offset, void* buffer, uint32_t count) const;
    // `sorted`: the file is of version 1, whose index must be in order.
    void CheckIndex(uint32_t streamLength, bool sorted);
    [[noreturn]] static void ThrowDamaged();
    bool Find(uint32_t type, int16_t id, int32_t& position) const;
    int32_t FindOrThrow(uint32_t type, int16_t id) const;
    CPStreamResIndex EntryAt(int32_t position) const;
    // The first rank (from 1) whose record sorts after (type, id), or at or after it; records + 1
    // when none.
    uint32_t Bound(uint32_t type, int16_t id, bool after) const;
    static int64_t SortKey(uint32_t type, int16_t id);
    uint32_t WriteAt(uint32_t offset, const void* data, uint32_t size);
    // The same, taking the bytes without a copy.
    void WriteAt(uint32_t offset, std::vector<uint8_t>&& bytes);
    // The same for bytes of mStoredIndex, kept as a view until the commit.
    void WriteStoredAt(uint32_t offset, const uint8_t* bytes, uint32_t size);
    uint32_t AppendData(const void* data, uint32_t size);
    void MoveBlock(int32_t position, uint32_t indexEnd);
    // Runs one change and, unless the stream holds it for a command, the index rewrite; on
    // failure the index is put back as it was, keeping the blocks that the rewrite already copied,
    // and the error passes on.
    template <typename Step> void Change(uint32_t key, Step step);
    template <typename Step> void Run(Step step, bool writeIndex);
    // The index a command's changes left unwritten, written before the command takes its writes
    // (asked by the held stream through mCompleter).
    void CompleteHeldWrites();
    struct HeldIndexCompleter;
    std::unique_ptr<HeldIndexCompleter> mCompleter;
    // The entries at the stored places [from, to) (records of a negative type, free entries oldest
    // first, then the other records) into the file's image, mStoredIndex; the runs of places that
    // differed there (from its first `storedCount` entries) into `runs`.
    void PutStoredIndexSpan(uint32_t from, uint32_t to, uint32_t storedCount,
                            std::vector<std::pair<uint32_t, uint32_t>>& runs);
    // The entry's place in the stored order, from 0, as the maps hold it now.
    uint32_t StoredPlace(const CPStreamResIndex& entry, uint32_t slot) const;
    // The stored places [from, to) may differ from what the file holds (`to` past the end: all
    // from `from` on, when the count changed). Between two writes of the index the spans cover
    // every place a change touched before and after it, and the places it shifted lie between
    // those two: a few spans, not the whole index, for an add at the end whose growth moved
    // blocks of records early in the index.
    void MarkUnwritten(uint32_t from, uint32_t to);
    static constexpr size_t kUnwrittenSpans = 16;
    void RebuildFreeOrder();
    // Takes back the index changes past the first `kept` of the undo list; `indexWritten`: the
    // failure may have written part of the index, which the next rewrite then writes whole.
    void RestoreAfterFailure(size_t kept = 0, bool indexWritten = true);
    // One change inside a run, and the run's end: the index and the overwrites written once.
    template <typename Step> void RunInRun(uint32_t key, Step step);
    void RenewChangeStamp(uint32_t key);
    void SettleRun();
    // Takes back every change the run has not written, and the bytes it added past the end.
    void DropRun();
    // Cuts what a failed change added past the file's end, above what must stay (moved blocks).
    void CutDeadBytes(uint32_t length);
    void ForgetMovesUnlessPlaced();
    // Whether the running change (or run) has begun to write in place over the file's bytes.
    bool mPlaced = false;
    // A whole journal left at the end that could not be written in place: the next opening writes
    // it; until then the storage takes no change.
    bool mJournalLeft = false;
    int32_t mJournalLeftCode = 0; // the system's cause of the place refused
    // Every change of the index goes through these: they keep the maps, the undo list and the
    // free entries' order.
    void SetEntry(uint32_t slot, const CPStreamResIndex& entry);
    // A slot for a new entry: a free entry without room, else a new slot at the index's end.
    uint32_t PlaceEntry(const CPStreamResIndex& entry);
    // The maps' part of an entry in its slot: its key and name, its block (offset) and room.
    void Remember(const CPStreamResIndex& entry, uint32_t slot, bool withKey = true, bool withBlock = true);
    void Forget(const CPStreamResIndex& entry, uint32_t slot, bool withKey = true, bool withBlock = true);
    // False when two record entries share a key (damage).
    bool RebuildMaps();
    std::string NameKey(uint32_t type, std::string_view name) const;

    // The bytes of the file from `offset` on, read by BeginReadAhead.
    struct ReadAheadRun {
        uint32_t offset;
        std::vector<uint8_t> bytes;
    };
    void FetchAhead(uint32_t key, const int16_t* ids, int32_t count);
    bool CopyReadAhead(uint32_t offset, void* buffer, uint32_t count) const;

    CPStream* mStream;
    // The stream as a file, when it is one: a write or read at a place is one call.
    CPFileStream* mFileStream;
    // The stream's length while a change runs (its writes all pass here), asked once a change; -1
    // when not known.
    int64_t mKnownLength = -1;
    uint32_t StreamLength();
    void SetStreamLength(uint32_t length);
    // The stream when it may hold the writes for a journal of its own (a command's): while it
    // holds, the changes need none here.
    CPHeldWritesStream* mHeldStream;
    // The file as mended in memory, when its journal could not be written in place.
    std::unique_ptr<CPStream> mMendedCopy;
    // The writes of the running change that overwrite the file's earlier bytes.
    std::vector<PendingWrite> mPending;
    // The writes of a change whose journal is whole at the file's end but whose place refused
    // them: the file's bytes as the next opening makes them, read over the file's until then.
    std::vector<PendingWrite> mLeftWrites;
    bool mStaging = false;
    uint32_t mLengthBeforeChange = 0;
    // The header as the file holds it, when known: an unchanged one is not written again.
    uint8_t mFileHead[kResHeaderSize + kResIndexHeadSize] = {};
    bool mFileHeadKnown = false;
    std::vector<ReadAheadRun> mReadAhead;
    uint32_t mReadAheadKey = 0; // the type whose records are answered from mReadAhead
    int32_t mVersion = kResFileVersion;
    uint32_t mDataStart = 0;
    CPArray_T<CPStreamResIndex> mIndex;
    bool mIndexReadable = true;
    uint64_t mMadeStamp = NewChangeStamp();
    // The types changed since the storage was made, with their last stamps.
    std::vector<std::pair<uint32_t, uint64_t>> mChangeStamps;
    std::vector<BlockMove> mMoves;
    std::vector<IndexUndo> mUndo;
    // The sorted index as the stream holds it (the entries only), when known: the rewrite writes
    // what differs from it. Unknown after a failed change: the next rewrite writes it whole.
    std::vector<uint8_t> mStoredIndex;
    bool mStoredIndexKnown = false;
    // Buffers kept between changes (the runs of the index to write, the journal): an index of
    // thousands of entries is not allocated and faulted in anew at every change.
    std::vector<std::pair<uint32_t, uint32_t>> mIndexRuns;
    std::vector<uint8_t> mJournal;
    // Changes made while the stream held them whose index is not written yet.
    bool mIndexUnsettled = false;
    // Runs of changes begun and not ended; whether changes of the run wait for its end; the data
    // start and the types of those changes.
    int32_t mRunDepth = 0;
    bool mRunOpen = false;
    // An inner run dropped: the outermost takes every change of the run back at its end.
    bool mRunDropped = false;
    uint32_t mRunDataStart = 0;
    std::vector<uint32_t> mRunTypes;
    // The place of each free entry among the free entries (per slot; 0 for a record): a slot
    // freed later goes after the others, so a removal moves only the entries before its own.
    std::vector<uint64_t> mFreeRanks;
    uint64_t mNextFreeRank = 1;
    // The free entries in their stored order (rank, slot): a removal adds at the end.
    std::vector<std::pair<uint64_t, uint32_t>> mFreeOrder;
    // The stored places that may differ from the file's index, in order and apart (see
    // MarkUnwritten); all at first.
    std::vector<std::pair<uint32_t, uint32_t>> mUnwritten{{0, UINT32_MAX}};
    // The sort key of every record, in order (rank n at n - 1), and the slot of each: searches
    // read no entry.
    std::vector<int64_t> mKeys;
    std::vector<uint32_t> mSlots;
    // The ranks of the last type counted or walked, while no key came, went or changed:
    // a list reading its records one by one searches the keys once.
    struct TypeRange {
        uint32_t type = 0;
        uint64_t keysVersion = 0; // 0: none kept
        uint32_t first = 0;       // the type's first rank
        uint32_t end = 0;         // past its last
    };
    mutable TypeRange mTypeRange;
    uint64_t mKeysVersion = 1;
    // The type's ranks [first, end), kept in mTypeRange.
    const TypeRange& RangeOf(uint32_t type) const;
    // Type and name key (see NameKey) to the ids of that name, lowest first.
    std::map<std::string, std::set<int16_t>> mNames;
    // Offset to the slot of each block that holds room (capacity above 0).
    std::multimap<uint32_t, uint32_t> mOffsets;
    // The free entries by capacity, then slot.
    std::set<std::pair<uint32_t, uint32_t>> mFree;
    // The id NewUniqueId last gave, per type.
    std::map<uint32_t, int16_t> mLastNewIds;
};
