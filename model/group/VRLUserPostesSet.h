#pragma once
// The budget lines of the group (PBDG): a tree of budget lines with their monthly amounts as
// items, the group's categories as leaves; and their extras (PBDX), one record per budget line
// under its id and name, which follow the budget lines through their messages.

#include "foundation/CPListener.h"
#include "model/account/AccountRecords.h"
#include "model/account/VRLHierResourceSetArray_T.h"
#include "model/account/VRLResourceSetArray_T.h"

#include <cstdint>

class VRLUserCategoriesSet;
class VRLUserPreferences;

class VRLUserPostesSet : public VRLHierResourceSetArray_T<Poste, BudgetItem> {
public:
    // The categories become the leaves of the tree.
    VRLUserPostesSet(VRLUserPreferences& group, CPResourceStorage& storage, CPResourceSet& orderSet,
                     VRLUserCategoriesSet& categories);
    ~VRLUserPostesSet() override;

    using VRLHierResourceSetArray_T::EditRecord;
    Str255& GetKindName(Str255& name) override;
    Str255& GetUntitledName(Str255& name) override;
    // Id 0 is the node of the categories under no budget line.
    Str255& GetName(int16_t id, Str255& name) override;
    bool CanRemoveRecord(int16_t id) override { return id != 0; }
    bool GetRecordColor(int16_t id, CPRGBColor& color) override;
    bool EditRecord(Str255& name, Poste& record) override;

private:
    VRLUserPreferences& mGroup;
    VRLUserCategoriesSet& mCategories;
};

class VRLUserPostesExtraSet : public VRLResourceSetArray_T<PosteExtra, PosteExtraItem>, public CPListener {
public:
    VRLUserPostesExtraSet(CPResourceStorage& storage, CPResourceSet& postes);
    ~VRLUserPostesExtraSet() override;

    // Removes the extras of vanished budget lines and gives the others their budget line's name
    // (letter case counting).
    void SyncWithPostes();
    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override;
    // While following the budget lines, a name is taken as the budget line has it: a change of
    // letter case only must not turn it into a numbered name.
    Str255& MakeUniqueName(Str255& name) override;

private:
    void FollowName(int16_t id, const Str255& name);

    CPResourceSet& mPostes;
    bool mFollowing = false;
};
