#pragma once
// The «variables» of the automatic operation an operation is generated from: its next date in
// several forms and the rank of the operation being generated. Chained in front of the generated
// operation's variables.

#include "foundation/CPVariablesProvider.h"

class VRLCompte;
struct OperationAuto;

class VRLOpAutoVariables : public CPVariablesProvider {
public:
    VRLOpAutoVariables(VRLCompte& compte, CPVariablesProvider* next, const OperationAuto& operation);

    bool GetValue(ConstPStr name, bool ask, Str255& value) override;

private:
    // The value of variable `index` of list 368 for next date `date` and rank `rank`.
    static void ValueOf(int16_t index, int32_t date, int32_t rank, Str255& value);

    const OperationAuto& mOperation;
};
