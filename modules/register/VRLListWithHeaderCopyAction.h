#pragma once
// Copy of the selected rows of any list with a column header: one line per row, the visible
// cells in the header's order, TAB between them, CR LF after each line. Nothing is changed and
// nothing kept for undo (posting it ends the undo of the action kept before). A clipboard that
// refuses the text beeps. The text goes with the currency of its amounts (`devise`, 0 for none
// known), so that a paste into an account of another currency converts them
// (CopiedTextCurrency.h).

#include "foundation/CPAction.h"
#include "foundation/FourCharCode.h"

class CPListWithHeaderView;

class VRLListWithHeaderCopyAction : public CPAction {
public:
    explicit VRLListWithHeaderCopyAction(CPListWithHeaderView& list, FourCharCode devise = 0)
        : CPAction(0, 0, 0, 0), mList(list), mDevise(devise)
    {
    }
    bool Do() override;

private:
    CPListWithHeaderView& mList;
    FourCharCode mDevise;
};
