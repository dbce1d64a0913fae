/*
 * Checks a view that shows only the accepted records of a parent set, here those of the expense
 * kind. The fixture fills a stream-backed parent with three records and attaches a recorder to the
 * view, not to the parent. Tests change the parent, or go through the view, and compare the
 * messages the view passes on with the expected ones. Ids are shared by both sets, while positions
 * differ as soon as a record is filtered out.
 */
#include "foundation/CPErrorCode.h"
#include "foundation/CPHandleStream.h"
#include "foundation/CPListener.h"
#include "foundation/CPSortableResourceSet_T.h"
#include "foundation/CPStreamResourceStorage.h"
#include "foundation/CPSubResourceSet_T.h"
#include "foundation/Str255.h"
#include "foundation/tests/ErrorCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

namespace {

constexpr int16_t kExpense = 1;
constexpr int16_t kIncome = 2;
constexpr int16_t kA = 1, kB = 2, kC = 3;

#pragma pack(push, 1)
struct Category {
    static constexpr uint32_t kResourceType = FourCharLo("CATE");
    int16_t kind = 0;
    uint8_t rest[36] = {};
};
#pragma pack(pop)
static_assert(sizeof(Category) == 38);

// A new category is an expense; the edit hook accepts it unchanged.
class Categories : public CPSortableResourceSet_T<Category> {
public:
    Categories(CPResourceStorage& storage, CPResourceSet& orders)
        : CPSortableResourceSet_T<Category>(storage, orders, 1001)
    {
    }
    // Records created through the set start as expenses, so the view's filter accepts them at
    // once.
    void InitRecord(int16_t, Category& record) override { record.kind = kExpense; }
    bool EditRecord(Str255&, Category&) override { return true; }
};

class ExpenseCategories : public CPSubResourceSet_T<Category> {
public:
    using CPSubResourceSet_T<Category>::CPSubResourceSet_T;
    // The kind alone decides membership. The name is ignored, so renaming a record cannot move it
    // into or out of the view.
    bool AcceptRecord(const Str255&, const Category& record) override { return record.kind == kExpense; }
};

// Each message as {code, first field}: the id, or the position of message 7.
struct Heard {
    int32_t code;
    int32_t first;
    bool operator==(const Heard&) const = default;
    friend void PrintTo(const Heard& heard, std::ostream* out) { *out << heard.code << "/" << heard.first; }
};

class Recorder : public CPListener {
public:
    void ListenToMessage(CPBroadcaster*, FourCharCode, int32_t message, void* parameter) override
    {
        // Keeps just the leading int32 of the payload. A null parameter is stored as 0, so 0 in an
        // expected entry can mean that nothing was passed.
        mHeard.push_back({message, parameter != nullptr ? *static_cast<int32_t*>(parameter) : 0});
    }
    std::vector<Heard> mHeard;
};

class FilteredView : public ::testing::Test {
protected:
    FilteredView()
    {
        Add(kA, "A", kExpense);
        Add(kB, "B", kIncome);
        Add(kC, "C", kExpense);
        // Attached after the three additions, so each test starts with an empty recording.
        mView.AddListener(&mRecorder);
    }
    void Add(int16_t id, const char* name, int16_t kind)
    {
        Str255 text = Str255::FromBytes(name);
        Category record;
        record.kind = kind;
        mParent.AddRecord(id, text, record, nullptr);
    }
    void Write(int16_t id, int16_t kind)
    {
        // A fresh record each time: the write replaces the whole content, and just the kind
        // differs from the defaults.
        Category record;
        record.kind = kind;
        mParent.WriteRecord(id, record);
    }

