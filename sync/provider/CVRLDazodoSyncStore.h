#pragma once
// The store the sync manager creates for the object type "VRLDazodo": one folder holding at most
// the placeholder object, and the place where a whole handheld synchronisation runs, inside the
// status call that starts the manager's check of the store (never within 5000 ms of the end of
// the previous check). The run is synchronous; nothing raised inside it leaves the status call.

#include "port/device/ReplInterfaces.h"
#include "sync/provider/CVRLDazodoSyncFolder.h"

#include <atomic>
#include <cstdint>

// The store's identity.
inline constexpr const char* kVRLDazodoProgId = "Kembrit.VRLDazodo";
inline constexpr const char* kVRLDazodoObjectType = "VRLDazodo";
constexpr uint32_t kVRLDazodoStoreId = 23391;
constexpr uint32_t kRunInterval = 5000;

// One whole run: connect, pull, merge, push, reload, close.
void RunDeviceSync();

class CVRLDazodoSyncStore final : public port::device::IReplStore2 {
public:
    CVRLDazodoSyncStore();

    HRESULT QueryInterface(const port::device::Guid& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++mReferences); }
    uint32_t Release() override;

    HRESULT Initialize(port::device::IReplNotify* notify, uint32_t flags) override;
    HRESULT GetStoreInfo(port::device::STOREINFO* info) override;
    HRESULT ReportStatus(port::device::HREPLFLD folder, port::device::HREPLITEM item, uint32_t status,
                         uint32_t parameter) override;
    int32_t CompareStoreIDs(const uint8_t* id1, uint32_t size1, const uint8_t* id2, uint32_t size2) override;
    int32_t CompareItem(port::device::HREPLITEM item1, port::device::HREPLITEM item2) override;
    bool IsItemChanged(port::device::HREPLFLD folder, port::device::HREPLITEM item,
                       port::device::HREPLITEM comparison) override;
    bool IsItemReplicated(port::device::HREPLFLD folder, port::device::HREPLITEM item) override;
    void UpdateItem(port::device::HREPLFLD folder, port::device::HREPLITEM destination,
                    port::device::HREPLITEM source) override;
    HRESULT GetFolderInfo(const char* objectType, port::device::HREPLFLD* folder,
                          port::device::IUnknown** handler) override;
    HRESULT IsFolderChanged(port::device::HREPLFLD folder, bool* changed) override;
    HRESULT FindFirstItem(port::device::HREPLFLD folder, port::device::HREPLITEM* item,
                          bool* exists) override;
    HRESULT FindNextItem(port::device::HREPLFLD folder, port::device::HREPLITEM* item, bool* exists) override;
    HRESULT FindItemClose(port::device::HREPLFLD folder) override;
    uint32_t ObjectToBytes(port::device::HREPLOBJ object, uint8_t* bytes) override;
    port::device::HREPLOBJ BytesToObject(const uint8_t* bytes, uint32_t size) override;
    void FreeObject(port::device::HREPLOBJ object) override;
    bool CopyObject(port::device::HREPLOBJ source, port::device::HREPLOBJ destination) override;
    HRESULT IsValidObject(port::device::HREPLFLD folder, port::device::HREPLOBJ object,
                          uint32_t flags) override;
    HRESULT ActivateDialog(uint32_t dialog, void* parent, port::device::HREPLFLD folder,
                           void* items) override;
    HRESULT GetObjTypeUIData(port::device::HREPLFLD folder, port::device::OBJUIDATA* data) override;
    HRESULT GetConflictInfo(port::device::CONFINFO* info) override;
    HRESULT RemoveDuplicates(const char* objectType, uint32_t flags) override;
    HRESULT ReportStatus2(port::device::HREPLFLD, port::device::HREPLITEM, uint32_t) override
    {
        return port::device::kS_OK;
    }

    // The folder of that name (8-bit, compared case-sensitively), or none.
    CBaseFolder* FindFolder(const char* name);

private:
    ~CVRLDazodoSyncStore();

    std::atomic<int32_t> mReferences{1};
    bool mInitialised = false;
    bool mSkip = false;
    uint32_t mLastCheckEnd = 0;
    port::device::IReplNotify* mNotify = nullptr;
    CVRLDazodoSyncFolder* mFolder;
};

// The module's counters: stores alive and the factory's locks.
struct CVRLDazodoSyncModule {
    std::atomic<int32_t> locks{0};
    std::atomic<int32_t> objects{0};
};
CVRLDazodoSyncModule& SyncModule();
