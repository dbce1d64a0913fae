#pragma once
// An item on a standard button-family control: its caption, its enabling, and a click on it
// reported as the dialog's item hit. The base of buttons, check boxes, radio buttons and tabs.

#include "ui/dialogs/CPDialogItem.h"

class CPDialogControlItem : public CPDialogItem {
public:
    CPDialogControlItem(CPDialog* dialog, int32_t controlId);

    void SetTitle(const Str255& title);
    // At most 254 characters.
    Str255 GetTitle() const;

    void SetEnabled(bool enabled) override;
    CPMessageAnswer PreTranslateMessage(const CPDialogMessage& message) override;
};
