/*
 * Exercises the one-based array, its exported blocks, its stream format and the pointer array
 * built for objects. Most tests build an array with MakeChars or MakeInts, change it, and compare
 * the whole contents through Chars or Ints, so a shifted neighbour shows as well as a wrong item.
 * Capacities are checked where growth and shrinking have fixed steps. Failures are caught as
 * codes: a bad index gives an exception code, a damaged or unsuitable block an error code, and the
 * contents are then compared again.
 */
#include "foundation/CPArray.h"
#include "foundation/CPErrorCode.h"
#include "foundation/CPException.h"
#include "foundation/CPHandleStream.h"
#include "foundation/CPObjectArray.h"
#include "foundation/tests/ErrorCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using CharArray = CPArray_T<char>;

// Appends one by one, so capacity grows in steps of five. Tests rely on it: "ABCDE" comes out
// exactly full, and "ABCDEF" has ten places.
CharArray MakeChars(const std::string& items)
{
    CharArray array;
    for (char c : items)
        array.AppendItem(c);
    return array;
}

// The string gets its full size first because CopyItemsTo writes the items straight into it.
std::string Chars(const CharArray& array)
{
    std::string s(array.GetCount(), '\0');
    array.CopyItemsTo(s.data());
    return s;
}

CPArray_T<int32_t> MakeInts(const std::vector<int32_t>& items)
{
    CPArray_T<int32_t> array;
    for (int32_t v : items)
        array.AppendItem(v);
    return array;
}

std::vector<int32_t> Ints(const CPArray_T<int32_t>& array)
{
    std::vector<int32_t> v(array.GetCount());
    array.CopyItemsTo(v.data());
    return v;
}

// Gets the sought or left-hand value first and answers negative, zero or positive. Comparing
// instead of subtracting keeps values far apart from overflowing.
int32_t CompareInts(const int32_t* key, const int32_t* item, int32_t, void*)
{
    return *key < *item ? -1 : (*key > *item ? 1 : 0);
}

TEST(Array, NewArrayHasNoStorageAndRemoveAllCreatesNone)
{
    CharArray array;
    EXPECT_EQ(array.GetCount(), 0u);
    // Emptying an array that never had storage must not allocate; one that had some keeps five
    // places, as the next test shows.
    array.RemoveAll();
    EXPECT_FALSE(array.HasStorage());
    EXPECT_EQ(array.GetCapacity(), 0u);
}

TEST(Array, SingleAppendsGrowByFiveAndBulkAppendsSizeExactly)
{
    CharArray singles;
    std::vector<uint32_t> capacities;
    for (char c : std::string("ABCDEF")) {
        singles.AppendItem(c);
        capacities.push_back(singles.GetCapacity());
    }
    // The first append makes five places, the sixth finds them full and adds five more.
    EXPECT_EQ(capacities, (std::vector<uint32_t>{5, 5, 5, 5, 5, 10}));

    CharArray bulk;
    bulk.AppendItems(6, "ABCDEF");
    // A bulk append takes just the six places it needs, not the ten that six single appends would
    // give.
    EXPECT_EQ(bulk.GetCapacity(), 6u);
    EXPECT_EQ(Chars(bulk), "ABCDEF");
    // Shrinks to five free places, not to none.
    bulk.RemoveAll();
    EXPECT_EQ(bulk.GetCapacity(), 5u);
}

