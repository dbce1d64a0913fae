/*
 * Makes a node its own object; the temporary form deletes itself on Release, so it must be created
 * with new.
 */
#include "foundation/CPCustomModelObject.h"

CPCustomModelObject::CPCustomModelObject(CPModelObject& container, int32_t)
{
    container.GetObject();
}

CPNullObject* CPCustomModelObject::GetObject()
{
    return this;
}

CPTempModelObject::CPTempModelObject(CPModelObject& container, int32_t classCode)
    : CPCustomModelObject(container, classCode)
{
}

void CPTempModelObject::Release()
{
    delete this;
}
