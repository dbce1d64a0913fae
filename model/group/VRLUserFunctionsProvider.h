#pragma once
// The function-provider side of the group document. The group is both a function and a variable
// provider, whose bases name their counting and describing operations alike; this link gives the
// function side its own names, so that the group can answer them without touching the variables.

#include "foundation/CPFunctionsProvider.h"

#include <cstdint>

class VRLUserFunctionsProvider : public CPFunctionsProvider {
public:
    using CPFunctionsProvider::CPFunctionsProvider;

    int16_t Count() final { return CountFunctions(); }
    void GetDescriptor(int16_t index, FormulaDescriptor& descriptor) final
    {
        GetFunctionDescriptor(index, descriptor);
    }

    virtual int16_t CountFunctions() { return CPFunctionsProvider::Count(); }
    virtual void GetFunctionDescriptor(int16_t index, FormulaDescriptor& descriptor)
    {
        CPFunctionsProvider::GetDescriptor(index, descriptor);
    }
};