TEST(Array, RoomAppendedIsCountedAndWrittenInPlaceAsABulkAppendWould)
{
    // Within the capacity, past it, and after items were removed (stale bytes in the room).
    CharArray room, bulk;
    for (CharArray* array : {&room, &bulk})
        array->AppendItems(7, "abcdefg");
    // Leaves "efg" in seven places, since four free ones are too few to shrink. "XY" then fits
    // exactly, the ten digits force growth, and "Z" follows on the grown storage.
    for (CharArray* array : {&room, &bulk})
        for (int n = 0; n < 4; ++n)
            array->RemoveItemAt(1);
    for (const std::string piece : {"XY", "0123456789", "Z"}) {
        // The count already includes the room when AppendRoom returns, and the bytes are undefined
        // until written. The pointer is used at once because a later append may move the storage.
        std::memcpy(room.AppendRoom(uint32_t(piece.size())), piece.data(), piece.size());
        bulk.AppendItems(uint32_t(piece.size()), piece.data());
        EXPECT_EQ(Chars(room), Chars(bulk));
        EXPECT_EQ(room.GetCapacity(), bulk.GetCapacity());
    }
    EXPECT_EQ(Chars(room), "efgXY0123456789Z");
    room.AppendItem('!');
    EXPECT_EQ(Chars(room), "efgXY0123456789Z!");
}

TEST(Array, ReservedRoomTakesAppendsWithoutMovingTheItems)
{
    std::string text;
    for (int i = 0; i < 50000; ++i)
        text += char('a' + i % 26);
    CharArray reserved, plain;
    reserved.AppendItems(3, "xyz");
    // Three items plus five appends of 10000 make exactly 50003, so a reserve one place short
    // would have to grow in the last append.
    reserved.Reserve(50003);
    EXPECT_EQ(Chars(reserved), "xyz") << "the count stays";
    EXPECT_GE(reserved.GetCapacity(), 50003u);
    for (int round = 0; round < 2; ++round) {
        // Taken afresh in each round. The second starts from an emptied array, and its appends
        // must stay in place as well.
        const uint8_t* items = reserved.PeekItems();
        for (size_t at = 0; at < text.size(); at += 10000) {
            reserved.AppendItems(10000, text.data() + at);
            plain.AppendItems(10000, text.data() + at);
            EXPECT_EQ(reserved.PeekItems(), items) << "appended in place";
        }
        // The plain array grows without a reserve and supplies the expected text; "xyz" is there
        // only until the first RemoveAll.
        EXPECT_EQ(Chars(reserved), (round == 0 ? "xyz" : "") + Chars(plain));
        reserved.RemoveAll();
        plain.RemoveAll();
        EXPECT_EQ(Chars(reserved), "");
    }
}

TEST(Array, AdoptedStorageIsTheItemsAndTooSmallAStorageIsRefused)
{
    CharArray array;
    array.AppendItems(3, "old");
    HandleBuilder builder;
    std::memcpy(builder.Reserve(8), "adopted!", 8);
    // Seven items in eight bytes leave one spare place, so '?' goes into the adopted storage and
    // '!' makes it grow.
    array.AdoptStorage(builder.TakeHandle(8), 7);
    EXPECT_EQ(Chars(array), "adopted");
    EXPECT_EQ(array.GetCapacity(), 8u);
    array.AppendItem('?');
    array.AppendItem('!');
    EXPECT_EQ(Chars(array), "adopted?!");
    CPStackHandle small(NewHandleOfSize(2));
    // Three items cannot lie in two bytes. The refusal comes before the array lets go of its own
    // storage, so the old text is still there.
    EXPECT_EQ(ErrorCodeOf([&] { array.AdoptStorage(small.GetHandle(), 3); }), kErrBadCountedBlock);
    EXPECT_EQ(Chars(array), "adopted?!");
}

TEST(Array, RemovalShrinksOnlyWhenMoreThanFivePlacesAreFree)
{
    CharArray wide;
    wide.AppendItems(15, "ABCDEFGHIJKLMNO");
    // Ten items in fifteen places leave five free, which is allowed. The next removal leaves six
    // free, and capacity drops to nine items plus five, 14.
    for (int i = 0; i < 5; ++i)
        wide.RemoveItemAt(1);
    EXPECT_EQ(wide.GetCapacity(), 15u);
    wide.RemoveItemAt(1);
    EXPECT_EQ(wide.GetCapacity(), 14u);
    EXPECT_EQ(Chars(wide), "GHIJKLMNO");

    // Six items in ten places: one removal leaves five free and changes nothing, the second leaves
    // four items and gives 4 + 5 = 9.
    CharArray ten = MakeChars("ABCDEF");
    ten.RemoveItemAt(6);
    EXPECT_EQ(ten.GetCapacity(), 10u);
    ten.RemoveItemAt(5);
    EXPECT_EQ(ten.GetCapacity(), 9u);
    EXPECT_EQ(Chars(ten), "ABCD");
}

