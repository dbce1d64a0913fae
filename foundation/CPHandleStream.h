#pragma once
// A growable byte stream in a movable memory handle: the in-memory buffer of exports, of the
// clipboard and of every object that is written out before it reaches a file.

#include "foundation/CPStream.h"
#include "foundation/MemoryHandles.h"

#include <cstdint>

class CPHandleStream : public CPStream {
public:
    // With `allocate` the stream starts on a new empty handle, otherwise on none.
    CPHandleStream(bool allocate, bool own);
    // Works on the given handle (none allowed).
    CPHandleStream(Handle handle, bool own);
    ~CPHandleStream() override;

    void Seek(int32_t offset, uint8_t mode) override;
    int32_t GetPos() override { return mPosition; }
    void SetLength(int32_t length) override;
    int32_t GetLength() override;
    void Write(const void* bytes, int32_t& count) override;
    void Read(void* bytes, int32_t& count) override;

    // Takes a new handle (disposing of an owned one it replaces); the position returns to 0.
    virtual void SetHandle(Handle handle, bool own);
    // A new handle holding a copy of the data, or none when the stream has no handle.
    virtual Handle DuplicateHandle();
    Handle GetHandle() const { return mHandle; }

private:
    Handle mHandle = nullptr;
    bool mOwn = false;
    int32_t mPosition = 0;
};
