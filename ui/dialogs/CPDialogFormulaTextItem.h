#pragma once
// The item of an amount field that takes a formula kept as text (a predefined or automatic
// operation's amount, a simulation's, a budget formula): OK is refused while a number of the
// text reads otherwise as a typed amount than the evaluator would read it, or an amount has more
// decimals than the field keeps (FindTypedFormulaFault); the message says what to type.

#include "ui/dialogs/CPDialogTextItem.h"

class CPFunctionsProvider;

class CPDialogFormulaTextItem : public CPDialogTextItem {
public:
    CPDialogFormulaTextItem(CPDialog* dialog, int32_t controlId, const Str255& text, bool selectAll,
                            bool required, int16_t maxLength, uint16_t decimals);

    // The providers the formula is evaluated with when due: a currency after a number that none
    // of them converts is refused at entry, not when the formula is evaluated.
    void SetCurrencies(CPFunctionsProvider* currencies) { mCurrencies = currencies; }
    // The text check, then the numbers' ("Ce nombre est incorrect." and what to type).
    bool Validate(Str255& message) override;
    // The formula to keep, once validated: the text, with a lone amount that the evaluator would
    // read otherwise written as its typed value ("1.234" kept as "1234,00").
    Str255 GetFormula() const;

private:
    uint16_t mDecimals;
    CPFunctionsProvider* mCurrencies = nullptr;
};
