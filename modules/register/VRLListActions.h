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

protected:
    VRLCompteList& mList;
    std::vector<ListDataItem> mRows; // operation rows and split-line rows, top first
};

// 57632 "Effacer": the selected operations with all their split lines, and the selected split
// lines of other operations; nothing when a selected operation is pointé (alert 35354).
class VRLListDeleteAction : public VRLCompteListAction {
public:
    explicit VRLListDeleteAction(VRLCompteList& list);
    bool Do() override;
};

// 3015 "Pointer...": the selected operations not yet pointé become pointé on the date and with
// the statement number of the ticking dialog.
class VRLListPointerAction : public VRLCompteListAction {
public:
    explicit VRLListPointerAction(VRLCompteList& list);
    bool Do() override;
};
