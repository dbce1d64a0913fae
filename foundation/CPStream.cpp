/*
 * Builds typed reads and writes on the abstract byte operations of a stream. The fixed-size
 * values, strings and handles pass through WriteBytes and ReadBytes, which copy the count into a
 * local and drop the number of bytes actually moved. Callers of the typed methods therefore get no
 * sign of a short transfer from them. Strings and handles are stored as a length followed by data,
 * so each reader must consume its pieces in the order the writer produced them.
 */
#include "foundation/CPStream.h"

#include "foundation/CPHandleStream.h"
#include "foundation/Str255.h"

void CPStream::WriteBytes(const void* bytes, int32_t n)
{
    int32_t count = n;
    Write(bytes, count);
}

void CPStream::ReadAt(int32_t offset, void* bytes, int32_t& count)
{
    Seek(offset, kSeekFromStart);
    Read(bytes, count);
}

void CPStream::ReadBytes(void* bytes, int32_t n)
{
    int32_t count = n;
    Read(bytes, count);
}

void CPStream::WriteLong(int32_t value)
{
    WriteBytes(&value, sizeof value);
}

void CPStream::WriteLong(uint32_t value)
{
    WriteBytes(&value, sizeof value);
}

void CPStream::ReadLong(int32_t& value)
{
    ReadBytes(&value, sizeof value);
}

void CPStream::ReadLong(uint32_t& value)
{
    ReadBytes(&value, sizeof value);
}

void CPStream::WriteShort(int16_t value)
{
    WriteBytes(&value, sizeof value);
}

void CPStream::WriteShort(uint16_t value)
{
    WriteBytes(&value, sizeof value);
}

void CPStream::ReadShort(int16_t& value)
{
    ReadBytes(&value, sizeof value);
}

void CPStream::ReadShort(uint16_t& value)
{
    ReadBytes(&value, sizeof value);
}

void CPStream::WriteDouble(double value)
{
    WriteBytes(&value, sizeof value);
}

void CPStream::ReadDouble(double& value)
{
    ReadBytes(&value, sizeof value);
}

void CPStream::WriteByte(uint8_t value)
{
    WriteBytes(&value, sizeof value);
}

void CPStream::ReadByte(uint8_t& value)
{
    ReadBytes(&value, sizeof value);
}

void CPStream::ReadByte(bool& value)
{
    // Any byte but 0 is true; a read at the end leaves the value as it was.
    uint8_t byte = value ? 1 : 0;
    // Read into a byte and then converted, because a bool must not hold a bit pattern other than
    // true or false.
    ReadBytes(&byte, sizeof byte);
    value = byte != 0;
}

void CPStream::WriteChar(char value)
{
    WriteBytes(&value, sizeof value);
}

void CPStream::ReadChar(char& value)
{
    ReadBytes(&value, sizeof value);
}

void CPStream::WritePString(ConstPStr text)
{
    WriteBytes(text, 1);
    // The length byte is not counted in itself: "Oui" is written as 3 and then three characters, 4
    // bytes in all.
    WriteBytes(text + 1, text[0]);
}

void CPStream::WritePString(const Str255& text)
{
    WritePString(text.GetPtr());
}

void CPStream::ReadPString(PStr text)
{
    ReadBytes(text, 1);
    ReadBytes(text + 1, text[0]);
}

void CPStream::ReadPString(Str255& text)
{
    uint8_t buffer[kPStringMax + 1];
    // The buffer starts with the current text, so bytes that a short read does not deliver keep
    // their old values instead of being uninitialized.
    CopyPString(buffer, text.GetPtr());
    ReadPString(buffer);
    text.Assign(buffer);
}

void CPStream::WriteHandle(Handle handle)
{
    if (handle == nullptr) {
        // A null handle and an empty one both appear as size 0, so the reader cannot tell them
        // apart.
        WriteLong(int32_t(0));
        return;
    }
    // The lock is held until the write has finished, because the data pointer is used throughout
    // it.
    HandleLock lock(handle);
    const int32_t size = int32_t(GetHandleSize(handle));
    WriteLong(size);
    WriteBytes(lock.GetData(), size);
}

void CPStream::ReadHandle(Handle& handle)
{
    // Starts at 0 so that a read at the end of the stream, which delivers nothing, counts as an
    // empty handle.
    int32_t size = 0;
    ReadLong(size);
    // A negative size from a damaged stream is refused by the handle functions (too large).
    if (handle == nullptr)
        handle = NewHandleOfSize(uint32_t(size));
    else
        SetHandleSize(handle, uint32_t(size));
    if (handle != nullptr && size > 0) {
        // Locked only after the handle has its final size, since resizing may move the data.
        HandleLock lock(handle);
        ReadBytes(lock.GetData(), size);
    }
}

void CPStream::WriteHandleBytes(CPHandleStream& stream)
{
    Handle handle = stream.GetHandle();
    // Without a handle nothing is written, not even a size, unlike WriteHandle.
    if (handle == nullptr)
        return;
    HandleLock lock(handle);
    WriteBytes(lock.GetData(), int32_t(GetHandleSize(handle)));
}
