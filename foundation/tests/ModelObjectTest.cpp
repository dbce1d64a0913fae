/*
 * Tests the nodes that expose one record of a resource set as properties: its name, index and id,
 * and the fields that a data description maps to bytes. A node is built from a rank, an id, a name
 * or nothing, and the integer's width decides between the first two: int32_t is a rank, int16_t an
 * id. Tests put records straight into a set, act through a node, then read back through the node
 * or the set to see what was stored.
 */
#include "CategorySetFixture.h"
#include "foundation/CPDataStructure.h"
#include "foundation/CPHandleStream.h"
#include "foundation/CPHierResourceItems.h"
#include "foundation/CPHierarchicResourceSet.h"
#include "foundation/CPResourceModelObject.h"
#include "foundation/CPResourceSetArray_T.h"
#include "foundation/CPStreamResourceStorage.h"
#include "foundation/CPSubResourceModelObject.h"
#include "foundation/Str255.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>

namespace {

#pragma pack(push, 1)
struct Budget {
    double amount;
    int32_t date;
    int32_t count;
    int16_t small;
    uint8_t done;
    int8_t kind;
    uint8_t label[16];
};
#pragma pack(pop)

namespace modelobjecttest {
// The field sizes add up to 8 + 4 + 4 + 2 + 1 + 1 + 16 = 36, with no padding because of the
// packing. An added field changes this sum, the field table and the count given to
// CPDataStructure.
static_assert(sizeof(Budget) == 36);

constexpr uint32_t kBudgetType = FourCharLo("BUDG");
constexpr FourCharCode kAmount = FourCharHi("mont");
constexpr FourCharCode kDate = FourCharHi("date");
constexpr FourCharCode kCount = FourCharHi("nomb");
constexpr FourCharCode kSmall = FourCharHi("petn");
constexpr FourCharCode kDone = FourCharHi("fait");
constexpr FourCharCode kKind = FourCharHi("genr");
constexpr FourCharCode kLabel = FourCharHi("libl");
constexpr int32_t kClassBudget = FourCharLo("Budg");

class BudgetDescription : public CPDataStructure {
public:
    // The 7 is the number of rows in kFields below; the two have to change together, since
    // GetFieldInfo does not check its index.
    BudgetDescription() : CPDataStructure(7) {}

    void GetFieldInfo(int16_t index, FourCharCode& code, FourCharCode& type, int16_t& offset,
                      int16_t& size) const override
    {
        struct Field {
            FourCharCode code;
            FourCharCode type;
            size_t offset;
            int16_t size;
        };
        static const Field kFields[] = {
            {kAmount, kFieldTypeNumber, offsetof(Budget, amount), 8},
            {kDate, kFieldTypeDate, offsetof(Budget, date), 4},
            {kCount, kFieldTypeLong, offsetof(Budget, count), 4},
            {kSmall, kFieldTypeShort, offsetof(Budget, small), 2},
            {kDone, kFieldTypeBool, offsetof(Budget, done), 1},
            {kKind, kFieldTypeEnum, offsetof(Budget, kind), 1},
            {kLabel, kFieldTypePString, offsetof(Budget, label), 16},
        };
        // Field indexes start at 1, so index 1 reads row 0 (the amount) and index 7 reads row 6
        // (the label, at offset 20). An index outside 1 to 7 would read outside the table.
        const Field& field = kFields[index - 1];
        code = field.code;
        type = field.type;
        offset = int16_t(field.offset);
        size = field.size;
    }
};

// A set whose records named "Fixe" cannot be removed.
class BudgetSet : public CPResourceSet {
public:
    explicit BudgetSet(CPResourceStorage& storage) : CPResourceSet(storage, kBudgetType, sizeof(Budget)) {}
    bool CanRemoveRecord(int16_t id) override
    {
        Str255 name;
        return GetName(id, name).View() != "Fixe";
    }
    void InitRecord(int16_t, void* data) override
    {
        // Every field but the count is zero. Add passes a count of 0 by default, so 12 tells a
        // record filled in here from one added with its own data.
        Budget record{};
        record.count = 12;
        std::memcpy(data, &record, sizeof record);
    }
};

class ModelObject : public ::testing::Test {
protected:
    int16_t Add(const char* name, Budget record = {})
    {
        const int16_t id = mSet.NewUniqueId();
        Str255 text = Str255::FromBytes(name);
        mSet.AddRecord(id, text, &record, sizeof record, nullptr);
        return id;
    }
    // Reads through the set and not through a node, so a test can check the bytes a node wrote
    // without relying on the node's own conversions.
    Budget Stored(int16_t id)
    {
        Budget record{};
        mSet.ReadRecord(id, &record, sizeof record);
        return record;
    }
    static std::string NameOf(CPModelObject& node)
    {
        Str255 name;
        // The characters are copied into a std::string, because a view of the local name must not
        // outlive this call.
        return std::string(node.GetName(name).View());
    }

