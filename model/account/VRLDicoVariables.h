#pragma once
// The words of the account's dictionary offered in the list of «variables»: they are listed
// before the next provider's but have no value of their own, so a word written between « and »
// stays as written.

#include "foundation/CPVariablesProvider.h"

class VRLCompte;

class VRLDicoVariables : public CPVariablesProvider {
public:
    VRLDicoVariables(VRLCompte& compte, CPVariablesProvider* next);

    // Counts the dictionary's words again and keeps that count for GetDescriptor.
    int16_t Count() override;
    // Up to the kept count: the word at that position (cut to the 31 characters a name holds),
    // no help, not defined; beyond it the next provider's descriptors.
    void GetDescriptor(int16_t index, VariableDescriptor& descriptor) override;

private:
    VRLCompte& mCompte;
    int16_t mWordCount = 0;
};
