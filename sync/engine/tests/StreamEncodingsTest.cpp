// The foundation's records and stream forms in a descriptor's form and back.

#include "sync/engine/StreamEncodings.h"
#include "foundation/CPArray.h"
#include "foundation/CPDataStructure.h"
#include "foundation/CPErrorCode.h"
#include "foundation/CPHandleStream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

namespace streamencodingstest {

namespace {

using Bytes = std::vector<uint8_t>;

const PlatformEncoding kSwapOnly{2, 2, 2};
const PlatformEncoding kSwapped1904{2, 2, 1};

// Writes a value in native byte order, which is how the engine's own streams are laid out. The
// expected bytes in these tests assume a little-endian machine.
template <class T> void Append(Bytes& bytes, T value)
{
    const auto* p = reinterpret_cast<const uint8_t*>(&value);
    bytes.insert(bytes.end(), p, p + sizeof value);
}

// The length goes into one byte, so the text must not exceed 255 characters.
void AppendText(Bytes& bytes, const std::string& text)
{
    bytes.push_back(uint8_t(text.size()));
    bytes.insert(bytes.end(), text.begin(), text.end());
}

// Gives the code of a CPErrorCode, or 0 if nothing was thrown. An exception of another type is not
// caught here and fails the test.
int32_t CodeOf(const std::function<void()>& convert)
{
    try {
        convert();
    } catch (const CPErrorCode& error) {
        return error.code;
    }
    return 0;
}

// Encodes, checks the expected form, decodes and checks the original comes back.
void RoundTrip(const Bytes& original, const Bytes& expected, const PlatformEncoding& encoding,
               const std::function<void(Bytes&, EncodingDirection)>& convert)
{
    // Decoding starts from the encoded bytes, so it has to read the counts and sizes in the
    // foreign order. The callback gets only the bytes and the direction; each caller binds the
    // form and the encoding in its lambda.
    Bytes bytes = original;
    convert(bytes, EncodingDirection::kEncode);
    EXPECT_EQ(bytes, expected);
    convert(bytes, EncodingDirection::kDecode);
    EXPECT_EQ(bytes, original);
    (void)encoding;
}

} // namespace

TEST(StreamEncodings, AliasSwapsOnlyItsLastNumber)
{
    Bytes alias(528);
    for (size_t i = 0; i < alias.size(); ++i)
        alias[i] = uint8_t(i);
    // Offsets 0 and 260 hold the lengths of two texts. The pattern would put 0 and 4 there, so
    // plausible lengths are set instead.
    alias[0] = 10;
    alias[260] = 20;
    Bytes expected = alias;
    // Only the number in the last two bytes turns. The pattern gives them 14 and 15, so the swap
    // is visible.
    std::swap(expected[526], expected[527]);
    Bytes bytes = alias;
    EncodeForm(kAliasResourceForm, bytes.data(), 528, kSwapOnly);
    EXPECT_EQ(bytes, expected);
    DecodeForm(kAliasResourceForm, bytes.data(), 528, kSwapOnly);
    EXPECT_EQ(bytes, alias);
}

TEST(StreamEncodings, TableDisplayInfosKeepsItsFlags)
{
    Bytes infos(32);
    for (size_t i = 0; i < infos.size(); ++i)
        infos[i] = uint8_t(i + 1);
    Bytes bytes = infos;
    // SwapForm takes no direction, since reversing bytes twice restores them; the second call
    // below relies on that.
    SwapForm(kTableDisplayInfosForm, bytes.data(), 32);
    EXPECT_EQ(bytes[0], 2);
    // Bytes 28 and 29 are the last swapped pair and held 29 and 30. The flags at 30 and 31 are
    // single bytes and stay in place.
    EXPECT_EQ(bytes[29], 29);
    EXPECT_EQ(bytes[30], 31);
    EXPECT_EQ(bytes[31], 32);
    SwapForm(kTableDisplayInfosForm, bytes.data(), 32);
    EXPECT_EQ(bytes, infos);
}

TEST(StreamEncodings, FieldStreamByType)
{
    // The stream is a count followed by the fields, each with a name, a type and a value. The type
    // decides how wide the value is and whether it turns, so a wrong type would also misplace the
    // fields after it.
    Bytes stream;
    Append<int32_t>(stream, 4);
    Append<uint32_t>(stream, FourCharHi("kind"));
    Append<uint32_t>(stream, kFieldTypeEnum);
    Append<int16_t>(stream, 3);
    Append<uint32_t>(stream, FourCharHi("rid "));
    Append<uint32_t>(stream, kFieldTypeResourceId);
    Append<int16_t>(stream, 0x1234);
    Append<uint32_t>(stream, FourCharHi("date"));
    Append<uint32_t>(stream, kFieldTypeDate);
    Append<int32_t>(stream, 0);
    Append<uint32_t>(stream, FourCharHi("name"));
    Append<uint32_t>(stream, kFieldTypePString);
    AppendText(stream, "ab");

    Bytes expected;
    Append<int32_t>(expected, 0x04000000);
    // The names and types are four-character codes and keep their bytes; only the count and the
    // values can turn.
    Append<uint32_t>(expected, FourCharHi("kind"));
    Append<uint32_t>(expected, kFieldTypeEnum);
    expected.insert(expected.end(), {0, 3});
    Append<uint32_t>(expected, FourCharHi("rid "));
    Append<uint32_t>(expected, kFieldTypeResourceId);
    // 0x1234 lies in memory as 34 12 and turns to 12 34.
    expected.insert(expected.end(), {0x12, 0x34});
    Append<uint32_t>(expected, FourCharHi("date"));
    Append<uint32_t>(expected, kFieldTypeDate);
    // The date is converted to the 1904 epoch as well, but zero means no date and stays zero.
    Append<int32_t>(expected, 0);
    Append<uint32_t>(expected, FourCharHi("name"));
    Append<uint32_t>(expected, kFieldTypePString);
    AppendText(expected, "ab");
    RoundTrip(stream, expected, kSwapped1904,
              [](Bytes& b, EncodingDirection c) { ConvertFieldStream(b, kSwapped1904, c); });

    Bytes cut(stream.begin(), stream.end() - 1);
    const Bytes before = cut;
    // A refused stream must keep its bytes, so the caller never gets one that is partly converted.
    EXPECT_EQ(CodeOf([&] { ConvertFieldStream(cut, kSwapOnly, EncodingDirection::kDecode); }), 8);
    EXPECT_EQ(cut, before);
}

TEST(StreamEncodings, PeriodKeepsAMissingStart)
{
    Bytes period;
    // The start is zero, meaning none, and must not become a real date in 1904 seconds. The end is
    // a date and shifts by kEpochShift. Byte order 1 keeps the bytes unswapped, so only the shift
    // shows.
    Append<int32_t>(period, 0);
    Append<int32_t>(period, 1000);
    Bytes expected;
    Append<int32_t>(expected, 0);
    Append<uint32_t>(expected, 1000u + kEpochShift);
    const PlatformEncoding mac{1, 2, 1};
    RoundTrip(period, expected, mac,
              [&mac](Bytes& b, EncodingDirection c) { ConvertPeriodStream(b, mac, c); });
}

TEST(StreamEncodings, ArrayStreamAndBlock)
{
    Bytes stream;
    // An array stream begins with the item count and the item size, both int32, then the items.
    Append<int32_t>(stream, 1);
    Append<int32_t>(stream, 8);
    stream.insert(stream.end(), {1, 2, 3, 4, 5, 6, 7, 8});
    Bytes expected;
    Append<int32_t>(expected, 0x01000000);
    Append<int32_t>(expected, 0x08000000);
    // The item's form has two 16-bit numbers and a 32-bit one, so the eight bytes turn in groups
    // of 2, 2 and 4.
    expected.insert(expected.end(), {2, 1, 4, 3, 8, 7, 6, 5});
    RoundTrip(stream, expected, kSwapOnly, [](Bytes& b, EncodingDirection c) {
        ConvertArrayStream(b, &kHierResourceItemForm, kSwapOnly, c);
    });

    // Items of another size are not the form's: only the counts turn.
    Bytes other = stream;
    // The stream says 8 bytes an item and this form has 528. Applying it would read far beyond the
    // data.
    ConvertArrayStream(other, &kAliasResourceForm, kSwapOnly, EncodingDirection::kEncode);
    EXPECT_EQ(Bytes(other.begin() + 8, other.end()), Bytes(stream.begin() + 8, stream.end()));

    Bytes block;
    // A block has no item size, so the form must supply it. The count here is an int16.
    Append<int16_t>(block, 1);
    block.insert(block.end(), {1, 2, 3, 4, 5, 6, 7, 8});
    Bytes blockExpected = {0, 1, 2, 1, 4, 3, 8, 7, 6, 5};
    RoundTrip(block, blockExpected, kSwapOnly, [](Bytes& b, EncodingDirection c) {
        ConvertArrayBlock(b, &kHierResourceItemForm, kSwapOnly, c);
    });

    Bytes wrongCount = block;
    // The count claims two items, 16 bytes, where only 8 follow.
    wrongCount[0] = 2;
    EXPECT_EQ(CodeOf([&] {
                  ConvertArrayBlock(wrongCount, &kHierResourceItemForm, kSwapOnly,
                                    EncodingDirection::kEncode);
              }),
              8);
    // One item of 8 bytes leaves 3 for the count, which is not a width it can have.
    Bytes badWidth(3 + 8, 0);
    EXPECT_EQ(CodeOf([&] {
                  ConvertArrayBlock(badWidth, &kHierResourceItemForm, kSwapOnly, EncodingDirection::kEncode);
              }),
              8);
    Bytes tooMany = stream;
    // Here the stream's own size gives the contradiction: 2 items of 8 bytes need 16, and 8 are
    // left.
    tooMany[0] = 2;
    EXPECT_EQ(CodeOf([&] {
                  ConvertArrayStream(tooMany, &kHierResourceItemForm, kSwapOnly, EncodingDirection::kEncode);
              }),
              8);
    // 2^31 - 1 items of no size: eight bytes that would cost billions of turns.
    const Bytes empty = {0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0};
    Bytes emptyItems = empty;
    // A check of count times size against the remaining bytes would let this pass, since both are
    // zero. The zero size with a huge count has to be refused separately, before the loop over the
    // items.
    EXPECT_EQ(CodeOf([&] {
                  ConvertArrayStream(emptyItems, nullptr, kSwapOnly, EncodingDirection::kEncode);
              }),
              8);
    EXPECT_EQ(emptyItems, empty);
}

TEST(StreamEncodings, SetStreamConvertsEachRecordByItsType)
{
    Bytes stream;
    Append<uint32_t>(stream, 1);
    Append<int16_t>(stream, 1);
    Append<int32_t>(stream, 4);
    Append<uint32_t>(stream, 4);
    Append<int16_t>(stream, 5);
    AppendText(stream, "Pos");
    stream.insert(stream.end(), {1, 2, 3, 4}); // a dialog position: two int16

    Bytes expected;
    // Each number of the head turns at its own width, 4, 2, 4, 4 and 2 bytes. The name that
    // follows is text and stays as it is.
    expected.insert(expected.end(), {0, 0, 0, 1, 0, 1, 0, 0, 0, 4, 0, 0, 0, 4, 0, 5});
    AppendText(expected, "Pos");
    expected.insert(expected.end(), {2, 1, 4, 3});
    // The stream does not name its record type, so the caller passes it. DPOS makes the last four
    // bytes two 16-bit numbers.
    const FourCharCode position = FourCharLo("DPOS");
    RoundTrip(stream, expected, kSwapOnly, [](Bytes& b, EncodingDirection c) {
        ConvertSetStream(b, StoredDocument::kGroupe, position, kSwapOnly, c);
    });

    // The default returns at once, the bytes where they were.
    Bytes same = stream;
    // An unchanged address shows that the vector was neither replaced nor reallocated, which
    // comparing contents could not tell.
    const uint8_t* data = same.data();
    ConvertSetStream(same, StoredDocument::kGroupe, position, PlatformEncoding{}, EncodingDirection::kEncode);
    EXPECT_EQ(same.data(), data);

    Bytes later = stream;
    // The stream must begin with 1. Another value raises code 6, which keeps it apart from the
    // damaged streams that raise 8.
    later[0] = 2;
    EXPECT_EQ(CodeOf([&] {
                  ConvertSetStream(later, StoredDocument::kGroupe, position, kSwapOnly,
                                   EncodingDirection::kEncode);
              }),
              6);
    // Eight bytes end halfway through the third number, which takes bytes 6 to 9.
    Bytes cut(stream.begin(), stream.begin() + 8);
    EXPECT_EQ(CodeOf([&] {
                  ConvertSetStream(cut, StoredDocument::kGroupe, position, kSwapOnly,
                                   EncodingDirection::kEncode);
              }),
              8);
    EXPECT_EQ(cut.size(), 8u);
}

TEST(StreamEncodings, ArrayOfAnotherItemSizeReadsEmpty)
{
    CPArray_T<int32_t> written;
    written.AppendItem(int32_t(7));
    CPHandleStream stream(true, true);
    written.WriteTo(stream);
    Bytes bytes(size_t(stream.GetLength()));
    // Writing leaves the position at the end, so it goes back to the start before the read.
    stream.Seek(0, 0);
    int32_t count = int32_t(bytes.size());
    stream.Read(bytes.data(), count);
    // Turned and back, the stream still reads; into 2-byte items it reads nothing.
    ConvertArrayStream(bytes, nullptr, kSwapOnly, EncodingDirection::kEncode);
    ConvertArrayStream(bytes, nullptr, kSwapOnly, EncodingDirection::kDecode);
    CPHandleStream back(NewHandleFromData(bytes.data(), uint32_t(bytes.size())), true);
    back.Seek(0, 0);
    CPArray_T<int16_t> narrow;
    narrow.ReadFrom(back);
    // The stream records items of 4 bytes. Reading them as 2-byte items would split the 7 into two
    // wrong values, so the array stays empty.
    EXPECT_EQ(narrow.GetCount(), 0u);
}

}  // namespace streamencodingstest
