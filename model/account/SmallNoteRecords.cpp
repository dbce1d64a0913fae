#include "model/account/SmallNoteRecords.h"

#include "foundation/CPResourceSet.h"
#include "foundation/Str255.h"

bool HasSmallNoteBytes(Handle handle)
{
    return handle != nullptr && GetHandleSize(handle) > 0;
}

void StoreSmallNoteRecord(CPResourceSet& set, int16_t id, const Str255& name, const void* data, int32_t size)
{
    Str255 newName = name;
    if (!set.Exists(id)) {
        set.AddRecord(id, newName, data, size, nullptr);
        return;
    }
    set.WriteRecord(id, data, size);
    Str255 stored;
    if (!(set.GetName(id, stored) == name))
        set.RenameRecord(id, newName);
}

void StoreSmallNoteHandle(CPResourceSet& set, int16_t id, const Str255& name, Handle handle)
{
    HandleLock lock(handle);
    StoreSmallNoteRecord(set, id, name, lock.GetData(), int32_t(GetHandleSize(handle)));
}

void RemoveSmallNoteRecord(CPResourceSet& set, int16_t id)
{
    if (set.Exists(id))
        set.RemoveRecord(id, set.PositionOf(id));
}

Handle ReadSmallNoteHandle(CPResourceSet& set, int16_t id)
{
    Handle handle = nullptr;
    if (!set.ReadRecordToHandle(id, handle) && handle != nullptr)
        DisposeHandle(handle);
    return handle;
}
