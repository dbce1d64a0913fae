/*
 * Tests that lists of typed values are built byte for byte, validated, evaluated, searched and
 * shortened as their layout demands. ListBuilder owns one list handle and appends items to it,
 * Range and Set make the compound values, and TestShort is the callback through which Evaluate
 * tests an int16. Subject travels through the callback's first context pointer and records the
 * keys tested, so that a skipped test can be told from a failed one. Reading works by an offset
 * that the readers move on, which is why several checks ask where that offset stands.
 */
#include "foundation/TypedValueList.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using namespace TypedValueList;

// ShortValue stores this type number and TestShort asks for it; the two must agree for the stored
// value to be read.
constexpr int8_t kTypeShort = 6;
// TestShort handles this in its default branch, as a test of equality.
constexpr int8_t kCompareEqual = 0;

// The test of these lists: an int16 value compared with the subject in context 1.
struct Subject {
    int16_t value;
    // One entry for each call of the callback, in order, so the size is the number of tests
    // evaluation really made.
    std::vector<int16_t> keysTested;
};

// Evaluate calls this with the offset at the value's data, and ReadValueData moves it past that
// data; left where it was, the next header would be read from the wrong place. Negation is not
// done here: the negated range case expects true although this callback answers false.
bool TestShort(void* context1, void*, Handle list, int16_t key, int8_t, int8_t comparison,
               const TypedValueHeader& header, int32_t& offset)
{
    auto* subject = static_cast<Subject*>(context1);
    subject->keysTested.push_back(key);
    int16_t value = 0;
    ReadValueData(list, header, kTypeShort, &value, sizeof value, offset);
    switch (comparison) {
    // Range bounds arrive with this comparison or the next one, although the items holding them
    // are built with kCompareEqual.
    case kCompareAtLeast:
        return subject->value >= value;
    case kCompareAtMost:
        return subject->value <= value;
    default:
        return subject->value == value;
    }
}

// The caller owns the handle: Range and Set dispose it once it is appended, and ListBuilder::Add
// does so for a value passed to it.
Handle ShortValue(int16_t value)
{
    return NewValue(kTypeShort, &value, sizeof value);
}

// Builds a list from items given as (combine, key, modifier, comparison, value), taking the values.
struct ListBuilder {
    ListBuilder() : list(Create()) {}
    ~ListBuilder() { DisposeHandle(list); }
    // The item holds its own copy of the value and the list its own copy of the item, so both
    // handles can go at once. A handle passed here must not be used or disposed again by the
    // caller.
    ListBuilder& Add(int8_t combine, int16_t key, Handle value, int8_t modifier = 0,
                     int8_t comparison = kCompareEqual)
    {
        Handle item = NewItem(combine, key, modifier, comparison, value);
        AppendValueData(list, item);
        DisposeHandle(item);
        DisposeHandle(value);
        return *this;
    }
    // Also checks that the offset ends exactly at the list's size. This must hold with skipped
    // items too: a value that is not tested still has to be stepped over.
    bool Evaluate(Subject& subject) const
    {
        TypedValueListHeader header;
        int32_t offset = 0;
        EXPECT_TRUE(ReadHeader(list, header, offset));
        const bool result = TypedValueList::Evaluate(&subject, nullptr, list, header, offset, &TestShort);
        EXPECT_EQ(offset, int32_t(GetHandleSize(list)));
        return result;
    }
    // Disposed by the destructor; a test may damage or resize it in place but must not dispose it.
    Handle list;
};

// The bounds are stored, and later tested, in the order given. A reversed range therefore takes
// its upper bound first, as in Range(8, 3, 1).
Handle Range(int16_t lower, int16_t upper, int8_t reversed = 0)
{
    Handle range = NewRangeValue(reversed);
    for (int16_t bound : {lower, upper}) {
        Handle value = ShortValue(bound);
        AppendRangeBound(range, value);
        DisposeHandle(value);
    }
    return range;
}

// With `match` 0 every member must pass, with 1 a single one is enough. A member is a complete
// value with its own 8-byte header, so an int16 member takes 10 bytes.
Handle Set(int8_t match, std::initializer_list<int16_t> members)
{
    Handle set = NewSetValue(match);
    for (int16_t member : members) {
        Handle value = ShortValue(member);
        AppendValue(set, value);
        DisposeHandle(value);
    }
    return set;
}

