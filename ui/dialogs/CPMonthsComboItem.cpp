/*
 * Key '5' selects entry 5 and returns false; other keys, 0 and 1 included, go to
 * CPDialogComboItem.
 */
#include "ui/dialogs/CPMonthsComboItem.h"

bool CPMonthsComboItem::AcceptKey(int16_t modifiers, uint8_t& key)
{
    if (key >= '2' && key <= '9') {
        SetSelection(int16_t(key - '0'));
        return false;
    }
    return CPDialogComboItem::AcceptKey(modifiers, key);
}
