/*
 * Answers four formula functions from the amounts and the split line count of an operation, and
 * passes other names to the account's functions. Values are read from the caller's record at each
 * call, so changes to it show up at once.
 */
#include "model/account/VRLOperationFunctions.h"

#include "model/account/OperationRecord.h"
#include "model/account/VRLCompte.h"

bool AnswerFunction(const FormulaArguments& arguments, double value, double& result, bool& handled)
{
    // With arguments present, result is left untouched and handled becomes false, yet the answer
    // is still true: the name was recognised and no further provider is tried.
    handled = arguments.count == 0;
    if (handled) {
        result = value;
    }
    return true;
}

VRLOperationFunctions::VRLOperationFunctions(VRLCompte& compte, const OperationRecord& operation)
    : CPFunctionsProvider(static_cast<CPFunctionsProvider*>(&compte), kFormulaFunctionsList,
                          kFunctionMontantOp, kFunctionNbSousOp),
      mOperation(operation)
{
}

bool VRLOperationFunctions::Call(ConstPStr name, const FormulaArguments& arguments, double& result,
                                 bool& handled)
{
    if (MatchFunctionNameById(name, kFormulaFunctionsList, kFunctionMontantOp)) {
        return AnswerFunction(arguments, mOperation.amount, result, handled);
    }
    if (MatchFunctionNameById(name, kFormulaFunctionsList, kFunctionTotalSousOp)) {
        return AnswerFunction(arguments, mOperation.splitSum, result, handled);
    }
    if (MatchFunctionNameById(name, kFormulaFunctionsList, kFunctionComplement)) {
        // An amount of -120 with split lines totalling -50 gives -70.
        return AnswerFunction(arguments, mOperation.amount - mOperation.splitSum, result, handled);
    }
    if (MatchFunctionNameById(name, kFormulaFunctionsList, kFunctionNbSousOp)) {
        return AnswerFunction(arguments, mOperation.splitCount, result, handled);
    }
    return CPFunctionsProvider::Call(name, arguments, result, handled);
}
