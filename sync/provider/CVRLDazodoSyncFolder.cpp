/*
 * Serves one placeholder file to the sync manager as the single object of a single folder. An item
 * counts as ours only when its name equals the placeholder path, and that test stands before each
 * read, write or delete of an item's file. Change detection rests on the last-write time:
 * FindFirstItem and UpdateItem record it in the item, IsItemChanged compares it with the file. The
 * handler made by GetObjHandler moves the bytes: Setup must come before GetPacket or SetPacket,
 * and Reset ends a transfer.
 */
#include "sync/provider/CVRLDazodoSyncFolder.h"

#include "port/sys/Files.h"
#include "port/sys/ProfileStore.h"
#include "port/sys/TextEncoding.h"
#include "sync/provider/CSyncSession.h"

#include <cstring>

namespace dev = port::device;

namespace {

// The first four have the top bit set, so they are negative and count as failures. kLastPacket is
// positive: it is a success code, and a test for a result below zero lets it through.
constexpr HRESULT kObjectNotReadable = int32_t(0x80140101);
constexpr HRESULT kObjectNotWritable = int32_t(0x80140100);
constexpr HRESULT kItemGone = int32_t(0x80140007);
constexpr HRESULT kNoItem = int32_t(0x80140008);
constexpr HRESULT kLastPacket = 0x00140001;

dev::MessageBoxHook& OptionsBox()
{
    static dev::MessageBoxHook hook = nullptr;
    return hook;
}

// The item's file in the program form, only when it is the placeholder.
bool PlaceholderOf(const CReplItem* item, std::string& path)
{
    // The comparison is exact, so a path that differs only in letter case is refused. On false,
    // path is left unset and must not be used.
    if (item == nullptr || item->name != CVRLDazodoSyncFolder::GetPlaceholderPath())
        return false;
    path = CVRLDazodoSyncFolder::PlaceholderFile();
    return true;
}

// On failure stamp keeps its old value, so callers test the result before they look at it.
bool LastWriteTime(const std::string& path, uint64_t& stamp)
{
    port::FileTimes times;
    if (port::GetFileTimes(path, times) != port::kErrorNone)
        return false;
    stamp = uint64_t(times.modification);
    return true;
}

void CopyText(char* out, size_t capacity, std::u16string_view text)
{
    const std::string ansi = port::Utf16ToWin1252(text);
    // One byte is kept back for the terminator: a capacity of 80 takes at most 79 characters and
    // cuts the rest. The capacity must be at least 1, because 0 - 1 would wrap to a huge size.
    const size_t n = std::min(ansi.size(), capacity - 1);
    std::memcpy(out, ansi.data(), n);
    out[n] = '\0';
}

} // namespace

void SetOptionsBoxHook(dev::MessageBoxHook hook)
{
    OptionsBox() = hook;
}

std::string CVRLDazodoSyncFolder::PlaceholderFile()
{
    return port::FromSystemPath(port::ProfileStore::ConfigurationFolder()) +
           "\\Virelle\\VRLDAZODOSYNC\\sample.txt";
}

std::u16string CVRLDazodoSyncFolder::GetPlaceholderPath()
{
    return port::Win1252ToUtf16(PlaceholderFile());
}

bool CVRLDazodoSyncFolder::IsItemChanged(CReplItem* item)
{
    std::string path;
    uint64_t stamp = 0;
    if (!PlaceholderOf(item, path) || !LastWriteTime(path, stamp))
        return false;
    // Any difference counts, not just a later time, so a file restored with an older date is also
    // reported as changed.
    return stamp != item->stamp;
}

HRESULT CVRLDazodoSyncFolder::GetObjHandler(dev::IUnknown** out)
{
    if (out == nullptr)
        return dev::kE_INVALIDARG;
    *out = nullptr;
    auto* handler = new (std::nothrow) CVRLDazodoSyncObjHandler(this);
    if (handler == nullptr)
        return dev::kE_OUTOFMEMORY;
    // The new handler starts with one reference, QueryInterface raises it to two and the Release
    // below brings it back to one, which belongs to the caller. Had the query failed, that same
    // Release would delete the handler.
    const HRESULT result = handler->QueryInterface(dev::kIID_IUnknown, reinterpret_cast<void**>(out));
    handler->Release();
    return result;
}