TEST(TypedValueList, BuiltBytesFollowTheLayout)
{
    ListBuilder b;
    // Modifier 4 and comparison 5 differ, so swapped fields would show in the bytes. Key 1005 is
    // 0x03ED, stored low byte first.
    b.Add(kCombineOr, 1005, Set(1, {7}), 4, 5);
    const uint8_t expected[] = {
        0, 0, 1,    0,                       // list: version, reserved, count 1
        0, 1, 0xED, 0x03, 4,  5, 0, 0,       // item: flag, OR, key 1005, modifier, comparison
        0, 1, 0,    0,    14, 0, 0, 0,       // set value, length 4 + 10
        0, 1, 1,    0,                       // set header: match 1, count 1
        0, 6, 0,    0,    2,  0, 0, 0, 7, 0, // member: type 6, length 2, value 7
    };
    // The sizes must agree before memcmp runs, or it could read past the list: 4 + 8 + 8 + 4 + 8 +
    // 2 = 34 bytes.
    ASSERT_EQ(GetHandleSize(b.list), sizeof expected);
    HandleLock lock(b.list);
    EXPECT_EQ(std::memcmp(lock.GetData(), expected, sizeof expected), 0);
}

TEST(TypedValueList, EvaluationJoinsItemsInOrderAndSkipsUselessTests)
{
    struct Case {
        const char* name;
        int16_t subject;
        std::vector<std::pair<int8_t, int16_t>> items; // (combine, value to equal)
        bool expected;
        size_t tests;
    };
    // An AND item cannot change a false result, nor an OR item a true one, so neither is tested
    // then. In the second row 5 is compared with 4 and fails, and the item after it is skipped,
    // which leaves 1 test. Operator 7 is unknown: its item is still tested, hence 2, but its
    // failure does not turn the result false.
    const Case cases[] = {
        {"empty list passes", 5, {}, true, 0},
        {"and after a failing item is not tested", 5, {{kCombineAnd, 4}, {kCombineAnd, 5}}, false, 1},
        {"or after a passing item is not tested", 5, {{kCombineAnd, 5}, {kCombineOr, 4}}, true, 1},
        {"or after a failing item is tested", 5, {{kCombineAnd, 4}, {kCombineOr, 5}}, true, 2},
        {"and not excludes a passing item", 5, {{kCombineAnd, 5}, {kCombineAndNot, 5}}, false, 2},
        {"and not in first place answers the negated test", 5, {{kCombineAndNot, 5}}, false, 1},
        {"or in first place takes the item's result", 5, {{kCombineOr, 4}}, false, 1},
        {"unknown operator leaves the result", 5, {{kCombineAnd, 5}, {7, 4}}, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListBuilder b;
        int16_t key = 1;
        for (auto [combine, value] : c.items)
            b.Add(combine, key++, ShortValue(value));
        Subject subject{c.subject, {}};
        EXPECT_TRUE(Validate(b.list));
        EXPECT_EQ(b.Evaluate(subject), c.expected);
        EXPECT_EQ(subject.keysTested.size(), c.tests);
    }
}

TEST(TypedValueList, SetsAndRanges)
{
    struct Case {
        const char* name;
        Handle (*value)();
        int8_t modifier;
        int16_t subject;
        bool expected;
        size_t tests;
    };
    // Counts the tests made inside one compound value. Range(3, 8) with subject 9 passes 9 >= 3
    // and fails 9 <= 8, so 2 tests; with subject 2 the first bound already fails, so 1. Range(8,
    // 3, 1) is tested as 5 <= 8, then 5 >= 3.
    const Case cases[] = {
        {"every member must pass",
         [] {
             return Set(0, {5, 6});
         },
         0, 5, false, 2},
        {"one member is enough",
         [] {
             return Set(1, {4, 5, 6});
         },
         0, 5, true, 2},
        {"no member passes",
         [] {
             return Set(1, {4, 6});
         },
         0, 5, false, 2},
        {"empty set with every member", [] { return Set(0, {}); }, 0, 5, true, 0},
        {"inside a range", [] { return Range(3, 8); }, 0, 5, true, 2},
        {"above a range", [] { return Range(3, 8); }, 0, 9, false, 2},
        {"lower bound fails: upper not tested", [] { return Range(3, 8); }, 0, 2, false, 1},
        {"negated range passes below it", [] { return Range(3, 8); }, 1, 2, true, 1},
        {"reversed range swaps the comparisons", [] { return Range(8, 3, 1); }, 0, 5, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListBuilder b;
        b.Add(kCombineAnd, 1101, c.value(), c.modifier);
        // No subject in the table is -1, so this item never alters the result.
        b.Add(kCombineOr, 1102, ShortValue(-1)); // proves the offset reached the next item
        Subject subject{c.subject, {}};
        EXPECT_TRUE(Validate(b.list));
        EXPECT_EQ(b.Evaluate(subject), c.expected);
        // The OR item is tested only after a false result, so that one extra test is taken off
        // before comparing.
        const size_t tests = subject.keysTested.size() - (c.expected ? 0 : 1);
        EXPECT_EQ(tests, c.tests);
    }
}

TEST(TypedValueList, ValidationRefusesDamagedLists)
{
    struct Case {
        const char* name;
        void (*damage)(Handle list);
        bool valid;
    };
    // The list: header, item 1005 holding a set of two members, item 7 holding one int16.
    const Case cases[] = {
        {"intact", [](Handle) {}, true},
        {"version 1", [](Handle l) { LockHandle(l)[0] = 1, UnlockHandle(l); }, false},
        {"item flag", [](Handle l) { LockHandle(l)[4] = 1, UnlockHandle(l); }, false},
        {"set header flag", [](Handle l) { LockHandle(l)[20] = 1, UnlockHandle(l); }, false},
        {"member flag", [](Handle l) { LockHandle(l)[24] = 1, UnlockHandle(l); }, false},
        {"member past its set", [](Handle l) { LockHandle(l)[28] = 12, UnlockHandle(l); }, false},
        {"negative length", [](Handle l) { LockHandle(l)[19] = 0x80, UnlockHandle(l); }, false},
        {"last value header cut", [](Handle l) { SetHandleSize(l, GetHandleSize(l) - 4); }, false},
        {"last value data cut", [](Handle l) { SetHandleSize(l, GetHandleSize(l) - 1); }, false},
        {"trailing bytes ignored", [](Handle l) { SetHandleSize(l, GetHandleSize(l) + 3); }, true},
    };
    // Offsets in the list: header 0, first item 4, its value header 12 with the length at 16, set
    // header 20, members at 24 and 34, second item at 44, 62 bytes in all. Length 12 at byte 28
    // makes the first member run from 32 to 44, the end of the set, which leaves no room for the
    // second. 0x80 at byte 19 sets the sign bit of the set's length.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListBuilder b;
        b.Add(kCombineAnd, 1005, Set(0, {1, 2}));
        b.Add(kCombineAnd, 7, ShortValue(3));
        c.damage(b.list);
        EXPECT_EQ(Validate(b.list), c.valid);
    }
    // A null handle, and one too small for the 4-byte list header, are refused as well.
    EXPECT_FALSE(Validate(nullptr));
    Handle tooShort = NewHandleOfSize(2);
    EXPECT_FALSE(Validate(tooShort));
    DisposeHandle(tooShort);
}

TEST(TypedValueList, WalkingAnUnvalidatedListWithAHugeLengthEndsPastItsData)
{
    ListBuilder b;
    b.Add(kCombineAnd, 1, ShortValue(5));
    b.Add(kCombineOr, 2, ShortValue(5));
    {
        HandleLock lock(b.list);
        // The first value's data starts at 20, and 20 + INT32_MAX - 8 is 12 more than an int32 can
        // hold, so a plain addition would overflow on the way to the next item.
        const int32_t huge = INT32_MAX - 8;
        std::memcpy(lock.GetData() + 4 + 8 + 4, &huge, sizeof huge); // the first value's length
    }
    EXPECT_FALSE(Validate(b.list));
    TypedValueListHeader header;
    int32_t offset = 0;
    ASSERT_TRUE(ReadHeader(b.list, header, offset));
    Subject subject{5, {}};
    // The result does not matter here: the walk has to return, with an offset that cannot be taken
    // for a place inside the list.
    TypedValueList::Evaluate(&subject, nullptr, b.list, header, offset, &TestShort);
    EXPECT_GE(offset, int32_t(GetHandleSize(b.list)));
}

TEST(TypedValueList, FindAndRemoveItems)
{
    ListBuilder b;
    b.Add(kCombineAnd, 10, ShortValue(1));
    b.Add(kCombineOr, 20, Set(1, {2, 3}));
    TypedValueItemHeader header;
    int32_t offset = 0;
    // On success the offset is at the value's data, past both headers: 4 for the list, 16 + 2 for
    // the first item and 16 for the second item's headers make 38.
    ASSERT_TRUE(FindItem(b.list, 20, header, offset));
    EXPECT_EQ(header.item.combine, kCombineOr);
    EXPECT_EQ(header.value.type, kValueTypeSet);
    EXPECT_EQ(offset, 4 + 16 + 2 + 16);
    EXPECT_FALSE(FindItem(b.list, 30, header, offset));
    EXPECT_FALSE(FindItem(nullptr, 10, header, offset));

    // Removing the first keeps the second intact.
    ASSERT_TRUE(FindItem(b.list, 10, header, offset));
    // RemoveItem takes the header and offset as FindItem left them. The failed searches used the
    // same variables, hence the new search for 10 just before.
    RemoveItem(b.list, header, offset);
    ASSERT_TRUE(Validate(b.list));
    ASSERT_TRUE(FindItem(b.list, 20, header, offset));
    EXPECT_EQ(offset, 4 + 16);
    Subject subject{3, {}};
    EXPECT_TRUE(b.Evaluate(subject));

    // Header and offset still describe item 20, because ListBuilder::Evaluate works with variables
    // of its own.
    RemoveItem(b.list, header, offset);
    EXPECT_EQ(GetHandleSize(b.list), 4u);
    TypedValueListHeader listHeader;
    ReadHeader(b.list, listHeader, offset);
    EXPECT_EQ(listHeader.count, 0);
    EXPECT_EQ(offset, 4);
}

TEST(TypedValueList, ValueReadersMovePastTheData)
{
    const uint8_t bytes[] = {1, 2, 3, 4, 5, 6};
    const double amount = 12.5;
    ListBuilder b;
    b.Add(kCombineAnd, 1, NewValue(5, bytes, sizeof bytes));
    b.Add(kCombineAnd, 2, NewValue(kValueTypeDoubleAlt, &amount, sizeof amount));

    TypedValueListHeader listHeader;
    int32_t offset = 0;
    ReadHeader(b.list, listHeader, offset);
    TypedValueItemHeader item;
    ReadItemHeader(b.list, item, offset);
    const int32_t dataStart = offset;

    uint8_t buffer[4] = {9, 9, 9, 9};
    // With room for 3 of the 6 bytes, the fourth byte of the buffer stays 9, and the offset moves
    // by the stored length, not by the copied one.
    ReadValueData(b.list, item.value, 5, buffer, 3, offset); // smaller buffer
    EXPECT_EQ(offset, dataStart + 6);
    EXPECT_EQ(std::vector<uint8_t>(buffer, buffer + 4), (std::vector<uint8_t>{1, 2, 3, 9}));
    offset = dataStart;
    ReadValueData(b.list, item.value, 6, buffer, 4, offset); // other type
    EXPECT_EQ(offset, dataStart + 6);
    offset = dataStart;
    ReadValueData(b.list, item.value, 5, nullptr, 4, offset); // no buffer
    EXPECT_EQ(offset, dataStart + 6);
    EXPECT_EQ(buffer[0], 1);
    offset = dataStart;
    Handle copy = ReadValueToHandle(b.list, item.value, offset);
    EXPECT_EQ(GetHandleSize(copy), 6u);
    DisposeHandle(copy);

    double value = -1;
    // A second offset keeps `offset` at the next item, where ReadValueToHandle left it for the
    // header read below. This value has type 5 and is no double, so ReadDouble replaces the -1
    // with 0.
    int32_t skipped = dataStart;
    ReadDouble(b.list, item.value, value, skipped);
    EXPECT_EQ(value, 0.0);
    ReadItemHeader(b.list, item, offset);
    ReadDouble(b.list, item.value, value, offset);
    EXPECT_EQ(value, 12.5);
    EXPECT_EQ(offset, int32_t(GetHandleSize(b.list)));
}

} // namespace
