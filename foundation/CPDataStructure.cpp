/*
 * Moves the fields of a record between its flat memory image, text and a tagged record stream.
 * GetFieldInfo drives nearly all of it: the type selects the conversion, while offset and size
 * locate the bytes that GetFieldValue and SetFieldValue copy through a FieldBuffer. Field indexes
 * run from 1 to GetFieldCount. The stream form carries a code and a type with each field, so
 * ReadRecord can match fields by identity and not by place. The Mac conversions work on the image
 * itself, first the byte order and then the texts.
 */
#include "foundation/CPDataStructure.h"

#include "foundation/AmountTexts.h"
#include "foundation/CPErrorCode.h"
#include "foundation/CPResourceSet.h"
#include "foundation/CPStream.h"
#include "foundation/DateFunctions.h"
#include "foundation/MacWinText.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/StoredFormatReaders.h"
#include "foundation/Str255.h"
#include "port/sys/Collation.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int kStreamFieldHeaderSize = 8; // code and type of a field in the record stream

// Everything GetFieldInfo tells about one field.
struct FieldInfo {
    FourCharCode code = kFieldUnknown;
    FourCharCode type = kFieldUnknown;
    int16_t offset = 0;
    int16_t size = 0;
};

FieldInfo InfoOf(const CPDataStructure& description, int16_t index)
{
    FieldInfo info;
    description.GetFieldInfo(index, info.code, info.type, info.offset, info.size);
    return info;
}

// A 'pstr' field holds at most size - 1 characters behind its length byte; a stored length byte
// that claims more is not believed.
int MaxPStringLength(int16_t size)
{
    // A size of 32 gives 31 characters, a size of 0 is clamped from -1 to 0, and a very large size
    // stops at what one length byte can count.
    return std::clamp<int>(size - 1, 0, kPStringMax);
}

Str255 PStringOfField(const FieldBuffer& buffer, int16_t size)
{
    const int length = std::min<int>(buffer.Data()[0], MaxPStringLength(size));
    return Str255::FromBytes({reinterpret_cast<const char*>(buffer.Data() + 1), size_t(length)});
}

// Writes the text into the field's bytes, cut to what the field holds; the rest is cleared.
void PutPStringInField(FieldBuffer& buffer, int16_t size, const Str255& text)
{
    const int length = std::min<int>(text.GetLength(), MaxPStringLength(size));
    // Clearing first leaves no tail of a longer old text behind a shorter new one. One byte is
    // cleared even for size 0, so the buffer must hold at least one.
    std::memset(buffer.Data(), 0, std::max<int16_t>(size, 1));
    if (size <= 0)
        return;
    buffer.Data()[0] = uint8_t(length);
    std::memcpy(buffer.Data() + 1, text.View().data(), length);
}

uint16_t Swap16(uint16_t v)
{
    // The shift works on a promoted int, and the cast drops the bits above 16: 0x1234 becomes
    // 0x3412.
    return uint16_t((v >> 8) | (v << 8));
}

uint32_t Swap32(uint32_t v)
{
    return (v >> 24) | ((v >> 8) & 0x0000FF00u) | ((v << 8) & 0x00FF0000u) | (v << 24);
}

void Reverse16(uint8_t* p)
{
    // Works on bytes in place, so the pointer needs no 16-bit alignment.
    std::swap(p[0], p[1]);
}

void Reverse32(uint8_t* p)
{
    std::swap(p[0], p[3]);
    std::swap(p[1], p[2]);
}

void ConvertText(Str255& text, bool toMac)
{
    if (toMac)
        ConvertWinToMacText(text);
    else
        ConvertMacToWinText(text);
}

uint8_t ConvertChar(uint8_t c, bool toMac)
{
    return toMac ? WinToMacChar(c) : MacToWinChar(c);
}

// Position of the first occurrence of the upper-case letter, or 0.
int16_t FindLetter(const Str255& text, char letter)
{
    const size_t at = text.View().find(letter);
    // The view counts from 0 and Pascal strings from 1, hence the + 1, which also leaves 0 free to
    // mean "not found".
    return at == std::string_view::npos ? 0 : int16_t(at + 1);
}

