#include "foundation/CPErrorCode.h"
#include "foundation/CPHandleStream.h"
#include "foundation/CPHierarchicResourceSet.h"
#include "foundation/CPStreamResourceStorage.h"
#include "foundation/Str255.h"
#include "foundation/tests/ErrorCapture.h"
#include "port/sys/Beep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kFolders = FourCharLo("FLTS");
constexpr uint32_t kFilters = FourCharLo("FLTR");
constexpr uint32_t kAccounts = FourCharLo("CPTE");
constexpr int16_t kFoldersOrder = 1015;
constexpr int16_t kAccountsOrder = 1000;
constexpr int16_t kA = 1, kB = 2;
constexpr int16_t kF1 = 11, kF2 = 12, kF3 = 13;

// A stored order as {kind, id, value} per entry, after checking its count against its size.
std::vector<std::vector<int>> StoredEntries(const std::vector<uint8_t>& bytes)
{
    int16_t count = 0;
    std::memcpy(&count, bytes.data(), sizeof count);
    EXPECT_EQ(bytes.size(), sizeof count + count * sizeof(CPHierResourceItem));
    std::vector<std::vector<int>> entries;
    for (int16_t i = 0; i < count; ++i) {
        CPHierResourceItem item;
        std::memcpy(&item, bytes.data() + sizeof count + i * sizeof item, sizeof item);
        entries.push_back({item.kind, item.id, item.value});
    }
    return entries;
}

// A storage that refuses removals while asked to, as a full or locked file does.
class RemovalRefusingStorage : public CPStreamResourceStorage {
public:
    static constexpr int32_t kDiskFull = 112;
    using CPStreamResourceStorage::CPStreamResourceStorage;
    void Remove(uint32_t key, int16_t id) override
    {
        if (mRefuseRemovals)
            ThrowErrorCode(kDiskFull);
        CPStreamResourceStorage::Remove(key, id);
    }
    bool mRefuseRemovals = false;
};

// Folders A and B; filters f1 and f2 in the filters set; f1 placed under A.
class HierarchicOrdering : public ::testing::Test {
protected:
    HierarchicOrdering()
    {
        port::SetBeepHook([this] { ++mBeeps; });
        OpenFolders();
        Add(*mFolders, kA, "A");
        Add(*mFolders, kB, "B");
        Add(mFilters, kF1, "f1");
        Add(mFilters, kF2, "f2");
        EXPECT_TRUE(mFolders->MoveUnder(kF1, kA));
    }
    ~HierarchicOrdering() override { port::SetBeepHook({}); }

    void OpenFolders()
    {
        mFolders = std::make_unique<CPHierarchicResourceSet>(mStorage, kFolders, mOrders, kFoldersOrder,
                                                             kVariableRecordSize);
        mFolders->SetSubSet(&mFilters);
    }
    static void Add(CPResourceSet& set, int16_t id, const char* name)
    {
        Str255 text = Str255::FromUtf8(name);
        set.AddRecord(id, text, "data", 4, nullptr);
    }
    // The tree by lines: ids, sub-records written negative, the marker as 0.
    std::vector<int> Lines()
    {
        std::vector<int> lines;
        for (int16_t line = 1; line <= mFolders->CountAll(true); ++line) {
            bool isSubRecord = false;
            const int16_t id = mFolders->FlatIdAt(line, true, isSubRecord);
            lines.push_back(isSubRecord ? -id : id);
        }
        return lines;
    }

    int mBeeps = 0;
    CPHandleStream mFile{true, true};
    RemovalRefusingStorage mStorage{mFile};
    CPResourceSet mOrders{mStorage, kOrderResourceType, kVariableRecordSize};
    CPResourceSet mFilters{mStorage, kFilters, kVariableRecordSize};
    std::unique_ptr<CPHierarchicResourceSet> mFolders;
};

