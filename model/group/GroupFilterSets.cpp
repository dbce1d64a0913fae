/*
 * Stores the group's selection masks as criteria lists and reads them back, for the filters and
 * for the saved selections alike. Each set sends EditRecord to the group's selection dialog, and
 * Encode and Decode to the shared pair EncodeGroupMask and DecodeGroupMask with its own mSets.
 * Both sets therefore write one form of list, tied to the group's categories, affectations and
 * modes.
 */
#include "model/group/GroupFilterSets.h"

#include "model/account/AccountResourceSets.h"
#include "model/account/RecordSetTexts.h"
#include "model/account/VRLEditDialogServices.h"
#include "model/totals/MaskCriteriaReading.h"
#include "model/totals/SelectionCriteria.h"
#include "model/totals/VRLSelectionMask.h"

void EncodeGroupMask(const VRLSelectionMask& mask, Handle& criteria, const VRLGroupMaskSets& sets)
{
    BuildMaskCriteria(mask, criteria, &sets.categories, &sets.affectations, &sets.modes);
}

// The three sets go in the order EncodeGroupMask gives them, so each criterion is looked up in the
// list it was written against.
bool DecodeGroupMask(Handle criteria, VRLSelectionMask& mask, const VRLGroupMaskSets& sets)
{
    return ReadMaskCriteria(criteria, mask, &sets.categories, &sets.affectations, &sets.modes);
}

// mSets copies the struct, but its members are references: the group and its three lists must
// outlive this set.
VRLUserFiltersSet::VRLUserFiltersSet(VRLUserPreferences& group, CPResourceStorage& storage,
                                     const VRLGroupMaskSets& sets)
    : VRLSortedMaskSet(storage, kFiltersType, kTextFilters, kTextNewFilter), mGroup(group), mSets(sets)
{
}

bool VRLUserFiltersSet::EditRecord(Str255& name, VRLSelectionMask& mask)
{
    return GetEditDialogServices().RunGroupSelection(mGroup, name, mask, VRLSelectionDialogOptions(false));
}

void VRLUserFiltersSet::Encode(const VRLSelectionMask& mask, Handle& criteria)
{
    EncodeGroupMask(mask, criteria, mSets);
}

bool VRLUserFiltersSet::Decode(Handle criteria, VRLSelectionMask& mask)
{
    return DecodeGroupMask(criteria, mask, mSets);
}

VRLUserOpSelectionsSet::VRLUserOpSelectionsSet(VRLUserPreferences& group, CPResourceStorage& storage,
                                               CPResourceSet& orderSet, const VRLGroupMaskSets& sets)
    : VRLSortableMaskSet(storage, kSelectionsType, orderSet, kOrderSelections, kTextSelections,
                         kTextNewSelection),
      mGroup(group), mSets(sets)
{
}

bool VRLUserOpSelectionsSet::EditRecord(Str255& name, VRLSelectionMask& mask)
{
    // Apart from the option true, where the filters pass false, this is the same dialog call.
    return GetEditDialogServices().RunGroupSelection(mGroup, name, mask, VRLSelectionDialogOptions(true));
}

void VRLUserOpSelectionsSet::Encode(const VRLSelectionMask& mask, Handle& criteria)
{
    EncodeGroupMask(mask, criteria, mSets);
}

bool VRLUserOpSelectionsSet::Decode(Handle criteria, VRLSelectionMask& mask)
{
    return DecodeGroupMask(criteria, mask, mSets);
}
