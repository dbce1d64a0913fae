#pragma once
// The formula functions of the group budget's cells: "Réalisé()" and "Budgété()" (texts 36711,
// 36712), in front of the providers chained after them. Built without cell data it only lists
// its two entries (the formula dialog's chooser); calls go on to the next provider.

#include "foundation/CPFunctionsProvider.h"

// The values of one cell that the two functions answer.
struct BudgetFunctionValues {
    double realise = 0.0;
    double budgete = 0.0;
};

class VRLBudgetFunctions : public CPFunctionsProvider {
public:
    // Without values (the chooser's listing) the two names go on down the chain.
    explicit VRLBudgetFunctions(CPFunctionsProvider* next, const BudgetFunctionValues* values = nullptr);

    // "Réalisé" and "Budgété", whatever their arguments; any other name goes on down the chain.
    bool Call(ConstPStr name, const FormulaArguments& arguments, double& result, bool& handled) override;

private:
    const BudgetFunctionValues* mValues; // not owned
};