void ReplaceAt(Str255& text, int16_t position, int32_t number)
{
    uint8_t digits[kPStringMax + 1];
    IntegerToPString(number, digits);
    // One letter makes way for one or more digits, so the text can grow and positions found
    // earlier to the right of this one become stale. FillDateLetters therefore searches anew after
    // each replacement.
    DeletePStringChar(text.GetPtr(), position);
    InsertPString(text.GetPtr(), position, digits);
}

// Fills in the letters of a typed date: M the current month, A (else Y) the current year, then
// F or E the last valid day from 31 down, J or D today's day (or the last day of a shorter month).
void FillDateLetters(Str255& text)
{
    // On 7 March 2024, "J/M/A" becomes "J/3/A", then "J/3/2024", then "7/3/2024". Month and year
    // must be filled before the day, because the trial of days below needs them to tell whether a
    // date exists.
    DateFields today;
    today.SetToday();

    if (const int16_t at = FindLetter(text, 'M'))
        ReplaceAt(text, at, today.month);
    int16_t yearAt = FindLetter(text, 'A');
    if (yearAt == 0)
        yearAt = FindLetter(text, 'Y');
    if (yearAt != 0)
        ReplaceAt(text, yearAt, today.year);

    int16_t dayAt = 0;
    int32_t day = 31;
    // The first letter of this list found in the text wins. F and E keep the starting day of 31,
    // while J and D start from today's day.
    for (const char letter : {'F', 'E', 'J', 'D'}) {
        dayAt = FindLetter(text, letter);
        if (dayAt != 0) {
            if (letter == 'J' || letter == 'D')
                day = today.day;
            break;
        }
    }
    if (dayAt == 0)
        return;

    // Each trial starts again from the pattern that still holds the letter; otherwise the second
    // trial would replace a digit of the first.
    const Str255 pattern = text;
    for (;; --day) {
        text = pattern;
        ReplaceAt(text, dayAt, day);
        int32_t date = 0;
        // "F/2/2023" fails with 31, 30 and 29 and stops at "28/2/2023". Day 1 ends the loop even
        // when no date reads, for instance because of a bad month, and leaves the verdict to the
        // caller's own parse.
        if (day <= 1 || PStringToWholeDate(text.GetPtr(), date))
            return;
    }
}

// Size of the value of a stored type in the record stream, beyond a 'pstr' length byte.
int32_t StreamValueSize(FourCharCode type)
{
    // WriteRecord and ReadRecord both rely on this table, so a new stored type needs a row here
    // and a case in each of them. An enum takes 2 bytes in the stream though its field value is a
    // single byte. A result of 0 means that the header stands alone with no value behind it.
    switch (type) {
    case kFieldTypeNumber:
        return 8;
    case kFieldTypeResourceId:
    case kFieldTypeShort:
    case kFieldTypeEnum:
        return 2;
    case kFieldTypeDate:
    case kFieldTypeLong:
        return 4;
    case kFieldTypeBool:
    case kFieldTypeChar:
    case kFieldTypePString:
        return 1;
    default:
        return 0;
    }
}

// Reads the record stream from a position while keeping every read inside the stream's data:
// a count or a length that runs past it is a damaged block.
class RecordStreamReader {
public:
    // The start position is taken at construction, so the reader must be made before the first
    // byte of the record is read.
    explicit RecordStreamReader(CPStream& stream) : mStream(stream), mStart(stream.GetPos()) {}

    void Need(int64_t bytes)
    {
        // The comparison is made in 64 bits against what is left of the stream. A negative need,
        // such as a count of -1 times 8, is refused as well.
        if (bytes < 0 || bytes > int64_t(mStream.GetLength()) - mStream.GetPos())
            Fail();
    }

    [[noreturn]] void Fail()
    {
        // Going back to the start of the record before throwing leaves the stream where the caller
        // had it.
        mStream.Seek(mStart, kSeekFromStart);
        ThrowErrorCode(kErrBadCountedBlock);
    }