TEST(Array, InsertAtZeroIsOutOfRangeAndBeyondCountAppends)
{
    CharArray array = MakeChars("AB");
    EXPECT_EQ(ExceptionCodeOf([&] { array.InsertItemAt(0, 'X'); }), kExceptionBadIndex);
    // Place 12 in an array of two items is taken as the end, so 'C' becomes the third item and no
    // gap appears.
    array.InsertItemAt(12, 'C');
    array.InsertItemAt(1, 'Z');
    EXPECT_EQ(Chars(array), "ZABC");
}

TEST(Array, IndexesOutOfRangeRaiseCodeSevenAndChangeNothing)
{
    CharArray array = MakeChars("ABC");
    char c = 'x';
    // Valid places here are 1 to 3. Moves and swaps are tried with the bad index on either side,
    // since checking just one of them would let the other through.
    const std::vector<std::function<void()>> calls = {
        [&] { array.GetItemAt(0, &c); },
        [&] { array.GetItemAt(4, &c); },
        [&] { array.SetItemAt(4, &c); },
        [&] { array.RemoveItemAt(0); },
        [&] { array.RemoveItemAt(4); },
        [&] { array.MoveItem(1, 4); },
        [&] { array.MoveItem(4, 1); },
        [&] { array.SwapItems(0, 2); },
        [&] { array.SwapItems(2, 9); },
        [&] { array.EditItemAt(0, [](char&) { return true; }); },
        [&] { array.EditItemAt(4, [](char&) { return true; }); },
    };
    for (size_t i = 0; i < calls.size(); ++i)
        EXPECT_EQ(ExceptionCodeOf(calls[i]), kExceptionBadIndex) << "call " << i;
    EXPECT_EQ(Chars(array), "ABC");
    // The index is refused before the null destination is written to.
    EXPECT_EQ(ExceptionCodeOf([] { CharArray().GetItemAt(1, nullptr); }), kExceptionBadIndex);
}

TEST(Array, EditInPlaceStoresWhatTheEditKeepsOnlyWhenItAnswersTrue)
{
    CharArray array = MakeChars("ABC");
    EXPECT_TRUE(array.EditItemAt(2, [](char& c) {
        c = 'x';
        return true;
    }));
    // The edit changed its argument, yet a false answer means the stored 'C' must stay.
    EXPECT_FALSE(array.EditItemAt(3, [](char& c) {
        c = 'y';
        return false;
    }));
    EXPECT_EQ(Chars(array), "AxC");
}

TEST(Array, MoveAndSwapItems)
{
    struct Case {
        uint32_t from, to;
        const char* expected;
    };
    // The second number is the place the item has afterwards: moving 1 to 3 in "ABCD" puts 'A'
    // third, giving "BCAD".
    for (const Case& c : {Case{1, 3, "BCAD"}, Case{4, 2, "ADBC"}, Case{2, 2, "ABCD"}, Case{1, 4, "BCDA"}}) {
        CharArray array = MakeChars("ABCD");
        array.MoveItem(c.from, c.to);
        EXPECT_EQ(Chars(array), c.expected) << c.from << "->" << c.to;
    }
    // A full array borrows one more place to park the moving item.
    CharArray full = MakeChars("ABCDE");
    full.MoveItem(5, 1);
    EXPECT_EQ(Chars(full), "EABCD");
    full.SwapItems(1, 5);
    EXPECT_EQ(Chars(full), "DABCE");
}

