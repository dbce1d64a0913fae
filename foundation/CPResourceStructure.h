#pragma once
// The description of the records of a record set. The set holds each record's name outside the
// record image: it is field 1 here, read and renamed through the set, and the record argument of
// the field operations is the address of the record's int16 id.

#include "foundation/CPDataStructure.h"

// The name field: its four bytes read "name" in memory.
constexpr FourCharCode kFieldCodeName = FourCharLo("name");
constexpr int16_t kNameFieldIndex = 1;
constexpr int16_t kNameFieldOffset = -1; // not in the record image
constexpr int16_t kNameFieldSize = 256;  // a whole Pascal string

// Display names of the fields of record sets: 27200 + index (27201 "Nom").
constexpr int16_t kResourceFieldTextList = 272;

// A record of the described set as the field operations of a CPResourceStructure take it: the
// record's id, whose address is their record argument. A record's bytes are never taken for it,
// so that no caller can hand a description of this kind the bytes it would read as an id.
class CPResourceRecordRef {
public:
    explicit CPResourceRecordRef(int16_t id) : mId(id) {}

    int16_t GetId() const { return mId; }
    // The record argument of the field operations.
    void* Argument() { return &mId; }

private:
    int16_t mId;
};

class CPResourceStructure : public CPDataStructure {
public:
    // The set is not owned; it outlives the description.
    CPResourceStructure(int16_t fieldCount, CPResourceSet& set);

    CPResourceSet& GetResourceSet() const { return mSet; }

    Str255& GetFieldName(int16_t index, Str255& name) const override;
    void GetFieldInfo(int16_t index, FourCharCode& code, FourCharCode& type, int16_t& offset,
                      int16_t& size) const override;
    // For field 1 `record` is the address of the record's id: the value is the record's name
    // as a 256-byte Pascal string, and setting it renames the record in the set.
    void GetFieldValue(const void* record, int16_t index, void* value) const override;
    void SetFieldValue(void* record, int16_t index, const void* value) const override;

private:
    CPResourceSet& mSet;
};
