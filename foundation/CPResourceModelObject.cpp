/*
 * Gives one record of a set a node that keeps the record's id and asks the set again on each call.
 * The constructors settle that id by creating a record, taking an id, or looking one up by
 * position or name. Property calls find the described field, then go one of two ways: through the
 * set by id when the description is a CPResourceStructure, or through a temporary copy of the
 * record's bytes. Names, and any case the node can't answer for a missing record, go to the set or
 * to the base class.
 */
#include "foundation/CPResourceModelObject.h"

#include "foundation/CPResourceSet.h"
#include "foundation/CPResourceStructure.h"
#include "foundation/MemoryHandles.h"

#include <algorithm>

namespace {

// The record's bytes, with room for a field that a description places past the record's end.
uint32_t RecordSizeOf(CPResourceSet& set, int16_t id)
{
    // A fixed size wins even when the stored record is shorter; 0 means the set has no fixed size,
    // so the stored size counts.
    const int32_t fixed = set.GetFixedRecordSize();
    return fixed > 0 ? uint32_t(fixed) : set.GetSize(id);
}

} // namespace

CPResourceModelObject::CPResourceModelObject(CPModelObject& container, CPResourceSet& set,
                                             const CPDataStructure& description, int32_t classCode)
    : CPDataStructureModelObject(container, description, classCode), mSet(set)
{
    // The order matters: InitRecord receives the new id along with the block, and the name is made
    // unique before AddRecord stores all three. The clamp keeps a negative size from turning into
    // a huge unsigned one.
    const int32_t size = mSet.GetRecordBlockSize();
    CPStackPtr block(uint32_t(std::max<int32_t>(size, 0)));
    const int16_t id = mSet.NewUniqueId();
    mSet.InitRecord(id, block.GetPointer());
    Str255 name;
    mSet.GetUntitledName(name);
    mSet.MakeUniqueName(name);
    mSet.AddRecord(id, name, block.GetPointer(), size, nullptr);
    mId = id;
}

CPResourceModelObject::CPResourceModelObject(CPModelObject& container, CPResourceSet& set, int16_t id,
                                             const CPDataStructure& description, int32_t classCode)
    : CPDataStructureModelObject(container, description, classCode), mSet(set), mId(id)
{
}

CPResourceModelObject::CPResourceModelObject(CPModelObject& container, CPResourceSet& set, int32_t index,
                                             const CPDataStructure& description, int32_t classCode)
    : CPDataStructureModelObject(container, description, classCode), mSet(set)
{
    // Positions count from 1. Outside the range mId keeps its initial 0, and the cast can't lose
    // anything because Count itself answers 16 bits.
    if (index >= 1 && index <= mSet.Count()) {
        mId = mSet.IdAt(int16_t(index), true);
    }
}

CPResourceModelObject::CPResourceModelObject(CPModelObject& container, CPResourceSet& set, const Str255& name,
                                             const CPDataStructure& description, int32_t classCode)
    : CPDataStructureModelObject(container, description, classCode), mSet(set)
{
    if (mSet.NameExists(name)) {
        mId = mSet.IdByName(name);
    }
}

CPResourceModelObject::CPResourceModelObject(CPModelObject& container, CPResourceSet& set,
                                             const CPDataStructure& description, int32_t classCode,
                                             int16_t id)
    : CPDataStructureModelObject(container, description, classCode), mSet(set), mId(id)
{
}

// A description derived from CPResourceStructure reads and writes the set by the record's id;
// any other one works on the record's bytes, which the node reads and writes back.
const CPResourceStructure* CPResourceModelObject::DescriptionBySet() const
{
    // The pointer form of the cast answers null for another class, where the reference form would
    // raise.
    return dynamic_cast<const CPResourceStructure*>(&GetDescription());
}

bool CPResourceModelObject::RecordExists()
{
    return mId != 0 && mSet.Exists(mId);
}

