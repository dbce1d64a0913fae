/*
 * Pins down the stream kept in a memory handle: where seeks land, when the data grows, who
 * disposes of the handle, and how typed values are laid out in bytes. The tests write through the
 * stream, then compare its position and length or, through Bytes, the raw contents. Reads and
 * writes share one position, so the round trips go back to 0 before reading. A seek past the end
 * from the start or the current position grows the data at once, while one from the end moves only
 * the position.
 */
#include "foundation/CPHandleStream.h"
#include "foundation/Str255.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

std::vector<uint8_t> Bytes(CPHandleStream& stream)
{
    // The lock lasts until the bytes are copied into the result, which does not depend on the
    // handle afterwards.
    HandleLock lock(stream.GetHandle());
    return {lock.GetData(), lock.GetData() + stream.GetLength()};
}

TEST(HandleStream, SeekFromStartPastTheEndGrowsTheStream)
{
    CPHandleStream stream(true, true);
    stream.Seek(100, kSeekFromStart);
    EXPECT_EQ(stream.GetLength(), 100);
    EXPECT_EQ(stream.GetPos(), 100);
    stream.Seek(-20, kSeekFromCurrent);
    EXPECT_EQ(stream.GetPos(), 80);
    // 80 + 30 = 110 passes the length of 100, so the data grows; the step back to 80 had cut
    // nothing.
    stream.Seek(30, kSeekFromCurrent);
    EXPECT_EQ(stream.GetLength(), 110);
}

TEST(HandleStream, SeekFromEndCountsBackwardsAndStopsAtZero)
{
    CPHandleStream stream(true, true);
    stream.SetLength(10);
    // Positive offsets go back from the end: 10 - 3 = 7, 10 - 20 stops at 0, and 10 + 5 = 15 lies
    // past the end. For INT32_MIN the result does not fit in 32 bits and stops at INT32_MAX.
    const std::pair<int32_t, int32_t> cases[] = {{3, 7},  {10, 0},  {20, 0},
                                                 {0, 10}, {-5, 15}, {INT32_MIN, INT32_MAX}};
    for (const auto& [offset, position] : cases) {
        stream.Seek(offset, kSeekFromEnd);
        EXPECT_EQ(stream.GetPos(), position) << offset;
    }
    EXPECT_EQ(stream.GetLength(), 10);
}

TEST(HandleStream, SeekBeforeTheStartStopsAtZero)
{
    CPHandleStream stream(true, true);
    stream.SetLength(10);
    // A position before the start becomes 0 here, where CPFileStream raises 131.
    stream.Seek(-5, kSeekFromStart);
    EXPECT_EQ(stream.GetPos(), 0);
    stream.Seek(4, kSeekFromStart);
    stream.Seek(-9, kSeekFromCurrent);
    EXPECT_EQ(stream.GetPos(), 0);
    // The starting value differs from the zero that SetLength put in the data, so a 0 afterwards
    // was really read.
    uint8_t byte = 0xAA;
    int32_t count = 1;
    stream.Read(&byte, count);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(byte, 0);
}

TEST(HandleStream, SetLengthBringsThePositionBack)
{
    CPHandleStream stream(true, true);
    stream.Seek(9, kSeekFromStart);
    stream.SetLength(4);
    EXPECT_EQ(stream.GetPos(), 4);
    EXPECT_EQ(stream.GetLength(), 4);
}

TEST(HandleStream, ReadPastTheEndReturnsWhatIsThere)
{
    CPHandleStream stream(true, true);
    stream.WriteBytes("0123456789", 10);
    stream.Seek(6, kSeekFromStart);
    char buffer[8] = {};
    // Only 10 - 6 = 4 bytes are left; the position advances by what was read, not by what was
    // asked for.
    int32_t count = 8;
    stream.Read(buffer, count);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(stream.GetPos(), 10);
    EXPECT_EQ(std::string(buffer, 4), "6789");
    count = 8;
    stream.Read(buffer, count);
    EXPECT_EQ(count, 0);
}

TEST(HandleStream, WriteWithoutAHandleMakesOne)
{
    // Starts with no handle: length and reads give 0 without raising, and the first write makes
    // the handle.
    CPHandleStream stream(false, true);
    EXPECT_EQ(stream.GetLength(), 0);
    int32_t count = 3;
    char buffer[3];
    stream.Read(buffer, count);
    EXPECT_EQ(count, 0);
    stream.WriteBytes("abc", 3);
    ASSERT_NE(stream.GetHandle(), nullptr);
    EXPECT_EQ(Bytes(stream), (std::vector<uint8_t>{'a', 'b', 'c'}));
}

