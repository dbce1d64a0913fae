#include "foundation/MemoryHandles.h"

#include "foundation/CPException.h"
#include "port/sys/LargeMemory.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>

struct MemoryBlock {
    uint8_t* bytes;     // padding, size word, data, spare room
    uint32_t blockSize; // size word, data and spare room, as the block is counted
    int32_t locks;
    // Bytes allocated after the padding, at least the block size. Growing allocates ahead, so
    // that a block grown step by step (an array, a memory stream) is not copied at every step;
    // the bytes past the block size are zero.
    uint32_t capacity;
};

namespace {

constexpr uint32_t kMinimumBlock = 256;
constexpr uint32_t kSizeWord = sizeof(int32_t);
// The data starts as aligned as any allocation, so callers may lay records with doubles on it;
// the size word lies just before it.
constexpr uint32_t kDataOffset = alignof(std::max_align_t);
constexpr uint32_t kPadding = kDataOffset - kSizeWord;
constexpr int kErrorNotEnoughMemory = 8; // the system's number for a refused allocation
constexpr uint64_t kLargestCapacity = 0x7FFFFFFFu;

int32_t DataSize(Handle h)
{
    int32_t n;
    std::memcpy(&n, h->bytes + kPadding, kSizeWord);
    return n;
}

void SetDataSize(Handle h, uint32_t n)
{
    const int32_t v = int32_t(n);
    std::memcpy(h->bytes + kPadding, &v, kSizeWord);
}

} // namespace

Handle NewHandle()
{
    return NewHandleOfSize(0);
}

Handle NewHandleOfSize(uint32_t size)
{
    if (size > 0x7FFFFFFFu - kSizeWord)
        throw CPException(kExceptionNoMemory, kErrorTextList, kTextMemoryError);
    const uint32_t blockSize = size + kSizeWord <= kMinimumBlock ? kMinimumBlock : size + kSizeWord;
    auto* bytes = static_cast<uint8_t*>(std::calloc(blockSize + kPadding, 1));
    auto* block = bytes ? new (std::nothrow) MemoryBlock{bytes, blockSize, 0, blockSize} : nullptr;
    if (block == nullptr) {
        std::free(bytes);
        throw CPException(kExceptionNoMemory, kErrorTextList, kTextMemoryError);
    }
    SetDataSize(block, size);
    return block;
}

Handle NewHandleFromData(const void* data, uint32_t size)
{
    Handle h = NewHandleOfSize(size);
    if (size > 0)
        std::memcpy(h->bytes + kDataOffset, data, size);
    return h;
}

Handle DuplicateHandle(Handle handle)
{
    HandleLock lock(handle);
    return NewHandleFromData(lock.GetData(), GetHandleSize(handle));
}

void DisposeHandle(Handle& handle)
{
    if (handle == nullptr)
        return;
    std::free(handle->bytes);
    delete handle;
    handle = nullptr;
}

uint32_t GetHandleSize(Handle handle)
{
    return handle ? uint32_t(DataSize(handle)) : 0;
}

uint32_t GetHandleBlockSize(Handle handle)
{
    return handle ? handle->blockSize : 0;
}

namespace {

// Grows or shrinks the data; unless `clearWritten`, the grown data bytes are left to the caller.
Handle ResizeHandle(Handle handle, uint32_t size, bool clearWritten)
{
    if (handle == nullptr)
        return nullptr;
    if (size > 0x7FFFFFFFu - kSizeWord)
        throw CPException(kErrorNotEnoughMemory, kErrorTextList, kTextMemoryError);
    const uint32_t needed = size + kSizeWord;
    if (needed > handle->capacity) {
        const uint64_t ahead = uint64_t(handle->capacity) + handle->capacity / 2;
        uint32_t capacity = needed > ahead ? needed : uint32_t(std::min<uint64_t>(ahead, kLargestCapacity));
        auto* grown = static_cast<uint8_t*>(std::realloc(handle->bytes, size_t(capacity) + kPadding));
        if (grown == nullptr && capacity > needed) {
            capacity = needed;
            grown = static_cast<uint8_t*>(std::realloc(handle->bytes, size_t(capacity) + kPadding));
        }
        if (grown == nullptr)
            throw CPException(kErrorNotEnoughMemory, kErrorTextList, kTextMemoryError);
        // The room past the block stays zero; the caller's new bytes are its own to write.
        const uint32_t clearFrom = clearWritten ? handle->capacity : std::max(handle->capacity, needed);
        std::memset(grown + kPadding + clearFrom, 0, capacity - clearFrom);
        handle->bytes = grown;
        handle->capacity = capacity;
    }
    if (needed > handle->blockSize)
        handle->blockSize = needed;
    SetDataSize(handle, size);
    return handle;
}

} // namespace

Handle SetHandleSize(Handle handle, uint32_t size)
{
    return ResizeHandle(handle, size, true);
}

Handle SetHandleSizeForWrite(Handle handle, uint32_t size)
{
    return ResizeHandle(handle, size, false);
}

