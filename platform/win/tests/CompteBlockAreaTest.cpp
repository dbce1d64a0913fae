// The block area's walks over live operations and the live split lines of one operation, as
// blocks are appended, rewritten and removed.

#include "platform/win/CompteBlockArea.h"

#include <gtest/gtest.h>

#include <cstring>

#include <string>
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

// What a reading of the whole area gives: each operation's number, amount and position, then its
// split lines' numbers, amounts and positions, through the walks or through the cursor.
std::string WalkTrace(const CompteBlockArea& area)
{
    std::string trace;
    OperationRecord operation;
    int32_t position = 0;
    for (bool more = area.FirstOperation(operation, position); more;
         more = area.NextOperation(operation, position)) {
        trace += "op " + std::to_string(operation.header.number) + " " + std::to_string(operation.amount) +
                 " @" + std::to_string(position) + ":";
        SousOperationRecord line;
        int32_t linePosition = 0;
        const auto parent = uint16_t(operation.header.number);
        for (bool found = area.FirstSousOperation(parent, line, linePosition); found;
             found = area.NextSousOperation(parent, line, linePosition))
            trace += " " + std::to_string(line.header.number) + " " + std::to_string(line.amount) + " @" +
                     std::to_string(linePosition);
        trace += "\n";
    }
    return trace;
}

// The live split lines of the operation read from the bytes alone, block after block.
std::vector<int32_t> PlainLines(const CompteBlockArea& area, int16_t parent)
{
    std::vector<int32_t> numbers;
    for (int32_t offset = 0; offset + 256 <= area.GetSize(); offset += 256) {
        SousOperationRecord record;
        std::memcpy(&record, area.GetData() + offset, sizeof record);
        if (record.header.kind == kBlockKindOperation)
            continue;
        if (record.header.kind != kBlockKindSousOperation)
            break;
        if (record.header.flag == kBlockLive && record.parentNumber == parent)
            numbers.push_back(record.header.number);
    }
    return numbers;
}

std::string CursorTrace(const CompteBlockArea& area)
{
    std::string trace;
    CompteBlockArea::Cursor cursor(area);
    EXPECT_EQ(cursor.NextSousOperation(), nullptr); // no operation read yet
    for (const OperationRecord* operation = cursor.NextOperation(); operation != nullptr;
         operation = cursor.NextOperation()) {
        trace += "op " + std::to_string(operation->header.number) + " " + std::to_string(operation->amount) +
                 " @" + std::to_string(cursor.OperationPosition()) + ":";
        for (const SousOperationRecord* line = cursor.NextSousOperation(); line != nullptr;
             line = cursor.NextSousOperation())
            trace += " " + std::to_string(line->header.number) + " " + std::to_string(line->amount) + " @" +
                     std::to_string(cursor.SousOperationPosition());
        trace += "\n";
    }
    EXPECT_EQ(cursor.NextOperation(), nullptr); // stays at the end
    EXPECT_EQ(cursor.NextSousOperation(), nullptr);
    return trace;
}

} // namespace

