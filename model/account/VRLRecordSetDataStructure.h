#pragma once
// A description of the records of a record set from a table of fields: field 1 is the record's
// name, kept by the set; every other field is read from the whole record, and setting one reads
// the record, changes the field and writes the whole record back under the same id.

#include "foundation/CPResourceStructure.h"

// One described field; code kFieldUnknown marks a named field that is not described.
struct RecordFieldSpec {
    FourCharCode code; // first character most significant
    FourCharCode type;
    int16_t offset;
    int16_t size;
};

class VRLRecordSetDataStructure : public CPResourceStructure {
public:
    // `fields` describes indexes 2 to count (field 1 is the name); field i is named by text
    // nameList x 100 + i. The table outlives the description.
    VRLRecordSetDataStructure(CPResourceSet& set, const RecordFieldSpec* fields, int16_t fieldCount,
                              int16_t nameList, int32_t recordSize);

    Str255& GetFieldName(int16_t index, Str255& name) const override;
    void GetFieldInfo(int16_t index, FourCharCode& code, FourCharCode& type, int16_t& offset,
                      int16_t& size) const override;
    // An id the set does not hold raises CPException 1 and nothing is written.
    void GetFieldValue(const void* record, int16_t index, void* value) const override;
    void SetFieldValue(void* record, int16_t index, const void* value) const override;
    // An undescribed field has no text and is not set from text.
    Str255& GetFieldText(const void* record, int16_t index, Str255& text) const override;
    Str255& SetFieldFromText(void* record, int16_t index, Str255& text) const override;

protected:
    // The spec of a described index other than the name, else null.
    const RecordFieldSpec* SpecOf(int16_t index) const;
    // The record `id` as the set stores it, over the type's initial values.
    std::vector<uint8_t> ReadWholeRecord(int16_t id) const;
    void WriteWholeRecord(int16_t id, const std::vector<uint8_t>& bytes) const;
    static int16_t IdOf(const void* record);

private:
    const RecordFieldSpec* mFields;
    int16_t mNameList;
    int32_t mRecordSize;
};