TEST_F(HierarchicOrdering, ListsRecordsWithSubRecordsThenMarkerThenUnattached)
{
    EXPECT_EQ(Lines(), (std::vector<int>{kA, -kF1, kB, 0, -kF2}));
    EXPECT_EQ(mFolders->PositionOf(kA), 1);
    EXPECT_EQ(mFolders->PositionOf(kB), 2);
    EXPECT_EQ(mFolders->IdAt(2, true), kB);
    EXPECT_EQ(mFolders->Count(), 2);
    EXPECT_EQ(mFolders->CountAll(true), 5);
    EXPECT_EQ(mFolders->CountAll(false), 2);
    EXPECT_EQ(mFolders->FlatPositionOf(kB, true), 3);
    EXPECT_EQ(mFolders->FlatPositionOf(kB, false), 2);

    EXPECT_EQ(mFolders->CountSubRecords(kA), 1);
    EXPECT_EQ(mFolders->CountSubRecords(kB), 0);
    EXPECT_EQ(mFolders->SubRecordAt(kA, 1), kF1);
    int16_t id = 0;
    int16_t rank = 0;
    EXPECT_TRUE(mFolders->FindParent(kF1, id));
    EXPECT_EQ(id, kA);
    EXPECT_TRUE(mFolders->FindSubRecordIndex(kF1, rank));
    EXPECT_EQ(rank, 1);
    EXPECT_FALSE(mFolders->FindParent(kF2, id));
    EXPECT_TRUE(mFolders->FindSubRecord(kA, kF1, rank));
    EXPECT_FALSE(mFolders->FindSubRecord(kB, kF1, rank));

    EXPECT_EQ(ErrorCodeOf([&] { mFolders->IdAt(3, true); }), kErrNotFound);
    EXPECT_EQ(ErrorCodeOf([&] { mFolders->SubRecordAt(kA, 2); }), kErrNotFound);
    EXPECT_EQ(ErrorCodeOf([&] { mFolders->SubRecordAt(kB, 1); }), kErrNotFound);
    EXPECT_EQ(ErrorCodeOf([&] { mFolders->CountSubRecords(99); }), kErrNotFound);
    EXPECT_EQ(ErrorCodeOf([&] { mFolders->PositionOf(99); }), kErrNotFound);
}

TEST_F(HierarchicOrdering, NewSubRecordShowsUnattachedUntilMovedUnder)
{
    Add(mFilters, kF3, "f3");
    EXPECT_EQ(Lines(), (std::vector<int>{kA, -kF1, kB, 0, -kF2, -kF3}));
    EXPECT_TRUE(mFolders->MoveUnder(kF3, kB));
    EXPECT_TRUE(mFolders->MoveUnder(kF2, kA));
    EXPECT_EQ(Lines(), (std::vector<int>{kA, -kF1, -kF2, kB, -kF3, 0}));
    // Filed again where it is: it stays under its record, last there.
    EXPECT_TRUE(mFolders->MoveUnder(kF1, kA));
    EXPECT_TRUE(mFolders->MoveUnder(kF3, kB));
    EXPECT_EQ(Lines(), (std::vector<int>{kA, -kF2, -kF1, kB, -kF3, 0}));
    EXPECT_TRUE(mFolders->MoveUnder(kF1, 0));
    EXPECT_EQ(Lines(), (std::vector<int>{kA, -kF2, kB, -kF3, 0, -kF1}));
    EXPECT_TRUE(mFolders->MoveUnder(kF1, 0));
    EXPECT_EQ(Lines(), (std::vector<int>{kA, -kF2, kB, -kF3, 0, -kF1}));

    // A new record goes before the marker.
    Add(*mFolders, 3, "C");
    EXPECT_EQ(Lines(), (std::vector<int>{kA, -kF2, kB, -kF3, 3, 0, -kF1}));
}

TEST_F(HierarchicOrdering, RemovalsReachTheListAtTheNextValidation)
{
    mFilters.RemoveRecordById(kF2);
    EXPECT_EQ(Lines(), (std::vector<int>{kA, -kF1, kB, 0}));

    // Removing A files f1 under no record at once (never under the record above, never leading
    // the list), and a rebuild keeps it there.
    mFolders->RemoveRecordById(kA);
    EXPECT_EQ(Lines(), (std::vector<int>{kB, 0, -kF1}));
    EXPECT_EQ(mFolders->PositionOf(kB), 1);
    mFolders->GetIndex()->Rebuild();
    EXPECT_EQ(Lines(), (std::vector<int>{kB, 0, -kF1}));
}

