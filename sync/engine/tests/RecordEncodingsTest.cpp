// The stored records of the account, group and device files through a descriptor's form and
// back: the default changes nothing, every type comes back from a swapping 1904 form, and the
// rules of the payment modes, list items, currencies and preference records.

#include "sync/engine/RecordEncodings.h"
#include "foundation/CPErrorCode.h"
#include "port/sys/Beep.h"
#include "sync/engine/VRLDazodoSynchroRecords.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

constexpr FourCharCode kPref = FourCharLo("PREF");
// Text encoding 2 is the engine's own, so texts keep their bytes while numbers swap and dates move
// to 1904.
const PlatformEncoding kSwapped1904{2, 2, 1};
// With the dates left alone too, the expected bytes are plain reversals that can be written by
// hand.
const PlatformEncoding kSwapOnly{2, 2, 2};

// A record of the form filled with a pattern, its item array (if any) holding two items.
Bytes Sample(const RecordForm& form)
{
    Bytes bytes(size_t(form.size), 0);
    // Neighbouring bytes differ by 7 modulo 256, so swapping a number always shows in the
    // comparison.
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = uint8_t(i * 7 + 3);
    if (form.item) {
        const int16_t count = 2;
        bytes.resize(bytes.size() + 2);
        // The item count sits right behind the fixed part as an int16 in native order, which is
        // the order of the engine's form. The items follow it without a gap.
        std::memcpy(bytes.data() + form.size, &count, 2);
        for (int i = 0; i < 2 * form.item->size; ++i)
            bytes.push_back(uint8_t(i * 5 + 1));
    }
    return bytes;
}

// Counts beeps for as long as it lives. The hook holds a pointer to this object, so the destructor
// must replace it with an empty one, or a later beep would write to a dead object.
class BeepCounter {
public:
    BeepCounter()
    {
        port::SetBeepHook([this] { ++mBeeps; });
    }
    ~BeepCounter() { port::SetBeepHook({}); }
    int Count() const { return mBeeps; }

private:
    int mBeeps = 0;
};

// Preference ids are looked up per document, so a preference form needs the right one, and its
// place in the list tells which. The other types go through as kCompte wherever they belong, which
// works only while their lookup does not depend on the document.
StoredDocument DocumentOf(const RecordForm& form, int index, int compteEnd)
{
    if (form.type != kPref)
        return StoredDocument::kCompte;
    return index < compteEnd ? StoredDocument::kCompte : StoredDocument::kGroupe;
}

// Copies the object's memory as it lies, padding included, so it suits only plain records without
// pointers.
template <class T> Bytes BytesOf(const T& value)
{
    const auto* p = reinterpret_cast<const uint8_t*>(&value);
    return {p, p + sizeof value};
}

} // namespace

TEST(RecordEncodings, EveryRecordComesBackAndTheDefaultChangesNothing)
{
    BeepCounter beeps;
    const std::vector<const RecordForm*> forms = AllRecordForms();
    // The account's preference forms follow the set forms, the group's come last.
    int compteEnd = 0;
    // Ends one past the last preference form with id 1078, which closes the account's part of the
    // list. If that id were missing or moved, preferences would be looked up in the wrong
    // document.
    for (size_t i = 0; i < forms.size(); ++i)
        if (forms[i]->type == kPref && forms[i]->id == 1078)
            compteEnd = int(i) + 1;
    for (size_t i = 0; i < forms.size(); ++i) {
        const RecordForm& form = *forms[i];
        const StoredDocument document = DocumentOf(form, int(i), compteEnd);
        const Bytes original = Sample(form);
        Bytes bytes = original;
        const std::string name =
            std::string(reinterpret_cast<const char*>(&form.type), 4) + " " + std::to_string(form.id);
        EncodeRecord(document, form.type, form.id, bytes.data(), int32_t(bytes.size()), PlatformEncoding{});
        EXPECT_EQ(bytes, original) << name;
        EncodeRecord(document, form.type, form.id, bytes.data(), int32_t(bytes.size()), kSwapped1904);
        // A form with no number to swap and no items may come out unchanged, so a difference is
        // required only of the others.
        if (!form.swap16.empty() || !form.swap32.empty() || !form.swap64.empty() || form.item) {
            EXPECT_NE(bytes, original) << name;
        }
        DecodeRecord(document, form.type, form.id, bytes.data(), int32_t(bytes.size()), kSwapped1904);
        EXPECT_EQ(bytes, original) << name;
    }
    // An unknown preference id beeps instead of throwing, so silence here shows that each listed
    // form was found.
    EXPECT_EQ(beeps.Count(), 0);
}

