#pragma once
// Entering and changing operations in the register through the operation dialog, each run one
// undoable action.

#include "modules/register/VRLListActions.h"

// 3100: operations entered one after another until the dialog is cancelled; one undo removes
// them all.
class VRLListAddOperationsAction : public VRLCompteListAction {
public:
    explicit VRLListAddOperationsAction(VRLCompteList& list);
    bool Do() override;
    // The operation the next dialog opens with.
    virtual void PrepareRecord(OperationRecord& record);
};

// 3000 on one operation row: the operation changed in the dialog.
class VRLCompteEditOperationAction : public VRLCompteAction {
public:
    VRLCompteEditOperationAction(VRLCompte& account, int32_t position);
    bool Do() override;

private:
    int32_t mPosition;
};

// 3001 "Dupliquer...": each selected operation copied through the operation dialog, with its
// split lines; each selected split line of another operation through the split-line dialog.
// A cancel ends the walk.
class VRLListDuplicateAction : public VRLCompteListAction {
public:
    explicit VRLListDuplicateAction(VRLCompteList& list);
    bool Do() override;
};

// 3002 "Additionner les sous-opérations": each selected operation with split lines takes their
// totals as its amount and VAT amount.
class VRLListAjustTotalAction : public VRLCompteListAction {
public:
    explicit VRLListAjustTotalAction(VRLCompteList& list);
    bool Do() override;
};

// 3101: split lines entered under the selected operation (or the operation of the selected
// split line) until the split-line dialog is cancelled.
class VRLListAddSsOperationAction : public VRLCompteListAction {
public:
    VRLListAddSsOperationAction(VRLCompteList& list, int16_t predefinedId = 0);
    bool Do() override;

private:
    int16_t mPredefinedId;
};

// 3000 on one split-line row: the split line changed in the split-line dialog.
class VRLCompteEditSsOperationAction : public VRLCompteAction {
public:
    VRLCompteEditSsOperationAction(VRLCompte& account, int32_t operationPosition, int32_t position);
    bool Do() override;

private:
    int32_t mOperationPosition;
    int32_t mPosition;
};
