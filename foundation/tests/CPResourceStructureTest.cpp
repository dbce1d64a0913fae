/*
 * Exercises a record description whose first field is the name kept by a resource set and whose
 * second lies in the stored record. What the structure receives as a record is a pointer to the
 * resource's id, so each access to a value goes through the set: the name by the base class, the
 * limit by reading the record and, for a change, writing it back. The tests cover text access,
 * copying through a stream, and finding or creating records by name.
 */
#include "foundation/CPResourceStructure.h"

#include "foundation/CPHandleStream.h"
#include "foundation/CPResourceSet.h"
#include "foundation/CPStreamResourceStorage.h"
#include "foundation/Str255.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

constexpr uint32_t kCategoryType = FourCharLo("CATG");
constexpr FourCharCode kLimitCode = FourCharHi("limi");

struct CategoryRecord {
    int32_t limit;
};

// A set that counts the name lookups made on it.
class CountingSet : public CPResourceSet {
public:
    using CPResourceSet::CPResourceSet;

    bool NameExists(const Str255& name) override
    {
        // Counted before the call is passed on, so a test can show that no lookup took place.
        ++mLookups;
        return CPResourceSet::NameExists(name);
    }

    int mLookups = 0;
};

// Name, then the record's limit, read from the set by the record's id.
class CategoryStructure : public CPResourceStructure {
public:
    explicit CategoryStructure(CPResourceSet& set) : CPResourceStructure(2, set) {}

    void GetFieldInfo(int16_t index, FourCharCode& code, FourCharCode& type, int16_t& offset,
                      int16_t& size) const override
    {
        if (index != 2)
            return CPResourceStructure::GetFieldInfo(index, code, type, offset, size);
        code = kLimitCode;
        type = kFieldTypeLong;
        // Offset and size describe the limit inside CategoryRecord and must change with it.
        offset = 0;
        size = 4;
    }

    void GetFieldValue(const void* record, int16_t index, void* value) const override
    {
        if (index == kNameFieldIndex)
            return CPResourceStructure::GetFieldValue(record, index, value);
        CategoryRecord data{};
        GetResourceSet().ReadRecord(*static_cast<const int16_t*>(record), &data, sizeof data);
        // Calls CPDataStructure directly, since the offset now applies to the local copy and no
        // longer to an id.
        CPDataStructure::GetFieldValue(&data, index, value);
    }

    void SetFieldValue(void* record, int16_t index, const void* value) const override
    {
        if (index == kNameFieldIndex)
            return CPResourceStructure::SetFieldValue(record, index, value);
        const int16_t id = *static_cast<const int16_t*>(record);
        CategoryRecord data{};
        // The whole record is read before one field changes, so that writing it back keeps the
        // rest. The method is const, yet it changes the set.
        GetResourceSet().ReadRecord(id, &data, sizeof data);
        CPDataStructure::SetFieldValue(&data, index, value);
        GetResourceSet().WriteRecord(id, &data, sizeof data);
    }
};

class ResourceStructureTest : public ::testing::Test {
protected:
    int16_t Add(const char* name, int32_t limit)
    {
        const int16_t id = mSet.NewUniqueId();
        Str255 n = Str255::FromUtf8(name);
        const CategoryRecord data{limit};
        mSet.AddRecord(id, n, &data, sizeof data, nullptr);
        return id;
    }

    std::string NameOf(int16_t id)
    {
        Str255 name;
        return mSet.GetName(id, name).ToUtf8();
    }

    // Members are built in the order declared and each is handed the one before, so this order
    // must stay.
    CPHandleStream mFile{true, true};
    CPStreamResourceStorage mStorage{mFile};
    CountingSet mSet{mStorage, kCategoryType, sizeof(CategoryRecord)};
    CategoryStructure mStructure{mSet};
};

