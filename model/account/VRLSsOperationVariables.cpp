/*
 * Answers the split line's two variables and leaves other names to the base provider.
 */
#include "model/account/VRLSsOperationVariables.h"

#include "foundation/Str255.h"
#include "model/account/OperationFieldTexts.h"
#include "model/account/OperationRecord.h"
#include "model/account/VRLOperationVariables.h"

// The line is kept by reference, so it must outlive this provider, and each answer reflects its
// contents at the time of the call.
VRLSsOperationVariables::VRLSsOperationVariables(CPVariablesProvider* next, const OperationRecord&,
                                                 const SousOperationRecord& sousOperation)
    : CPVariablesProvider(next, kFormulaVariablesList, kVariableTypeSousOp, kVariableMoisSousOp),
      mSousOperation(sousOperation)
{
}

bool VRLSsOperationVariables::GetValue(ConstPStr name, bool ask, Str255& value)
{
    if (MatchVariableName(name, kFormulaVariablesList, kVariableTypeSousOp)) {
        // The kind is not read from a field of its own: it is worded from the amount.
        AmountKindText(mSousOperation.amount, value);
        return true;
    }
    if (MatchVariableName(name, kFormulaVariablesList, kVariableMoisSousOp)) {
        MonthNameText(mSousOperation.month, value);
        return true;
    }
    return CPVariablesProvider::GetValue(name, ask, value);
}
