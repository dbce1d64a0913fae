// Criteria lists as the desktop builds them, through a descriptor's form and back, and what the
// desktop's reader makes of the converted values.

#include "sync/engine/CriteriaEncodings.h"
#include "foundation/CPErrorCode.h"
#include "foundation/TypedValueList.h"
#include "model/totals/MaskCriteriaReading.h"
#include "model/totals/SelectionCriteria.h"
#include "model/totals/TextCriteria.h"
#include "model/totals/VRLSelectionMask.h"
#include "sync/engine/RecordEncodings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

using Bytes = std::vector<uint8_t>;

const PlatformEncoding kSwapOnly{2, 2, 2};

Bytes HandleBytes(Handle handle)
{
    const uint8_t* data = LockHandle(handle);
    Bytes bytes(data, data + GetHandleSize(handle));
    UnlockHandle(handle);
    return bytes;
}

Handle HandleOf(const Bytes& bytes)
{
    return NewHandleFromData(bytes.data(), uint32_t(bytes.size()));
}

template <class T> Bytes BytesOf(T value, bool reversed)
{
    Bytes bytes(sizeof value);
    std::memcpy(bytes.data(), &value, sizeof value);
    if (reversed)
        std::reverse(bytes.begin(), bytes.end());
    return bytes;
}

bool Holds(const Bytes& bytes, const Bytes& part)
{
    return std::search(bytes.begin(), bytes.end(), part.begin(), part.end()) != bytes.end();
}

constexpr int32_t kLowDate = 0x11223344;

// Label with two alternatives, a date range from kLowDate with no upper date, an amount range,
// eleven months, one state and the split-line item over all of them.
Bytes LandedList()
{
    Handle list = TypedValueList::Create();
    const uint8_t label[] = {3, 'a', kLabelSeparator, 'b'};
    AddLabelCriterion(list, TypedValueList::kCombineAnd, kCriterionLibelle, label, kCompareContains);
    const int32_t high = 0;
    AddLimitCriterion(list, TypedValueList::kCombineAnd, kCriterionDate, 4, kCriterionValueDate, &kLowDate,
                      &high, 4);
    AddAmountCriterion(list, kCriterionMontantAbs, kCriterionMontant, 4, 1, 12.5, 100.25);
    uint8_t months[12];
    std::fill(months, months + 12, 1);
    months[2] = 0;
    AddMonthsCriterion(list, kCriterionMois, months);
    AddStatesCriterion(list, kCriterionEtat, true, false, false);
    AddSplitLinesCriterion(list, true);
    Bytes bytes = HandleBytes(list);
    DisposeHandle(list);
    return bytes;
}

} // namespace

TEST(CriteriaEncodings, ByteOrderTurnsNumbersOnly)
{
    const Bytes landed = LandedList();
    Bytes bytes = landed;
    ConvertCriteriaList(bytes, PlatformEncoding{}, EncodingDirection::kEncode);
    EXPECT_EQ(bytes, landed);

    ConvertCriteriaList(bytes, kSwapOnly, EncodingDirection::kEncode);
    ASSERT_EQ(bytes.size(), landed.size());
    // Header: version and reserved bytes kept, count turned; first item: flag and combination
    // kept, key turned.
    EXPECT_EQ(bytes[0], landed[0]);
    EXPECT_EQ(bytes[2], landed[3]);
    EXPECT_EQ(bytes[3], landed[2]);
    EXPECT_EQ(Bytes(bytes.begin() + 4, bytes.begin() + 8),
              (Bytes{landed[4], landed[5], landed[7], landed[6]}));
    EXPECT_TRUE(Holds(bytes, BytesOf(kLowDate, true)));
    EXPECT_TRUE(Holds(bytes, BytesOf(12.5, true)));
    EXPECT_TRUE(Holds(bytes, BytesOf(int16_t(12), true)));
    EXPECT_TRUE(Holds(bytes, {1, 'a'}));
    EXPECT_TRUE(Holds(bytes, {1, 'b'}));
    // The nested copy of the list turned too: the date appears twice.
    const Bytes date = BytesOf(kLowDate, true);
    EXPECT_NE(std::search(std::search(bytes.begin(), bytes.end(), date.begin(), date.end()) + 1, bytes.end(),
                          date.begin(), date.end()),
              bytes.end());
    ConvertCriteriaList(bytes, kSwapOnly, EncodingDirection::kDecode);
    EXPECT_EQ(bytes, landed);
}