    CPStream& Stream() { return mStream; }

private:
    CPStream& mStream;
    int32_t mStart;
};

// One field value read from the record stream, waiting to be stored.
struct PendingValue {
    int16_t index;
    FieldBuffer value;
};

// A whole-number field's text, as a person types it; a text that does not read raises code 9.
int32_t WholeFieldText(const Str255& text, int64_t low, int64_t high)
{
    // The bounds go into the reading itself, because SetWholeFieldValue later narrows the number
    // without a check.
    const TypedWholeNumber number = ReadTypedWholeNumber(text.View(), low, high);
    if (!number.IsRead())
        ThrowErrorCode(kErrBadFieldText);
    return number.value;
}

} // namespace

void TransferDateText(int32_t date, Str255& text)
{
    // Two digits only where every reader of these texts reads them back as the same year: a year
    // its two digits give back (DateToPString), and not 2050-2086, which files written before
    // the window's two-digit years held as 1950-1986.
    DateToPString(date, text.GetPtr());
    // Date 0 is given the year 2000 so that it takes the early return and keeps the text
    // DateToPString made for it. A date in 2049 also keeps that text, while 1 February 2060 is
    // rewritten as "01/02/2060".
    const int16_t year = date == 0 ? 2000 : GetYearOfDate(date);
    if (year < 2050)
        return;
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d", GetDayOfMonth(date), GetMonthOfDate(date), year);
    text = Str255::FromBytes(buffer);
}

CPDataStructure::CPDataStructure(int16_t fieldCount) : mFieldCount(fieldCount) {}

int16_t CPDataStructure::GetFieldCount() const
{
    return mFieldCount;
}

Str255& CPDataStructure::GetFieldName(int16_t, Str255& name) const
{
    name.InitEmpty();
    return name;
}

void CPDataStructure::GetFieldInfo(int16_t, FourCharCode& code, FourCharCode& type, int16_t& offset,
                                   int16_t& size) const
{
    // This is the description of an unknown field: with size 0, GetFieldValue and SetFieldValue
    // copy nothing.
    code = kFieldUnknown;
    type = kFieldUnknown;
    offset = 0;
    size = 0;
}

void CPDataStructure::GetFieldValue(const void* record, int16_t index, void* value) const
{
    // The value must have room for info.size bytes, and it stays untouched when the field has no
    // bytes in the image. Copying bytewise lets a field lie at any offset, aligned or not.
    const FieldInfo info = InfoOf(*this, index);
    // A field outside the record image has no bytes to copy here.
    if (info.offset < 0 || info.size <= 0)
        return;
    std::memcpy(value, static_cast<const uint8_t*>(record) + info.offset, info.size);
}

void CPDataStructure::SetFieldValue(void* record, int16_t index, const void* value) const
{
    const FieldInfo info = InfoOf(*this, index);
    if (info.offset < 0 || info.size <= 0)
        return;
    // Exactly info.size bytes are read from value, so what the caller passes must be at least as
    // wide as the field is described.
    std::memcpy(static_cast<uint8_t*>(record) + info.offset, value, info.size);
}

Str255& CPDataStructure::GetFieldText(const void* record, int16_t index, Str255& text) const
{
    const FieldInfo info = InfoOf(*this, index);
    FieldBuffer value(info.size);
    GetFieldValue(record, index, value.Data());

    // Types without a case below, such as a colour, keep this empty text.
    text.InitEmpty();
    switch (info.type) {
    case kFieldTypeNumber:
        NumberToPString(value.Get<double>(), text.GetPtr(), 2, false);
        break;
    case kFieldTypeResourceId:
    case kFieldTypeShort:
        IntegerToPString(value.Get<int16_t>(), text.GetPtr());
        break;
    case kFieldTypeLong:
        IntegerToPString(value.Get<int32_t>(), text.GetPtr());
        break;
    case kFieldTypeEnum:
        // Read as a signed byte, in line with the limits in GetWholeFieldBounds: the byte 0xC8
        // shows as -56.
        IntegerToPString(value.Get<int8_t>(), text.GetPtr());
        break;
    case kFieldTypeDate:
        TransferDateText(value.Get<int32_t>(), text);
        break;
    case kFieldTypeBool:
        // Any byte other than 0 shows as yes, not just 1.
        text.InitFromStringTable(kFlagTextList, value.Get<uint8_t>() != 0 ? kFlagTextYes : kFlagTextNo);
        break;
    case kFieldTypeChar:
        text.InitFromChar(value.Get<uint8_t>());
        break;
    case kFieldTypePString:
        text = PStringOfField(value, info.size);
        break;
    default:
        break;
    }
    return text;
}

