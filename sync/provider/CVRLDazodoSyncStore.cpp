/*
 * Presents the provider to the sync manager as a store: it turns opaque handles into folder and
 * item objects, checks their kind and passes the work to its one folder. The real synchronisation
 * hangs on ReportStatus, where the start of a check runs a whole CSyncSession unless the previous
 * check ended too recently. Handles are heap objects that GetFolderInfo, FindFirstItem and
 * BytesToObject create and FreeObject deletes. ObjectToBytes and BytesToObject convert them to and
 * from fixed-size little-endian packets.
 */
#include "sync/provider/CVRLDazodoSyncStore.h"

#include "port/sys/Clock.h"
#include "port/sys/Files.h"
#include "port/sys/TextEncoding.h"
#include "sync/provider/CSyncSession.h"

#include <cstring>
#include <exception>

namespace dev = port::device;

namespace {

// Yields null for a null handle and for a handle of another kind, so callers need a single test.
// The kind is checked before the downcast, which would otherwise read an item as a folder.
CBaseFolder* FolderOf(dev::HREPLFLD handle)
{
    auto* object = static_cast<CReplObject*>(handle);
    if (object == nullptr || object->kind != kReplFolderKind)
        return nullptr;
    return static_cast<CReplFolder*>(object)->folder;
}

CReplItem* ItemOf(dev::HREPLOBJ handle)
{
    auto* object = static_cast<CReplObject*>(handle);
    return object != nullptr && object->kind == kReplItemKind ? static_cast<CReplItem*>(object) : nullptr;
}

void PutU32(uint8_t* at, uint32_t value)
{
    // Lowest byte first, whatever the machine's own order: 0x01020304 is stored as 04 03 02 01.
    for (int i = 0; i < 4; ++i)
        at[i] = uint8_t(value >> (8 * i));
}

uint32_t GetU32(const uint8_t* at)
{
    // Each byte is widened to unsigned before its shift; a plain int would be shifted into its
    // sign bit by 24 for bytes of 0x80 and above.
    return uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 | uint32_t(at[3]) << 24;
}

uint32_t Tick()
{
    // Cut to 32 bits, the value wraps after about 49.7 days, so only differences between two ticks
    // mean anything.
    return uint32_t(port::GetMillisecondCounter());
}

} // namespace

CVRLDazodoSyncModule& SyncModule()
{
    static CVRLDazodoSyncModule module;
    return module;
}

void RunDeviceSync()
{
    // Each step builds on the state the previous one left in the session, so the order is fixed.
    // An exception from a step skips the rest and travels on to ReportStatus.
    CSyncSession session; // its end sends the reload and closes the link, whatever happens
    session.Connect();
    session.PullDataFile();
    session.Synchronise();
    session.PushDataFile();
    session.Finish();
}

CVRLDazodoSyncStore::CVRLDazodoSyncStore() : mFolder(new CVRLDazodoSyncFolder(this))
{
    ++SyncModule().objects;
}

CVRLDazodoSyncStore::~CVRLDazodoSyncStore()
{
    // Folder handles and object handlers hold this pointer without owning it, so none of them may
    // be used after the store is gone.
    delete mFolder;
    if (mNotify != nullptr)
        mNotify->Release();
    --SyncModule().objects;
}

HRESULT CVRLDazodoSyncStore::QueryInterface(const dev::Guid& iid, void** out)
{
    if (out == nullptr)
        return dev::kE_INVALIDARG;
    // One pointer serves all three interfaces, and the reference added below is the caller's to
    // release.
    if (iid == dev::kIID_IUnknown || iid == dev::kIID_IReplStore || iid == dev::kIID_IReplStore2) {
        *out = static_cast<dev::IReplStore2*>(this);
        AddRef();
        return dev::kS_OK;
    }
    *out = nullptr;
    return dev::kE_NOINTERFACE;
}

uint32_t CVRLDazodoSyncStore::Release()
{
    const int32_t left = --mReferences;
    if (left == 0)
        delete this;
    return uint32_t(left);
}

