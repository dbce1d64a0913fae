#include "model/account/VRLOpAutoFunctions.h"

#include "model/account/AccountRecords.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLOperationFunctions.h"

bool CallNiemeFunction(ConstPStr name, int16_t doneCount, const FormulaArguments& arguments, double& result,
                       bool& handled)
{
    return MatchFunctionNameById(name, kFormulaFunctionsList, kFunctionNieme) &&
           AnswerFunction(arguments, doneCount, result, handled);
}

VRLOpAutoFunctions::VRLOpAutoFunctions(VRLCompte& compte, CPFunctionsProvider*,
                                       const OperationAuto& operation)
    : CPFunctionsProvider(static_cast<CPFunctionsProvider*>(&compte), kFormulaFunctionsList, kFunctionNieme,
                          kFunctionNieme),
      mOperation(operation)
{
}

bool VRLOpAutoFunctions::Call(ConstPStr name, const FormulaArguments& arguments, double& result,
                              bool& handled)
{
    return CallNiemeFunction(name, mOperation.doneCount, arguments, result, handled) ||
           CPFunctionsProvider::Call(name, arguments, result, handled);
}
