/*
 * Walks a private copy of the stream and appends each converted value to a second buffer, which
 * takes the stream's place in Finish. Input goes through Take or Peek, which refuse to pass the
 * end, and output through Put, so a value may change length without disturbing what is still to be
 * read. Numbers, dates, texts and records each have their own conversion, chosen by the direction
 * given at construction. Callers must ask for the values in stored order and call Finish last.
 */
#include "sync/engine/StreamTranscoder.h"

#include "foundation/CPErrorCode.h"
#include "sync/engine/CriteriaEncodings.h"

#include <cstring>

StreamTranscoder::StreamTranscoder(std::vector<uint8_t>& stream, const PlatformEncoding& encoding,
                                   EncodingDirection direction)
    : mStream(stream), mSource(stream), mEncoding(encoding), mDirection(direction),
      mSwap(PlatformEncoding::NeedsSwap(encoding))
{
    // Only a starting capacity: converted texts and criteria lists can make the result longer or
    // shorter than the source.
    mTarget.reserve(mSource.size());
}

const uint8_t* StreamTranscoder::Take(int64_t count)
{
    if (count < 0 || count > Remaining())
        ThrowErrorCode(kErrBadCountedBlock);
    // The pointer stays valid for the transcoder's life, as mSource is not resized after
    // construction.
    const uint8_t* bytes = mSource.data() + mOffset;
    mOffset += count;
    return bytes;
}

void StreamTranscoder::Put(const uint8_t* bytes, size_t count)
{
    mTarget.insert(mTarget.end(), bytes, bytes + count);
}

void StreamTranscoder::SwappedValue(int width, uint8_t* engineBytes)
{
    // The buffer limits the width to 8 bytes.
    uint8_t value[8];
    std::memcpy(value, Take(width), size_t(width));
    if (mSwap)
        SwapBytesAt(value, width);
    // Take has already moved the offset past the value, so its source bytes start at mOffset -
    // width. If swapping, the engine's bytes 01 00 are written as 00 01 when encoding, and the
    // caller is given 01 00; when decoding 00 01, the caller is given the swapped 01 00.
    Put(value, size_t(width));
    // Encoding reads the engine's order; decoding writes it.
    std::memcpy(engineBytes, Encoding() ? mSource.data() + mOffset - width : value, size_t(width));
}

int16_t StreamTranscoder::Int16()
{
    int16_t value = 0;
    SwappedValue(2, reinterpret_cast<uint8_t*>(&value));
    return value;
}

int32_t StreamTranscoder::Int32()
{
    int32_t value = 0;
    SwappedValue(4, reinterpret_cast<uint8_t*>(&value));
    return value;
}

void StreamTranscoder::Number(int width)
{
    uint8_t value[8];
    SwappedValue(width, value);
}

int32_t StreamTranscoder::Date()
{
    uint8_t date[4];
    std::memcpy(date, Take(4), 4);
    int32_t engine = 0;
    // The engine's value is picked up before the date is encoded, or after it is decoded, so the
    // answer is the same in both directions.
    if (Encoding()) {
        std::memcpy(&engine, date, 4);
        EncodeStreamDate(date, mEncoding);
    } else {
        DecodeStreamDate(date, mEncoding);
        std::memcpy(&engine, date, 4);
    }
    Put(date, 4);
    return engine;
}

uint8_t StreamTranscoder::Byte()
{
    const uint8_t value = *Take(1);
    Put(&value, 1);
    return value;
}

void StreamTranscoder::Char()
{
    const uint8_t value = *Take(1);
    const uint8_t converted = Encoding() ? PlatformEncoding::EncodeChar(value, mEncoding)
                                         : PlatformEncoding::DecodeChar(value, mEncoding);
    Put(&converted, 1);
}

void StreamTranscoder::Text()
{
    uint8_t text[256] = {};
    text[0] = *Take(1);
    std::memcpy(text + 1, Take(text[0]), text[0]);
    if (Encoding())
        PlatformEncoding::EncodeText(text, mEncoding);
    else
        PlatformEncoding::DecodeText(text, mEncoding);
    // The length byte is read again here because the conversion may have changed the text's
    // length.
    Put(text, size_t(text[0]) + 1);
}

void StreamTranscoder::Bytes(int64_t count)
{
    const uint8_t* bytes = Take(count);
    Put(bytes, size_t(count));
}

// Neither the offset nor the output moves, so the same bytes must still be consumed by a later
// call.
void StreamTranscoder::Peek(uint8_t* bytes, int count) const
{
    if (count > Remaining())
        ThrowErrorCode(kErrBadCountedBlock);
    std::memcpy(bytes, mSource.data() + mOffset, size_t(count));
}

void StreamTranscoder::Record(const RecordForm& form, int32_t size)
{
    const uint8_t* start = Take(size);
    std::vector<uint8_t> record(start, start + size);
    if (Encoding())
        EncodeForm(form, record.data(), size, mEncoding);
    else
        DecodeForm(form, record.data(), size, mEncoding);
    Put(record.data(), record.size());
}

void StreamTranscoder::StoredRecord(StoredDocument document, FourCharCode type, int16_t id, int32_t size,
                                    size_t sizeAt)
{
    const uint8_t* start = Take(size);
    std::vector<uint8_t> record(start, start + size);
    // Criteria lists can change length, so they take the vector itself and let it resize. The
    // other records below are converted in place at their given size.
    if (document != StoredDocument::kDevice && IsCriteriaListType(type)) {
        ConvertCriteriaList(record, mEncoding, mDirection);
        int32_t converted = int32_t(record.size());
        // This size bypasses SwappedValue, so it has to be put in the output's order by hand:
        // swapped when encoding, left in the engine's order when decoding.
        if (mSwap && Encoding())
            SwapBytesAt(reinterpret_cast<uint8_t*>(&converted), 4);
        // An offset is used instead of a pointer because mTarget may have been reallocated since
        // the size was written.
        std::memcpy(mTarget.data() + sizeAt, &converted, 4);
        Put(record.data(), record.size());
        return;
    }
    if (Encoding())
        EncodeRecord(document, type, id, record.data(), size, mEncoding);
    else
        DecodeRecord(document, type, id, record.data(), size, mEncoding);
    Put(record.data(), record.size());
}

void StreamTranscoder::Items(const RecordForm* item, int32_t count, int32_t itemSize)
{
    // Items of no size cost nothing to count: any number of them would pass the size check.
    if (count < 0 || itemSize < 0 || (itemSize == 0 && count > 0) || int64_t(count) * itemSize > Remaining())
        ThrowErrorCode(kErrBadCountedBlock);
    for (int32_t i = 0; i < count; ++i) {
        if (item && item->size == itemSize)
            Record(*item, itemSize);
        else
            Bytes(itemSize);
    }
}

void StreamTranscoder::ArrayStream(const RecordForm* item)
{
    const int32_t count = Int32();
    const int32_t itemSize = Int32();
    Items(item, count, itemSize);
}

void StreamTranscoder::Rest()
{
    Bytes(Remaining());
}

void StreamTranscoder::Finish()
{
    Rest();
    // The caller's old bytes end up in mTarget, so a second call would swap them back in.
    mStream.swap(mTarget);
}
