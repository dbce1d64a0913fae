#pragma once
// The description of one fixed-layout record type: its fields' codes, types, places, sizes and
// names. Import, export, transfer texts, selections and formulas read and write record fields
// through it, as bytes or as text, without knowing the record's layout.

#include "foundation/FourCharCode.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

class CPResourceSet;
class CPStream;
class Str255;

// Field types: the first character in memory first.
constexpr FourCharCode kFieldTypeNumber = FourCharLo("num ");     // double
constexpr FourCharCode kFieldTypeResourceId = FourCharLo("rsid"); // int16 record id
constexpr FourCharCode kFieldTypeDate = FourCharLo("date");       // int32 seconds, 0 for none
constexpr FourCharCode kFieldTypeLong = FourCharLo("long");       // int32
constexpr FourCharCode kFieldTypeShort = FourCharLo("shrt");      // int16
constexpr FourCharCode kFieldTypeEnum = FourCharLo("enum");       // signed byte
constexpr FourCharCode kFieldTypeBool = FourCharLo("bool");       // byte, 0 or not 0
constexpr FourCharCode kFieldTypeChar = FourCharLo("char");       // one byte
constexpr FourCharCode kFieldTypePString = FourCharLo("pstr");    // Pascal string of `size` bytes
constexpr FourCharCode kFieldTypeCode = FourCharLo("code");       // four-character code
constexpr FourCharCode kFieldTypeColor = FourCharLo("colr");      // three int32 values

// What the base answers for a field it does not know, as code and as type.
constexpr FourCharCode kFieldUnknown = FourCharHi("????");

// Texts of flag fields: 25701 "Oui", 25702 "Non".
constexpr int16_t kFlagTextList = 257;
constexpr int16_t kFlagTextYes = 1;
constexpr int16_t kFlagTextNo = 2;

class CPDataStructure {
public:
    explicit CPDataStructure(int16_t fieldCount);
    virtual ~CPDataStructure() = default;

    // Fields are numbered from 1 to the count.
    virtual int16_t GetFieldCount() const;
    virtual Str255& GetFieldName(int16_t index, Str255& name) const;
    // Offset -1 marks a field that is not in the record image.
    virtual void GetFieldInfo(int16_t index, FourCharCode& code, FourCharCode& type, int16_t& offset,
                              int16_t& size) const;
    // Copies the field's `size` bytes into `value`, which must hold them.
    virtual void GetFieldValue(const void* record, int16_t index, void* value) const;
    virtual Str255& GetFieldText(const void* record, int16_t index, Str255& text) const;
    // The name of record `id` of the set, or an empty text when the set has no such record.
    virtual Str255& GetResourceName(CPResourceSet& set, int16_t id, Str255& name) const;
    // Copies the field's `size` bytes from `value` into the record.
    virtual void SetFieldValue(void* record, int16_t index, const void* value) const;
    // Reads the text by the field's type; a 'date' text comes back with its letters filled in.
    // A number, whole number or date text that cannot be read raises the integer code 9 and
    // changes nothing: a whole number reads as typed ("2,00" is 2; "2,50", "1e3" or a value the
    // field cannot hold are refused), a date must be one whole date ("14/127/26" is refused).
    virtual Str255& SetFieldFromText(void* record, int16_t index, Str255& text) const;
    // The whole numbers a 'shrt', 'rsid', 'long' or 'enum' field takes, by what it holds (an
    // 'enum' is a signed byte: -128 to 127) or, narrower, its own choices; false for a field of
    // another type. Every reader of a number into a field bounds it by this.
    virtual bool GetWholeFieldBounds(int16_t index, int64_t& low, int64_t& high) const;
    // Stores a whole number the field takes (GetWholeFieldBounds) in the field's own width.
    void SetWholeFieldValue(void* record, int16_t index, int32_t number) const;
    // The description's own check of a text imported into a field before anything is stored (a
    // formula read as its entry field reads it): false, with what is wrong and what to type in
    // `message`, for a text the field must not keep; else `text` becomes what the field keeps of
    // it (as its entry field keeps it). Every text passes unchanged here.
    virtual bool CheckImportedText(int16_t index, Str255& text, Str255& message) const;
    // The field settings on one record between these two calls form one change: a description
    // whose record is stored in an encoded form keeps them and stores the record once, whole, at
    // the end (`keep` true) or drops them (`keep` false), so that no half-set record is stored.
    // Other descriptions set each field at once; both calls do nothing here.
    virtual void BeginFieldChanges(void* record) const;
    virtual void EndFieldChanges(void* record, bool keep) const;
    // The id of the record of that name, 0 when there is none; with `create` and default data a
    // missing record is added under a unique name, which `name` receives.
    virtual Str255& FindResourceByName(CPResourceSet& set, Str255& name, int16_t& id, bool create,
                                       const void* defaultData) const;
    // Both answer false and leave `index` unchanged when no field matches.
    virtual bool FindFieldByName(const Str255& name, int16_t& index) const;
    virtual bool FindFieldByCode(FourCharCode code, int16_t& index) const;
    // The self-describing stream form: fields matched by code when read back. `swap` selects the
    // big-endian form, whose texts are converted (Windows to Mac when `toMac`, else Mac to
    // Windows).
    virtual void WriteRecord(const void* record, CPStream& stream, bool swap, bool toMac) const;
    virtual void ReadRecord(CPStream& stream, void* record, bool swap, bool toMac) const;
    virtual void SwapRecordBytes(void* record) const;
    virtual void ConvertRecordByteOrder(void* record) const;
    virtual void ConvertRecordFromMac(void* record) const;
    virtual void ConvertRecordToMac(void* record) const;

private:
    int16_t mFieldCount;
};

// One change of several fields of a record (BeginFieldChanges on construction): Commit stores
// it; leaving the scope without Commit (an exception) drops what the description kept.
class CPFieldChanges {
public:
    CPFieldChanges(const CPDataStructure& description, void* record);
    ~CPFieldChanges();
    CPFieldChanges(const CPFieldChanges&) = delete;
    CPFieldChanges& operator=(const CPFieldChanges&) = delete;

    void Commit();

private:
    const CPDataStructure& mDescription;
    void* mRecord;
    bool mOpen = true;
};

// Room for one field's value: at least `size` bytes, and never less than the widest typed value
// or a whole Pascal string, so that a field declared narrower than its type is still read safely.
class FieldBuffer {
public:
    explicit FieldBuffer(int16_t size) : mBytes(std::max<size_t>(std::max<int16_t>(size, 0), 256), 0) {}

    uint8_t* Data() { return mBytes.data(); }
    const uint8_t* Data() const { return mBytes.data(); }

    template <typename T> T Get() const
    {
        T value;
        std::memcpy(&value, mBytes.data(), sizeof value);
        return value;
    }
    template <typename T> void Put(T value) { std::memcpy(mBytes.data(), &value, sizeof value); }

private:
    std::vector<uint8_t> mBytes;
};

// A date as the transfer texts write it: "DD/MM/YY" for 1987-2049, whose two digits every reader
// (of the window's two-digit years, or of files written before them) reads back as that year,
// and "DD/MM/YYYY" for any other, so that it reads back as itself; 0 is empty.
void TransferDateText(int32_t date, Str255& text);
