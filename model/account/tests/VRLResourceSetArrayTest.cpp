/*
 * Checks how a resource set stores a fixed header followed by a counted array of items, mostly by
 * comparing what the typed methods return with the raw bytes in storage. A record is either the
 * 20-byte header alone, or that header, a two-byte count and 84 bytes per item. The fixture stacks
 * a set on a storage on an in-memory stream, and filler bytes show which header or item a stored
 * byte came from. The last test uses the hierarchical variant, whose sorted order must outlive the
 * set object.
 */
#include "model/account/VRLHierResourceSetArray_T.h"
#include "model/account/VRLResourceSetArray_T.h"

#include "foundation/CPHandleStream.h"
#include "foundation/CPStreamResourceStorage.h"
#include "foundation/Str255.h"
#include "foundation/tests/ErrorCapture.h"
#include "model/account/AccountRecords.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The first set and the reopened one must be given the same id, or the second would not find the
// order saved by the first.
constexpr int16_t kBudgetOrderId = 1003;

// All bytes hold `fill`, so a single byte is enough to recognise the item.
PosteExtraItem Item(uint8_t fill)
{
    PosteExtraItem item;
    std::memset(item.bytes, fill, sizeof item.bytes);
    return item;
}

PosteExtra Header(uint8_t fill)
{
    PosteExtra header;
    std::memset(header.bytes, fill, sizeof header.bytes);
    return header;
}

class ItemArraySet : public ::testing::Test {
protected:
    // Reads through the storage and not through the set, so the tests see the layout itself.
    std::vector<uint8_t> Stored(int16_t id)
    {
        std::vector<uint8_t> bytes(mStorage.GetSize(mSet.GetStorageType(), id));
        mStorage.Read(mSet.GetStorageType(), id, bytes.data(), static_cast<uint32_t>(bytes.size()));
        return bytes;
    }
    std::string NameOf(int16_t id)
    {
        Str255 name;
        return mSet.GetName(id, name).ToUtf8();
    }
    // Stores header bytes of 9 and items filled with 1 and 2: 20 + 2 + 2 * 84 = 190 bytes.
    void AddWithTwoItems(int16_t id, const char* name)
    {
        CPArray_T<PosteExtraItem> items;
        items.AppendItem(Item(1));
        items.AppendItem(Item(2));
        Str255 text = Str255::FromUtf8(name);
        mSet.AddRecordWithItems(id, text, Header(9), items, nullptr);
    }

    // Keep this order: the storage is built on the stream, and the set on the storage.
    CPHandleStream mFile{true, true};
    CPStreamResourceStorage mStorage{mFile};
    VRLResourceSetArray_T<PosteExtra, PosteExtraItem> mSet{mStorage};
};

} // namespace

TEST_F(ItemArraySet, HeaderOnlyRecordReadsNoItemsAndLaterItemsKeepItsHeader)
{
    Str255 name = Str255::FromUtf8("Loyer");
    mSet.AddRecord(5, name, Header(7), nullptr);
    // Without an array there is not even a count, so the record is 20 bytes long.
    EXPECT_EQ(Stored(5).size(), sizeof(PosteExtra));

    CPArray_T<PosteExtraItem> items;
    // Put there to show that `ReadArray` empties the array even when the record has no items.
    items.AppendItem(Item(3));
    EXPECT_TRUE(mSet.ReadArray(5, items));
    EXPECT_EQ(items.GetCount(), 0u);

    items.AppendItem(Item(4));
    ASSERT_TRUE(mSet.WriteArray(5, name, items));
    const std::vector<uint8_t> stored = Stored(5);
    ASSERT_EQ(stored.size(), 20u + 2u + 84u);
    EXPECT_EQ(stored[0], 7);
    EXPECT_EQ(stored[19], 7);
    // The count takes bytes 20 and 21, low byte first, so one item reads 1, 0. The item itself
    // starts at byte 22.
    EXPECT_EQ(stored[20], 1);
    EXPECT_EQ(stored[21], 0);
    EXPECT_EQ(stored[22], 4);

    CPArray_T<PosteExtraItem> missing;
    missing.AppendItem(Item(1));
    // A missing record is reported by false, not by an exception, and the array is emptied all the
    // same.
    EXPECT_FALSE(mSet.ReadArray(6, missing));
    EXPECT_EQ(missing.GetCount(), 0u);
}