HRESULT CVRLDazodoSyncFolder::IsValidObject(CReplItem* item, uint32_t)
{
    if (item == nullptr)
        return kNoItem;
    std::string path;
    uint32_t attributes = 0;
    if (!PlaceholderOf(item, path) || port::GetFileAttributes(path, attributes) != port::kErrorNone)
        return kItemGone;
    return dev::kS_OK;
}

HRESULT CVRLDazodoSyncFolder::IsFolderChanged(bool* changed)
{
    if (changed != nullptr)
        *changed = true;
    return dev::kS_OK;
}

HRESULT CVRLDazodoSyncFolder::DeleteObject(CReplItem* item)
{
    std::string path;
    if (PlaceholderOf(item, path))
        port::DeleteFile(path);
    // The outcome of the deletion is not passed on: a file already gone, or an item that is not
    // the placeholder, still answers S_OK.
    return dev::kS_OK;
}

HRESULT CVRLDazodoSyncFolder::FindFirstItem(CReplItem** item, bool* exists)
{
    *item = nullptr;
    *exists = false;
    uint64_t stamp = 0;
    // A missing file is an empty folder, not an error: S_OK with exists left false.
    if (!LastWriteTime(PlaceholderFile(), stamp))
        return dev::kS_OK;
    auto* found = new (std::nothrow) CReplItem;
    if (found == nullptr)
        return dev::kE_OUTOFMEMORY;
    found->name = GetPlaceholderPath();
    // This is the baseline that IsItemChanged later compares with the file.
    found->stamp = stamp;
    *item = found;
    *exists = true;
    return dev::kS_OK;
}

HRESULT CVRLDazodoSyncFolder::FindNextItem(CReplItem**, bool* exists)
{
    *exists = false;
    // The folder holds at most one item, which FindFirstItem has already given, so the enumeration
    // ends here.
    return dev::kS_OK;
}

HRESULT CVRLDazodoSyncFolder::UpdateItem(CReplItem* item)
{
    std::string path;
    uint64_t stamp = 0;
    if (!PlaceholderOf(item, path) || !LastWriteTime(path, stamp))
        return dev::ResultFromError(port::kErrorFileNotFound);
    // With the new baseline, IsItemChanged answers false until the file's write time moves again.
    item->stamp = stamp;
    return dev::kS_OK;
}

HRESULT CVRLDazodoSyncFolder::GetObjTypeUIData(dev::OBJUIDATA* data)
{
    data->largeIcon = 101;
    data->largeIconSize = 32;
    data->smallIcon = 101;
    data->smallIconSize = 16;
    // sizeof gives the capacity only because these fields are arrays inside the structure; with
    // pointers it would measure the pointer.
    CopyText(data->szName, sizeof data->szName, GetName());
    CopyText(data->szSyncText, sizeof data->szSyncText, GetPlaceholderPath());
    CopyText(data->szTypeText, sizeof data->szTypeText, GetTypeText());
    CopyText(data->szPlTypeText, sizeof data->szPlTypeText, GetPluralTypeText());
    return dev::kS_OK;
}

HRESULT CVRLDazodoSyncFolder::ActivateDialog(uint32_t dialog, void*, void*)
{
    if (dialog != 0)
        return dev::kE_NOTIMPL;
    const char* text = "Vous pouvez seulement activer et désactiver la synchronisation VRLPocket.";
    if (OptionsBox() != nullptr) {
        OptionsBox()(text, "VRLDazodo");
    } else {
        std::string line = "options box: ";
        line += text;
        SyncTrace(line);
    }
    return dev::kS_OK;
}

HRESULT CVRLDazodoSyncObjHandler::QueryInterface(const dev::Guid& iid, void** out)
{
    if (out == nullptr)
        return dev::kE_INVALIDARG;
    if (iid == dev::kIID_IUnknown) {
        *out = static_cast<dev::IUnknown*>(this);
        AddRef();
        return dev::kS_OK;
    }
    *out = nullptr;
    return dev::kE_NOINTERFACE;
}

