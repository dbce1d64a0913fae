#pragma once
// A temporary node whose properties include the fields of a described record: a field of a
// number, date, integer, flag or text type is a property under its field code.

#include "foundation/CPCustomModelObject.h"

class CPDataStructure;
class CPResourceRecordRef;

class CPDataStructureModelObject : public CPTempModelObject {
public:
    // The description is not owned and outlives the node.
    CPDataStructureModelObject(CPModelObject& container, const CPDataStructure& description,
                               int32_t classCode);

    // The field of that code in `record`: false, nothing read or written, for a code that no
    // field carries, a field of another type, or a value that the field cannot take.
    virtual bool GetFieldProperty(const void* record, FourCharCode property, CPPropertyValue& value);
    virtual bool SetFieldProperty(void* record, FourCharCode property, const CPPropertyValue& value);
    // The same for a record of a set whose description reads and writes the set itself (a
    // CPResourceStructure): the description reaches the record by its id.
    bool GetFieldProperty(CPResourceRecordRef record, FourCharCode property, CPPropertyValue& value);
    bool SetFieldProperty(CPResourceRecordRef record, FourCharCode property, const CPPropertyValue& value);

    const CPDataStructure& GetDescription() const { return mDescription; }

protected:
    // The field that is a property under that code: its index, and the bytes it needs in the
    // record (its end, 0 for a field outside the record image).
    bool FindPropertyField(FourCharCode property, int16_t& index, int32_t& end) const;

private:
    const CPDataStructure& mDescription;
};