TEST_F(ItemArraySet, TypedWriteKeepsTheItemsByteForByte)
{
    AddWithTwoItems(3, "Courses");
    const std::vector<uint8_t> before = Stored(3);
    // The typed write replaces the first 20 bytes only. Count and items behind them must survive,
    // or editing a header would lose its lines.
    mSet.WriteRecord(3, Header(0x42));
    const std::vector<uint8_t> after = Stored(3);
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after[0], 0x42);
    EXPECT_TRUE(std::equal(before.begin() + 20, before.end(), after.begin() + 20));

    PosteExtra header;
    mSet.ReadRecord(3, header);
    EXPECT_EQ(header.bytes[5], 0x42);
}

TEST_F(ItemArraySet, EmptyArrayIsTheHeaderAndAZeroCount)
{
    Str255 name = Str255::FromUtf8("Vide");
    // Record 8 does not exist yet, so the store creates it. An empty array still writes its count,
    // giving 22 bytes where a header alone takes 20.
    ASSERT_TRUE(mSet.StoreRecordWithItems(8, name, Header(1), CPArray_T<PosteExtraItem>{}));
    const std::vector<uint8_t> stored = Stored(8);
    ASSERT_EQ(stored.size(), 22u);
    EXPECT_EQ(stored[20], 0);
    EXPECT_EQ(stored[21], 0);
    CPArray_T<PosteExtraItem> items;
    EXPECT_TRUE(mSet.ReadArray(8, items));
    EXPECT_EQ(items.GetCount(), 0u);
}

TEST_F(ItemArraySet, StoreWithItemsRenamesOnlyForAnotherName)
{
    AddWithTwoItems(4, "Budget");
    CPArray_T<PosteExtraItem> one;
    one.AppendItem(Item(6));
    // Names are compared without regard to case, so "BUDGET" leaves "Budget" in place, while
    // header and items are replaced: two items become one.
    ASSERT_TRUE(mSet.StoreRecordWithItems(4, Str255::FromUtf8("BUDGET"), Header(2), one));
    EXPECT_EQ(NameOf(4), "Budget");
    EXPECT_EQ(Stored(4).size(), 20u + 2u + 84u);

    ASSERT_TRUE(mSet.StoreRecordWithItems(4, Str255::FromUtf8("Épargne"), Header(2), one));
    EXPECT_EQ(NameOf(4), "Épargne");
    // The array store always passes its name on.
    ASSERT_TRUE(mSet.WriteArray(4, Str255::FromUtf8("Vacances"), one));
    EXPECT_EQ(NameOf(4), "Vacances");
}

TEST_F(ItemArraySet, ReadWithItemsAppendsWhileReadArrayEmptiesFirst)
{
    AddWithTwoItems(2, "Santé");
    CPArray_T<PosteExtraItem> items;
    PosteExtra header;
    mSet.ReadRecordWithItems(2, header, items);
    // A second read adds the same two items again, giving four. Items are numbered from 1, so item
    // 4 is the second stored item, filled with 2.
    mSet.ReadRecordWithItems(2, header, items);
    ASSERT_EQ(items.GetCount(), 4u);
    EXPECT_EQ(items.GetItem(4).bytes[0], 2);
    EXPECT_EQ(header.bytes[0], 9);

    EXPECT_TRUE(mSet.ReadArray(2, items));
    EXPECT_EQ(items.GetCount(), 2u);

    // Neither id 0 nor an absent id raises an error, and the items already read stay as they were.
    EXPECT_FALSE(mSet.ReadRecordWithItemsIfExists(0, header, items));
    EXPECT_FALSE(mSet.ReadRecordWithItemsIfExists(77, header, items));
    EXPECT_EQ(items.GetCount(), 2u);
    EXPECT_TRUE(mSet.ReadRecordWithItemsIfExists(2, header, items));
    EXPECT_EQ(items.GetCount(), 4u);
}

TEST_F(ItemArraySet, CountThatDoesNotFitTheRecordAppendsNothing)
{
    AddWithTwoItems(2, "Loisirs");
    // Count 5 with two items behind it.
    std::vector<uint8_t> bytes = Stored(2);
    // Changes the low byte of the count: five items would need 420 bytes, but only 168 follow.
    bytes[20] = 5;
    mStorage.Write(mSet.GetStorageType(), 2, bytes.data(), static_cast<uint32_t>(bytes.size()));

    CPArray_T<PosteExtraItem> items;
    items.AppendItem(Item(8));
    PosteExtra header;
    EXPECT_EQ(ErrorCodeOf([&] { mSet.ReadRecordWithItems(2, header, items); }), kErrBadCountedBlock);
    // The count is checked before anything is appended, so the caller's own item is still alone in
    // the array.
    EXPECT_EQ(items.GetCount(), 1u);
    EXPECT_EQ(ErrorCodeOf([&] { mSet.ReadArray(2, items); }), kErrBadCountedBlock);
    // `ReadArray` empties the array before it reads, so after the error nothing is left.
    EXPECT_EQ(items.GetCount(), 0u);
    // The header still reads.
    mSet.ReadRecord(2, header);
    EXPECT_EQ(header.bytes[0], 9);
}

