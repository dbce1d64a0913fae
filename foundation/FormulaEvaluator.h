#pragma once
// The formula evaluator: turns a typed formula into a double, or into an error code with the
// position and length of the faulty part. Free functions without state between calls; each
// nesting level (the whole text, a parenthesised group, a function argument) is its own call.

#include "foundation/PStringFunctions.h"

#include <cstdint>
#include <vector>

class CPFunctionsProvider;
struct FormulaArguments;

constexpr int16_t kFormulaErrorTextList = 265; // text 26500 + error code

constexpr int16_t kFormulaErrNone = 0;
constexpr int16_t kFormulaErrMemory = 1;           // 26501
constexpr int16_t kFormulaErrStackFull = 2;        // 26502 a 10th operand on one level
constexpr int16_t kFormulaErrBadCharacter = 3;     // 26503
constexpr int16_t kFormulaErrCalculation = 4;      // 26504 a result that is not a finite number
constexpr int16_t kFormulaErrParenthesis = 5;      // 26505
constexpr int16_t kFormulaErrUnknownFunction = 6;  // 26506
constexpr int16_t kFormulaErrFunctionCall = 7;     // 26507 a name not followed by '('
constexpr int16_t kFormulaErrTooManyArguments = 8; // 26508
constexpr int16_t kFormulaErrArguments = 9;        // 26509
constexpr int16_t kFormulaErrBadArguments = 10;    // 26510 the function refused its arguments

constexpr int kFormulaStackEntries = 10;

enum FormulaOperator : uint8_t {
    kOperatorAdd = 0,
    kOperatorSubtract = 1,
    kOperatorMultiply = 2,
    kOperatorDivide = 3,
    kOperatorPower = 4,
};

struct FormulaStackEntry {
    double value;
    uint8_t op; // links the entry to the one before it
};

// The operands of one nesting level, in a zero-filled memory block: `count` is one more than
// the operands held, and entry count - 1 is the slot of the next operand.
struct FormulaStack {
    int16_t count;
    FormulaStackEntry entries[kFormulaStackEntries];

    // False when the level now holds a 10th operand.
    static bool Push(FormulaStack& stack, double value);
    // Folds every `op` link of the finished level, walking from the last operand back.
    static void ReduceOperator(FormulaStack& stack, uint8_t op);
};

// The evaluator's entry on text is kept for stored formulas (foundation/StoredFormatReaders.h);
// a formula a person types or another program writes is read by FindTypedFormulaFault and
// EvaluateTypedFormula (foundation/TypedFormulaNumbers.h).

// Error 0 with the result, 6 when no provider knows the name, 10 when the function refused.
int16_t CallProviderFunction(ConstPStr name, const FormulaArguments& arguments, CPFunctionsProvider* provider,
                             double& result);

// A number of a formula's text as the evaluator reads it: its first position (from 1), its
// length without the blanks after it, and the value the evaluator gives it.
struct FormulaNumberText {
    int16_t position = 0;
    int16_t length = 0;
    double value = 0;
    // The currency code or sign that follows it and converts it (0 long when none).
    int16_t suffixPosition = 0;
    int16_t suffixLength = 0;
};
// Every number of the text, in order, found as the evaluator finds them (a function's name
// runs to its '(', so digits in a name are no number). The typed fields check them.
std::vector<FormulaNumberText> FindFormulaNumbers(ConstPStr text);
