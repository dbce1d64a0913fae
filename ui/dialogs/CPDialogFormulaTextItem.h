#pragma once
// The item of an amount field that takes a formula kept as text (a predefined or automatic
// operation's amount, a simulation's, a budget formula): OK is refused while a number of the
// text reads otherwise as a typed amount than the evaluator would read it, or a lone number
// has more decimals than the field keeps (FindTypedFormulaFault).

#include "ui/dialogs/CPDialogTextItem.h"

class CPDialogFormulaTextItem : public CPDialogTextItem {
public:
    CPDialogFormulaTextItem(CPDialog* dialog, int32_t controlId, const Str255& text, bool selectAll,
                            bool required, int16_t maxLength, uint16_t decimals);

    // The text check, then "Caractère incorrect !" (the dialog selects the field).
    bool Validate(Str255& message) override;

private:
    uint16_t mDecimals;
};