uint32_t CVRLDazodoSyncObjHandler::Release()
{
    // The count is taken from the decrement itself, since the member can't be read once the object
    // is deleted.
    const int32_t left = --mReferences;
    if (left == 0)
        delete this;
    return uint32_t(left);
}

HRESULT CVRLDazodoSyncObjHandler::Setup(dev::REPLSETUP* setup)
{
    if (setup == nullptr)
        return dev::kE_INVALIDARG;
    // Read and write setups are kept apart, so one handler can hold both. The pointers are stored,
    // not copied: each structure must outlive the packets that use it.
    if (setup->fRead != 0) {
        mReadSetup = setup;
        mPacket.reset(new (std::nothrow) char[kPacketSize]);
        if (!mPacket)
            return dev::kE_OUTOFMEMORY;
    } else {
        mWriteSetup = setup;
    }
    return dev::kS_OK;
}

HRESULT CVRLDazodoSyncObjHandler::Reset(dev::REPLSETUP* setup)
{
    if (setup == nullptr)
        return dev::kE_INVALIDARG;
    // This frees the buffer that GetPacket handed out. Another read needs a new Setup first.
    mPacket.reset();
    return dev::kS_OK;
}

HRESULT CVRLDazodoSyncObjHandler::GetPacket(const char** data, uint32_t* size, uint32_t)
{
    if (data == nullptr || size == nullptr)
        return dev::kE_INVALIDARG;
    *data = nullptr;
    *size = 0;
    std::string path;
    if (mReadSetup == nullptr || !mPacket || !PlaceholderOf(static_cast<CReplItem*>(mReadSetup->hItem), path))
        return kObjectNotReadable;
    port::FileHandle file = port::kInvalidFileHandle;
    if (port::OpenExistingFile(path, port::kAccessRead, port::kShareReadWrite, file) != port::kErrorNone)
        return kObjectNotReadable;
    uint32_t done = 0;
    const uint32_t error = port::ReadFile(file, mPacket.get(), kPacketSize, done);
    port::CloseFile(file);
    if (error != port::kErrorNone)
        return kObjectNotReadable;
    *data = mPacket.get();
    *size = done;
    // One read delivers the object, so the first packet is also the last: a 10-byte file gives
    // size 10 and this code. The data stays the handler's and lasts until Reset, the next read
    // Setup or the handler's end.
    return kLastPacket;
}

HRESULT CVRLDazodoSyncObjHandler::SetPacket(const char* data, uint32_t size)
{
    if (data == nullptr || mWriteSetup == nullptr)
        return dev::kE_INVALIDARG;
    // With this bit set the handler makes the item itself and hands it back through hItem;
    // otherwise hItem must already be the placeholder's item. The new item's stamp stays 0 until
    // it is updated.
    if ((mWriteSetup->dwFlags & 0x2) != 0) {
        auto* item = new (std::nothrow) CReplItem;
        if (item == nullptr)
            return dev::kE_OUTOFMEMORY;
        item->name = CVRLDazodoSyncFolder::GetPlaceholderPath();
        mWriteSetup->hItem = item;
    }
    std::string path;
    if (!PlaceholderOf(static_cast<CReplItem*>(mWriteSetup->hItem), path))
        return kObjectNotWritable;
    const std::string folder = path.substr(0, path.rfind('\\'));
    // Creates the parents from the top down: for C:\A\B the loop makes C: and C:\A, and the call
    // after it makes the full folder. Results are ignored because existing folders are normal
    // here; if one is really missing, the write below fails and reports it.
    for (size_t at = folder.find('\\', 1); at != std::string::npos; at = folder.find('\\', at + 1))
        port::CreateFolder(folder.substr(0, at));
    port::CreateFolder(folder);
    return port::ReplaceFileContents(path, std::string_view(data, size)) == port::kErrorNone
               ? dev::kS_OK
               : kObjectNotWritable;
}

HRESULT CVRLDazodoSyncObjHandler::DeleteObj(dev::REPLSETUP* setup)
{
    if (setup == nullptr)
        return dev::kE_INVALIDARG;
    return mFolder->DeleteObject(static_cast<CReplItem*>(setup->hItem));
}
