#pragma once
// The object-model element of class 'Modu' the group makes when asked to create one: it names
// the group in which a module is to be opened by its four-character code (0 when made). It is
// made for one request and deleted when the request is done. Its property 'Type' takes the code
// ('eSol', 'eBil', 'eBiD', 'eBiR', 'eBiE', 'eFil', 'eTre', 'ePor', 'eBud'); asked for its object
// it opens that module through the group (or brings its window forward) and answers the module
// the group keeps for the kind.

#include "foundation/CPCustomModelObject.h"
#include "foundation/FourCharCode.h"

class VRLUserPreferences;

class VRLUserModuleCreatorObject : public CPTempModelObject {
public:
    explicit VRLUserModuleCreatorObject(VRLUserPreferences& groupe);

    VRLUserPreferences& GetGroupe() const { return mGroupe; }
    FourCharCode GetModuleCode() const { return mModuleCode; }
    int32_t GetClassCode() override;
    // None for no code or an unknown one: nothing opens.
    CPNullObject* GetObject() override;
    // 'Type' (an integer code, or a text of four characters) stores the code; any other property
    // answers false and changes nothing.
    bool SetProperty(FourCharCode property, const CPPropertyValue& value) override;

private:
    VRLUserPreferences& mGroupe;
    FourCharCode mModuleCode = 0;
};
