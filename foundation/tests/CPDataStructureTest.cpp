/*
 * Checks how a description built from a table of fields reads and writes packed records. The same
 * sample record goes through three forms: text for one field, a stream of coded and typed values,
 * and a record with its bytes or texts converted. TableDescription supplies the offsets, sizes and
 * types, and the base class does the conversions from them. Many tests compare whole records byte
 * by byte, so a write outside the intended field is noticed. Tests that freeze today's date rely
 * on TearDown to release it.
 */
#include "foundation/CPDataStructure.h"

#include "foundation/CPErrorCode.h"
#include "foundation/CPHandleStream.h"
#include "foundation/DateFunctions.h"
#include "foundation/Str255.h"
#include "port/sys/Clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <span>
#include <vector>

namespace {

#pragma pack(push, 1)
// Packed, so the fields follow each other without gaps and some are not aligned. The checks write
// +mRecord.small and the like to compare a copy, since a reference may not bind to an unaligned
// field.
struct SampleRecord {
    double amount;
    int16_t category;
    int32_t date;
    int32_t count;
    int16_t small;
    int8_t kind;
    uint8_t flag;
    uint8_t letter;
    uint8_t label[8];
    int32_t color[3];
    uint32_t tag;
};
#pragma pack(pop)
// 8 + 2 + 4 + 4 + 2 + 1 + 1 + 1 is 23, where the label starts; 8 bytes of label and 12 of colour
// lead to the tag at 43, and its 4 bytes end at 47.
static_assert(sizeof(SampleRecord) == 47);
static_assert(offsetof(SampleRecord, label) == 23);
static_assert(offsetof(SampleRecord, tag) == 43);

struct FieldDef {
    FourCharCode code;
    FourCharCode type;
    int16_t offset;
    int16_t size;
    const char* name;
};

// Field numbers start at 1 and must keep the order of kSampleFields, since a field is looked up at
// its number minus one.
enum SampleField : int16_t {
    kAmount = 1,
    kCategory,
    kDate,
    kCount,
    kSmall,
    kKind,
    kFlag,
    kLetter,
    kLabel,
    kColor,
    kTag
};

// The size is the room in the record, not in the stream. For the label it includes the length
// byte, so 8 bytes hold 7 characters.
const std::vector<FieldDef> kSampleFields = {
    {FourCharHi("mont"), kFieldTypeNumber, offsetof(SampleRecord, amount), 8, "Montant"},
    {FourCharHi("cat "), kFieldTypeResourceId, offsetof(SampleRecord, category), 2, "Catégorie"},
    {FourCharHi("date"), kFieldTypeDate, offsetof(SampleRecord, date), 4, "Date"},
    {FourCharHi("nomb"), kFieldTypeLong, offsetof(SampleRecord, count), 4, "Nombre"},
    {FourCharHi("petn"), kFieldTypeShort, offsetof(SampleRecord, small), 2, "Petit"},
    {FourCharHi("genr"), kFieldTypeEnum, offsetof(SampleRecord, kind), 1, "Genre"},
    {FourCharHi("poin"), kFieldTypeBool, offsetof(SampleRecord, flag), 1, "Pointé"},
    {FourCharHi("lett"), kFieldTypeChar, offsetof(SampleRecord, letter), 1, "Lettre"},
    {FourCharHi("libl"), kFieldTypePString, offsetof(SampleRecord, label), 8, "Libellé"},
    {FourCharHi("coul"), kFieldTypeColor, offsetof(SampleRecord, color), 12, "Couleur"},
    {FourCharHi("tag "), kFieldTypeCode, offsetof(SampleRecord, tag), 4, "Code"},
};

// A concrete description driven by a table of fields, as the application's descriptions are.
class TableDescription : public CPDataStructure {
public:
    // The base is built before mFields, so the size is read while the vector still has its
    // content.
    explicit TableDescription(std::vector<FieldDef> fields)
        : CPDataStructure(int16_t(fields.size())), mFields(std::move(fields))
    {
    }

    Str255& GetFieldName(int16_t index, Str255& name) const override
    {
        // Numbers outside the table fall back to the base, which answers with an empty name.
        if (!Known(index))
            return CPDataStructure::GetFieldName(index, name);
        name = Str255::FromUtf8(mFields[index - 1].name);
        return name;
    }

