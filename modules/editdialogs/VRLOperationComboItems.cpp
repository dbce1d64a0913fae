/*
 * Turns a typed character into a fixed entry number and selects that entry, leaving other
 * characters to the base combo.
 */
#include "modules/editdialogs/VRLOperationComboItems.h"

#include <cctype>

namespace {

// The entry a shortcut selects, 0 for a key that is no shortcut.
int16_t DepRecShortcut(uint8_t key)
{
    switch (key) {
    case '-':
    case 'D':
    case 'd':
    case 'V':
    case 'v':
        return 1;
    case '+':
    case 'R':
    case 'r':
    case 'A':
    case 'a':
        return 2;
    default:
        return 0;
    }
}

int16_t StatusShortcut(uint8_t key)
{
    // The key is unsigned, so accented characters above 127 stay within the range that toupper
    // accepts.
    switch (std::toupper(key)) {
    case 'P':
        return 1;
    case 'E':
        return 2;
    case 'T':
        return 3;
    default:
        return 0;
    }
}

} // namespace

bool VRLDepRecComboItem::AcceptKey(int16_t modifiers, uint8_t& key)
{
    const int16_t entry = DepRecShortcut(key);
    if (entry == 0)
        return CPDialogComboItem::AcceptKey(modifiers, key);
    SetSelection(entry);
    return false;
}

bool VRLOpStatusComboItem::AcceptKey(int16_t modifiers, uint8_t& key)
{
    const int16_t entry = StatusShortcut(key);
    if (entry == 0)
        return CPDialogComboItem::AcceptKey(modifiers, key);
    // On a two-entry list T gives 3, which is above 2: nothing is selected, and the key still
    // stops here instead of reaching the base class.
    if (entry <= CountItems())
        SetSelection(entry);
    return false;
}
