#pragma once
// A push button beside a formula field: it lets the user choose a variable of the provider chain
// and puts its text, wholly selected, in place of the field's text. It never ends the dialog.

#include "foundation/SystemUtilities.h"
#include "ui/dialogs/CPDialogControlItem.h"

class CPVariablesProvider;

class CPVariablesButtonItem : public CPDialogControlItem {
public:
    // The provider and the chooser's remembered position are the caller's.
    CPVariablesButtonItem(CPDialog* dialog, int32_t buttonId, int32_t targetId,
                          CPVariablesProvider* variables, WindowPosition* position);
    ~CPVariablesButtonItem() override;

    bool EndsDialog() override;

private:
    int32_t mTargetId;
    CPVariablesProvider* mVariables;
    WindowPosition* mPosition;
};
