// The block area's walks over live operations and the live split lines of one operation, as
// blocks are appended, rewritten and removed.

#include "platform/win/CompteBlockArea.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

SousOperationRecord Line(int16_t parent, int32_t number, uint8_t flag = kBlockLive)
{
    SousOperationRecord record;
    record.header.kind = kBlockKindSousOperation;
    record.header.flag = flag;
    record.header.number = number;
    record.parentNumber = parent;
    return record;
}

OperationRecord Operation(int32_t number)
{
    OperationRecord record;
    record.header.kind = kBlockKindOperation;
    record.header.flag = kBlockLive;
    record.header.number = number;
    return record;
}

// The line numbers of the operation's live split lines, in walk order.
std::vector<int32_t> Lines(const CompteBlockArea& area, int32_t parent)
{
    std::vector<int32_t> numbers;
    SousOperationRecord record;
    int32_t position = 0;
    for (bool more = area.FirstSousOperation(parent, record, position); more;
         more = area.NextSousOperation(parent, record, position))
        numbers.push_back(record.header.number);
    return numbers;
}

} // namespace

TEST(CompteBlockArea, SplitLineWalksFollowEveryChangeOfTheBlocks)
{
    CompteBlockArea area;
    const OperationRecord one = Operation(1), two = Operation(2);
    area.Append(&one, sizeof one);
    area.Append(&two, sizeof two);
    std::vector<int32_t> positions;
    for (const SousOperationRecord& line : {Line(1, 1), Line(2, 1), Line(1, 2), Line(1, 3, 1)})
        positions.push_back(area.Append(&line, sizeof line));
    EXPECT_EQ(Lines(area, 1), (std::vector<int32_t>{1, 2})); // the deleted third is passed over
    EXPECT_EQ(Lines(area, 2), std::vector<int32_t>{1});
    EXPECT_TRUE(Lines(area, 3).empty());
    for (const int32_t parent : {1, 2, 3})
        EXPECT_EQ(area.NextSousOperationNumber(parent),
                  NextSousOperationNumber(area.GetData(), size_t(area.GetSize()), parent));
    EXPECT_EQ(area.NextSousOperationNumber(1), 4); // the deleted third counts

    // A line moved to another operation, and one deleted by a rewrite.
    const SousOperationRecord moved = Line(2, 7);
    ASSERT_TRUE(area.Write(positions[0], &moved, sizeof moved));
    const SousOperationRecord deleted = Line(1, 2, 1);
    ASSERT_TRUE(area.Write(positions[2], &deleted, sizeof deleted));
    EXPECT_TRUE(Lines(area, 1).empty());
    EXPECT_EQ(Lines(area, 2), (std::vector<int32_t>{7, 1}));

    // A block of another kind ends the walk; its removal opens it again.
    uint8_t other[256] = {};
    other[4] = 9;
    area.Append(other, sizeof other);
    const SousOperationRecord after = Line(2, 8);
    area.Append(&after, sizeof after);
    EXPECT_EQ(Lines(area, 2), (std::vector<int32_t>{7, 1}));
    area.RemoveLast();
    area.RemoveLast();
    area.Append(&after, sizeof after);
    EXPECT_EQ(Lines(area, 2), (std::vector<int32_t>{7, 1, 8}));

    // The same walk over an area read whole, and after its first blocks were dropped.
    std::vector<uint8_t> bytes(area.GetData(), area.GetData() + area.GetSize());
    CompteBlockArea copy;
    copy.Reset(512, bytes);
    EXPECT_EQ(Lines(copy, 2), (std::vector<int32_t>{7, 1, 8}));
    copy.DropFront(3 * 256);
    EXPECT_EQ(Lines(copy, 2), (std::vector<int32_t>{1, 8}));
}
