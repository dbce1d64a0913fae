#include "foundation/CPErrorCode.h"
#include "foundation/CPException.h"
#include "foundation/CPFileStream.h"
#include "foundation/CPHandleStream.h"
#include "foundation/CPHeldWritesStream.h"
#include "foundation/CPHierarchicResourceSet.h"
#include "foundation/CPListener.h"
#include "foundation/CPSortedResourceSet.h"
#include "foundation/CPStreamResourceStorage.h"
#include "foundation/DateFunctions.h"
#include "foundation/FourCharCode.h"
#include "foundation/NotStoredTexts.h"
#include "foundation/Str255.h"
#include "foundation/tests/ErrorCapture.h"
#include "foundation/tests/FileTestFolder.h"
#include "foundation/tests/PlantedResourceEntry.h"
#include "foundation/tests/RankedCategories.h"
#include "foundation/tests/ResourceSetDump.h"
#include "foundation/tests/TestSeeds.h"
#include "port/sys/Clock.h"
#include "port/sys/WriteFaults.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

constexpr uint32_t kCate = FourCharLo("CATE");
constexpr uint32_t kMode = FourCharLo("MODE");

Bytes StreamBytes(CPHandleStream& stream)
{
    Bytes bytes(static_cast<size_t>(stream.GetLength()));
    HandleLock lock(stream.GetHandle());
    if (!bytes.empty()) {
        std::memcpy(bytes.data(), lock.GetData(), bytes.size());
    }
    return bytes;
}

void SetStreamBytes(CPHandleStream& stream, const Bytes& bytes)
{
    stream.SetLength(0);
    stream.Seek(0, kSeekFromStart);
    stream.WriteBytes(bytes.data(), static_cast<int32_t>(bytes.size()));
    stream.Seek(0, kSeekFromStart);
}

