#pragma once
// The formula functions of the automatic operation an operation is generated from: "Nième", the
// count of operations generated so far. Chained straight to the account's functions.

#include "foundation/CPFunctionsProvider.h"

class VRLCompte;
struct OperationAuto;

// "Nième" over the count of operations a schedule (automatic operation or simulation) has
// generated so far, read from the caller's record at each call; then the account's functions.
class VRLGeneratedCountFunctions : public CPFunctionsProvider {
public:
    VRLGeneratedCountFunctions(VRLCompte& compte, const int16_t& doneCount);

    bool Call(ConstPStr name, const FormulaArguments& arguments, double& result, bool& handled) override;

private:
    const int16_t& mDoneCount;
};

class VRLOpAutoFunctions : public VRLGeneratedCountFunctions {
public:
    // `next` is not used: the automatic operation's functions always lead to the account's.
    VRLOpAutoFunctions(VRLCompte& compte, CPFunctionsProvider* next, const OperationAuto& operation);
};
