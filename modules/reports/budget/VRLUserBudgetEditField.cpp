/*
 * Registers the field with its module while it lives, withdrawing the pointer on destruction, and
 * hands validation to the module when Enter or character 3 arrives.
 */
#include "modules/reports/budget/VRLUserBudgetEditField.h"

#include "modules/reports/budget/VRLUserBudget.h"

VRLUserBudgetEditField::VRLUserBudgetEditField(VRLUserBudget& module) : mModule(module)
{
    mModule.SetEditField(this);
}

VRLUserBudgetEditField::~VRLUserBudgetEditField()
{
    mModule.SetEditField(nullptr);
}

bool VRLUserBudgetEditField::AcceptKey(uint8_t character, int32_t)
{
    if (character == '\r' || character == 3) {
        mModule.ValidateEditField();
        return false;
    }
    return true;
}
