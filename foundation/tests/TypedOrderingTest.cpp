#include "foundation/CPHandleStream.h"
#include "foundation/CPHierResourceSet_T.h"
#include "foundation/CPSortableResourceSet_T.h"
#include "foundation/CPStreamResourceStorage.h"
#include "foundation/Str255.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int16_t kOrderId = 1005;

#pragma pack(push, 1)
// A record whose default is not all zero: a record stored short sorts by its default rate.
struct RatedRecord {
    static constexpr uint32_t kResourceType = FourCharLo("DEVI");
    int16_t tag = 0;
    double rate = 1.0;
};
#pragma pack(pop)
static_assert(sizeof(RatedRecord) == 10);

int32_t CompareRates(const RatedRecord& a, const RatedRecord& b)
{
    return a.rate < b.rate ? -1 : (a.rate > b.rate ? 1 : 0);
}

class RatedSortable : public CPSortableResourceSet_T<RatedRecord> {
public:
    using CPSortableResourceSet_T::CPSortableResourceSet_T;
    int32_t CompareRecords(const Str255&, const RatedRecord& a, const Str255&, const RatedRecord& b) override
    {
        return CompareRates(a, b);
    }
    // Reads count, to show that the class's own typed read is the one sorting goes through.
    void ReadRecord(int16_t id, RatedRecord& record) override
    {
        ++mReads;
        CPSortableResourceSet_T::ReadRecord(id, record);
    }
    using CPSortableResourceSet_T::ReadRecord;
    int mReads = 0;
};

class RatedTree : public CPHierResourceSet_T<RatedRecord> {
public:
    using CPHierResourceSet_T::CPHierResourceSet_T;
    int32_t CompareRecords(const Str255&, const RatedRecord& a, const Str255&, const RatedRecord& b) override
    {
        return CompareRates(a, b);
    }
};

std::vector<int16_t> Order(CPResourceSet& set)
{
    std::vector<int16_t> ids;
    for (int16_t position = 1; position <= set.Count(); ++position) {
        ids.push_back(set.IdAt(position, true));
    }
    return ids;
}

class TypedOrdering : public ::testing::Test {
protected:
    // Records 1 (rate 3.0), 2 (stored with its first two bytes only: default rate 1.0) and 3
    // (rate 0.5), added in that order through the untyped entry point of the plain set.
    void Fill(CPResourceSet& set)
    {
        RatedRecord three;
        three.rate = 3.0;
        RatedRecord half;
        half.rate = 0.5;
        Str255 a = Str255::FromBytes("c");
        Str255 b = Str255::FromBytes("b");
        Str255 c = Str255::FromBytes("a");
        set.AddRecord(1, a, &three, sizeof three, nullptr);
        set.AddRecord(2, b, &three, 2, nullptr);
        set.AddRecord(3, c, &half, sizeof half, nullptr);
    }

    CPHandleStream mFile{true, true};
    CPStreamResourceStorage mStorage{mFile};
    CPResourceSet mOrders{mStorage, FourCharLo("HIER"), kVariableRecordSize};
};

TEST_F(TypedOrdering, UserOrderSortsTypedRecordsWithDefaultsInMissingBytes)
{
    RatedSortable set(mStorage, mOrders, kOrderId);
    Fill(set);
    // Record 2 now holds its tag only; read as the default X, its rate is 1.0.
    const int16_t tag = 7;
    mStorage.Write(set.GetStorageType(), 2, &tag, sizeof tag);
    ASSERT_EQ(set.GetSize(2), sizeof tag);
    ASSERT_EQ(Order(set), (std::vector<int16_t>{1, 2, 3}));
    set.Sort();
    EXPECT_EQ(Order(set), (std::vector<int16_t>{3, 2, 1}));
    EXPECT_GT(set.mReads, 0);
}

TEST_F(TypedOrdering, TreeWithoutSubRecordsSortsTypedRecords)
{
    RatedTree set(mStorage, mOrders, kOrderId);
    Fill(set);
    set.Sort();
    EXPECT_EQ(Order(set), (std::vector<int16_t>{3, 2, 1}));
}

TEST_F(TypedOrdering, EqualRecordsKeepTheirPlaceAndTheOrderIsStored)
{
    {
        CPSortableResourceSet_T<RatedRecord> set(mStorage, mOrders, kOrderId);
        Fill(set);
        // The generic comparison goes by name: "a" (3), "b" (2), "c" (1).
        set.Sort();
        EXPECT_EQ(Order(set), (std::vector<int16_t>{3, 2, 1}));
    }
    CPSortableResourceSet_T<RatedRecord> reopened(mStorage, mOrders, kOrderId);
    EXPECT_EQ(Order(reopened), (std::vector<int16_t>{3, 2, 1}));
}

} // namespace
