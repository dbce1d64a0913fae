// Stored orders are written through at every change of the order, while the set lives: a set
// built afresh over the same storage (what a new start after a crash reads) shows the order the
// live set shows. A change writes the order once, a span of changes once at its end.

#include "foundation/CPHandleStream.h"
#include "foundation/CPHierarchicResourceSet.h"
#include "foundation/CPSortableResourceSet_T.h"
#include "foundation/CPStreamResourceStorage.h"
#include "foundation/Str255.h"
#include "foundation/tests/RankedCategories.h"
#include "foundation/tests/ResourceSetDump.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int16_t kFoldersOrder = 1015;
constexpr uint32_t kFolders = FourCharLo("FLTS");
constexpr uint32_t kFilters = FourCharLo("FLTR");

// The document's order set, counting the orders written into it.
class CountedOrders : public CPResourceSet {
public:
    explicit CountedOrders(CPResourceStorage& storage) : CPResourceSet(storage, kOrderResourceType, -1) {}
    bool NamesMustBeUnique() override { return false; }
    void WriteArrayOrRaise(int16_t id, const Str255& name, const CPArray& array) override
    {
        ++mWrites;
        CPResourceSet::WriteArrayOrRaise(id, name, array);
    }
    // What the orderings' closing writes.
    bool WriteArray(int16_t id, const Str255& name, const CPArray& array) override
    {
        ++sClosingWrites;
        return CPResourceSet::WriteArray(id, name, array);
    }
    int mWrites = 0;
    static inline int sClosingWrites = 0;
};

void Add(CPResourceSet& set, int16_t id, const char* name, int16_t rank = 0)
{
    Str255 text = Str255::FromUtf8(name);
    RankedCategory record;
    record.rank = rank;
    set.AddRecord(id, text, &record, sizeof record, nullptr);
}

// Categories 10 "a" (rank 3), 20 "b" (rank 1), 30 "c" (rank 2), in that order; folders 10 "A"
// and 20 "B" with filter 11 under A and filters 12 and 13 under none. Nothing stored yet.
struct OrderedSets {
    OrderedSets()
    {
        Add(categories, 10, "a", 3);
        Add(categories, 20, "b", 1);
        Add(categories, 30, "c", 2);
        folders.SetSubSet(&filters);
        Add(folders, 10, "A");
        Add(folders, 20, "B");
        for (int16_t id : {11, 12, 13})
            Add(filters, id, ("f" + std::to_string(id)).c_str());
        folders.MoveUnder(11, 10);
        orders.mWrites = 0;
    }

    CPHandleStream file{true, true};
    CPStreamResourceStorage storage{file};
    CountedOrders orders{storage};
    RankedCategories categories{storage, orders};
    CPResourceSet filters{storage, kFilters, -1};
    CPHierarchicResourceSet folders{storage, kFolders, orders, kFoldersOrder, -1};
};

// A change made on fresh sets, and the lines the tree (or else the categories) shows after it.
struct OrderCase {
    const char* change;
    std::function<void(OrderedSets&)> make;
    bool tree;
    std::vector<int> shown;
};

CPResourceSet& Live(OrderedSets& t, const OrderCase& c)
{
    return c.tree ? static_cast<CPResourceSet&>(t.folders) : t.categories;
}

// A set built again over what is stored, the live one still open, shows the lines the live one
// shows, the sub-records under no record in the order shown too.
void ExpectStoredAsShown(OrderedSets& t, const OrderCase& c)
{
    std::unique_ptr<CPResourceSet> again;
    if (c.tree) {
        again = std::make_unique<CPHierarchicResourceSet>(t.storage, kFolders, t.orders, kFoldersOrder, -1);
        again->SetSubSet(&t.filters);
    } else {
        again = std::make_unique<RankedCategories>(t.storage, t.orders);
    }
    EXPECT_EQ(ShownLines(*again), c.shown);
}

