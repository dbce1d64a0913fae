#include "ui/dialogs/TypedFormulaNumbers.h"

#include "foundation/AmountTexts.h"
#include "foundation/FormulaEvaluator.h"
#include "foundation/SystemUtilities.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace {

bool SameValue(double a, double b)
{
    return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(a));
}

// The decimals a number of a formula shows: the digits after its last decimal mark.
uint16_t ShownDecimals(std::string_view number)
{
    const size_t mark = number.rfind(GetDecimalSeparator());
    if (mark == std::string_view::npos)
        return 0;
    return uint16_t(std::count_if(number.begin() + std::ptrdiff_t(mark), number.end(),
                                  [](char c) { return c >= '0' && c <= '9'; }));
}

// A text that the grammar reads as one number with nothing beside it.
bool IsLoneNumber(std::string_view text)
{
    AmountTextParts parts;
    return ParseAmountText(text, parts) && parts.words.empty() &&
           text.find_first_not_of(' ') != std::string_view::npos;
}

// The first number of a formula that reads otherwise as a typed amount than the evaluator
// reads it (a lone number's decimals are the caller's).
TypedFormulaFault FindFormulaNumberFault(ConstPStr text)
{
    const std::string_view whole = PStringView(text);
    for (const FormulaNumberText& number : FindFormulaNumbers(text)) {
        const std::string_view part = whole.substr(size_t(number.position - 1), size_t(number.length));
        const TypedAmount typed = ReadTypedAmount(part, ShownDecimals(part));
        if (!typed.IsRead() || !SameValue(typed.value, number.value))
            return {number.position, number.length};
    }
    return {};
}

} // namespace

TypedFormulaFault FindTypedFormulaFault(ConstPStr text, uint16_t decimals)
{
    const std::string_view whole = PStringView(text);
    if (IsLoneNumber(whole)) {
        // Kept as text and evaluated later: the typed reading with the field's decimals must
        // also be the evaluator's ("12-" or "(12)" read otherwise there).
        const TypedAmount typed = ReadTypedAmount(whole, decimals);
        double evaluated = 0;
        int16_t error = 0, position = 0, length = 0;
        if (typed.IsRead() && EvaluateFormula(text, nullptr, evaluated, error, position, length) &&
            SameValue(typed.value, evaluated))
            return {};
        return {1, int16_t(whole.size())};
    }
    return FindFormulaNumberFault(text);
}

bool EvaluateTypedFormula(ConstPStr text, CPFunctionsProvider* provider, uint16_t decimals, double& value,
                          int16_t& error, int16_t& errorPosition, int16_t& errorLength)
{
    const std::string_view whole = PStringView(text);
    TypedFormulaFault fault;
    if (IsLoneNumber(whole)) {
        // A number alone is the typed amount it reads as, with the field's decimals.
        if (const TypedAmount typed = ReadTypedAmount(whole, decimals); typed.IsRead()) {
            value = typed.value;
            error = kFormulaErrNone;
            return true;
        }
        fault = {1, int16_t(whole.size())};
    } else {
        fault = FindFormulaNumberFault(text);
    }
    if (fault.IsFound()) {
        error = kFormulaErrBadCharacter;
        errorPosition = fault.position;
        errorLength = fault.length;
        return false;
    }
    return EvaluateFormula(text, provider, value, error, errorPosition, errorLength);
}
