#pragma once
// The item of a check box: one yes/no value held by the control's check state. A box whose
// control does not toggle itself is toggled by the item when it is hit.

#include "ui/dialogs/CPDialogControlItem.h"

class CPDialogCheckBox : public CPDialogControlItem {
public:
    static constexpr int32_t kUnchecked = 0;
    static constexpr int32_t kChecked = 1;
    static constexpr int32_t kIndeterminate = 2;

    CPDialogCheckBox(CPDialog* dialog, int32_t controlId);
    CPDialogCheckBox(CPDialog* dialog, int32_t controlId, bool checked);

    // Clears the changed flag.
    void SetChecked(bool checked);
    // An indeterminate box answers false.
    bool IsChecked() const;
    // Checked becomes unchecked, anything else checked; the changed flag is left alone.
    void Toggle();

    bool EndsDialog() override;
};
