/*
 * Connects an account's filters, selections and filter sheets to the generic record sets that
 * store them. The two mask sets hand their base class the resource type and texts, and turn a mask
 * into stored criteria and back against the account they belong to. Editing goes through the
 * dialog services, so no window code is needed here. The sheet set is a tree over the filters and
 * takes its fixed names from the text table.
 */
#include "model/account/AccountFilterSets.h"

#include "model/account/AccountResourceSets.h"
#include "model/account/RecordSetTexts.h"
#include "model/account/VRLEditDialogServices.h"
#include "model/totals/VRLSelectionMask.h"

VRLCompteFiltersSet::VRLCompteFiltersSet(VRLCompte& account, CPResourceStorage& storage)
    : VRLSortedMaskSet(storage, kFiltersType, kTextFilters, kTextNewFilter), mAccount(account)
{
}

bool VRLCompteFiltersSet::EditRecord(Str255& name, VRLSelectionMask& mask)
{
    // Filters and selections open the same dialog and differ in this option alone: false here,
    // true for selections.
    return GetEditDialogServices().RunAccountSelection(mAccount, name, mask,
                                                       VRLSelectionDialogOptions(false));
}

void VRLCompteFiltersSet::Encode(const VRLSelectionMask& mask, Handle& criteria)
{
    mask.EncodeWithDizoroDets(criteria, mAccount);
}

bool VRLCompteFiltersSet::Decode(Handle criteria, VRLSelectionMask& mask)
{
    // The account must be the one used for encoding, as the criteria are built against its lists.
    // A failed decode is passed on to the caller.
    return mask.DecodeWithDizoroDets(criteria, mAccount);
}

VRLDizoroDelectionsSet::VRLDizoroDelectionsSet(VRLCompte& account, CPResourceStorage& storage,
                                               CPResourceSet& orderSet)
    : VRLSortableMaskSet(storage, kSelectionsType, orderSet, kOrderSelections, kTextSelections,
                         kTextNewSelection),
      mAccount(account)
{
}

bool VRLDizoroDelectionsSet::EditRecord(Str255& name, VRLSelectionMask& mask)
{
    return GetEditDialogServices().RunAccountSelection(mAccount, name, mask, VRLSelectionDialogOptions(true));
}

void VRLDizoroDelectionsSet::Encode(const VRLSelectionMask& mask, Handle& criteria)
{
    mask.EncodeWithDizoroDets(criteria, mAccount);
}

bool VRLDizoroDelectionsSet::Decode(Handle criteria, VRLSelectionMask& mask)
{
    return mask.DecodeWithDizoroDets(criteria, mAccount);
}

VRLFilterSheetsSet::VRLFilterSheetsSet(CPResourceStorage& storage, CPResourceSet& orderSet,
                                       CPResourceSet& filters)
    : CPHierarchicResourceSet(storage, kFilterSheetsType, orderSet, kOrderFilterSheets, kVariableRecordSize)
{
    // Links the filters as the leaves of the tree. Only a pointer is passed, so the caller owns
    // the set.
    SetSubSet(&filters);
}

Str255& VRLFilterSheetsSet::GetKindName(Str255& name)
{
    return RecordSetText(kTextFilterSheets, name);
}

Str255& VRLFilterSheetsSet::GetUntitledName(Str255& name)
{
    return RecordSetText(kTextNewFilterSheet, name);
}

Str255& VRLFilterSheetsSet::GetUndefinedName(Str255& name)
{
    return RecordSetText(kTextBaseFilterSheet, name);
}

Str255& VRLFilterSheetsSet::GetName(int16_t id, Str255& name)
{
    // The name of sheet 0 comes from the text table, so it is available without asking the stored
    // records.
    if (id == 0) {
        return GetUndefinedName(name);
    }
    return CPHierarchicResourceSet::GetName(id, name);
}

bool VRLFilterSheetsSet::CanRemoveRecord(int16_t id)
{
    return id != 0;
}

bool VRLFilterSheetsSet::EditRecord(Str255& name, void*, int32_t)
{
    // The kind name serves as the prompt. The data and size arguments are ignored.
    Str255 prompt;
    return AskRecordSetName(GetKindName(prompt), name);
}