bool CPDataStructure::GetWholeFieldBounds(int16_t index, int64_t& low, int64_t& high) const
{
    // For types that are not whole numbers the answer is false and both bounds stay unset, so a
    // caller must look at the result or know the type.
    switch (InfoOf(*this, index).type) {
    case kFieldTypeShort:
    case kFieldTypeResourceId:
        low = INT16_MIN;
        high = INT16_MAX;
        return true;
    case kFieldTypeLong:
        low = INT32_MIN;
        high = INT32_MAX;
        return true;
    case kFieldTypeEnum:
        // Shown and exported as a signed byte: 200 would be kept, and read back, as -56.
        low = INT8_MIN;
        high = INT8_MAX;
        return true;
    default:
        return false;
    }
}

void CPDataStructure::SetWholeFieldValue(void* record, int16_t index, int32_t number) const
{
    // The number must already lie within GetWholeFieldBounds, since the casts cut it silently.
    // Each case passes a local of the type's own width, because SetFieldValue copies as many bytes
    // as the field's size says. The default case serves both short and resource id fields, so call
    // this for whole-number fields only.
    switch (InfoOf(*this, index).type) {
    case kFieldTypeLong:
        SetFieldValue(record, index, &number);
        break;
    case kFieldTypeEnum: {
        const auto byte = uint8_t(int8_t(number));
        SetFieldValue(record, index, &byte);
        break;
    }
    default: {
        const auto shortValue = int16_t(number);
        SetFieldValue(record, index, &shortValue);
        break;
    }
    }
}

Str255& CPDataStructure::SetFieldFromText(void* record, int16_t index, Str255& text) const
{
    // Every conversion that can fail throws before the record is written, so a text that does not
    // read leaves the field as it was.
    const FieldInfo info = InfoOf(*this, index);
    FieldBuffer value(info.size);

    switch (info.type) {
    case kFieldTypeNumber: {
        // The program's own texts (".XMD"): what a person imports is read by its import's survey.
        double number = 0;
        if (!stored::PStringToNumber(text.GetPtr(), number))
            ThrowErrorCode(kErrBadFieldText);
        value.Put(number);
        break;
    }
    case kFieldTypeResourceId:
    case kFieldTypeShort:
    case kFieldTypeLong:
    case kFieldTypeEnum: {
        int64_t low = 0, high = 0;
        // The result needs no test: the four types of this case are the ones GetWholeFieldBounds
        // answers for.
        GetWholeFieldBounds(index, low, high);
        SetWholeFieldValue(record, index, WholeFieldText(text, low, high));
        // Returns here because SetWholeFieldValue has already stored the number; the shared store
        // below would overwrite it with the unused buffer.
        return text;
    }
    case kFieldTypeBool: {
        const Str255 no = Str255::FromStringTable(kFlagTextList, kFlagTextNo);
        // Only an empty text or the "no" text gives 0; every other text, even a meaningless one,
        // stores 1.
        const bool isNo = text.GetLength() == 0 || port::EqualText(text.View(), no.View(), false);
        value.Put(uint8_t(isNo ? 0 : 1));
        break;
    }
    case kFieldTypeChar:
        value.Put(uint8_t(text.GetLength() > 0 ? text[1] : 0));
        break;
    case kFieldTypePString:
        PutPStringInField(value, info.size, text);
        break;
    case kFieldTypeDate: {
        // The letters are filled into the caller's own text, which therefore comes back showing
        // the date that was stored.
        FillDateLetters(text);
        int32_t date = 0;
        if (!PStringToWholeDate(text.GetPtr(), date))
            ThrowErrorCode(kErrBadFieldText);
        value.Put(date);
        break;
    }
    default:
        // A type that cannot be set from text leaves the record alone and answers with an emptied
        // text.
        text.InitEmpty();
        return text;
    }
    SetFieldValue(record, index, value.Data());
    return text;
}

