#pragma once
// A link of the chain that gives the values of «NAME» references in the texts users write:
// each provider answers for its own variables and passes every other name to the next one.
// Documents, operations and dictionaries derive from it in front of CPStandardVariables.

#include "foundation/PStringFunctions.h"

#include <cstdint>

class Str255;

constexpr uint8_t kVariableOpen = 0xAB;  // « in the program's text
constexpr uint8_t kVariableClose = 0xBB; // »

// What the user sees of one variable: name and help, at most 31 characters each.
struct VariableDescriptor {
    uint8_t name[33];
    uint8_t help[33];
    bool defined;
};

class CPVariablesProvider {
public:
    // A provider whose descriptors are the string-table texts (list, first) to (list, last).
    CPVariablesProvider(CPVariablesProvider* next, int16_t list, int16_t first, int16_t last);
    virtual ~CPVariablesProvider() = default;
    CPVariablesProvider(const CPVariablesProvider&) = delete;
    CPVariablesProvider& operator=(const CPVariablesProvider&) = delete;

    // The variables of this provider and of every provider after it.
    virtual int16_t Count();
    // `index` runs from 1 over the whole chain; beyond it the name and help are "?" and
    // `defined` is false.
    virtual void GetDescriptor(int16_t index, VariableDescriptor& descriptor);
    // True when `name` is a variable of the chain and `value` was written; `ask` tells whether
    // the user may be asked. The base passes the name to the next provider.
    virtual bool GetValue(ConstPStr name, bool ask, Str255& value);

    CPVariablesProvider* GetNext() const { return mNext; }

private:
    CPVariablesProvider* mNext; // not owned
    int16_t mCount;
    int16_t mList;
    int16_t mFirst;
    [[maybe_unused]] int16_t mLast;
};

// The name and help of a "name|help" text, cut as function descriptors are; defined is true.
void SplitVariableDescriptor(ConstPStr text, VariableDescriptor& descriptor);

// Whether `name` is the name part of text (list, index), compared with regard to case.
bool MatchVariableName(ConstPStr name, int16_t list, int16_t index);

// Replaces every «NAME» of `text` by its value from the chain; an unknown name keeps its
// reference (closed by » when the text ended first). Values are not scanned again, and the
// result is cut at 255 characters. The PStr form works in a buffer of 256 bytes.
PStr ExpandVariables(PStr text, bool ask, CPVariablesProvider& provider);
Str255& ExpandVariables(Str255& text, bool ask, CPVariablesProvider& provider);
