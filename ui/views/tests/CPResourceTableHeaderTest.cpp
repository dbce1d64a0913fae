/*
 * Checks how a table axis whose lines are resource records maps line numbers to record ids and
 * titles, and how it reacts when records change. The fixture writes five records through a stream
 * storage into a two-level set, and each test puts headers on a grid table over that set. Changes
 * made to the set then travel through the header to the table, which refills its buffer and
 * broadcasts to its listeners. Lines count from 1, and 0 stands for both no line and no id.
 */
#include "ui/views/CPResourceTableHeader.h"
#include "ui/views/CPSubResourceTableHeader.h"
#include "ui/views/tests/CPTableTestSupport.h"

#include "foundation/CPHandleStream.h"
#include "foundation/CPResourceSet_T.h"
#include "foundation/CPStreamResourceStorage.h"

#include <gtest/gtest.h>

#include <map>

using namespace tabletest;

namespace {

#pragma pack(push, 1)
struct Item {
    static constexpr uint32_t kResourceType = FourCharLo("ITEM");
    int16_t value = 0;
};
#pragma pack(pop)
static_assert(sizeof(Item) == 2);

class UndefinedLineHeader : public CPResourceTableHeader {
public:
    using CPResourceTableHeader::CPResourceTableHeader;
    bool HasUndefinedLine() override { return true; }
};

// A two-level set: the children of each parent are listed in a map.
class TwoLevelItems : public CPResourceSet_T<Item> {
public:
    using CPResourceSet_T<Item>::CPResourceSet_T;
    // operator[] adds an empty list for an id not yet in the map, so an unknown parent counts 0
    // children instead of failing.
    int16_t CountSubRecords(int16_t id) override { return int16_t(mChildren[id].size()); }
    // Ranks start at 1 and are not checked here, so the caller must stay within 1 to
    // CountSubRecords(id).
    int16_t SubRecordAt(int16_t id, int16_t rank) override { return mChildren[id][size_t(rank - 1)]; }
    // Leaves rank untouched when subId is not a child, so callers must test the result first.
    bool FindSubRecord(int16_t id, int16_t subId, int16_t& rank) override
    {
        const auto& children = mChildren[id];
        for (size_t i = 0; i < children.size(); ++i) {
            if (children[i] == subId) {
                rank = int16_t(i + 1);
                return true;
            }
        }
        return false;
    }
    std::map<int16_t, std::vector<int16_t>> mChildren;
};

class RecordHeaders : public ::testing::Test {
protected:
    RecordHeaders()
    {
        for (int16_t id = 1; id <= 5; ++id) {
            Str255 name = Str255::FromBytes("R" + std::to_string(id));
            mItems.AddRecord(int16_t(id * 10), name, Item{}, nullptr);
        }
    }

    // Declaration order matters: the storage is built on the file and the set on the storage.
    CPHandleStream mFile{true, true};
    CPStreamResourceStorage mStorage{mFile};
    TwoLevelItems mItems{mStorage};
    GridTable mTable;
};

} // namespace

TEST_F(RecordHeaders, UndefinedLineFollowsTheRecords)
{
    UndefinedLineHeader rows(&mTable, &mItems, true);
    EXPECT_EQ(rows.CountItems(), 6);
    EXPECT_EQ(rows.GetLineId(2), 20);
    EXPECT_EQ(rows.GetLineId(6), 0);
    EXPECT_EQ(rows.FindLineOfId(0), 6);
    EXPECT_EQ(rows.FindLineOfId(30), 3);
    EXPECT_EQ(rows.FindLineOfId(31), 0);
    Str255 title;
    int16_t style = 0;
    CPRGBColor color;
    EXPECT_EQ(rows.GetLineTitle(6, title, style, color).ToUtf8(), "Non défini");
    EXPECT_EQ(rows.GetLineTitle(1, title, style, color).ToUtf8(), "R1");

    CPResourceTableHeader plain(&mTable, &mItems, true);
    EXPECT_EQ(plain.CountItems(), 5);
    EXPECT_EQ(plain.FindLineOfId(0), 0);
}

TEST_F(RecordHeaders, RecordChangesRefillTheTableAndBroadcastByAxis)
{
    CPResourceTableHeader rows(&mTable, &mItems, true);
    FixedHeader columns(&mTable, false, 2);
    ThreeValueBuffer buffer;
    mTable.SetBuffer(&buffer);
    MessageLog log(kMsgClassTable);
    mTable.AddListener(&log);

    Str255 name = Str255::FromBytes("Nouveau");
    mItems.RenameRecord(10, name);
    EXPECT_EQ(log.mMessages, (std::vector<int32_t>{kMsgTableRowRecordsChanged}));
    mItems.AddRecord(60, name, Item{}, nullptr);
    EXPECT_EQ(buffer.CountRows(), 6);

    GridTable other;
    FixedHeader otherRows(&other, true, 1);
    // Passing false makes the records the columns, so the same kind of change is reported with the
    // column message.
    CPResourceTableHeader otherColumns(&other, &mItems, false);
    MessageLog otherLog(kMsgClassTable);
    other.AddListener(&otherLog);
    mItems.RemoveRecordById(60);
    EXPECT_EQ(otherLog.mMessages, (std::vector<int32_t>{kMsgTableColumnRecordsChanged}));
}

TEST_F(RecordHeaders, ChildHeaderShowsTheChildrenOfItsParent)
{
    // Key 0 is the parent in force until SetParentId is called, hence two lines at first.
    mItems.mChildren[0] = {10, 20};
    mItems.mChildren[20] = {40, 50, 30};
    CPSubResourceTableHeader rows(&mTable, &mItems, &mItems, true);
    EXPECT_EQ(rows.CountItems(), 2);
    rows.SetParentId(20);
    EXPECT_EQ(rows.CountItems(), 3);
    EXPECT_EQ(rows.GetLineId(3), 30);
    EXPECT_EQ(rows.GetLineId(4), 0);
    EXPECT_EQ(rows.FindLineOfId(50), 2);
    EXPECT_EQ(rows.FindLineOfId(10), 0); // not a child of 20
    Str255 title;
    int16_t style = 0;
    CPRGBColor color;
    // The first child of 20 is id 40, which is record R4; lines follow the child list, not the id
    // order.
    EXPECT_EQ(rows.GetLineTitle(1, title, style, color).ToUtf8(), "R4");

    // A parent that has gone leaves no data lines.
    rows.SetParentId(99);
    EXPECT_EQ(rows.CountItems(), 0);
    EXPECT_EQ(rows.GetLineId(1), 0);
}
