#pragma once
// The abstract byte stream that every persistent object, document file and in-memory buffer
// goes through: six byte operations, and typed values written as they lie in memory
// (least significant byte first) on top of them.

#include "foundation/MemoryHandles.h"
#include "foundation/PStringFunctions.h"

#include <bit>
#include <cstdint>

class CPHandleStream;
class Str255;

static_assert(std::endian::native == std::endian::little, "stream values are stored little-endian");

// Seek modes.
constexpr uint8_t kSeekFromStart = 0;
constexpr uint8_t kSeekFromCurrent = 1;
constexpr uint8_t kSeekFromEnd = 2;

class CPStream {
public:
    CPStream() = default;
    // Streams are owned through base pointers by their callers, so destruction is virtual.
    virtual ~CPStream() = default;
    CPStream(const CPStream&) = delete;
    CPStream& operator=(const CPStream&) = delete;

    virtual void Seek(int32_t offset, uint8_t mode) = 0;
    virtual int32_t GetPos() = 0;
    virtual void SetLength(int32_t length) = 0;
    virtual int32_t GetLength() = 0;
    // `count` comes back as the number of bytes written or read.
    virtual void Write(const void* bytes, int32_t& count) = 0;
    virtual void Read(void* bytes, int32_t& count) = 0;
    // Reads from `offset` (from the start). This base seeks there and reads, so the position
    // follows the bytes read; a file stream reads in one call and leaves its position alone.
    // Callers seek before any later read or write of their own.
    virtual void ReadAt(int32_t offset, void* bytes, int32_t& count);

    // Typed values: one Write or Read per piece; a short read leaves the rest of the
    // destination as it was.
    void WriteBytes(const void* bytes, int32_t n);
    void ReadBytes(void* bytes, int32_t n);
    void WriteLong(int32_t value);
    void WriteLong(uint32_t value);
    void ReadLong(int32_t& value);
    void ReadLong(uint32_t& value);
    void WriteShort(int16_t value);
    void WriteShort(uint16_t value);
    void ReadShort(int16_t& value);
    void ReadShort(uint16_t& value);
    void WriteDouble(double value);
    void ReadDouble(double& value);
    void WriteByte(uint8_t value);
    void ReadByte(uint8_t& value);
    void ReadByte(bool& value);
    void WriteChar(char value);
    void ReadChar(char& value);
    // The length byte, then the characters; the destination of a read holds 256 bytes.
    void WritePString(ConstPStr text);
    void WritePString(const Str255& text);
    void ReadPString(PStr text);
    void ReadPString(Str255& text);
    // int32 data size, then the data; no handle is written as the size 0 alone.
    void WriteHandle(Handle handle);
    // A variable holding no handle receives a new one; otherwise the handle is resized.
    void ReadHandle(Handle& handle);
    // The whole data of the handle stream's handle, without a length.
    void WriteHandleBytes(CPHandleStream& stream);
};
