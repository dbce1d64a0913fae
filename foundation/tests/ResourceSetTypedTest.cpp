/*
 * Runs fixed-size typed records and header-plus-items records through an in-memory stream storage,
 * checking both what the sets return and the bytes the storage keeps. The sets share the fixture's
 * storage and are told apart by resource type, so the same id can be used under several types.
 * Many checks write through one route (typed, base-class, handle or stream form) and read back
 * through another or straight from the storage, so a conversion that loses padding, the item count
 * or items shows up. Refusal is tested with a second storage built over a stream that already
 * holds a header.
 */
#include "foundation/CPArray.h"
#include "foundation/CPHandleStream.h"
#include "foundation/CPResourceSetArray_T.h"
#include "foundation/CPResourceSet_T.h"
#include "foundation/CPStreamResourceStorage.h"
#include "foundation/MemoryHandles.h"
#include "foundation/Str255.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

#pragma pack(push, 1)
// The zeroed default matters: these zeros are what a shorter block is completed with when it is
// stored as a Category.
struct Category {
    static constexpr uint32_t kResourceType = FourCharLo("CATE");
    uint8_t bytes[38] = {};
};
// Packing makes this 6 bytes; natural alignment would pad it to 8 and shift the item count that
// follows it in a record. The nonzero defaults make a default header recognisable once it is
// stored.
struct Header {
    static constexpr uint32_t kResourceType = FourCharLo("FLTS");
    int32_t kind = 7;
    int16_t flags = 3;
};
// Far longer than the two-byte record stored under its type below, so code that assumed a full
// header would overrun the caller's block.
struct WideHeader {
    static constexpr uint32_t kResourceType = FourCharLo("WIDE");
    uint8_t bytes[300] = {};
};
#pragma pack(pop)
static_assert(sizeof(Category) == 38);

// The test framework builds a new fixture for each test, so records and ids never carry over from
// one to the next.
class TypedResourceSet : public ::testing::Test {
protected:
    // Must stay declared before mStorage, which is constructed over it and is destroyed first.
    CPHandleStream mFile{true, true};
    CPStreamResourceStorage mStorage{mFile};
};

TEST_F(TypedResourceSet, UntypedEntryPointsWorkOnWholeRecords)
{
    CPResourceSet_T<Category> set(mStorage);
    EXPECT_EQ(set.GetRecordSize(), 38);
    uint8_t ten[10];
    std::memset(ten, 0xAB, sizeof ten);
    Str255 name = Str255::FromBytes("A");
    // The record still takes its full 38 bytes: 10 from the caller and 28 zeros, hence 0xAB at
    // index 9 and 0 at index 10.
    set.AddRecord(1, name, ten, 10, nullptr); // only the ten bytes given are taken
    EXPECT_EQ(set.GetSize(1), 38u);
    Category record;
    set.ReadRecord(1, record);
    EXPECT_EQ(record.bytes[9], 0xAB);
    EXPECT_EQ(record.bytes[10], 0);

    Category buffer;
    // Filling with 0xFF first means the 0 found at index 37 can only have been copied from the
    // record.
    std::memset(buffer.bytes, 0xFF, sizeof buffer.bytes);
    CPResourceSet& untyped = set;
    // The size passed is 4, yet 38 bytes are written, so on a fixed-size set the buffer must hold
    // a whole record.
    untyped.ReadRecord(1, &buffer, 4);
    EXPECT_EQ(buffer.bytes[9], 0xAB); // the size of the record, whatever the buffer size says
    EXPECT_EQ(buffer.bytes[37], 0);

    int16_t id = 0;
    Str255 untitled = Str255::FromBytes("Nouvelle");
    // Besides answering false, the call must leave nothing behind: the count stays at the one
    // record added above.
    EXPECT_FALSE(set.CreateRecord(id, untitled, nullptr));
    EXPECT_EQ(set.Count(), 1);
}

