#pragma once
// A combo item whose digit keys 2 to 9 select the entry of that number, without a hit: the
// month combo of the operation dialog, over the built-in month list.

#include "ui/dialogs/CPDialogComboItem.h"

class CPMonthsComboItem : public CPDialogComboItem {
public:
    CPMonthsComboItem(CPDialog* dialog, int32_t controlId, int32_t secondControlId, int16_t listId,
                      int16_t initialSelection, WindowPosition* context = nullptr, int32_t lastValue = 0)
        : CPDialogComboItem(dialog, controlId, secondControlId, listId, initialSelection, context, lastValue)
    {
    }

    bool AcceptKey(int16_t modifiers, uint8_t& key) override;
};
