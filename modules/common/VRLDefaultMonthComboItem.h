#pragma once
// The month new operations take by default, as a drop-down list: "Mois précédent",
// "Mois courant", "Mois suivant", then "Janvier" to "Décembre". It speaks month values, not
// positions: -3, -2, -1 for the relative entries, 1 to 12 for the months. 0, and any value
// without an entry, shows and reads back as "Mois courant" (-2).

#include "ui/dialogs/CPDialogComboItem.h"

class VRLDefaultMonthComboItem : public CPDialogComboItem {
public:
    static constexpr int16_t kCurrentMonth = -2;

    // `listId` is taken for the base's form and not used: the months are built-in list 14.
    VRLDefaultMonthComboItem(CPDialog* dialog, int32_t controlId, int32_t secondControlId, int16_t listId,
                             int16_t month, WindowPosition* context = nullptr, int32_t lastValue = 0);
    ~VRLDefaultMonthComboItem() override;

    void SetSelection(int16_t month) override;
    int16_t GetSelection() const override;

    static int16_t PositionOfMonth(int16_t month);
    static int16_t MonthAtPosition(int16_t position);
};