TEST_F(TypedResourceSet, MergedShortRecordsArePaddedWithTheDefault)
{
    // A variable-size source keeps the record at 3 bytes, so the padding to 38 has to happen
    // during the copy. Its own type also lets id 4 exist in both sets over one storage.
    CPResourceSet source(mStorage, FourCharLo("TEMP"), kVariableRecordSize);
    Str255 name = Str255::FromBytes("Court");
    const uint8_t three[3] = {1, 2, 3};
    source.AddRecord(4, name, three, 3, nullptr);
    CPResourceSet_T<Category> target(mStorage);
    EXPECT_TRUE(source.CopyInto(target));
    Category record;
    ASSERT_TRUE(target.ReadRecordIfExists(4, record));
    EXPECT_EQ(record.bytes[2], 3);
    EXPECT_EQ(record.bytes[3], 0);
    EXPECT_EQ(target.GetSize(4), 38u);
}

TEST_F(TypedResourceSet, ArrayRecordsHoldHeaderCountAndItems)
{
    CPResourceSetArray_T<Header, int32_t> set(mStorage);
    EXPECT_EQ(set.GetRecordSize(), kVariableRecordSize);

    CPArray_T<int32_t> items;
    // No record 1 exists yet, so writing an array creates it with a default Header: 6 header bytes
    // plus a 2-byte count, 8 in all.
    EXPECT_TRUE(set.WriteArray(1, Str255::FromBytes("Vide"), items));
    EXPECT_EQ(set.GetSize(1), sizeof(Header) + 2); // default header, zero count
    Header header;
    // Cleared so that the 7 read back must come from the stored record and not from this
    // variable's own default.
    header.kind = 0;
    set.ReadRecord(1, header);
    EXPECT_EQ(+header.kind, 7);
    EXPECT_TRUE(set.ReadArray(1, items));
    EXPECT_EQ(items.GetCount(), 0u);

    Str255 name = Str255::FromBytes("Seul");
    Header only;
    only.kind = 11;
    set.AddRecord(2, name, only, nullptr); // header without items
    EXPECT_TRUE(set.ReadArray(2, items));
    EXPECT_EQ(items.GetCount(), 0u);
    // A missing record answers false, whereas record 2, present but without items, answers true
    // with an empty array.
    EXPECT_FALSE(set.ReadArray(3, items));

    items.AppendItem(100);
    items.AppendItem(200);
    // Writing to an existing id replaces both items and name: the record becomes 6 + 2 + 2 * 4 =
    // 16 bytes, and "Seul" becomes "Deux".
    EXPECT_TRUE(set.WriteArray(2, Str255::FromBytes("Deux"), items));
    EXPECT_EQ(set.GetSize(2), sizeof(Header) + 2 + 8);

    // Replacing the header keeps the items.
    Header changed;
    changed.kind = 99;
    set.WriteRecord(2, changed);
    Header readHeader;
    CPArray_T<int32_t> readItems;
    ASSERT_TRUE(set.ReadRecordIfExists(2, readHeader, readItems));
    EXPECT_EQ(+readHeader.kind, 99);
    ASSERT_EQ(readItems.GetCount(), 2u);
    // Items are numbered from 1, so item 2 is the last of the two.
    EXPECT_EQ(readItems.GetItem(2), 200);
    Str255 read;
    EXPECT_EQ(set.GetName(2, read).View(), "Deux");
}

TEST_F(TypedResourceSet, ShortArrayRecordsAreReadWithinTheCallersBlock)
{
    // A record shorter than a header, as a damaged or foreign file may hold: callers size their
    // block by the stored size.
    const uint8_t two[2] = {0x21, 0x22};
    // Added through the storage itself, not through a set, so the two bytes are kept under the
    // type without any typed handling.
    mStorage.Add(WideHeader::kResourceType, 1, Str255::FromBytes("Court"), two, 2, nullptr);
    CPResourceSetArray_T<WideHeader, int32_t> set(mStorage);

    Handle handle = nullptr;
    ASSERT_TRUE(set.ReadRecordToHandle(1, handle));
    CPStackHandle owner(handle);
    // The handle has the stored size, 2, and not the 300 bytes of a WideHeader; nothing may be
    // written past those two bytes.
    ASSERT_EQ(GetHandleSize(handle), 2u);
    EXPECT_EQ(HandleLock(handle).GetData()[1], 0x22);

    // The target is variable-size too, so the copy stays at 2 bytes instead of being filled up to
    // a header.
    CPResourceSet copy(mStorage, FourCharLo("COPY"), kVariableRecordSize);
    EXPECT_TRUE(set.CopyRecordTo(1, copy));
    EXPECT_EQ(copy.GetSize(1), 2u);
}

