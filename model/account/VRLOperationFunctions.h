#pragma once
// The formula functions of the operation being entered or generated: its amount, the sum and
// number of its split lines and what they leave. Made on the stack in front of the account's
// functions; keeps the caller's record, never a copy.

#include "foundation/CPFunctionsProvider.h"

class VRLCompte;
struct OperationRecord;

// Texts of list 367 that the record providers answer.
constexpr int16_t kFormulaFunctionsList = 367;
constexpr int16_t kFunctionMontantOp = 6;   // 36706 "MontantOp"
constexpr int16_t kFunctionTotalSousOp = 7; // 36707 "TotalSousOp"
constexpr int16_t kFunctionComplement = 8;  // 36708 "Complément"
constexpr int16_t kFunctionNbSousOp = 9;    // 36709 "NbSousOp"
constexpr int16_t kFunctionNieme = 10;      // 36710 "Nième"

class VRLOperationFunctions : public CPFunctionsProvider {
public:
    VRLOperationFunctions(VRLCompte& compte, const OperationRecord& operation);

    bool Call(ConstPStr name, const FormulaArguments& arguments, double& result, bool& handled) override;

private:
    const OperationRecord& mOperation;
};

// Answers a function that takes no argument: `handled` only when none was given.
bool AnswerFunction(const FormulaArguments& arguments, double value, double& result, bool& handled);
