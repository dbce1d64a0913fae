#include "port/sys/LargeMemory.h"

#include <cstdint>
#include <cstdlib>

#include <sys/mman.h>

namespace port {

void* AllocateLargeMemory(std::size_t size)
{
    if (size < kLargeMemoryThreshold)
        return std::malloc(size);
    void* data = nullptr;
    if (posix_memalign(&data, kLargeMemoryThreshold, size) != 0)
        return nullptr;
    AdviseLargeMemory(data, size);
    return data;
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
