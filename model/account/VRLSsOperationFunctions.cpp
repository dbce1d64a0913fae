/*
 * Answers the complement function for a split line and passes any other name to the base provider.
 */
#include "model/account/VRLSsOperationFunctions.h"

#include "model/account/OperationRecord.h"
#include "model/account/VRLOperationFunctions.h"

VRLSsOperationFunctions::VRLSsOperationFunctions(CPFunctionsProvider* next, const OperationRecord& operation,
                                                 const SousOperationRecord& sousOperation)
    : CPFunctionsProvider(next, 0), mOperation(operation), mInitialAmount(sousOperation.amount)
{
}

bool VRLSsOperationFunctions::Call(ConstPStr name, const FormulaArguments& arguments, double& result,
                                   bool& handled)
{
    if (MatchFunctionNameById(name, kFormulaFunctionsList, kFunctionComplement)) {
        // With an operation of 100, splits totalling 80 and a line that began at 30, the answer is
        // 100 - 80 + 30 = 50.
        return AnswerFunction(arguments, mOperation.amount - mOperation.splitSum + mInitialAmount, result,
                              handled);
    }
    return CPFunctionsProvider::Call(name, arguments, result, handled);
}
