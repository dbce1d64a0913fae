/*
 * Builds, walks, edits and evaluates a list stored as one run of bytes: a 4-byte header, then
 * items of 16 header bytes followed by their data. Builders make separate blocks that are copied
 * into one another, so a set or range must be complete before it goes into an item, and an item
 * before it goes into the list. Readers share a running offset that each read moves on, and their
 * copies go through one bounded routine. Validation checks the nesting of lengths, while
 * evaluation steps over items by their stated lengths and joins the test results from left to
 * right.
 */
#include "foundation/TypedValueList.h"

#include <algorithm>
#include <cstring>

namespace TypedValueList {

namespace {

constexpr int32_t kItemHeaderSize = int32_t(sizeof(TypedValueItemHeader));
constexpr int32_t kValueHeaderSize = int32_t(sizeof(TypedValueHeader));
constexpr int32_t kLengthOffset = int32_t(offsetof(TypedValueHeader, length));
constexpr int32_t kSetCountOffset = kValueHeaderSize + int32_t(offsetof(TypedValueSetHeader, count));
constexpr int32_t kListCountOffset = int32_t(offsetof(TypedValueListHeader, count));

// Offsets in this code are int32, so a larger handle counts as INT32_MAX bytes.
int32_t DataSize(Handle handle)
{
    return int32_t(std::min<uint32_t>(GetHandleSize(handle), INT32_MAX));
}

// Copies `size` bytes at `offset` out of the handle. Bytes outside the handle's data read as 0,
// so that walking a list that was never validated cannot reach outside its block.
void CopyOut(Handle handle, int32_t offset, void* destination, int32_t size)
{
    auto* bytes = static_cast<uint8_t*>(destination);
    std::memset(bytes, 0, size_t(size));
    // The wanted range is cut to the part that exists. Eight bytes at offset 10 of a 14-byte block
    // give first 10 and last 14: four bytes are copied and the other four stay 0. With a negative
    // offset the copy starts further into the destination, so each byte keeps its place in the
    // record.
    const int64_t first = std::max<int64_t>(offset, 0);
    const int64_t last = std::min<int64_t>(int64_t(offset) + size, DataSize(handle));
    if (handle == nullptr || first >= last)
        return;
    HandleLock lock(handle);
    std::memcpy(bytes + (first - offset), lock.GetData() + first, size_t(last - first));
}

template <typename Record> void ReadRecord(Handle handle, Record& record, int32_t& offset)
{
    CopyOut(handle, offset, &record, int32_t(sizeof(Record)));
    // Held at the largest offset: a damaged length may already have sent it there.
    offset = int32_t(std::min<int64_t>(int64_t(offset) + int64_t(sizeof(Record)), INT32_MAX));
}

int32_t ValueEnd(const TypedValueHeader& header, int32_t offset)
{
    // The sum is made in 64 bits because a damaged length could overflow an int32. A negative
    // length moves the end backwards, down to INT32_MIN at the lowest.
    return int32_t(std::clamp<int64_t>(int64_t(offset) + header.length, INT32_MIN, INT32_MAX));
}

// Adds `delta` to the int32 or int16 field at `offset` of a handle's data.
template <typename Field> void AddToField(Handle handle, int32_t offset, Field delta)
{
    // The caller must give an offset whose whole field lies in the block. The cast brings the sum
    // back to the field's width, since int16 arithmetic is done in int.
    HandleLock lock(handle);
    Field value;
    std::memcpy(&value, lock.GetData() + offset, sizeof value);
    value = Field(value + delta);
    std::memcpy(lock.GetData() + offset, &value, sizeof value);
}

// Joins a header and its data in a new handle that the caller owns. `data` may be null when
// `dataSize` is 0.
Handle NewBlock(const void* head, int32_t headSize, const void* data, int32_t dataSize)
{
    Handle handle = NewHandleOfSize(uint32_t(headSize + dataSize));
    HandleLock lock(handle);
    std::memcpy(lock.GetData(), head, size_t(headSize));
    if (dataSize > 0)
        std::memcpy(lock.GetData() + headSize, data, size_t(dataSize));
    return handle;
}

// A nested value lies within [offset, end) and carries flag 0.
bool NestedValueFits(Handle list, int32_t& offset, int32_t end)
{
    // The header must fit before it is read, because bytes past the block would read as zeros and
    // pass for an empty value. With the end at 40 and the offset at 30, the header reaches 38 and
    // leaves room for at most 2 data bytes.
    if (int64_t(offset) + kValueHeaderSize > end)
        return false;
    TypedValueHeader header;
    ReadValueHeader(list, header, offset);
    if (header.flag != 0 || header.length < 0 || int64_t(offset) + header.length > end)
        return false;
    offset += header.length;
    return true;
}

// Walks the members by their lengths, each starting where the one before ended. A member's type is
// not looked at, so a set within a set is checked just as a run of bytes. Bytes left over after
// the last member are accepted.
bool SetFits(Handle list, int32_t offset, int32_t end)
{
    if (int64_t(offset) + int32_t(sizeof(TypedValueSetHeader)) > end)
        return false;
    TypedValueSetHeader set;
    ReadLongAt(list, set, offset);
    if (set.flag != 0 || set.count < 0)
        return false;
    for (int16_t i = 0; i < set.count; ++i) {
        if (!NestedValueFits(list, offset, end))
            return false;
    }
    return true;
}

bool RangeFits(Handle list, int32_t offset, int32_t end)
{
    if (int64_t(offset) + int32_t(sizeof(TypedValueRangeHeader)) > end)
        return false;
    TypedValueRangeHeader range;
    ReadRangeHeader(list, range, offset);
    // The order of the two calls matters: the first moves `offset` to the second bound, and &&
    // stops before that when the first does not fit.
    return range.flag == 0 && NestedValueFits(list, offset, end) && NestedValueFits(list, offset, end);
}

// Carries the unchanging arguments of one evaluation down to the test calls. It owns nothing: the
// contexts, the list and the test belong to the caller of Evaluate.
struct Evaluation {
    void* context1;
    void* context2;
    Handle list;
    TypedValueTest test;
};

// Calls the test on the value whose header is read at `offset`, and leaves the offset past it
// whatever the test did.
bool TestValue(const Evaluation& e, int16_t key, int8_t modifier, int8_t comparison, int32_t& offset)
{
    TypedValueHeader value;
    ReadValueHeader(e.list, value, offset);
    // Worked out before the call, because the test receives `offset` by reference and may move it.
    const int32_t end = ValueEnd(value, offset);
    const bool passed = e.test(e.context1, e.context2, e.list, key, modifier, comparison, value, offset);
    offset = end;
    return passed;
}

bool TestSet(const Evaluation& e, const TypedValueItemHead& item, int32_t offset)
{
    TypedValueSetHeader set;
    ReadLongAt(e.list, set, offset);
    // A set without members: every member passes for match 0, none for the other match.
    const bool needEvery = set.match == 0;
    // The first member whose result differs from `needEvery` decides the set. For match 0 the
    // results true, false stop at the second with false; for match 1 the results false, true stop
    // at the second with true.
    for (int16_t i = 0; i < set.count; ++i) {
        const bool passed = TestValue(e, item.key, item.modifier, item.comparison, offset);
        if (passed != needEvery)
            return passed;
    }
    return needEvery;
}

// Asks the test about each bound in turn. The bound number takes the place of the item's modifier
// and a fixed code that of its comparison, so the item's own comparison has no effect on a range.
bool TestRange(const Evaluation& e, const TypedValueItemHead& item, int32_t offset)
{
    TypedValueRangeHeader range;
    ReadRangeHeader(e.list, range, offset);
    const int8_t lowerComparison = range.reversed ? kCompareAtMost : kCompareAtLeast;
    const int8_t upperComparison = range.reversed ? kCompareAtLeast : kCompareAtMost;
    bool passed = TestValue(e, item.key, kLowerBound, lowerComparison, offset);
    // The upper bound is tested only when the lower one passes; `offset` already stands at its
    // header then. With bounds 10 and 20 and an ordinary comparing test, 15 passes both, and an
    // item modifier other than 0 turns that into a failure.
    if (passed)
        passed = TestValue(e, item.key, kUpperBound, upperComparison, offset);
    return item.modifier != 0 ? !passed : passed;
}

// `offset` is a copy here, so whatever the test does to it stays out of the walk in Evaluate. For
// a plain value the modifier goes to the test as it is, and negating is then the test's affair.
bool TestItem(const Evaluation& e, const TypedValueItemHeader& header, int32_t offset)
{
    switch (header.value.type) {
    case kValueTypeSet:
        return TestSet(e, header.item, offset);
    case kValueTypeRange:
        return TestRange(e, header.item, offset);
    default:
        return e.test(e.context1, e.context2, e.list, header.item.key, header.item.modifier,
                      header.item.comparison, header.value, offset);
    }
}

// AND and AND NOT cannot lift a false result, and OR cannot lower a true one. An unknown combine
// code answers false, so its item is still tested although Join then ignores it.
bool CannotChange(int8_t combine, bool result)
{
    if (combine == kCombineAnd || combine == kCombineAndNot)
        return !result;
    return combine == kCombineOr && result;
}

// The running result starts as true, so the first item has to replace it for OR: true || item
// would hide a failing first item. For AND the replacement gives the same answer as joining.
bool Join(bool first, int8_t combine, bool result, bool item)
{
    switch (combine) {
    case kCombineAnd:
        return first ? item : result && item;
    case kCombineOr:
        return first ? item : result || item;
    case kCombineAndNot:
        // In the first place too the item excludes what it matches.
        return result && !item;
    default:
        return result;
    }
}

} // namespace

void InitHeader(TypedValueListHeader& header)
{
    header.version = kListVersion;
    header.count = 0;
}

Handle Create()
{
    TypedValueListHeader header{};
    InitHeader(header);
    return NewBlock(&header, int32_t(sizeof header), nullptr, 0);
}

Handle NewValue(int8_t type, const void* data, int16_t size)
{
    // A null pointer or a negative size gives a value with a header and no data.
    const int32_t length = data != nullptr ? std::max<int32_t>(size, 0) : 0;
    const TypedValueHeader header{0, type, 0, length};
    return NewBlock(&header, kValueHeaderSize, data, length);
}

Handle NewValueFromHandle(int8_t type, Handle data)
{
    const int32_t length = DataSize(data);
    const TypedValueHeader header{0, type, 0, length};
    if (length == 0)
        return NewBlock(&header, kValueHeaderSize, nullptr, 0);
    // The source stays locked while the new block is made and filled, so the pointer to its data
    // holds for the copy. An empty source has left before this.
    HandleLock lock(data);
    return NewBlock(&header, kValueHeaderSize, lock.GetData(), length);
}

Handle NewSetValue(int8_t match)
{
    const TypedValueSetHeader set{0, uint8_t(match), 0};
    // The length covers the set's own 4-byte header from the start, so an empty set has length 4
    // and count 0.
    const TypedValueHeader header{0, kValueTypeSet, 0, int32_t(sizeof set)};
    return NewBlock(&header, kValueHeaderSize, &set, int32_t(sizeof set));
}

void AppendValue(Handle setValue, Handle memberValue)
{
    // The member is added whole, header included, so its full size goes into the set's length. A
    // member with 8 data bytes takes 16, bringing an empty set from length 4 to 20 and its count
    // to 1.
    const int32_t size = DataSize(memberValue);
    AppendHandle(setValue, memberValue);
    AddToField<int32_t>(setValue, kLengthOffset, size);
    AddToField<int16_t>(setValue, kSetCountOffset, 1);
}

Handle NewRangeValue(int8_t reversed)
{
    const TypedValueRangeHeader range{0, uint8_t(reversed)};
    const TypedValueHeader header{0, kValueTypeRange, 0, int32_t(sizeof range)};
    return NewBlock(&header, kValueHeaderSize, &range, int32_t(sizeof range));
}

// A range has no count: its readers expect exactly two bounds, so this must be called twice, lower
// first. Two bounds with 8 data bytes each bring the length from 2 to 34.
void AppendRangeBound(Handle rangeValue, Handle boundValue)
{
    const int32_t size = DataSize(boundValue);
    AppendHandle(rangeValue, boundValue);
    AddToField<int32_t>(rangeValue, kLengthOffset, size);
}

Handle NewItem(int8_t combine, int16_t key, int8_t modifier, int8_t comparison, Handle value)
{
    const TypedValueItemHead head{0, combine, key, modifier, comparison, 0};
    // The value starts with its own header, so appending it behind the 8-byte head yields the 16
    // bytes that ReadItemHeader reads in one go. Later additions to `value` do not reach the item.
    Handle item = NewBlock(&head, int32_t(sizeof head), nullptr, 0);
    AppendHandle(item, value);
    return item;
}

void AppendValueData(Handle list, Handle item)
{
    AppendHandle(list, item);
    AddToField<int16_t>(list, kListCountOffset, 1);
}

bool ReadHeader(Handle list, TypedValueListHeader& header, int32_t& offset)
{
    if (list == nullptr)
        return false;
    offset = 0;
    ReadRecord(list, header, offset);
    return true;
}

void ReadItemHeader(Handle list, TypedValueItemHeader& header, int32_t& offset)
{
    ReadRecord(list, header, offset);
}

void ReadValueHeader(Handle list, TypedValueHeader& header, int32_t& offset)
{
    ReadRecord(list, header, offset);
}

void ReadLongAt(Handle list, TypedValueSetHeader& header, int32_t& offset)
{
    ReadRecord(list, header, offset);
}

void ReadRangeHeader(Handle list, TypedValueRangeHeader& header, int32_t& offset)
{
    ReadRecord(list, header, offset);
}

void ReadValueData(Handle list, const TypedValueHeader& header, int8_t expectedType, void* buffer,
                   int32_t bufferSize, int32_t& offset)
{
    // Bytes of the buffer beyond this count keep what the caller had there, as does the whole
    // buffer when the type differs. A negative length copies nothing.
    const int32_t count = std::min(header.length, bufferSize);
    if (buffer != nullptr && header.type == expectedType && count > 0)
        CopyOut(list, offset, buffer, count);
    offset = ValueEnd(header, offset);
}

void ReadDouble(Handle list, const TypedValueHeader& header, double& value, int32_t& offset)
{
    value = 0.0;
    if (header.type == kValueTypeDouble || header.type == kValueTypeDoubleAlt)
        CopyOut(list, offset, &value, int32_t(sizeof value));
    offset = ValueEnd(header, offset);
}

Handle ReadValueToHandle(Handle list, const TypedValueHeader& header, int32_t& offset)
{
    // A negative length gives an empty handle, while the offset still follows the header's length
    // as in the other readers. The caller owns the handle.
    const int32_t length = std::max(header.length, 0);
    Handle data = NewHandleOfSize(uint32_t(length));
    if (length > 0) {
        HandleLock lock(data);
        CopyOut(list, offset, lock.GetData(), length);
    }
    offset = ValueEnd(header, offset);
    return data;
}

// For an offset that stands at a value's header; SkipValueData is for one that stands at the data,
// the header having been read.
void SkipValue(Handle list, int32_t& offset)
{
    TypedValueHeader header;
    ReadValueHeader(list, header, offset);
    SkipValueData(list, header, offset);
}

void SkipValueData(Handle list, const TypedValueHeader& header, int32_t& offset)
{
    offset = ValueEnd(header, offset);
}

bool FindItem(Handle list, int16_t key, TypedValueItemHeader& header, int32_t& offset)
{
    TypedValueListHeader listHeader;
    int32_t position = 0;
    if (!ReadHeader(list, listHeader, position))
        return false;
    for (int16_t i = 0; i < listHeader.count; ++i) {
        TypedValueItemHeader item;
        ReadItemHeader(list, item, position);
        if (item.item.key == key) {
            header = item;
            offset = position;
            return true;
        }
        // The stated length covers nested members too, so a set or range is passed in one step.
        // When no item has the key, `header` and `offset` keep the caller's values.
        SkipValueData(list, item.value, position);
    }
    return false;
}

void RemoveItem(Handle list, const TypedValueItemHeader& header, int32_t offset)
{
    const int64_t size = DataSize(list);
    // The offset stands at the value's data, 16 bytes past the item's start. For a first item with
    // 8 data bytes it is 20, so bytes 4 to 28 go. Offsets kept for later items no longer hold
    // afterwards.
    const int64_t start = int64_t(offset) - kItemHeaderSize;
    const int64_t end = int64_t(offset) + header.value.length;
    // Refuses a range that would cut into the list header, run backwards through a negative length
    // or end past the data. The list is then left as it was.
    if (list == nullptr || start < int64_t(sizeof(TypedValueListHeader)) || end < offset || end > size)
        return;
    {
        // The lock ends with this block because the handle is resized right after; the bytes must
        // be moved down before the shrink cuts off the tail.
        HandleLock lock(list);
        std::memmove(lock.GetData() + start, lock.GetData() + end, size_t(size - end));
    }
    SetHandleSize(list, uint32_t(size - (end - start)));
    AddToField<int16_t>(list, kListCountOffset, -1);
}

bool Validate(Handle list)
{
    if (list == nullptr)
        return false;
    const int32_t size = DataSize(list);
    TypedValueListHeader listHeader;
    int32_t offset = 0;
    ReadHeader(list, listHeader, offset);
    // A handle shorter than 4 bytes reads as zeros, which looks like an empty list of the right
    // version. Comparing the advanced offset with the size catches that.
    if (listHeader.version != kListVersion || offset > size || listHeader.count < 0)
        return false;
    for (int16_t i = 0; i < listHeader.count; ++i) {
        if (int64_t(offset) + kItemHeaderSize > size)
            return false;
        TypedValueItemHeader item;
        ReadItemHeader(list, item, offset);
        if (item.item.flag != 0 || item.value.length < 0 || int64_t(offset) + item.value.length > size)
            return false;
        // Cannot overflow, since the sum was just found to be within `size`. Sets and ranges are
        // held to this end and not to the end of the list, so their members cannot reach into the
        // next item.
        const int32_t end = offset + item.value.length;
        if (item.value.type == kValueTypeSet && !SetFits(list, offset, end))
            return false;
        if (item.value.type == kValueTypeRange && !RangeFits(list, offset, end))
            return false;
        offset = end;
    }
    return true;
}

bool Evaluate(void* context1, void* context2, Handle list, const TypedValueListHeader& header,
              int32_t& offset, TypedValueTest test)
{
    const Evaluation e{context1, context2, list, test};
    // A list without items passes.
    bool result = true;
    for (int16_t i = 0; i < header.count; ++i) {
        TypedValueItemHeader item;
        ReadItemHeader(list, item, offset);
        // The next item is found from the header alone, so skipped and tested items move the walk
        // on equally.
        const int32_t end = ValueEnd(item.value, offset);
        const int8_t combine = item.item.combine;
        bool passed;
        if (i > 0 && CannotChange(combine, result))
            passed = combine == kCombineOr;
        else
            passed = TestItem(e, item, offset);
        offset = end;
        result = Join(i == 0, combine, result, passed);
    }
    return result;
}

} // namespace TypedValueList