TEST(CriteriaEncodings, EpochMovesDatesBeforeTheyTurnAndZeroStays)
{
    const Bytes landed = LandedList();
    Bytes bytes = landed;
    const PlatformEncoding mac{2, 1, 1};
    ConvertCriteriaList(bytes, mac, EncodingDirection::kEncode);
    EXPECT_TRUE(Holds(bytes, BytesOf(int32_t(uint32_t(kLowDate) + kEpochShift), true)));
    ConvertCriteriaList(bytes, mac, EncodingDirection::kDecode);
    EXPECT_EQ(bytes, landed);
    // Zero, with its value header, in the landed list and in the converted one.
    const Bytes zeroDate = {0, kCriterionValueDate, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_TRUE(Holds(landed, zeroDate));
    Bytes encoded = landed;
    ConvertCriteriaList(encoded, mac, EncodingDirection::kEncode);
    EXPECT_TRUE(Holds(encoded, {0, kCriterionValueDate, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0}));
}

TEST(CriteriaEncodings, DamagedListsRaiseCode8)
{
    const Bytes landed = LandedList();
    for (size_t cut : {size_t(3), size_t(10), landed.size() - 1}) {
        Bytes bytes(landed.begin(), landed.begin() + long(cut));
        const Bytes before = bytes;
        try {
            ConvertCriteriaList(bytes, kSwapOnly, EncodingDirection::kEncode);
            ADD_FAILURE() << cut;
        } catch (const CPErrorCode& error) {
            EXPECT_EQ(error.code, 8);
        }
        EXPECT_EQ(bytes, before);
    }
}

namespace {

// A list of one item of `key` whose value is a one-member list holding `member` of `type`.
Bytes OneMemberList(int16_t key, int8_t type, const Bytes& member)
{
    Handle list = TypedValueList::Create();
    Handle set = TypedValueList::NewSetValue(1);
    Handle value = TypedValueList::NewValue(type, member.data(), int16_t(member.size()));
    TypedValueList::AppendValue(set, value);
    Handle item = TypedValueList::NewItem(TypedValueList::kCombineAnd, key, 0, kCompareEqual, set);
    TypedValueList::AppendValueData(list, item);
    Bytes bytes = HandleBytes(list);
    for (Handle* h : {&list, &set, &value, &item})
        DisposeHandle(*h);
    return bytes;
}

} // namespace

TEST(CriteriaEncodings, RecordIdsAndMonthsAsTheDesktopReadsThem)
{
    for (bool swapped : {true, false}) {
        // The stored bytes 00 01: a list in the swapped form, or in the engine's own.
        Bytes bytes = OneMemberList(kCriterionCategorie, kCriterionValueIndex, {0x00, 0x01});
        if (swapped) {
            bytes = OneMemberList(kCriterionCategorie, kCriterionValueIndex, {0x01, 0x00});
            ConvertCriteriaList(bytes, kSwapOnly, EncodingDirection::kEncode);
            EXPECT_EQ(Bytes(bytes.end() - 2, bytes.end()), (Bytes{0x00, 0x01}));
            ConvertCriteriaList(bytes, kSwapOnly, EncodingDirection::kDecode);
        }
        Handle list = HandleOf(bytes);
        VRLSelectionMask mask;
        mask.Init();
        ASSERT_TRUE(ReadMaskCriteria(list, mask, nullptr, nullptr, nullptr));
        ASSERT_NE(mask.categories, nullptr);
        const Bytes ids = HandleBytes(mask.categories);
        int16_t id = 0;
        std::memcpy(&id, ids.data() + ids.size() - 2, 2);
        EXPECT_EQ(id, swapped ? 1 : 256);
        mask.FreeHandles();
        DisposeHandle(list);
    }
    // A month 13 turns like any number and the reader leaves it out.
    Bytes months = OneMemberList(kCriterionMois, kCriterionValueShort, BytesOf(int16_t(13), false));
    Bytes turned = months;
    ConvertCriteriaList(turned, kSwapOnly, EncodingDirection::kEncode);
    EXPECT_TRUE(Holds(turned, BytesOf(int16_t(13), true)));
    Handle list = HandleOf(months);
    VRLSelectionMask mask;
    mask.Init();
    ASSERT_TRUE(ReadMaskCriteria(list, mask, nullptr, nullptr, nullptr));
    EXPECT_EQ(std::count(mask.months, mask.months + 12, 0), 12);
    mask.FreeHandles();
    DisposeHandle(list);
}

TEST(CriteriaEncodings, TextsTakeTheEncodingAndSizesFollow)
{
    Handle list = TypedValueList::Create();
    const uint8_t label[] = {2, 0xE9, 'x'};
    AddLabelCriterion(list, TypedValueList::kCombineAnd, kCriterionLibelle, label, kCompareContains);
    const Bytes landed = HandleBytes(list);
    DisposeHandle(list);
    Bytes bytes = landed;
    ConvertCriteriaList(bytes, {1, 3, 2}, EncodingDirection::kEncode);
    EXPECT_EQ(bytes.size(), landed.size() + 1);
    EXPECT_TRUE(Holds(bytes, {4, 0, 0, 0, 3, 0xC3, 0xA9, 'x'}));

    // A length byte that passes its value's data: a damaged list, left as it was.
    Bytes damaged = landed;
    const auto text = std::search(damaged.begin(), damaged.end(), label, label + sizeof label);
    ASSERT_NE(text, damaged.end());
    *text = 200;
    const Bytes before = damaged;
    try {
        ConvertCriteriaList(damaged, {1, 3, 2}, EncodingDirection::kEncode);
        ADD_FAILURE();
    } catch (const CPErrorCode& error) {
        EXPECT_EQ(error.code, 8);
    }
    EXPECT_EQ(damaged, before);
}

TEST(CriteriaEncodings, FilterRecordsInPlaceAndInASetStream)
{
    Handle list = TypedValueList::Create();
    const uint8_t label[] = {1, 0xE9};
    AddLabelCriterion(list, TypedValueList::kCombineAnd, kCriterionLibelle, label, kCompareContains);
    const Bytes landed = HandleBytes(list);
    DisposeHandle(list);
    const FourCharCode filters = FourCharLo("FLTR");

    Bytes record = landed;
    EncodeRecord(StoredDocument::kCompte, filters, 3, record.data(), int32_t(record.size()), kSwapOnly);
    EXPECT_EQ(Bytes(record.begin() + 2, record.begin() + 4), (Bytes{0, 1}));
    DecodeRecord(StoredDocument::kCompte, filters, 3, record.data(), int32_t(record.size()), kSwapOnly);
    EXPECT_EQ(record, landed);
    // In place a record cannot grow.
    try {
        EncodeRecord(StoredDocument::kCompte, filters, 3, record.data(), int32_t(record.size()), {1, 3, 2});
        ADD_FAILURE();
    } catch (const CPErrorCode& error) {
        EXPECT_EQ(error.code, 8);
    }
    EXPECT_EQ(record, landed);

    // In a set stream the record's size follows its list.
    Bytes stream = {1, 0, 0, 0, 1, 0, 0xFF, 0xFF, 0xFF, 0xFF};
    const Bytes size = BytesOf(int32_t(landed.size()), false);
    stream.insert(stream.end(), size.begin(), size.end());
    stream.insert(stream.end(), {3, 0, 0});
    stream.insert(stream.end(), landed.begin(), landed.end());
    ConvertSetStream(stream, StoredDocument::kGroupe, filters, {1, 3, 2}, EncodingDirection::kEncode);
    EXPECT_EQ(Bytes(stream.begin() + 10, stream.begin() + 14), BytesOf(int32_t(landed.size() + 1), false));
    EXPECT_EQ(stream.size(), 17 + landed.size() + 1);
}
