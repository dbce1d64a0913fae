/*
 * Checks how large blocks are allocated, kept after release and handed out again. A released block
 * may stay in a small store that later requests draw on, and CountKeptLargeBlocks shows what is in
 * it. That store outlives a test, so each test empties it with TrimLargeMemory before it counts or
 * compares addresses.
 */
#include "port/sys/LargeMemory.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <malloc.h>

#include <gtest/gtest.h>

namespace {

// The cast comes before the shift so that products such as 128 * kMB are computed as std::size_t.
constexpr std::size_t kMB = std::size_t(1) << 20;

} // namespace

TEST(LargeMemory, AFreshLargeBlockFillsWholeHugePagesFromOne)
{
    // Without this a block kept from earlier could be handed out, and the test would not be
    // looking at a fresh one.
    port::TrimLargeMemory();
    for (const std::size_t size : {2 * kMB, 2 * kMB + 1, 3 * kMB - 4096, 9 * kMB}) {
        void* data = port::AllocateLargeMemory(size);
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(data) % port::kLargeMemoryThreshold, 0u) << size;
        // The size is rounded up to whole 2 MB pages: 2 MB stays 2 MB, 2 MB + 1 byte and 3 MB -
        // 4096 both need 4 MB, and 9 MB needs 10 MB.
        EXPECT_GE(malloc_usable_size(data), (size + 2 * kMB - 1) / (2 * kMB) * (2 * kMB)) << size;
        std::memset(data, 0x5A, size);
        // Plain free must accept these blocks, so the allocator has to take them from the malloc
        // family; malloc_usable_size above needs the same.
        std::free(data);
    }
    // Below the threshold: plain memory.
    void* small = port::AllocateLargeMemory(kMB);
    ASSERT_NE(small, nullptr);
    std::memset(small, 0, kMB);
    std::free(small);
}

TEST(LargeMemory, AGivenBackBlockServesTheNextRequestItHoldsWithoutWastingHalf)
{
    struct Case {
        std::size_t released;
        std::size_t asked;
        bool kept;
        bool reused;
    };
    const Case cases[] = {
        {3 * kMB, 3 * kMB, true, true},       // the same window again
        {4 * kMB, 3 * kMB, true, true},       // a smaller one: a quarter left unused
        {4 * kMB, 7 * kMB, true, false},      // a larger one never
        {12 * kMB, 4 * kMB, true, false},     // most of it would be left unused
        {4 * kMB, kMB, true, false},          // below the threshold: plain memory
        {128 * kMB, 128 * kMB, false, false}, // more than is ever kept
    };
    for (const Case& c : cases) {
        // The previous case may have left its second block in the store, which would spoil the
        // counts below.
        port::TrimLargeMemory();
        void* first = port::AllocateLargeMemory(c.released);
        ASSERT_NE(first, nullptr);
        std::memset(first, 0x11, c.released);
        port::ReleaseLargeMemory(first);
        EXPECT_EQ(port::CountKeptLargeBlocks(), c.kept ? 1u : 0u) << c.released;
        void* second = port::AllocateLargeMemory(c.asked);
        ASSERT_NE(second, nullptr);
        // The block handed out holds what was asked.
        EXPECT_GE(malloc_usable_size(second), c.asked);
        std::memset(second, 0x22, c.asked);
        // Reuse takes the block out of the store: 4 MB then 3 MB goes from 1 to 0, while 4 MB then
        // 7 MB stays at 1. The 128 MB block was never kept, so its count is 0 both times.
        EXPECT_EQ(port::CountKeptLargeBlocks(), c.kept && !c.reused ? 1u : 0u)
            << c.released << " then " << c.asked;
        if (c.reused) {
            // Addresses are compared for reuse alone, because a fresh allocation may happen to
            // land where a freed block was.
            EXPECT_EQ(second, first);
        }
        port::ReleaseLargeMemory(second);
    }
    port::TrimLargeMemory();
    EXPECT_EQ(port::CountKeptLargeBlocks(), 0u);
}

TEST(LargeMemory, TheSmallestFittingKeptBlockIsTakenAndOnlyTheLastOnesAreKept)
{
    port::TrimLargeMemory();
    // The release order below follows the array, so the 20 MB block is the oldest. The
    // expectations need kKeptLargeBlocks to be 2, which leaves the 10 MB and 3 MB blocks.
    void* blocks[3] = {port::AllocateLargeMemory(20 * kMB), port::AllocateLargeMemory(10 * kMB),
                       port::AllocateLargeMemory(3 * kMB)};
    for (void* block : blocks) {
        ASSERT_NE(block, nullptr);
        port::ReleaseLargeMemory(block);
    }
    // The oldest went: the last ones are kept.
    EXPECT_EQ(port::CountKeptLargeBlocks(), port::kKeptLargeBlocks);
    // Both kept blocks could hold 3 MB, and the smaller must be chosen. That leaves the 10 MB
    // block for the 8 MB request.
    void* first = port::AllocateLargeMemory(3 * kMB);
    void* second = port::AllocateLargeMemory(8 * kMB);
    EXPECT_EQ(first, blocks[2]);
    EXPECT_EQ(second, blocks[1]);
    EXPECT_EQ(port::CountKeptLargeBlocks(), 0u);
    // Plain free bypasses the store, so the count stays 0 and the last check shows that releasing
    // a null pointer adds nothing.
    std::free(first);
    std::free(second);
    port::ReleaseLargeMemory(nullptr);
    EXPECT_EQ(port::CountKeptLargeBlocks(), 0u);
}
