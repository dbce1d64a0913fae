#pragma once
// A node made by a container for something that has no node of its own; it is itself the
// object it stands for. CPTempModelObject is its form for nodes made for one request.

#include "foundation/CPModelObject.h"
#include "foundation/CPNullObject.h"

class CPCustomModelObject : public CPModelObject, public CPNullObject {
public:
    // Keeps neither the container nor the class code.
    CPCustomModelObject(CPModelObject& container, int32_t classCode);

    CPNullObject* GetObject() override;
};

// A node made with new for one request: the CPModelObjectPtr that receives it deletes it when
// the request is done.
class CPTempModelObject : public CPCustomModelObject {
public:
    CPTempModelObject(CPModelObject& container, int32_t classCode);

    void Release() override;
};