TEST(Array, SortOrdersItemsAndAnswersFalseWhenEmpty)
{
    CPArray_T<int32_t> empty;
    EXPECT_FALSE(empty.Sort(nullptr, &CompareInts));
    // Covers repeated values, a single item, a pair out of order, all items equal and a fully
    // descending run.
    for (const std::vector<int32_t>& input : {std::vector<int32_t>{5, 3, 9, 1, 3, 7, 2, 8, 0, 6, 3},
                                              {1},
                                              {2, 1},
                                              {4, 4, 4, 4},
                                              {9, 8, 7, 6, 5, 4, 3}}) {
        CPArray_T<int32_t> array = MakeInts(input);
        EXPECT_TRUE(array.Sort(nullptr, &CompareInts));
        std::vector<int32_t> expected = input;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(Ints(array), expected);
    }
}

TEST(Array, SortedSearchAndInsertion)
{
    int32_t index = -5;
    bool found = true;
    const int32_t key = 4;
    // An empty array, and a key above the last item, are answered with false. Neither
    // out-parameter is written then, so a caller must test the answer before using index or found.
    EXPECT_FALSE(CPArray_T<int32_t>().FindSortedPosition(key, nullptr, &CompareInts, &index, &found));
    EXPECT_FALSE(MakeInts({1, 2, 3}).FindSortedPosition(key, nullptr, &CompareInts, &index, &found));
    EXPECT_EQ(index, -5);
    EXPECT_TRUE(found);

    struct Case {
        std::vector<int32_t> items;
        int32_t key;
        int32_t insertedAt;
    };
    // A key not below the last item is appended, so 1 into {1, 1, 1} lands at 4. Otherwise an
    // equal key has no fixed side: 1 into {1, 1, 2} takes place 2, between its equals, while 5
    // into {1, 3, 5, 7} goes after its equal to place 4.
    const Case cases[] = {
        {{}, 1, 1},           {{1, 2, 3}, 4, 4},    {{1, 1, 1}, 1, 4},    {{1, 1, 2}, 1, 2},
        {{1, 3, 5, 7}, 4, 3}, {{1, 3, 5, 7}, 0, 1}, {{1, 3, 5, 7}, 5, 4}, {{1, 3, 5, 7, 9, 11}, 8, 5},
    };
    for (const Case& c : cases) {
        CPArray_T<int32_t> array = MakeInts(c.items);
        int32_t at = 0;
        array.InsertSorted(c.key, nullptr, &CompareInts, &at);
        EXPECT_EQ(at, c.insertedAt) << "key " << c.key;
        std::vector<int32_t> expected = c.items;
        // Array places count from 1, vector offsets from 0.
        expected.insert(expected.begin() + (c.insertedAt - 1), c.key);
        EXPECT_EQ(Ints(array), expected);
    }
}

TEST(Array, WalksAndSearchesReportIndexesAndStop)
{
    CPArray_T<int32_t> array = MakeInts({10, 20, 30, 40});
    int32_t index = 0;
    // The sought value travels in the extra argument, so the callback needs no capture and
    // converts to a plain function pointer.
    auto isThirty = [](void*, const int32_t* item, int32_t, intptr_t extra) { return *item == extra; };
    EXPECT_TRUE(array.FindItem(nullptr, 30, isThirty, &index));
    EXPECT_EQ(index, 3);
    EXPECT_FALSE(array.FindItem(nullptr, 31, isThirty, &index));

    std::vector<int32_t> seen;
    auto collect = [](const int32_t* item, int32_t, void* context, bool* stop) {
        static_cast<std::vector<int32_t>*>(context)->push_back(*item);
        *stop = *item == 30;
    };
    // False means the walk was stopped. The item that sets the flag has already been collected, so
    // 30 is in the list and 40 is not.
    EXPECT_FALSE(array.ForEach(&seen, collect));
    EXPECT_EQ(seen, (std::vector<int32_t>{10, 20, 30}));
    seen.clear();
    // The end 99 is cut back to the count, while a start of 0 raises. On an empty array a start of
    // 1 is accepted and visits nothing.
    EXPECT_TRUE(array.ForEachInRange(&seen, 4, 99, collect));
    EXPECT_EQ(seen, (std::vector<int32_t>{40}));
    EXPECT_EQ(ExceptionCodeOf([&] { array.ForEachInRange(&seen, 0, 2, collect); }), kExceptionBadIndex);
    EXPECT_TRUE(CPArray_T<int32_t>().ForEachInRange(&seen, 1, 5, collect));
}

