#pragma once
// An empty frame laid one pixel around another control and shown in its place while that
// control is not usable.

#include "ui/dialogs/CPDialogLineItem.h"

class CPDialogDisabledTextItem : public CPDialogRectItem {
public:
    CPDialogDisabledTextItem(CPDialog* dialog, int32_t controlId, int32_t otherControlId);
    // Shows the other control and the frame again.
    ~CPDialogDisabledTextItem() override;

    // Usable shows the other control and hides the frame; not usable the reverse.
    void SetUsable(bool usable);

private:
    int32_t mOtherControlId;
};
