#pragma once
// The categories as a preferences window lists them: a live view over a categories set that lets
// every category through, in the set's order. Edits go to the categories set itself.

#include "foundation/CPSubResourceSet_T.h"
#include "model/account/AccountRecords.h"

class VRLPrefsCategorieResourceSet : public CPSubResourceSet_T<Categorie> {
public:
    explicit VRLPrefsCategorieResourceSet(CPResourceSet& categories)
        : CPSubResourceSet_T<Categorie>(categories)
    {
    }

    bool AcceptRecord(const Str255& /*name*/, const Categorie& /*record*/) override { return true; }
};
