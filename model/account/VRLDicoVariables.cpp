/*
 * Puts the dictionary's words ahead of the next provider's variables in one list numbered from 1.
 * Count fixes where the words end, and GetDescriptor relies on that boundary.
 */
#include "model/account/VRLDicoVariables.h"

#include "foundation/CPResourceSet.h"
#include "foundation/Str255.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/VRLCompte.h"

namespace {

constexpr size_t kDescriptorNameMax = sizeof(VariableDescriptor::name) - 2;

} // namespace

VRLDicoVariables::VRLDicoVariables(VRLCompte& compte, CPVariablesProvider* next)
    : CPVariablesProvider(next, 0, 1, 0), mCompte(compte)
{
}

// Call this before GetDescriptor and again after the dictionary changes: the kept count starts at
// 0, which sends every positive index to the next provider.
int16_t VRLDicoVariables::Count()
{
    mWordCount = mCompte.GetDicoSet().Count();
    return int16_t(mWordCount + (GetNext() != nullptr ? GetNext()->Count() : 0));
}

void VRLDicoVariables::GetDescriptor(int16_t index, VariableDescriptor& descriptor)
{
    if (index >= 1 && index <= mWordCount) {
        CPResourceSet& dico = mCompte.GetDicoSet();
        Str255 word;
        dico.GetName(dico.IdAt(index, true), word);
        SetPString(descriptor.name, word.View().substr(0, kDescriptorNameMax));
        descriptor.help[0] = 0;
        descriptor.defined = false;
        return;
    }
    // The next provider numbers from 1 as well: after 10 words, index 12 is its 2.
    if (index > mWordCount && GetNext() != nullptr) {
        GetNext()->GetDescriptor(int16_t(index - mWordCount), descriptor);
        return;
    }
    CPVariablesProvider::GetDescriptor(index, descriptor);
}