TEST(RecordEncodings, ModeSwapsItsRuleFieldsOnly)
{
    // Byte 11 holds the debit rule and byte 17 the credit rule. Each is followed by two 16-bit
    // fields, at 12 and 14 for the debit and at 18 and 20 for the credit. Rule 1 swaps the first
    // field, rule 2 both, and rules 0 and 3 neither.
    const RecordForm& mode = *FindRecordForm(StoredDocument::kCompte, FourCharLo("MODE"), 0);
    struct Case {
        uint8_t debit, credit;
        // The swapped list names the first byte of each pair, while the kept list names single
        // bytes.
        std::vector<int> swapped, kept;
    };
    const Case cases[] = {
        {3, 0, {}, {12, 13, 14, 15, 18, 19, 20, 21}},
        {1, 1, {12, 18}, {14, 15, 20, 21}},
        {2, 2, {12, 14, 18, 20}, {}},
    };
    for (const Case& c : cases) {
        Bytes bytes = Sample(mode);
        bytes[11] = c.debit;
        bytes[17] = c.credit;
        // The copy is taken after the two rules are set, so that it matches what the encoder
        // receives.
        const Bytes original = bytes;
        EncodeForm(mode, bytes.data(), int32_t(bytes.size()), kSwapOnly);
        for (int offset : c.swapped) {
            EXPECT_EQ(bytes[offset], original[offset + 1]) << offset;
            EXPECT_EQ(bytes[offset + 1], original[offset]) << offset;
        }
        for (int offset : c.kept)
            EXPECT_EQ(bytes[offset], original[offset]) << offset;
        // The rule bytes must come through intact, because decoding picks the fields to swap back
        // from them.
        EXPECT_EQ(bytes[11], c.debit);
        EXPECT_EQ(bytes[17], c.credit);
    }
}

TEST(RecordEncodings, ListDataItemByKind)
{
    // These nine bytes follow the kind. The first is never swapped; the next two groups of four
    // are numbers, or not, depending on the kind. Kinds 1 and 4 turn the first group, 2 and 3 turn
    // both, and 0 and 5 leave them alone.
    const Bytes numbers = {9, 1, 2, 3, 4, 5, 6, 7, 8};
    const struct {
        uint8_t kind;
        Bytes expected;
    } cases[] = {
        {0, numbers},
        {5, numbers},
        {1, {9, 4, 3, 2, 1, 5, 6, 7, 8}},
        {4, {9, 4, 3, 2, 1, 5, 6, 7, 8}},
        {2, {9, 4, 3, 2, 1, 8, 7, 6, 5}},
        {3, {9, 4, 3, 2, 1, 8, 7, 6, 5}},
    };
    for (const auto& c : cases) {
        Bytes bytes = {c.kind};
        bytes.insert(bytes.end(), numbers.begin(), numbers.end());
        EncodeForm(kListDataItemForm, bytes.data(), 10, kSwapOnly);
        EXPECT_EQ(Bytes(bytes.begin() + 1, bytes.end()), c.expected) << int(c.kind);
        EXPECT_EQ(bytes[0], c.kind);
    }
}