HRESULT CVRLDazodoSyncStore::Initialize(dev::IReplNotify* notify, uint32_t)
{
    if (notify == nullptr)
        return dev::kE_INVALIDARG;
    // The new reference is taken before the old one is dropped: if the same object is passed
    // twice, the reverse order could destroy it in between.
    notify->AddRef();
    if (mNotify != nullptr)
        mNotify->Release();
    mNotify = notify;
    mInitialised = true;
    return dev::kS_OK;
}

HRESULT CVRLDazodoSyncStore::GetStoreInfo(dev::STOREINFO* info)
{
    if (info == nullptr)
        return dev::kE_INVALIDARG;
    info->uFlags = 1;
    std::strncpy(info->szProgId, kVRLDazodoProgId, sizeof info->szProgId - 1);
    std::strncpy(info->szStoreDesc, kVRLDazodoObjectType, sizeof info->szStoreDesc - 1);
    // Before Initialize the caller gets the flags and names but no store id.
    if (!mInitialised)
        return dev::kS_OK;
    // The needed size is set before the buffer is checked, so a caller whose buffer is too small
    // learns from the failed call that it takes 4 bytes.
    info->cbStoreId = 4;
    if (info->cbMaxStoreId < 4)
        return dev::kE_OUTOFMEMORY;
    if (info->lpbStoreId == nullptr)
        return dev::kE_POINTER;
    PutU32(info->lpbStoreId, kVRLDazodoStoreId);
    return dev::kS_OK;
}

HRESULT CVRLDazodoSyncStore::ReportStatus(dev::HREPLFLD, dev::HREPLITEM, uint32_t status, uint32_t)
{
    // Nothing may be thrown into the sync manager, so every exception ends here as a trace line
    // and the answer stays S_OK. By then the session has been unwound and its destructor has run.
    try {
        switch (status) {
        case dev::kRSC_END_SYNC:
            // With the placeholder gone, FindFirstItem reports an empty folder until the file is
            // written again.
            port::DeleteFile(CVRLDazodoSyncFolder::PlaceholderFile());
            break;
        case dev::kRSC_BEGIN_CHECK: {
            // For example, a last end of 0xFFFFFF00 and a tick of 0x00000100 give 0x200, that is
            // 512 ms.
            const uint32_t elapsed = Tick() - mLastCheckEnd; // unsigned: a wrap is harmless
            mSkip = elapsed < kRunInterval;
            if (mSkip) {
                // Forgets the old end time. Another begin with no end in between is then measured
                // from tick 0, and so runs once the counter itself has passed kRunInterval.
                mLastCheckEnd = 0;
                SyncTrace("check within 5000 ms: no run");
            } else {
                RunDeviceSync();
            }
            break;
        }
        case dev::kRSC_END_CHECK:
            // The interval counts from the end of a check, so a long run doesn't use it up.
            mLastCheckEnd = Tick();
            break;
        case dev::kRSC_RELEASE:
            if (mNotify != nullptr)
                mNotify->Release();
            // Cleared so that neither the destructor nor a later Initialize releases the same
            // reference again.
            mNotify = nullptr;
            break;
        default:
            break;
        }
    } catch (const std::exception& error) {
        SyncTrace(std::string("run stopped: ") + error.what());
    } catch (...) {
        SyncTrace("run stopped");
    }
    return dev::kS_OK;
}

