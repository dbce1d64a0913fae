#pragma once
// A link of the chain that supplies the functions a formula may call: each provider answers
// for its own functions and hands every other request to the next one. Documents, operations
// and simulations derive from it and chain themselves in front of the library's providers.

#include "foundation/PStringFunctions.h"

#include <cstdint>

constexpr int kFormulaMaxArguments = 8;
constexpr int kDescriptorPartMax = 31;

// What the user sees of one function: name, arguments and help, at most 31 characters each.
struct FormulaDescriptor {
    uint8_t name[kDescriptorPartMax + 2];
    uint8_t arguments[kDescriptorPartMax + 2];
    uint8_t help[kDescriptorPartMax + 2];
};

// The arguments of a call in the order of the formula; values from `count` on are undefined.
struct FormulaArguments {
    int16_t count;
    double values[kFormulaMaxArguments];
};

class CPFunctionsProvider {
public:
    // A provider whose subclass supplies its `count` descriptors itself.
    CPFunctionsProvider(CPFunctionsProvider* next, int16_t count);
    // A provider whose descriptors are the string-table texts (list, first) to (list, last).
    CPFunctionsProvider(CPFunctionsProvider* next, int16_t list, int16_t first, int16_t last);
    virtual ~CPFunctionsProvider() = default;
    CPFunctionsProvider(const CPFunctionsProvider&) = delete;
    CPFunctionsProvider& operator=(const CPFunctionsProvider&) = delete;

    // The functions of this provider and of every provider after it.
    virtual int16_t Count();
    // `index` runs from 1 over the whole chain; beyond it the three parts are empty.
    virtual void GetDescriptor(int16_t index, FormulaDescriptor& descriptor);
    // True when the chain knows `name`; `handled` then tells whether the function accepted the
    // arguments and wrote `result`. When false neither output is written.
    virtual bool Call(ConstPStr name, const FormulaArguments& arguments, double& result, bool& handled);

    CPFunctionsProvider* GetNext() const { return mNext; }

protected:
    int16_t GetOwnCount() const { return mCount; }

private:
    CPFunctionsProvider* mNext; // not owned
    int16_t mCount;
    int16_t mList;
    int16_t mFirst;
    [[maybe_unused]] int16_t mLast;
};

// Cuts a descriptor text "name|arguments|help" into its three parts (see the .cpp for the rule
// that keeps only 31 characters of what follows each '|').
void SplitFunctionDescriptor(ConstPStr text, FormulaDescriptor& descriptor);

// Whether `name` is the function of a descriptor: its name part without regard to case, or the
// whole descriptor with regard to case when it has no '|'. No prefix matches.
bool MatchFunctionName(ConstPStr name, ConstPStr descriptorText);
bool MatchFunctionNameById(ConstPStr name, int16_t list, int16_t index);