Bytes Fixture(const char* name)
{
    std::ifstream file(std::string(VIRELLE_TEST_DATA) + "/" + name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// A handle stream whose writes fail on request, as a full disk or a lost volume would.
class FailingStream : public CPHandleStream {
public:
    FailingStream() : CPHandleStream(true, true) {}
    void Write(const void* bytes, int32_t& count) override
    {
        if (mFailAtOffsetZeroOnly ? GetPos() == 0 && mFail : mFail) {
            if (mShort) {
                count = count / 2;
                CPHandleStream::Write(bytes, count);
                return;
            }
            throw CPException(112);
        }
        CPHandleStream::Write(bytes, count);
    }
    bool mFail = false;
    bool mShort = false;
    bool mFailAtOffsetZeroOnly = false;
};

class ResourceStorage : public ::testing::Test {
protected:
    void SetUp() override
    {
        port::SetFrozenLocalTime(1700000000);
        port::SetFrozenMillisecondCounter(0);
    }
    void TearDown() override
    {
        port::SetFrozenLocalTime(std::nullopt);
        port::SetFrozenMillisecondCounter(std::nullopt);
    }

    static Bytes Data(size_t size, uint8_t first)
    {
        Bytes data(size);
        for (size_t i = 0; i < size; ++i) {
            data[i] = static_cast<uint8_t>(first + i);
        }
        return data;
    }
    static void Add(CPStreamResourceStorage& storage, uint32_t type, int16_t id, const char* name,
                    const Bytes& data)
    {
        storage.Add(type, id, Str255::FromBytes(name), data.data(), static_cast<uint32_t>(data.size()),
                    nullptr);
    }
    static Bytes Read(CPStreamResourceStorage& storage, uint32_t type, int16_t id)
    {
        Bytes data(storage.GetSize(type, id));
        storage.Read(type, id, data.data(), static_cast<uint32_t>(data.size()));
        return data;
    }
    static CPStreamResIndex Entry(const CPStreamResourceStorage& storage, uint32_t position)
    {
        CPStreamResIndex entry;
        storage.GetIndex().GetItemAt(position, entry);
        return entry;
    }
    // The entry of a record, or the free entry whose block starts at `offset` (type 0).
    static CPStreamResIndex EntryOf(const CPStreamResourceStorage& storage, uint32_t type, int16_t id,
                                    uint32_t offset = 0)
    {
        for (uint32_t position = 1; position <= storage.GetIndex().GetCount(); ++position) {
            const CPStreamResIndex entry = Entry(storage, position);
            if (entry.type == type && (type == 0 ? entry.offset == offset : entry.id == id))
                return entry;
        }
        ADD_FAILURE() << "no entry " << type << " " << id;
        return {};
    }

    // The expected bytes of an index entry, built from the file layout.
    static Bytes EntryBytes(uint32_t type, int16_t id, const char* name, uint32_t offset, uint32_t size,
                            uint32_t capacity)
    {
        Bytes e(136, 0);
        const uint32_t marker = 0xFDB97531;
        const int32_t now = GetCurrentDateTime();
        std::memcpy(&e[0], &marker, 4);
        std::memcpy(&e[4], &now, 4);
        std::memcpy(&e[8], &now, 4);
        std::memcpy(&e[12], &type, 4);
        std::memcpy(&e[16], &id, 2);
        e[18] = static_cast<uint8_t>(std::strlen(name));
        std::memcpy(&e[19], name, std::strlen(name));
        std::memcpy(&e[120], &offset, 4);
        std::memcpy(&e[124], &size, 4);
        std::memcpy(&e[128], &capacity, 4);
        e[132] = 1;
        return e;
    }

    // Opening the storage held by the stream raises the damage message and writes nothing.
    void ExpectRefusedAsDamaged()
    {
        const Bytes original = StreamBytes(mStream);
        try {
            CPStreamResourceStorage storage(mStream);
            ADD_FAILURE() << "opened";
        } catch (const CPException& error) {
            EXPECT_EQ(error.GetCode(), kExceptionMessage);
            EXPECT_EQ(error.MessageView(), Str255::FromStringTable(270, 10).View());
        }
        EXPECT_EQ(StreamBytes(mStream), original);
    }

    CPHandleStream mStream{true, true};
};

TEST_F(ResourceStorage, NewStorageIsTheSixteenByteHeader)
{
    CPStreamResourceStorage storage(mStream);
    EXPECT_EQ(StreamBytes(mStream), (Bytes{1, 0, 0, 0, 0x10, 0, 0, 0, 0, 0, 0, 0, 0x88, 0, 0, 0}));
}

TEST_F(ResourceStorage, FirstRecordsLeapfrogPastTheGrowingIndexByteForByte)
{
    CPStreamResourceStorage storage(mStream);
    const Bytes first = Data(10, 'a');
    Add(storage, kCate, 1, "Loyer", first);

    Bytes expected = {1, 0, 0, 0, 156, 0, 0, 0, 1, 0, 0, 0, 136, 0, 0, 0};
    Bytes entry = EntryBytes(kCate, 1, "Loyer", 156, 10, 10);
    expected.insert(expected.end(), entry.begin(), entry.end());
    Bytes file = StreamBytes(mStream);
    ASSERT_EQ(file.size(), 166u);
    EXPECT_EQ(Bytes(file.begin(), file.begin() + 152), expected);
    EXPECT_EQ(Bytes(file.begin() + 156, file.end()), first);

    const Bytes second = Data(20, 'A');
    Add(storage, kCate, 2, "Essence", second);
    expected = {1, 0, 0, 0, 0x32, 1, 0, 0, 2, 0, 0, 0, 136, 0, 0, 0}; // data start 306
    entry = EntryBytes(kCate, 1, "Loyer", 306, 10, 10);
    expected.insert(expected.end(), entry.begin(), entry.end());
    entry = EntryBytes(kCate, 2, "Essence", 316, 20, 20);
    expected.insert(expected.end(), entry.begin(), entry.end());
    file = StreamBytes(mStream);
    ASSERT_EQ(file.size(), 336u);
    EXPECT_EQ(Bytes(file.begin(), file.begin() + 288), expected);
    EXPECT_EQ(Bytes(file.begin() + 306, file.begin() + 316), first);
    EXPECT_EQ(Bytes(file.begin() + 316, file.end()), second);
}

TEST_F(ResourceStorage, ReadsAFileOfTheSameLayoutRecordByRecord)
{
    SetStreamBytes(mStream, Fixture("two-records.RSC"));
    CPStreamResourceStorage storage(mStream);
    EXPECT_EQ(storage.Count(kCate), 2);
    EXPECT_EQ(storage.IdAt(kCate, 2), 2);
    Str255 name;
    EXPECT_EQ(storage.GetName(kCate, 1, name).View(), "Loyer");
    EXPECT_EQ(storage.IdByName(kCate, Str255::FromBytes("ESSENCE")), 2);
    EXPECT_EQ(Read(storage, kCate, 1), Data(10, '0'));
    EXPECT_EQ(Read(storage, kCate, 2), Data(20, 'A'));

    // A change rewrites the index and keeps every record readable after reopening.
    Add(storage, kMode, 7, "Chèque", Data(5, 'x'));
    CPStreamResourceStorage reopened(mStream);
    EXPECT_EQ(Read(reopened, kCate, 2), Data(20, 'A'));
    EXPECT_EQ(Read(reopened, kMode, 7), Data(5, 'x'));
}

TEST_F(ResourceStorage, LookupsAndTheirErrors)
{
    CPStreamResourceStorage storage(mStream);
    Add(storage, kCate, 3, "LOYER", Data(8, 0));
    Add(storage, kMode, 1, "Loyer", Data(8, 0));

    EXPECT_EQ(storage.IdByName(kCate, Str255::FromBytes("loyer")), 3);
    EXPECT_EQ(storage.IdByName(kMode, Str255::FromBytes("loyer")), 1);
    Str255 name = Str255::FromBytes("x");
    EXPECT_EQ(storage.GetName(kCate, 0, name).GetLength(), 0);

    // 'MODE' sorts before 'CATE': the last character weighs most.
    const CPStreamResIndex mode = EntryOf(storage, kMode, 1);
    const CPStreamResIndex cate = EntryOf(storage, kCate, 3);
    EXPECT_LT(CompareResIndexKeys(&mode, &cate, 0, nullptr), 0);

    auto code = [](auto call) {
        try {
            call();
        } catch (const CPErrorCode& error) {
            return error.code;
        }
        return 0;
    };
    EXPECT_EQ(code([&] { Add(storage, kCate, 3, "Autre", Data(2, 0)); }), kErrAlreadyPresent);
    EXPECT_EQ(code([&] { storage.IdAt(kCate, 2); }), kErrNotFound);
    EXPECT_EQ(code([&] { storage.Remove(kCate, 4); }), kErrNotFound);
    EXPECT_EQ(code([&] { storage.Write(kCate, 4, nullptr, 0); }), kErrNotFound);
    EXPECT_EQ(code([&] { storage.IdByName(kCate, Str255::FromBytes("Essence")); }), kErrNotFound);
    EXPECT_EQ(storage.Count(kCate), 1);

    uint8_t small[3] = {9, 9, 9};
    storage.Read(kCate, 3, small, 2);
    EXPECT_EQ(small[2], 9);
    uint8_t large[10];
    std::memset(large, 0xEE, sizeof large);
    storage.Read(kCate, 3, large, sizeof large);
    EXPECT_EQ(large[7], 7);
    EXPECT_EQ(large[8], 0xEE);
}

TEST_F(ResourceStorage, NamesAreCutTo99Characters)
{
    CPStreamResourceStorage storage(mStream);
    const std::string longName(120, 'n');
    Add(storage, kCate, 1, longName.c_str(), Data(1, 0));
    Str255 name;
    EXPECT_EQ(storage.GetName(kCate, 1, name).View(), longName.substr(0, 99));
}

TEST_F(ResourceStorage, FreedBlocksAreReusedWholeAndLargerWritesMoveToTheEnd)
{
    CPStreamResourceStorage storage(mStream);
    // A large first block leaves room below it for the index to grow without moving the others.
    Add(storage, kCate, 100, "Z", Data(1000, 0));
    Add(storage, kCate, 1, "A", Data(30, 0));
    Add(storage, kCate, 2, "B", Data(10, 0));
    const CPStreamResIndex a = EntryOf(storage, kCate, 1);
    storage.Remove(kCate, 1);
    CPStreamResIndex freed = EntryOf(storage, 0, 0, a.offset);
    EXPECT_TRUE(freed.IsFree());
    EXPECT_EQ(freed.offset, a.offset);
    EXPECT_EQ(freed.capacity, 30u);
    EXPECT_EQ(freed.size, 0u);

    Add(storage, kCate, 3, "C", Data(12, 'c'));
    CPStreamResIndex c = EntryOf(storage, kCate, 3);
    EXPECT_EQ(c.offset, a.offset);
    EXPECT_EQ(c.size, 12u);
    EXPECT_EQ(c.capacity, 30u);
    EXPECT_EQ(storage.GetIndex().GetCount(), 3u);

    // Larger than its block, no free block fits: appended, the old block left as a free entry.
    const uint32_t length = static_cast<uint32_t>(mStream.GetLength());
    storage.Write(kCate, 3, Data(40, 'd').data(), 40);
    freed = EntryOf(storage, 0, 0, a.offset);
    EXPECT_TRUE(freed.IsFree());
    EXPECT_EQ(freed.offset, a.offset);
    EXPECT_EQ(freed.size, 12u);
    EXPECT_EQ(freed.capacity, 30u);
    c = EntryOf(storage, kCate, 3);
    EXPECT_EQ(c.offset, length);
    EXPECT_EQ(c.capacity, 40u);
    EXPECT_EQ(Read(storage, kCate, 3), Data(40, 'd'));

    // Smaller: written in place.
    storage.Write(kCate, 3, Data(5, 'e').data(), 5);
    EXPECT_EQ(EntryOf(storage, kCate, 3).offset, length);
    EXPECT_EQ(EntryOf(storage, kCate, 3).capacity, 40u);
    EXPECT_EQ(Read(storage, kCate, 3), Data(5, 'e'));
}

// A record that needs a free block takes the smallest one that holds it, the first in index
// order among equals, so that a small record never takes a large block that a large record
// could have reused; only a record larger than every free block is appended.
TEST_F(ResourceStorage, RecordsTakeTheSmallestFreeBlockThatHoldsThem)
{
    struct Row {
        const char* change;
        bool add; // a new record, else record 9 written larger than its block
        uint32_t size;
        uint32_t capacity; // of the block taken; 0: appended
    };
    const Row rows[] = {
        {"add, smaller than every block", true, 30, 40}, {"add, between two blocks", true, 41, 100},
        {"add, the size of a block", true, 100, 100},    {"add, larger than all but one", true, 101, 300},
        {"add, larger than every block", true, 301, 0},  {"write, smaller than every block", false, 12, 40},
        {"write, between two blocks", false, 90, 100},   {"write, larger than every block", false, 400, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.change);
        mStream.SetLength(0);
        CPStreamResourceStorage storage(mStream);
        // A large first block leaves room below it for the index to grow without moving the others.
        Add(storage, kCate, 100, "Z", Data(3000, 0));
        Add(storage, kCate, 9, "I", Data(10, 'i'));
        // Freed in this order, the blocks stand in the index as 300, 40, 100, 40.
        const uint32_t sizes[] = {300, 40, 100, 40};
        for (int16_t id = 1; id <= 4; ++id) {
            Add(storage, kMode, id, "F", Data(sizes[id - 1], 0));
        }
        for (int16_t id = 1; id <= 4; ++id) {
            storage.Remove(kMode, id);
        }
        const uint32_t length = static_cast<uint32_t>(mStream.GetLength());
        const Bytes data = Data(row.size, 'r');
        if (row.add) {
            Add(storage, kCate, 5, "R", data);
        } else {
            storage.Write(kCate, 9, data.data(), row.size);
        }
        const int16_t id = row.add ? 5 : 9;
        CPStreamResIndex taken;
        for (uint32_t position = 1; position <= storage.GetIndex().GetCount(); ++position) {
            if (Entry(storage, position).type == kCate && Entry(storage, position).id == id) {
                taken = Entry(storage, position);
            }
        }
        EXPECT_EQ(taken.capacity, row.capacity == 0 ? row.size : row.capacity);
        EXPECT_EQ(taken.offset >= length, row.capacity == 0);
        EXPECT_EQ(Read(storage, kCate, id), data);
        CPStreamResourceStorage reopened(mStream);
        EXPECT_EQ(Read(reopened, kCate, id), data);
    }
}

TEST_F(ResourceStorage, EmptyBlocksBelowTheIndexEndDoNotStallTheRewrite)
{
    CPStreamResourceStorage storage(mStream);
    Add(storage, kCate, 1, "A", Data(10, 0));
    storage.Write(kCate, 1, nullptr, 0);
    Add(storage, kCate, 2, "B", {});
    Add(storage, kCate, 3, "C", Data(4, 'c'));
    CPStreamResourceStorage reopened(mStream);
    EXPECT_EQ(reopened.GetSize(kCate, 1), 0u);
    EXPECT_EQ(reopened.GetSize(kCate, 2), 0u);
    EXPECT_EQ(Read(reopened, kCate, 3), Data(4, 'c'));
}

TEST_F(ResourceStorage, NewUniqueIdSkipsZeroAndIdsInUse)
{
    CPStreamResourceStorage storage(mStream);
    Add(storage, kCate, 1, "A", {});
    Add(storage, kCate, 2, "B", {});
    EXPECT_EQ(storage.NewUniqueId(kCate), 3); // ticks 0: candidate 0 is passed over
    EXPECT_EQ(storage.NewUniqueId(kMode), 1);

    // 40000 ticks: past 32767 the candidate reads as a negative id.
    port::SetFrozenMillisecondCounter(40000 * 1000 / 60 + 1);
    EXPECT_EQ(storage.NewUniqueId(kCate), static_cast<int16_t>(40000));
}

TEST_F(ResourceStorage, NewUniqueIdRaisesWhenEveryIdOfTheTypeIsTaken)
{
    // A file holding all 65535 ids of one type, built directly in the file layout.
    const uint32_t count = 65535;
    Bytes file(16 + 136 * count);
    const int32_t head[4] = {1, static_cast<int32_t>(file.size()), static_cast<int32_t>(count), 136};
    std::memcpy(file.data(), head, sizeof head);
    int16_t id = -32768;
    for (uint32_t i = 0; i < count; ++i, ++id) {
        if (id == 0) {
            ++id;
        }
        std::memcpy(&file[16 + 136 * i + 12], &kCate, 4);
        std::memcpy(&file[16 + 136 * i + 16], &id, 2);
    }
    SetStreamBytes(mStream, file);
    CPStreamResourceStorage storage(mStream);
    EXPECT_EQ(storage.Count(kCate), -1); // counted in 16 bits
    EXPECT_THROW(storage.NewUniqueId(kCate), CPException);
    EXPECT_EQ(storage.NewUniqueId(kMode), 1);
}

TEST_F(ResourceStorage, DamagedFilesRaiseOnOpeningAndAreNotWritten)
{
    for (const char* name : {"truncated-index.RSC", "block-past-end.RSC", "unsorted-index.RSC", "foreign.RSC",
                             "overlapping-blocks.RSC", "capacity-past-end.RSC"}) {
        SCOPED_TRACE(name);
        const Bytes original = Fixture(name);
        ASSERT_FALSE(original.empty());
        SetStreamBytes(mStream, original);
        ExpectRefusedAsDamaged();
    }
}

TEST_F(ResourceStorage, FreeEntryWithAnIdIsMendedAndMovedLikeAnyOther)
{
    // A free entry whose id is not 0 lies at the lowest block: the index grown by three records
    // must move it first, or be written over the records behind it.
    for (const int16_t freeId : {int16_t(101), int16_t(-7)}) {
        SCOPED_TRACE(freeId);
        SetStreamBytes(mStream, {});
        std::map<int16_t, Bytes> expected;
        {
            CPStreamResourceStorage storage(mStream);
            for (int16_t id = 1; id <= 5; ++id) {
                expected[id] = Data(20 + 10 * id, static_cast<uint8_t>(id));
                Add(storage, kCate, id, "Cat", expected[id]);
            }
        }
        PlantLowestEntry(mStream, 0, freeId, 40);
        {
            CPStreamResourceStorage storage(mStream);
            for (int16_t id = 1; id <= 3; ++id) {
                Add(storage, kMode, id, "Mode", Data(60, 'm'));
            }
        }
        CPStreamResourceStorage reopened(mStream);
        for (const auto& [id, data] : expected) {
            EXPECT_EQ(Read(reopened, kCate, id), data);
        }
        for (int16_t id = 1; id <= 3; ++id) {
            EXPECT_EQ(Read(reopened, kMode, id), Data(60, 'm'));
        }
        for (uint32_t i = 1; i <= reopened.GetIndex().GetCount(); ++i) {
            const CPStreamResIndex entry = Entry(reopened, i);
            EXPECT_TRUE(!entry.IsFree() || entry.id == 0);
        }
    }
}

TEST_F(ResourceStorage, RecordWithIdZeroIsDamage)
{
    {
        CPStreamResourceStorage storage(mStream);
        Add(storage, kCate, 1, "A", Data(30, 'a'));
        EXPECT_EQ(ErrorCodeOf([&] { Add(storage, kMode, 0, "Zero", Data(4, 'z')); }), kErrAlreadyPresent);
    }
    PlantLowestEntry(mStream, kMode, 0, 40);
    ExpectRefusedAsDamaged();
}

TEST_F(ResourceStorage, UnreadableIndexOpensEmptyAndRefusesChanges)
{
    for (const char* name : {"version-3.RSC", "entry-size-120.RSC"}) {
        SCOPED_TRACE(name);
        const Bytes original = Fixture(name);
        SetStreamBytes(mStream, original);
        CPStreamResourceStorage storage(mStream);
        EXPECT_FALSE(storage.CanChange());
        EXPECT_EQ(storage.Count(kCate), 0);
        EXPECT_FALSE(storage.Exists(kCate, 1));
        EXPECT_THROW(Add(storage, kCate, 9, "Nouveau", Data(4, 0)), CPException);
        EXPECT_EQ(StreamBytes(mStream), original);
    }
}

TEST_F(ResourceStorage, FailedWritesLeaveTheIndexAsItWas)
{
    FailingStream stream;
    CPStreamResourceStorage storage(stream);
    Add(storage, kCate, 1, "A", Data(10, 'a'));

    struct Case {
        const char* what;
        bool atIndexOnly;
        bool shortWrite;
    };
    for (const Case& failure : {Case{"data write", false, false}, Case{"index rewrite", true, false},
                                Case{"short write", false, true}}) {
        SCOPED_TRACE(failure.what);
        EXPECT_EQ(storage.Count(kCate), 1);
        stream.mFail = true;
        stream.mFailAtOffsetZeroOnly = failure.atIndexOnly;
        stream.mShort = failure.shortWrite;
        EXPECT_THROW(Add(storage, kCate, 2, "B", Data(20, 'b')), CPException);
        EXPECT_THROW(storage.Write(kCate, 1, Data(50, 'c').data(), 50), CPException);
        stream.mFail = false;
        EXPECT_FALSE(storage.Exists(kCate, 2));
        EXPECT_EQ(storage.Count(kCate), 1);
        EXPECT_EQ(storage.IdAt(kCate, 1), 1);
        EXPECT_EQ(Read(storage, kCate, 1), Data(10, 'a'));
    }

    // The next change writes a consistent file: nothing of the failed changes is recorded.
    Add(storage, kCate, 3, "C", Data(6, 'c'));
    CPStreamResourceStorage reopened(stream);
    EXPECT_EQ(reopened.Count(kCate), 2);
    EXPECT_EQ(Read(reopened, kCate, 1), Data(10, 'a'));
    EXPECT_EQ(Read(reopened, kCate, 3), Data(6, 'c'));
}

// A reader may keep what it read of a type while the type's stamp stays: every change of the
// type gives a new one, a failed change too; reads and changes of other types never do; no two
// storages share one.
TEST_F(ResourceStorage, ChangeStampOfATypeIsNewAfterEveryChangeOfItOnly)
{
    FailingStream stream;
    CPStreamResourceStorage storage(stream);
    CPHandleStream otherStream(true, true);
    const CPStreamResourceStorage other(otherStream);
    EXPECT_NE(storage.GetChangeStamp(kCate), 0u);
    EXPECT_NE(storage.GetChangeStamp(kCate), other.GetChangeStamp(kCate));
    EXPECT_EQ(CPResourceStorage().GetChangeStamp(kCate), 0u) << "a storage that promises nothing";

    std::vector<uint64_t> seen{storage.GetChangeStamp(kCate), other.GetChangeStamp(kCate)};
    uint64_t mode = storage.GetChangeStamp(kMode);
    const auto expectNew = [&](const char* what) {
        EXPECT_EQ(std::count(seen.begin(), seen.end(), storage.GetChangeStamp(kCate)), 0) << what;
        EXPECT_EQ(storage.GetChangeStamp(kMode), mode) << what << ": another type";
        seen.push_back(storage.GetChangeStamp(kCate));
    };
    Add(storage, kCate, 1, "A", Data(10, 'a'));
    expectNew("added");
    storage.Write(kCate, 1, Data(12, 'b').data(), 12);
    expectNew("written");
    storage.SetName(kCate, 1, Str255::FromUtf8("B"));
    expectNew("renamed");
    Add(storage, kCate, 2, "C", Data(4, 'c'));
    storage.Remove(kCate, 2);
    expectNew("removed");
    stream.mFail = true;
    EXPECT_THROW(storage.Write(kCate, 1, Data(50, 'c').data(), 50), CPException);
    stream.mFail = false;
    expectNew("failed write");

    const uint64_t stamp = storage.GetChangeStamp(kCate);
    Add(storage, kMode, 1, "M", Data(4, 'm'));
    storage.Write(kMode, 1, Data(300, 'n').data(), 300);
    EXPECT_NE(storage.GetChangeStamp(kMode), mode);
    EXPECT_EQ(storage.GetChangeStamp(kCate), stamp) << "another type's changes";
    mode = storage.GetChangeStamp(kMode);
    Str255 name;
    EXPECT_EQ(Read(storage, kCate, 1), Data(12, 'b'));
    storage.GetName(kCate, 1, name);
    EXPECT_TRUE(storage.Exists(kCate, 1));
    EXPECT_EQ(storage.Count(kCate), 1);
    EXPECT_EQ(storage.IdAt(kCate, 1), 1);
    EXPECT_EQ(storage.GetChangeStamp(kCate), stamp) << "reads change nothing";
    EXPECT_EQ(storage.GetChangeStamp(kMode), mode) << "reads change nothing";
}

TEST_F(ResourceStorage, FileStaysCurrentThroughMixedChangesOfSeveralTypes)
{
    // Adds, growing and shrinking writes, renames and removals in two types, checked against a
    // reopening of the file after each round: the entries written one by one make the whole index.
    CPStreamResourceStorage storage(mStream);
    std::map<std::pair<uint32_t, int16_t>, std::pair<std::string, Bytes>> expected;
    uint32_t seed = 12345;
    auto next = [&seed](uint32_t range) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % range;
    };
    // Counts and ids by rank, after every change of either type; each check begins with the
    // type the previous one ended with.
    bool cateFirst = true;
    const auto expectRanks = [&](const char* when) {
        cateFirst = !cateFirst;
        for (const uint32_t type : {cateFirst ? kCate : kMode, cateFirst ? kMode : kCate}) {
            int16_t count = 0;
            for (const auto& [key, record] : expected) {
                if (key.first == type) {
                    ASSERT_EQ(storage.IdAt(type, ++count), key.second) << when;
                }
            }
            ASSERT_EQ(storage.Count(type), count) << when;
        }
    };
    for (int round = 0; round < 6; ++round) {
        for (int step = 0; step < 60; ++step) {
            const uint32_t type = next(2) == 0 ? kCate : kMode;
            const auto id = static_cast<int16_t>(static_cast<int>(next(80)) - 40);
            const auto key = std::make_pair(type, id);
            const Bytes data = Data(next(60), static_cast<uint8_t>(step));
            const std::string name = "Nom " + std::to_string(next(1000));
            const bool present = expected.count(key) != 0;
            if (id == 0) {
                continue;
            }
            if (!present) {
                Add(storage, type, id, name.c_str(), data);
                expected[key] = {name, data};
            } else if (next(3) == 0) {
                storage.Remove(type, id);
                expected.erase(key);
            } else if (next(2) == 0) {
                storage.Write(type, id, data.data(), static_cast<uint32_t>(data.size()));
                expected[key].second = data;
            } else {
                storage.SetName(type, id, Str255::FromBytes(name));
                expected[key].first = name;
            }
            expectRanks("after a change");
        }
        CPStreamResourceStorage reopened(mStream);
        ASSERT_EQ(reopened.GetIndex().GetCount(), storage.GetIndex().GetCount());
        for (const auto& [key, record] : expected) {
            Str255 name;
            ASSERT_TRUE(reopened.Exists(key.first, key.second));
            EXPECT_EQ(reopened.GetName(key.first, key.second, name).View(), record.first);
            EXPECT_EQ(Read(reopened, key.first, key.second), record.second);
            EXPECT_TRUE(reopened.ExistsNamed(key.first, Str255::FromBytes(record.first)));
        }
        expectRanks("after a round");
    }
}

} // namespace

