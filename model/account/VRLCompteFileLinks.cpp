// File links of operations and split lines: an alias record of the account's resource storage,
// relative to the account's own file, whose id the item keeps (a split line at byte 164). The
// linked file is never touched.

#include "foundation/CPFileSpec.h"
#include "foundation/FileAliases.h"
#include "model/account/VRLCompte.h"

namespace {

// Rewrites the existing alias, or adds one and answers its id in `id`; false when nothing new
// must be stored in the item.
bool LinkFile(VRLCompte& compte, int16_t& id, const CPFileSpec& file)
{
    CPFileSpec own;
    compte.GetFileSpec(own);
    CPResourceStorage& storage = compte.GetStorage();
    if (id != 0) {
        if (FileAliasExists(storage, id))
            ReplaceFileAliasTarget(storage, id, &own, file);
        return false;
    }
    return AddFileAlias(&own, file, storage, id);
}

bool ResolveLink(VRLCompte& compte, int16_t id, CPFileSpec& file)
{
    if (id == 0)
        return false;
    CPFileSpec own;
    compte.GetFileSpec(own);
    CPResourceStorage& storage = compte.GetStorage();
    return FileAliasExists(storage, id) &&
           ResolveFileAlias(storage, id, false, nullptr, nullptr, 0, &own, file);
}

} // namespace

void VRLCompte::SetOperationFileLink(int32_t position, const CPFileSpec& file)
{
    OperationRecord record;
    GetOperationAt(position, record);
    if (LinkFile(*this, record.documentRef, file))
        ModifyOperation(position, record);
}

bool VRLCompte::ResolveOperationFileLink(int32_t position, CPFileSpec& file)
{
    OperationRecord record;
    GetOperationAt(position, record);
    return ResolveLink(*this, record.documentRef, file);
}

bool VRLCompte::OperationHasFileLink(int32_t position)
{
    OperationRecord record;
    GetOperationAt(position, record);
    return OperationRecordHasFileLink(record);
}

void VRLCompte::DeleteOperationFileLink(int32_t position)
{
    OperationRecord record;
    GetOperationAt(position, record);
    if (record.documentRef == 0)
        return;
    RemoveFileLink(record.documentRef, position);
    record.documentRef = 0;
    ModifyOperation(position, record);
}

void VRLCompte::SetSousOperationFileLink(int32_t operationPosition, int32_t position, const CPFileSpec& file)
{
    SousOperationRecord record;
    GetSousOperationAt(position, record);
    if (LinkFile(*this, record.reserved164, file))
        ModifySousOperation(operationPosition, record, position);
}

bool VRLCompte::ResolveSousOperationFileLink(int32_t, int32_t position, CPFileSpec& file)
{
    SousOperationRecord record;
    GetSousOperationAt(position, record);
    return ResolveLink(*this, record.reserved164, file);
}

bool VRLCompte::SousOperationHasFileLink(int32_t, int32_t position)
{
    SousOperationRecord record;
    GetSousOperationAt(position, record);
    return SousOperationRecordHasFileLink(record);
}

void VRLCompte::DeleteSousOperationFileLink(int32_t operationPosition, int32_t position)
{
    SousOperationRecord record;
    GetSousOperationAt(position, record);
    if (record.reserved164 == 0)
        return;
    RemoveFileLink(record.reserved164, position);
    record.reserved164 = 0;
    ModifySousOperation(operationPosition, record, position);
}

void VRLCompte::RemoveFileLink(int16_t id, int32_t)
{
    CPResourceStorage& storage = GetStorage();
    if (id != 0 && FileAliasExists(storage, id))
        RemoveFileAlias(storage, id);
}