    void GetFieldInfo(int16_t index, FourCharCode& code, FourCharCode& type, int16_t& offset,
                      int16_t& size) const override
    {
        if (!Known(index))
            return CPDataStructure::GetFieldInfo(index, code, type, offset, size);
        const FieldDef& f = mFields[index - 1];
        code = f.code;
        type = f.type;
        offset = f.offset;
        size = f.size;
    }

private:
    // Zero and negative numbers are refused as well as those past the end, so index - 1 stays
    // within the vector.
    bool Known(int16_t index) const { return index >= 1 && index <= int16_t(mFields.size()); }

    std::vector<FieldDef> mFields;
};

// The values make mistakes visible: 300 needs two bytes, -70000 needs more than two, and -1 in a
// byte shows whether the sign is kept.
SampleRecord MakeSample()
{
    // Starts from zeros so that the unused end of the label has known content when records are
    // compared as bytes.
    SampleRecord r{};
    r.amount = 1234.5;
    r.category = 7;
    r.date = MakeDate(5, 3, 2024);
    r.count = -70000;
    r.small = 300;
    r.kind = -1;
    r.flag = 1;
    r.letter = 'x';
    r.label[0] = 3;
    std::memcpy(r.label + 1, "abc", 3);
    r.color[0] = 0x01020304;
    r.color[1] = 5;
    r.color[2] = -6;
    r.tag = FourCharHi("EUR ");
    return r;
}

std::string TextOf(const CPDataStructure& d, const SampleRecord& r, int16_t index)
{
    Str255 text;
    return d.GetFieldText(&r, index, text).ToUtf8();
}

// Leaves the stream at its start, so a caller can read a record from it straight away.
std::vector<uint8_t> StreamBytes(CPHandleStream& stream)
{
    std::vector<uint8_t> bytes(stream.GetLength());
    stream.Seek(0, kSeekFromStart);
    stream.ReadBytes(bytes.data(), int32_t(bytes.size()));
    stream.Seek(0, kSeekFromStart);
    return bytes;
}

// The old content is dropped first, so a shorter copy is not followed by bytes of the previous
// one.
void LoadStream(CPHandleStream& stream, std::span<const uint8_t> bytes)
{
    stream.SetLength(0);
    stream.WriteBytes(bytes.data(), int32_t(bytes.size()));
    stream.Seek(0, kSeekFromStart);
}

// Comparing raw memory is exact here because the packed record has no padding of undefined
// content.
bool SameBytes(const SampleRecord& a, const SampleRecord& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

class DataStructureTest : public ::testing::Test {
protected:
    // Gives the real clock back after every test, so a frozen day cannot reach the next one.
    void TearDown() override { port::SetFrozenLocalTime(std::nullopt); }

    void FreezeToday(uint16_t day, uint16_t month, uint16_t year)
    {
        // Noon keeps the frozen time well away from both ends of the day.
        port::SetFrozenLocalTime(DateToSeconds(MakeDate(day, month, year)) + 12 * 3600);
    }

    // The text is a local copy because SetFieldFromText may rewrite it. Tests that look at the
    // rewritten text call the description themselves.
    void StoreText(int16_t index, const char* text)
    {
        Str255 t = Str255::FromUtf8(text);
        mDescription.SetFieldFromText(&mRecord, index, t);
    }

    TableDescription mDescription{kSampleFields};
    SampleRecord mRecord = MakeSample();
};

TEST_F(DataStructureTest, FieldTextFollowsTheFieldType)
{
    // Colours and codes have no text form, and the unknown number 99 is answered the same way,
    // with an empty text.
    const struct {
        int16_t index;
        const char* text;
    } cases[] = {
        {kAmount, "1234,50"}, {kCategory, "7"}, {kDate, "05/03/24"}, {kCount, "-70000"},
        {kSmall, "300"},      {kKind, "-1"},    {kFlag, "Oui"},      {kLetter, "x"},
        {kLabel, "abc"},      {kColor, ""},     {kTag, ""},          {99, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextOf(mDescription, mRecord, c.index), c.text) << "field " << c.index;

    mRecord.amount = -3;
    // Zero stands for no date, so its text is empty and not a day.
    mRecord.date = 0;
    mRecord.flag = 0;
    EXPECT_EQ(TextOf(mDescription, mRecord, kAmount), "-3,00");
    EXPECT_EQ(TextOf(mDescription, mRecord, kDate), "");
    EXPECT_EQ(TextOf(mDescription, mRecord, kFlag), "Non");
}

TEST_F(DataStructureTest, TextIsReadByTheFieldType)
{
    StoreText(kAmount, "12.5");
    EXPECT_EQ(+mRecord.amount, 12.5);
    // A space may group the digits and the comma is a decimal mark, as the point is in the case
    // above.
    StoreText(kAmount, "-1 234,56");
    EXPECT_EQ(+mRecord.amount, -1234.56);
    StoreText(kCategory, "12");
    EXPECT_EQ(+mRecord.category, 12);
    // Decimals that are all zero are accepted for a whole number; "2,50" is refused in a later
    // test.
    StoreText(kSmall, "2,00");
    EXPECT_EQ(+mRecord.small, 2);
    StoreText(kSmall, "");
    EXPECT_EQ(+mRecord.small, 0);
    StoreText(kCount, "-123456");
    EXPECT_EQ(+mRecord.count, -123456);
    // In a whole number the point before three digits groups thousands, whereas "12.5" in the
    // amount field has a decimal point.
    StoreText(kCount, "1.500");
    EXPECT_EQ(+mRecord.count, 1500);
    // 127 and -128 are the ends of the signed byte that holds this field.
    StoreText(kKind, "127");
    EXPECT_EQ(+mRecord.kind, 127);
    StoreText(kKind, "-128");
    EXPECT_EQ(+mRecord.kind, -128);
    StoreText(kKind, "-1");
    EXPECT_EQ(+mRecord.kind, -1);
    // A character field takes the first character and ignores the rest; an empty text stores zero.
    StoreText(kLetter, "yes");
    EXPECT_EQ(+mRecord.letter, 'y');
    StoreText(kLetter, "");
    EXPECT_EQ(+mRecord.letter, 0);
    StoreText(kDate, "");
    EXPECT_EQ(+mRecord.date, 0);
    StoreText(kDate, "31/12/37");
    EXPECT_EQ(+mRecord.date, MakeDate(31, 12, 2037));
}

TEST_F(DataStructureTest, OnlyTheExactNoReadsAsFalse)
{
    const struct {
        const char* text;
        uint8_t flag;
    } cases[] = {{"Non", 0}, {"", 0}, {"non", 1}, {"NON", 1}, {"oui", 1}, {"Oui", 1}, {"0", 1}};
    for (const auto& c : cases) {
        // 7 is neither possible result, so the check fails if nothing is written.
        mRecord.flag = 7;
        StoreText(kFlag, c.text);
        EXPECT_EQ(+mRecord.flag, c.flag) << c.text;
    }
    // The written text reads back to the same value.
    for (uint8_t flag : {0, 1}) {
        mRecord.flag = flag;
        Str255 text;
        mDescription.GetFieldText(&mRecord, kFlag, text);
        mRecord.flag = 9;
        mDescription.SetFieldFromText(&mRecord, kFlag, text);
        EXPECT_EQ(+mRecord.flag, flag);
    }
}

TEST_F(DataStructureTest, UnreadableNumberWholeNumberOrDateRaisesNineAndKeepsTheRecord)
{
    // The record is not reset between the cases, since each refused text must leave it as it was.
    const SampleRecord before = mRecord;
    // A whole number is read as typed, never digit by digit ("2,50" is not 250, "a1b2" not 12), and
    // never wraps in its field (an enumerated field is a signed byte: "255" is not -1); a date is one whole
    // date ("14/127/26" is not 14/12/2007).
    for (const auto& [index, text] :
         {std::pair{kAmount, "1O"}, std::pair{kAmount, "12 €"}, std::pair{kDate, "32/1/2020"},
          std::pair{kDate, "29/02/2023"}, std::pair{kDate, "14/127/26"}, std::pair{kCategory, "a1b2"},
          std::pair{kSmall, "2,50"}, std::pair{kSmall, "70000"}, std::pair{kSmall, "1e3"},
          std::pair{kSmall, "-"}, std::pair{kCount, "12,50 e"}, std::pair{kCount, "1 234,56"},
          std::pair{kKind, "300"}, std::pair{kKind, "128"}, std::pair{kKind, "255"},
          std::pair{kKind, "-129"}}) {
        // The exception is caught by hand because its code is checked too, not only its type.
        try {
            StoreText(index, text);
            ADD_FAILURE() << text << " was accepted";
        } catch (const CPErrorCode& e) {
            EXPECT_EQ(e.code, kErrBadFieldText) << text;
        }
        EXPECT_TRUE(SameBytes(mRecord, before)) << text;
    }
}

TEST_F(DataStructureTest, UnknownTypeEmptiesTheTextAndKeepsTheRecord)
{
    const SampleRecord before = mRecord;
    // The text starts with content so that emptying it can be seen.
    Str255 text = Str255::FromUtf8("1 2 3");
    mDescription.SetFieldFromText(&mRecord, kColor, text);
    EXPECT_EQ(text.GetLength(), 0);
    EXPECT_TRUE(SameBytes(mRecord, before));
}

TEST_F(DataStructureTest, DateLettersAreFilledFromToday)
{
    // J and D stand for today's day, M for the month, A and Y for the year, while E and F give the
    // last day of the month. Today's day is cut to the month: on 31 January 2024 "D/2/A" would be
    // 31 February and becomes 29/2/2024.
    const struct {
        uint16_t day, month, year; // today
        const char* typed;
        const char* filled;
        int32_t date;
    } cases[] = {
        {15, 3, 2024, "J/M/A", "15/3/2024", MakeDate(15, 3, 2024)},
        {15, 3, 2024, "F/2/A", "29/2/2024", MakeDate(29, 2, 2024)},
        {15, 3, 2023, "F/2/A", "28/2/2023", MakeDate(28, 2, 2023)},
        {15, 3, 2024, "1/M/A", "1/3/2024", MakeDate(1, 3, 2024)},
        {15, 4, 2024, "E/M/Y", "30/4/2024", MakeDate(30, 4, 2024)},
        {31, 1, 2024, "D/2/A", "29/2/2024", MakeDate(29, 2, 2024)},
    };
    for (const auto& c : cases) {
        FreezeToday(c.day, c.month, c.year);
        // Kept in a variable because the call writes the completed date back into it.
        Str255 text = Str255::FromUtf8(c.typed);
        mDescription.SetFieldFromText(&mRecord, kDate, text);
        EXPECT_EQ(text.ToUtf8(), c.filled) << c.typed;
        EXPECT_EQ(+mRecord.date, c.date) << c.typed;
    }
}

TEST_F(DataStructureTest, LongTextIsCutToTheStringField)
{
    // Ten characters meet a field of 8 bytes; one is the length, so 7 characters stay.
    StoreText(kLabel, "abcdefghij");
    EXPECT_EQ(+mRecord.label[0], 7);
    EXPECT_EQ(TextOf(mDescription, mRecord, kLabel), "abcdefg");
    // The colour starts right behind the label, so it is the first to suffer from a write that is
    // too long.
    EXPECT_EQ(+mRecord.color[0], 0x01020304) << "the next field was overwritten";

    // A damaged length byte is not believed past the field.
    mRecord.label[0] = 200;
    EXPECT_EQ(TextOf(mDescription, mRecord, kLabel), "abcdefg");
}

TEST_F(DataStructureTest, FieldsAreFoundByExactNameOrCode)
{
    int16_t index = -5;
    EXPECT_TRUE(mDescription.FindFieldByName(Str255::FromUtf8("Libellé"), index));
    EXPECT_EQ(index, kLabel);
    EXPECT_TRUE(mDescription.FindFieldByCode(FourCharHi("date"), index));
    EXPECT_EQ(index, kDate);

    // A value that is no field number shows that a failed search leaves the index alone.
    index = -5;
    EXPECT_FALSE(mDescription.FindFieldByName(Str255::FromUtf8("libellé"), index));
    EXPECT_FALSE(mDescription.FindFieldByName(Str255::FromUtf8("Libelle"), index));
    // FourCharLo packs the same letters in the other order, so the result is a different code.
    EXPECT_FALSE(mDescription.FindFieldByCode(FourCharLo("date"), index));
    EXPECT_EQ(index, -5);
}

TEST_F(DataStructureTest, BaseAnswersUnknownForEveryField)
{
    CPDataStructure base(3);
    FourCharCode code = 0, type = 0;
    // Both start at 9 so that the zeros checked below must have been written by the call.
    int16_t offset = 9, size = 9;
    base.GetFieldInfo(2, code, type, offset, size);
    EXPECT_EQ(code, 0x3F3F3F3Fu);
    EXPECT_EQ(type, 0x3F3F3F3Fu);
    EXPECT_EQ(offset, 0);
    EXPECT_EQ(size, 0);
    Str255 name = Str255::FromUtf8("x");
    EXPECT_EQ(base.GetFieldName(1, name).GetLength(), 0);
    EXPECT_EQ(base.GetFieldCount(), 3);
}

TEST_F(DataStructureTest, RecordStreamRoundTrips)
{
    CPHandleStream stream(true, true);
    mDescription.WriteRecord(&mRecord, stream, false, false);
    // count, then per field code and type, then the values of the nine known types.
    EXPECT_EQ(stream.GetLength(), 4 + 11 * 8 + (8 + 2 + 4 + 4 + 2 + 2 + 1 + 1 + 4));

    SampleRecord copy{};
    stream.Seek(0, kSeekFromStart);
    mDescription.ReadRecord(stream, &copy, false, false);
    // The two fields without a value still have a code and a type in the stream, and these must be
    // read past as well.
    EXPECT_EQ(stream.GetPos(), stream.GetLength());
    SampleRecord expected = mRecord;
    std::memset(expected.color, 0, sizeof expected.color); // colours and codes carry no value
    expected.tag = 0;
    EXPECT_TRUE(SameBytes(copy, expected));
}

TEST_F(DataStructureTest, ReadingMatchesFieldsByCodeAndType)
{
    // The writer knows an extra field and gives 'petn' another type.
    std::vector<FieldDef> writerFields = kSampleFields;
    // Done before the insertion, which moves every field up by one. The stream now holds 4 bytes
    // for 'petn', and a reader expecting 2 must skip all 4 to stay in step.
    writerFields[kSmall - 1].type = kFieldTypeLong;
    writerFields.insert(writerFields.begin(),
                        {FourCharHi("xtra"), kFieldTypeLong, offsetof(SampleRecord, count), 4, "Extra"});
    TableDescription writer(writerFields);
    CPHandleStream stream(true, true);
    SampleRecord source = mRecord;
    // The extra field shares the offset of the count, so 42 is written twice; the reader drops the
    // first and takes the second by its code.
    source.count = 42;
    writer.WriteRecord(&source, stream, false, false);

    // The reader has no letter field: the stream's letter is dropped and the record keeps its own.
    std::vector<FieldDef> readerFields = kSampleFields;
    readerFields.erase(readerFields.begin() + (kLetter - 1));
    TableDescription reader(readerFields);
    SampleRecord target{};
    // Marks for the two fields that must not be touched: one differs in type, the other is unknown
    // to the reader.
    target.small = 11;
    target.letter = 'q';
    stream.Seek(0, kSeekFromStart);
    reader.ReadRecord(stream, &target, false, false);

    EXPECT_EQ(+target.count, 42);
    EXPECT_EQ(+target.small, 11);
    EXPECT_EQ(+target.letter, 'q');
    EXPECT_EQ(+target.amount, 1234.5);
    EXPECT_EQ(stream.GetPos(), stream.GetLength());
}

TEST_F(DataStructureTest, MacFormIsBigEndianWithMacTexts)
{
    std::vector<FieldDef> fields = {kSampleFields[kSmall - 1], kSampleFields[kLetter - 1],
                                    kSampleFields[kLabel - 1], kSampleFields[kKind - 1]};
    TableDescription d(fields);
    SampleRecord r{};
    // Two different bytes, so a wrong order shows in the expected stream.
    r.small = 0x0102;
    r.letter = 0xE9; // é
    r.kind = -2;
    const Str255 label = Str255::FromUtf8("été");
    // Copies the length byte and three characters, since each accented letter is one byte in this
    // form.
    std::memcpy(r.label, label.GetPtr(), 4);

    CPHandleStream stream(true, true);
    d.WriteRecord(&r, stream, true, true);
    const std::vector<uint8_t> expected = {
        0,    0,   0,   4,                                   // count, big-endian
        'n',  't', 'e', 'p', 's', 'h', 'r', 't', 0x01, 0x02, // code as a value, type as read
        't',  't', 'e', 'l', 'c', 'h', 'a', 'r', 0x8E,       //
        'l',  'b', 'i', 'l', 'p', 's', 't', 'r', 3,    0x8E, 't',
        0x8E, 'r', 'n', 'e', 'g', 'e', 'n', 'u', 'm',  0xFF, 0xFE, // enum sign-extended to int16
    };
    EXPECT_EQ(StreamBytes(stream), expected);

    SampleRecord back{};
    // No seek is needed, because StreamBytes has rewound the stream.
    d.ReadRecord(stream, &back, true, false);
    EXPECT_TRUE(SameBytes(back, r));
}

TEST_F(DataStructureTest, DamagedRecordStreamRaisesAndChangesNothing)
{
    CPHandleStream stream(true, true);
    mDescription.WriteRecord(&mRecord, stream, false, false);
    const std::vector<uint8_t> whole = StreamBytes(stream);

    std::vector<std::vector<uint8_t>> damaged;
    // The whole stream has 120 bytes. The cuts end inside the count, right after the second field,
    // inside the code of the last field and one byte before the end of its type.
    for (size_t cut : {size_t(2), size_t(30), whole.size() - 6, whole.size() - 1})
        damaged.emplace_back(whole.begin(), whole.begin() + cut);
    std::vector<uint8_t> hugeCount = whole;
    // Byte 3 is the highest of the count when the low byte comes first, so 11 becomes 0x7F00000B
    // fields.
    hugeCount[3] = 0x7F;
    damaged.push_back(hugeCount);
    std::vector<uint8_t> longText = whole;
    const uint8_t stringType[] = {'p', 's', 't', 'r'};
    const auto typeAt = std::search(whole.begin(), whole.end(), std::begin(stringType), std::end(stringType));
    // The value follows the 4 letters of the type, and a string value begins with its length byte.
    const size_t labelLength = size_t(typeAt - whole.begin()) + 4;
    ASSERT_EQ(longText[labelLength], 3);
    longText[labelLength] = 250;
    damaged.push_back(longText);

    for (const auto& bytes : damaged) {
        LoadStream(stream, bytes);
        SampleRecord target{};
        try {
            mDescription.ReadRecord(stream, &target, false, false);
            ADD_FAILURE() << "a stream of " << bytes.size() << " bytes was read";
        } catch (const CPErrorCode& e) {
            EXPECT_EQ(e.code, kErrBadCountedBlock);
        }
        // Even damage in the last byte must leave the record empty, so the fields read before it
        // may not show up in the target.
        EXPECT_TRUE(SameBytes(target, SampleRecord{})) << bytes.size();
        // The position returns to where reading began.
        EXPECT_EQ(stream.GetPos(), 0);
    }
}

TEST_F(DataStructureTest, ByteOrderReversesOnlyNumbersStoredAsIntegers)
{
    SampleRecord r = mRecord;
    mDescription.SwapRecordBytes(&r);
    // 300 is 0x012C, and with its two bytes exchanged 0x2C01.
    EXPECT_EQ(+r.small, 0x2C01);
    EXPECT_EQ(+r.category, 0x0700);
    // Each of the three colour values is reversed by itself, not the 12 bytes as one block.
    EXPECT_EQ(uint32_t(r.color[0]), 0x04030201u);
    EXPECT_EQ(+r.amount, +mRecord.amount);
    EXPECT_EQ(+r.tag, +mRecord.tag);
    EXPECT_EQ(+r.kind, +mRecord.kind);
    EXPECT_EQ(std::memcmp(r.label, mRecord.label, sizeof r.label), 0);
    // Reversing twice gives the first order back, so this call undoes the one above.
    mDescription.ConvertRecordByteOrder(&r);
    EXPECT_TRUE(SameBytes(r, mRecord));
}

TEST_F(DataStructureTest, MacRecordConversionTurnsTextsAndStaysInTheField)
{
    SampleRecord r = mRecord;
    // "été\rabc" in Mac form: its Windows form "été\r\nabc" is one character too long.
    const uint8_t mac[] = {7, 0x8E, 't', 0x8E, '\r', 'a', 'b', 'c'};
    std::memcpy(r.label, mac, sizeof mac);

    mDescription.ConvertRecordFromMac(&r);
    EXPECT_EQ(+r.small, 0x2C01);
    // The line end grows from one byte to two, which makes 8 characters for 7 places, and the "c"
    // is lost.
    const uint8_t win[] = {7, 0xE9, 't', 0xE9, '\r', '\n', 'a', 'b'};
    EXPECT_EQ(std::memcmp(r.label, win, sizeof win), 0);

    mDescription.ConvertRecordToMac(&r);
    EXPECT_EQ(+r.small, +mRecord.small);
    // The line end shrinks again, leaving 6 characters. The freed last byte is zero and the "c"
    // does not come back, so the two conversions do not restore a text that was cut.
    const uint8_t backToMac[] = {6, 0x8E, 't', 0x8E, '\r', 'a', 'b', 0};
    EXPECT_EQ(std::memcmp(r.label, backToMac, sizeof backToMac), 0);
}

} // namespace
