/*
 * Holds a group's Postes in their stored order, with the categories as their subset, and a set of
 * extras filed under the same ids. The extras listen to the Postes: a removal or a change of the
 * whole set compares every extra with its Poste, while a rename touches one record. Either way a
 * name is copied through FollowName, which suspends unique naming for that one rename.
 */
#include "model/group/VRLUserPostesSet.h"

#include "model/account/AccountResourceSets.h"
#include "model/account/RecordSetTexts.h"
#include "model/account/VRLEditDialogServices.h"
#include "model/group/GroupListSets.h"
#include "model/group/VRLUserPreferences.h"

#include <vector>

VRLUserPostesSet::VRLUserPostesSet(VRLUserPreferences& group, CPResourceStorage& storage,
                                   CPResourceSet& orderSet, VRLUserCategoriesSet& categories)
    : VRLHierResourceSetArray_T(storage, orderSet, kOrderPostes), mGroup(group), mCategories(categories)
{
    SetSubSet(&categories);
    categories.SetPostesSet(this);
}

VRLUserPostesSet::~VRLUserPostesSet()
{
    // The categories are reached through a reference here, so they must outlive this set.
    mCategories.SetPostesSet(nullptr);
}

Str255& VRLUserPostesSet::GetKindName(Str255& name)
{
    return RecordSetText(kTextPostes, name);
}

Str255& VRLUserPostesSet::GetUntitledName(Str255& name)
{
    return RecordSetText(kTextNewPoste, name);
}

Str255& VRLUserPostesSet::GetName(int16_t id, Str255& name)
{
    // Id 0 means no Poste and is answered with a fixed text, without going to the records.
    if (id == 0) {
        return RecordSetText(kTextCategoriesNoPoste, name);
    }
    return VRLHierResourceSetArray_T::GetName(id, name);
}

bool VRLUserPostesSet::GetRecordColor(int16_t id, CPRGBColor& color)
{
    return RecordColorOf<Poste>(*this, id, color);
}

bool VRLUserPostesSet::EditRecord(Str255& name, Poste& record)
{
    return GetEditDialogServices().EditPoste(name, record, mGroup.GetWindowPosition1());
}

VRLUserPostesExtraSet::VRLUserPostesExtraSet(CPResourceStorage& storage, CPResourceSet& postes)
    : VRLResourceSetArray_T(storage), mPostes(postes)
{
    mPostes.AddListener(this);
}

VRLUserPostesExtraSet::~VRLUserPostesExtraSet()
{
    mPostes.RemoveListener(this);
}

void VRLUserPostesExtraSet::ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                                            void* parameter)
{
    if (sender != &mPostes || messageClass != kMsgClassResourceSet) {
        return;
    }
    if (message == kMsgResourceSetChanged || message == kMsgResourceRemoved) {
        SyncWithPostes();
    } else if (message == kMsgResourceRenamed && parameter != nullptr) {
        const auto* renamed = static_cast<const CPResourceRenamedMessage*>(parameter);
        const auto id = static_cast<int16_t>(renamed->id);
        // A budget line without extras has nothing to follow.
        if (Exists(id)) {
            FollowName(id, *renamed->name);
        }
    }
}

void VRLUserPostesExtraSet::SyncWithPostes()
{
    std::vector<int16_t> ids;
    // The ids are copied first, since removing records during this walk would shift the positions
    // and skip some.
    for (int16_t position = 1; position <= Count(); ++position) {
        ids.push_back(IdAt(position, false));
    }
    for (int16_t id : ids) {
        if (!mPostes.Exists(id)) {
            RemoveRecordById(id);
            continue;
        }
        Str255 poste;
        Str255 extra;
        mPostes.GetName(id, poste);
        GetName(id, extra);
        // Only a differing name is written, so a sync that finds the names equal renames nothing.
        if (poste.View() != extra.View()) {
            FollowName(id, poste);
        }
    }
}

void VRLUserPostesExtraSet::FollowName(int16_t id, const Str255& name)
{
    // RenameRecord gets a copy, because the name passed in is const and may belong to the message
    // being heard.
    Str255 newName = name;
    mFollowing = true;
    try {
        RenameRecord(id, newName);
    } catch (...) {
        // The flag is lowered on failure too; left raised, it would switch off unique naming for
        // every later record of this set.
        mFollowing = false;
        throw;
    }
    mFollowing = false;
}

Str255& VRLUserPostesExtraSet::MakeUniqueName(Str255& name)
{
    // Names may coincide for a moment while following. If Postes 1 "A" and 2 "B" swap names before
    // a sync, extra 1 becomes "B" while extra 2 is still "B", and then extra 2 becomes "A". Making
    // the first one unique would leave it with a name its Poste does not have.
    if (mFollowing) {
        return name;
    }
    return VRLResourceSetArray_T::MakeUniqueName(name);
}
