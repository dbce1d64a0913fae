#include "foundation/MemoryHandles.h"
#include "foundation/CPException.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

namespace {

TEST(MemoryHandles, NewBlocksHaveMinimumSizeAndZeroData)
{
    Handle a = NewHandle();
    Handle b = NewHandleOfSize(0);
    Handle c = NewHandleOfSize(300);
    EXPECT_EQ(GetHandleSize(a), 0u);
    EXPECT_EQ(GetHandleBlockSize(a), 256u);
    EXPECT_EQ(GetHandleBlockSize(b), 256u);
    EXPECT_EQ(GetHandleBlockSize(c), 304u);
    {
        HandleLock lock(c);
        for (int i = 0; i < 300; ++i)
            ASSERT_EQ(lock.GetData()[i], 0);
    }
    DisposeHandle(a);
    DisposeHandle(b);
    DisposeHandle(c);
    EXPECT_EQ(c, nullptr);
}

TEST(MemoryHandles, ShrinkingKeepsBytesBeyondTheSize)
{
    const char data[] = "abcdef";
    CPStackHandle h(NewHandleFromData(data, 6));
    SetHandleSize(h.GetHandle(), 2);
    EXPECT_EQ(GetHandleSize(h.GetHandle()), 2u);
    SetHandleSize(h.GetHandle(), 6);
    HandleLock lock(h.GetHandle());
    EXPECT_EQ(std::memcmp(lock.GetData(), "abcdef", 6), 0);
}

TEST(MemoryHandles, AppendAndDuplicate)
{
    CPStackHandle h(NewHandleFromData("ab", 2));
    AppendToHandle(h.GetHandle(), "cd", 2);
    CPStackHandle empty;
    AppendHandle(h.GetHandle(), empty.GetHandle());
    AppendHandle(h.GetHandle(), h.GetHandle());
    CPStackHandle copy(DuplicateHandle(h.GetHandle()));
    ASSERT_EQ(GetHandleSize(copy.GetHandle()), 8u);
    HandleLock lock(copy.GetHandle());
    EXPECT_EQ(std::memcmp(lock.GetData(), "abcdabcd", 8), 0);
}

TEST(MemoryHandles, NullHandleIsAcceptedEverywhere)
{
    Handle none = nullptr;
    EXPECT_EQ(GetHandleSize(none), 0u);
    EXPECT_EQ(SetHandleSize(none, 10), nullptr);
    DisposeHandle(none);
    EXPECT_EQ(none, nullptr);
    CPStackHandle owner(none);
    HandleLock lock(none);
    EXPECT_EQ(lock.GetData(), nullptr);
}

TEST(MemoryHandles, AppendThatWouldWrapTheSizeIsRefusedAndKeepsTheData)
{
    CPStackHandle h(NewHandleFromData("abcd", 4));
    const char byte = 'x';
    EXPECT_THROW(AppendToHandle(h.GetHandle(), &byte, 0xFFFFFFFFu), CPException);
    ASSERT_EQ(GetHandleSize(h.GetHandle()), 4u);
    EXPECT_EQ(std::memcmp(HandleLock(h.GetHandle()).GetData(), "abcd", 4), 0);
    EXPECT_EQ(AppendToHandle(nullptr, &byte, 1), nullptr);
}

TEST(MemoryHandles, DataIsAlignedForAnyTypeWhenCreatedAndGrown)
{
    const auto aligned = [](Handle h) {
        return reinterpret_cast<std::uintptr_t>(HandleLock(h).GetData()) % alignof(std::max_align_t) == 0;
    };
    CPStackHandle h(NewHandleOfSize(3));
    EXPECT_TRUE(aligned(h.GetHandle()));
    AppendToHandle(h.GetHandle(), std::string(5000, 'a').data(), 5000);
    EXPECT_TRUE(aligned(h.GetHandle()));
    EXPECT_EQ(GetHandleBlockSize(h.GetHandle()), 5007u);
    EXPECT_EQ(HandleLock(h.GetHandle()).GetData()[5002], 'a');
}

TEST(MemoryHandles, BlockGrownStepByStepCountsExactlyAndShowsZerosPastItsData)
{
    // Growth allocates ahead; the block is still counted as the data needs and the bytes it
    // gains are zero, however many small steps it took.
    CPStackHandle h(NewHandleOfSize(0));
    for (uint32_t size = 1; size <= 3000; ++size) {
        SetHandleSize(h.GetHandle(), size);
        HandleLock(h.GetHandle()).GetData()[size - 1] = 0x5A;
    }
    EXPECT_EQ(GetHandleBlockSize(h.GetHandle()), 3004u);
    SetHandleSize(h.GetHandle(), 3500);
    EXPECT_EQ(GetHandleBlockSize(h.GetHandle()), 3504u);
    HandleLock lock(h.GetHandle());
    EXPECT_EQ(lock.GetData()[2999], 0x5A);
    for (uint32_t i = 3000; i < 3500; ++i) {
        ASSERT_EQ(lock.GetData()[i], 0) << i;
    }
}

TEST(MemoryHandles, GrowingForWriteKeepsZerosPastTheWrittenBytes)
{
    // Steps past the spare room and within it: whatever a write-grow leaves uncleared is the
    // caller's, and a later plain grow still gains only zeros.
    for (const uint32_t step : {1u, 700u, 5000u}) {
        CPStackHandle h(NewHandleOfSize(0));
        uint32_t size = 0;
        for (int n = 0; n < 6; ++n) {
            SetHandleSizeForWrite(h.GetHandle(), size + step);
            std::memset(HandleLock(h.GetHandle()).GetData() + size, 0x5A, step);
            size += step;
        }
        EXPECT_EQ(GetHandleBlockSize(h.GetHandle()), std::max(256u, size + 4)) << step;
        SetHandleSize(h.GetHandle(), size + 3000);
        HandleLock lock(h.GetHandle());
        for (uint32_t i = 0; i < size + 3000; ++i) {
            ASSERT_EQ(lock.GetData()[i], i < size ? 0x5A : 0) << step << " " << i;
        }
    }
    EXPECT_EQ(SetHandleSizeForWrite(nullptr, 10), nullptr);
}

TEST(MemoryHandles, BuiltHandleKeepsTheWrittenBytesAndShowsZerosWhenGrown)
{
    // Small and large handles, the room grown several times over what is written first or
    // reserved whole at once (a room of megabytes in huge pages).
    constexpr uint32_t kLarge = (5u << 20) + 3;
    const std::pair<uint32_t, uint32_t> cases[] = {{0, 1}, {10, 1}, {252, 1}, {5000, 1}, {kLarge, 1},
                                                   {kLarge, kLarge}};
    for (const auto& [size, firstRoom] : cases) {
        HandleBuilder builder;
        uint32_t written = 0;
        for (uint32_t room = firstRoom; written < size; room *= 3) {
            uint8_t* data = builder.Reserve(std::min(room, size));
            ASSERT_GE(builder.GetRoom(), std::min(room, size));
            for (; written < std::min(room, size); ++written)
                data[written] = uint8_t(written * 7 + 1);
        }
        CPStackHandle h(builder.TakeHandle(size));
        EXPECT_EQ(builder.GetData(), nullptr);
        EXPECT_EQ(GetHandleSize(h.GetHandle()), size);
        EXPECT_EQ(GetHandleBlockSize(h.GetHandle()), std::max(256u, size + 4)) << size;
        SetHandleSize(h.GetHandle(), size + 300);
        HandleLock lock(h.GetHandle());
        for (uint32_t i = 0; i < size + 300; ++i)
            ASSERT_EQ(lock.GetData()[i], i < size ? uint8_t(i * 7 + 1) : 0) << size << " " << i;
    }
}

TEST(MemoryHandles, BuiltHandleFromALargerRoomShowsOnlyItsBytes)
{
    // What a builder wrote past the bytes it hands over (spare lines of a detail's load) never
    // shows in the handle, whether its room is given back or kept (a large room mostly used):
    // the handle grows with zeros within the old room and past it, as a new handle would.
    constexpr uint32_t kMega = 1u << 20;
    const std::pair<uint32_t, uint32_t> cases[] = {
        {5000, 9000},               // small: the room is given back
        {3 * kMega, 3 * kMega + 5}, // large, nearly all used: kept
        {3 * kMega, 5 * kMega},     // large, more than half used: kept
        {2 * kMega, 5 * kMega},     // large, less than half used: given back
        {100, 4 * kMega},           // below the minimum block
    };
    for (const auto& [size, room] : cases) {
        HandleBuilder builder;
        uint8_t* data = builder.Reserve(room);
        for (uint32_t i = 0; i < room; ++i)
            data[i] = uint8_t(i * 7 + 1) | 1;
        CPStackHandle h(builder.TakeHandle(size));
        EXPECT_EQ(GetHandleSize(h.GetHandle()), size);
        EXPECT_EQ(GetHandleBlockSize(h.GetHandle()), std::max(256u, size + 4)) << size;
        for (const uint32_t grown : {size + 1000, room + kMega}) {
            SetHandleSize(h.GetHandle(), grown);
            HandleLock lock(h.GetHandle());
            const uint8_t* bytes = lock.GetData();
            for (uint32_t i = 0; i < grown; ++i)
                ASSERT_EQ(bytes[i], i < size ? uint8_t(uint8_t(i * 7 + 1) | 1) : 0)
                    << size << " " << room << " " << grown << " " << i;
        }
    }
}

} // namespace