    // Declaration order matters: the storage is built on the stream and the set on the storage,
    // and destruction runs the other way, so the set closes while both still exist.
    CPHandleStream mStream{true, true};
    CPStreamResourceStorage mStorage{mStream};
    BudgetSet mSet{mStorage};
    BudgetDescription mDescription;
    CPDefinedModelObject mContainer;
};

TEST_F(ModelObject, NodeOfNoRecordStandsForARecordNotYetCreated)
{
    Add("Loyer");
    Add("Essence");
    Str255 undefined;
    mSet.GetUndefinedName(undefined);
    // With two records, rank 0 is below the first rank and 3 is past the last, and no record is
    // called "Gaz". All three lookups end in the same state: record id 0 and index 3, the place a
    // next record would take (2 + 1).
    CPResourceModelObject byIndex0(mContainer, mSet, int32_t(0), mDescription, kClassBudget);
    CPResourceModelObject byIndex3(mContainer, mSet, int32_t(3), mDescription, kClassBudget);
    CPResourceModelObject byName(mContainer, mSet, Str255::FromBytes("Gaz"), mDescription, kClassBudget);
    for (CPResourceModelObject* node : {&byIndex0, &byIndex3, &byName}) {
        EXPECT_EQ(node->GetRecordId(), 0);
        int32_t index = 0;
        ASSERT_TRUE(node->GetIndex(index));
        EXPECT_EQ(index, 3);
        EXPECT_EQ(NameOf(*node), std::string(undefined.View()));
        CPPropertyValue value;
        EXPECT_FALSE(node->GetProperty(kAmount, value));
        EXPECT_FALSE(node->SetProperty(kAmount, CPPropertyValue::Number(1)));
        EXPECT_FALSE(node->Delete());
    }
    EXPECT_EQ(mSet.Count(), 2);
}

TEST_F(ModelObject, RecordNodeSeesTheRecordUntilItIsGone)
{
    Add("Loyer");
    const int16_t essence = Add("Essence");
    CPResourceModelObject node(mContainer, mSet, int32_t(2), mDescription, kClassBudget);
    ASSERT_EQ(node.GetRecordId(), essence);
    EXPECT_EQ(NameOf(node), "Essence");
    CPPropertyValue value;
    ASSERT_TRUE(node.GetProperty(kPropertyIndex, value));
    EXPECT_EQ(value.GetInteger(), 2);
    ASSERT_TRUE(node.GetProperty(kPropertyId, value));
    EXPECT_EQ(value.GetInteger(), essence);

    // The record was added as "Essence": the lookup by name ignores case.
    CPResourceModelObject byName(mContainer, mSet, Str255::FromBytes("essence"), mDescription, kClassBudget);
    EXPECT_EQ(byName.GetRecordId(), essence);

    // Once its record is deleted the node can still be asked, but it is empty: the index is
    // refused, the name is answered as an empty text, and a second deletion or a renaming fails.
    // None of these may touch the remaining record, hence the count of 1.
    ASSERT_TRUE(node.Delete());
    EXPECT_FALSE(mSet.Exists(essence));
    EXPECT_FALSE(node.GetProperty(kPropertyIndex, value));
    ASSERT_TRUE(node.GetProperty(kPropertyName, value));
    EXPECT_EQ(value.GetText().GetLength(), 0);
    EXPECT_FALSE(node.Delete());
    EXPECT_FALSE(node.SetProperty(kPropertyName, CPPropertyValue::Text(Str255::FromBytes("Gaz"))));
    EXPECT_EQ(mSet.Count(), 1);

    const int16_t fixe = Add("Fixe");
    EXPECT_FALSE(CPResourceModelObject(mContainer, mSet, fixe, mDescription, kClassBudget).Delete());
    EXPECT_TRUE(mSet.Exists(fixe));
}

TEST_F(ModelObject, FieldPropertiesReadAndWriteTheRecordByFieldType)
{
    const int16_t id = Add("Loyer");
    CPResourceModelObject node(mContainer, mSet, id, mDescription, kClassBudget);
    struct Case {
        FourCharCode code;
        CPPropertyValue written;
        CPPropertyValue::Kind readKind;
    };
    // The values show up a field handled at the wrong width: -70000 does not fit in 16 bits and
    // -300 does not fit in 8. The enum field is left out because it is no property, as checked
    // further down.
    const Case cases[] = {
        {kAmount, CPPropertyValue::Number(-12.5), CPPropertyValue::Kind::kNumber},
        {kDate, CPPropertyValue::Integer(86400 * 365), CPPropertyValue::Kind::kInteger},
        {kCount, CPPropertyValue::Integer(-70000), CPPropertyValue::Kind::kInteger},
        {kSmall, CPPropertyValue::Integer(-300), CPPropertyValue::Kind::kInteger},
        {kDone, CPPropertyValue::Flag(true), CPPropertyValue::Kind::kFlag},
        {kLabel, CPPropertyValue::Text(Str255::FromUtf8("Électricité")), CPPropertyValue::Kind::kText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Str255::FromFourCharCode(c.code).View()));
        ASSERT_TRUE(node.SetProperty(c.code, c.written));
        CPPropertyValue read;
        ASSERT_TRUE(node.GetProperty(c.code, read));
        ASSERT_EQ(read.GetKind(), c.readKind);
        EXPECT_EQ(read.GetNumber(), c.written.GetNumber());
        EXPECT_EQ(read.GetInteger(), c.written.GetInteger());
        EXPECT_EQ(read.GetText(), c.written.GetText());
    }
    const Budget stored = Stored(id);
    EXPECT_EQ(stored.amount, -12.5);
    EXPECT_EQ(stored.count, -70000);
    EXPECT_EQ(stored.small, -300);
    EXPECT_EQ(stored.done, 1);
    EXPECT_EQ(Str255(stored.label).ToUtf8(), "Électricité");

