#pragma once
// VRLDAZODOSYNC as an in-process server: its class factory, its registration in the desktop
// registry (port::ProfileStore "Virelle"/"Registry", keys as sections) and its six exports.

#include "port/device/ReplInterfaces.h"

#include <atomic>
#include <string>

using port::device::HRESULT;

inline constexpr port::device::Guid kCLSID_VRLDazodoSync{
    0x7A1C5E2B, 0x3D94, 0x4F60, {0x8B, 0x21, 0x5C, 0x0E, 0x9D, 0x3A, 0x4B, 0x17}};
inline constexpr const char* kSyncObjectsKey =
    "HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows CE Services\\Services\\Synchronization\\Objects";

// The class id in registry form, with braces.
std::string GuidText(const port::device::Guid& id);

class CVRLDazodoSyncFactory final : public port::device::IClassFactory {
public:
    HRESULT QueryInterface(const port::device::Guid& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++mReferences); }
    uint32_t Release() override;
    HRESULT CreateInstance(port::device::IUnknown* outer, const port::device::Guid& iid, void** out) override;
    HRESULT LockServer(bool lock) override;

private:
    ~CVRLDazodoSyncFactory() = default;
    std::atomic<int32_t> mReferences{1};
};

extern "C" {
HRESULT DllCanUnloadNow();
HRESULT DllGetClassObject(const port::device::Guid& clsid, const port::device::Guid& iid, void** out);
HRESULT DllRegisterServer();
HRESULT DllUnregisterServer();
uint32_t OnSSPEnable(uint32_t);
uint32_t OnSSPDisable(uint32_t);
}