TEST_F(TypedResourceSet, ArrayStoresAnswerFalseWhenTheStorageRefuses)
{
    CPHandleStream newer(true, true);
    const uint8_t version3[16] = {3, 0, 0, 0, 16, 0, 0, 0, 0, 0, 0, 0, 136, 0, 0, 0};
    // Written before the storage is constructed, so that the storage finds an existing header and
    // not an empty stream.
    newer.WriteBytes(version3, sizeof version3);
    CPStreamResourceStorage readOnly(newer);
    CPResourceSetArray_T<Header, int32_t> set(readOnly);
    CPArray_T<int32_t> items;
    // Refusal has to come back as false; an exception escaping from either call would fail the
    // test.
    EXPECT_FALSE(set.StoreRecord(1, Str255::FromBytes("A"), Header{}, items));
    EXPECT_FALSE(set.WriteArray(1, Str255::FromBytes("A"), items));
}

// The bytes a storage holds for a record, as the file keeps them.
Bytes StoredBytes(CPResourceStorage& storage, uint32_t type, int16_t id)
{
    // The size is asked for first so the buffer fits the record exactly. Reading from the storage
    // avoids any interpretation by a typed set, which makes the results comparable byte for byte.
    Bytes bytes(storage.GetSize(type, id));
    storage.Read(type, id, bytes.data(), static_cast<uint32_t>(bytes.size()));
    return bytes;
}

using HeaderSet = CPResourceSetArray_T<Header, int32_t>;

// Three records of header + items: two items, none, and a header stored alone.
void FillArraySet(HeaderSet& set)
{
    CPArray_T<int32_t> items;
    items.AppendItem(100);
    items.AppendItem(-200);
    Header header;
    header.kind = 41;
    Str255 name = Str255::FromBytes("Deux");
    set.AddRecord(1, name, header, items, nullptr);
    name = Str255::FromBytes("Vide");
    // An explicit empty array, unlike record 3 below, which goes through the overload that takes
    // no array; both kinds have to survive copying.
    set.AddRecord(2, name, Header{}, CPArray_T<int32_t>{}, nullptr);
    name = Str255::FromBytes("Seul");
    set.AddRecord(3, name, header, nullptr);
}

TEST_F(TypedResourceSet, ArrayRecordsTravelWholeThroughEveryUntypedPath)
{
    HeaderSet source(mStorage);
    FillArraySet(source);
    struct Path {
        const char* name;
        std::function<bool(HeaderSet&, HeaderSet&)> copy;
    };
    const Path paths[] = {
        {"CopyInto", [](HeaderSet& from, HeaderSet& to) { return from.CopyInto(to); }},
        {"CopyRecordTo",
         [](HeaderSet& from, HeaderSet& to) {
             return from.CopyRecordTo(1, to) && from.CopyRecordTo(2, to) && from.CopyRecordTo(3, to);
         }},
        {"stream form",
         [](HeaderSet& from, HeaderSet& to) {
             CPHandleStream form(true, true);
             from.WriteTo(form);
             // Writing leaves the position at the end of the form, so without this seek the read
             // would start after the data.
             form.Seek(0, kSeekFromStart);
             to.ReadFrom(form);
             // Nothing is reported here; a failed transfer shows in the count and byte comparisons
             // below.
             return true;
         }},
        {"handles",
         [](HeaderSet& from, HeaderSet& to) {
             bool stored = true;
             for (int16_t id = 1; id <= 3; ++id) {
                 Handle handle = nullptr;
                 // Once a step fails, the short circuit skips the later reads and stores, and the
                 // handle stays null for those ids.
                 stored = stored && from.ReadRecordToHandle(id, handle);
                 CPStackHandle owner(handle);
                 Str255 name;
                 stored = stored && to.StoreRecordFromHandle(id, from.GetName(id, name), handle);
             }
             return stored;
         }},
    };
    for (const Path& path : paths) {
        SCOPED_TRACE(path.name);
        // Each path gets an empty storage of its own; over mStorage the target would share type
        // and ids with the source and pass without copying anything.
        CPHandleStream file(true, true);
        CPStreamResourceStorage storage(file);
        HeaderSet target(storage);
        ASSERT_TRUE(path.copy(source, target));
        ASSERT_EQ(target.Count(), 3);
        for (int16_t id = 1; id <= 3; ++id) {
            EXPECT_EQ(StoredBytes(storage, Header::kResourceType, id),
                      StoredBytes(mStorage, Header::kResourceType, id))
                << "record " << id;
        }
        Header header;
        CPArray_T<int32_t> items;
        ASSERT_TRUE(target.ReadRecordIfExists(1, header, items));
        EXPECT_EQ(+header.kind, 41);
        ASSERT_EQ(items.GetCount(), 2u);
        EXPECT_EQ(items.GetItem(2), -200);
    }
}

