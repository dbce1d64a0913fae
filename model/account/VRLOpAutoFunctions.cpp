/*
 * Answers one function name from a counter in the caller's record and passes other names to the
 * account's functions. The counter is kept as a reference, so the record has to outlive the
 * provider.
 */
#include "model/account/VRLOpAutoFunctions.h"

#include "model/account/AccountRecords.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLOperationFunctions.h"

VRLGeneratedCountFunctions::VRLGeneratedCountFunctions(VRLCompte& compte, const int16_t& doneCount)
    : CPFunctionsProvider(static_cast<CPFunctionsProvider*>(&compte), kFormulaFunctionsList, kFunctionNieme,
                          kFunctionNieme),
      mDoneCount(doneCount)
{
}

bool VRLGeneratedCountFunctions::Call(ConstPStr name, const FormulaArguments& arguments, double& result,
                                      bool& handled)
{
    // A matching name ends the search here even when arguments were given: AnswerFunction then
    // clears handled.
    if (MatchFunctionNameById(name, kFormulaFunctionsList, kFunctionNieme)) {
        return AnswerFunction(arguments, mDoneCount, result, handled);
    }
    return CPFunctionsProvider::Call(name, arguments, result, handled);
}

VRLOpAutoFunctions::VRLOpAutoFunctions(VRLCompte& compte, CPFunctionsProvider*,
                                       const OperationAuto& operation)
    : VRLGeneratedCountFunctions(compte, operation.doneCount)
{
}