TEST_F(ResourceStructureTest, NameIsFieldOneReadAndRenamedThroughTheSet)
{
    int16_t id = Add("Loyer", 500);

    FourCharCode code = 0, type = 0;
    int16_t offset = 0, size = 0;
    mStructure.GetFieldInfo(1, code, type, offset, size);
    EXPECT_EQ(code, 0x656D616Eu);
    EXPECT_EQ(type, kFieldTypePString);
    // No offset, because the name is not in the record's bytes; 256 is a length byte and up to 255
    // characters.
    EXPECT_EQ(offset, -1);
    EXPECT_EQ(size, 256);
    Str255 text;
    EXPECT_EQ(mStructure.GetFieldName(1, text).ToUtf8(), "Nom");
    int16_t index = 0;
    EXPECT_TRUE(mStructure.FindFieldByName(Str255::FromUtf8("Nom"), index));
    EXPECT_EQ(index, 1);

    // The id itself is passed as the record.
    EXPECT_EQ(mStructure.GetFieldText(&id, 1, text).ToUtf8(), "Loyer");
    EXPECT_EQ(mStructure.GetFieldText(&id, 2, text).ToUtf8(), "500");

    Str255 newName = Str255::FromUtf8("Électricité");
    mStructure.SetFieldFromText(&id, 1, newName);
    EXPECT_EQ(NameOf(id), "Électricité");
    Str255 newLimit = Str255::FromUtf8("750");
    mStructure.SetFieldFromText(&id, 2, newLimit);
    EXPECT_EQ(mStructure.GetFieldText(&id, 2, text).ToUtf8(), "750");
}

TEST_F(ResourceStructureTest, RecordStreamCarriesTheName)
{
    int16_t source = Add("Loyer", 500);
    int16_t target = Add("Autre", 0);

    CPHandleStream stream(true, true);
    mStructure.WriteRecord(&source, stream, false, false);
    stream.Seek(0, kSeekFromStart);
    // Fills the existing record behind the target's id: name and limit are replaced, the id stays.
    // "Loyer" is still held by the source, hence the number added to the name.
    mStructure.ReadRecord(stream, &target, false, false);

    EXPECT_EQ(NameOf(target), "Loyer 1"); // the set keeps names unique
    Str255 text;
    EXPECT_EQ(mStructure.GetFieldText(&target, 2, text).ToUtf8(), "500");
}

TEST_F(ResourceStructureTest, RecordsAreFoundByNameAndCreatedOnRequest)
{
    const int16_t loyer = Add("Loyer", 500);
    const CategoryRecord defaults{42};
    // Neither 0 nor a real result, so the 0 below must have been written by the call.
    int16_t id = -1;

    Str255 empty;
    mSet.mLookups = 0;
    // An empty name gives 0 without asking the set, and creates nothing even though creation is
    // requested with defaults.
    mStructure.FindResourceByName(mSet, empty, id, true, &defaults);
    EXPECT_EQ(id, 0);
    EXPECT_EQ(mSet.mLookups, 0);

    // The lower-case spelling finds "Loyer", so no second record is created.
    Str255 name = Str255::FromUtf8("loyer");
    mStructure.FindResourceByName(mSet, name, id, true, &defaults);
    EXPECT_EQ(id, loyer);

    Str255 missing = Str255::FromUtf8("Impôts");
    mStructure.FindResourceByName(mSet, missing, id, false, &defaults);
    EXPECT_EQ(id, 0);
    // Creating needs both the request and the default record; with either one lacking the id is 0
    // and the count stays at 1.
    mStructure.FindResourceByName(mSet, missing, id, true, nullptr);
    EXPECT_EQ(id, 0);
    EXPECT_EQ(mSet.Count(), 1);

    mStructure.FindResourceByName(mSet, missing, id, true, &defaults);
    ASSERT_NE(id, 0);
    EXPECT_EQ(mSet.Count(), 2);
    EXPECT_EQ(NameOf(id), "Impôts");
    CategoryRecord stored{};
    mSet.ReadRecord(id, &stored, sizeof stored);
    EXPECT_EQ(stored.limit, 42);

    Str255 text = Str255::FromUtf8("x");
    EXPECT_EQ(mStructure.GetResourceName(mSet, id, text).ToUtf8(), "Impôts");
    // The text still holds "Impôts" from the call above, so a length of 0 shows that an unknown id
    // clears it.
    EXPECT_EQ(mStructure.GetResourceName(mSet, 999, text).GetLength(), 0);
}

} // namespace