TEST(Array, CopiesOwnTheirStorage)
{
    CharArray source = MakeChars("ABC");
    CharArray copy(source);
    CharArray assigned;
    assigned = source;
    // Changing the source after both copies were made would show in them if storage were shared.
    source.SetItemAt(1, 'Z');
    EXPECT_EQ(Chars(copy), "ABC");
    EXPECT_EQ(Chars(assigned), "ABC");
    EXPECT_EQ(copy.GetCapacity(), 5u);
    const auto& self = assigned;
    assigned = self;
    EXPECT_EQ(Chars(assigned), "ABC");
    // Source and target are the same array: the items have to survive the growth that makes room
    // for them.
    EXPECT_TRUE(assigned.AppendArray(assigned));
    EXPECT_EQ(Chars(assigned), "ABCABC");
    // Item sizes differ, four bytes against one, and the answer is false instead of an exception.
    EXPECT_FALSE(assigned.AppendArray(MakeInts({1})));
}

// An array that keeps room before its first item, as a subclass may.
class FrontRoomChars : public CharArray {
public:
    using CharArray::AddFrontRoom;
    using CharArray::GetFrontRoom;
    using CharArray::InsertIntoFrontRoom;
    using CharArray::RemoveIntoFrontRoom;
};

TEST(Array, ItemsBehindFrontRoomActAsAPlainArrayDoes)
{
    // The using-declarations of the subclass let the test call the front-room methods directly.
    FrontRoomChars array;
    array.AppendItems(6, "BCDEFG");
    // Three places before the first item, one for each of the insertions below.
    // InsertIntoFrontRoom returns the address of the new place, and the caller writes the item
    // there.
    array.AddFrontRoom(3);
    EXPECT_EQ(array.GetFrontRoom(), 3u);
    EXPECT_EQ(Chars(array), "BCDEFG");
    *array.InsertIntoFrontRoom(1) = 'A'; // before the first
    *array.InsertIntoFrontRoom(4) = 'x'; // between
    *array.InsertIntoFrontRoom(9) = 'H'; // after the last
    EXPECT_EQ(Chars(array), "ABCxDEFGH");
    EXPECT_EQ(array.GetFrontRoom(), 0u);
    // Place 1 would be valid, but the front room is used up; the refusal must leave the items as
    // they are.
    EXPECT_EQ(ExceptionCodeOf([&] { array.InsertIntoFrontRoom(1); }), kExceptionBadIndex);
    EXPECT_EQ(ExceptionCodeOf([&] { array.RemoveIntoFrontRoom(10); }), kExceptionBadIndex);
    EXPECT_EQ(Chars(array), "ABCxDEFGH");
    // The higher place goes first, so removing 'x' at 4 does not shift 'A' at 1. Each removal
    // gives one place back to the front.
    array.RemoveIntoFrontRoom(4);
    array.RemoveIntoFrontRoom(1);
    EXPECT_EQ(array.GetFrontRoom(), 2u);
    EXPECT_EQ(Chars(array), "BCDEFGH");

    // Every other use of the items sees them from the first, growth included.
    for (char c : std::string("IJKLMNOPQRSTU"))
        array.AppendItem(c);
    // From "BCDEFGH...U", 20 items: '+' goes in third, 'B' is removed to give "C+DE...U", moving
    // 'C' to 3 gives "+DCE...U", and swapping 2 with 20 exchanges 'D' and 'U'.
    array.InsertItemAt(3, '+');
    array.RemoveItemAt(1);
    array.MoveItem(1, 3);
    array.SwapItems(2, 20);
    char item = 0;
    array.GetItemAt(20, &item);
    EXPECT_EQ(item, 'D');
    EXPECT_EQ(Chars(array), "+UCEFGHIJKLMNOPQRSTD");
    int32_t found = 0;
    EXPECT_TRUE(array.FindItem(
        nullptr, 'E',
        [](void*, const void* at, int32_t, intptr_t c) { return *static_cast<const char*>(at) == char(c); },
        &found));
    EXPECT_EQ(found, 4);
    std::string walked;
    array.ForEachInRange(&walked, 2, 4, [](const void* at, int32_t, void* text, bool*) {
        static_cast<std::string*>(text)->push_back(*static_cast<const char*>(at));
    });
    EXPECT_EQ(walked, "UCE");
    CPHandleStream stream(true, true);
    // The written items must start at the first one, not at the start of the storage, or the front
    // room would be read back as items.
    array.WriteTo(stream);
    stream.Seek(0, kSeekFromStart);
    CharArray read;
    read.ReadFrom(stream);
    EXPECT_EQ(Chars(read), Chars(array));
    FrontRoomChars copy(array);
    CharArray assigned;
    assigned = array;
    // Changes the copy alone, so the assigned array and the original have to keep their '+'.
    copy.SetItemAt(1, 'Z');
    EXPECT_EQ(Chars(copy), "ZUCEFGHIJKLMNOPQRSTD");
    EXPECT_EQ(Chars(assigned), "+UCEFGHIJKLMNOPQRSTD");
    array.Sort(nullptr, [](const void* a, const void* b, int32_t, void*) {
        return int32_t(*static_cast<const char*>(a)) - *static_cast<const char*>(b);
    });
    EXPECT_EQ(Chars(array), "+CDEFGHIJKLMNOPQRSTU");

    // Emptied, the array has its whole storage from the start again.
    const uint32_t room = array.GetFrontRoom() + array.GetCapacity();
    array.RemoveAll();
    EXPECT_EQ(array.GetFrontRoom(), 0u);
    // Exactly as many items as front room and capacity held together before the array was emptied.
    array.AppendItems(room, std::string(room, 'a').data());
    EXPECT_EQ(Chars(array), std::string(room, 'a'));
}