TEST(RecordEncodings, DeviseConvertsItsSymbolNotItsName)
{
    // The name's length is at offset 16 and the symbol's at 48. Byte order 1 and epoch 2 are the
    // default values, so only the text encoding, UTF-8, can change anything.
    Bytes bytes(54, 0);
    bytes[16] = 1;
    bytes[17] = 0x8E;
    bytes[48] = 1;
    bytes[49] = 0x80; // the euro sign in Windows-1252
    EncodeRecord(StoredDocument::kGroupe, FourCharLo("DEVI"), 0, bytes.data(), 54, {1, 3, 2});
    // 0x8E is not ASCII, so a name converted to UTF-8 would not keep this byte.
    EXPECT_EQ(bytes[17], 0x8E);
    // The symbol grows in place from one byte to three, and its length byte follows.
    EXPECT_EQ((Bytes{bytes[48], bytes[49], bytes[50], bytes[51]}), (Bytes{3, 0xE2, 0x82, 0xAC}));
}

TEST(RecordEncodings, PreferencesByDocumentAndId)
{
    BeepCounter beeps;
    // Group 1025: the currency codes keep their order, the doubles turn.
    Bytes rate(26, 0);
    std::memcpy(rate.data(), "FRF ", 4);
    std::memcpy(rate.data() + 12, "EUR ", 4);
    const double value = 6.55957;
    std::memcpy(rate.data() + 4, &value, 8);
    const Bytes original = rate;
    EncodeRecord(StoredDocument::kGroupe, kPref, 1025, rate.data(), 26, kSwapOnly);
    EXPECT_EQ(std::string(rate.begin(), rate.begin() + 4), "FRF ");
    EXPECT_EQ(std::string(rate.begin() + 12, rate.begin() + 16), "EUR ");
    // The double fills bytes 4 to 11 and is reversed as a whole, so its first byte is the former
    // last one. The codes around it are character sequences, which have no byte order.
    EXPECT_EQ(rate[4], original[11]);

    Bytes other(20, 0x11);
    const Bytes before = other;
    // Ids 10000 of the account and 1041 of the group pass without a sound, while the account's
    // 1003 beeps once. None of the three raises an error or touches the bytes.
    EncodeRecord(StoredDocument::kCompte, kPref, 10000, other.data(), 20, kSwapOnly);
    EXPECT_EQ(beeps.Count(), 0);
    EncodeRecord(StoredDocument::kGroupe, kPref, 1041, other.data(), 8, kSwapOnly);
    EXPECT_EQ(beeps.Count(), 0);
    EncodeRecord(StoredDocument::kCompte, kPref, 1003, other.data(), 20, kSwapOnly);
    EXPECT_EQ(beeps.Count(), 1);
    EXPECT_EQ(other, before);
    // The default returns before it looks at the id.
    EncodeRecord(StoredDocument::kCompte, kPref, 1003, other.data(), 20, PlatformEncoding{});
    EXPECT_EQ(beeps.Count(), 1);
}

TEST(RecordEncodings, TextListConvertsAtMostFiveTexts)
{
    for (int16_t count : {int16_t(7), int16_t(-1)}) {
        // The 16 bytes behind the record make a write past its end visible instead of corrupting
        // the heap.
        Bytes bytes(2310 + 16, 0x20);
        // The texts start at 516, one every 256 bytes, each with a length of 3.
        for (int offset = 516; offset < 2310; offset += 256)
            bytes[offset] = 3;
        // The count at 514 comes from the record and cannot be relied on: 7 is more than the five
        // texts converted, and -1 must convert none.
        std::memcpy(bytes.data() + 514, &count, 2);
        bytes[2310] = 0x77; // past the record
        EncodeRecord(StoredDocument::kCompte, kPref, 904, bytes.data(), 2310, {1, 4, 2});
        EXPECT_EQ(bytes[2310], 0x77);
        // UTF-16 doubles the length from 3 to 6. The fifth text, at 516 + 4 * 256 = 1540, is the
        // last one within the limit.
        EXPECT_EQ(bytes[516], count > 0 ? 6 : 3);
        EXPECT_EQ(bytes[516 + 4 * 256], count > 0 ? 6 : 3);
    }
}