TEST_F(HierarchicOrdering, ARemovedRecordsSubRecordsGoUnderNoRecordAndComeBackWhenTheRemovalIsRefused)
{
    Add(mFilters, kF3, "f3");
    EXPECT_TRUE(mFolders->MoveUnder(kF3, kA));
    EXPECT_TRUE(mFolders->MoveUnder(kF2, kB));
    ASSERT_EQ(Lines(), (std::vector<int>{kA, -kF1, -kF3, kB, -kF2, 0}));

    // Refused by the storage: the record, its line and what it holds as they were.
    mStorage.mRefuseRemovals = true;
    EXPECT_EQ(ErrorCodeOf([&] { mFolders->RemoveRecordById(kB); }), RemovalRefusingStorage::kDiskFull);
    EXPECT_EQ(Lines(), (std::vector<int>{kA, -kF1, -kF3, kB, -kF2, 0}));
    EXPECT_EQ(ErrorCodeOf([&] { mFolders->RemoveRecordById(kA); }), RemovalRefusingStorage::kDiskFull);
    EXPECT_EQ(Lines(), (std::vector<int>{kA, -kF1, -kF3, kB, -kF2, 0}));
    mStorage.mRefuseRemovals = false;

    // The last record: its sub-record first under no record.
    mFolders->RemoveRecordById(kB);
    EXPECT_EQ(Lines(), (std::vector<int>{kA, -kF1, -kF3, 0, -kF2}));
    // The first (and now only) one: its sub-records first under no record, in their order.
    mFolders->RemoveRecordById(kA);
    EXPECT_EQ(Lines(), (std::vector<int>{0, -kF1, -kF3, -kF2}));
    int16_t parent = 0;
    EXPECT_FALSE(mFolders->FindParent(kF1, parent));
    // And so the order a new start reads.
    mFolders.reset();
    OpenFolders();
    EXPECT_EQ(Lines(), (std::vector<int>{0, -kF1, -kF3, -kF2}));
}

TEST_F(HierarchicOrdering, MovesKeepRecordsBeforeTheMarkerAndRefuseBadMoves)
{
    struct Case {
        int16_t from;
        int16_t to;
        std::vector<int> lines;
        int beeps;
    };
    const std::vector<Case> cases{
        {3, 1, {kB, kA, -kF1, 0, -kF2}, 0}, // B first; f1 stays under A
        {5, 1, {kA, -kF1, kB, 0, -kF2}, 1}, // a sub-record may not lead
        {4, 1, {kA, -kF1, kB, 0, -kF2}, 1}, // the marker never moves
        {1, 4, {-kF1, kB, kA, 0, -kF2}, 0}, // a record aimed at the marker stops before it
        {1, 9, {-kF1, kB, kA, 0, -kF2}, 0}, // and so does one aimed beyond the end
        {5, 2, {kA, -kF2, -kF1, kB, 0}, 0}, // a sub-record goes anywhere below line 1
    };
    for (const Case& c : cases) {
        mFolders.reset();
        mOrders.RemoveRecordById(kFoldersOrder);
        OpenFolders();
        mFolders->MoveUnder(kF1, kA);
        mBeeps = 0;
        mFolders->MoveRecord(c.from, c.to);
        EXPECT_EQ(Lines(), c.lines) << c.from << " -> " << c.to;
        EXPECT_EQ(mBeeps, c.beeps) << c.from << " -> " << c.to;
    }
}

TEST_F(HierarchicOrdering, ClosingStoresTheWholeTreeAndReopeningRestoresIt)
{
    // f2, then f3 placed before it among the sub-records under no record.
    Add(mFilters, kF3, "f3");
    EXPECT_EQ(Lines(), (std::vector<int>{kA, -kF1, kB, 0, -kF2, -kF3}));
    mFolders->MoveRecord(6, 5);
    mFolders.reset();
    std::vector<uint8_t> stored(mOrders.GetSize(kFoldersOrder));
    mOrders.ReadRecord(kFoldersOrder, stored.data(), static_cast<int32_t>(stored.size()));
    EXPECT_EQ(StoredEntries(stored),
              (std::vector<std::vector<int>>{
                  {0, kA, 0}, {1, kF1, 100}, {0, kB, 0}, {0, 0, 0}, {1, kF3, 0}, {1, kF2, 0}}));

    OpenFolders();
    EXPECT_EQ(Lines(), (std::vector<int>{kA, -kF1, kB, 0, -kF3, -kF2}));

    // A save while in use stores the same; the next load gives the same tree again.
    mFolders->SaveOrder();
    mFolders->LoadOrder();
    EXPECT_EQ(Lines(), (std::vector<int>{kA, -kF1, kB, 0, -kF3, -kF2}));

    // Told to follow the sub-set's own order (after its sort or move), they are listed in it.
    mFolders->FollowSubSetOrder();
    EXPECT_EQ(Lines(), (std::vector<int>{kA, -kF1, kB, 0, -kF2, -kF3}));
}