// The cursor reads in place what the walks read, in their order, however the blocks lie.
TEST(CompteBlockArea, CursorReadsWhatTheWalksRead)
{
    struct Block {
        uint8_t kind;
        int32_t number;
        int16_t parent = 0; // a split line's
        uint8_t flag = kBlockLive;
    };
    constexpr uint8_t kOp = kBlockKindOperation, kLine = kBlockKindSousOperation, kOther = 9;
    const struct {
        const char* name;
        std::vector<Block> blocks;
    } cases[] = {
        {"empty", {}},
        {"lines after their operations",
         {{kOp, 1}, {kLine, 1, 1}, {kLine, 2, 1}, {kOp, 2}, {kOp, 3}, {kLine, 1, 3}}},
        {"a line before its operation, lines further on",
         {{kLine, 1, 2}, {kOp, 1}, {kOp, 2}, {kLine, 1, 1}, {kOp, 3}, {kLine, 2, 2}, {kLine, 2, 1}}},
        {"deleted lines and operations, number 0",
         {{kOp, 1},
          {kLine, 1, 1, kBlockDeleted},
          {kLine, 2, 1},
          {kOp, 2, 0, kBlockDeleted},
          {kLine, 1, 2},
          {kOp, 0},
          {kLine, 1, 0}}},
        {"another kind ends both walks", {{kOp, 1}, {kLine, 1, 1}, {kOther, 0}, {kLine, 2, 1}, {kOp, 2}}},
        {"operation numbers past 16 bits", {{kOp, 65537}, {kLine, 1, 1}, {kOp, 1}, {kLine, 2, 1}}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        CompteBlockArea area;
        double amount = 1.0;
        for (const Block& block : test.blocks) {
            if (block.kind == kBlockKindSousOperation) {
                SousOperationRecord line = Line(block.parent, block.number, block.flag);
                line.amount = amount++;
                area.Append(&line, sizeof line);
            } else {
                OperationRecord operation = Operation(block.number);
                operation.header.kind = block.kind;
                operation.header.flag = block.flag;
                operation.amount = amount++;
                area.Append(&operation, sizeof operation);
            }
        }
        EXPECT_EQ(CursorTrace(area), WalkTrace(area));
        // The same over an area read whole from the second block on.
        if (area.GetSize() > 256) {
            CompteBlockArea copy;
            copy.Reset(512, CompteAreaBytes(area.GetData() + 256, area.GetData() + area.GetSize()));
            EXPECT_EQ(CursorTrace(copy), WalkTrace(copy));
        }
        // A torn last block (a live operation cut short) is read by neither.
        OperationRecord torn = Operation(99);
        CompteAreaBytes bytes(area.GetData(), area.GetData() + area.GetSize());
        bytes.insert(bytes.end(), reinterpret_cast<const uint8_t*>(&torn),
                     reinterpret_cast<const uint8_t*>(&torn) + 100);
        CompteBlockArea cut;
        cut.Reset(512, bytes);
        EXPECT_EQ(CursorTrace(cut), WalkTrace(cut));
        EXPECT_EQ(CursorTrace(cut), CursorTrace(area));
    }
}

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
    CompteAreaBytes bytes(area.GetData(), area.GetData() + area.GetSize());
    CompteBlockArea copy;
    copy.Reset(512, bytes);
    EXPECT_EQ(Lines(copy, 2), (std::vector<int32_t>{7, 1, 8}));
    copy.DropFront(3 * 256);
    EXPECT_EQ(Lines(copy, 2), (std::vector<int32_t>{1, 8}));

    // The largest parent number (its 16 bits stored signed), and numbers above every parent seen.
    const OperationRecord last = Operation(65535);
    copy.Append(&last, sizeof last);
    const SousOperationRecord lastLine = Line(int16_t(-1), 9);
    copy.Append(&lastLine, sizeof lastLine);
    EXPECT_EQ(Lines(copy, 65535), std::vector<int32_t>{9});
    EXPECT_TRUE(Lines(copy, 65534).empty());
    EXPECT_TRUE(Lines(area, 4).empty());
}

// An operation with more split lines than are held beside its list's place: they go to a list
// of their own and come back as lines go, the walks reading every live one in block order.
TEST(CompteBlockArea, ManySplitLinesOfOneOperationComeAndGo)
{
    CompteBlockArea area;
    const OperationRecord one = Operation(1), two = Operation(2);
    area.Append(&one, sizeof one);
    area.Append(&two, sizeof two);
    std::vector<int32_t> positions;
    for (int32_t number = 1; number <= 6; ++number) {
        const SousOperationRecord line = Line(number % 3 == 0 ? 2 : 1, number);
        positions.push_back(area.Append(&line, sizeof line));
        for (const int16_t parent : {1, 2})
            EXPECT_EQ(Lines(area, parent), PlainLines(area, parent)) << number << " lines, parent " << parent;
    }
    constexpr uint8_t kDeleted = 1;
    // Each line of the first operation deleted or moved to the second in turn, from the middle,
    // then those moved back.
    const struct {
        size_t line;
        int16_t parent;
        uint8_t flag;
    } changes[] = {{1, 1, kDeleted},    {3, 2, kBlockLive}, {0, 2, kBlockLive}, {4, 1, kDeleted},
                   {3, 1, kBlockLive}, {0, 1, kBlockLive}, {1, 1, kBlockLive}};
    for (const auto& change : changes) {
        const SousOperationRecord line = Line(change.parent, int32_t(change.line) + 1, change.flag);
        ASSERT_TRUE(area.Write(positions[change.line], &line, sizeof line));
        for (const int16_t parent : {1, 2})
            EXPECT_EQ(Lines(area, parent), PlainLines(area, parent))
                << "line " << change.line + 1 << " to " << change.parent << ", parent " << parent;
        EXPECT_EQ(CursorTrace(area), WalkTrace(area));
    }
    EXPECT_EQ(Lines(area, 1), (std::vector<int32_t>{1, 2, 4}));
}
