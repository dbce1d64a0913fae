#pragma once
// The register's undoable list actions: each captures the rows selected when it is made and
// changes the account only through the change log.

#include "model/totals/TotalsRecords.h"
#include "modules/register/VRLCompteAction.h"

#include <vector>

class VRLCompteList;

// The base of the register's actions: the captured rows, and an undo that selects again those
// of them still listed.
class VRLCompteListAction : public VRLCompteAction {
public:
    VRLCompteListAction(VRLCompteList& list, int16_t undoList, int16_t undoIndex, int16_t redoList,
                        int16_t redoIndex);
    bool Undo() override;

    // Turns an operation into an instalment of `amount` (its magnitude counts) and a new
    // balance operation, sharing its split lines out in walk order; the line in which the
    // instalment runs out is divided. False, with nothing changed, for a fictive or securities
    // operation or an amount that rounds to 0.
    bool SplitAdizoroDolde(int32_t position, double amount);

protected:
    // Reads the operation of a captured operation row; false for other rows and for a pointé
    // operation, which settling and ticking pass over.
    bool ReadOpenOperation(const ListDataItem& row, OperationRecord& record);

    VRLCompteList& mList;
    std::vector<ListDataItem> mRows; // operation rows and split-line rows, top first
};

// 57632 "Effacer": the selected operations with all their split lines, and the selected split
// lines of other operations; nothing when a selected operation is pointé (alert 35354).
class VRLListDeleteAction : public VRLCompteListAction {
public:
    explicit VRLListDeleteAction(VRLCompteList& list);
    bool DoCommand() override;
};

// 3015 "Pointer...": the selected operations not yet pointé become pointé on the date and with
// the statement number of the ticking dialog.
class VRLListPointerAction : public VRLCompteListAction {
public:
    explicit VRLListPointerAction(VRLCompteList& list);
    bool DoCommand() override;
};

// 3016: the selected operations not yet pointé become engagé with the settlement dialog's
// payment mode, number and estimated date; a single one may take the typed amount or be split
// into a down payment and a balance.
class VRLListReglerAction : public VRLCompteListAction {
public:
    explicit VRLListReglerAction(VRLCompteList& list);
    bool DoCommand() override;
};

// 3014: the first selected operation split into a down payment, of the amount asked, and a
// balance.
class VRLListAcompteAction : public VRLCompteListAction {
public:
    explicit VRLListAcompteAction(VRLCompteList& list);
    bool DoCommand() override;
};

// 3008 "Masquer": the selected operations leave the register's list; the account is untouched.
class VRLListMasquerAction : public VRLCompteListAction {
public:
    explicit VRLListMasquerAction(VRLCompteList& list);
    bool DoCommand() override;
    bool Undo() override;
    bool Redo() override { return Do(); }

private:
    bool HasOperationRow() const;
};
