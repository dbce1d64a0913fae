#include "port/sys/LargeMemory.h"

#include <cstdint>
#include <cstdlib>
#include <mutex>

#include <malloc.h>
#include <sys/mman.h>

namespace port {

namespace {

// The blocks given back and kept, oldest first.
struct KeptBlocks {
    struct Block {
        void* data = nullptr;
        std::size_t size = 0;
    };
    std::mutex lock;
    Block blocks[kKeptLargeBlocks];
    std::size_t count = 0;

    std::size_t Bytes() const
    {
        std::size_t total = 0;
        for (std::size_t i = 0; i < count; ++i)
            total += blocks[i].size;
        return total;
    }
    void Drop(std::size_t index)
    {
        std::free(blocks[index].data);
        for (std::size_t i = index + 1; i < count; ++i)
            blocks[i - 1] = blocks[i];
        --count;
    }
};

// Never destroyed: images may be given back while the program's statics are destroyed.
KeptBlocks& Kept()
{
    static auto* kept = new KeptBlocks;
    return *kept;
}

// `size` rounded up to whole huge pages.
std::size_t WholeHugePages(std::size_t size)
{
    return (size + kLargeMemoryThreshold - 1) & ~(kLargeMemoryThreshold - 1);
}

// The smallest kept block that holds `size` bytes and no more than a fresh block for half as
// much again would (a fresh block holds its whole huge pages and up to one more, its alignment).
void* TakeKept(std::size_t size)
{
    KeptBlocks& kept = Kept();
    std::lock_guard<std::mutex> guard(kept.lock);
    const std::size_t most = WholeHugePages(size + size / 2) + kLargeMemoryThreshold;
    std::size_t best = kept.count;
    for (std::size_t i = 0; i < kept.count; ++i) {
        const std::size_t held = kept.blocks[i].size;
        if (held >= size && held <= most && (best == kept.count || held < kept.blocks[best].size))
            best = i;
    }
    if (best == kept.count)
        return nullptr;
    void* data = kept.blocks[best].data;
    for (std::size_t i = best + 1; i < kept.count; ++i)
        kept.blocks[i - 1] = kept.blocks[i];
    --kept.count;
    return data;
}

} // namespace

void* AllocateLargeMemory(std::size_t size)
{
    if (size < kLargeMemoryThreshold)
        return std::malloc(size);
    if (void* data = TakeKept(size))
        return data;
    // Whole huge pages: the block's last part is mapped at once too.
    const std::size_t whole = WholeHugePages(size);
    void* data = nullptr;
    if (posix_memalign(&data, kLargeMemoryThreshold, whole) != 0)
        return nullptr;
    AdviseLargeMemory(data, whole);
    return data;
}

void ReleaseLargeMemory(void* data)
{
    if (data == nullptr)
        return;
    const std::size_t size = malloc_usable_size(data);
    if (size < kLargeMemoryThreshold || size > kKeptLargeMemory) {
        std::free(data);
        return;
    }
    KeptBlocks& kept = Kept();
    std::lock_guard<std::mutex> guard(kept.lock);
    while (kept.count > 0 && (kept.count == kKeptLargeBlocks || kept.Bytes() + size > kKeptLargeMemory))
        kept.Drop(0);
    kept.blocks[kept.count++] = {data, size};
}

std::size_t CountKeptLargeBlocks()
{
    KeptBlocks& kept = Kept();
    std::lock_guard<std::mutex> guard(kept.lock);
    return kept.count;
}

void TrimLargeMemory()
{
    KeptBlocks& kept = Kept();
    std::lock_guard<std::mutex> guard(kept.lock);
    while (kept.count > 0)
        kept.Drop(0);
}

void AdviseLargeMemory(void* data, std::size_t size)
{
    if (data == nullptr || size < kLargeMemoryThreshold)
        return;
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (start + kLargeMemoryThreshold - 1) & ~(kLargeMemoryThreshold - 1);
    const std::uintptr_t end = (start + size) & ~(kLargeMemoryThreshold - 1);
    // Refused advice (no huge pages on this system) leaves ordinary pages: nothing to report.
    if (end > first)
        madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
}

} // namespace port
