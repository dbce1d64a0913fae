#pragma once
// The side (expense or income) and state (prévu, engagé, pointé) lists of the operation edit
// dialogs: framework combos over built-in lists 17 and 18 (21 without pointé) with one-key
// shortcuts that select an entry by its position, whatever its text reads at the time.

#include "ui/dialogs/CPDialogComboItem.h"

// Entry 1 expense (side 0), entry 2 income (side 1): - D V select 1, + R A select 2.
class VRLDepRecComboItem : public CPDialogComboItem {
public:
    using CPDialogComboItem::CPDialogComboItem;
    bool AcceptKey(int16_t modifiers, uint8_t& key) override;
};

// Entries 1 to 3 are the states 0 to 2: P, E and T select them. On a list without a third entry
// "T" leaves the selection as it is.
class VRLOpStatusComboItem : public CPDialogComboItem {
public:
    using CPDialogComboItem::CPDialogComboItem;
    bool AcceptKey(int16_t modifiers, uint8_t& key) override;
};