TEST(ArrayBlock, CountWidthFollowsTheBlockSize)
{
    // 4-byte items: kind 0 gives an int32 count, kind 1 an int16 count; both read back.
    for (uint8_t kind : {CPArray::kBlockLongCount, CPArray::kBlockShortCount}) {
        CPArray_T<int32_t> array = MakeInts({7, -1, 300});
        Handle block = nullptr;
        array.ExportToHandle(block, kind);
        CPStackHandle owner(block);
        // Three items take 12 bytes; the count adds four for kind 0 and two for kind 1.
        ASSERT_EQ(GetHandleSize(block), kind == 0 ? 16u : 14u);
        HandleLock lock(block);
        EXPECT_EQ(lock.GetData()[0], 3);
        CPArray_T<int32_t> back;
        // The kind is not passed back in, so the width comes from the block's size: 16 divides by
        // the item size and leaves a four-byte count, 14 leaves two bytes over.
        back.AppendFromHandle(block);
        EXPECT_EQ(Ints(back), (std::vector<int32_t>{7, -1, 300}));
    }

    // 2-byte items always carry a 16-bit count.
    CPArray_T<int16_t> shorts;
    shorts.AppendItem(int16_t(0x0102));
    // The size asked for allows for a four-byte count, 4 + 2 = 6. Two bytes of count and two of
    // item are written, and the last two keep their filler.
    std::vector<uint8_t> block(shorts.GetExportSize(CPArray::kBlockLongCount), 0xEE);
    shorts.ExportToBuffer(block.data(), uint32_t(block.size()));
    EXPECT_EQ(block, (std::vector<uint8_t>{1, 0, 2, 1, 0xEE, 0xEE}));

    struct Thirds {
        char bytes[3];
    };
    CPArray_T<Thirds> threes;
    threes.AppendItem(Thirds{{'a', 'b', 'c'}});
    Handle handle = nullptr;
    // Refused before a block is made, so the handle stays null and can be used for the short count
    // next.
    EXPECT_EQ(ErrorCodeOf([&] { threes.ExportToHandle(handle, CPArray::kBlockLongCount); }),
              kErrBadCountedBlock);
    EXPECT_EQ(handle, nullptr);
    threes.ExportToHandle(handle, CPArray::kBlockShortCount);
    CPStackHandle owner(handle);
    threes.AppendFromHandle(handle);
    EXPECT_EQ(threes.GetCount(), 2u);

    CharArray ones = MakeChars("AB");
    // With one-byte items the size of a block cannot tell a two-byte count from a four-byte one,
    // so both kinds are refused.
    for (uint8_t kind : {CPArray::kBlockLongCount, CPArray::kBlockShortCount}) {
        Handle h = nullptr;
        EXPECT_EQ(ErrorCodeOf([&] { ones.ExportToHandle(h, kind); }), kErrBadCountedBlock);
    }
}