    // No property: an enum field, a code no field has, a value the field cannot take.
    CPPropertyValue value;
    EXPECT_FALSE(node.GetProperty(kKind, value));
    EXPECT_FALSE(node.SetProperty(kKind, CPPropertyValue::Integer(2)));
    EXPECT_FALSE(node.GetProperty(FourCharHi("nope"), value));
    // 40000 is above 32767, the largest value of a signed 16-bit field, so it has to be refused
    // rather than wrapped to -25536.
    EXPECT_FALSE(node.SetProperty(kSmall, CPPropertyValue::Integer(40000)));
    EXPECT_FALSE(node.SetProperty(kAmount, CPPropertyValue::Text(Str255::FromBytes("abc"))));
    const Budget after = Stored(id);
    // The refused calls must leave the record untouched. Raw bytes can be compared because the
    // packed struct has no padding.
    EXPECT_EQ(std::memcmp(&after, &stored, sizeof after), 0);

    ASSERT_TRUE(node.SetProperty(kAmount, CPPropertyValue::Text(Str255::FromBytes("3,25"))));
    EXPECT_EQ(Stored(id).amount, 3.25);
}

TEST_F(ModelObject, FieldWrittenPastTheEndOfAShortRecordIsKept)
{
    CPResourceSet notes(mStorage, FourCharLo("NOTE"), kVariableRecordSize);
    Str255 name = Str255::FromBytes("Court");
    const double amount = 2.5;
    // The record holds only the 8 bytes of the amount, while the count lies at offsets 12 to 15.
    // Writing the count means that the record has to grow to at least 16 bytes, with the amount
    // kept in front.
    notes.AddRecord(1, name, &amount, sizeof amount, nullptr);
    CPResourceModelObject node(mContainer, notes, int16_t(1), mDescription, kClassBudget);
    ASSERT_TRUE(node.SetProperty(kCount, CPPropertyValue::Integer(7)));
    CPPropertyValue read;
    ASSERT_TRUE(node.GetProperty(kCount, read));
    EXPECT_EQ(read.GetInteger(), 7);
    ASSERT_TRUE(node.GetProperty(kAmount, read));
    EXPECT_EQ(read.GetNumber(), 2.5);
}

// Records of a header wider than the smallest memory block, followed by a list of items.
struct WideHeader {
    static constexpr uint32_t kResourceType = FourCharLo("WIDE");
    uint8_t bytes[600];
};

class WideSet : public CPResourceSetArray_T<WideHeader, int32_t> {
public:
    using CPResourceSetArray_T::CPResourceSetArray_T;
    void InitRecord(int16_t, WideHeader& header) override
    {
        std::memset(header.bytes, 0x5A, sizeof header.bytes);
    }
};

TEST_F(ModelObject, CreatedNodeOfVariableSizeRecordsGetsAWholeInitialisedHeader)
{
    WideSet wide(mStorage);
    // Without a rank, id or name the constructor creates a record in the set. Both the first and
    // the last byte are checked below, since a header cut short would still have the right first
    // byte.
    CPResourceModelObject node(mContainer, wide, mDescription, kClassBudget);
    WideHeader header{};
    CPArray_T<int32_t> items;
    wide.ReadRecord(node.GetRecordId(), header, items);
    EXPECT_EQ(header.bytes[0], 0x5A);
    EXPECT_EQ(header.bytes[599], 0x5A);
}

TEST_F(ModelObject, NamePropertyRenamesTheRecordUniquely)
{
    Add("Loyer");
    const int16_t id = Add("Essence");
    CPResourceModelObject node(mContainer, mSet, id, mDescription, kClassBudget);
    // A record's own name does not count as taken, so giving it again adds no number. "loyer"
    // clashes with "Loyer" despite the case and becomes "loyer 1".
    ASSERT_TRUE(node.SetProperty(kPropertyName, CPPropertyValue::Text(Str255::FromBytes("Essence"))));
    EXPECT_EQ(NameOf(node), "Essence");
    ASSERT_TRUE(node.SetProperty(kPropertyName, CPPropertyValue::Text(Str255::FromBytes("loyer"))));
    EXPECT_EQ(NameOf(node), "loyer 1");
}

TEST_F(ModelObject, CreatedNodeAddsAnUntitledRecordUnderAFreeName)
{
    Str255 untitled;
    mSet.GetUntitledName(untitled);
    Add(std::string(untitled.View()).c_str());
    CPResourceModelObject node(mContainer, mSet, mDescription, kClassBudget);
    ASSERT_NE(node.GetRecordId(), 0);
    EXPECT_EQ(mSet.Count(), 2);
    EXPECT_EQ(NameOf(node), std::string(untitled.View()) + " 1");
    EXPECT_EQ(Stored(node.GetRecordId()).count, 12); // the set's initial record
}

TEST_F(ModelObject, SubRecordNodeIsFoundByRankUnderItsParent)
{
    CPResourceSet orders(mStorage, kOrderResourceType, kVariableRecordSize);
    CPHierarchicResourceSet groups(mStorage, FourCharLo("GRPE"), orders, 1000, 4);
    Str255 name = Str255::FromBytes("Maison");
    const uint8_t data[4] = {};
    groups.AddRecord(1, name, data, 4, nullptr);
    // The sub-set has to be attached before MoveUnder, which files records of mSet under record 1
    // of groups. Filing Loyer, then Gaz, gives them ranks 1 and 2 there, so rank 3 finds nothing.
    groups.SetSubSet(&mSet);
    const int16_t loyer = Add("Loyer");
    const int16_t gaz = Add("Gaz");
    ASSERT_TRUE(groups.MoveUnder(loyer, 1));
    ASSERT_TRUE(groups.MoveUnder(gaz, 1));

    CPSubResourceModelObject second(mContainer, groups, 1, mSet, int32_t(2), mDescription, kClassBudget);
    EXPECT_EQ(NameOf(second), "Gaz");
    int32_t rank = 0;
    ASSERT_TRUE(second.GetSubIndex(rank));
    EXPECT_EQ(rank, 2);

    CPSubResourceModelObject beyond(mContainer, groups, 1, mSet, int32_t(3), mDescription, kClassBudget);
    EXPECT_EQ(beyond.GetRecordId(), 0);
    CPSubResourceModelObject byName(mContainer, groups, 1, mSet, Str255::FromBytes("Loyer"), mDescription,
                                    kClassBudget);
    ASSERT_TRUE(byName.GetSubIndex(rank));
    EXPECT_EQ(rank, 1);
    groups.SetSubSet(nullptr);
}

// A node over a set whose description reads the set by id: the record's first bytes (a limit of
// 4 here) must never be taken for the id of another record.
class ResourceModelObjectBySet : public CategorySetFixture {
protected:
    void AddWithId(int16_t id, const char* name, int32_t limit, double amount)
    {
        Str255 text = Str255::FromBytes(name);
        TestCategory data{limit, amount, {}};
        mSet.AddRecord(id, text, &data, sizeof data, nullptr);
    }
    CPDefinedModelObject mContainer;
};

TEST_F(ResourceModelObjectBySet, NodeReadsAndWritesItsOwnRecordWhateverItsFirstBytes)
{
    AddWithId(4, "Quatre", 100, 1.25);
    // Record 8 starts with the limit 4, which is also the id of "Quatre". Taking those bytes for
    // an id would give the amount 1.25 instead of 8.5, or write into the wrong record.
    AddWithId(8, "Huit", 4, 8.5);
    CPResourceModelObject node(mContainer, mSet, int16_t(8), mStructure, kClassBudget);
    const FourCharCode amount = FourCharHi("mont");

    CPPropertyValue value;
    ASSERT_TRUE(node.GetProperty(amount, value));
    EXPECT_EQ(value.GetNumber(), 8.5);
    ASSERT_TRUE(node.SetProperty(amount, CPPropertyValue::Number(9.75)));
    EXPECT_EQ(+Read(8).amount, 9.75);
    EXPECT_EQ(+Read(4).amount, 1.25);
    EXPECT_EQ(Read(8).limit, 4);

    ASSERT_TRUE(node.SetProperty(FourCharHi("memo"), CPPropertyValue::Text(Str255::FromBytes("note"))));
    EXPECT_EQ(MemoOf(8), "note");
    EXPECT_EQ(MemoOf(4), "");
    ASSERT_TRUE(node.GetProperty(FourCharHi("limi"), value));
    EXPECT_EQ(value.GetInteger(), 4);
}

} // namespace

}  // namespace modelobjecttest
