#pragma once
// Memory of several megabytes that its owner fills at once (a long list's lines, a window's
// image). It is asked for in huge pages where the system gives them: its first writes then map
// it 512 pages at a time instead of one page at a time, which is most of the cost of a fresh
// block on a virtual machine.

#include <cstddef>

namespace port {

// Blocks of at least this size go to huge pages.
inline constexpr std::size_t kLargeMemoryThreshold = std::size_t(2) << 20;

// A block for std::realloc and std::free, not cleared; null when refused. From the threshold
// up it starts on a huge page and is advised as huge pages; below, it is plain malloc memory.
void* AllocateLargeMemory(std::size_t size);

// Advises the whole huge pages inside [data, data + size) as huge pages (for a block that
// realloc moved or grew); nothing below the threshold or where the system has none.
void AdviseLargeMemory(void* data, std::size_t size);

} // namespace port
