#pragma once
// The numbers a person types in an amount field that also takes a formula (the operation's
// amount, a budget cell, a predefined amount): each number of a formula must read by the typed
// amounts' grammar (ReadTypedAmount: the person's decimal mark, groups of three) to the very
// value the formula evaluator gives it, so that "1.234*2" or "12 50+1" is refused rather than
// evaluated otherwise than a person reads it; a text that is one number alone is that typed
// amount, with no more decimals than the field keeps.

#include "foundation/PStringFunctions.h"

#include <cstdint>

// The part of the text to show as refused: positions from 1; length 0 when every number reads.
struct TypedFormulaFault {
    int16_t position = 0;
    int16_t length = 0;

    bool IsFound() const { return length > 0; }
};

// For a formula kept as text and evaluated later: a lone number must also read so with the
// evaluator ("1.234" alone is refused there, where the evaluator would read 1,234).
TypedFormulaFault FindTypedFormulaFault(ConstPStr text, uint16_t decimals);

class CPFunctionsProvider;

// The value of a field's text evaluated now: a lone number is its typed reading ("1.234" is
// 1 234, "1,234" at two decimals refused); a formula is evaluated once each of its numbers reads
// the same both ways. A refusal is error 3 ("Caractère incorrect !") at the number refused.
bool EvaluateTypedFormula(ConstPStr text, CPFunctionsProvider* provider, uint16_t decimals, double& value,
                          int16_t& error, int16_t& errorPosition, int16_t& errorLength);
