#pragma once
// The item of a progress bar control, its positions 0 to 100.

#include "ui/dialogs/CPDialogControlItem.h"

class CPProgressBarDialogItem : public CPDialogControlItem {
public:
    CPProgressBarDialogItem(CPDialog* dialog, int32_t controlId) : CPDialogControlItem(dialog, controlId) {}

    void SetValue(int16_t position);
    int16_t GetValue() const;
};
