#pragma once
// The budget's one-line field: an amount or a formula for the selected cells, read as every
// amount field reads it. Enter (and character 3) applies the text instead of reaching the
// control; the keypad's decimal key types the decimal comma, as in every edit field.

#include "ui/views/CPEditField.h"

class VRLUserBudget;

class VRLUserBudgetEditField : public CPEditField {
public:
    // Links itself to the module, which fills it from the selection.
    explicit VRLUserBudgetEditField(VRLUserBudget& module);
    ~VRLUserBudgetEditField() override;

    bool AcceptKey(uint8_t character, int32_t modifiers) override;

private:
    VRLUserBudget& mModule;
};
