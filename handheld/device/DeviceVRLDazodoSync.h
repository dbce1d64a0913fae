#pragma once
// The device half of the object type "VRLDazodo": the device's sync manager tracks one object,
// the placeholder "\sample.txt" in the device's root, so that every connection synchronises. No
// handheld data passes here. The records are the device manager's, laid out as on the device.

#include "port/device/ReplInterfaces.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

constexpr uint32_t ONF_FILE = 0x01;
constexpr uint32_t ONF_CHANGED = 0x10;
constexpr uint32_t ONF_DELETED = 0x20;
constexpr uint32_t ONF_CLEAR_CHANGE = 0x40;

struct OBJNOTIFY {
    uint32_t cbStruct;
    char16_t szObjType[100];
    uint32_t uFlags;
    uint32_t uPartnerBit;
    uint32_t oidObject;
    uint8_t reserved[760 - 216];
    uint32_t cOidChg;
    uint32_t cOidDel;
    uint32_t* poid;
    uint32_t dwReserved;
};
static_assert(offsetof(OBJNOTIFY, szObjType) == 4 && offsetof(OBJNOTIFY, uFlags) == 204 &&
              offsetof(OBJNOTIFY, oidObject) == 212 && offsetof(OBJNOTIFY, cOidChg) == 760 &&
              offsetof(OBJNOTIFY, cOidDel) == 764 && offsetof(OBJNOTIFY, poid) == 768);
constexpr uint32_t kObjNotifyMinimumSize = 780;

struct OBJTYPEINFO {
    uint32_t cbStruct;
    char16_t szObjType[100];
    uint32_t uFlags;
    char16_t szName[80];
    uint32_t cObjects;
    uint32_t cbAllObj;
    uint32_t ftLastModifiedLow;
    uint32_t ftLastModifiedHigh;
};
static_assert(offsetof(OBJTYPEINFO, szObjType) == 4 && offsetof(OBJTYPEINFO, szName) == 208 &&
              offsetof(OBJTYPEINFO, cObjects) == 368 && offsetof(OBJTYPEINFO, cbAllObj) == 372 &&
              offsetof(OBJTYPEINFO, ftLastModifiedLow) == 376);

struct DEVICEREPLSETUP {
    uint32_t cbStruct;
    int32_t fRead;
    uint8_t reserved[220 - 8];
    uint32_t oid;
    uint32_t oidNew;
};
static_assert(offsetof(DEVICEREPLSETUP, fRead) == 4 && offsetof(DEVICEREPLSETUP, oid) == 220 &&
              offsetof(DEVICEREPLSETUP, oidNew) == 224);

class CDeviceObjType;

class CDeviceObjHandler {
public:
    explicit CDeviceObjHandler(CDeviceObjType* type) : mType(type) {}
    // Itself for the interface ids of an object handler and of IUnknown only.
    int32_t QueryInterface(const port::device::Guid& iid, void** out);
    uint32_t AddRef();
    uint32_t Release();
    int32_t Setup(DEVICEREPLSETUP* setup);
    int32_t Reset(DEVICEREPLSETUP* setup);
    int32_t GetPacket(const char** data, uint32_t* size, uint32_t recommended);
    int32_t SetPacket(const char* data, uint32_t size);
    int32_t DeleteObj(DEVICEREPLSETUP* setup);

    static constexpr uint32_t kPacketSize = 4000;

private:
    ~CDeviceObjHandler() = default;
    int32_t mReferences = 1;
    DEVICEREPLSETUP* mWriteSetup = nullptr;
    DEVICEREPLSETUP* mReadSetup = nullptr;
    CDeviceObjType* mType;
    std::unique_ptr<char[]> mPacket;
};

class CDeviceObjType {
public:
    virtual ~CDeviceObjType() = default;
    virtual const char16_t* GetObjTypeName() { return u"VRLDazodo"; }
    virtual bool CreateObjHandler(CDeviceObjHandler** out, uint32_t partnerBit);
    virtual void CloseObjType() {}
    virtual bool NotifyObject(OBJNOTIFY* notify);
    virtual bool FillObjTypeInfo(OBJTYPEINFO* info);

    uint32_t partner = 0;
    // Records the placeholder's id and last-write time as synchronised for the current partner.
    void MarkSynchronised(uint32_t oid);
};

// The device object id of a file of the device (its serial number in the device's file system),
// and the file an id describes (searched in the device's root); 0 / false when none.
uint32_t DeviceObjectId(const char16_t* devicePath);
bool DescribeDeviceObject(uint32_t oid, std::u16string& devicePath);

extern "C" {
int32_t InitObjType(const char16_t* type, CDeviceObjHandler** handler, uint32_t partnerBit);
int32_t ObjectNotify(OBJNOTIFY* notify);
int32_t GetObjTypeInfo(OBJTYPEINFO* info);
int32_t ReportStatus(const char16_t* type, uint32_t code, uint32_t parameter);
}