bool CPDataStructure::CheckImportedText(int16_t, Str255&, Str255&) const
{
    return true;
}

Str255& CPDataStructure::GetResourceName(CPResourceSet& set, int16_t id, Str255& name) const
{
    name.InitEmpty();
    // An id that the set does not hold gives an empty name, not an error.
    if (set.Exists(id))
        set.GetName(id, name);
    return name;
}

Str255& CPDataStructure::FindResourceByName(CPResourceSet& set, Str255& name, int16_t& id, bool create,
                                            const void* defaultData) const
{
    // An id of 0 is the answer for "none": it stays for an empty name, and for an unknown one when
    // nothing may be created or no default data is given.
    id = 0;
    if (name.GetLength() == 0)
        return name;
    if (set.NameExists(name)) {
        id = set.IdByName(name);
        return name;
    }
    if (!create || defaultData == nullptr)
        return name;
    id = set.NewUniqueId();
    // The name is the caller's own string, so the caller sees the name under which the record is
    // really added.
    set.MakeUniqueName(name);
    // The size comes from the set, so defaultData must point to at least one whole fixed-size
    // record.
    set.AddRecord(id, name, defaultData, set.GetFixedRecordSize(), nullptr);
    return name;
}

bool CPDataStructure::FindFieldByName(const Str255& name, int16_t& index) const
{
    // The first match wins, and index is left untouched when there is none, so callers must test
    // the answer.
    const int16_t count = GetFieldCount();
    for (int16_t i = 1; i <= count; ++i) {
        Str255 fieldName;
        if (port::EqualText(GetFieldName(i, fieldName).View(), name.View(), false)) {
            index = i;
            return true;
        }
    }
    return false;
}

void CPDataStructure::BeginFieldChanges(void*) const {}

void CPDataStructure::EndFieldChanges(void*, bool) const {}

CPFieldChanges::CPFieldChanges(const CPDataStructure& description, void* record)
    : mDescription(description), mRecord(record)
{
    // Each Begin is matched by an End: Commit ends with true, and leaving the scope without it, as
    // when an exception passes, ends with false.
    mDescription.BeginFieldChanges(mRecord);
}

CPFieldChanges::~CPFieldChanges()
{
    if (mOpen)
        mDescription.EndFieldChanges(mRecord, false);
}

void CPFieldChanges::Commit()
{
    // Cleared before the call, so that if EndFieldChanges throws, the destructor does not end the
    // same change a second time. Call Commit once; it does not test the flag itself.
    mOpen = false;
    mDescription.EndFieldChanges(mRecord, true);
}

bool CPDataStructure::FindFieldByCode(FourCharCode code, int16_t& index) const
{
    const int16_t count = GetFieldCount();
    for (int16_t i = 1; i <= count; ++i) {
        // With two fields of the same code only the first can be found, so codes need to be unique
        // within a description for ReadRecord to reach every field.
        if (InfoOf(*this, i).code == code) {
            index = i;
            return true;
        }
    }
    return false;
}

