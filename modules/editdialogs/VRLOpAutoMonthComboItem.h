#pragma once
// The month selectors of the edit dialogs: three months relative to the operation ("Mois
// précédent", the same month, "Mois suivant") above the twelve months; their value is a month
// code rather than a position. The relative codes and the text of the second entry differ
// between the records.

#include "ui/dialogs/CPDialogComboItem.h"

// What tells the selectors apart.
struct VRLMonthCodeShape {
    int16_t firstRelative; // the code of "Mois précédent"; the next two follow it
    int16_t sameMonthText; // index in list 374 of the second entry
    bool zeroIsSameMonth;  // a stored 0 shows the second entry
};

class VRLMonthCodeComboItem : public CPDialogComboItem {
public:
    VRLMonthCodeComboItem(CPDialog* dialog, int32_t controlId, int32_t secondControlId, int16_t month,
                          const VRLMonthCodeShape& shape, WindowPosition* context = nullptr,
                          int32_t lastValue = 0);
    ~VRLMonthCodeComboItem() override;

    // A code without an entry selects none.
    void SetMonth(int16_t month);
    // The code of "Mois précédent" minus one when no entry is selected.
    int16_t GetMonth() const;

    void SetSelection(int16_t month) override { SetMonth(month); }
    int16_t GetSelection() const override { return GetMonth(); }
    bool IsNoneSelected() const override { return GetRememberedSelection() == 0; }

private:
    VRLMonthCodeShape mShape;
};

// Dialog 1002: codes -3, -2, -1, 1 to 12; 0 reads as "Mois courant"; -4 without a selection.
class VRLOpAutoMonthComboItem : public VRLMonthCodeComboItem {
public:
    VRLOpAutoMonthComboItem(CPDialog* dialog, int32_t controlId, int32_t secondControlId, int16_t listId,
                            int16_t month, WindowPosition* context = nullptr, int32_t lastValue = 0);
};

// Dialog 1016: as dialog 1002, but a stored 0 shows "Mois suivant".
class VRLOpPredMonthComboItem : public VRLMonthCodeComboItem {
public:
    VRLOpPredMonthComboItem(CPDialog* dialog, int32_t controlId, int32_t secondControlId, int16_t listId,
                            int16_t month, WindowPosition* context = nullptr, int32_t lastValue = 0);
};

// Dialog 1017: as dialog 1016, the second entry reading "Mois opération".
class VRLSsOpPredMonthComboItem : public VRLMonthCodeComboItem {
public:
    VRLSsOpPredMonthComboItem(CPDialog* dialog, int32_t controlId, int32_t secondControlId, int16_t listId,
                              int16_t month, WindowPosition* context = nullptr, int32_t lastValue = 0);
};

// Dialog 1025: codes -2 previous, -1 current, 0 next month, 1 to 12; -3 without a selection.
class VRLCompteTelLibMonthItem : public VRLMonthCodeComboItem {
public:
    VRLCompteTelLibMonthItem(CPDialog* dialog, int32_t controlId, int16_t month,
                             WindowPosition* context = nullptr);
};
