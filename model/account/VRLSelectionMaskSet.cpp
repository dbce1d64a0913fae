/*
 * Keeps two forms of a record apart: a mask object in memory and an encoded criteria list in the
 * storage. The untyped entry points cast their buffer and pass it to the typed ones, which go
 * through Encode or Decode and then call CPResourceSet's raw operations by qualified name. The
 * create, modify and duplicate procedures work on a local mask, so a refused edit stores nothing.
 * The two sets at the end only attach an ordering to this behaviour.
 */
#include "model/account/VRLSelectionMaskSet.h"

#include "foundation/CPException.h"
#include "foundation/Str255.h"
#include "model/account/RecordSetTexts.h"
#include "model/account/VRLStackResourceSize.h"
#include "model/totals/VRLSelectionMask.h"
#include "port/sys/Collation.h"

#include <utility>

namespace {

constexpr int16_t kTextResourceError = 4; // 25804 "Une erreur de ressource est intervenue !"

// The cast checks nothing and the wrappers below ignore their size arguments, so the buffer must
// really hold a VRLSelectionMask; AddRecord alone looks at the size first.
VRLSelectionMask& MaskAt(void* data)
{
    return *static_cast<VRLSelectionMask*>(data);
}

const VRLSelectionMask& MaskAt(const void* data)
{
    return *static_cast<const VRLSelectionMask*>(data);
}

// Owns a handle for one step.
class HandleOwner {
public:
    explicit HandleOwner(Handle handle = nullptr) : mHandle(handle) {}
    ~HandleOwner() { DisposeHandle(mHandle); }
    HandleOwner(const HandleOwner&) = delete;
    HandleOwner& operator=(const HandleOwner&) = delete;
    Handle& Get() { return mHandle; }

private:
    Handle mHandle;
};

} // namespace

VRLSelectionMaskSet::VRLSelectionMaskSet(CPResourceStorage& storage, uint32_t type, int16_t kindText,
                                         int16_t untitledText)
    : CPResourceSet(storage, type, VRLSelectionMask::kRecordSize), mKindText(kindText),
      mUntitledText(untitledText)
{
}

Str255& VRLSelectionMaskSet::GetKindName(Str255& name)
{
    return RecordSetText(mKindText, name);
}

Str255& VRLSelectionMaskSet::GetUntitledName(Str255& name)
{
    return RecordSetText(mUntitledText, name);
}

void VRLSelectionMaskSet::InitRecord(int16_t, VRLSelectionMask& mask)
{
    mask.Init();
}

Handle VRLSelectionMaskSet::ReadStoredList(int16_t id)
{
    // This guard must cover both raw calls below, since the stored list varies in length from
    // record to record. GetSize is qualified because this class's own override answers with the
    // size in memory.
    VRLStackResourceSize variable(*this);
    const uint32_t size = CPResourceSet::GetSize(id);
    HandleOwner list(NewHandleOfSize(size));
    {
        // The inner block ends the lock before the handle leaves the function.
        HandleLock lock(list.Get());
        CPResourceSet::ReadRecord(id, lock.GetData(), static_cast<int32_t>(size));
    }
    Handle read = list.Get();
    // Emptying the owner passes the handle to the caller; otherwise the destructor would dispose
    // of the handle being returned. If the read throws, the owner still holds it and frees it.
    list.Get() = nullptr;
    return read;
}

void VRLSelectionMaskSet::ReadRecord(int16_t id, VRLSelectionMask& mask)
{
    HandleOwner list(ReadStoredList(id));
    // Decoding fills a local, and the move comes after success, so a list that fails halfway never
    // reaches the caller's mask.
    VRLSelectionMask decoded;
    if (!Decode(list.Get(), decoded)) {
        throw CPException(kExceptionMessage, kErrorTextList, kTextResourceError);
    }
    mask = std::move(decoded);
}

