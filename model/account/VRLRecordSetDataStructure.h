#pragma once
// A description of the records of a record set from a table of fields: field 1 is the record's
// name, kept by the set; every other field is read from the whole record, and setting one reads
// the record, changes the field and writes the whole record back under the same id.

#include "foundation/CPResourceStructure.h"

#include <initializer_list>
#include <vector>

// How a field's stored bytes become its value.
class CPFunctionsProvider;

enum class RecordFieldKind : uint8_t {
    kPlain,       // the bytes at the offset
    kReference,   // an int16 id of a record of another set, shown as its name
    kMonthFilter, // a 32-bit mask, bit m - 1 for month m, shown as twelve letters "O"/"N"
    kIdList,      // an int16 id of a list record (int16 count, ids) of names of another set
    kModeCheque,  // a flag byte at 0 ("À la saisie") and a cheque book id at the offset
    kRule,        // 0 when the flag byte before the offset is 0, else the kind byte + 1
    kNextNumber,  // the 'long' first number 6 bytes before plus the int16 stored at the offset
    kPoste,       // the group's budget line of the category of this name; nothing stored
};

// One described field; code kFieldUnknown marks a named field that is not described. `set` is
// the position of the other set among the description's sets; a list's names come from the set
// after it.
struct RecordFieldSpec {
    FourCharCode code; // first character most significant
    FourCharCode type;
    int16_t offset;
    int16_t size;
    RecordFieldKind kind = RecordFieldKind::kPlain;
    uint8_t set = 0;
    // The choices of a whole-number field, when it has fewer than its type holds (low <= high).
    int16_t low = 0;
    int16_t high = -1;
};

class VRLRecordSetDataStructure : public CPResourceStructure {
public:
    // `fields` describes indexes 2 to count (field 1 is the name); field i is named by text
    // nameList x 100 + i. The table outlives the description.
    VRLRecordSetDataStructure(CPResourceSet& set, const RecordFieldSpec* fields, int16_t fieldCount,
                              int16_t nameList, int32_t recordSize,
                              std::initializer_list<CPResourceSet*> otherSets = {});

    Str255& GetFieldName(int16_t index, Str255& name) const override;
    void GetFieldInfo(int16_t index, FourCharCode& code, FourCharCode& type, int16_t& offset,
                      int16_t& size) const override;
    // An id the set does not hold raises CPException 1 and nothing is written.
    void GetFieldValue(const void* record, int16_t index, void* value) const override;
    void SetFieldValue(void* record, int16_t index, const void* value) const override;
    // An undescribed field has no text and is not set from text.
    Str255& GetFieldText(const void* record, int16_t index, Str255& text) const override;
    Str255& SetFieldFromText(void* record, int16_t index, Str255& text) const override;
    // A field with its own choices (a payment mode's kind) takes those only.
    bool GetWholeFieldBounds(int16_t index, int64_t& low, int64_t& high) const override;
    // An amount formula field ('mont' text) takes an imported text only as its entry field takes
    // it (FindTypedFormulaFault with the group's decimals, evaluated with the functions set here,
    // else its numbers only) and keeps it as the entry keeps it ("1.500" is kept as 1 500,00).
    bool CheckImportedText(int16_t index, Str255& text, Str255& message) const override;
    // The functions the set's formulas are evaluated with when due (not owned; null: none), and
    // whether a formula must be given (as the entry field of an automatic operation requires it).
    void SetFormulaFunctions(CPFunctionsProvider* functions, bool required)
    {
        mFormulaFunctions = functions;
        mFormulaRequired = required;
    }

protected:
    // The field description of a described index other than the name, else null.
    const RecordFieldSpec* SpecOf(int16_t index) const;
    // The record `id` as the set stores it, over the type's initial values.
    std::vector<uint8_t> ReadWholeRecord(int16_t id) const;
    void WriteWholeRecord(int16_t id, const std::vector<uint8_t>& bytes) const;
    static int16_t IdOf(const void* record);

private:
    // The value of a field of another kind than kPlain, from and into the whole record.
    void GetSpecialValue(const RecordFieldSpec& spec, const std::vector<uint8_t>& bytes, void* value) const;
    void SetSpecialValue(const RecordFieldSpec& spec, int16_t id, std::vector<uint8_t>& bytes,
                         const void* value) const;

    const RecordFieldSpec* mFields;
    std::vector<CPResourceSet*> mSets;
    int16_t mNameList;
    int32_t mRecordSize;
    CPFunctionsProvider* mFormulaFunctions = nullptr; // not owned
    bool mFormulaRequired = false;
};
