#pragma once
// The formula functions of the automatic operation an operation is generated from: "Nième", the
// count of operations generated so far. Chained straight to the account's functions.

#include "foundation/CPFunctionsProvider.h"

class VRLCompte;
struct OperationAuto;

class VRLOpAutoFunctions : public CPFunctionsProvider {
public:
    // `next` is not used: the automatic operation's functions always lead to the account's.
    VRLOpAutoFunctions(VRLCompte& compte, CPFunctionsProvider* next, const OperationAuto& operation);

    bool Call(ConstPStr name, const FormulaArguments& arguments, double& result, bool& handled) override;

private:
    const OperationAuto& mOperation;
};

// "Nième" of an automatic operation or a simulation: the count generated so far; false for any
// other name.
bool CallNiemeFunction(ConstPStr name, int16_t doneCount, const FormulaArguments& arguments, double& result,
                       bool& handled);