TEST_F(ItemArraySet, DuplicateIsTheHeaderAlone)
{
    AddWithTwoItems(2, "Voiture");
    Str255 name = Str255::FromUtf8("Voiture");
    int16_t newId = 0;
    ASSERT_TRUE(mSet.DuplicateRecord(2, name, false, newId, nullptr));
    EXPECT_NE(newId, 2);
    // The copy has neither items nor a count; a caller that wants the items must copy them itself.
    // The original keeps both of its items.
    EXPECT_EQ(Stored(newId).size(), sizeof(PosteExtra));
    EXPECT_EQ(Stored(newId)[0], 9);
    EXPECT_EQ(Stored(2).size(), 20u + 2u + 2u * 84u);
}

TEST_F(ItemArraySet, HeaderStoredShortReadsWithDefaultsForTheMissingBytes)
{
    VRLResourceSetArray_T<VRLUserEcheancierHeader, VRLUserEcheancierItem> schedules(mStorage);
    const uint8_t twoBytes[] = {0, 0};
    Str255 name = Str255::FromUtf8("Compte");
    // Written through the storage, because a typed add would store a full header.
    mStorage.Add(schedules.GetStorageType(), 3, name, twoBytes, sizeof twoBytes, nullptr);
    VRLUserEcheancierHeader header;
    // With 0xEE everywhere beforehand, a byte that the short record does not supply and the read
    // fails to reset would show up.
    std::memset(static_cast<void*>(&header), 0xEE, sizeof header);
    schedules.ReadRecord(3, header);
    EXPECT_EQ(header.int0 & 0xFFFF0000, 0); // the two stored bytes
    EXPECT_EQ(header.reserved4[0], 0);
}

// The first set ends with its block before the second one is opened on the same storage, so the
// order seen by `reopened` can only come from what was stored.
TEST(HierItemArraySet, BudgetLinesKeepAmountsAndSortInTheTree)
{
    CPHandleStream file{true, true};
    CPStreamResourceStorage storage{file};
    CPResourceSet orders{storage, FourCharLo("HIER"), kVariableRecordSize};
    {
        VRLHierResourceSetArray_T<Poste, BudgetItem> lines(storage, orders, kBudgetOrderId);
        CPArray_T<BudgetItem> amounts;
        BudgetItem january;
        january.month = 1;
        january.year = 2025;
        january.amount = 150.0;
        amounts.AppendItem(january);
        Str255 transport = Str255::FromUtf8("Transport");
        Str255 alimentation = Str255::FromUtf8("Alimentation");
        Str255 empty = Str255::FromUtf8("Divers");
        lines.AddRecordWithItems(1, transport, Poste{}, amounts, nullptr);
        lines.AddRecordWithItems(2, alimentation, Poste{}, amounts, nullptr);
        lines.AddRecordWithItems(3, empty, Poste{}, CPArray_T<BudgetItem>{}, nullptr);
        // No items, so the 24 bytes are the header and a two-byte count of zero.
        EXPECT_EQ(lines.GetSize(3), 24);

        Poste header;
        CPArray_T<BudgetItem> read;
        lines.ReadRecordWithItems(1, header, read);
        ASSERT_EQ(read.GetCount(), 1u);
        EXPECT_EQ(read.GetItem(1).amount, 150.0);
        EXPECT_EQ(read.GetItem(1).year, 2025);

        lines.Sort();
        // Positions start at 1 and follow the names: Alimentation (2), Divers (3), Transport (1).
        EXPECT_EQ(lines.IdAt(1, true), 2);
        EXPECT_EQ(lines.IdAt(2, true), 3);
        EXPECT_EQ(lines.IdAt(3, true), 1);
    }
    VRLHierResourceSetArray_T<Poste, BudgetItem> reopened(storage, orders, kBudgetOrderId);
    EXPECT_EQ(reopened.IdAt(1, true), 2);
    EXPECT_EQ(reopened.IdAt(3, true), 1);
}