// Layout: a 4-byte count, then for each field its code, its type and its value. A short and a text
// "ab" take 4 + (8 + 2) + (8 + 1 + 2) = 25 bytes. With swap the count and the integer values are
// reversed and texts converted, but codes, types and doubles are written as they are. toMac has no
// effect without swap.
void CPDataStructure::WriteRecord(const void* record, CPStream& stream, bool swap, bool toMac) const
{
    const int16_t count = GetFieldCount();
    const int32_t storedCount = count;
    stream.WriteLong(swap ? Swap32(uint32_t(storedCount)) : uint32_t(storedCount));

    for (int16_t i = 1; i <= count; ++i) {
        const FieldInfo info = InfoOf(*this, i);
        stream.WriteLong(info.code);
        stream.WriteLong(info.type);
        // The header is written even for a field without a value, because the count above includes
        // every field.
        if (StreamValueSize(info.type) == 0)
            continue;

        FieldBuffer value(info.size);
        GetFieldValue(record, i, value.Data());
        switch (info.type) {
        case kFieldTypeNumber:
            stream.WriteDouble(value.Get<double>());
            break;
        case kFieldTypeResourceId:
        case kFieldTypeShort: {
            const uint16_t v = value.Get<uint16_t>();
            stream.WriteShort(swap ? Swap16(v) : v);
            break;
        }
        case kFieldTypeDate:
        case kFieldTypeLong: {
            const uint32_t v = value.Get<uint32_t>();
            stream.WriteLong(swap ? Swap32(v) : v);
            break;
        }
        case kFieldTypeEnum: {
            // Sign extension widens the byte: -56, stored as 0xC8, goes out as 0xFFC8, and
            // ReadRecord takes the low byte 0xC8 back.
            const uint16_t v = uint16_t(int16_t(value.Get<int8_t>()));
            stream.WriteShort(swap ? Swap16(v) : v);
            break;
        }
        case kFieldTypeBool:
            stream.WriteByte(value.Get<uint8_t>());
            break;
        case kFieldTypeChar: {
            const uint8_t c = value.Get<uint8_t>();
            stream.WriteByte(swap ? ConvertChar(c, toMac) : c);
            break;
        }
        case kFieldTypePString: {
            Str255 text = PStringOfField(value, info.size);
            if (swap)
                ConvertText(text, toMac);
            stream.WritePString(text);
            break;
        }
        }
    }
}

void CPDataStructure::ReadRecord(CPStream& stream, void* record, bool swap, bool toMac) const
{
    // The whole record is read and checked before any field changes, so that a damaged stream
    // leaves the record as it was.
    RecordStreamReader reader(stream);
    reader.Need(4);
    uint32_t rawCount = 0;
    stream.ReadLong(rawCount);
    const int32_t count = int32_t(swap ? Swap32(rawCount) : rawCount);
    // Every field needs at least its header, so an absurd or negative count fails here before the
    // loop starts. The product is formed in 64 bits and cannot overflow.
    reader.Need(int64_t(count) * kStreamFieldHeaderSize);

    std::vector<PendingValue> pending;
    for (int32_t n = 0; n < count; ++n) {
        // Asked again for each field, since values read so far have used up bytes that the check
        // on the count relied on.
        reader.Need(kStreamFieldHeaderSize);
        FourCharCode code = 0;
        FourCharCode type = 0;
        stream.ReadLong(code);
        stream.ReadLong(type);
        const int32_t valueSize = StreamValueSize(type);
        if (valueSize == 0)
            continue;
        reader.Need(valueSize);

        int16_t index = 0;
        // Both code and type must agree. A field that the description lacks, or holds with another
        // type, is still read below so that the stream moves on to the next header, but its value
        // is dropped.
        const bool matches = FindFieldByCode(code, index) && InfoOf(*this, index).type == type;
        const int16_t size = matches ? InfoOf(*this, index).size : 0;
        FieldBuffer value(size);
        switch (type) {
        case kFieldTypeNumber: {
            double v = 0;
            stream.ReadDouble(v);
            value.Put(v);
            break;
        }
        case kFieldTypeResourceId:
        case kFieldTypeShort: {
            uint16_t v = 0;
            stream.ReadShort(v);
            value.Put(swap ? Swap16(v) : v);
            break;
        }
        case kFieldTypeDate:
        case kFieldTypeLong: {
            uint32_t v = 0;
            stream.ReadLong(v);
            value.Put(swap ? Swap32(v) : v);
            break;
        }
        case kFieldTypeEnum: {
            uint16_t v = 0;
            stream.ReadShort(v);
            // The swap must come before the cast, which keeps the low byte: a swapped 0xC8FF turns
            // into 0xFFC8 and then 0xC8.
            value.Put(uint8_t(swap ? Swap16(v) : v));
            break;
        }
        case kFieldTypeBool: {
            uint8_t v = 0;
            stream.ReadByte(v);
            value.Put(v);
            break;
        }
        case kFieldTypeChar: {
            uint8_t v = 0;
            stream.ReadByte(v);
            value.Put(swap ? ConvertChar(v, toMac) : v);
            break;
        }
        case kFieldTypePString: {
            uint8_t length = 0;
            stream.ReadByte(length);
            // The earlier check covered only the length byte; the characters can be checked only
            // now that their number is known.
            reader.Need(length);
            uint8_t characters[kPStringMax];
            stream.ReadBytes(characters, length);
            Str255 text = Str255::FromBytes({reinterpret_cast<const char*>(characters), length});
            if (swap)
                ConvertText(text, toMac);
            // A text longer than the field is cut to fit. For an unmatched field size is 0 and
            // nothing is kept.
            PutPStringInField(value, size, text);
            break;
        }
        }
        if (matches)
            pending.push_back({index, std::move(value)});
    }

    // Values are stored in stream order, so if a code occurs twice the later value stays. Fields
    // that the stream does not mention keep what the record held.
    for (const PendingValue& field : pending)
        SetFieldValue(record, field.index, field.value.Data());
}

