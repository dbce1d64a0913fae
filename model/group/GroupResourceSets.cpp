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

Str255& VRLUserDicoSet::GetKindName(Str255& name)
{
    return RecordSetText(kTextDico, name);
}

Str255& VRLUserDicoSet::GetUntitledName(Str255& name)
{
    return RecordSetText(kTextNewDicoWord, name);
}

bool VRLUserDicoSet::EditRecord(Str255& name, CPNullStruct&)
{
    return AskRecordSetName(kTextAskDicoWord, name);
}

Str255& VRLUserColumnsSet::GetKindName(Str255& name)
{
    return RecordSetText(kTextUserColumns, name);
}

bool VRLUserColumnsSet::EditRecord(Str255& name, void*, int32_t)
{
    return AskRecordSetName(kTextAskColumnsName, name);
}

Str255& VRLUserListColumnsSet::GetKindName(Str255& name)
{
    return RecordSetText(kTextUserListColumns, name);
}
