#pragma once
// Export of the selected rows of a list with a column header, or of every row when none is
// selected, to a ".TXT" file in the copy's text form. The file offered bears the title given;
// the text is written whole and then takes the old file's place, so a failure keeps the old
// file. Nothing is kept for undo.

#include "foundation/CPAction.h"
#include "foundation/Str255.h"

class CPListWithHeaderView;

class VRLListWithHeaderExportAction : public CPAction {
public:
    VRLListWithHeaderExportAction(CPListWithHeaderView& list, const Str255& title)
        : CPAction(0, 0, 0, 0), mList(list), mTitle(title)
    {
    }
    bool Do() override;

private:
    CPListWithHeaderView& mList;
    Str255 mTitle;
};