namespace {

// A handle stream that counts the reads that reach it.
class CountingStream : public CPHandleStream {
public:
    CountingStream() : CPHandleStream(true, true) {}
    void Read(void* bytes, int32_t& count) override
    {
        ++mReads;
        CPHandleStream::Read(bytes, count);
    }
    int mReads = 0;
};

Bytes Pattern(size_t size, uint8_t first)
{
    Bytes data(size);
    for (size_t i = 0; i < size; ++i) {
        data[i] = static_cast<uint8_t>(first + i * 7);
    }
    return data;
}

// Records of two types, one large block between some of them, one empty record.
void FillForReadAhead(CPStreamResourceStorage& storage)
{
    const auto add = [&](uint32_t type, int16_t id, size_t size, uint8_t first) {
        const Bytes data = Pattern(size, first);
        storage.Add(type, id, Str255::FromBytes("R" + std::to_string(id)), data.data(),
                    static_cast<uint32_t>(data.size()), nullptr);
    };
    for (int16_t id = 1; id <= 12; ++id) {
        add(kCate, id, 300 + size_t(id) * 11, uint8_t(id));
        add(kMode, id, 50, uint8_t(100 + id));
    }
    add(kMode, 40, CPStreamResourceStorage::kReadAheadGap + 5000, 3);
    for (int16_t id = 13; id <= 16; ++id) {
        add(kCate, id, 200, uint8_t(id));
    }
    add(kCate, 17, 0, 0);
}

Bytes ReadFirst(CPStreamResourceStorage& storage, uint32_t type, int16_t id, uint32_t bufferSize)
{
    Bytes data(bufferSize, 0xEE);
    storage.Read(type, id, data.data(), bufferSize);
    return data;
}

} // namespace

