/*
 * Checks the order in which sets list their records: sorted by name, or arranged by the user and
 * stored as a record of a second set. Each test's sets share one in-memory storage, so destroying
 * a set and building another over it stands for closing and reopening a file. Orders are read back
 * as ids by position, counted from 1. Some tests write the stored order's bytes by hand to see how
 * a newly built set repairs or refuses them.
 */
#include "foundation/CPErrorCode.h"
#include "foundation/CPException.h"
#include "foundation/CPHandleStream.h"
#include "foundation/CPListener.h"
#include "foundation/CPSortableResourceSet_T.h"
#include "foundation/CPSortedResourceSet.h"
#include "foundation/CPStreamResourceStorage.h"
#include "foundation/Str255.h"
#include "foundation/tests/ErrorCapture.h"
#include "foundation/tests/RankedCategories.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kGnrt = FourCharLo("GNRT");

// A stored order: the int16 count, then the entries.
std::vector<uint8_t> OrderBytes(int16_t count, const std::vector<CPHierResourceItem>& entries)
{
    // The count is given apart from the entries so that a test can make them disagree. An entry
    // takes 8 bytes, so three entries make 2 + 3 * 8 = 26.
    std::vector<uint8_t> bytes(sizeof count + entries.size() * sizeof(CPHierResourceItem));
    std::memcpy(bytes.data(), &count, sizeof count);
    // An empty vector may hand out a null pointer, which memcpy must not be given even for zero
    // bytes.
    if (!entries.empty()) {
        std::memcpy(bytes.data() + sizeof count, entries.data(), entries.size() * sizeof(CPHierResourceItem));
    }
    return bytes;
}

std::vector<int16_t> Order(CPResourceSet& set)
{
    std::vector<int16_t> ids;
    for (int16_t position = 1; position <= set.Count(); ++position) {
        ids.push_back(set.IdAt(position, true));
    }
    return ids;
}

// Names are not made unique here, so that equal names can be placed.
class NamedSet : public CPSortedResourceSet {
public:
    explicit NamedSet(CPResourceStorage& storage) : CPSortedResourceSet(storage, kGnrt, 4) {}
    // With unique names the second "abc" would be stored under a numbered name, and there would be
    // no equal names to place.
    bool NamesMustBeUnique() override { return false; }
};

class Orderings : public ::testing::Test {
protected:
    // The name goes through a local Str255 because AddRecord takes it by reference and may change
    // it.
    void AddNamed(CPResourceSet& set, int16_t id, const char* name, int16_t rank = 0)
    {
        Str255 text = Str255::FromUtf8(name);
        RankedCategory record;
        record.rank = rank;
        set.AddRecord(id, text, &record, sizeof record, nullptr);
    }
    // Each call builds the set anew from the records and the stored order, which is how the tests
    // reopen it.
    std::unique_ptr<RankedCategories> OpenCategories()
    {
        return std::make_unique<RankedCategories>(mStorage, mOrders);
    }
    std::vector<uint8_t> StoredOrder(int16_t orderId)
    {
        std::vector<uint8_t> bytes(mOrders.GetSize(orderId));
        mOrders.ReadRecord(orderId, bytes.data(), static_cast<int32_t>(bytes.size()));
        return bytes;
    }
    // The name "x" is a filler: the order is found by its id.
    void StoreOrder(int16_t orderId, const std::vector<uint8_t>& bytes)
    {
        mOrders.StoreRecord(orderId, Str255::FromBytes("x"), bytes.data(),
                            static_cast<int32_t>(bytes.size()));
    }

    // The order of these members matters: the storage is built over the file, and the set of
    // orders over the storage.
    CPHandleStream mFile{true, true};
    CPStreamResourceStorage mStorage{mFile};
    // Variable size, since a stored order grows with the number of records.
    CPResourceSet mOrders{mStorage, kOrderResourceType, kVariableRecordSize};
};