TEST(ArrayBlock, DamagedCountIsRefusedBeforeAnythingChanges)
{
    struct Case {
        std::vector<uint8_t> block;
        const char* what;
    };
    // The size picks the width first, then the count must be non-negative and fit in what remains:
    // a count of 3 before two items fails, and a remainder of three bytes is no width at all.
    const Case cases[] = {
        {{3, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0}, "int32 count past the end"},
        {{0xFF, 0xFF, 0xFF, 0x7F, 1, 0, 0, 0}, "huge int32 count"},
        {{0xFF, 0xFF, 0xFF, 0xFF}, "negative int32 count"},
        {{2, 0, 9, 0, 0, 0}, "int16 count past the end"},
        {{0xFF, 0xFF, 1, 0, 0, 0}, "negative int16 count"},
        {{1, 0, 0}, "count width 3"},
    };
    for (const Case& c : cases) {
        CPArray_T<int32_t> array = MakeInts({5});
        EXPECT_EQ(ErrorCodeOf([&] { array.AppendFromBuffer(c.block.data(), uint32_t(c.block.size())); }),
                  kErrBadCountedBlock)
            << c.what;
        EXPECT_EQ(Ints(array), (std::vector<int32_t>{5})) << c.what;
    }

    // An export never writes past the buffer it is given.
    CPArray_T<int32_t> array = MakeInts({1, 2});
    // Eight bytes hold the two items but leave no space for a count. The filler shows that nothing
    // was written before the refusal.
    std::vector<uint8_t> small(8, 0xEE);
    EXPECT_EQ(ErrorCodeOf([&] { array.ExportToBuffer(small.data(), 8); }), kErrBadCountedBlock);
    EXPECT_EQ(small, std::vector<uint8_t>(8, 0xEE));
}

// Copies from the start of the block whatever the stream's position, holding the lock so that the
// data cannot move meanwhile.
std::vector<uint8_t> StreamBytes(CPHandleStream& stream)
{
    std::vector<uint8_t> bytes(size_t(stream.GetLength()));
    HandleLock lock(stream.GetHandle());
    std::memcpy(bytes.data(), lock.GetData(), bytes.size());
    return bytes;
}