TEST(RecordEncodings, BadRecordsRaiseCode8AndStayUnchanged)
{
    // Returns the code raised, or 0 when the decoding succeeds. The bytes come by value, so each
    // call works on its own copy, and the comparison runs only after an error, when nothing may
    // have been half converted.
    auto code = [](StoredDocument document, const char(&type)[5], Bytes bytes,
                   const PlatformEncoding& encoding) {
        const Bytes original = bytes;
        try {
            DecodeRecord(document, FourCharLo(type), 0, bytes.data(), int32_t(bytes.size()), encoding);
        } catch (const CPErrorCode& error) {
            EXPECT_EQ(bytes, original);
            return error.code;
        }
        return 0;
    };
    EXPECT_EQ(code(StoredDocument::kCompte, "CATE", Bytes(37, 1), kSwapOnly), 8);
    // A Poste (22) with a count of 3 but two budget items (16 each).
    Bytes poste(22 + 2 + 32, 0);
    poste[22] = 3;
    // Byte order 0 does not swap, so the count is read as it stands. Epoch 1 differs from the
    // default, which makes the record go through the check at all.
    EXPECT_EQ(code(StoredDocument::kGroupe, "PBDG", poste, {0, 2, 1}), 8);
    poste[22] = 0;
    poste[23] = 3; // the count in the reverse order
    // Decoding must turn the count before it uses it: the bytes 0, 3 then read as 3, which would
    // need 48 bytes of items where there are 32.
    EXPECT_EQ(code(StoredDocument::kGroupe, "PBDG", poste, kSwapOnly), 8);
    poste[23] = 2;
    // With the count at 2 the sizes agree, 22 + 2 + 2 * 16 = 56, and the same record is accepted.
    EXPECT_EQ(code(StoredDocument::kGroupe, "PBDG", poste, kSwapOnly), 0);
    // A count width of 3.
    EXPECT_EQ(code(StoredDocument::kGroupe, "PBDG", Bytes(22 + 3 + 16, 0), kSwapOnly), 8);
    // Unknown descriptor values convert nothing.
    EXPECT_EQ(code(StoredDocument::kCompte, "GNRT", Bytes(266, 4), {1, 9, 9}), 0);
}

TEST(RecordEncodings, SynchroCompteSwapsOnlyItsId)
{
    VRLDazodoSynchroGroupeCompte compte;
    // The two bytes differ, so the swap shows. The id takes the first two bytes of the record.
    compte.compteId = 0x0102;
    compte.name[0] = 1;
    compte.name[1] = 0xE9;
    const Bytes original = BytesOf(compte);
    Encode(compte, kSwapOnly);
    Bytes expected = original;
    std::swap(expected[0], expected[1]);
    EXPECT_EQ(BytesOf(compte), expected);
    Decode(compte, kSwapOnly);
    EXPECT_EQ(BytesOf(compte), original);
    // The name follows the text encoding, not the byte order: é goes from 0xE9 to its Mac Roman
    // byte 0x8E.
    Encode(compte, {1, 1, 2});
    EXPECT_EQ(compte.name[1], 0x8E);

    VRLDazodoSynchroGroupeHeader header;
    const Bytes head = BytesOf(header);
    Encode(header, kSwapOnly);
    EXPECT_EQ(BytesOf(header), head);
}

TEST(RecordEncodings, UnknownDescriptorValuesConvertNothing)
{
    // A payment mode whose texts claim more than their fields hold, and a date.
    Bytes mode(98, 0xF0);
    // Both descriptors differ from the default, so the conversion does not stop at its first
    // check. The first has an unknown text encoding and epoch; the second has a byte order that
    // does not swap and an unknown epoch.
    for (const PlatformEncoding& encoding : {PlatformEncoding{1, 9, 9}, PlatformEncoding{0, 2, 0}}) {
        Bytes bytes = mode;
        EncodeRecord(StoredDocument::kCompte, FourCharLo("MODE"), 0, bytes.data(), 98, encoding);
        DecodeRecord(StoredDocument::kCompte, FourCharLo("MODE"), 0, bytes.data(), 98, encoding);
        EXPECT_EQ(bytes, mode);
    }
}
