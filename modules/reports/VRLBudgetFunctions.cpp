/*
 * Answers the two budget functions with the values of the cell being computed and sends other
 * names down the chain of providers.
 */
#include "modules/reports/VRLBudgetFunctions.h"

namespace {

constexpr int16_t kFunctionsList = 367;
constexpr int16_t kFirstFunction = 11; // 36711 "Réalisé||Montant réalisé"
constexpr int16_t kLastFunction = 12;  // 36712 "Budgété||Montant budgété"

} // namespace

// The values are kept by pointer and read at each call, so they must outlive this provider and may
// change between calls.
VRLBudgetFunctions::VRLBudgetFunctions(CPFunctionsProvider* next, const BudgetFunctionValues* values)
    : CPFunctionsProvider(next, kFunctionsList, kFirstFunction, kLastFunction), mValues(values)
{
}

bool VRLBudgetFunctions::Call(ConstPStr name, const FormulaArguments& arguments, double& result, bool& handled)
{
    if (mValues != nullptr) {
        if (MatchFunctionNameById(name, kFunctionsList, kFirstFunction)) {
            result = mValues->realise;
            handled = true;
            return true;
        }
        if (MatchFunctionNameById(name, kFunctionsList, kLastFunction)) {
            result = mValues->budgete;
            handled = true;
            return true;
        }
    }
    return CPFunctionsProvider::Call(name, arguments, result, handled);
}