TEST(HandleStream, SetHandleDisposesOnlyWhatItOwnsAndRewinds)
{
    Handle borrowed = NewHandleFromData("xyz", 3);
    {
        CPHandleStream stream(true, true);
        stream.WriteBytes("ab", 2);
        // The handle the stream owned is replaced by one it must not dispose of, and the position
        // goes from 2 back to 0.
        stream.SetHandle(borrowed, false);
        EXPECT_EQ(stream.GetPos(), 0);
        EXPECT_EQ(stream.GetLength(), 3);
        // The copy belongs to the caller, who has to dispose of it.
        Handle copy = stream.DuplicateHandle();
        EXPECT_NE(copy, borrowed);
        EXPECT_EQ(GetHandleSize(copy), 3u);
        DisposeHandle(copy);
    }
    EXPECT_EQ(GetHandleSize(borrowed), 3u) << "a borrowed handle outlives the stream";
    DisposeHandle(borrowed);
    CPHandleStream empty(false, false);
    EXPECT_EQ(empty.DuplicateHandle(), nullptr);
}

TEST(StreamValues, TypedValuesAreWrittenLittleEndianAndReadBack)
{
    CPHandleStream stream(true, true);
    stream.WriteLong(int32_t(0x01020304));
    stream.WriteShort(int16_t(-2));
    stream.WriteByte(7);
    stream.WriteChar('z');
    stream.WriteDouble(1.5);
    stream.WritePString(Str255::FromBytes("abc"));
    // Low byte first and no padding: -2 is FE FF, 1.5 ends in F8 3F, and the string is its length
    // byte 3 followed by its characters, with no terminator.
    const std::vector<uint8_t> expected = {4, 3, 2, 1, 0xFE, 0xFF, 7, 'z', 0,   0,
                                           0, 0, 0, 0, 0xF8, 0x3F, 3, 'a', 'b', 'c'};
    EXPECT_EQ(Bytes(stream), expected);

    stream.Seek(0, kSeekFromStart);
    int32_t longValue = 0;
    int16_t shortValue = 0;
    uint8_t byte = 0;
    char character = 0;
    double number = 0;
    Str255 text;
    // The bytes carry no types, so the reads must follow the order of the writes.
    stream.ReadLong(longValue);
    stream.ReadShort(shortValue);
    stream.ReadByte(byte);
    stream.ReadChar(character);
    stream.ReadDouble(number);
    stream.ReadPString(text);
    EXPECT_EQ(longValue, 0x01020304);
    EXPECT_EQ(shortValue, -2);
    EXPECT_EQ(byte, 7);
    EXPECT_EQ(character, 'z');
    EXPECT_EQ(number, 1.5);
    EXPECT_EQ(text.View(), "abc");
}

TEST(StreamValues, ShortReadLeavesTheRestOfTheValue)
{
    CPHandleStream stream(true, true);
    stream.WriteShort(int16_t(0x1122));
    stream.Seek(0, kSeekFromStart);
    // Only 22 11 is there to read: it fills the two low bytes, AABB stays above them, and nothing
    // is raised.
    int32_t value = int32_t(0xAABBCCDD);
    stream.ReadLong(value);
    EXPECT_EQ(uint32_t(value), 0xAABB1122u);
}

TEST(StreamValues, HandlesCarryTheirSizeAndNoHandleIsZero)
{
    CPHandleStream stream(true, true);
    // No handle is written as a size of 0, so it reads back as an empty handle and no longer as
    // null.
    stream.WriteHandle(nullptr);
    Handle data = NewHandleFromData("hello", 5);
    stream.WriteHandle(data);
    EXPECT_EQ(Bytes(stream), (std::vector<uint8_t>{0, 0, 0, 0, 5, 0, 0, 0, 'h', 'e', 'l', 'l', 'o'}));

    stream.Seek(0, kSeekFromStart);
    Handle first = nullptr;
    // Given a null handle, ReadHandle makes one, which the test disposes of at the end.
    stream.ReadHandle(first);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GetHandleSize(first), 0u);
    EXPECT_EQ(stream.GetPos(), 4);
    stream.ReadHandle(first); // an existing handle is resized
    ASSERT_EQ(GetHandleSize(first), 5u);
    EXPECT_EQ(std::memcmp(HandleLock(first).GetData(), "hello", 5), 0);

    CPHandleStream copy(true, true);
    CPHandleStream source(data, false);
    source.Seek(3, kSeekFromStart);
    copy.WriteHandleBytes(source);
    EXPECT_EQ(Bytes(copy), (std::vector<uint8_t>{'h', 'e', 'l', 'l', 'o'}))
        << "whole data, not from the position";
    DisposeHandle(first);
    DisposeHandle(data);
}

} // namespace
