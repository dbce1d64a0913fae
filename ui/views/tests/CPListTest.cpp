/*
 * Checks that a list keeps its row count and row calls in step with the source it is bound to, an
 * array or a record set. The list under test holds a bare count and a log; a test changes the
 * source and compares the two. A new binding replaces the old one. Positions of inserts and
 * deletes start at 0, while array indexes and the row of a change start at 1.
 */
#include "ui/views/CPList.h"
#include "foundation/CPBroadcastArray.h"
#include "foundation/CPHandleStream.h"
#include "foundation/CPResourceSet.h"
#include "foundation/CPStreamResourceStorage.h"
#include "foundation/Str255.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A list that keeps only its count and logs the row operations it receives.
class CountingList : public CPList {
public:
    int32_t GetRowCount() override { return mRows; }
    // The count is raised before the base is called, so whatever reads GetRowCount from there sees
    // the new rows.
    int32_t InsertRows(int32_t count, int32_t position) override
    {
        log.push_back("insert " + std::to_string(count) + " at " + std::to_string(position));
        mRows += count;
        return CPList::InsertRows(count, position);
    }
    int32_t DeleteRows(int32_t count, int32_t position) override
    {
        log.push_back("delete " + std::to_string(count) + " at " + std::to_string(position));
        mRows -= count;
        return mRows;
    }
    void RowChanged(int32_t row) override { log.push_back("changed " + std::to_string(row)); }
    void RefreshAll() override { log.push_back("refresh"); }

    std::vector<std::string> log;

private:
    int32_t mRows = 0;
};

struct ListFixture : ::testing::Test {
    // The order of the members matters: the storage is built over the file and the set over the
    // storage. The list comes last, so it is destroyed before its sources.
    CPBroadcastArray array{sizeof(int32_t)};
    CPHandleStream file{true, true};
    CPStreamResourceStorage storage{file};
    CPResourceSet set{storage, FourCharLo("LCOL"), -1};
    CountingList list;

    void Append(int32_t value) { array.AppendItem(&value); }
    void AddRecord(int16_t id, const char* name)
    {
        Str255 text = Str255::FromUtf8(name);
        set.AddRecord(id, text, "x", 1, nullptr);
    }
};

} // namespace

TEST_F(ListFixture, BindingCountsTheSourceAndForgetsTheOldOne)
{
    for (int32_t i = 0; i < 5; ++i)
        Append(i);
    list.SetArray(&array);
    EXPECT_EQ(list.GetRowCount(), 5);
    AddRecord(1, "Loyer");
    AddRecord(2, "Impôts");
    list.SetResourceSet(&set);
    EXPECT_EQ(list.GetRowCount(), 2);
    Append(6);
    EXPECT_EQ(list.GetRowCount(), 2);
    // Starts as non-null, so the null below shows that GetArray clears its argument when the list
    // is bound to a record set.
    CPBroadcastArray* bound = &array;
    EXPECT_FALSE(list.GetArray(bound));
    EXPECT_EQ(bound, nullptr);
}

TEST_F(ListFixture, ArrayMessagesMoveRows)
{
    list.SetArray(&array);
    // The load keeps the list suspended until EndLoad, after which the five rows are counted.
    array.BeginLoad();
    for (int32_t i = 0; i < 5; ++i)
        Append(i);
    EXPECT_TRUE(list.IsSuspended());
    array.EndLoad();
    EXPECT_FALSE(list.IsSuspended());
    EXPECT_EQ(list.GetRowCount(), 5);
    list.log.clear();
    int32_t value = 9;
    array.SetItemAt(2, &value);
    array.InsertItemAt(1, &value);
    array.RemoveItemAt(4);
    // Inserting at index 1 gives position 0, and removing index 4 gives position 3; the change
    // keeps its index, 2.
    EXPECT_EQ(list.log, (std::vector<std::string>{"changed 2", "insert 1 at 0", "delete 1 at 3"}));
    array.RemoveAll();
    EXPECT_EQ(list.GetRowCount(), 0);
}

TEST_F(ListFixture, RecordSetMessagesMoveRows)
{
    AddRecord(1, "A");
    AddRecord(2, "B");
    list.SetResourceSet(&set);
    list.log.clear();
    AddRecord(3, "C");
    set.RemoveRecord(1, 1);
    EXPECT_EQ(list.log, (std::vector<std::string>{"insert 1 at 2", "delete 1 at 0"}));
    EXPECT_EQ(list.GetRowCount(), 2);
}

TEST_F(ListFixture, RowCountChangesAtTheTopAndSuspensionsDoNotNest)
{
    list.SetRowCount(7);
    list.log.clear();
    list.SetRowCount(4);
    list.SetRowCount(7);
    EXPECT_EQ(list.log, (std::vector<std::string>{"delete 3 at 0", "insert 3 at 0"}));
    // Suspend and Resume return the state before the call. One Resume ends both calls to Suspend,
    // so the second finds nothing to end.
    EXPECT_FALSE(list.Suspend());
    EXPECT_TRUE(list.Suspend());
    EXPECT_TRUE(list.Resume());
    EXPECT_FALSE(list.Resume());
    list.MoveRow(0, 2); // bound to nothing: nothing happens
}