    // Members are built in this order, and each of the next four takes a reference to earlier
    // ones, so the order must stay.
    CPHandleStream mFile{true, true};
    CPStreamResourceStorage mStorage{mFile};
    CPResourceSet mOrders{mStorage, kOrderResourceType, kVariableRecordSize};
    Categories mParent{mStorage, mOrders};
    ExpenseCategories mView{mParent};
    Recorder mRecorder;
};

TEST_F(FilteredView, AnswersCountsPositionsAndNamesFromTheFilteredRecords)
{
    EXPECT_EQ(mView.Count(), 2);
    EXPECT_EQ(mView.IdAt(2, true), kC);
    EXPECT_EQ(mView.PositionOf(kC), 2);
    // A and C pass the filter, so C is second in the view but third in the parent.
    EXPECT_EQ(mView.GetView().GetItem(2).parentPosition, 3);
    EXPECT_TRUE(mView.Exists(kA));
    EXPECT_FALSE(mView.Exists(kB));
    // Stored as "C" and asked for as "c": name lookups ignore case.
    EXPECT_TRUE(mView.NameExists(Str255::FromBytes("c")));
    EXPECT_FALSE(mView.NameExists(Str255::FromBytes("b")));
    EXPECT_EQ(mView.IdByName(Str255::FromBytes("a")), kA);
    Str255 name;
    EXPECT_EQ(mView.GetNameAt(2, name).View(), "C");
    EXPECT_EQ(mView.GetName(kB, name).View(), "B"); // records by id are the parent's

    // Positions start at 1, so with two visible records both 0 and 3 are out of range.
    EXPECT_EQ(ErrorCodeOf([&] { mView.IdAt(3, true); }), kErrNotFound);
    EXPECT_EQ(ErrorCodeOf([&] { mView.IdAt(0, true); }), kErrNotFound);
    EXPECT_EQ(ErrorCodeOf([&] { mView.PositionOf(kB); }), kErrNotFound);
    EXPECT_EQ(ErrorCodeOf([&] { mView.IdByName(Str255::FromBytes("B")); }), kErrNotFound);

    // The view follows the parent's display order.
    mParent.MoveRecord(3, 1);
    // The parent now runs C, A, B, which puts C ahead of A in the view.
    EXPECT_EQ(mView.IdAt(1, true), kC);
}

TEST_F(FilteredView, EmptyParentGivesEmptyView)
{
    CPResourceSet_T<Category> empty(mStorage, FourCharLo("VIDE"));
    ExpenseCategories view(empty);
    EXPECT_EQ(view.Count(), 0);
    EXPECT_EQ(ErrorCodeOf([&] { view.GetView().IdAt(1); }), kErrNotFound);
}

TEST_F(FilteredView, RebroadcastsTheParentsChangesInViewTerms)
{
    struct Step {
        std::function<void()> change;
        std::vector<Heard> heard;
    };
    // Steps build on each other, so their order matters. After the first one the view holds A, B,
    // C; hiding A leaves B, C, and adding 5 gives B, C, E, which is why removing C later reports
    // position 2. Writing, adding or removing a record that stays hidden announces nothing.
    const std::vector<Step> steps{
        {[&] { Write(kB, kExpense); }, {{kMsgResourceAdded, kB}}},
        {[&] { Write(kA, kIncome); }, {{kMsgResourceRemoved, 1}}},
        {[&] { Write(kC, kExpense); }, {{kMsgResourceWritten, kC}}},
        {[&] { Write(kA, kIncome); }, {}},
        {[&] { Add(4, "D", kIncome); }, {}},
        {[&] { Add(5, "E", kExpense); }, {{kMsgResourceAdded, 5}}},
        {[&] {
             Str255 name = Str255::FromBytes("Cc");
             mParent.RenameRecord(kC, name);
         },
         {{kMsgResourceRenamed, kC}}},
        {[&] { mParent.RemoveRecordById(kA); }, {}},
        {[&] { mParent.RemoveRecordById(kC); }, {{kMsgResourceRemoved, 2}}},
        {[&] { mParent.MoveRecord(1, 2); }, {{kMsgResourceSorted, 0}}},
        {[&] { mParent.Sort(); }, {{kMsgResourceSorted, 0}}},
        {[&] {
             mParent.BroadcastBeginUpdate();
             mParent.BroadcastEndUpdate();
         },
         {{kMsgResourceBeginUpdate, 0}, {kMsgResourceEndUpdate, 0}}},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        // Without a lookup beforehand the view would announce a change of the whole set instead of
        // the single record.
        mView.Count(); // a list over the view looks at it after every message
        mRecorder.mHeard.clear();
        steps[i].change();
        EXPECT_EQ(mRecorder.mHeard, steps[i].heard) << "step " << i;
    }
}

TEST_F(FilteredView, ChangesBeforeAnyLookupAnnounceTheWholeContent)
{
    Write(kB, kExpense);
    mParent.RemoveRecordById(kC);
    // Nothing has asked the view for its content yet, so neither the write nor the removal is
    // reported by id or position.
    EXPECT_EQ(mRecorder.mHeard,
              (std::vector<Heard>{{kMsgResourceSetChanged, 0}, {kMsgResourceSetChanged, 0}}));
    EXPECT_EQ(mView.Count(), 2);
}

TEST_F(FilteredView, ChangesThroughTheViewGoToTheParentWithViewPositions)
{
    Recorder parentRecorder;
    mParent.AddListener(&parentRecorder);

    int16_t id = 0;
    int16_t position = 0;
    Str255 name = Str255::FromBytes("New");
    // ASSERT stops the test on failure, because the lines below look up the id filled in here.
    ASSERT_TRUE(mView.CreateRecord(id, name, &position));
    EXPECT_TRUE(mParent.Exists(id));
    EXPECT_EQ(mParent.PositionOf(id), 4);
    // The parent holds A, B, C and the new record; without B it is third in the view.
    EXPECT_EQ(position, 3);

    // The parent announces a removal by its own position, whatever position the caller gave.
    parentRecorder.mHeard.clear();
    mRecorder.mHeard.clear();
    // The caller passes view position 2 for C, while the parent's own position for it is 3.
    mView.RemoveRecord(kC, mView.PositionOf(kC));
    EXPECT_EQ(parentRecorder.mHeard, (std::vector<Heard>{{kMsgResourceRemoved, 3}}));
    EXPECT_EQ(mRecorder.mHeard, (std::vector<Heard>{{kMsgResourceRemoved, 2}}));
    EXPECT_EQ(mView.Count(), 2);
}

} // namespace