TEST(ResourceStorageReadAhead, RecordsReadAheadAreTheBytesOfPlainReadsInFewerReads)
{
    struct Case {
        const char* what;
        std::vector<int16_t> ids;
        int mostFetches; // reads of the stream that BeginReadAhead may make
    };
    const std::vector<Case> cases = {
        {"every record", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}, 3},
        {"a few, out of order, with a missing id and id 0", {9, 3, 0, 99, 6}, 2},
        {"one record", {12}, 1},
        {"only the empty record", {17}, 0},
    };
    CountingStream file;
    CPStreamResourceStorage storage(file);
    FillForReadAhead(storage);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Bytes> plain;
        for (int16_t id : c.ids) {
            for (uint32_t size : {5u, 2000u}) {
                plain.push_back(storage.Exists(kCate, id) ? ReadFirst(storage, kCate, id, size) : Bytes());
            }
        }
        file.mReads = 0;
        storage.BeginReadAhead(kCate, c.ids.data(), int32_t(c.ids.size()));
        const int fetches = file.mReads;
        EXPECT_LE(fetches, c.mostFetches);
        size_t n = 0;
        for (int16_t id : c.ids) {
            for (uint32_t size : {5u, 2000u}) {
                EXPECT_EQ(storage.Exists(kCate, id) ? ReadFirst(storage, kCate, id, size) : Bytes(),
                          plain[n++])
                    << "record " << id << ", " << size << " bytes asked";
            }
        }
        EXPECT_EQ(file.mReads, fetches) << "the records came from what was read ahead";
        // A record of another type is read from the file as before.
        EXPECT_EQ(ReadFirst(storage, kMode, 4, 50), Pattern(50, 104));
        EXPECT_EQ(file.mReads, fetches + 1);
        storage.EndReadAhead();
    }
}

TEST(ResourceStorageReadAhead, NothingReadAheadOutlivesAChangeOrTheEnd)
{
    CountingStream file;
    CPStreamResourceStorage storage(file);
    FillForReadAhead(storage);
    const std::vector<int16_t> ids = {1, 2, 3};
    storage.BeginReadAhead(kCate, ids.data(), 3);
    // A change through the storage drops the runs: the new bytes are read.
    const Bytes changed(311, 0x5A);
    storage.Write(kCate, 1, changed.data(), uint32_t(changed.size()));
    EXPECT_EQ(ReadFirst(storage, kCate, 1, 311), changed);
    storage.EndReadAhead();

    // Once ended, a read meets the file as it is now, whoever changed it.
    storage.BeginReadAhead(kCate, ids.data(), 3);
    storage.EndReadAhead();
    CPStreamResIndex entry;
    for (uint32_t i = 1; i <= storage.GetIndex().GetCount(); ++i) {
        storage.GetIndex().GetItemAt(i, entry);
        if (entry.type == kCate && entry.id == 2) {
            break;
        }
    }
    file.Seek(int32_t(entry.offset), kSeekFromStart);
    file.WriteBytes("outside", 7);
    EXPECT_EQ(ReadFirst(storage, kCate, 2, 1)[0], 'o');
}

// The stored form: every change leaves the index sorted, free entries first, writing only the
// entries that moved; a command's changes write it once; files of version 2 (the entries in any
// order, written by earlier versions of this program) are read as they are and are written back
// in the stored form with their first change.
namespace rsc_slots_test {

constexpr uint32_t kSlotsCate = FourCharLo("CATE");
constexpr uint32_t kSlotsMode = FourCharLo("MODE");
constexpr uint32_t kSlotsNote = FourCharLo("NOTX");

Bytes SlotsData(size_t size, uint32_t seed)
{
    Bytes data(size);
    for (size_t i = 0; i < size; ++i)
        data[i] = uint8_t(seed * 13 + i * 5 + 1);
    return data;
}

void SlotsAdd(CPStreamResourceStorage& storage, uint32_t type, int16_t id, const std::string& name, const Bytes& data)
{
    storage.Add(type, id, Str255::FromBytes(name), data.data(), uint32_t(data.size()), nullptr);
}

Bytes SlotsRead(CPStreamResourceStorage& storage, uint32_t type, int16_t id)
{
    Bytes data(storage.GetSize(type, id));
    storage.Read(type, id, data.data(), uint32_t(data.size()));
    return data;
}

void ExpectStoredForm(CPHandleStream& stream, const std::string& when)
{
    EXPECT_EQ(StoredFormFault(StreamBytes(stream)), "") << when;
}

int32_t SlotsVersion(CPHandleStream& stream)
{
    const Bytes bytes = StreamBytes(stream);
    int32_t version = 0;
    std::memcpy(&version, bytes.data(), 4);
    return version;
}

// A handle stream that counts the bytes written through it.
class WriteCountingStream : public CPHandleStream {
public:
    WriteCountingStream() : CPHandleStream(true, true) {}
    void Write(const void* bytes, int32_t& count) override
    {
        mWritten += uint64_t(count);
        CPHandleStream::Write(bytes, count);
    }
    uint64_t mWritten = 0;
};

using SlotsModel = std::map<std::pair<uint32_t, int16_t>, std::pair<std::string, Bytes>>;

// Every record of the model, and only those, by count, rank, name and bytes.
void ExpectSlotsModel(CPStreamResourceStorage& storage, const SlotsModel& model, const std::string& when)
{
    for (const uint32_t type : {kSlotsCate, kSlotsMode, kSlotsNote}) {
        int16_t rank = 0;
        for (const auto& [key, record] : model) {
            if (key.first != type)
                continue;
            ASSERT_EQ(storage.IdAt(type, ++rank), key.second) << when;
            Str255 name;
            EXPECT_EQ(storage.GetName(type, key.second, name).View(), record.first) << when;
            EXPECT_EQ(SlotsRead(storage, type, key.second), record.second) << when << ": record " << key.second;
            EXPECT_TRUE(storage.ExistsNamed(type, Str255::FromBytes(record.first))) << when;
        }
        ASSERT_EQ(storage.Count(type), rank) << when;
    }
}

} // namespace rsc_slots_test

using namespace rsc_slots_test;

// Each change keeps the stored form and writes, through its journal, the entries whose place in the
// sorted index changed and nothing of the others: a rewrite in place or a rename one entry whatever
// the record count.
TEST_F(ResourceStorage, AChangeKeepsTheStoredFormAndWritesOnlyTheEntriesThatMoved)
{
    struct Row {
        const char* what;
        std::function<void(CPStreamResourceStorage&, int16_t middle)> change;
        bool inPlace; // moves no entry
    };
    const std::vector<Row> rows = {
        {"remove in the middle", [](auto& s, int16_t middle) { s.Remove(kSlotsCate, middle); }, false},
        {"add in the middle into a freed block",
         [](auto& s, int16_t middle) { SlotsAdd(s, kSlotsCate, int16_t(middle + 1), "Neuve", SlotsData(60, 1)); }, false},
        {"add in the middle, appended",
         [](auto& s, int16_t middle) { SlotsAdd(s, kSlotsCate, int16_t(middle + 3), "Grande", SlotsData(150, 2)); }, false},
        {"add first", [](auto& s, int16_t) { SlotsAdd(s, kSlotsCate, -9, "Première", SlotsData(60, 3)); }, false},
        {"add of another type", [](auto& s, int16_t) { SlotsAdd(s, kSlotsMode, 4, "Mode", SlotsData(60, 6)); }, false},
        {"write in place", [](auto& s, int16_t middle) { s.Write(kSlotsCate, int16_t(middle + 2), SlotsData(60, 4).data(), 60); }, true},
        {"write larger", [](auto& s, int16_t middle) { s.Write(kSlotsCate, int16_t(middle - 2), SlotsData(220, 5).data(), 220); }, false},
        {"rename", [](auto& s, int16_t middle) { s.SetName(kSlotsCate, int16_t(middle + 4), Str255::FromBytes("Autre")); }, true},
    };
    for (const int count : {40, 2400}) {
        WriteCountingStream stream;
        CPStreamResourceStorage storage(stream);
        // Even ids, so that adds fall between them.
        for (int n = 1; n <= count; ++n)
            SlotsAdd(storage, kSlotsCate, int16_t(2 * n), "Note " + std::to_string(n), SlotsData(60, uint32_t(n)));
        const auto middle = int16_t(count);
        for (const Row& row : rows) {
            const std::string what = std::string(row.what) + " at " + std::to_string(count) + " records";
            const Bytes before = StreamBytes(stream);
            stream.mWritten = 0;
            row.change(storage, middle);
            const Bytes after = StreamBytes(stream);
            ExpectStoredForm(stream, what);
            // The entries at places whose bytes changed, each twice through a journal, with the
            // record's bytes, the header and the few blocks a grown index moves.
            uint64_t moved = 0;
            int32_t entryCount = 0;
            std::memcpy(&entryCount, after.data() + 8, 4);
            for (int32_t i = 0; i < entryCount; ++i) {
                const size_t at = 16 + size_t(i) * 136;
                moved += at + 136 > before.size() || std::memcmp(before.data() + at, after.data() + at, 136) != 0;
            }
            if (row.inPlace) {
                EXPECT_LE(moved, 1u) << what;
            }
            EXPECT_LE(stream.mWritten, 2 * 136 * moved + 4096u) << what;
        }
        CPStreamResourceStorage reopened(stream);
        EXPECT_EQ(reopened.Count(kSlotsCate), count + 2) << count;
        EXPECT_EQ(SlotsRead(reopened, kSlotsCate, int16_t(middle + 1)), SlotsData(60, 1));
        EXPECT_EQ(SlotsRead(reopened, kSlotsCate, int16_t(middle - 2)), SlotsData(220, 5));
    }
}

