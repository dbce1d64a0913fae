#pragma once
// The library's date functions of formulas (Jour, Mois, An, Date, DebM, FinM, DebA, FinA).
// Formulas carry dates as day numbers: the date divided by 86 400, truncated.

#include "foundation/CPFunctionsProvider.h"

class CPStdDateFxDateFunctions : public CPFunctionsProvider {
public:
    explicit CPStdDateFxDateFunctions(CPFunctionsProvider* next = nullptr);

    // Answers true for any of its names; `handled` is false for a count of arguments that the
    // function does not take.
    bool Call(ConstPStr name, const FormulaArguments& arguments, double& result, bool& handled) override;
};