int32_t CVRLDazodoSyncStore::CompareStoreIDs(const uint8_t* id1, uint32_t size1, const uint8_t* id2,
                                             uint32_t size2)
{
    if (id1 == nullptr || id2 == nullptr)
        return dev::kE_INVALIDARG;
    // Length decides first, so memcmp never reads past the shorter id. Its result is then reduced
    // to -1, 0 or 1, because only its sign is defined.
    if (size1 != size2)
        return size1 < size2 ? -1 : 1;
    const int order = std::memcmp(id1, id2, size1);
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

int32_t CVRLDazodoSyncStore::CompareItem(dev::HREPLITEM item1, dev::HREPLITEM item2)
{
    const CReplItem* a = ItemOf(item1);
    const CReplItem* b = ItemOf(item2);
    if (a == nullptr || b == nullptr)
        return dev::kE_INVALIDARG;
    // Only the names count. Two handles to the same file are equal even when their stamps differ;
    // that difference is for IsItemChanged.
    const int order = a->name.compare(b->name);
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

bool CVRLDazodoSyncStore::IsItemChanged(dev::HREPLFLD folder, dev::HREPLITEM item, dev::HREPLITEM comparison)
{
    CBaseFolder* f = FolderOf(folder);
    CReplItem* i = ItemOf(item);
    if (f == nullptr || i == nullptr)
        return false;
    // With a second item the two recorded stamps are compared and the disk is not touched. Without
    // one, the folder checks the item against the file's present time.
    if (const CReplItem* other = ItemOf(comparison))
        return other->stamp != i->stamp;
    return f->IsItemChanged(i);
}

bool CVRLDazodoSyncStore::IsItemReplicated(dev::HREPLFLD folder, dev::HREPLITEM item)
{
    CBaseFolder* f = FolderOf(folder);
    if (f == nullptr)
        return false;
    // A null item asks about the folder itself, which is always replicated.
    return item == nullptr || f->IsItemReplicated(ItemOf(item));
}

void CVRLDazodoSyncStore::UpdateItem(dev::HREPLFLD folder, dev::HREPLITEM destination, dev::HREPLITEM source)
{
    CBaseFolder* f = FolderOf(folder);
    CReplItem* d = ItemOf(destination);
    if (f == nullptr || d == nullptr)
        return;
    // A source item passes on its recorded stamp; without one the stamp is read afresh from the
    // file.
    if (const CReplItem* s = ItemOf(source))
        d->stamp = s->stamp;
    else
        f->UpdateItem(d);
}

CBaseFolder* CVRLDazodoSyncStore::FindFolder(const char* name)
{
    if (name == nullptr)
        return nullptr;
    // The cut at 519 bytes matches the longest name a folder packet can carry with its terminator.
    // The match is exact, letter case included.
    const std::u16string wide = port::Win1252ToUtf16(std::string_view(name).substr(0, 519));
    return wide == mFolder->GetName() ? mFolder : nullptr;
}

HRESULT CVRLDazodoSyncStore::GetFolderInfo(const char* objectType, dev::HREPLFLD* folder,
                                           dev::IUnknown** handler)
{
    if (objectType == nullptr || folder == nullptr || handler == nullptr)
        return dev::kE_INVALIDARG;
    CBaseFolder* found = FindFolder(objectType);
    if (found == nullptr)
        return dev::kE_INVALIDARG;
    if (const HRESULT result = found->GetObjHandler(handler); result < 0)
        return result;
    // The folder argument is read as well as written: a handle already there is kept, and only a
    // null one gets a new object. The caller must therefore set it before the call.
    if (*folder != nullptr)
        return dev::kS_OK;
    auto* handle = new (std::nothrow) CReplFolder;
    if (handle == nullptr)
        return dev::kE_OUTOFMEMORY;
    handle->name = std::string(objectType).substr(0, 519);
    handle->folder = found;
    *folder = handle;
    return dev::kS_OK;
}

HRESULT CVRLDazodoSyncStore::IsFolderChanged(dev::HREPLFLD folder, bool* changed)
{
    if (folder == nullptr || changed == nullptr)
        return dev::kE_INVALIDARG;
    CBaseFolder* f = FolderOf(folder);
    if (f == nullptr) {
        *changed = false;
        return dev::kE_INVALIDARG;
    }
    return f->IsFolderChanged(changed);
}

HRESULT CVRLDazodoSyncStore::FindFirstItem(dev::HREPLFLD folder, dev::HREPLITEM* item, bool* exists)
{
    if (folder == nullptr || item == nullptr || exists == nullptr)
        return dev::kE_INVALIDARG;
    *item = nullptr;
    *exists = false;
    CBaseFolder* f = FolderOf(folder);
    if (f == nullptr)
        return dev::kE_INVALIDARG;
    // The item found is a new heap object that passes to the caller, who gives it back through
    // FreeObject.
    CReplItem* found = nullptr;
    const HRESULT result = f->FindFirstItem(&found, exists);
    *item = found;
    return result;
}

HRESULT CVRLDazodoSyncStore::FindNextItem(dev::HREPLFLD folder, dev::HREPLITEM* item, bool* exists)
{
    if (folder == nullptr || item == nullptr || exists == nullptr)
        return dev::kE_INVALIDARG;
    CBaseFolder* f = FolderOf(folder);
    if (f == nullptr) {
        *item = nullptr;
        *exists = false;
        return dev::kE_INVALIDARG;
    }
    CReplItem* next = ItemOf(*item);
    // The folder works on a local copy of the handle, so the caller's own handle stays as it was
    // and exists carries the answer.
    return f->FindNextItem(&next, exists);
}

HRESULT CVRLDazodoSyncStore::FindItemClose(dev::HREPLFLD folder)
{
    CBaseFolder* f = FolderOf(folder);
    return f == nullptr ? dev::kE_INVALIDARG : f->FindItemClose();
}

// With null bytes it only returns the size, so a caller can ask first, allocate and call again.
// The buffer must hold that size: 4 + 520 = 524 bytes for a folder, 4 + 2 * 260 + 8 = 532 for an
// item.
uint32_t CVRLDazodoSyncStore::ObjectToBytes(dev::HREPLOBJ object, uint8_t* bytes)
{
    const auto* o = static_cast<const CReplObject*>(object);
    if (o == nullptr)
        return 0; // no handle, no packet
    if (o->kind == kReplFolderKind) {
        if (bytes != nullptr) {
            // Clearing first supplies the name's terminator and keeps old buffer contents out of
            // the packet.
            std::memset(bytes, 0, kReplFolderPacketSize);
            PutU32(bytes, kReplFolderKind);
            const std::string& name = static_cast<const CReplFolder*>(o)->name;
            std::memcpy(bytes + 4, name.data(), std::min<size_t>(name.size(), 519));
        }
        return kReplFolderPacketSize;
    }
    if (o->kind == kReplItemKind) {
        if (bytes != nullptr) {
            std::memset(bytes, 0, kReplItemPacketSize);
            PutU32(bytes, kReplItemKind);
            const auto* item = static_cast<const CReplItem*>(o);
            // At most 259 units are written, the last at offsets 520 and 521, so 522 and 523 stay
            // zero as the terminator that BytesToObject insists on.
            for (size_t i = 0; i < item->name.size() && i < 259; ++i) {
                bytes[4 + 2 * i] = uint8_t(item->name[i] & 0xFF);
                bytes[5 + 2 * i] = uint8_t(item->name[i] >> 8);
            }
            // The stamp goes out low half first: 0x0000000100000002 becomes 02 00 00 00 01 00 00
            // 00.
            PutU32(bytes + 524, uint32_t(item->stamp));
            PutU32(bytes + 528, uint32_t(item->stamp >> 32));
        }
        return kReplItemPacketSize;
    }
    // An object of another kind is reduced to its kind number, which BytesToObject answers with
    // null.
    if (bytes != nullptr)
        PutU32(bytes, o->kind);
    return 4;
}

dev::HREPLOBJ CVRLDazodoSyncStore::BytesToObject(const uint8_t* bytes, uint32_t size)
{
    // A packet is outside data: its size and its name's terminator are checked before use.
    if (bytes == nullptr || size < 4)
        return nullptr;
    const uint32_t kind = GetU32(bytes);
    if (kind == kReplFolderKind && size >= kReplFolderPacketSize) {
        const auto* name = reinterpret_cast<const char*>(bytes + 4);
        // A result of 520 means that no terminator lies within the field, and the packet is
        // refused.
        const size_t length = strnlen(name, 520);
        if (length == 520)
            return nullptr;
        const std::string text(name, length);
        // The packet carries only the folder's name. A pointer would mean nothing in a later
        // process, so the name is looked up again and an unknown one gives no handle.
        CBaseFolder* folder = FindFolder(text.c_str());
        if (folder == nullptr)
            return nullptr;
        auto* handle = new (std::nothrow) CReplFolder;
        if (handle != nullptr) {
            handle->name = text;
            handle->folder = folder;
        }
        return handle;
    }
    if (kind == kReplItemKind && size >= kReplItemPacketSize) {
        std::u16string name;
        size_t i = 0;
        // The highest index, 259, reads offsets 522 and 523, still inside the 532 bytes checked
        // above. Reaching 260 means that the name has no terminator.
        for (; i < 260; ++i) {
            const char16_t c = char16_t(bytes[4 + 2 * i] | bytes[5 + 2 * i] << 8);
            if (c == u'\0')
                break;
            name += c;
        }
        if (i == 260)
            return nullptr;
        auto* item = new (std::nothrow) CReplItem;
        if (item != nullptr) {
            item->name = name;
            // The high half is widened to 64 bits before the shift, since shifting a 32-bit value
            // by 32 is undefined.
            item->stamp = GetU32(bytes + 524) | uint64_t(GetU32(bytes + 528)) << 32;
        }
        return item;
    }
    return nullptr;
}

void CVRLDazodoSyncStore::FreeObject(dev::HREPLOBJ object)
{
    // The virtual destructor of CReplObject lets one delete serve folders and items alike, and a
    // null handle does nothing.
    delete static_cast<CReplObject*>(object);
}

bool CVRLDazodoSyncStore::CopyObject(dev::HREPLOBJ source, dev::HREPLOBJ destination)
{
    auto* s = static_cast<CReplObject*>(source);
    auto* d = static_cast<CReplObject*>(destination);
    // Equal kinds are required because the assignments below downcast both sides. A copied folder
    // handle shares the store's folder object and doesn't duplicate it.
    if (s == nullptr || d == nullptr || s->kind != d->kind)
        return false;
    if (s->kind == kReplFolderKind) {
        *static_cast<CReplFolder*>(d) = *static_cast<CReplFolder*>(s);
        return true;
    }
    if (s->kind == kReplItemKind) {
        *static_cast<CReplItem*>(d) = *static_cast<CReplItem*>(s);
        return true;
    }
    return false;
}

HRESULT CVRLDazodoSyncStore::IsValidObject(dev::HREPLFLD folder, dev::HREPLOBJ object, uint32_t flags)
{
    // A null folder passes this test and is enough when no object is given.
    if (folder != nullptr && static_cast<CReplObject*>(folder)->kind != kReplFolderKind)
        return dev::kE_HANDLE;
    if (object == nullptr)
        return dev::kS_OK;
    CReplItem* item = ItemOf(object);
    if (item == nullptr)
        return dev::kE_HANDLE;
    CBaseFolder* f = FolderOf(folder);
    return f == nullptr ? dev::kE_HANDLE : f->IsValidObject(item, flags); // an item needs its folder
}

HRESULT CVRLDazodoSyncStore::ActivateDialog(uint32_t dialog, void* parent, dev::HREPLFLD folder, void* items)
{
    CBaseFolder* f = FolderOf(folder);
    if (parent == nullptr || f == nullptr || items == nullptr)
        return dev::kE_INVALIDARG;
    return f->ActivateDialog(dialog, parent, items);
}

HRESULT CVRLDazodoSyncStore::GetObjTypeUIData(dev::HREPLFLD folder, dev::OBJUIDATA* data)
{
    CBaseFolder* f = FolderOf(folder);
    if (f == nullptr || data == nullptr)
        return dev::kE_INVALIDARG;
    return f->GetObjTypeUIData(data);
}

HRESULT CVRLDazodoSyncStore::GetConflictInfo(dev::CONFINFO* info)
{
    if (info == nullptr)
        return dev::kE_INVALIDARG;
    CBaseFolder* f = FolderOf(info->hFolder);
    return f == nullptr ? dev::kE_INVALIDARG : f->GetConflictInfo(info);
}

HRESULT CVRLDazodoSyncStore::RemoveDuplicates(const char* objectType, uint32_t)
{
    // No type means every type, and the store has just the one folder; a given type must name it.
    if (objectType == nullptr)
        return mFolder->RemoveDuplicates();
    CBaseFolder* f = FindFolder(objectType);
    return f == nullptr ? dev::kE_INVALIDARG : f->RemoveDuplicates();
}
