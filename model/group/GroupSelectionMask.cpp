// The group forms of the selection mask's criteria lists: a group filter or selection names
// categories, affectations and modes of the group's own sets.

#include "model/group/GroupFilterSets.h"
#include "model/group/GroupListSets.h"
#include "model/group/VRLUserPreferences.h"
#include "model/totals/VRLSelectionMask.h"

namespace {

VRLGroupMaskSets MaskSetsOf(VRLUserPreferences& group)
{
    return {group.GetCategoriesSet(), group.GetAffectationsSet(), group.GetModesSet()};
}

} // namespace

void VRLSelectionMask::EncodeWithGroupeSets(Handle& criteria, VRLUserPreferences& group) const
{
    EncodeGroupMask(*this, criteria, MaskSetsOf(group));
}

bool VRLSelectionMask::DecodeWithGroupeSets(Handle criteria, VRLUserPreferences& group)
{
    return DecodeGroupMask(criteria, *this, MaskSetsOf(group));
}
