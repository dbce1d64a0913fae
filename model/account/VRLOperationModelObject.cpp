/*
 * Exposes one operation as a node that keeps only the account and the operation's number. Requests
 * that need its contents first call ReadOperation, which fetches a fresh record and the position
 * that changes to the account require. Properties pass through the field descriptor, and split
 * lines become child nodes identified by their key. Classes and properties not handled here go to
 * the base class.
 */
#include "model/account/VRLOperationModelObject.h"

#include "foundation/CPErrorCode.h"
#include "foundation/Str255.h"
#include "model/account/ModelObjectFunctions.h"
#include "model/account/OperationRecord.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLSousOpModelObject.h"

// The descriptor base has to be declared first in the class, because the second base receives a
// reference to it and bases are built in declaration order.
VRLOperationModelObject::VRLOperationModelObject(CPModelObject& container, VRLCompte& compte, int32_t number)
    : VRLOpDataStructure(compte),
      CPDataStructureModelObject(container, static_cast<const VRLOpDataStructure&>(*this), kClassOperation),
      mCompte(compte), mNumber(number)
{
}

int32_t VRLOperationModelObject::ReadOperation(OperationRecord& record)
{
    // The record is given initial values before the search fills it.
    InitOperation(record);
    int32_t position = 0;
    if (!mCompte.FindOperation(mNumber, record, position)) {
        ThrowErrorCode(kErrNotFound);
    }
    return position;
}

Str255& VRLOperationModelObject::GetName(Str255& name)
{
    OperationRecord record;
    ReadOperation(record);
    name = FieldText(record.label);
    return name;
}

bool VRLOperationModelObject::GetID(int32_t& id)
{
    id = mNumber;
    return true;
}

bool VRLOperationModelObject::GetIndex(int32_t& index)
{
    OperationRecord record;
    int32_t position = 0;
    // The rank is found by walking the operations in order, so the cost grows with the account. A
    // number that is not found answers false here, without raising an error.
    int32_t rank = 1;
    for (bool found = mCompte.GetFirstOperation(record, position); found;
         found = mCompte.GetNextOperation(record, position), ++rank) {
        if (record.header.number == mNumber) {
            index = rank;
            return true;
        }
    }
    return false;
}

bool VRLOperationModelObject::CountElements(int32_t classCode, int32_t& count)
{
    if (classCode != kClassSousOperation) {
        return CPDataStructureModelObject::CountElements(classCode, count);
    }
    OperationRecord record;
    ReadOperation(record);
    // Taken from the count stored in the operation, without walking the lines.
    count = record.splitCount;
    return true;
}

bool VRLOperationModelObject::GetElementByIndex(int32_t classCode, int32_t index, CPModelObjectPtr& node)
{
    if (classCode != kClassSousOperation || index < 1) {
        return CPDataStructureModelObject::GetElementByIndex(classCode, index, node);
    }
    SousOperationRecord line;
    int32_t key = 0;
    int32_t rank = 1;
    for (bool found = mCompte.GetFirstSousOperation(mNumber, line, key); found;
         found = mCompte.GetNextSousOperation(mNumber, line, key), ++rank) {
        if (rank == index) {
            // The rank only serves the search; the node is built with the line's key. An index
            // beyond the last line ends the loop and answers false.
            return MakeModelObject<VRLSousOpModelObject>(node, *this, mCompte, mNumber, key);
        }
    }
    return false;
}

bool VRLOperationModelObject::GetProperty(FourCharCode property, CPPropertyValue& value)
{
    int16_t index = 0;
    int32_t end = 0;
    // The lookup only tells whether the code names a field of the operation; index and end are not
    // used afterwards.
    if (!FindPropertyField(property, index, end)) {
        return CPDataStructureModelObject::GetProperty(property, value);
    }
    OperationRecord record;
    ReadOperation(record);
    return GetFieldProperty(&record, property, value);
}

bool VRLOperationModelObject::SetProperty(FourCharCode property, const CPPropertyValue& value)
{
    int16_t index = 0;
    int32_t end = 0;
    if (!FindPropertyField(property, index, end)) {
        return CPDataStructureModelObject::SetProperty(property, value);
    }
    OperationRecord record;
    // The position must be kept from this read, since ModifyOperation takes a position and not a
    // number.
    const int32_t position = ReadOperation(record);
    // The field is changed in the local record first, so a refused value leaves the account as it
    // was.
    if (!SetFieldProperty(&record, property, value)) {
        return false;
    }
    mCompte.ModifyOperation(position, record);
    return true;
}

bool VRLOperationModelObject::CreateElement(int32_t classCode, CPModelObjectPtr& node)
{
    if (classCode != kClassSousOperation) {
        return CPDataStructureModelObject::CreateElement(classCode, node);
    }
    OperationRecord record;
    const int32_t position = ReadOperation(record);
    SousOperationRecord line;
    InitSousOperation(line);
    int32_t key = 0;
    // The new line is stored at once with its initial values, and the call fills in the key the
    // node needs to reach it.
    mCompte.AddSousOperation(position, line, key);
    return MakeModelObject<VRLSousOpModelObject>(node, *this, mCompte, mNumber, key);
}

bool VRLOperationModelObject::Delete()
{
    OperationRecord record;
    // The record is needed just to obtain the position. An operation that is already gone raises
    // kErrNotFound instead of answering false.
    mCompte.DeleteOperation(ReadOperation(record));
    return true;
}
