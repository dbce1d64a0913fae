#pragma once
// The «variables» of one split line being entered: its kind and its month. Chained in front of
// the operation's variables.

#include "foundation/CPVariablesProvider.h"

struct OperationRecord;
struct SousOperationRecord;

class VRLSsOperationVariables : public CPVariablesProvider {
public:
    VRLSsOperationVariables(CPVariablesProvider* next, const OperationRecord& operation,
                            const SousOperationRecord& sousOperation);

    bool GetValue(ConstPStr name, bool ask, Str255& value) override;

private:
    const SousOperationRecord& mSousOperation;
};
