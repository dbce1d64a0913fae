#pragma once
// The interfaces between a sync service provider and the sync manager that loads it, as our own
// abstract classes: reference counting and interface queries, the class factory, the store, its
// object handler and the manager's notification sink. Handles are the provider's own objects,
// passed as opaque pointers; texts of the manager are 8-bit, of the device UTF-16.

#include <cstdint>
#include <cstring>

namespace port::device {

using HRESULT = int32_t;

struct Guid {
    uint32_t d1 = 0;
    uint16_t d2 = 0;
    uint16_t d3 = 0;
    uint8_t d4[8] = {};
    bool operator==(const Guid& other) const { return std::memcmp(this, &other, sizeof *this) == 0; }
};
static_assert(sizeof(Guid) == 16);

constexpr HRESULT kS_OK = 0;
constexpr HRESULT kS_FALSE = 1;
constexpr HRESULT kE_NOTIMPL = int32_t(0x80004001);
constexpr HRESULT kE_NOINTERFACE = int32_t(0x80004002);
constexpr HRESULT kE_POINTER = int32_t(0x80004003);
constexpr HRESULT kE_FAIL = int32_t(0x80004005);
constexpr HRESULT kE_OUTOFMEMORY = int32_t(0x8007000E);
constexpr HRESULT kE_INVALIDARG = int32_t(0x80070057);
constexpr HRESULT kE_HANDLE = int32_t(0x80070006);
constexpr HRESULT kCLASS_E_CLASSNOTAVAILABLE = int32_t(0x80040111);

// A Windows error number as a result code.
constexpr HRESULT ResultFromError(uint32_t error)
{
    return error == 0 ? kS_OK : int32_t(0x80070000u | (error & 0xFFFF));
}

// Interface ids.
inline constexpr Guid kIID_IUnknown{0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr Guid kIID_IClassFactory{0x00000001, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr Guid kIID_IReplStore{
    0x56ED2E01, 0x4F40, 0x4B4D, {0x9A, 0x11, 0x52, 0x16, 0x0B, 0x7A, 0x10, 0x01}};
inline constexpr Guid kIID_IReplStore2{
    0x56ED2E01, 0x4F40, 0x4B4D, {0x9A, 0x11, 0x52, 0x16, 0x0B, 0x7A, 0x10, 0x02}};
inline constexpr Guid kIID_IReplObjHandler{
    0x56ED2E01, 0x4F40, 0x4B4D, {0x9A, 0x11, 0x52, 0x16, 0x0B, 0x7A, 0x10, 0x03}};

class IUnknown {
public:
    virtual HRESULT QueryInterface(const Guid& iid, void** out) = 0;
    virtual uint32_t AddRef() = 0;
    virtual uint32_t Release() = 0;

protected:
    ~IUnknown() = default;
};

class IClassFactory : public IUnknown {
public:
    virtual HRESULT CreateInstance(IUnknown* outer, const Guid& iid, void** out) = 0;
    virtual HRESULT LockServer(bool lock) = 0;

protected:
    ~IClassFactory() = default;
};

// The manager's notification sink (the provider keeps it and never calls it).
class IReplNotify : public IUnknown {
public:
    virtual HRESULT SetStatusText(const char* text) = 0;

protected:
    ~IReplNotify() = default;
};

using HREPLOBJ = void*;
using HREPLFLD = void*;
using HREPLITEM = void*;

struct STOREINFO {
    uint32_t cbStruct = sizeof(STOREINFO);
    uint32_t uFlags = 0;
    char szProgId[256] = {};
    char szStoreDesc[200] = {};
    uint32_t uTimerRes = 0;
    uint32_t cbMaxStoreId = 0;
    uint32_t cbStoreId = 0;
    uint8_t* lpbStoreId = nullptr;
};

struct OBJUIDATA {
    uint32_t cbStruct = sizeof(OBJUIDATA);
    int32_t largeIcon = 0; // resource number and size of the icons
    int32_t largeIconSize = 0;
    int32_t smallIcon = 0;
    int32_t smallIconSize = 0;
    char szName[260] = {};
    char szSyncText[260] = {};
    char szTypeText[80] = {};
    char szPlTypeText[80] = {};
};

struct CONFINFO {
    uint32_t cbStruct = sizeof(CONFINFO);
    HREPLFLD hFolder = nullptr;
    HREPLITEM hLocalItem = nullptr;
    HREPLITEM hRemoteItem = nullptr;
};

struct REPLSETUP {
    uint32_t cbStruct = sizeof(REPLSETUP);
    int32_t fRead = 0;
    uint32_t dwFlags = 0; // 0x2: the object is new
    HRESULT hr = 0;
    HREPLFLD hFolder = nullptr;
    HREPLITEM hItem = nullptr;
};

// Status codes of ReportStatus.
constexpr uint32_t kRSC_END_SYNC = 2;
constexpr uint32_t kRSC_BEGIN_CHECK = 3;
constexpr uint32_t kRSC_END_CHECK = 4;
constexpr uint32_t kRSC_RELEASE = 6;

// The manager's hook for an options box: shows the text and answers when it is closed.
using MessageBoxHook = void (*)(const char* text, const char* caption);

class IReplObjHandler : public IUnknown {
public:
    virtual HRESULT Setup(REPLSETUP* setup) = 0;
    virtual HRESULT Reset(REPLSETUP* setup) = 0;
    virtual HRESULT GetPacket(const char** data, uint32_t* size, uint32_t recommended) = 0;
    virtual HRESULT SetPacket(const char* data, uint32_t size) = 0;
    virtual HRESULT DeleteObj(REPLSETUP* setup) = 0;

protected:
    ~IReplObjHandler() = default;
};

class IReplStore : public IUnknown {
public:
    virtual HRESULT Initialize(IReplNotify* notify, uint32_t flags) = 0;
    virtual HRESULT GetStoreInfo(STOREINFO* info) = 0;
    virtual HRESULT ReportStatus(HREPLFLD folder, HREPLITEM item, uint32_t status, uint32_t parameter) = 0;
    virtual int32_t CompareStoreIDs(const uint8_t* id1, uint32_t size1, const uint8_t* id2,
                                    uint32_t size2) = 0;
    virtual int32_t CompareItem(HREPLITEM item1, HREPLITEM item2) = 0;
    virtual bool IsItemChanged(HREPLFLD folder, HREPLITEM item, HREPLITEM comparison) = 0;
    virtual bool IsItemReplicated(HREPLFLD folder, HREPLITEM item) = 0;
    virtual void UpdateItem(HREPLFLD folder, HREPLITEM destination, HREPLITEM source) = 0;
    virtual HRESULT GetFolderInfo(const char* objectType, HREPLFLD* folder, IUnknown** handler) = 0;
    virtual HRESULT IsFolderChanged(HREPLFLD folder, bool* changed) = 0;
    virtual HRESULT FindFirstItem(HREPLFLD folder, HREPLITEM* item, bool* exists) = 0;
    virtual HRESULT FindNextItem(HREPLFLD folder, HREPLITEM* item, bool* exists) = 0;
    virtual HRESULT FindItemClose(HREPLFLD folder) = 0;
    virtual uint32_t ObjectToBytes(HREPLOBJ object, uint8_t* bytes) = 0;
    virtual HREPLOBJ BytesToObject(const uint8_t* bytes, uint32_t size) = 0;
    virtual void FreeObject(HREPLOBJ object) = 0;
    virtual bool CopyObject(HREPLOBJ source, HREPLOBJ destination) = 0;
    virtual HRESULT IsValidObject(HREPLFLD folder, HREPLOBJ object, uint32_t flags) = 0;
    virtual HRESULT ActivateDialog(uint32_t dialog, void* parent, HREPLFLD folder, void* items) = 0;
    virtual HRESULT GetObjTypeUIData(HREPLFLD folder, OBJUIDATA* data) = 0;
    virtual HRESULT GetConflictInfo(CONFINFO* info) = 0;
    virtual HRESULT RemoveDuplicates(const char* objectType, uint32_t flags) = 0;

protected:
    ~IReplStore() = default;
};

class IReplStore2 : public IReplStore {
public:
    // The operation the second store interface adds; the provider does nothing in it.
    virtual HRESULT ReportStatus2(HREPLFLD folder, HREPLITEM item, uint32_t status) = 0;

protected:
    ~IReplStore2() = default;
};

} // namespace port::device
