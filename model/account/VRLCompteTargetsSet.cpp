/*
 * Lets the user pick the account file that a transfer goes to and keeps the alias behind each
 * record in step with that choice. EditRecord repeats ChooseFile until a file other than the
 * account's own is picked or a round fails, and sets the name only on success. RemoveRecord drops
 * the alias along with its record.
 */
#include "model/account/VRLCompteTargetsSet.h"

#include "foundation/CPDialogServices.h"
#include "foundation/CPFileSpec.h"
#include "foundation/FileAliases.h"
#include "model/account/RecordSetTexts.h"
#include "model/account/VRLCompte.h"

namespace {

constexpr FourCharCode kCompteFileType = FourCharLo(".CPT");

} // namespace

Str255& VRLCompteTargetsSet::GetKindName(Str255& name)
{
    return RecordSetText(kTextTargets, name);
}

Str255& VRLCompteTargetsSet::GetUntitledName(Str255& name)
{
    return RecordSetText(kTextNewTarget, name);
}

void VRLCompteTargetsSet::RemoveRecord(int16_t id, int16_t position)
{
    // Read before the removal, since the alias id is held in the record; an id of 0 stands for no
    // alias, and then only the record goes.
    CompteTarget record{};
    ReadRecord(id, record);
    VRLReferencedResourceSet_T::RemoveRecord(id, position);
    if (record.value != 0 && FileAliasExists(GetStorage(), record.value)) {
        RemoveFileAlias(GetStorage(), record.value);
    }
}

bool VRLCompteTargetsSet::EditRecord(Str255& name, CompteTarget& record)
{
    for (;;) {
        CPFileSpec chosen;
        bool ownFile = false;
        if (!ChooseFile(record, chosen, ownFile)) {
            return false;
        }
        if (!ownFile) {
            name = Str255(chosen.name);
            return true;
        }
        ShowAlertById(kRecordAlertTextList, kTextTargetIsSelf);
    }
}

bool VRLCompteTargetsSet::ChooseFile(CompteTarget& record, CPFileSpec& chosen, bool& ownFile)
{
    Str255 prompt;
    prompt.InitFromStringTable(kRecordPromptTextList, kTextChooseTarget);
    CPFileSpec accountFile;
    mDocument.GetFileSpec(accountFile);
    CPResourceStorage& storage = GetStorage();
    const bool hasAlias = record.value != 0 && FileAliasExists(storage, record.value);

    CPFileSpec start = accountFile;
    // An alias that no longer resolves is no failure: the dialog then starts from the account's
    // own file.
    if (hasAlias &&
        !ResolveFileAlias(storage, record.value, true, &prompt, &kCompteFileType, 1, &accountFile, start)) {
        start = accountFile;
    }
    if (!AskOpenFileSpecForType(prompt, &start, &kCompteFileType, 1, chosen)) {
        return false;
    }
    // Tested before the alias is added or updated, so a refused choice leaves the record unchanged
    // for the next round.
    ownFile = mDocument.IsFile(chosen);
    if (ownFile) {
        return true;
    }
    // An existing alias is repointed under its id, so the record needs no change.
    if (hasAlias) {
        return UpdateFileAlias(&accountFile, chosen, storage, record.value);
    }
    int16_t aliasId = 0;
    if (!AddFileAlias(&accountFile, chosen, storage, aliasId)) {
        return false;
    }
    record.value = aliasId;
    return true;
}
