#pragma once
// The month selector of the automatic-operation dialog: "Mois précédent", "Mois courant" and
// "Mois suivant" above the twelve months; its value is a month code (-3, -2, -1 or 1 to 12)
// rather than a position.

#include "ui/dialogs/CPDialogComboItem.h"

class VRLOpAutoMonthComboItem : public CPDialogComboItem {
public:
    VRLOpAutoMonthComboItem(CPDialog* dialog, int32_t controlId, int32_t secondControlId, int16_t listId,
                            int16_t month, WindowPosition* context = nullptr, int32_t lastValue = 0);
    ~VRLOpAutoMonthComboItem() override;

    // 0 reads as "Mois courant"; a code without an entry selects none.
    void SetMonth(int16_t month);
    // -4 when no entry is selected.
    int16_t GetMonth() const;

    void SetSelection(int16_t month) override { SetMonth(month); }
    int16_t GetSelection() const override { return GetMonth(); }
    bool IsNoneSelected() const override { return GetRememberedSelection() == 0; }
};