TEST(OrderWrittenThrough, EveryChangeOfAnOrderIsStoredOnceAsItIsMade)
{
    // New records take ids below the others: read back in storage order they would lead.
    const std::vector<OrderCase> cases = {
        {"move", [](OrderedSets& t) { t.categories.MoveRecord(3, 1); }, false, {30, 10, 20}},
        {"sort", [](OrderedSets& t) { t.categories.Sort(); }, false, {20, 30, 10}},
        {"new record goes last", [](OrderedSets& t) { Add(t.categories, 5, "new"); }, false, {10, 20, 30, 5}},
        {"removal", [](OrderedSets& t) { t.categories.RemoveRecordById(20); }, false, {10, 30}},
        {"sub-record filed under a record",
         [](OrderedSets& t) { t.folders.MoveUnder(13, 20); },
         true,
         {10, -11, 20, -13, 0, -12}},
        {"record moved by lines",
         [](OrderedSets& t) { t.folders.MoveRecord(3, 1); },
         true,
         {20, 10, -11, 0, -12, -13}},
        {"sub-record taken out",
         [](OrderedSets& t) { t.folders.MoveUnder(11, 0); },
         true,
         {10, 20, 0, -12, -13, -11}},
        {"new record before the marker",
         [](OrderedSets& t) { Add(t.folders, 5, "C"); },
         true,
         {10, -11, 20, 5, 0, -12, -13}},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.change);
        CountedOrders::sClosingWrites = 0;
        {
            OrderedSets t;
            c.make(t);
            ASSERT_EQ(ShownLines(Live(t, c)), c.shown);
            EXPECT_EQ(t.orders.mWrites, 1);
            ExpectStoredAsShown(t, c);
        }
        // An order already stored is not written again when its set closes: a closing on a full
        // disk then refuses nothing of the person's.
        EXPECT_EQ(CountedOrders::sClosingWrites, 0);
    }
}

TEST(OrderWrittenThrough, StoredTreeHoldsTheSubRecordsUnderNoRecordInTheirOrder)
{
    OrderedSets t;
    t.folders.MoveUnder(13, 20);
    std::vector<uint8_t> stored(t.orders.GetSize(kFoldersOrder));
    t.orders.ReadRecord(kFoldersOrder, stored.data(), int32_t(stored.size()));
    // The count, then A, f11 under it, B, f13 under it, the marker and f12: as a closing stores it.
    ASSERT_EQ(stored.size(), 2 + 6 * sizeof(CPHierResourceItem));
    EXPECT_EQ(stored[0], 6);
    EXPECT_EQ(ShownLines(t.folders), (std::vector<int>{10, -11, 20, -13, 0, -12}));
}

TEST(OrderWrittenThrough, SpansOfChangesStoreTheOrderOnceAtTheirEnd)
{
    OrderedSets t;
    {
        CPOrderChanges outer(t.categories);
        {
            CPOrderChanges inner(t.categories);
            Add(t.categories, 5, "d", 4);
            t.categories.Sort();
        }
        t.categories.MoveRecord(4, 1);
        EXPECT_EQ(t.orders.mWrites, 0);
    }
    EXPECT_EQ(t.orders.mWrites, 1);
    EXPECT_EQ(ShownLines(t.categories), (std::vector<int>{5, 20, 30, 10}));
    RankedCategories again(t.storage, t.orders);
    EXPECT_EQ(ShownLines(again), (std::vector<int>{5, 20, 30, 10}));

    // A span with no change writes nothing; a merge of many records writes once.
    {
        CPOrderChanges idle(t.categories);
    }
    EXPECT_EQ(t.orders.mWrites, 1);
    CPHandleStream otherFile{true, true};
    CPStreamResourceStorage otherStorage{otherFile};
    CPResourceSet otherOrders{otherStorage, kOrderResourceType, -1};
    RankedCategories source(otherStorage, otherOrders);
    for (int16_t id = 100; id < 140; ++id)
        Add(source, id, ("m" + std::to_string(id)).c_str());
    ASSERT_TRUE(source.CopyInto(t.categories));
    EXPECT_EQ(t.orders.mWrites, 2);
    EXPECT_EQ(ShownLines(t.categories).size(), 44u);
}

