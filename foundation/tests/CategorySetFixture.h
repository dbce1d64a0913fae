#pragma once
// A record set of categories in a storage in memory, with the description that the import,
// export and transfer-text tests read and write through: name, limit, amount and memo.

#include "foundation/CPHandleStream.h"
#include "foundation/CPResourceSet.h"
#include "foundation/CPResourceStructure.h"
#include "foundation/CPStreamResourceStorage.h"
#include "foundation/Str255.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>

constexpr uint32_t kTestCategoryType = FourCharLo("CATE");

#pragma pack(push, 1)
struct TestCategory {
    int32_t limit;
    double amount;
    uint8_t memo[256];
};
#pragma pack(pop)
static_assert(sizeof(TestCategory) == 268);
static_assert(offsetof(TestCategory, amount) == 4);
static_assert(offsetof(TestCategory, memo) == 12);

// Fields: 1 "Nom", 2 "Limite" (long), 3 "Montant" (number), 4 "Mémo" (text).
class TestCategoryStructure : public CPResourceStructure {
public:
    explicit TestCategoryStructure(CPResourceSet& set) : CPResourceStructure(4, set) {}

    Str255& GetFieldName(int16_t index, Str255& name) const override
    {
        if (!IsRecordField(index))
            return CPResourceStructure::GetFieldName(index, name);
        name = Str255::FromUtf8(kFields[index - 2].name);
        return name;
    }

    void GetFieldInfo(int16_t index, FourCharCode& code, FourCharCode& type, int16_t& offset,
                      int16_t& size) const override
    {
        if (!IsRecordField(index))
            return CPResourceStructure::GetFieldInfo(index, code, type, offset, size);
        const Field& field = kFields[index - 2];
        code = field.code;
        type = field.type;
        offset = field.offset;
        size = field.size;
    }

    void GetFieldValue(const void* record, int16_t index, void* value) const override
    {
        if (index == kNameFieldIndex)
            return CPResourceStructure::GetFieldValue(record, index, value);
        TestCategory data{};
        GetResourceSet().ReadRecord(IdOf(record), &data, sizeof data);
        CPDataStructure::GetFieldValue(&data, index, value);
    }

    void SetFieldValue(void* record, int16_t index, const void* value) const override
    {
        if (index == kNameFieldIndex)
            return CPResourceStructure::SetFieldValue(record, index, value);
        TestCategory data{};
        GetResourceSet().ReadRecord(IdOf(record), &data, sizeof data);
        CPDataStructure::SetFieldValue(&data, index, value);
        GetResourceSet().WriteRecord(IdOf(record), &data, sizeof data);
    }

private:
    struct Field {
        const char* name;
        FourCharCode code;
        FourCharCode type;
        int16_t offset;
        int16_t size;
    };
    static constexpr Field kFields[] = {
        {"Limite", FourCharHi("limi"), kFieldTypeLong, offsetof(TestCategory, limit), 4},
        {"Montant", FourCharHi("mont"), kFieldTypeNumber, offsetof(TestCategory, amount), 8},
        {"Mémo", FourCharHi("memo"), kFieldTypePString, offsetof(TestCategory, memo), 256},
    };

    static bool IsRecordField(int16_t index) { return index >= 2 && index <= 4; }

    static int16_t IdOf(const void* record)
    {
        int16_t id;
        std::memcpy(&id, record, sizeof id);
        return id;
    }
};

class CategorySetFixture : public ::testing::Test {
protected:
    int16_t Add(const char* nameUtf8, int32_t limit, double amount = 0, const char* memoUtf8 = "")
    {
        const int16_t id = mSet.NewUniqueId();
        Str255 name = Str255::FromUtf8(nameUtf8);
        TestCategory data{limit, amount, {}};
        const Str255 memo = Str255::FromUtf8(memoUtf8);
        std::memcpy(data.memo, memo.GetPtr(), memo.GetLength() + 1u);
        mSet.AddRecord(id, name, &data, sizeof data, nullptr);
        return id;
    }

    TestCategory Read(int16_t id)
    {
        TestCategory data{};
        mSet.ReadRecord(id, &data, sizeof data);
        return data;
    }

    std::string NameOf(int16_t id)
    {
        Str255 name;
        return mSet.GetName(id, name).ToUtf8();
    }

    std::string MemoOf(int16_t id)
    {
        const TestCategory data = Read(id);
        return Str255(data.memo).ToUtf8();
    }

    std::string MemoBytesOf(int16_t id)
    {
        const TestCategory data = Read(id);
        return std::string(Str255(data.memo).View());
    }

    CPHandleStream mFile{true, true};
    CPStreamResourceStorage mStorage{mFile};
    CPResourceSet mSet{mStorage, kTestCategoryType, sizeof(TestCategory)};
    TestCategoryStructure mStructure{mSet};
};
