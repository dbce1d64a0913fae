#pragma once
// The item of a push button.

#include "ui/dialogs/CPDialogControlItem.h"

class CPDialogButton : public CPDialogControlItem {
public:
    CPDialogButton(CPDialog* dialog, int32_t controlId) : CPDialogControlItem(dialog, controlId) {}
};