TEST_F(TypedResourceSet, ArrayRecordBlocksThroughTheUntypedEntryPoints)
{
    HeaderSet set(mStorage);
    FillArraySet(set);
    CPResourceSet& untyped = set;
    const Bytes whole = StoredBytes(mStorage, Header::kResourceType, 1);

    // A buffer larger than the header receives the items; size -1 reads the header alone.
    Bytes buffer(whole.size() + 4, 0xEE);
    untyped.ReadRecord(1, buffer.data(), static_cast<int32_t>(buffer.size()));
    EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + static_cast<long>(whole.size())), whole);
    EXPECT_EQ(buffer.back(), 0xEE);
    Bytes headerOnly(whole.size(), 0xEE);
    untyped.ReadRecord(1, headerOnly.data(), kRecordSizeDefault);
    // Index 6 is the first byte after the header; it is untouched, so no part of the count was
    // copied.
    EXPECT_EQ(headerOnly[sizeof(Header)], 0xEE);

    // A whole block replaces header and items; a header-sized one keeps the items.
    untyped.WriteRecord(2, whole.data(), static_cast<int32_t>(whole.size()));
    EXPECT_EQ(StoredBytes(mStorage, Header::kResourceType, 2), whole);
    Header header;
    header.kind = 5;
    untyped.WriteRecord(2, &header, sizeof header);
    // Only the first 6 of the 16 bytes change; the count and both items stay those of the whole
    // block written before.
    Bytes expected = whole;
    std::memcpy(expected.data(), &header, sizeof header);
    EXPECT_EQ(StoredBytes(mStorage, Header::kResourceType, 2), expected);

    // A block whose item part is no item list is kept as given, not cut to its header.
    Bytes odd(sizeof(Header) + 3, 0x5A);
    Str255 name = Str255::FromBytes("Bizarre");
    untyped.AddRecord(9, name, odd.data(), static_cast<int32_t>(odd.size()), nullptr);
    EXPECT_EQ(StoredBytes(mStorage, Header::kResourceType, 9), odd);
}

TEST_F(TypedResourceSet, CopyIntoASetThatRefusesChangesAnswersFalse)
{
    HeaderSet source(mStorage);
    FillArraySet(source);
    CPHandleStream newer(true, true);
    const uint8_t version3[16] = {3, 0, 0, 0, 16, 0, 0, 0, 0, 0, 0, 0, 136, 0, 0, 0};
    newer.WriteBytes(version3, sizeof version3);
    CPStreamResourceStorage readOnly(newer);
    HeaderSet typedTarget(readOnly);
    CPResourceSet plainTarget(readOnly, FourCharLo("PLAI"), kVariableRecordSize);

    EXPECT_FALSE(source.CopyInto(typedTarget));
    EXPECT_FALSE(source.CopyInto(plainTarget));
    // A refused copy must not leave some of the three records behind.
    EXPECT_EQ(typedTarget.Count(), 0);
    EXPECT_FALSE(source.CopyRecordTo(1, typedTarget));
}

