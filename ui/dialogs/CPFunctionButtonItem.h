#pragma once
// A push button beside a formula field: it lets the user choose a function of the provider chain,
// puts its call in place of the field's text and selects the arguments between the parentheses.
// It never ends the dialog.

#include "foundation/SystemUtilities.h"
#include "ui/dialogs/CPDialogControlItem.h"

class CPFunctionsProvider;

class CPFunctionButtonItem : public CPDialogControlItem {
public:
    // The provider and the chooser's remembered position are the caller's.
    CPFunctionButtonItem(CPDialog* dialog, int32_t buttonId, int32_t targetId, CPFunctionsProvider* functions,
                         WindowPosition* position);
    ~CPFunctionButtonItem() override;

    bool EndsDialog() override;

private:
    int32_t mTargetId;
    CPFunctionsProvider* mFunctions;
    WindowPosition* mPosition;
};
