#include "model/group/GroupResourceSets.h"

#include "foundation/CPFileSpec.h"
#include "model/account/RecordSetTexts.h"
#include "model/account/VRLEditDialogServices.h"
#include "model/group/VRLUserPreferences.h"

Str255& VRLUserDizorodSet::GetKindName(Str255& name)
{
    return RecordSetText(kTextDizorod, name);
}

Str255& VRLUserDizorodSet::GetUntitledName(Str255& name)
{
    return RecordSetText(kTextNewCompte, name);
}

bool VRLUserDizorodSet::EditRecord(Str255& name, UserCompte& record)
{
    CPFileSpec groupFile;
    mGroup.GetFileSpec(groupFile);
    return GetEditDialogServices().EditUserCompte(name, GetStorage(), groupFile, record);
}

Str255& VRLUserDevisesSet::GetKindName(Str255& name)
{
    return RecordSetText(kTextDevises, name);
}

Str255& VRLUserDevisesSet::GetUntitledName(Str255& name)
{
    return RecordSetText(kTextNewDevise, name);
}

bool VRLUserDevisesSet::CanRemoveRecord(int16_t id)
{
    return id != kReferenceDeviseId;
}

bool VRLUserDevisesSet::EditRecord(Str255& name, Devise& record)
{
    const bool thousands = CurrentGroupe != nullptr && CurrentGroupe->GetUseThousandsSeparator();
    return GetEditDialogServices().EditDevise(name, record, thousands);
}

VRLUserColumnsSet::VRLUserColumnsSet(CPResourceStorage& storage)
    : VRLColumnLayoutsSet(storage, kUserColumnsType, kTextUserColumns)
{
}

VRLUserListColumnsSet::VRLUserListColumnsSet(CPResourceStorage& storage)
    : VRLColumnLayoutsSet(storage, kListColumnsType, kTextUserListColumns)
{
}
