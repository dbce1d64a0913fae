#pragma once
// The object-model element of class 'Modu' the group makes when asked to create one: it names
// the group in which a module is to be opened by its four-character code (0 when made). It is
// made for one request and deleted when the request is done.

#include "foundation/CPCustomModelObject.h"
#include "foundation/FourCharCode.h"

class VRLUserPreferences;

class VRLUserModuleCreatorObject : public CPTempModelObject {
public:
    explicit VRLUserModuleCreatorObject(VRLUserPreferences& groupe);

    VRLUserPreferences& GetGroupe() const { return mGroupe; }
    FourCharCode GetModuleCode() const { return mModuleCode; }
    int32_t GetClassCode() override;

private:
    VRLUserPreferences& mGroupe;
    FourCharCode mModuleCode = 0;
};
