#pragma once
// The model object of one operation of an account, held by its number: every request reads the
// operation again; its properties are the operation's fields by field code, its 'SsOp' elements
// its split lines.

#include "foundation/CPDataStructureModelObject.h"
#include "model/account/VRLOpDataStructure.h"

class VRLCompte;
struct OperationRecord;

constexpr int32_t kClassOperation = FourCharLo("Oper");
constexpr int32_t kClassSousOperation = FourCharLo("SsOp");

class VRLOperationModelObject : public VRLOpDataStructure, public CPDataStructureModelObject {
public:
    // The account is not owned and outlives the node.
    VRLOperationModelObject(CPModelObject& container, VRLCompte& compte, int32_t number);

    int32_t GetClassCode() override { return kClassOperation; }
    Str255& GetName(Str255& name) override;
    bool GetID(int32_t& id) override;
    // The operation's position among the account's operations in storage order, from 1.
    bool GetIndex(int32_t& index) override;
    bool CountElements(int32_t classCode, int32_t& count) override;
    bool GetElementByIndex(int32_t classCode, int32_t index, CPModelObjectPtr& node) override;
    // A field code writes that field and stores the operation; a value the field refuses
    // answers false and stores nothing.
    bool SetProperty(FourCharCode property, const CPPropertyValue& value) override;
    bool GetProperty(FourCharCode property, CPPropertyValue& value) override;
    // 'SsOp': a new split line added to the operation.
    bool CreateElement(int32_t classCode, CPModelObjectPtr& node) override;
    bool Delete() override;

private:
    // The operation and its position; raises kErrNotFound when the number is no longer live.
    int32_t ReadOperation(OperationRecord& record);

    VRLCompte& mCompte;
    int32_t mNumber;
};
