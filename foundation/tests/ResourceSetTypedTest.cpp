#include "foundation/CPArray.h"
#include "foundation/CPHandleStream.h"
#include "foundation/CPResourceSetArray_T.h"
#include "foundation/CPResourceSet_T.h"
#include "foundation/CPStreamResourceStorage.h"
#include "foundation/MemoryHandles.h"
#include "foundation/Str255.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

#pragma pack(push, 1)
struct Category {
    static constexpr uint32_t kResourceType = FourCharLo("CATE");
    uint8_t bytes[38] = {};
};
struct Header {
    static constexpr uint32_t kResourceType = FourCharLo("FLTS");
    int32_t kind = 7;
    int16_t flags = 3;
};
struct WideHeader {
    static constexpr uint32_t kResourceType = FourCharLo("WIDE");
    uint8_t bytes[300] = {};
};
#pragma pack(pop)
static_assert(sizeof(Category) == 38);

class TypedResourceSet : public ::testing::Test {
protected:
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
    set.AddRecord(1, name, ten, 10, nullptr); // only the ten bytes given are taken
    EXPECT_EQ(set.GetSize(1), 38u);
    Category record;
    set.ReadRecord(1, record);
    EXPECT_EQ(record.bytes[9], 0xAB);
    EXPECT_EQ(record.bytes[10], 0);

    Category buffer;
    std::memset(buffer.bytes, 0xFF, sizeof buffer.bytes);
    CPResourceSet& untyped = set;
    untyped.ReadRecord(1, &buffer, 4);
    EXPECT_EQ(buffer.bytes[9], 0xAB); // the size of the record, whatever the buffer size says
    EXPECT_EQ(buffer.bytes[37], 0);

    int16_t id = 0;
    Str255 untitled = Str255::FromBytes("Nouvelle");
    EXPECT_FALSE(set.CreateRecord(id, untitled, nullptr));
    EXPECT_EQ(set.Count(), 1);
}

TEST_F(TypedResourceSet, MergedShortRecordsArePaddedWithTheDefault)
{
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
    EXPECT_TRUE(set.WriteArray(1, Str255::FromBytes("Vide"), items));
    EXPECT_EQ(set.GetSize(1), sizeof(Header) + 2); // default header, zero count
    Header header;
    header.kind = 0;
    set.ReadRecord(1, header);
    EXPECT_EQ(header.kind, 7);
    EXPECT_TRUE(set.ReadArray(1, items));
    EXPECT_EQ(items.GetCount(), 0u);

    Str255 name = Str255::FromBytes("Seul");
    Header only;
    only.kind = 11;
    set.AddRecord(2, name, only, nullptr); // header without items
    EXPECT_TRUE(set.ReadArray(2, items));
    EXPECT_EQ(items.GetCount(), 0u);
    EXPECT_FALSE(set.ReadArray(3, items));

    items.AppendItem(100);
    items.AppendItem(200);
    EXPECT_TRUE(set.WriteArray(2, Str255::FromBytes("Deux"), items));
    EXPECT_EQ(set.GetSize(2), sizeof(Header) + 2 + 8);

    // Replacing the header keeps the items.
    Header changed;
    changed.kind = 99;
    set.WriteRecord(2, changed);
    Header readHeader;
    CPArray_T<int32_t> readItems;
    ASSERT_TRUE(set.ReadRecordIfExists(2, readHeader, readItems));
    EXPECT_EQ(readHeader.kind, 99);
    ASSERT_EQ(readItems.GetCount(), 2u);
    EXPECT_EQ(readItems.GetItem(2), 200);
    Str255 read;
    EXPECT_EQ(set.GetName(2, read).View(), "Deux");
}

TEST_F(TypedResourceSet, ShortArrayRecordsAreReadWithinTheCallersBlock)
{
    // A record shorter than a header, as a damaged or foreign file may hold: callers size their
    // block by the stored size.
    const uint8_t two[2] = {0x21, 0x22};
    mStorage.Add(WideHeader::kResourceType, 1, Str255::FromBytes("Court"), two, 2, nullptr);
    CPResourceSetArray_T<WideHeader, int32_t> set(mStorage);

    Handle handle = nullptr;
    ASSERT_TRUE(set.ReadRecordToHandle(1, handle));
    CPStackHandle owner(handle);
    ASSERT_EQ(GetHandleSize(handle), 2u);
    EXPECT_EQ(HandleLock(handle).GetData()[1], 0x22);

    CPResourceSet copy(mStorage, FourCharLo("COPY"), kVariableRecordSize);
    EXPECT_TRUE(set.CopyRecordTo(1, copy));
    EXPECT_EQ(copy.GetSize(1), 2u);
}

TEST_F(TypedResourceSet, ArrayStoresAnswerFalseWhenTheStorageRefuses)
{
    CPHandleStream newer(true, true);
    const uint8_t version2[16] = {2, 0, 0, 0, 16, 0, 0, 0, 0, 0, 0, 0, 136, 0, 0, 0};
    newer.WriteBytes(version2, sizeof version2);
    CPStreamResourceStorage readOnly(newer);
    CPResourceSetArray_T<Header, int32_t> set(readOnly);
    CPArray_T<int32_t> items;
    EXPECT_FALSE(set.StoreRecord(1, Str255::FromBytes("A"), Header{}, items));
    EXPECT_FALSE(set.WriteArray(1, Str255::FromBytes("A"), items));
}

} // namespace