// The two "abc" come first, 3 before 5 as they were added, then both spellings of émile, then zoé.
// The spellings may stand either way round, so the test asks just that ids 2 and 4 fill the third
// and fourth places.
TEST_F(Orderings, SortedSetKeepsNamesAscendingAndEqualNamesInArrivalOrder)
{
    NamedSet set(mStorage);
    AddNamed(set, 1, "zoé");
    AddNamed(set, 2, "Émile");
    AddNamed(set, 3, "abc");
    AddNamed(set, 4, "émile");
    AddNamed(set, 5, "abc");
    // Case counts: the two spellings of émile are different names, adjacent by the locale's rule.
    const std::vector<int16_t> order = Order(set);
    ASSERT_EQ(order.size(), 5u);
    EXPECT_EQ((std::vector<int16_t>{order[0], order[1], order[4]}), (std::vector<int16_t>{3, 5, 1}));
    EXPECT_NE(order[2], order[3]);
    EXPECT_TRUE((order[2] == 2 || order[2] == 4) && (order[3] == 2 || order[3] == 4));
    EXPECT_EQ(set.PositionOf(1), 5);

    // A renamed record keeps its place until the set is built again.
    Str255 name = Str255::FromBytes("aaa");
    set.RenameRecord(1, name);
    EXPECT_EQ(set.PositionOf(1), 5);
    // Building a set over the same records sorts them by their present names, and "aaa" comes
    // before "abc".
    NamedSet reopened(mStorage);
    EXPECT_EQ(reopened.PositionOf(1), 1);
}

// The order depends on the names alone: a move is ignored without an error, and "a" (2) stays
// ahead of "b" (1).
TEST_F(Orderings, SortedSetRefusesMovesAndSortsAndReportsMissingRecords)
{
    NamedSet set(mStorage);
    AddNamed(set, 1, "b");
    AddNamed(set, 2, "a");
    EXPECT_FALSE(set.CanMove());
    EXPECT_FALSE(set.CanSort());
    set.MoveRecord(1, 2);
    EXPECT_EQ(Order(set), (std::vector<int16_t>{2, 1}));
    set.RemoveRecordById(2);
    EXPECT_EQ(Order(set), (std::vector<int16_t>{1}));
    EXPECT_EQ(ErrorCodeOf([&] { set.PositionOf(2); }), kErrNotFound);
    // Positions start at 1, so 0 raises a bad index exception, while an unknown id above gives an
    // error code.
    EXPECT_EQ(ExceptionCodeOf([&] { set.IdAt(0, true); }), kExceptionBadIndex);
}

TEST_F(Orderings, UserOrderSurvivesDestroyingAndRebuildingTheSet)
{
    auto categories = OpenCategories();
    AddNamed(*categories, 1, "A");
    AddNamed(*categories, 2, "B");
    AddNamed(*categories, 3, "C");
    EXPECT_EQ(Order(*categories), (std::vector<int16_t>{1, 2, 3}));
    // Takes the record at position 3 to position 1 and shifts the others down: 1, 2, 3 becomes 3,
    // 1, 2.
    categories->MoveRecord(3, 1);
    EXPECT_EQ(Order(*categories), (std::vector<int16_t>{3, 1, 2}));
    // The test does not write the order itself, so the set must have stored it by the time it is
    // gone.
    categories.reset();

    // The stored form: an int16 count, then {kind, id, value} per entry.
    const std::vector<uint8_t> stored = StoredOrder(kRankedCategoriesOrder);
    ASSERT_EQ(stored.size(), 26u);
    EXPECT_EQ(stored, OrderBytes(3, {{0, 3, 0}, {0, 1, 0}, {0, 2, 0}}));

    categories = OpenCategories();
    EXPECT_EQ(Order(*categories), (std::vector<int16_t>{3, 1, 2}));
    AddNamed(*categories, 4, "D");
    // A record added after a stored order has been read goes to the end.
    EXPECT_EQ(categories->PositionOf(4), 4);
}

// A set whose typed read changes the record, as the account's sets that own split lines do.
class StampedCategories : public RankedCategories {
public:
    using RankedCategories::RankedCategories;
    using RankedCategories::ReadRecord;
    // The stamp in rest[0] shows whether a read went through this override; a bulk read that
    // copied the stored bytes directly would lack it. The using declaration keeps the base's other
    // ReadRecord forms visible, which this one would otherwise hide.
    void ReadRecord(int16_t id, RankedCategory& record) override
    {
        RankedCategories::ReadRecord(id, record);
        record.rest[0] = uint8_t(id);
    }
};

