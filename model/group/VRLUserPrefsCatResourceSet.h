#pragma once
// The group's categories as its preferences list them: each category named with the budget line
// it is filed under, "Loyer (Maison)". Look-ups by name keep the plain names.

#include "model/account/VRLPrefsCategorieResourceSet.h"

class VRLUserPreferences;
class VRLUserPostesSet;

class VRLUserPrefsCatResourceSet : public VRLPrefsCategorieResourceSet {
public:
    // The group's budget lines are taken once, here.
    VRLUserPrefsCatResourceSet(VRLUserPreferences& group, CPResourceSet& categories);

    Str255& GetName(int16_t id, Str255& name) override;

private:
    VRLUserPostesSet& mBudgetLines;
};
