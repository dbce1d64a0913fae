#pragma once
// Helpers of the selection-mask tests: id lists, the bytes of a criteria list, its criteria
// decoded one level deep, and a named record set in memory.

#include "foundation/CPArray.h"
#include "foundation/CPHandleStream.h"
#include "foundation/CPResourceSet.h"
#include "foundation/CPStreamResourceStorage.h"
#include "foundation/FourCharCode.h"
#include "foundation/MemoryHandles.h"
#include "foundation/Str255.h"
#include "foundation/TypedValueList.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

inline Handle IdList(std::initializer_list<int16_t> ids)
{
    CPArray_T<int16_t> array;
    for (int16_t id : ids)
        array.AppendItem(id);
    Handle handle = nullptr;
    array.ExportToHandle(handle, CPArray::kBlockShortCount);
    return handle;
}

inline std::vector<int16_t> Ids(Handle list)
{
    CPArray_T<int16_t> array;
    if (list != nullptr)
        array.AppendFromHandle(list);
    std::vector<int16_t> ids;
    for (uint32_t i = 1; i <= array.GetCount(); ++i)
        ids.push_back(array.GetItem(i));
    return ids;
}

inline Bytes BytesOf(Handle handle)
{
    Bytes bytes(GetHandleSize(handle));
    HandleLock lock(handle);
    if (!bytes.empty())
        std::memcpy(bytes.data(), lock.GetData(), bytes.size());
    return bytes;
}

// A Pascal string field of a record set from UTF-8, cut to fit the field.
template <size_t N> void SetText(uint8_t (&field)[N], const char* utf8)
{
    const Str255 text = Str255::FromUtf8(utf8);
    const size_t length = std::min<size_t>(text.GetLength(), N - 1);
    field[0] = uint8_t(length);
    std::memcpy(field + 1, text.GetPtr() + 1, length);
}

// One criterion of a list: its head, value type and the value's data.
struct DecodedCriterion {
    int8_t connector;
    int16_t key;
    int8_t negation;
    int8_t comparison;
    int8_t type;
    Bytes data;

    // The members of a list value, or the two bounds of a range: type and data each.
    std::vector<std::pair<int8_t, Bytes>> Members() const
    {
        std::vector<std::pair<int8_t, Bytes>> members;
        size_t at = type == TypedValueList::kValueTypeSet ? 4 : 2;
        while (at + 8 <= data.size()) {
            int32_t length;
            std::memcpy(&length, &data[at + 4], 4);
            members.emplace_back(int8_t(data[at + 1]), Bytes(data.begin() + long(at + 8),
                                                             data.begin() + long(at + 8 + size_t(length))));
            at += 8 + size_t(length);
        }
        return members;
    }
};

inline std::vector<DecodedCriterion> Decode(Handle list)
{
    std::vector<DecodedCriterion> criteria;
    TypedValueListHeader header;
    int32_t offset = 0;
    TypedValueList::ReadHeader(list, header, offset);
    const Bytes bytes = BytesOf(list);
    for (int16_t i = 0; i < header.count; ++i) {
        TypedValueItemHeader item;
        TypedValueList::ReadItemHeader(list, item, offset);
        criteria.push_back({item.item.combine, item.item.key, item.item.modifier, item.item.comparison,
                            item.value.type,
                            Bytes(bytes.begin() + offset, bytes.begin() + offset + item.value.length)});
        offset += item.value.length;
    }
    return criteria;
}

template <typename T> T ValueAs(const Bytes& data)
{
    T value{};
    std::memcpy(&value, data.data(), std::min(sizeof value, data.size()));
    return value;
}

// A Pascal string value's characters.
inline std::string TextOf(const Bytes& data)
{
    return data.empty() ? std::string() : std::string(data.begin() + 1, data.begin() + 1 + data[0]);
}

// A record set of `type` in a storage in memory, with names only.
class NamedSet {
public:
    explicit NamedSet(const char (&type)[5]) : mSet(mStorage, FourCharLo(type), 2) {}

    int16_t Add(int16_t id, const char* utf8Name)
    {
        Str255 name = Str255::FromUtf8(utf8Name);
        const int16_t data = 0;
        mSet.AddRecord(id, name, &data, 2, nullptr);
        return id;
    }
    void Remove(int16_t id) { mSet.RemoveRecordById(id); }
    CPResourceSet& Set() { return mSet; }

private:
    CPHandleStream mFile{true, true};
    CPStreamResourceStorage mStorage{mFile};
    CPResourceSet mSet;
};
