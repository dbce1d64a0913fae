#pragma once
// Memory of several megabytes that its owner fills at once (a long list's lines, a window's
// image). It is asked for in huge pages where the system gives them: its first writes then map
// it 512 pages at a time instead of one page at a time, which is most of the cost of a fresh
// block on a virtual machine.

#include <cstddef>

namespace port {

// Blocks of at least this size go to huge pages.
inline constexpr std::size_t kLargeMemoryThreshold = std::size_t(2) << 20;

// Blocks given back to ReleaseLargeMemory kept mapped for the next requests: at most this many
// of them, and this many bytes in all.
inline constexpr std::size_t kKeptLargeBlocks = 2;
inline constexpr std::size_t kKeptLargeMemory = std::size_t(64) << 20;

// A block for std::realloc and std::free, not cleared; null when refused. From the threshold
// up it starts on a huge page and fills whole huge pages, advised as such (or is a block given back to
// ReleaseLargeMemory that holds `size` bytes and not much more than half as much again); below,
// it is plain malloc memory.
void* AllocateLargeMemory(std::size_t size);

// Gives back a block of AllocateLargeMemory (or of malloc). The last ones given back (large
// enough) stay mapped for AllocateLargeMemory: a window that opens after another one closed
// writes pages already mapped instead of faulting each of them in again. Null does nothing.
void ReleaseLargeMemory(void* data);

// How many blocks ReleaseLargeMemory keeps now.
std::size_t CountKeptLargeBlocks();

// Frees the blocks kept by ReleaseLargeMemory.
void TrimLargeMemory();

// Advises the whole huge pages inside [data, data + size) as huge pages (for a block that
// realloc moved or grew); nothing below the threshold or where the system has none.
void AdviseLargeMemory(void* data, std::size_t size);

} // namespace port
