#pragma once
// Entering and changing operations in the register through the operation dialog, each run one
// undoable action.

#include "modules/register/VRLListActions.h"

#include <memory>

class VRLCompteOperationDialog;

// The new unit prices of a security after an operation of `amount` for `quantity` units: a
// purchase (amount above 0) replaces the purchase price, a sale the sale price, and the other
// follows in proportion (or becomes the same when both were equal or the replaced one was 0).
// False, prices untouched, when the unit price has no value or equals the one it replaces.
bool ComputeTitrePrices(double amount, double quantity, double& buyPrice, double& sellPrice);

// 3100, 3110 (with a predefined operation) and 3102 (securities): operations entered one after
// another until the dialog is cancelled, each with the split lines the dialog asks for, its
// transfer's counterpart, and for a securities operation its cash operation and the security's
// price; one undo removes them all.
class VRLListAddOperationsAction : public VRLCompteListAction {
public:
    VRLListAddOperationsAction(VRLCompteList& list, bool securities = false, int16_t predefinedId = 0);
    bool DoCommand() override;
    // The operation the next dialog opens with.
    virtual void PrepareRecord(OperationRecord& record);

protected:
    // One run of the operation dialog, built on first use and kept for the whole run (a test or
    // a benchmark may answer it itself).
    virtual bool RunDialog(std::unique_ptr<VRLCompteOperationDialog>& dialog, bool isNew,
                           int16_t predefinedId, OperationRecord& record, bool& more, bool& splitLines,
                           int16_t& predefinedSource);

private:
    // The cash operation of a securities operation, when the user wants it; `record` and
    // `position` then name it.
    void AddCashOperation(OperationRecord& record, int32_t& position);
    void UpdateTitrePrice(const OperationRecord& record);

    bool mSecurities;
    int16_t mPredefinedId;
};

// 3000 on one operation row: the operation changed in the dialog.
class VRLCompteEditOperationAction : public VRLCompteAction {
public:
    VRLCompteEditOperationAction(VRLCompte& account, int32_t position);
    bool DoCommand() override;

private:
    int32_t mPosition;
};

// 3001 "Dupliquer...": each selected operation copied through the operation dialog, with its
// split lines; each selected split line of another operation through the split-line dialog.
// A cancel ends the walk.
class VRLListDuplicateAction : public VRLCompteListAction {
public:
    explicit VRLListDuplicateAction(VRLCompteList& list);
    bool DoCommand() override;
};

// 3002 "Additionner les sous-opérations": each selected operation with split lines takes their
// totals as its amount and VAT amount.
class VRLListAjustTotalAction : public VRLCompteListAction {
public:
    explicit VRLListAjustTotalAction(VRLCompteList& list);
    bool DoCommand() override;
};

// 3101: split lines entered under the selected operation (or the operation of the selected
// split line) until the split-line dialog is cancelled.
class VRLListAddSsOperationAction : public VRLCompteListAction {
public:
    VRLListAddSsOperationAction(VRLCompteList& list, int16_t predefinedId = 0);
    bool DoCommand() override;

private:
    int16_t mPredefinedId;
};

// 3000 on one split-line row: the split line changed in the split-line dialog.
class VRLCompteEditSsOperationAction : public VRLCompteAction {
public:
    VRLCompteEditSsOperationAction(VRLCompte& account, int32_t operationPosition, int32_t position);
    bool DoCommand() override;

private:
    int32_t mOperationPosition;
    int32_t mPosition;
};