void CPDataStructure::SwapRecordBytes(void* record) const
{
    const int16_t count = GetFieldCount();
    for (int16_t i = 1; i <= count; ++i) {
        const FieldInfo info = InfoOf(*this, i);
        FieldBuffer value(info.size);
        // Reversing is its own inverse, so a second call restores the record. Only the types
        // listed change; doubles, enums, flags, characters and texts stay as they are.
        switch (info.type) {
        case kFieldTypeResourceId:
        case kFieldTypeShort:
            GetFieldValue(record, i, value.Data());
            Reverse16(value.Data());
            break;
        case kFieldTypeDate:
        case kFieldTypeLong:
            GetFieldValue(record, i, value.Data());
            Reverse32(value.Data());
            break;
        case kFieldTypeColor:
            GetFieldValue(record, i, value.Data());
            // A colour is three separate 32-bit parts, each reversed within its own 4 bytes, so
            // the field must cover 12 bytes. The order of the parts does not change.
            for (int part = 0; part < 3; ++part)
                Reverse32(value.Data() + 4 * part);
            break;
        default:
            // Goes on to the next field of the loop, past the store below, because nothing was
            // loaded into the buffer.
            continue;
        }
        SetFieldValue(record, i, value.Data());
    }
}

void CPDataStructure::ConvertRecordByteOrder(void* record) const
{
    // One step serves both directions, from Mac and to Mac, since the swap undoes itself.
    SwapRecordBytes(record);
}

namespace {

void ConvertRecordTexts(const CPDataStructure& description, void* record, bool toMac)
{
    const int16_t count = description.GetFieldCount();
    for (int16_t i = 1; i <= count; ++i) {
        const FieldInfo info = InfoOf(description, i);
        if (info.type != kFieldTypePString)
            continue;
        FieldBuffer value(info.size);
        description.GetFieldValue(record, i, value.Data());
        Str255 text = PStringOfField(value, info.size);
        ConvertText(text, toMac);
        // Writes the length byte anew and clears the rest of the field, so the converted text is
        // cut to the field if need be.
        PutPStringInField(value, info.size, text);
        description.SetFieldValue(record, i, value.Data());
    }
}

} // namespace

void CPDataStructure::ConvertRecordFromMac(void* record) const
{
    // Converts in place and must run once per record: a second call would turn the integers back
    // and convert the texts twice.
    ConvertRecordByteOrder(record);
    ConvertRecordTexts(*this, record, false);
}

void CPDataStructure::ConvertRecordToMac(void* record) const
{
    ConvertRecordByteOrder(record);
    // The flag is the only difference from ConvertRecordFromMac: true selects the Windows-to-Mac
    // conversion.
    ConvertRecordTexts(*this, record, true);
}
