#pragma once
// The model object of one split line, held by its parent operation's number and its storage
// key: every request reads the line again; its properties are the line's fields by field code.

#include "foundation/CPDataStructureModelObject.h"
#include "model/account/VRLSousOpDataStructure.h"

class VRLCompte;
struct SousOperationRecord;

class VRLSousOpModelObject : public VRLSousOpDataStructure, public CPDataStructureModelObject {
public:
    // The account is not owned and outlives the node.
    VRLSousOpModelObject(CPModelObject& container, VRLCompte& compte, int32_t parentNumber, int32_t key);

    int32_t GetClassCode() override;
    Str255& GetName(Str255& name) override;
    bool GetID(int32_t& id) override;
    // The line's position among its operation's split lines, from 1.
    bool GetIndex(int32_t& index) override;
    bool SetProperty(FourCharCode property, const CPPropertyValue& value) override;
    bool GetProperty(FourCharCode property, CPPropertyValue& value) override;
    bool Delete() override;

private:
    // The parent operation's position; raises kErrNotFound when it is no longer live.
    int32_t ParentPosition();
    // The line as stored; raises kErrNotFound when it is no longer live.
    void ReadLine(SousOperationRecord& line);

    VRLCompte& mCompte;
    int32_t mParentNumber;
    int32_t mKey;
};
