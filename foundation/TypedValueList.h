#pragma once
// Typed value lists: a self-contained byte sequence in one memory handle holding keyed items,
// each with one typed value (a set or a range of values included). The selection masks are
// turned into such lists and evaluated item by item with a test of their own.

#include "foundation/MemoryHandles.h"

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

struct TypedValueListHeader {
    uint8_t version;  // 0; any other value makes the list invalid
    uint8_t reserved; // not set by the builder, ignored by every reader
    int16_t count;    // number of items
};
static_assert(sizeof(TypedValueListHeader) == 4);
static_assert(offsetof(TypedValueListHeader, count) == 2);

struct TypedValueItemHead {
    uint8_t flag;      // 0
    int8_t combine;    // kCombineAnd, kCombineOr or kCombineAndNot
    int16_t key;       // the criterion code
    int8_t modifier;   // passed to the test; negates the result of a range
    int8_t comparison; // passed to the test
    int16_t reserved;  // 0
};
static_assert(sizeof(TypedValueItemHead) == 8);
static_assert(offsetof(TypedValueItemHead, key) == 2);
static_assert(offsetof(TypedValueItemHead, modifier) == 4);
static_assert(offsetof(TypedValueItemHead, comparison) == 5);

struct TypedValueHeader {
    uint8_t flag;     // 0
    int8_t type;      // kValueTypeSet, kValueTypeRange, ... or a type of the list's builder
    int16_t reserved; // 0
    int32_t length;   // data bytes that follow
};
static_assert(sizeof(TypedValueHeader) == 8);
static_assert(offsetof(TypedValueHeader, type) == 1);
static_assert(offsetof(TypedValueHeader, length) == 4);

// An item head and the header of its value, as they follow each other in the list.
struct TypedValueItemHeader {
    TypedValueItemHead item;
    TypedValueHeader value;
};
static_assert(sizeof(TypedValueItemHeader) == 16);
static_assert(offsetof(TypedValueItemHeader, value) == 8);

struct TypedValueSetHeader {
    uint8_t flag;  // 0
    uint8_t match; // 0: every member must pass; otherwise one passing member is enough
    int16_t count; // members that follow
};
static_assert(sizeof(TypedValueSetHeader) == 4);
static_assert(offsetof(TypedValueSetHeader, count) == 2);

struct TypedValueRangeHeader {
    uint8_t flag;     // 0
    uint8_t reversed; // not 0 swaps the comparison codes given to the two bounds
};
static_assert(sizeof(TypedValueRangeHeader) == 2);

#pragma pack(pop)

// The test of one value of an item: it must leave the offset past the value's data.
using TypedValueTest = bool (*)(void* context1, void* context2, Handle list, int16_t key, int8_t modifier,
                                int8_t comparison, const TypedValueHeader& value, int32_t& offset);

namespace TypedValueList {

constexpr uint8_t kListVersion = 0;

constexpr int8_t kCombineAnd = 0;
constexpr int8_t kCombineOr = 1;
constexpr int8_t kCombineAndNot = 2;

// Value types known to the list functions; every other type is only carried and skipped.
constexpr int8_t kValueTypeSet = 1;
constexpr int8_t kValueTypeRange = 2;
constexpr int8_t kValueTypeDouble = 8;
constexpr int8_t kValueTypeDoubleAlt = 11;

// Comparison codes given to the bounds of a range, and the bound numbers given as modifier.
constexpr int8_t kCompareAtLeast = 2;
constexpr int8_t kCompareAtMost = 3;
constexpr int8_t kLowerBound = 0;
constexpr int8_t kUpperBound = 1;

// --- Building (each builder answers a new handle that the caller frees) ---

void InitHeader(TypedValueListHeader& header);
Handle Create();
Handle NewValue(int8_t type, const void* data, int16_t size);
Handle NewValueFromHandle(int8_t type, Handle data);
Handle NewSetValue(int8_t match);
// Appends a copy of the member's bytes to a set value.
void AppendValue(Handle setValue, Handle memberValue);
Handle NewRangeValue(int8_t reversed);
// The lower bound first, then the upper.
void AppendRangeBound(Handle rangeValue, Handle boundValue);
Handle NewItem(int8_t combine, int16_t key, int8_t modifier, int8_t comparison, Handle value);
// Appends a copy of the item's bytes to the list.
void AppendValueData(Handle list, Handle item);

// --- Reading (offsets count from the start of the list's data and are advanced) ---

// False for no handle; else the header, with the offset 4.
bool ReadHeader(Handle list, TypedValueListHeader& header, int32_t& offset);
// The item head and its value header; the offset is left at the value's data.
void ReadItemHeader(Handle list, TypedValueItemHeader& header, int32_t& offset);
void ReadValueHeader(Handle list, TypedValueHeader& header, int32_t& offset);
// The 4-byte header of a set value.
void ReadLongAt(Handle list, TypedValueSetHeader& header, int32_t& offset);
void ReadRangeHeader(Handle list, TypedValueRangeHeader& header, int32_t& offset);
// Copies min(length, bufferSize) bytes when a buffer is given and the type is the expected one;
// the offset always moves past the whole data.
void ReadValueData(Handle list, const TypedValueHeader& header, int8_t expectedType, void* buffer,
                   int32_t bufferSize, int32_t& offset);
// The double of a double value; 0.0 (the data skipped) for any other type.
void ReadDouble(Handle list, const TypedValueHeader& header, double& value, int32_t& offset);
// A new handle holding the value's data.
Handle ReadValueToHandle(Handle list, const TypedValueHeader& header, int32_t& offset);
void SkipValue(Handle list, int32_t& offset);
void SkipValueData(Handle list, const TypedValueHeader& header, int32_t& offset);

// --- Searching, editing, checking and evaluating ---

// The first item of that key: its header, with the offset at its value's data.
bool FindItem(Handle list, int16_t key, TypedValueItemHeader& header, int32_t& offset);
// Removes the item that FindItem gave.
void RemoveItem(Handle list, const TypedValueItemHeader& header, int32_t offset);
// Whether the list is well formed: versions and flags 0, every header and every value's data
// within the list, sets and ranges holding their members within their own length.
bool Validate(Handle list);
// Tests the items in order and joins their results with AND, OR and AND NOT, skipping the tests
// that cannot change the result. `header` and `offset` are those that ReadHeader gave.
bool Evaluate(void* context1, void* context2, Handle list, const TypedValueListHeader& header,
              int32_t& offset, TypedValueTest test);

} // namespace TypedValueList