Handle AppendToHandle(Handle handle, const void* data, uint32_t size)
{
    if (handle == nullptr)
        return nullptr;
    const uint32_t old = GetHandleSize(handle);
    // A sum that wraps would shrink the block under the copy.
    if (size > 0x7FFFFFFFu - old)
        throw CPException(kErrorNotEnoughMemory, kErrorTextList, kTextMemoryError);
    SetHandleSize(handle, old + size);
    if (size > 0)
        std::memcpy(handle->bytes + kDataOffset + old, data, size);
    return handle;
}

Handle AppendHandle(Handle destination, Handle source)
{
    const uint32_t n = GetHandleSize(source);
    if (n == 0)
        return destination;
    // The source may be the destination: copy its bytes before growing.
    Handle copy = DuplicateHandle(source);
    CPStackHandle owner(copy);
    return AppendToHandle(destination, copy->bytes + kDataOffset, n);
}

HandleBuilder::~HandleBuilder()
{
    std::free(mBytes);
}

uint8_t* HandleBuilder::Reserve(uint32_t size)
{
    if (size > 0x7FFFFFFFu - kDataOffset)
        throw CPException(kErrorNotEnoughMemory, kErrorTextList, kTextMemoryError);
    if (mBytes == nullptr || size > mRoom) {
        // A builder fills its room at once: a large room goes to huge pages.
        const size_t bytes = size_t(size) + kDataOffset;
        auto* grown = static_cast<uint8_t*>(mBytes == nullptr ? port::AllocateLargeMemory(bytes)
                                                              : std::realloc(mBytes, bytes));
        if (grown == nullptr)
            throw CPException(kErrorNotEnoughMemory, kErrorTextList, kTextMemoryError);
        if (mBytes != nullptr)
            port::AdviseLargeMemory(grown, bytes);
        mBytes = grown;
        mRoom = size;
    }
    return mBytes + kDataOffset;
}

uint8_t* HandleBuilder::GetData() const
{
    return mBytes != nullptr ? mBytes + kDataOffset : nullptr;
}

Handle HandleBuilder::TakeHandle(uint32_t size)
{
    if (mBytes == nullptr || size > mRoom)
        Reserve(size);
    // The handle's block as NewHandleOfSize lays it: never below the minimum, no spare room
    // past the data but zeros.
    const uint32_t blockSize = size + kSizeWord <= kMinimumBlock ? kMinimumBlock : size + kSizeWord;
    uint8_t* bytes = mBytes;
    // A large room mostly written stays as it is: its untouched pages cost no memory, while
    // giving back its tail would cut the huge page the data ends in (a system call that costs
    // milliseconds on a virtual machine). The block claims none of it.
    const bool keepRoom = mRoom >= port::kLargeMemoryThreshold && size >= mRoom / 2 &&
                          size_t(blockSize) + kPadding <= size_t(mRoom) + kDataOffset;
    if (!keepRoom)
        bytes = static_cast<uint8_t*>(std::realloc(mBytes, size_t(blockSize) + kPadding));
    if (bytes == nullptr)
        throw CPException(kErrorNotEnoughMemory, kErrorTextList, kTextMemoryError);
    mBytes = nullptr;
    mRoom = 0;
    std::memset(bytes + kDataOffset + size, 0, blockSize - kSizeWord - size);
    auto* block = new (std::nothrow) MemoryBlock{bytes, blockSize, 0, blockSize};
    if (block == nullptr) {
        std::free(bytes);
        throw CPException(kExceptionNoMemory, kErrorTextList, kTextMemoryError);
    }
    SetDataSize(block, size);
    return block;
}

uint8_t* LockHandle(Handle handle)
{
    if (handle == nullptr)
        return nullptr;
    ++handle->locks;
    return handle->bytes + kDataOffset;
}

void UnlockHandle(Handle handle)
{
    if (handle != nullptr && handle->locks > 0)
        --handle->locks;
}

CPStackPtr::CPStackPtr(uint32_t size) : mHandle(NewHandleOfSize(size)), mData(LockHandle(mHandle)) {}

CPStackPtr::~CPStackPtr()
{
    UnlockHandle(mHandle);
    DisposeHandle(mHandle);
}

CPStackHandle::CPStackHandle() : mHandle(NewHandle()) {}

CPStackHandle::CPStackHandle(uint32_t size) : mHandle(NewHandleOfSize(size)) {}

CPStackHandle::~CPStackHandle()
{
    DisposeHandle(mHandle);
}

Handle CPStackHandle::Release()
{
    Handle h = mHandle;
    mHandle = nullptr;
    return h;
}

CPStackTempHandle::CPStackTempHandle() : mHandle(NewHandle()) {}

CPStackTempHandle::~CPStackTempHandle()
{
    DisposeHandle(mHandle);
}

HandleLock::HandleLock(Handle handle) : mHandle(handle), mData(LockHandle(handle)) {}

HandleLock::~HandleLock()
{
    UnlockHandle(mHandle);
}
