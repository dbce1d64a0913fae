/*
 * Converts whole stored streams between the engine's form and a descriptor's form, in either
 * direction. Each converter builds a StreamTranscoder and asks it for the stream's values in the
 * exact order they are stored, since the transcoder keeps the only position. The values it returns
 * are in the engine's order whichever way the conversion goes, so the same code can use them as
 * counts, sizes and ids. The caller's vector changes only in Finish, which is why every check that
 * throws comes before it.
 */
#include "sync/engine/StreamEncodings.h"

#include "foundation/CPDataStructure.h"
#include "foundation/CPErrorCode.h"
#include "sync/engine/StreamTranscoder.h"

#include <cstring>

namespace {

constexpr uint32_t kSetStreamVersion = 1;

} // namespace

void ConvertArrayStream(std::vector<uint8_t>& stream, const RecordForm* item,
                        const PlatformEncoding& encoding, EncodingDirection direction)
{
    if (!PlatformEncoding::NeedsConversion(encoding))
        return;
    StreamTranscoder t(stream, encoding, direction);
    t.ArrayStream(item);
    t.Finish();
}

void ConvertArrayBlock(std::vector<uint8_t>& block, const RecordForm* item, const PlatformEncoding& encoding,
                       EncodingDirection direction)
{
    if (!PlatformEncoding::NeedsConversion(encoding) || block.empty() || !item)
        return;
    const int32_t itemSize = item->size;
    const int32_t rest = int32_t(block.size());
    // The count's width is not stored, so it is deduced from what the items leave over. With
    // 54-byte items, a block of 110 bytes leaves 2, so the count is an int16. A remainder of 0
    // means the count is as wide as an item, as with 4-byte items after a 4-byte count.
    const int width = rest % itemSize == 0 ? itemSize : rest % itemSize;
    if (width != 2 && width != 4)
        ThrowErrorCode(kErrBadCountedBlock);
    StreamTranscoder t(block, encoding, direction);
    const int32_t count = width == 2 ? t.Int16() : t.Int32();
    // The product is taken in 64 bits so that a large count cannot wrap around and match the
    // remaining bytes by accident.
    if (count < 0 || int64_t(count) * itemSize != t.Remaining())
        ThrowErrorCode(kErrBadCountedBlock);
    t.Items(item, count, itemSize);
    t.Finish();
}

void ConvertCollectionStream(std::vector<uint8_t>& stream, const PlatformEncoding& encoding,
                             EncodingDirection direction)
{
    if (!PlatformEncoding::NeedsConversion(encoding))
        return;
    StreamTranscoder t(stream, encoding, direction);
    t.Int32();
    t.Finish();
}

void ConvertPeriodStream(std::vector<uint8_t>& stream, const PlatformEncoding& encoding,
                         EncodingDirection direction)
{
    if (!PlatformEncoding::NeedsConversion(encoding))
        return;
    StreamTranscoder t(stream, encoding, direction);
    t.Date();
    t.Date();
    t.Finish();
}

void ConvertSetStream(std::vector<uint8_t>& stream, StoredDocument document, FourCharCode type,
                      const PlatformEncoding& encoding, EncodingDirection direction)
{
    if (!PlatformEncoding::NeedsConversion(encoding))
        return;
    StreamTranscoder t(stream, encoding, direction);
    // Read as unsigned, a negative version becomes a large one and is refused as well.
    const uint32_t version = uint32_t(t.Int32());
    if (version > kSetStreamVersion)
        ThrowErrorCode(kErrStreamVersion);
    const int16_t count = t.Int16();
    if (count < 0)
        ThrowErrorCode(kErrBadCountedBlock);
    t.Int32();
    for (int16_t i = 0; i < count; ++i) {
        // The position is taken before the size is written, because StoredRecord may have to come
        // back and overwrite it.
        const size_t sizeAt = t.Written();
        const int32_t size = t.Int32();
        const int16_t id = t.Int16();
        t.Text();
        if (size < 0 || size > t.Remaining())
            ThrowErrorCode(kErrBadCountedBlock);
        t.StoredRecord(document, type, id, size, sizeAt);
    }
    t.Finish();
}

void ConvertFieldStream(std::vector<uint8_t>& stream, const PlatformEncoding& encoding,
                        EncodingDirection direction)
{
    if (!PlatformEncoding::NeedsConversion(encoding))
        return;
    StreamTranscoder t(stream, encoding, direction);
    const int32_t count = t.Int32();
    if (count < 0)
        ThrowErrorCode(kErrBadCountedBlock);
    for (int32_t i = 0; i < count; ++i) {
        t.Bytes(4); // the field's code
        uint8_t typeBytes[4];
        // The type is looked at first, then copied by Bytes. Neither the code nor the type is
        // swapped, so the comparison below works on the stored bytes in both directions.
        t.Peek(typeBytes, 4);
        FourCharCode fieldType = 0;
        std::memcpy(&fieldType, typeBytes, 4);
        t.Bytes(4);
        switch (fieldType) {
        case kFieldTypeNumber:
            t.Number(8);
            break;
        case kFieldTypeResourceId:
        case kFieldTypeShort:
        case kFieldTypeEnum:
            t.Int16();
            break;
        case kFieldTypeDate:
            t.Date();
            break;
        case kFieldTypeLong:
            t.Int32();
            break;
        case kFieldTypeBool:
            t.Bytes(1);
            break;
        case kFieldTypeChar:
            t.Char();
            break;
        case kFieldTypePString:
            t.Text();
            break;
        // No value is consumed here: a new type that carries one needs its own case, or the next
        // field would be read from that value.
        default:
            break;
        }
    }
    t.Finish();
}
