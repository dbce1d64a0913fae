#pragma once
// Entering and changing operations in the register through the operation dialog, each run one
// undoable action.

#include "modules/register/VRLListActions.h"

#include <memory>

class VRLCompteOperationDialog;
struct CPFileSpec;
struct RefusedEntry;

// What the person typed into an entry dialog whose store the account's files refused is kept over
// the account's reading again from its files (RefusedEntries.h) and offered again in the same
// dialog, as typed, once the account is open again; then OK stores it as any entry. The offer
// first looks whether the account holds it after all (a store that reached the journal), or
// whether the operation it changes changed since (said, 40733).
void OfferRefusedEntryAgain(const CPFileSpec& compte);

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
    // The first dialog opens with `entry`'s operation, a new one its files refused, and its split
    // lines go under it at OK.
    void StartWith(std::shared_ptr<const RefusedEntry> entry) { mStart = std::move(entry); }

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
    std::shared_ptr<const RefusedEntry> mStart;
};

// 3000 on one operation row: the operation changed in the dialog.
class VRLCompteEditOperationAction : public VRLCompteAction {
public:
    // `typed`: the change its files refused, which the dialog opens with.
    VRLCompteEditOperationAction(VRLCompte& account, int32_t position,
                                 std::shared_ptr<const RefusedEntry> typed = nullptr);
    bool DoCommand() override;

private:
    int32_t mPosition;
    std::shared_ptr<const RefusedEntry> mTyped;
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
    // The first dialog opens with `entry`'s line, a new one its files refused, under the operation
    // at `operationPosition`.
    void StartWith(std::shared_ptr<const RefusedEntry> entry, int32_t operationPosition)
    {
        mStart = std::move(entry);
        mOperationPosition = operationPosition;
    }

private:
    int16_t mPredefinedId;
    std::shared_ptr<const RefusedEntry> mStart;
    int32_t mOperationPosition = -1;
};

// 3000 on one split-line row: the split line changed in the split-line dialog.
class VRLCompteEditSsOperationAction : public VRLCompteAction {
public:
    // `typed`: the change its files refused, which the dialog opens with.
    VRLCompteEditSsOperationAction(VRLCompte& account, int32_t operationPosition, int32_t position,
                                   std::shared_ptr<const RefusedEntry> typed = nullptr);
    bool DoCommand() override;

private:
    int32_t mOperationPosition;
    int32_t mPosition;
    std::shared_ptr<const RefusedEntry> mTyped;
};
