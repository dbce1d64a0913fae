/*
 * Rewrites a serialized criteria list from the engine's form to a descriptor's form or back,
 * walking the source bytes once and appending the result to a second buffer. List, Value and Data
 * call one another, because a value can hold a set, a range or a whole list. Each level passes
 * down the offset where its bytes end, and ranges are checked against it before they are read.
 * Counts and lengths that steer the walk are taken in engine order whichever way it runs.
 */
#include "sync/engine/CriteriaEncodings.h"

#include "foundation/CPErrorCode.h"
#include "foundation/TypedValueList.h"
#include "model/totals/SelectionCriteria.h"

#include <algorithm>
#include <cstring>

namespace {

// Holds the source by reference, so that vector must outlive the converter and stay unchanged
// while it runs; output goes to another vector.
class CriteriaConverter {
public:
    CriteriaConverter(const std::vector<uint8_t>& source, const PlatformEncoding& encoding,
                      EncodingDirection direction)
        : mSource(source), mEncoding(encoding), mEncode(direction == EncodingDirection::kEncode),
          mSwap(PlatformEncoding::NeedsSwap(encoding))
    {
    }

    // A whole list between `offset` and `end`, appended to `out`.
    void List(int64_t offset, int64_t end, std::vector<uint8_t>& out)
    {
        // An empty buffer raises here, since it has no room even for the header.
        Need(offset, sizeof(TypedValueListHeader), end);
        Copy(offset, 2, out);
        const int16_t count = Number16(offset + 2, out);
        offset += sizeof(TypedValueListHeader);
        if (count < 0)
            ThrowErrorCode(kErrBadCountedBlock);
        for (int16_t i = 0; i < count; ++i) {
            Need(offset, sizeof(TypedValueItemHead), end);
            Copy(offset, 2, out);      // flag, combination
            Number16(offset + 2, out); // key
            Copy(offset + 4, 2, out);  // negation, kind
            Number16(offset + 6, out); // reserved
            offset += sizeof(TypedValueItemHead);
            // Value answers where its source bytes end, not how much it wrote: a converted text
            // may differ in length.
            offset = Value(offset, end, out);
        }
        // Bytes left after the last item are kept as they stand. The checks hold offset at or
        // below end, so this count is never negative.
        Copy(offset, end - offset, out);
    }

private:
    // One value (header and data) at `offset`; answers the offset past it.
    int64_t Value(int64_t offset, int64_t end, std::vector<uint8_t>& out)
    {
        Need(offset, sizeof(TypedValueHeader), end);
        const int8_t type = int8_t(mSource[size_t(offset) + 1]);
        Copy(offset, 2, out);
        Number16(offset + 2, out);
        const int32_t length = EngineValue32(offset + 4);
        const int64_t data = offset + int64_t(sizeof(TypedValueHeader));
        if (length < 0)
            ThrowErrorCode(kErrBadCountedBlock);
        Need(data, length, end);
        // The data is converted apart because its size is written before it but known only
        // afterwards. A text value of 6 bytes whose 5 characters become 7 gives 8 bytes, so 8 is
        // written; enclosing values get their sizes the same way, from the inside out.
        std::vector<uint8_t> converted;
        Data(type, data, data + length, converted);
        int32_t size = int32_t(converted.size());
        // The new size is in engine order, so it is turned only when the output is the
        // descriptor's form.
        if (mSwap && mEncode)
            SwapBytesAt(reinterpret_cast<uint8_t*>(&size), 4);
        const auto* sizeBytes = reinterpret_cast<const uint8_t*>(&size);
        out.insert(out.end(), sizeBytes, sizeBytes + 4);
        out.insert(out.end(), converted.begin(), converted.end());
        return data + length;
    }

    // Cases that recognise the layout convert it. Unknown types, scalars of an unexpected length
    // and bytes left in a set or range reach the last Copy and pass unturned: a short of 4 bytes
    // is copied as it is.
    void Data(int8_t type, int64_t offset, int64_t end, std::vector<uint8_t>& out)
    {
        const int64_t length = end - offset;
        switch (type) {
        case kCriterionValueList: {
            Need(offset, sizeof(TypedValueSetHeader), end);
            Copy(offset, 2, out);
            const int16_t count = Number16(offset + 2, out);
            if (count < 0)
                ThrowErrorCode(kErrBadCountedBlock);
            offset += sizeof(TypedValueSetHeader);
            // Inner values are bounded by this value's end, not the list's, so one that runs past
            // its container raises.
            for (int16_t i = 0; i < count; ++i)
                offset = Value(offset, end, out);
            break;
        }
        case kCriterionValueRange:
            Need(offset, sizeof(TypedValueRangeHeader), end);
            Copy(offset, 2, out);
            offset = Value(offset + 2, end, out);
            offset = Value(offset, end, out);
            break;
        case kCriterionValueCriteria:
            List(offset, end, out);
            return;
        case kCriterionValueShort:
        case kCriterionValueIndex:
            if (length == 2) {
                Number16(offset, out);
                return;
            }
            break;
        case kCriterionValueDouble:
        case kCriterionValueDoubleAlt:
            if (length == 8) {
                Swapped(offset, 8, out);
                return;
            }
            break;
        case kCriterionValueDate:
            if (length == 4) {
                Date(offset, out);
                return;
            }
            break;
        case kCriterionValueText:
            if (length > 0) {
                Text(offset, length, out);
                return;
            }
            break;
        default:
            break;
        }
        Copy(offset, end - offset, out);
    }

