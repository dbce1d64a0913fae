#pragma once
// The provider's one folder, "VRLDazodo", and the object handler of its one object: a
// placeholder file that the sync manager moves between the desktop and the device so that every
// connection synchronises. No handheld data passes through them. The placeholder lives in the
// provider's own data folder, and the folder and handler act on that one path only.

#include "port/device/ReplInterfaces.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

class CVRLDazodoSyncStore;

using port::device::HRESULT;

// Handles given to the sync manager, and their packets (little-endian).
constexpr uint32_t kReplFolderKind = 1;
constexpr uint32_t kReplItemKind = 2;
constexpr uint32_t kReplFolderPacketSize = 524;
constexpr uint32_t kReplItemPacketSize = 532;

class CBaseFolder;

class CReplObject {
public:
    explicit CReplObject(uint32_t kind) : kind(kind) {}
    virtual ~CReplObject() = default;
    uint32_t kind;
};

class CReplFolder : public CReplObject {
public:
    CReplFolder() : CReplObject(kReplFolderKind) {}
    std::string name; // the object type as the manager passed it, at most 519 bytes
    CBaseFolder* folder = nullptr;
};

class CReplItem : public CReplObject {
public:
    CReplItem() : CReplObject(kReplItemKind) {}
    std::u16string name; // the item's file, at most 259 units
    uint64_t stamp = 0;  // its last-write time when last seen (low and high halves)
};

class CBaseFolder {
public:
    virtual ~CBaseFolder() = default;
    virtual const char16_t* GetPluralTypeText() = 0;
    virtual const char16_t* GetTypeText() = 0;
    virtual const char16_t* GetName() = 0;
    virtual bool IsItemChanged(CReplItem* item) = 0;
    virtual bool IsItemReplicated(CReplItem* item) = 0;
    virtual HRESULT GetObjHandler(port::device::IUnknown** out) = 0;
    virtual HRESULT IsValidObject(CReplItem* item, uint32_t flags) = 0;
    virtual HRESULT IsFolderChanged(bool* changed) = 0;
    virtual HRESULT DeleteObject(CReplItem* item) = 0;
    virtual HRESULT FindFirstItem(CReplItem** item, bool* exists) = 0;
    virtual HRESULT FindNextItem(CReplItem** item, bool* exists) = 0;
    virtual HRESULT FindItemClose() = 0;
    virtual HRESULT RemoveDuplicates() = 0;
    virtual HRESULT UpdateItem(CReplItem* item) = 0;
    virtual HRESULT GetObjTypeUIData(port::device::OBJUIDATA* data) = 0;
    virtual HRESULT ActivateDialog(uint32_t dialog, void* parent, void* items) = 0;
    virtual HRESULT GetConflictInfo(port::device::CONFINFO* info) = 0;
};

class CVRLDazodoSyncFolder : public CBaseFolder {
public:
    explicit CVRLDazodoSyncFolder(CVRLDazodoSyncStore* store) : mStore(store) {}

    // The desktop placeholder, UTF-16 of the program path.
    static std::u16string GetPlaceholderPath();
    // The same in the program form.
    static std::string PlaceholderFile();

    const char16_t* GetPluralTypeText() override { return u"VRLDazodo Items"; }
    const char16_t* GetTypeText() override { return u"VRLDazodo Item"; }
    const char16_t* GetName() override { return u"VRLDazodo"; }
    bool IsItemChanged(CReplItem* item) override;
    bool IsItemReplicated(CReplItem*) override { return true; }
    HRESULT GetObjHandler(port::device::IUnknown** out) override;
    HRESULT IsValidObject(CReplItem* item, uint32_t flags) override;
    HRESULT IsFolderChanged(bool* changed) override;
    HRESULT DeleteObject(CReplItem* item) override;
    HRESULT FindFirstItem(CReplItem** item, bool* exists) override;
    HRESULT FindNextItem(CReplItem** item, bool* exists) override;
    HRESULT FindItemClose() override { return port::device::kS_OK; }
    HRESULT RemoveDuplicates() override { return port::device::kS_OK; }
    HRESULT UpdateItem(CReplItem* item) override;
    HRESULT GetObjTypeUIData(port::device::OBJUIDATA* data) override;
    HRESULT ActivateDialog(uint32_t dialog, void* parent, void* items) override;
    HRESULT GetConflictInfo(port::device::CONFINFO*) override { return int32_t(0x80140005); }

private:
    CVRLDazodoSyncStore* mStore;
};

// The options box of the folder goes through the host; without one it is logged and answered OK.
void SetOptionsBoxHook(port::device::MessageBoxHook hook);

class CVRLDazodoSyncObjHandler final : public port::device::IReplObjHandler {
public:
    explicit CVRLDazodoSyncObjHandler(CBaseFolder* folder) : mFolder(folder) {}

    HRESULT QueryInterface(const port::device::Guid& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++mReferences); }
    uint32_t Release() override;
    HRESULT Setup(port::device::REPLSETUP* setup) override;
    HRESULT Reset(port::device::REPLSETUP* setup) override;
    HRESULT GetPacket(const char** data, uint32_t* size, uint32_t recommended) override;
    HRESULT SetPacket(const char* data, uint32_t size) override;
    HRESULT DeleteObj(port::device::REPLSETUP* setup) override;

    static constexpr uint32_t kPacketSize = 4000;

private:
    ~CVRLDazodoSyncObjHandler() = default;

    std::atomic<int32_t> mReferences{1};
    CBaseFolder* mFolder;
    port::device::REPLSETUP* mWriteSetup = nullptr;
    port::device::REPLSETUP* mReadSetup = nullptr;
    std::unique_ptr<char[]> mPacket;
};
