#pragma once
// Reads a stream in one form and writes it in the other, value by value, into a new block that
// replaces the stream only when the whole of it has been converted: a stream cut short raises
// code 8 and leaves the caller's bytes unchanged.

#include "sync/engine/RecordEncodings.h"
#include "sync/engine/StreamEncodings.h"

#include <cstdint>
#include <vector>

class StreamTranscoder {
public:
    StreamTranscoder(std::vector<uint8_t>& stream, const PlatformEncoding& encoding,
                     EncodingDirection direction);

    int64_t Remaining() const { return int64_t(mSource.size()) - mOffset; }
    bool Encoding() const { return mDirection == EncodingDirection::kEncode; }
    const PlatformEncoding& Descriptor() const { return mEncoding; }

    // Each value answers what it holds in the engine's form.
    int16_t Int16();
    int32_t Int32();
    void Number(int width);
    int32_t Date();
    uint8_t Byte();
    void Char();
    void Text();
    void Bytes(int64_t count);
    void Peek(uint8_t* bytes, int count) const;
    // A record or item of a known form, and a stored record of a document's set.
    void Record(const RecordForm& form, int32_t size);
    // A filter or selection record may change its size: the size written at `sizeAt` (an
    // offset of the converted bytes, see Written) follows it.
    void StoredRecord(StoredDocument document, FourCharCode type, int16_t id, int32_t size, size_t sizeAt);
    size_t Written() const { return mTarget.size(); }
    // `count` items of `itemSize` bytes, through the item's form when it has that size.
    void Items(const RecordForm* item, int32_t count, int32_t itemSize);
    // An array's stream form: int32 count, int32 item size, the items.
    void ArrayStream(const RecordForm* item);
    // Everything left, unchanged.
    void Rest();
    // What is left is carried unchanged, then the converted bytes replace the stream.
    void Finish();

private:
    const uint8_t* Take(int64_t count);
    void Put(const uint8_t* bytes, size_t count);
    // A number of `width` bytes, answered in the engine's order.
    void SwappedValue(int width, uint8_t* engineBytes);

    std::vector<uint8_t>& mStream;
    std::vector<uint8_t> mSource;
    std::vector<uint8_t> mTarget;
    int64_t mOffset = 0;
    PlatformEncoding mEncoding;
    EncodingDirection mDirection;
    bool mSwap;
};
