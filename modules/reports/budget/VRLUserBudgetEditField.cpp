#include "modules/reports/budget/VRLUserBudgetEditField.h"

#include "foundation/Str255.h"
#include "foundation/SystemUtilities.h"
#include "modules/reports/budget/VRLUserBudget.h"

#include <string_view>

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
    // Amounts and formulas take the group's decimal comma, also from the keypad's decimal key,
    // which types a point.
    const char separator = GetDecimalSeparator();
    if (character == '.' && separator != '.') {
        InsertText(Str255::FromBytes(std::string_view(&separator, 1)));
        return false;
    }
    return true;
}