// Sets whose edit hook changes the record and its name, as an edit dialog would.
class EditingSet : public CPResourceSet {
public:
    using CPResourceSet::CPResourceSet;
    // Data and name are changed before the answer is given, even when it is a refusal. The last
    // byte is the one altered, which shows that the size passed covers the whole record and
    // requires it to be at least 1.
    bool EditRecord(Str255& name, void* data, int32_t size) override
    {
        static_cast<uint8_t*>(data)[size - 1] = 0x77;
        name = Str255::FromBytes("Modifié");
        return mAccept;
    }
    bool mAccept = true;
};

// Overriding one EditRecord hides the inherited overloads of that name, so the using-declaration
// brings them back into view.
class EditingCategorySet : public CPResourceSet_T<Category> {
public:
    using CPResourceSet_T<Category>::CPResourceSet_T;
    using CPResourceSet_T<Category>::EditRecord;
    bool EditRecord(Str255& name, Category& record) override
    {
        record.bytes[0] = 0x66;
        name = Str255::FromBytes("Modifiée");
        return mAccept;
    }
    bool mAccept = true;
};

class EditingHeaderSet : public HeaderSet {
public:
    using HeaderSet::EditRecord;
    using HeaderSet::HeaderSet;
    // The hook receives the header alone, so keeping the items is up to the set that calls it.
    bool EditRecord(Str255& name, Header& header) override
    {
        header.kind = 55;
        name = Str255::FromBytes("Changé");
        return true;
    }
};

TEST_F(TypedResourceSet, ModifyRecordWritesTheEditedRecordAndName)
{
    EditingSet plain(mStorage, FourCharLo("PLAI"), 6);
    const uint8_t six[6] = {1, 2, 3, 4, 5, 6};
    Str255 name = Str255::FromBytes("Six");
    plain.AddRecord(4, name, six, 6, nullptr);
    Str255 edited;
    int16_t position = 0;
    ASSERT_TRUE(plain.ModifyRecord(4, edited, &position));
    // Positions count from 1, and this is the only record of its type. The calls below pass null
    // where the position is not wanted.
    EXPECT_EQ(position, 1);
    // The parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(StoredBytes(mStorage, FourCharLo("PLAI"), 4), (Bytes{1, 2, 3, 4, 5, 0x77}));
    EXPECT_EQ(plain.GetName(4, name).View(), "Modifié");
    plain.mAccept = false;
    EXPECT_FALSE(plain.ModifyRecord(4, edited, nullptr));
    EXPECT_FALSE(plain.ModifyRecord(5, edited, nullptr));

    EditingCategorySet typed(mStorage);
    Category record;
    // Marks the byte farthest from the one the hook changes, so the checks on bytes 0 and 37 show
    // the edit and the untouched remainder together.
    record.bytes[37] = 9;
    name = Str255::FromBytes("Cat");
    typed.AddRecord(2, name, record, nullptr);
    ASSERT_TRUE(typed.ModifyRecord(2, edited, nullptr));
    typed.ReadRecord(2, record);
    EXPECT_EQ(record.bytes[0], 0x66);
    EXPECT_EQ(record.bytes[37], 9);
    EXPECT_EQ(typed.GetName(2, name).View(), "Modifiée");
    typed.mAccept = false;
    EXPECT_FALSE(typed.ModifyRecord(2, edited, nullptr));

    // Modifying an array record edits its header and keeps its items.
    EditingHeaderSet withItems(mStorage);
    FillArraySet(withItems);
    ASSERT_TRUE(withItems.ModifyRecord(1, edited, nullptr));
    Header header;
    CPArray_T<int32_t> items;
    withItems.ReadRecord(1, header, items);
    // The unary plus passes a copy of the value, so the macro binds no reference to a member of a
    // packed struct.
    EXPECT_EQ(+header.kind, 55);
    EXPECT_EQ(items.GetCount(), 2u);
}

} // namespace