void VRLSelectionMaskSet::WriteRecord(int16_t id, const VRLSelectionMask& mask)
{
    HandleOwner list;
    Encode(mask, list.Get());
    // The lock has to follow Encode, which supplies the handle. Locals are destroyed in reverse
    // order, so the handle is unlocked before its owner disposes of it; keep the owner declared
    // first.
    HandleLock lock(list.Get());
    VRLStackResourceSize variable(*this);
    CPResourceSet::WriteRecord(id, lock.GetData(), static_cast<int32_t>(GetHandleSize(list.Get())));
}

void VRLSelectionMaskSet::AddRecord(int16_t id, Str255& name, const VRLSelectionMask& mask, int16_t* position)
{
    HandleOwner list;
    Encode(mask, list.Get());
    HandleLock lock(list.Get());
    VRLStackResourceSize variable(*this);
    CPResourceSet::AddRecord(id, name, lock.GetData(), static_cast<int32_t>(GetHandleSize(list.Get())),
                             position);
}

bool VRLSelectionMaskSet::ReadRecordIfExists(int16_t id, VRLSelectionMask& mask)
{
    // Id 0 counts as no record and is answered without asking the storage. A record that exists
    // but does not decode still raises from ReadRecord instead of giving false.
    if (id == 0 || !Exists(id)) {
        return false;
    }
    ReadRecord(id, mask);
    return true;
}

bool VRLSelectionMaskSet::StoreRecord(int16_t id, const Str255& name, const VRLSelectionMask& mask)
{
    // Every exception becomes false. The mask is written before the name is handled, so false does
    // not prove that the stored record is unchanged.
    try {
        // RenameRecord and AddRecord take a modifiable name, hence the copy of the const argument.
        Str255 newName = name;
        if (Exists(id)) {
            WriteRecord(id, mask);
            Str255 stored;
            GetName(id, stored);
            if (!port::EqualText(stored.View(), name.View(), true)) {
                RenameRecord(id, newName);
            }
        } else {
            AddRecord(id, newName, mask, nullptr);
        }
        return true;
    } catch (...) {
        return false;
    }
}

// The default refuses every edit, so CreateRecord, ModifyRecord and DuplicateRecord with editFirst
// return false until a derived set overrides this.
bool VRLSelectionMaskSet::EditRecord(Str255&, VRLSelectionMask&)
{
    return false;
}

uint32_t VRLSelectionMaskSet::GetSize(int16_t)
{
    return sizeof(VRLSelectionMask);
}

int32_t VRLSelectionMaskSet::GetRecordBlockSize()
{
    return static_cast<int32_t>(sizeof(VRLSelectionMask));
}

void VRLSelectionMaskSet::InitRecord(int16_t id, void* data)
{
    InitRecord(id, MaskAt(data));
}

void VRLSelectionMaskSet::ReadRecord(int16_t id, void* buffer, int32_t)
{
    ReadRecord(id, MaskAt(buffer));
}

bool VRLSelectionMaskSet::ReadRecordIfExists(int16_t id, void* buffer, int32_t)
{
    return ReadRecordIfExists(id, MaskAt(buffer));
}

void VRLSelectionMaskSet::WriteRecord(int16_t id, const void* data, int32_t)
{
    WriteRecord(id, MaskAt(data));
}

void VRLSelectionMaskSet::AddRecord(int16_t id, Str255& name, const void* data, int32_t size,
                                    int16_t* position)
{
    // The cast keeps the comparison signed, so a zero or negative size also takes the fresh path
    // and the data pointer is never followed. A 560-byte block is shorter than the object with its
    // lists and goes the same way.
    if (size < int32_t(sizeof(VRLSelectionMask))) {
        AddFreshRecord(id, name, position);
        return;
    }
    AddRecord(id, name, MaskAt(data), position);
}

// The parent id is dropped: records of this set are added without a hierarchy.
void VRLSelectionMaskSet::AddRecordUnder(int16_t, int16_t id, Str255& name, const void* data, int32_t size,
                                         int16_t* position)
{
    AddRecord(id, name, data, size, position);
}

