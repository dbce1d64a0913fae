/*
 * Stores, reads and removes the records of a small note, one set and one id per call, so a caller
 * repeats a step for each set the note uses. The handle form of storing passes through the plain
 * one, and a placement that cannot be read whole falls back to defaults.
 */
#include "model/account/SmallNoteRecords.h"

#include "foundation/CPResourceSet.h"
#include "foundation/Rect.h"
#include "foundation/Str255.h"
#include "model/account/AccountRecords.h"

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
    // The name is compared only after the bytes are written, so an unchanged name costs no
    // renaming.
    set.WriteRecord(id, data, size);
    Str255 stored;
    if (!(set.GetName(id, stored) == name))
        set.RenameRecord(id, newName);
}

void StoreSmallNoteHandle(CPResourceSet& set, int16_t id, const Str255& name, Handle handle)
{
    // The lock holds the block in place while its address is in use.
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

bool ReadSmallNotePlacement(CPResourceSet& set, int16_t id, VRLSmallNoteInfos& placement)
{
    if (id == 0 || !set.Exists(id))
        return false;
    // Defaults go in first and again after a failed read, which may have filled part of the
    // fields.
    InitSmallNoteInfos(placement);
    if (set.GetSize(id) != sizeof(VRLSmallNoteInfos) ||
        !set.ReadRecordIfExists(id, &placement, int32_t(sizeof placement)))
        InitSmallNoteInfos(placement);
    return true;
}

Rect GetSmallNoteBounds(const VRLSmallNoteInfos& placement)
{
    return Rect{placement.left, placement.top, placement.width, placement.height};
}

void SetSmallNoteBounds(VRLSmallNoteInfos& placement, const Rect& bounds)
{
    placement.left = bounds.top;
    placement.top = bounds.left;
    placement.width = bounds.bottom;
    placement.height = bounds.right;
}
