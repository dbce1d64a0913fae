#pragma once
// The formula functions of one split line being entered: "Complément" is what the line may take
// without changing its operation's total. Chained in front of the operation's functions.

#include "foundation/CPFunctionsProvider.h"

struct OperationRecord;
struct SousOperationRecord;

class VRLSsOperationFunctions : public CPFunctionsProvider {
public:
    // Keeps the line's amount as it is now: the line's own share counts back into what is left.
    VRLSsOperationFunctions(CPFunctionsProvider* next, const OperationRecord& operation,
                            const SousOperationRecord& sousOperation);

    bool Call(ConstPStr name, const FormulaArguments& arguments, double& result, bool& handled) override;

private:
    const OperationRecord& mOperation;
    double mInitialAmount;
};