// Damage of an index refuses the opening with the damage message and leaves the file as it was;
// an index out of order is damage in the stored form and none in version 2, which the first change
// writes back sorted; a free entry with an id is mended and nothing is lost.
TEST_F(ResourceStorage, ADamagedIndexIsRefusedWholeAndAVersion2IndexInAnyOrderWrittenBackSorted)
{
    {
        CPStreamResourceStorage storage(mStream);
        SlotsAdd(storage, kSlotsCate, 5, "Cinq", SlotsData(40, 5));
        SlotsAdd(storage, kSlotsCate, 3, "Trois", SlotsData(30, 3));
        SlotsAdd(storage, kSlotsMode, 9, "Neuf", SlotsData(20, 9));
        SlotsAdd(storage, kSlotsCate, 7, "Sept", SlotsData(50, 7));
        storage.Remove(kSlotsCate, 3);
    }
    // Sorted: the free entry, MODE 9, CATE 5, CATE 7.
    const Bytes base = StreamBytes(mStream);
    ASSERT_EQ(SlotsVersion(mStream), kResFileVersion);
    ExpectStoredForm(mStream, "made");
    const auto field = [](Bytes& bytes, uint32_t slot, size_t at, auto value) {
        std::memcpy(bytes.data() + 16 + 136 * (slot - 1) + at, &value, sizeof value);
    };
    const auto swap = [](Bytes& bytes, uint32_t a, uint32_t b) {
        std::swap_ranges(bytes.begin() + long(16 + 136 * (a - 1)), bytes.begin() + long(16 + 136 * a),
                         bytes.begin() + long(16 + 136 * (b - 1)));
    };
    uint32_t firstOffset = 0;
    std::memcpy(&firstOffset, base.data() + 16 + 120, 4);
    struct Row {
        const char* what;
        std::function<void(Bytes&)> damage;
    };
    const std::vector<Row> rows = {
        {"two records of one key, apart", [&](Bytes& b) { field(b, 4, 16, int16_t(5)); }},
        {"a record with id 0", [&](Bytes& b) { field(b, 3, 16, int16_t(0)); }},
        {"a block past the end", [&](Bytes& b) { field(b, 4, 120, uint32_t(b.size() - 10)); }},
        {"two blocks overlapping", [&](Bytes& b) { field(b, 4, 120, firstOffset + 10); }},
        {"a block under the index", [&](Bytes& b) { field(b, 3, 120, uint32_t(40)); }},
        {"a size above the capacity", [&](Bytes& b) { field(b, 1, 124, uint32_t(41)); }},
        {"a name longer than 99 characters", [&](Bytes& b) { field(b, 1, 18, uint8_t(120)); }},
        {"more entries than the file holds", [&](Bytes& b) { std::memcpy(b.data() + 8, "\xE8\x03\0\0", 4); }},
        {"two records out of order", [&](Bytes& b) { swap(b, 3, 4); }},
        {"a free entry after a record", [&](Bytes& b) { swap(b, 1, 2); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Bytes damaged = base;
        row.damage(damaged);
        SetStreamBytes(mStream, damaged);
        ExpectRefusedAsDamaged();
    }

    // The same index in another order, in version 2, opens whole; the first change writes it back
    // sorted with the free entry's id mended.
    Bytes mended = base;
    swap(mended, 1, 4);
    swap(mended, 2, 3);
    std::memcpy(mended.data(), &kResSlotsFileVersion, 4);
    field(mended, 4, 16, int16_t(7));
    SetStreamBytes(mStream, mended);
    {
        CPStreamResourceStorage storage(mStream);
        EXPECT_EQ(storage.Count(kSlotsCate), 2);
        EXPECT_EQ(storage.IdAt(kSlotsCate, 1), 5);
        EXPECT_EQ(SlotsRead(storage, kSlotsCate, 7), SlotsData(50, 7));
        EXPECT_EQ(SlotsRead(storage, kSlotsMode, 9), SlotsData(20, 9));
        SlotsAdd(storage, kSlotsNote, 1, "Note", SlotsData(10, 1));
    }
    ExpectStoredForm(mStream, "after the first change");
    CPStreamResourceStorage reopened(mStream);
    EXPECT_EQ(SlotsRead(reopened, kSlotsCate, 5), SlotsData(40, 5));
    EXPECT_EQ(SlotsRead(reopened, kSlotsNote, 1), SlotsData(10, 1));
}

// A file of version 2 opens as it is, to read and to write, and is left byte for byte as it was
// until a change; the first change writes it in the stored form, and the file reads the same. A
// file of the stored form stays in it.
TEST_F(ResourceStorage, AFileOfVersion2IsWrittenBackInTheStoredFormWithItsFirstChange)
{
    for (const char* source : {"two-records.RSC", "made here"}) {
        SCOPED_TRACE(source);
        SlotsModel model;
        if (std::string(source) == "made here") {
            SetStreamBytes(mStream, {});
            CPStreamResourceStorage storage(mStream);
            for (int16_t id = 1; id <= 12; ++id) {
                const uint32_t type = id % 3 == 0 ? kSlotsMode : kSlotsCate;
                SlotsAdd(storage, type, int16_t(20 - id), "R" + std::to_string(id), SlotsData(10 + size_t(id) * 7, uint32_t(id)));
                model[{type, int16_t(20 - id)}] = {"R" + std::to_string(id), SlotsData(10 + size_t(id) * 7, uint32_t(id))};
            }
            storage.Remove(kSlotsCate, 18);
            model.erase({kSlotsCate, 18});
            RewriteInSlotsForm(mStream);
        } else {
            SetStreamBytes(mStream, Fixture(source));
            model[{kSlotsCate, 1}] = {"Loyer", Data(10, '0')};
            model[{kSlotsCate, 2}] = {"Essence", Data(20, 'A')};
        }
        const Bytes opened = StreamBytes(mStream);
        const int32_t version = std::string(source) == "made here" ? kResSlotsFileVersion : kResFileVersion;
        ASSERT_EQ(SlotsVersion(mStream), version);
        {
            CPStreamResourceStorage storage(mStream);
            ExpectSlotsModel(storage, model, "opened");
            EXPECT_EQ(storage.GetVersion(), version);
        }
        EXPECT_EQ(StreamBytes(mStream), opened) << "an opening without a change writes nothing";
        {
            CPStreamResourceStorage storage(mStream);
            SlotsAdd(storage, kSlotsMode, 40, "Ajout", SlotsData(33, 40));
            model[{kSlotsMode, 40}] = {"Ajout", SlotsData(33, 40)};
            EXPECT_EQ(storage.GetVersion(), kResFileVersion);
        }
        ExpectStoredForm(mStream, "after the first change");
        CPStreamResourceStorage reopened(mStream);
        ExpectSlotsModel(reopened, model, "after the first change");
    }
}

// A command's changes held by the stream write the sorted index once, when the command takes its
// writes: what it holds is the index at most once with the records' bytes and the blocks a grown
// index moves, never an index a record. Reads during the command see every change; the file
// with the writes put in place is in the stored form and holds them all.
class ResourceStorageHeld : public FileTestFolder {};

TEST_F(ResourceStorageHeld, ACommandsChangesWriteTheSortedIndexOnce)
{
    constexpr int kRecords = 2000;
    CPFileStream file(File("Held", FourCharLo(".RSC")));
    file.Create(0, FourCharLo(".RSC"), false);
    file.Open(kPermissionReadWrite);
    bool inCommand = false;
    CPHeldWritesStream held(file, [&inCommand] { return inCommand; });
    SlotsModel model;
    CPStreamResourceStorage storage(held);
    const auto add = [&](uint32_t type, int16_t id, size_t size) {
        const std::string name = "R " + std::to_string(id);
        SlotsAdd(storage, type, id, name, SlotsData(size, uint32_t(id)));
        model[{type, id}] = {name, SlotsData(size, uint32_t(id))};
    };
    for (int n = 1; n <= kRecords; ++n)
        add(kSlotsCate, int16_t(2 * n), 60);
    ASSERT_FALSE(held.Holding());

    inCommand = true;
    uint64_t added = 0;
    for (int n = 1; n <= 300; ++n) {
        add(n % 3 == 0 ? kSlotsMode : kSlotsCate, int16_t(2 * (n * 6 % kRecords) + 1), 70);
        added += 70;
    }
    for (int n = 1; n <= 100; ++n) {
        storage.Remove(kSlotsCate, int16_t(40 * n));
        model.erase({kSlotsCate, int16_t(40 * n)});
    }
    for (int n = 1; n <= 100; ++n) {
        const auto id = int16_t(40 * n - 2);
        storage.SetName(kSlotsCate, id, Str255::FromBytes("Nom " + std::to_string(n)));
        model[{kSlotsCate, id}].first = "Nom " + std::to_string(n);
    }
    for (int n = 1; n <= 50; ++n) {
        const auto id = int16_t(40 * n - 6);
        storage.Write(kSlotsCate, id, SlotsData(300, uint32_t(n)).data(), 300);
        model[{kSlotsCate, id}].second = SlotsData(300, uint32_t(n));
        added += 300;
    }
    ASSERT_TRUE(held.Holding());
    ExpectSlotsModel(storage, model, "during the command");

    uint64_t heldBytes = 0;
    const std::vector<CPHeldWritesStream::HeldWrite> writes = held.HeldWrites();
    for (const CPHeldWritesStream::HeldWrite& write : writes)
        heldBytes += write.bytes.size();
    const uint64_t index = 16 + 136 * uint64_t(storage.GetIndex().GetCount());
    // The index grown by 350 entries moves the blocks under it: at most its growth, in blocks of
    // up to 300 bytes.
    const uint64_t moved = 136 * 400 + 2 * 300;
    EXPECT_LE(heldBytes, index + added + moved);
    for (const CPHeldWritesStream::HeldWrite& write : writes) {
        int32_t count = int32_t(write.bytes.size());
        file.WriteAt(write.offset, write.bytes.data(), count);
    }
    if (held.HeldLength() >= 0)
        file.SetLength(held.HeldLength());
    held.Release();
    inCommand = false;

    std::vector<uint8_t> bytes(size_t(file.GetLength()));
    int32_t read = int32_t(bytes.size());
    file.ReadAt(0, bytes.data(), read);
    EXPECT_EQ(StoredFormFault(bytes), "");
    CPStreamResourceStorage reopened(file);
    ExpectSlotsModel(reopened, model, "reopened");
}

// A command's held changes dropped (its store refused): the storage read again shows the file's
// records, with new change stamps, and takes later changes in the stored form, as a reopening
// would.
TEST_F(ResourceStorageHeld, ReadAgainAfterADroppedCommandShowsTheFile)
{
    CPFileStream file(File("Dropped", FourCharLo(".RSC")));
    file.Create(0, FourCharLo(".RSC"), false);
    file.Open(kPermissionReadWrite);
    bool inCommand = false;
    CPHeldWritesStream held(file, [&inCommand] { return inCommand; });
    SlotsModel model;
    CPStreamResourceStorage storage(held);
    for (int16_t id = 1; id <= 40; ++id) {
        const std::string name = "R " + std::to_string(id);
        SlotsAdd(storage, kSlotsCate, id, name, SlotsData(50, uint32_t(id)));
        model[{kSlotsCate, id}] = {name, SlotsData(50, uint32_t(id))};
    }
    const uint64_t stamp = storage.GetChangeStamp(kSlotsCate);

    inCommand = true;
    SlotsAdd(storage, kSlotsMode, 7, "Nouveau", SlotsData(900, 7));
    storage.Remove(kSlotsCate, 3);
    storage.SetName(kSlotsCate, 5, Str255::FromBytes("Autre"));
    storage.Write(kSlotsCate, 9, SlotsData(400, 99).data(), 400);
    ASSERT_TRUE(held.Holding());
    held.Release();
    inCommand = false;
    storage.ReadAgain();
    ExpectSlotsModel(storage, model, "read again");
    EXPECT_NE(storage.GetChangeStamp(kSlotsCate), stamp);

    SlotsAdd(storage, kSlotsMode, 8, "Ensuite", SlotsData(60, 8));
    model[{kSlotsMode, 8}] = {"Ensuite", SlotsData(60, 8)};
    storage.Remove(kSlotsCate, 4);
    model.erase({kSlotsCate, 4});
    ExpectSlotsModel(storage, model, "changed after");
    std::vector<uint8_t> bytes(size_t(file.GetLength()));
    int32_t read = int32_t(bytes.size());
    file.ReadAt(0, bytes.data(), read);
    EXPECT_EQ(StoredFormFault(bytes), "");
    CPStreamResourceStorage reopened(file);
    ExpectSlotsModel(reopened, model, "reopened");
}

namespace rsc_slots_test {

// Where a random change draws from: ids from `lowest` over `ids` values, and a record's size
// below `large` one time in four, else below `small`.
struct RandomSlotsRange {
    int lowest;
    uint32_t ids;
    uint32_t large;
    uint32_t small;
};

// The draws of a seeded random test: the same sequence for the same seed.
struct SlotsDraw {
    uint32_t state;
    uint32_t operator()(uint32_t range)
    {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % range;
    }
};

// One random change of three types' records, made through the storage and in the model: an add
// when the key is new, else a removal, a rewrite or a rename.
void RandomSlotsChange(CPStreamResourceStorage& storage, SlotsModel& model, SlotsDraw& next,
                       const RandomSlotsRange& range)
{
    const uint32_t& state = next.state;
    const uint32_t types[] = {kSlotsCate, kSlotsMode, kSlotsNote};
    const uint32_t type = types[next(3)];
    const auto id = static_cast<int16_t>(int(next(range.ids)) + range.lowest);
    if (id == 0)
        return;
    const auto key = std::make_pair(type, id);
    const Bytes data = SlotsData(next(4) == 0 ? next(range.large) : next(range.small), state);
    const std::string name = "Nom " + std::to_string(next(500));
    const auto found = model.find(key);
    if (found == model.end()) {
        SlotsAdd(storage, type, id, name, data);
        model[key] = {name, data};
    } else if (next(3) == 0) {
        storage.Remove(type, id);
        model.erase(found);
    } else if (next(3) != 0) {
        storage.Write(type, id, data.data(), uint32_t(data.size()));
        found->second.second = data;
    } else {
        storage.SetName(type, id, Str255::FromBytes(name));
        found->second.first = name;
    }
}

} // namespace rsc_slots_test

// Adds, removals, writes of every size and renames over three types, some files started in
// version 2: after every round the file is in the stored form and, reopened, holds exactly the
// model, and the changes go on through the reopened storage.
TEST_F(ResourceStorage, RandomChangesMatchAModelAfterEveryReopening)
{
    for (const uint32_t seed : TestSeeds({1, 2, 3, 20261217})) {
        SCOPED_TRACE(AnnouncedSeed(seed));
        SlotsDraw next{seed};
        SetStreamBytes(mStream, {});
        SlotsModel model;
        auto storage = std::make_unique<CPStreamResourceStorage>(mStream);
        for (int round = 0; round < 12; ++round) {
            for (int step = 0; step < 80; ++step)
                RandomSlotsChange(*storage, model, next, {-30, 120, 600, 80});
            storage.reset();
            ExpectStoredForm(mStream, "round " + std::to_string(round));
            // Odd seeds go on from version 2 once, as a file of an earlier version would.
            if (round == 2 && seed % 2 == 1)
                RewriteInSlotsForm(mStream);
            storage = std::make_unique<CPStreamResourceStorage>(mStream);
            ExpectSlotsModel(*storage, model, "round " + std::to_string(round));
            if (HasFatalFailure())
                return;
        }
        EXPECT_EQ(storage->GetVersion(), kResFileVersion);
    }
}

// The records a ".RSC" file's bytes name, read from its sorted index alone, with no storage; a
// file not in the stored form fails the test.
namespace rsc_slots_test {

SlotsModel RecordsTheFileNames(const Bytes& bytes, const std::string& when)
{
    SlotsModel records;
    const std::string fault = StoredFormFault(bytes);
    EXPECT_EQ(fault, "") << when;
    if (!fault.empty())
        return records;
    int32_t count = 0;
    std::memcpy(&count, bytes.data() + 8, 4);
    for (int32_t i = 0; i < count; ++i) {
        CPStreamResIndex entry;
        std::memcpy(&entry, bytes.data() + kResHeaderSize + kResIndexHeadSize + size_t(i) * sizeof entry, sizeof entry);
        if (entry.IsFree())
            continue;
        if (uint64_t(entry.offset) + entry.size > bytes.size()) {
            ADD_FAILURE() << when << ": record " << entry.id << " past the end";
            continue;
        }
        records[{entry.type, entry.id}] = {std::string(reinterpret_cast<const char*>(entry.name + 1), entry.name[0]),
                                           Bytes(bytes.begin() + entry.offset, bytes.begin() + entry.offset + entry.size)};
    }
    return records;
}

} // namespace rsc_slots_test

// A change writes every place of the sorted index that it touched or shifted, and a run all those
// of its changes at its end: after each change made alone, and after each run's end, the file's
// bytes alone hold every record. Records of three types are added before, among and after the
// others (shifting the entries behind them), removed (their entries join the free ones ahead of
// the records), rewritten smaller, larger or into a freed block, and renamed.
TEST_F(ResourceStorage, AfterEachChangeTheFileAloneHoldsEveryRecord)
{
    for (const uint32_t seed : TestSeeds({5, 6, 20261218})) {
        SCOPED_TRACE(AnnouncedSeed(seed));
        SlotsDraw next{seed};
        SetStreamBytes(mStream, {});
        SlotsModel model;
        CPStreamResourceStorage storage(mStream);
        const auto change = [&] { RandomSlotsChange(storage, model, next, {-40, 160, 400, 60}); };
        for (int block = 0; block < 40; ++block) {
            const std::string when = "block " + std::to_string(block);
            if (block % 4 == 3) {
                CPResourceChangeRun run(storage);
                for (int step = 0; step < 15; ++step)
                    change();
                run.End();
                ASSERT_EQ(RecordsTheFileNames(StreamBytes(mStream), when + ", run"), model) << when;
                continue;
            }
            for (int step = 0; step < 15; ++step) {
                change();
                ASSERT_EQ(RecordsTheFileNames(StreamBytes(mStream), when), model) << when << ", step " << step;
            }
        }
        // Small records added at the end, alone and in a run: each growth of the index moves the
        // lowest blocks, whose entries lie all over it.
        for (int16_t id = 300; id < 380; ++id) {
            if (id == 340) {
                CPResourceChangeRun run(storage);
                for (int16_t inRun = 340; inRun < 380; ++inRun) {
                    SlotsAdd(storage, kSlotsNote, inRun, "Petite", SlotsData(4, uint32_t(inRun)));
                    model[{kSlotsNote, inRun}] = {"Petite", SlotsData(4, uint32_t(inRun))};
                }
                run.End();
                ASSERT_EQ(RecordsTheFileNames(StreamBytes(mStream), "small adds, run"), model);
                break;
            }
            SlotsAdd(storage, kSlotsNote, id, "Petite", SlotsData(4, uint32_t(id)));
            model[{kSlotsNote, id}] = {"Petite", SlotsData(4, uint32_t(id))};
            ASSERT_EQ(RecordsTheFileNames(StreamBytes(mStream), "small adds"), model) << id;
        }
    }
}

// A run of changes outside a command (an import, a list's many records) against the write failing
// at each of its write points (a full disk from there on, one I/O error, a read-only file): every
// change that answered is in the file after the run's end, or none when the end raised; a change
// that raised is in neither; the file holds what memory holds, and no byte past what it names.
// A single change outside a run the same way: stored, or refused leaving the file byte for byte.
class ResourceStorageRun : public FileTestFolder {
protected:
    struct Fault {
        const char* what;
        uint32_t error;
        bool lasting;
        bool cuts; // a file that takes no write still gives room back
    };
    static constexpr Fault kFaults[] = {{"disk full", 112, true, true}, {"I/O error", 1117, false, true},
                                        {"read-only", 5, true, false}};

    // The file of 40 records; its bytes.
    std::string Prepare(SlotsModel& model)
    {
        std::filesystem::remove(Disk("Run.RSC"));
        CPFileStream file(File("Run", FourCharLo(".RSC")));
        file.Create(0, FourCharLo(".RSC"), false);
        file.Open(kPermissionReadWrite);
        CPStreamResourceStorage storage(file);
        model.clear();
        for (int16_t id = 1; id <= 40; ++id) {
            const std::string name = "R " + std::to_string(id);
            const uint32_t type = id % 4 == 0 ? kSlotsMode : kSlotsCate;
            SlotsAdd(storage, type, id, name, SlotsData(50, uint32_t(id)));
            model[{type, id}] = {name, SlotsData(50, uint32_t(id))};
        }
        return Contents("Run.RSC");
    }

    // The run's changes, each applied to the model when the storage takes it.
    static std::vector<std::function<void(CPStreamResourceStorage&, SlotsModel&)>> Changes()
    {
        std::vector<std::function<void(CPStreamResourceStorage&, SlotsModel&)>> changes;
        for (int16_t id = 41; id <= 60; ++id)
            changes.push_back([id](CPStreamResourceStorage& s, SlotsModel& m) {
                SlotsAdd(s, kSlotsCate, id, "N " + std::to_string(id), SlotsData(70, uint32_t(id)));
                m[{kSlotsCate, id}] = {"N " + std::to_string(id), SlotsData(70, uint32_t(id))};
            });
        for (const int16_t id : {1, 2, 5})
            changes.push_back([id](CPStreamResourceStorage& s, SlotsModel& m) {
                s.Write(kSlotsCate, id, SlotsData(30, 900).data(), 30);
                m[{kSlotsCate, id}].second = SlotsData(30, 900);
            });
        changes.push_back([](CPStreamResourceStorage& s, SlotsModel& m) {
            s.Write(kSlotsCate, 3, SlotsData(200, 901).data(), 200);
            m[{kSlotsCate, 3}].second = SlotsData(200, 901);
        });
        for (const int16_t id : {4, 8, 42})
            changes.push_back([id](CPStreamResourceStorage& s, SlotsModel& m) {
                s.Remove(id == 42 ? kSlotsCate : kSlotsMode, id);
                m.erase({id == 42 ? kSlotsCate : kSlotsMode, id});
            });
        changes.push_back([](CPStreamResourceStorage& s, SlotsModel& m) {
            SlotsAdd(s, kSlotsMode, 61, "Reprend", SlotsData(40, 61));
            m[{kSlotsMode, 61}] = {"Reprend", SlotsData(40, 61)};
        });
        changes.push_back([](CPStreamResourceStorage& s, SlotsModel& m) {
            s.SetName(kSlotsCate, 6, Str255::FromBytes("Renommée"));
            m[{kSlotsCate, 6}].first = "Renommée";
        });
        return changes;
    }

    // Runs the changes in one run with the faults installed; answers the points counted.
    // The faults' point `failAt` counts from the first write after the opening.
    long RunWith(port::WriteFaults& faults, SlotsModel& model, const std::string& before, const std::string& when,
                 bool cuts = true)
    {
        long counted = 0;
        {
        const long failAt = std::exchange(faults.failAt, 0);
        port::SetWriteFaults(&faults);
        CPFileStream file(File("Run", FourCharLo(".RSC")));
        file.Open(kPermissionReadWrite);
        CPStreamResourceStorage storage(file);
        SlotsModel taken = model;
        faults.counted = 0;
        faults.failAt = failAt;
        bool endFailed = false;
        {
            CPResourceChangeRun run(storage);
            for (const auto& change : Changes()) {
                try {
                    SlotsModel next = taken;
                    change(storage, next);
                    taken = std::move(next);
                } catch (...) {
                }
            }
            try {
                run.End();
            } catch (...) {
                endFailed = true;
            }
        }
        port::SetWriteFaults(nullptr);
        counted = faults.counted;
        // A journal whole at the end but refused in place holds the run: the next opening writes it.
        const bool journalLeft = endFailed && storage.Exists(kSlotsCate, 41);
        if (journalLeft) {
            model = taken;
            ExpectSlotsModel(storage, model, when + " (memory)");
        } else if (endFailed && cuts) {
            EXPECT_TRUE(Contents("Run.RSC") == before) << when << ": a run not written leaves the file as it was ("
                << Contents("Run.RSC").size() << " bytes, " << before.size() << " before)";
            ExpectSlotsModel(storage, model, when + " (memory)");
        } else if (!endFailed) {
            model = taken;
            ExpectSlotsModel(storage, model, when + " (memory)");
        }
        }
        CPFileStream again(File("Run", FourCharLo(".RSC")));
        again.Open(kPermissionReadWrite);
        CPStreamResourceStorage reopened(again);
        ExpectSlotsModel(reopened, model, when + " (file)");
        // No byte past the last block the index names.
        uint32_t end = reopened.GetDataStart();
        for (uint32_t slot = 1; slot <= reopened.GetIndex().GetCount(); ++slot) {
            CPStreamResIndex entry;
            reopened.GetIndex().GetItemAt(slot, entry);
            end = std::max(end, entry.offset + entry.capacity);
        }
        if (cuts) {
            EXPECT_EQ(again.GetLength(), int32_t(end)) << when << ": bytes nothing names";
        }
        return counted;
    }
};

TEST_F(ResourceStorageRun, EachChangeOfARunIsInTheFileAtItsEndOrRefusedAndNothingIsLeftBehind)
{
    SlotsModel model;
    port::WriteFaults none;
    const std::string before = Prepare(model);
    const long points = RunWith(none, model, before, "no fault");
    ASSERT_GT(points, 0);
    for (const Fault& fault : kFaults) {
        for (long n = 1; n <= points + 1; ++n) {
            const std::string when = std::string(fault.what) + " at write " + std::to_string(n);
            const std::string bytes = Prepare(model);
            port::WriteFaults faults;
            faults.failAt = n;
            faults.lasting = fault.lasting;
            faults.error = fault.error;
            RunWith(faults, model, bytes, when, fault.cuts);
        }
    }
}

TEST_F(ResourceStorageRun, ARefusedChangeOutsideARunLeavesTheFileByteForByte)
{
    SlotsModel model;
    for (const Fault& fault : kFaults) {
        for (const bool grows : {false, true}) {
            for (long n = 1; n <= 6; ++n) {
                const std::string when = std::string(fault.what) + (grows ? " add" : " rewrite") + " at write " +
                                         std::to_string(n);
                const std::string before = Prepare(model);
                port::WriteFaults faults;
                faults.lasting = fault.lasting;
                faults.error = fault.error;
                port::SetWriteFaults(&faults);
                CPFileStream file(File("Run", FourCharLo(".RSC")));
                file.Open(kPermissionReadWrite);
                CPStreamResourceStorage storage(file);
                faults.counted = 0;
                faults.failAt = n;
                bool refused = false;
                try {
                    if (grows)
                        SlotsAdd(storage, kSlotsNote, 7, "Note", SlotsData(120, 7));
                    else
                        storage.Write(kSlotsCate, 1, SlotsData(120, 7).data(), 120);
                } catch (...) {
                    refused = true;
                    // The refusal carries the system's cause, for the text that names the file.
                    EXPECT_EQ(CaughtWriteError(), fault.error) << when;
                }
                port::SetWriteFaults(nullptr);
                // Refused once its journal was whole: the change is held, for the next opening.
                const bool held = refused && (grows ? storage.Exists(kSlotsNote, 7)
                                                    : storage.GetSize(kSlotsCate, 1) == 120);
                if (refused && !held && fault.cuts) {
                    EXPECT_TRUE(Contents("Run.RSC") == before)
                        << when << " (" << Contents("Run.RSC").size() << " bytes, " << before.size() << " before)";
                    ExpectSlotsModel(storage, model, when);
                }
                if (held) {
                    try {
                        storage.Write(kSlotsCate, 2, SlotsData(10, 2).data(), 10);
                        ADD_FAILURE() << when << ": a change after a journal left is refused";
                    } catch (...) {
                        EXPECT_EQ(CaughtWriteError(), fault.error) << when << ": the later refusal's cause";
                    }
                    CPFileStream again(File("Run2", FourCharLo(".RSC")));
                    std::filesystem::copy_file(Disk("Run.RSC"), Disk("Run2.RSC"),
                                               std::filesystem::copy_options::overwrite_existing);
                    again.Open(kPermissionReadWrite);
                    CPStreamResourceStorage reopened(again);
                    EXPECT_EQ(grows ? reopened.Exists(kSlotsNote, 7) : reopened.GetSize(kSlotsCate, 1) == 120, true)
                        << when;
                }
            }
        }
    }
}

// The same changes as one whole change, the n-th write refused for every n: a refusal anywhere
// takes every change back, in memory and in the file; a journal whole at the end but refused in
// place keeps them all, read as made now and written by the next opening.
TEST_F(ResourceStorageRun, AWholeChangeIsInTheFileWholeOrNotAtAll)
{
    SlotsModel model;
    Prepare(model);
    const SlotsModel before = model;
    SlotsModel after = model;
    {
        CPFileStream file(File("Run", FourCharLo(".RSC")));
        file.Open(kPermissionReadWrite);
        CPStreamResourceStorage storage(file);
        for (const auto& change : Changes())
            change(storage, after);
    }
    for (const Fault& fault : kFaults) {
        for (long n = 1;; ++n) {
            const std::string when = std::string(fault.what) + " at write " + std::to_string(n);
            const std::string initial = Prepare(model);
            port::WriteFaults faults;
            faults.lasting = fault.lasting;
            faults.error = fault.error;
            port::SetWriteFaults(&faults);
            bool refused = false;
            {
                CPFileStream file(File("Run", FourCharLo(".RSC")));
                file.Open(kPermissionReadWrite);
                CPStreamResourceStorage storage(file);
                faults.counted = 0;
                faults.failAt = n;
                try {
                    CPResourceWholeChange whole(storage);
                    SlotsModel scratch = before;
                    for (const auto& change : Changes())
                        change(storage, scratch);
                    whole.End();
                } catch (...) {
                    refused = true;
                }
                port::SetWriteFaults(nullptr);
                const bool kept = !refused || storage.Exists(kSlotsCate, 41);
                model = kept ? after : before;
                ExpectSlotsModel(storage, model, when + " (memory)");
                if (!kept && fault.cuts) {
                    EXPECT_TRUE(Contents("Run.RSC") == initial) << when << ": the file as it was";
                }
            }
            CPFileStream again(File("Run", FourCharLo(".RSC")));
            again.Open(kPermissionReadWrite);
            CPStreamResourceStorage reopened(again);
            ExpectSlotsModel(reopened, model, when + " (file)");
            if (!refused)
                break;
        }
    }
}

namespace {

class HeardCodes : public CPListener {
public:
    void ListenToMessage(CPBroadcaster*, FourCharCode messageClass, int32_t message, void*) override
    {
        if (messageClass == kMsgClassResourceSet)
            codes.push_back(message);
    }
    std::vector<int32_t> codes;
};

// Whether the set lists the record, in its order as a window shows it.
bool Listed(CPResourceSet& set, int16_t id)
{
    for (int16_t position = 1; position <= set.Count(); ++position)
        if (set.IdAt(position, true) == id)
            return true;
    return false;
}

} // namespace

// A set's change its file refuses, the n-th write refused for every n: a change the storage kept
// for its next opening (its journal whole, its place refused) is made in the set too — there, and
// heard by the set's listeners, which show it — and read by the next opening; a change refused is
// neither. Before, a kept record added was missing from the set's order and no listener heard of
// it, so the window showed it as not made while the person read that it was kept.
TEST_F(ResourceStorageRun, ASetTakesAChangeItsStorageKeptAsMade)
{
    struct SetChange {
        const char* what;
        int32_t message;
        std::function<void(CPResourceSet&)> make;
        std::function<bool(CPResourceSet&)> made;
    };
    const Bytes grown = SlotsData(900, 9);
    const SetChange changes[] = {
        {"add", kMsgResourceAdded,
         [&](CPResourceSet& set) {
             Str255 name = Str255::FromBytes("Ajoutée");
             set.AddRecord(41, name, grown.data(), int32_t(grown.size()), nullptr);
         },
         [](CPResourceSet& set) { return Listed(set, 41); }},
        {"rewrite", kMsgResourceWritten,
         [&](CPResourceSet& set) { set.WriteRecord(1, grown.data(), int32_t(grown.size())); },
         [](CPResourceSet& set) { return set.GetSize(1) == 900; }},
        {"remove", kMsgResourceRemoved, [](CPResourceSet& set) { set.RemoveRecordById(1); },
         [](CPResourceSet& set) { return !Listed(set, 1); }},
    };
    for (const SetChange& change : changes)
        for (const Fault& fault : kFaults) {
            bool keptOnce = false;
            for (long n = 1;; ++n) {
                const std::string when = std::string(change.what) + ", " + fault.what + " at write " + std::to_string(n);
                SlotsModel model;
                Prepare(model);
                port::WriteFaults faults;
                faults.lasting = fault.lasting;
                faults.error = fault.error;
                bool refused = false, kept = false;
                // Installed before the file opens: a handle counts from its opening.
                port::SetWriteFaults(&faults);
                {
                    CPFileStream file(File("Run", FourCharLo(".RSC")));
                    file.Open(kPermissionReadWrite);
                    CPStreamResourceStorage storage(file);
                    CPSortedResourceSet set(storage, kSlotsCate, kVariableRecordSize);
                    HeardCodes heard;
                    set.AddListener(&heard);
                    faults.counted = 0;
                    faults.failAt = n;
                    try {
                        change.make(set);
                    } catch (const CPChangeKept&) {
                        refused = kept = true;
                    } catch (...) {
                        refused = true;
                    }
                    port::SetWriteFaults(nullptr);
                    keptOnce = keptOnce || kept;
                    const bool heardIt =
                        std::find(heard.codes.begin(), heard.codes.end(), change.message) != heard.codes.end();
                    EXPECT_EQ(change.made(set), !refused || kept) << when << " (the set)";
                    EXPECT_EQ(heardIt, !refused || kept) << when << " (its listeners)";
                    set.RemoveListener(&heard);
                }
                CPFileStream again(File("Run", FourCharLo(".RSC")));
                again.Open(kPermissionReadWrite);
                CPStreamResourceStorage reopened(again);
                CPSortedResourceSet set(reopened, kSlotsCate, kVariableRecordSize);
                EXPECT_EQ(change.made(set), !refused || kept) << when << " (the next opening)";
                if (!refused)
                    break;
            }
            // Each change meets a journal whole but refused in place at some write on a full disk.
            if (fault.error == 112) {
                EXPECT_TRUE(keptOnce) << change.what;
            }
        }
}

namespace {

constexpr int16_t kModesTreeOrder = 1015;

// The document's order set (HIER): several orders share it under one name each.
class OrderRecords : public CPResourceSet {
public:
    explicit OrderRecords(CPResourceStorage& storage) : CPResourceSet(storage, kOrderResourceType, -1) {}
    bool NamesMustBeUnique() override { return false; }
};

// A user order over the file's CATE records and a tree of its MODE records with the CATE records
// (a set of their own) filed under them, as a document's sets stand over its storage.
struct ArrangedSets {
    explicit ArrangedSets(CPResourceStorage& storage)
        : orders(storage), categories(storage, orders), filed(storage, kSlotsCate, kVariableRecordSize),
          modes(storage, kSlotsMode, orders, kModesTreeOrder, kVariableRecordSize)
    {
        modes.SetSubSet(&filed);
    }
    OrderRecords orders;
    RankedCategories categories;
    CPResourceSet filed;
    CPHierarchicResourceSet modes;
};

} // namespace

// An order the person arranges — a move, a sort, a sub-record filed under a record, a row moved
// in a tree, a span of moves — refused by its file at the n-th write for every n: the refusal
// reaches the caller; a refused order comes back as the file holds it, its listeners told; one
// the storage kept for its next opening shows as made; the next opening shows what the set
// showed. Before, every refusal of an order was swallowed: the set showed the move, the file held
// the former order, and nothing reached the person.
TEST_F(ResourceStorageRun, AnOrderItsFileRefusesComesBackOrIsKeptAndReachesTheCaller)
{
    struct Arranged {
        const char* what;
        bool tree;
        std::function<void(ArrangedSets&)> make;
    };
    const Arranged changes[] = {
        {"move", false, [](ArrangedSets& t) { t.categories.MoveRecord(5, 1); }},
        {"sort", false, [](ArrangedSets& t) { t.categories.Sort(); }},
        {"filed under a record", true, [](ArrangedSets& t) { ASSERT_TRUE(t.modes.MoveUnder(6, 8)); }},
        {"a record moved in the tree", true, [](ArrangedSets& t) { t.modes.MoveRecord(3, 1); }},
        {"a span of moves", false,
         [](ArrangedSets& t) {
             CPOrderChanges span(t.categories);
             t.categories.MoveRecord(5, 1);
             t.categories.MoveRecord(9, 2);
             span.End();
         }},
    };
    // The order records already stored (as any arranged before): a sort by rank differs.
    const auto arrangeWithRoom = [](ArrangedSets& t) {
        for (int16_t id = 1; id <= 40; ++id)
            if (t.categories.Exists(id)) {
                RankedCategory record;
                record.rank = int16_t(100 - id);
                t.categories.WriteRecord(id, &record, sizeof record);
            }
        t.categories.MoveRecord(2, 1);
        ASSERT_TRUE(t.modes.MoveUnder(1, 4));
    };
    for (const Arranged& change : changes)
        for (const Fault& fault : kFaults) {
            SlotsModel model;
            std::vector<int> before, after;
            {
                Prepare(model);
                CPFileStream file(File("Run", FourCharLo(".RSC")));
                file.Open(kPermissionReadWrite);
                CPStreamResourceStorage storage(file);
                ArrangedSets t(storage);
                arrangeWithRoom(t);
                CPResourceSet& set = change.tree ? static_cast<CPResourceSet&>(t.modes) : t.categories;
                before = ShownLines(set);
                change.make(t);
                after = ShownLines(set);
                ASSERT_NE(after, before) << change.what;
            }
            for (long n = 1;; ++n) {
                const std::string when =
                    std::string(change.what) + ", " + fault.what + " at write " + std::to_string(n);
                Prepare(model);
                std::vector<int> shown;
                bool refused = false;
                port::WriteFaults faults;
                faults.lasting = fault.lasting;
                faults.error = fault.error;
                // Installed before the file opens: a handle counts from its opening.
                port::SetWriteFaults(&faults);
                {
                    CPFileStream file(File("Run", FourCharLo(".RSC")));
                    file.Open(kPermissionReadWrite);
                    CPStreamResourceStorage storage(file);
                    ArrangedSets t(storage);
                    arrangeWithRoom(t);
                    CPResourceSet& set = change.tree ? static_cast<CPResourceSet&>(t.modes) : t.categories;
                    HeardCodes heard;
                    set.AddListener(&heard);
                    faults.counted = 0;
                    faults.failAt = n;
                    bool kept = false;
                    try {
                        change.make(t);
                    } catch (const CPChangeKept&) {
                        refused = kept = true;
                    } catch (...) {
                        refused = true;
                    }
                    port::SetWriteFaults(nullptr);
                    shown = ShownLines(set);
                    EXPECT_EQ(shown, refused && !kept ? before : after) << when << " (the set)";
                    if (refused && !kept) {
                        EXPECT_NE(std::find(heard.codes.begin(), heard.codes.end(), kMsgResourceSorted),
                                  heard.codes.end())
                            << when << " (its listeners)";
                    }
                    set.RemoveListener(&heard);
                    // The file as a kill leaves it: the sets' closing would store their orders.
                    std::filesystem::copy_file(Disk("Run.RSC"), Disk("Killed.RSC"),
                                               std::filesystem::copy_options::overwrite_existing);
                }
                CPFileStream again(File("Killed", FourCharLo(".RSC")));
                again.Open(kPermissionReadWrite);
                CPStreamResourceStorage reopened(again);
                ArrangedSets t(reopened);
                EXPECT_EQ(ShownLines(change.tree ? static_cast<CPResourceSet&>(t.modes) : t.categories),
                          shown)
                    << when << " (the next opening)";
                if (!refused)
                    break;
            }
        }
}
