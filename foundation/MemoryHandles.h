#pragma once
// Movable memory handles: blocks that carry their own data size (an int32, then the data),
// reached only through a lock, never smaller than 256 bytes, zero-filled when created or
// grown. The scope owners free or unlock a handle when their block of code ends.

#include <cstdint>

struct MemoryBlock;
using Handle = MemoryBlock*;

Handle NewHandle();
Handle NewHandleOfSize(uint32_t size);
Handle NewHandleFromData(const void* data, uint32_t size);
Handle DuplicateHandle(Handle handle);
void DisposeHandle(Handle& handle);
uint32_t GetHandleSize(Handle handle);
Handle SetHandleSize(Handle handle, uint32_t size);
// SetHandleSize for a caller that writes every byte from the old size to the new one at once:
// those bytes are not cleared first (the bytes past the new size still are).
Handle SetHandleSizeForWrite(Handle handle, uint32_t size);
Handle AppendToHandle(Handle handle, const void* data, uint32_t size);
Handle AppendHandle(Handle destination, Handle source);

// Locks nest; the data address is stable while at least one lock holds.
uint8_t* LockHandle(Handle handle);
void UnlockHandle(Handle handle);
// The size of the whole block (size word, data and spare room).
uint32_t GetHandleBlockSize(Handle handle);

// Room for the data of a future handle, written in bulk before the handle exists: the room
// grows without being cleared (a realloc keeps what is written), so a large block costs only
// the memory its writer touches. TakeHandle makes the first bytes a handle without copying them.
class HandleBuilder {
public:
    HandleBuilder() = default;
    ~HandleBuilder();
    HandleBuilder(const HandleBuilder&) = delete;
    HandleBuilder& operator=(const HandleBuilder&) = delete;

    // Room for at least `size` bytes of data, the bytes written below kept; the data may move.
    uint8_t* Reserve(uint32_t size);
    uint8_t* GetData() const;
    uint32_t GetRoom() const { return mRoom; }
    // A handle of the first `size` bytes written (size at most the room); the builder is empty
    // after. Its spare room is given back, unless the room is large (huge pages) and at least
    // half used: then it stays allocated behind the handle, which claims none of it.
    Handle TakeHandle(uint32_t size);

private:
    uint8_t* mBytes = nullptr;
    uint32_t mRoom = 0;
};

// Owns a new handle of `size` bytes, locked for its whole life.
class CPStackPtr {
public:
    explicit CPStackPtr(uint32_t size);
    virtual ~CPStackPtr();
    CPStackPtr(const CPStackPtr&) = delete;
    CPStackPtr& operator=(const CPStackPtr&) = delete;

    uint8_t* GetPointer() const { return mData; }

private:
    Handle mHandle;
    uint8_t* mData;
};

// Owns a handle (possibly 0) and frees it at the end of its scope.
class CPStackHandle {
public:
    CPStackHandle();
    explicit CPStackHandle(uint32_t size);
    explicit CPStackHandle(Handle adopted) : mHandle(adopted) {}
    virtual ~CPStackHandle();
    CPStackHandle(const CPStackHandle&) = delete;
    CPStackHandle& operator=(const CPStackHandle&) = delete;

    Handle GetHandle() const { return mHandle; }
    // Hands the handle over to the caller, who frees it from now on.
    Handle Release();

private:
    Handle mHandle;
};

class CPStackTempHandle {
public:
    CPStackTempHandle();
    virtual ~CPStackTempHandle();
    CPStackTempHandle(const CPStackTempHandle&) = delete;
    CPStackTempHandle& operator=(const CPStackTempHandle&) = delete;

    Handle GetHandle() const { return mHandle; }

private:
    Handle mHandle;
};

// Locks a handle (0 allowed) for the life of the object.
class HandleLock {
public:
    explicit HandleLock(Handle handle);
    ~HandleLock();
    HandleLock(const HandleLock&) = delete;
    HandleLock& operator=(const HandleLock&) = delete;

    uint8_t* GetData() const { return mData; }

private:
    Handle mHandle;
    uint8_t* mData;
};