TEST_F(HierarchicOrdering, SortsOnlyAListWithoutSubRecords)
{
    EXPECT_FALSE(mFolders->CanSort());
    mFolders->Sort();
    EXPECT_EQ(Lines(), (std::vector<int>{kA, -kF1, kB, 0, -kF2}));

    CPHierarchicResourceSet accounts(mStorage, kAccounts, mOrders, kAccountsOrder, 442);
    Add(accounts, 1, "Livret");
    Add(accounts, 2, "Courant");
    Add(accounts, 3, "Épargne");
    EXPECT_EQ(accounts.CountAll(true), 3);
    ASSERT_TRUE(accounts.CanSort());
    accounts.Sort();
    EXPECT_EQ((std::vector<int16_t>{accounts.IdAt(1, true), accounts.IdAt(2, true), accounts.IdAt(3, true)}),
              (std::vector<int16_t>{2, 3, 1}));
    accounts.MoveRecord(3, 1);
    EXPECT_EQ(accounts.PositionOf(1), 1);
}

} // namespace

// Sub-records come and go through the sub-set, which does not tell the tree; with as many in as
// out, the number of entries stays what the records ask. Each record is still listed once.
TEST_F(HierarchicOrdering, EveryRecordIsListedOnceWhenSubRecordsComeAndGoUnseen)
{
    struct Case {
        const char* name;
        std::vector<int16_t> in;
        std::vector<int16_t> out;
        bool inBulkChange;
    };
    const std::vector<Case> cases{
        {"one in, one out", {kF3}, {kF2}, false},
        {"one in, one out in a bulk change", {kF3}, {kF2}, true},
        {"one in, an attached one out", {kF3}, {kF1}, false},
        {"two in, two out", {kF3, 14}, {kF1, kF2}, false},
        {"two in, two out in a bulk change", {kF3, 14}, {kF1, kF2}, true},
    };
    for (const Case& c : cases) {
        mFolders.reset();
        mOrders.RemoveRecordById(kFoldersOrder);
        for (int16_t id : {kF1, kF2, kF3, int16_t(14)}) {
            if (mFilters.Exists(id)) {
                mFilters.RemoveRecordById(id);
            }
        }
        Add(mFilters, kF1, "f1");
        Add(mFilters, kF2, "f2");
        OpenFolders();
        mFolders->MoveUnder(kF1, kA);
        ASSERT_EQ(Lines(), (std::vector<int>{kA, -kF1, kB, 0, -kF2})) << c.name;
        {
            std::unique_ptr<CPOrderChanges> span;
            if (c.inBulkChange) {
                span = std::make_unique<CPOrderChanges>(*mFolders);
            }
            for (int16_t id : c.in) {
                Add(mFilters, id, ("f" + std::to_string(id)).c_str());
            }
            for (int16_t id : c.out) {
                mFilters.RemoveRecordById(id);
            }
        }
        std::vector<int> expected{kA, kB, 0};
        for (int16_t position = 1; position <= mFilters.Count(); ++position) {
            expected.push_back(-mFilters.IdAt(position, false));
        }
        std::vector<int> listed = Lines();
        std::sort(listed.begin(), listed.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(listed, expected) << c.name;
    }
}

TEST_F(HierarchicOrdering, AStoredTreeNamingARecordTwiceListsEachOnce)
{
    mFolders.reset();
    const std::vector<CPHierResourceItem> entries{{0, kA, 0}, {1, kF1, 0}, {0, kB, 0},
                                                  {0, kA, 0}, {1, kF2, 0}, {1, kF1, 0}};
    std::vector<uint8_t> bytes(2 + entries.size() * sizeof(CPHierResourceItem));
    const int16_t count = static_cast<int16_t>(entries.size());
    std::memcpy(bytes.data(), &count, sizeof count);
    std::memcpy(bytes.data() + 2, entries.data(), entries.size() * sizeof(CPHierResourceItem));
    mOrders.StoreRecord(kFoldersOrder, Str255::FromBytes("x"), bytes.data(),
                        static_cast<int32_t>(bytes.size()));

    OpenFolders();
    // The repeated A leaves with what it held: f2 is listed as filed under no folder.
    EXPECT_EQ(Lines(), (std::vector<int>{kA, -kF1, kB, 0, -kF2}));
}