// A block of the stored record's size is no mask object (its lists lie past it): the import of
// a new line hands such an empty block, whose fields it sets afterwards on the mask stored here.
void VRLSelectionMaskSet::AddFreshRecord(int16_t id, Str255& name, int16_t* position)
{
    VRLSelectionMask mask;
    InitRecord(id, mask);
    AddRecord(id, name, mask, position);
}

bool VRLSelectionMaskSet::StoreRecord(int16_t id, const Str255& name, const void* data, int32_t)
{
    return StoreRecord(id, name, MaskAt(data));
}

bool VRLSelectionMaskSet::EditRecord(Str255& name, void* data, int32_t)
{
    return EditRecord(name, MaskAt(data));
}

bool VRLSelectionMaskSet::CreateRecord(int16_t& id, Str255& name, int16_t* position)
{
    VRLSelectionMask mask;
    const int16_t newId = NewUniqueId();
    InitRecord(newId, mask);
    if (NamesMustBeUnique()) {
        MakeUniqueName(name);
    }
    if (!EditRecord(name, mask)) {
        return false;
    }
    // The caller's id is set only once the edit is accepted. On refusal it keeps its old value,
    // though the name may already have been made unique.
    id = newId;
    AddRecord(newId, name, mask, position);
    return true;
}

bool VRLSelectionMaskSet::ModifyRecord(int16_t id, Str255& name, int16_t* position)
{
    if (!Exists(id)) {
        return false;
    }
    VRLSelectionMask mask;
    ReadRecord(id, mask);
    // The name is an output here: the stored one replaces whatever the caller passed before the
    // edit starts.
    GetName(id, name);
    if (!EditRecord(name, mask)) {
        return false;
    }
    WriteRecord(id, mask);
    RenameRecord(id, name);
    // The position is asked for after the rename, because in a set kept in name order the new name
    // can move the record.
    if (position != nullptr) {
        *position = PositionOf(id);
    }
    return true;
}

bool VRLSelectionMaskSet::DuplicateRecord(int16_t id, Str255& name, bool editFirst, int16_t& newId,
                                          int16_t* position)
{
    if (!Exists(id)) {
        return false;
    }
    VRLSelectionMask mask;
    ReadRecord(id, mask);
    if (NamesMustBeUnique()) {
        MakeUniqueName(name);
    }
    if (editFirst && !EditRecord(name, mask)) {
        return false;
    }
    // The id is drawn after the optional edit, so a refusal leaves newId untouched.
    newId = NewUniqueId();
    AddRecord(newId, name, mask, position);
    return true;
}

// The ordering is a member built on *this, so it is created after the base set and destroyed
// before it.
VRLSortedMaskSet::VRLSortedMaskSet(CPResourceStorage& storage, uint32_t type, int16_t kindText,
                                   int16_t untitledText)
    : VRLSelectionMaskSet(storage, type, kindText, untitledText), mOrdering(*this)
{
}

VRLSortedMaskSet::~VRLSortedMaskSet() = default;

VRLSortableMaskSet::VRLSortableMaskSet(CPResourceStorage& storage, uint32_t type, CPResourceSet& orderSet,
                                       int16_t orderId, int16_t kindText, int16_t untitledText)
    : VRLSelectionMaskSet(storage, type, kindText, untitledText), mOrdering(*this, orderSet, orderId)
{
}

VRLSortableMaskSet::~VRLSortableMaskSet() = default;

int32_t VRLSortableMaskSet::NameOrdering::CompareEntries(const CPHierResourceItem& a,
                                                         const CPHierResourceItem& b)
{
    Str255 nameA;
    Str255 nameB;
    GetSet().GetName(a.id, nameA);
    GetSet().GetName(b.id, nameB);
    // Null data and zero sizes stand in for the records, so the comparison may depend on the names
    // alone.
    return CompareRecords(nameA, nullptr, 0, nameB, nullptr, 0);
}
