/*
 * Answers requests on one split line by going back to the account each time; the object itself
 * keeps just the parent operation's number and the line's key. Reads of the line's contents pass
 * through ReadLine, while changes and deletion also resolve the parent's position through
 * ParentPosition. A property outside the field table goes to the base class.
 */
#include "model/account/VRLSousOpModelObject.h"

#include "foundation/CPErrorCode.h"
#include "foundation/Str255.h"
#include "model/account/ModelObjectFunctions.h"
#include "model/account/OperationRecord.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLOperationModelObject.h"

// VRLSousOpDataStructure must stay the first base: it is then already built when the second base
// receives it as its description.
VRLSousOpModelObject::VRLSousOpModelObject(CPModelObject& container, VRLCompte& compte, int32_t parentNumber,
                                           int32_t key)
    : VRLSousOpDataStructure(compte),
      CPDataStructureModelObject(container, static_cast<const VRLSousOpDataStructure&>(*this),
                                 kClassSousOperation),
      mCompte(compte), mParentNumber(parentNumber), mKey(key)
{
}

int32_t VRLSousOpModelObject::GetClassCode()
{
    return kClassSousOperation;
}

int32_t VRLSousOpModelObject::ParentPosition()
{
    OperationRecord parent;
    int32_t position = 0;
    if (!mCompte.FindOperation(mParentNumber, parent, position)) {
        ThrowErrorCode(kErrNotFound);
    }
    return position;
}

void VRLSousOpModelObject::ReadLine(SousOperationRecord& line)
{
    InitSousOperation(line);
    mCompte.GetSousOperationAt(mKey, line);
    // A key can outlast its line, so both the kind and the live flag of the block must match.
    if (line.header.kind != kBlockKindSousOperation || line.header.flag != kBlockLive) {
        ThrowErrorCode(kErrNotFound);
    }
}

Str255& VRLSousOpModelObject::GetName(Str255& name)
{
    SousOperationRecord line;
    ReadLine(line);
    name = FieldText(line.label);
    return name;
}

bool VRLSousOpModelObject::GetID(int32_t& id)
{
    id = mKey;
    return true;
}

bool VRLSousOpModelObject::GetIndex(int32_t& index)
{
    SousOperationRecord line;
    int32_t key = 0;
    int32_t rank = 1;
    // The rank comes from walking the operation's lines: the third key visited gives 3. Without a
    // match, `index` is left untouched.
    for (bool found = mCompte.GetFirstSousOperation(mParentNumber, line, key); found;
         found = mCompte.GetNextSousOperation(mParentNumber, line, key), ++rank) {
        if (key == mKey) {
            index = rank;
            return true;
        }
    }
    return false;
}

bool VRLSousOpModelObject::GetProperty(FourCharCode property, CPPropertyValue& value)
{
    int16_t index = 0;
    int32_t end = 0;
    if (!FindPropertyField(property, index, end)) {
        return CPDataStructureModelObject::GetProperty(property, value);
    }
    SousOperationRecord line;
    ReadLine(line);
    return GetFieldProperty(&line, property, value);
}

bool VRLSousOpModelObject::SetProperty(FourCharCode property, const CPPropertyValue& value)
{
    int16_t index = 0;
    int32_t end = 0;
    if (!FindPropertyField(property, index, end)) {
        return CPDataStructureModelObject::SetProperty(property, value);
    }
    // Resolved before the line is read, so a vanished parent raises before anything changes.
    const int32_t parentPosition = ParentPosition();
    SousOperationRecord line;
    ReadLine(line);
    // A refused value ends here, and the stored line keeps its old contents.
    if (!SetFieldProperty(&line, property, value)) {
        return false;
    }
    mCompte.ModifySousOperation(parentPosition, line, mKey);
    return true;
}

bool VRLSousOpModelObject::Delete()
{
    mCompte.DeleteSousOperation(ParentPosition(), mKey);
    return true;
}