TEST(ArrayStream, WritesCountItemSizeAndItemsAndReadsThemBack)
{
    CPHandleStream empty(true, true);
    CPArray_T<int16_t>().WriteTo(empty);
    // Even an empty array writes its count and its item size, four bytes each.
    EXPECT_EQ(StreamBytes(empty), (std::vector<uint8_t>{0, 0, 0, 0, 2, 0, 0, 0}));

    CPHandleStream stream(true, true);
    CPArray_T<int16_t> shorts;
    shorts.AppendItem(int16_t(0x0201));
    shorts.AppendItem(int16_t(-1));
    shorts.WriteTo(stream);
    // Eight bytes of header and two items of two bytes.
    EXPECT_EQ(shorts.GetStreamSize(), 12u);
    EXPECT_EQ(StreamBytes(stream), (std::vector<uint8_t>{2, 0, 0, 0, 2, 0, 0, 0, 1, 2, 0xFF, 0xFF}));

    stream.Seek(0, kSeekFromStart);
    CPArray_T<int16_t> back;
    // Reading replaces what was there, so this item must be gone, and the capacity is exactly the
    // count read.
    back.AppendItem(int16_t(9));
    back.ReadFrom(stream);
    EXPECT_EQ(back.GetCount(), 2u);
    EXPECT_EQ(back.GetCapacity(), 2u);
    EXPECT_EQ(back.GetItem(1), 0x0201);
    EXPECT_EQ(back.GetItem(2), -1);
}

TEST(ArrayStream, OtherItemSizeLeavesArrayEmptyAndStreamInStep)
{
    CPHandleStream stream(true, true);
    MakeInts({1, 2, 3}).WriteTo(stream);
    stream.WriteLong(int32_t(77));
    stream.Seek(0, kSeekFromStart);
    CPArray_T<int16_t> shorts;
    shorts.AppendItem(int16_t(4));
    // The stored items have four bytes and the array wants two, so nothing is kept. The 12 bytes
    // must still be passed over, otherwise the next read would give 1 instead of 77.
    shorts.ReadFrom(stream);
    EXPECT_EQ(shorts.GetCount(), 0u);
    int32_t next = 0;
    stream.ReadLong(next);
    EXPECT_EQ(next, 77);
}

TEST(ArrayStream, CountBeyondTheStreamIsRefusedAndLeavesArrayEmpty)
{
    // Two items follow. 3 is one too many, and 0x40000001 times four wraps to 4 in 32 bits, which
    // would seem to fit if the product were tested instead of the count.
    for (int32_t count : {3, -1, 0x40000001}) {
        CPHandleStream stream(true, true);
        stream.WriteLong(count);
        stream.WriteLong(int32_t(4));
        stream.WriteLong(int32_t(1));
        stream.WriteLong(int32_t(2));
        stream.Seek(0, kSeekFromStart);
        CPArray_T<int32_t> array = MakeInts({8});
        EXPECT_EQ(ErrorCodeOf([&] { array.ReadFrom(stream); }), kErrBadCountedBlock) << count;
        // Unlike a refused append from a buffer, a refused read has already dropped the old items.
        EXPECT_EQ(array.GetCount(), 0u);
    }
}

TEST(ObjectArray, HoldsPointersByIdentity)
{
    // Both hold 0, so a search by value instead of address would confuse them.
    int a = 0, b = 0;
    CPObjectArray objects;
    objects.AddObject(nullptr);
    EXPECT_EQ(objects.GetCount(), 0u);
    EXPECT_TRUE(objects.AddObjectOnce(&a));
    EXPECT_FALSE(objects.AddObjectOnce(&a));
    EXPECT_FALSE(objects.AddObjectOnce(nullptr));
    objects.AddObject(&b);
    objects.AddObject(&a);
    // The adding methods ignore null, but setting a place to null is allowed. The array is now a,
    // null, a.
    objects.SetObjectAt(2, nullptr);
    int32_t index = 0;
    EXPECT_TRUE(objects.FindObject(nullptr, &index));
    EXPECT_EQ(index, 2);
    EXPECT_FALSE(objects.FindObject(&b));
    // Removes only the first match, leaving null and a. Null itself cannot be removed this way
    // although it can be found.
    EXPECT_TRUE(objects.RemoveObject(&a));
    EXPECT_EQ(objects.GetObjectAt(1), nullptr);
    EXPECT_EQ(objects.GetObjectAt(2), &a);
    EXPECT_FALSE(objects.RemoveObject(nullptr));
    EXPECT_EQ(ExceptionCodeOf([&] { objects.GetObjectAt(3); }), kExceptionBadIndex);
}

} // namespace
