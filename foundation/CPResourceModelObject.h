#pragma once
// The temporary node of one record of a record set. It holds only the record's id, so each call
// sees the record as it is now; id 0 stands for a record not yet created (index count + 1, the
// set's undefined name).

#include "foundation/CPDataStructureModelObject.h"

class CPResourceSet;
class CPResourceStructure;

class CPResourceModelObject : public CPDataStructureModelObject {
public:
    // The set and the description are not owned and outlive the node.
    // Creates a new record (untitled name made unique, initial data) and stands for it.
    CPResourceModelObject(CPModelObject& container, CPResourceSet& set, const CPDataStructure& description,
                          int32_t classCode);
    // The record of that id.
    CPResourceModelObject(CPModelObject& container, CPResourceSet& set, int16_t id,
                          const CPDataStructure& description, int32_t classCode);
    // The record at that position of the set's ordering (from 1); id 0 outside 1 ... count.
    CPResourceModelObject(CPModelObject& container, CPResourceSet& set, int32_t index,
                          const CPDataStructure& description, int32_t classCode);
    // The record of that name; id 0 when there is none.
    CPResourceModelObject(CPModelObject& container, CPResourceSet& set, const Str255& name,
                          const CPDataStructure& description, int32_t classCode);

    Str255& GetName(Str255& name) override;
    bool GetID(int32_t& id) override;
    bool GetIndex(int32_t& index) override;
    // 'name' renames the record (made unique); a field code writes that field of the record.
    bool SetProperty(FourCharCode property, const CPPropertyValue& value) override;
    bool GetProperty(FourCharCode property, CPPropertyValue& value) override;
    bool Delete() override;

    int16_t GetRecordId() const { return mId; }
    CPResourceSet& GetResourceSet() const { return mSet; }

protected:
    // For the forms that find their record themselves.
    CPResourceModelObject(CPModelObject& container, CPResourceSet& set, const CPDataStructure& description,
                          int32_t classCode, int16_t id);
    void SetRecordId(int16_t id) { mId = id; }
    bool RecordExists();
    // The description when it reaches records through their set by id, else null.
    const CPResourceStructure* DescriptionBySet() const;

private:
    CPResourceSet& mSet;
    int16_t mId = 0;
};