    // A text of `length` bytes: a fixed-size bound (longer than its text) keeps its size, its
    // converted text cut to fit; another text takes its converted length. A length byte that
    // passes the value's data is a damaged list.
    void Text(int64_t offset, int64_t length, std::vector<uint8_t>& out)
    {
        // Room for the length byte and the 255 characters it can name.
        uint8_t text[256] = {};
        const int characters = mSource[size_t(offset)];
        if (characters > length - 1)
            ThrowErrorCode(kErrBadCountedBlock);
        text[0] = uint8_t(characters);
        std::memcpy(text + 1, mSource.data() + offset + 1, size_t(characters));
        if (mEncode)
            PlatformEncoding::EncodeText(text, mEncoding);
        else
            PlatformEncoding::DecodeText(text, mEncoding);
        // Measured with the source's character count, before conversion: 5 characters in 32 bytes
        // make a bound (32 > 6), while 5 in 6 bytes do not.
        const bool fixed = length > characters + 1;
        if (!fixed) {
            out.insert(out.end(), text, text + text[0] + 1);
            return;
        }
        // The bound keeps its size and the bytes past its text; the text is cut to fit.
        text[0] = uint8_t(std::min<int64_t>(text[0], length - 1));
        const size_t start = out.size();
        // The source bytes fill the whole bound first, then the text overwrites the front. If 5
        // characters become 7 in a 32-byte bound, 8 bytes are replaced and the other 24 stay.
        Copy(offset, length, out);
        std::memcpy(out.data() + start, text, size_t(text[0]) + 1);
    }

    void Date(int64_t offset, std::vector<uint8_t>& out)
    {
        const size_t start = out.size();
        Copy(offset, 4, out);
        if (mEncode)
            EncodeStreamDate(out.data() + start, mEncoding);
        else
            DecodeStreamDate(out.data() + start, mEncoding);
    }

    // The sum is made in 64 bits, so a 32-bit length near its maximum cannot wrap past the test.
    void Need(int64_t offset, int64_t count, int64_t end) const
    {
        if (count < 0 || offset + count > end || end > int64_t(mSource.size()))
            ThrowErrorCode(kErrBadCountedBlock);
    }

    void Copy(int64_t offset, int64_t count, std::vector<uint8_t>& out) const
    {
        out.insert(out.end(), mSource.begin() + offset, mSource.begin() + offset + count);
    }

    void Swapped(int64_t offset, int width, std::vector<uint8_t>& out) const
    {
        const size_t start = out.size();
        Copy(offset, width, out);
        if (mSwap)
            SwapBytesAt(out.data() + start, width);
    }

    // An int16 written turned; answers its engine value.
    int16_t Number16(int64_t offset, std::vector<uint8_t>& out) const
    {
        Swapped(offset, 2, out);
        int16_t value = 0;
        std::memcpy(&value, mSource.data() + offset, 2);
        // The written bytes turn in both directions, but the answer turns only when decoding. When
        // encoding, the source is already in engine order, and turning it would make a count of 1
        // read as 256.
        if (mSwap && !mEncode)
            SwapBytesAt(reinterpret_cast<uint8_t*>(&value), 2);
        return value;
    }

    int32_t EngineValue32(int64_t offset) const
    {
        int32_t value = 0;
        std::memcpy(&value, mSource.data() + offset, 4);
        if (mSwap && !mEncode)
            SwapBytesAt(reinterpret_cast<uint8_t*>(&value), 4);
        return value;
    }

    const std::vector<uint8_t>& mSource;
    PlatformEncoding mEncoding;
    bool mEncode;
    bool mSwap;
};

} // namespace

void ConvertCriteriaList(std::vector<uint8_t>& list, const PlatformEncoding& encoding,
                         EncodingDirection direction)
{
    if (!PlatformEncoding::NeedsConversion(encoding))
        return;
    std::vector<uint8_t> converted;
    converted.reserve(list.size());
    CriteriaConverter(list, encoding, direction).List(0, int64_t(list.size()), converted);
    // Reached only when the whole walk succeeded, so a raise leaves the caller's list as it was.
    list.swap(converted);
}