TEST_F(Orderings, RecordsReadInOrderAreWhatEachReadGivesInTheSetsOrder)
{
    StampedCategories categories(mStorage, mOrders);
    for (int16_t id = 1; id <= 6; ++id) {
        AddNamed(categories, id, ("C" + std::to_string(id)).c_str(), int16_t(10 - id));
    }
    categories.MoveRecord(5, 1);
    // Moves work on positions, not ids. The first turns 1 to 6 into 5, 1, 2, 3, 4, 6; this one
    // takes id 1 from position 2 to the end, giving 5, 2, 3, 4, 6, 1.
    categories.MoveRecord(2, 6);
    // Each record is compared with a single read at the same position, both in the user's order
    // and without it.
    for (const bool useOrdering : {true, false}) {
        const auto records = categories.ReadRecordsInOrder(useOrdering);
        ASSERT_EQ(records.size(), 6u);
        for (int16_t position = 1; position <= 6; ++position) {
            const auto& read = records[size_t(position - 1)];
            RankedCategory expected;
            EXPECT_EQ(read.id, categories.IdAt(position, useOrdering));
            EXPECT_TRUE(read.found);
            categories.ReadRecord(read.id, expected);
            EXPECT_EQ(std::memcmp(&read.record, &expected, sizeof expected), 0) << "record " << read.id;
            EXPECT_EQ(read.record.rest[0], read.id) << "through the set's own typed read";
        }
    }
    EXPECT_EQ(categories.ReadRecordsInOrder(true)[0].id, 5);
}

TEST_F(Orderings, StoredUserOrderIsRepairedAgainstTheRecords)
{
    {
        // A set without a user order adds the records, so the order stored below is the sole one
        // the reopened set finds.
        CPResourceSet_T<RankedCategory> plain(mStorage);
        AddNamed(plain, 2, "B");
        AddNamed(plain, 5, "E");
        AddNamed(plain, 7, "G");
    }
    // Order 7, 9 (deleted since), a sub-record entry, 2; record 5 was never ordered.
    StoreOrder(kRankedCategoriesOrder, OrderBytes(4, {{0, 7, 0}, {0, 9, 0}, {1, 2, 0}, {0, 2, 0}}));
    auto categories = OpenCategories();
    // 7 and 2 keep their stored sequence, the entries for 9 and for the sub-record are dropped,
    // and 5 is added at the end.
    EXPECT_EQ(Order(*categories), (std::vector<int16_t>{7, 2, 5}));
}

TEST_F(Orderings, AStoredUserOrderNamingARecordTwiceListsEachRecordOnce)
{
    {
        CPResourceSet_T<RankedCategory> plain(mStorage);
        AddNamed(plain, 3, "C");
        AddNamed(plain, 6, "F");
        AddNamed(plain, 9, "I");
    }
    // The first and third rows have three entries for three records, so comparing counts would not
    // reveal the repeats.
    const std::vector<std::vector<CPHierResourceItem>> stored{
        {{0, 3, 0}, {0, 3, 0}, {0, 6, 0}},
        {{0, 6, 0}, {0, 3, 0}, {0, 6, 0}, {0, 6, 0}},
        {{0, 9, 0}, {0, 9, 0}, {0, 9, 0}},
    };
    // The first mention of an id fixes its place and later ones are ignored; records not mentioned
    // follow. 6, 3, 6, 6 gives 6, 3 and then 9.
    const std::vector<std::vector<int16_t>> shown{{3, 6, 9}, {6, 3, 9}, {9, 3, 6}};
    for (size_t row = 0; row < stored.size(); ++row) {
        StoreOrder(kRankedCategoriesOrder, OrderBytes(static_cast<int16_t>(stored[row].size()), stored[row]));
        auto categories = OpenCategories();
        EXPECT_EQ(Order(*categories), shown[row]) << "row " << row;
    }

    // One record in and one out through another set over the same records, which the open
    // order is not told of: the count is unchanged, the order still lists each record once.
    auto categories = OpenCategories();
    // The last row stored above is where this part starts.
    ASSERT_EQ(Order(*categories), (std::vector<int16_t>{9, 3, 6}));
    {
        CPResourceSet_T<RankedCategory> other(mStorage);
        other.RemoveRecordById(3);
        AddNamed(other, 4, "D");
    }
    // 3 leaves its place, 6 moves up, and the new 4 goes to the end.
    EXPECT_EQ(Order(*categories), (std::vector<int16_t>{9, 6, 4}));
}