Str255& CPResourceModelObject::GetName(Str255& name)
{
    // Three cases: id 0 gives the set's undefined name, a stored record its own name, and an id
    // whose record has since gone an empty name.
    if (mId == 0) {
        return mSet.GetUndefinedName(name);
    }
    if (RecordExists()) {
        return mSet.GetName(mId, name);
    }
    name.InitEmpty();
    return name;
}

bool CPResourceModelObject::GetID(int32_t& id)
{
    id = mId;
    return true;
}

bool CPResourceModelObject::GetIndex(int32_t& index)
{
    // With 4 records a node of id 0 answers 5, the place just after the last one.
    if (mId == 0) {
        index = mSet.Count() + 1;
        return true;
    }
    if (RecordExists()) {
        index = mSet.PositionOf(mId);
        return true;
    }
    return CPDataStructureModelObject::GetIndex(index);
}

bool CPResourceModelObject::SetProperty(FourCharCode property, const CPPropertyValue& value)
{
    if (!RecordExists()) {
        return CPDataStructureModelObject::SetProperty(property, value);
    }
    if (property == kPropertyName) {
        if (value.GetKind() != CPPropertyValue::Kind::kText) {
            return false;
        }
        Str255 current;
        mSet.GetName(mId, current);
        // The record's own name would otherwise be taken as a clash and numbered.
        if (current == value.GetText()) {
            return true;
        }
        Str255 name = value.GetText();
        mSet.MakeUniqueName(name);
        mSet.RenameRecord(mId, name);
        return true;
    }
    int16_t index = 0;
    int32_t end = 0;
    // From here `end` serves as the least number of bytes a buffer needs to hold the field.
    if (!FindPropertyField(property, index, end)) {
        return CPDataStructureModelObject::SetProperty(property, value);
    }
    // Such a description carries a set of its own. If it is a different one, this id would name
    // some other record there, so the call fails instead.
    if (const CPResourceStructure* bySet = DescriptionBySet()) {
        return &bySet->GetResourceSet() == &mSet &&
               SetFieldProperty(CPResourceRecordRef(mId), property, value);
    }
    // For a variable-size record of 10 bytes and a field ending at 16, the buffer has 16 bytes,
    // the read asks for 10 and 16 are written back. A refused value returns before WriteRecord,
    // leaving the stored record as it was.
    const uint32_t size = RecordSizeOf(mSet, mId);
    const uint32_t room = std::max<uint32_t>(size, uint32_t(end));
    CPStackPtr record(room);
    mSet.ReadRecord(mId, record.GetPointer(), int32_t(size));
    if (!SetFieldProperty(record.GetPointer(), property, value)) {
        return false;
    }
    // A shorter variable-size record grows to hold the field, or the value written would be lost.
    mSet.WriteRecord(mId, record.GetPointer(), int32_t(mSet.GetFixedRecordSize() > 0 ? size : room));
    return true;
}

bool CPResourceModelObject::GetProperty(FourCharCode property, CPPropertyValue& value)
{
    int16_t index = 0;
    int32_t end = 0;
    // Unlike SetProperty, the name is left to the base class here, as are missing records and
    // codes that match no field.
    if (property == kPropertyName || !RecordExists() || !FindPropertyField(property, index, end)) {
        return CPDataStructureModelObject::GetProperty(property, value);
    }
    if (const CPResourceStructure* bySet = DescriptionBySet()) {
        return &bySet->GetResourceSet() == &mSet &&
               GetFieldProperty(CPResourceRecordRef(mId), property, value);
    }
    const uint32_t size = RecordSizeOf(mSet, mId);
    CPStackPtr record(std::max<uint32_t>(size, uint32_t(end)));
    mSet.ReadRecord(mId, record.GetPointer(), int32_t(size));
    return GetFieldProperty(record.GetPointer(), property, value);
}

bool CPResourceModelObject::Delete()
{
    // The set may refuse a single record. After a removal mId keeps its value, so RecordExists
    // answers false unless that id is used again.
    if (!RecordExists() || !mSet.CanRemoveRecord(mId)) {
        return false;
    }
    mSet.RemoveRecord(mId, mSet.PositionOf(mId));
    return true;
}
