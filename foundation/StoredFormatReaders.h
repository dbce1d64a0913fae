#pragma once
// The raw readers of the program's own stored texts: the ".XMD" transfer text, scripts, the
// group's import blocks, the show views, the account's own files and their stored formulas, all
// written by the program itself (with a point or a comma as it wrote them). They read leniently
// and never name what they skip, so they are not for text a person typed or another program
// wrote: those go through the public readers (ReadTypedAmount, ReadTypedWholeNumber,
// ReadSurveyedNumber, ReadSurveyedWholeNumber, PStringToWholeDate, FindTypedFormulaFault and
// EvaluateTypedFormula, ReadForeignText). Only the readers of stored formats include this header.

#include "foundation/PStringFunctions.h"

#include <cstdint>

class CPFunctionsProvider;
struct FormulaStack;

namespace stored {

// Digits accumulate (wrapping in 32 bits); a '-' before any non-zero digit makes the value
// negative; everything else is skipped. Never fails.
int32_t PStringToInteger(ConstPStr text);

// Reads a number written with blanks between groups, ',' or '.' as decimal mark, '+' and '-'
// anywhere; false at the first other character. The empty text gives 0.
bool PStringToNumber(ConstPStr text, double& output);

// Reads day, month and year (fields of at most 2, 2 and 4 digits, any one separator between
// them); missing fields come from today, a missing year falls within five months before to six
// after the current month. The empty text gives 0 (no date); 1 January 1970 is kept as that day
// (KeptDayDate). False for an impossible date.
bool PStringToDate(ConstPStr text, int32_t& output);

// The formula evaluator on a stored formula: true when the error is 0; `value` then holds the
// result. On failure `value` is untouched and (error, errorPosition, errorLength) mark the fault,
// positions from 1. `provider` is the head of the chain of functions and may be null.
bool EvaluateFormula(ConstPStr text, CPFunctionsProvider* provider, double& value, int16_t& error,
                     int16_t& errorPosition, int16_t& errorLength);

// The steps of one level. `position` is on the element's first character and is left on the
// last character consumed.
void ParseFormulaNumber(FormulaStack& stack, ConstPStr text, int16_t& position, CPFunctionsProvider* provider,
                        int16_t& error, int16_t& errorPosition, int16_t& errorLength);
void EvaluateFunctionCall(FormulaStack& stack, ConstPStr text, int16_t& position,
                          CPFunctionsProvider* provider, int16_t& error, int16_t& errorPosition,
                          int16_t& errorLength);
void EvaluateParenthesis(FormulaStack& stack, ConstPStr text, int16_t& position,
                         CPFunctionsProvider* provider, int16_t& error, int16_t& errorPosition,
                         int16_t& errorLength);
// Reads one argument up to its ';' or ')' at depth 0 (the position is left on it) and
// evaluates it.
void EvaluateArgument(ConstPStr text, int16_t& position, int16_t& argumentLength,
                      CPFunctionsProvider* provider, double& value, int16_t& error, int16_t& errorPosition,
                      int16_t& errorLength);

// Digits and '.': the last '.' says how many of the digits are decimals ("1.2.3" is 12.3).
double ParseDecimalDigits(ConstPStr digits);

} // namespace stored
