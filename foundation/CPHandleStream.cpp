/*
 * Keeps a byte stream in one memory handle that grows as writes and seeks need it. Writing and
 * forward seeking enlarge the handle through SetLength, which also creates a missing one; reading
 * stops at the handle's size. The ownership flag decides whether the handle is disposed of on
 * replacement and destruction.
 */
#include "foundation/CPHandleStream.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

CPHandleStream::CPHandleStream(bool allocate, bool own) : mHandle(allocate ? NewHandle() : nullptr), mOwn(own)
{
}

CPHandleStream::CPHandleStream(Handle handle, bool own) : mHandle(handle), mOwn(own) {}

CPHandleStream::~CPHandleStream()
{
    if (mOwn)
        DisposeHandle(mHandle);
}

void CPHandleStream::Seek(int32_t offset, uint8_t mode)
{
    int64_t target = 0;
    switch (mode) {
    case kSeekFromStart:
        target = offset;
        break;
    case kSeekFromCurrent:
        target = int64_t(mPosition) + offset;
        break;
    // The offset counts back from the end: length 100 and offset 30 give 70, offset 150 gives 0.
    // Unlike the other modes this one never grows the handle.
    case kSeekFromEnd:
        // A negative offset lies past the end; counted in 64 bits so that it cannot wrap.
        mPosition =
            offset > GetLength() ? 0 : int32_t(std::min<int64_t>(int64_t(GetLength()) - offset, INT32_MAX));
        return;
    default:
        return;
    }
    // A position before the start would reach outside the handle: it stops at 0.
    target = std::clamp<int64_t>(target, 0, INT32_MAX);
    if (GetLength() < target)
        SetLength(int32_t(target));
    mPosition = int32_t(target);
}

void CPHandleStream::SetLength(int32_t length)
{
    length = std::max(length, 0);
    if (mHandle == nullptr)
        mHandle = NewHandleOfSize(uint32_t(length));
    else
        SetHandleSize(mHandle, uint32_t(length));
    // After a cut the position may not stay behind the new end.
    mPosition = std::min(mPosition, length);
}

int32_t CPHandleStream::GetLength()
{
    return mHandle ? int32_t(GetHandleSize(mHandle)) : 0;
}

void CPHandleStream::Write(const void* bytes, int32_t& count)
{
    if (count <= 0)
        return;
    // A stream without a handle makes one, as SetLength does.
    const int64_t end = int64_t(mPosition) + count;
    if (mHandle == nullptr || GetHandleSize(mHandle) < end)
        SetLength(int32_t(std::min<int64_t>(end, INT32_MAX)));
    // Locked only after the resize, which may move the block; the data pointer holds just while
    // the lock lives.
    HandleLock lock(mHandle);
    std::memcpy(lock.GetData() + mPosition, bytes, size_t(count));
    mPosition += count;
}

void CPHandleStream::Read(void* bytes, int32_t& count)
{
    // 0 without a handle or with the position past the end, so the early return also keeps a null
    // handle from being locked.
    const int32_t available = std::max(GetLength() - mPosition, 0);
    count = std::clamp(count, 0, available);
    if (count == 0)
        return;
    HandleLock lock(mHandle);
    std::memcpy(bytes, lock.GetData() + mPosition, size_t(count));
    mPosition += count;
}

void CPHandleStream::SetHandle(Handle handle, bool own)
{
    // Passing the current handle again disposes of nothing; it changes the ownership and rewinds.
    if (handle != mHandle && mOwn)
        DisposeHandle(mHandle);
    mHandle = handle;
    mOwn = own;
    mPosition = 0;
}

Handle CPHandleStream::DuplicateHandle()
{
    return mHandle ? ::DuplicateHandle(mHandle) : nullptr;
}
