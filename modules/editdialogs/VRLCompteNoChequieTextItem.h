#pragma once
// The field of a cheque number: a whole number within bounds, shown with at least seven digits
// (leading zeros, as piece numbers are written) whenever the dialog sets it again. Its first text,
// set while it is built, is the plain number.

#include "ui/dialogs/CPDialogLongTextItem.h"

class VRLCompteNoChequieTextItem : public CPDialogMinMaxLongTextItem {
public:
    static constexpr int kDigits = 7;

    using CPDialogMinMaxLongTextItem::CPDialogMinMaxLongTextItem;

    // Zeros go in front of the decimal form (and of a minus sign) up to seven characters.
    void SetLong(int32_t value) override;
};