TEST_F(Orderings, DamagedStoredOrderRaisesAndLeavesTheRecordAsItWas)
{
    {
        CPResourceSet_T<RankedCategory> plain(mStorage);
        AddNamed(plain, 1, "A");
    }
    std::vector<uint8_t> noCountWidth = OrderBytes(1, {{0, 1, 0}});
    // One entry needs 10 bytes. In 16 bytes, 14 are left after the int16 count, which is not a
    // whole number of 8-byte entries.
    noCountWidth.resize(16);
    const std::vector<std::vector<uint8_t>> damaged{
        OrderBytes(3, {{0, 1, 0}}),  // a count of 3 in a block with room for 1
        OrderBytes(-1, {{0, 1, 0}}), // a negative count
        noCountWidth,                // a size that gives no count width
    };
    for (const std::vector<uint8_t>& bytes : damaged) {
        StoreOrder(kRankedCategoriesOrder, bytes);
        // The error comes while the set is being built, so no set with a half-read order comes
        // into being.
        EXPECT_EQ(ErrorCodeOf([&] { OpenCategories(); }), kErrBadCountedBlock);
        // The damaged bytes stay as they were: the set does not store an order of its own over
        // them.
        EXPECT_EQ(StoredOrder(kRankedCategoriesOrder), bytes);
    }
}

TEST_F(Orderings, UserOrderMoveTargetsAreClampedAndZeroIsRefused)
{
    struct Case {
        int16_t from;
        int16_t to;
        std::vector<int16_t> order;
        int32_t exception;
    };
    // A target past the end is taken as the last position, and so is a negative one: -4 sends the
    // record to the end, not to the start. Zero raises and leaves the order alone.
    const std::vector<Case> cases{
        {1, 9, {2, 3, 1}, kNothingRaised},
        {1, -4, {2, 3, 1}, kNothingRaised},
        {2, 2, {1, 2, 3}, kNothingRaised},
        {3, 0, {1, 2, 3}, kExceptionBadIndex},
    };
    for (const Case& c : cases) {
        // The records stay in the storage from case to case, but the order is removed, so each
        // case starts from 1, 2, 3.
        if (mOrders.Exists(kRankedCategoriesOrder)) {
            mOrders.RemoveRecordById(kRankedCategoriesOrder);
        }
        auto categories = OpenCategories();
        // True in the first case; later cases find the three records there already.
        if (categories->Count() == 0) {
            AddNamed(*categories, 1, "A");
            AddNamed(*categories, 2, "B");
            AddNamed(*categories, 3, "C");
        }
        EXPECT_EQ(ExceptionCodeOf([&] { categories->MoveRecord(c.from, c.to); }), c.exception);
        EXPECT_EQ(Order(*categories), c.order) << c.from << " -> " << c.to;
    }
}

// Ranks 30, 10 and 20 give 2, 3, 1, while the names A, B, C would have left 1, 2, 3, so the result
// shows that the ranks are compared.
TEST_F(Orderings, UserOrderSortUsesTheTypedComparisonOfTheSet)
{
    auto categories = OpenCategories();
    AddNamed(*categories, 1, "A", 30);
    AddNamed(*categories, 2, "B", 10);
    AddNamed(*categories, 3, "C", 20);
    ASSERT_TRUE(categories->CanSort());
    categories->Sort();
    EXPECT_EQ(Order(*categories), (std::vector<int16_t>{2, 3, 1}));
    EXPECT_EQ(ErrorCodeOf([&] { categories->PositionOf(9); }), kErrNotFound);
    EXPECT_EQ(ExceptionCodeOf([&] { categories->IdAt(0, true); }), kExceptionBadIndex);
}

} // namespace
