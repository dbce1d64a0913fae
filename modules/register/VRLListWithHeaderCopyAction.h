#pragma once
// Copy of the selected rows of any list with a column header: one line per row, the visible
// cells in the header's order, TAB between them, CR LF after each line. Nothing is changed and
// nothing kept for undo (posting it ends the undo of the action kept before). A clipboard that
// refuses the text beeps.

#include "foundation/CPAction.h"

class CPListWithHeaderView;

class VRLListWithHeaderCopyAction : public CPAction {
public:
    explicit VRLListWithHeaderCopyAction(CPListWithHeaderView& list) : CPAction(0, 0, 0, 0), mList(list) {}
    bool Do() override;

private:
    CPListWithHeaderView& mList;
};
