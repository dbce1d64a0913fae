/*
 * Evaluates a small fixed table of formula functions and passes other names to the base provider.
 * Call looks for the name in table order and runs the matching handler, which checks its own
 * argument count before it computes. A match ends the search even if the handler refuses, so the
 * return value tells that the name was found and `handled` tells whether a result was written.
 * GetDescriptor serves the texts of the same table by position.
 */
#include "foundation/CPStandardFunctions.h"

#include "foundation/DateFunctions.h"

#include <cmath>
#include <iterator>

namespace {

// A handler answers whether it accepted the arguments; only then is the result written.
using FunctionHandler = bool (*)(const FormulaArguments& arguments, double& result);

bool Absolute(const FormulaArguments& a, double& result)
{
    if (a.count != 1)
        return false;
    result = a.values[0] >= 0 ? a.values[0] : -a.values[0];
    return true;
}

bool Minimum(const FormulaArguments& a, double& result)
{
    // The count is checked before the first value is read, because the search starts from
    // values[0] and an empty list has no minimum.
    if (a.count < 1 || a.count > kFormulaMaxArguments)
        return false;
    double m = a.values[0];
    for (int i = 1; i < a.count; ++i) {
        if (a.values[i] < m)
            m = a.values[i];
    }
    result = m;
    return true;
}

bool Maximum(const FormulaArguments& a, double& result)
{
    if (a.count < 1 || a.count > kFormulaMaxArguments)
        return false;
    double m = a.values[0];
    for (int i = 1; i < a.count; ++i) {
        if (a.values[i] > m)
            m = a.values[i];
    }
    result = m;
    return true;
}

bool IntegerPart(const FormulaArguments& a, double& result)
{
    if (a.count != 1)
        return false;
    // Rounds toward zero on both sides: 2.7 gives 2 through floor, and -2.7 gives -2 through ceil.
    result = a.values[0] > 0 ? std::floor(a.values[0]) : std::ceil(a.values[0]);
    return true;
}

bool CurrentYear(const FormulaArguments&, double& result)
{
    // The arguments are ignored, so any count of them is accepted.
    result = GetYearOfDate(GetCurrentDateTime());
    return true;
}

bool CurrentMonth(const FormulaArguments&, double& result)
{
    result = GetCurrentMonth();
    return true;
}

bool CurrentDay(const FormulaArguments&, double& result)
{
    result = GetDayOfMonth(GetCurrentDateTime());
    return true;
}

// The tax included in an amount with tax at `rate` percent.
bool TaxPart(const FormulaArguments& a, double& result)
{
    if (a.count != 2)
        return false;
    const double rate = a.values[1];
    // The rate applies to the net amount, so the tax is rate/(rate + 100) of the total: 120 at 20
    // percent gives 120 * 20/120 = 20.
    result = a.values[0] * (rate / (rate + 100));
    return true;
}

// The amount without its tax at `rate` percent.
bool NetPart(const FormulaArguments& a, double& result)
{
    if (a.count != 2)
        return false;
    // Complements TaxPart: 120 at 20 percent gives 120 * 100/120 = 100, and the two parts add up
    // to the amount.
    result = a.values[0] * (100 / (a.values[1] + 100));
    return true;
}

struct StandardFunction {
    int16_t index; // in kFunctionTextList
    FunctionHandler handler;
};

// Entry n must stand at array position n - 1, since GetDescriptor finds it by position while Call
// uses the stored index. The size of the table is also the count given to the base class.
constexpr StandardFunction kFunctions[] = {
    {1, Absolute},     {2, Minimum},    {3, Maximum}, {4, IntegerPart}, {5, CurrentYear},
    {6, CurrentMonth}, {7, CurrentDay}, {8, TaxPart}, {9, NetPart},
};
constexpr int16_t kFunctionCount = int16_t(std::size(kFunctions));

} // namespace

CPStandardFunctions::CPStandardFunctions(CPFunctionsProvider* next)
    : CPFunctionsProvider(next, kFunctionCount)
{
}

void CPStandardFunctions::GetDescriptor(int16_t index, FormulaDescriptor& descriptor)
{
    // Indexes run from 1 to 9 here; others go unchanged to the base class, which keeps the array
    // access below in range.
    if (index < 1 || index > kFunctionCount) {
        CPFunctionsProvider::GetDescriptor(index, descriptor);
        return;
    }
    uint8_t text[kPStringMax + 1];
    GetStringTableText(text, kFunctionTextList, kFunctions[index - 1].index);
    SplitFunctionDescriptor(text, descriptor);
}

bool CPStandardFunctions::Call(ConstPStr name, const FormulaArguments& arguments, double& result,
                               bool& handled)
{
    for (const StandardFunction& function : kFunctions) {
        if (MatchFunctionNameById(name, kFunctionTextList, function.index)) {
            // A refusal still returns true, so a wrong argument count does not send the name on to
            // the next provider.
            handled = function.handler(arguments, result);
            return true;
        }
    }
    return CPFunctionsProvider::Call(name, arguments, result, handled);
}