// The records change behind the ordering (a sub-record removed and another given its id, a record
// removed and added again through another set object): its check by content rebuilds the list, and
// a set built afresh over what is stored shows each record where the live list shows it.
TEST(OrderWrittenThrough, AListRebuiltFromTheRecordsIsStoredAtOnce)
{
    const std::vector<OrderCase> cases = {
        // The new one comes last among those under no record.
        {"a filed sub-record removed, then another one given its id",
         [](OrderedSets& t) {
             t.filters.RemoveRecordById(11);
             ShownLines(t.folders);
             Add(t.filters, 11, "new f11");
         },
         true,
         {10, 20, 0, -12, -13, -11}},
        {"a moved record removed and added again through another set object",
         [](OrderedSets& t) {
             t.categories.MoveRecord(3, 1);
             CPResourceSet other{t.storage, RankedCategory::kResourceType, -1};
             other.RemoveRecordById(30);
             ShownLines(t.categories);
             Add(other, 30, "c again", 2);
         },
         false,
         {10, 20, 30}},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.change);
        OrderedSets t;
        c.make(t);
        ASSERT_EQ(ShownLines(Live(t, c)), c.shown);
        ExpectStoredAsShown(t, c);
    }
}

// Sets that answer their own kind name, as the documents' sets do.
class NamedCategories : public RankedCategories {
public:
    using RankedCategories::RankedCategories;
    Str255& GetKindName(Str255& name) override { return name = Str255::FromUtf8("Catégories"); }
};
class NamedFolders : public CPHierarchicResourceSet {
public:
    NamedFolders(CPResourceStorage& storage, CPResourceSet& orders)
        : CPHierarchicResourceSet(storage, kFolders, orders, kFoldersOrder, -1)
    {
    }
    Str255& GetKindName(Str255& name) override { return name = Str255::FromUtf8("Feuilles de filtres"); }
};

std::string StoredName(CPResourceSet& orders, int16_t id)
{
    Str255 name;
    return orders.Exists(id) ? orders.GetName(id, name).ToUtf8() : "(none)";
}

// A document opened again and closed (a register opened and closed) keeps its orders under their
// sets' kind names, whatever the sets did meanwhile: the closing set no longer answers its own
// kind name, only the base's "Ressources".
TEST(OrderWrittenThrough, AnOrderKeepsItsNameWhenItsSetClosesAgain)
{
    struct Case {
        const char* meanwhile;
        std::function<void(CPResourceSet&)> use;
    };
    const std::vector<Case> cases = {
        {"nothing", [](CPResourceSet&) {}},
        {"its list looked at", [](CPResourceSet& set) { ShownLines(set); }},
        {"a record moved and moved back",
         [](CPResourceSet& set) {
             set.MoveRecord(2, 1);
             set.MoveRecord(2, 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.meanwhile);
        CPHandleStream file{true, true};
        CPStreamResourceStorage storage{file};
        CountedOrders orders{storage};
        CPResourceSet filters{storage, kFilters, -1};
        {
            NamedCategories categories{storage, orders};
            NamedFolders folders{storage, orders};
            folders.SetSubSet(&filters);
            Add(categories, 10, "a");
            Add(categories, 20, "b");
            Add(folders, 10, "A");
            Add(folders, 20, "B");
            Add(filters, 11, "f11");
            folders.MoveUnder(11, 20);
        }
        ASSERT_EQ(StoredName(orders, kRankedCategoriesOrder), "Catégories");
        ASSERT_EQ(StoredName(orders, kFoldersOrder), "Feuilles de filtres");
        for (int life = 1; life <= 2; ++life) {
            NamedCategories categories{storage, orders};
            NamedFolders folders{storage, orders};
            folders.SetSubSet(&filters);
            c.use(categories);
            c.use(folders);
        }
        EXPECT_EQ(StoredName(orders, kRankedCategoriesOrder), "Catégories");
        EXPECT_EQ(StoredName(orders, kFoldersOrder), "Feuilles de filtres");
        EXPECT_EQ(orders.Count(), 2);
        NamedCategories categories{storage, orders};
        NamedFolders folders{storage, orders};
        folders.SetSubSet(&filters);
        EXPECT_EQ(ShownLines(categories), (std::vector<int>{10, 20}));
        EXPECT_EQ(ShownLines(folders), (std::vector<int>{10, 20, -11, 0}));
    }
    // A set whose order was never stored nor changed stores nothing under the base's name.
    CPHandleStream file{true, true};
    CPStreamResourceStorage storage{file};
    CountedOrders orders{storage};
    {
        NamedCategories categories{storage, orders};
    }
    EXPECT_EQ(StoredName(orders, kRankedCategoriesOrder), "(none)");
}

} // namespace
