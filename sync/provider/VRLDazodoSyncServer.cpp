/*
 * Makes the provider's library loadable as a COM server and writes or removes its registration.
 * The class, program and object type entries refer to one another: the object type's Store value
 * names the program id, whose CLSID key gives the class, whose InprocServer32 key gives this
 * library's path. A client then asks DllGetClassObject for a factory, and the factory builds the
 * store. Locks and live objects are counted in the shared SyncModule(), which decides when the
 * library may be unloaded.
 */
#include "sync/provider/VRLDazodoSyncServer.h"

#include "port/sys/Files.h"
#include "port/sys/ProfileStore.h"
#include "sync/provider/CSyncSession.h"
#include "sync/provider/CVRLDazodoSyncStore.h"

#include <dlfcn.h>

#include <climits>
#include <cstdio>
#include <cstdlib>

namespace dev = port::device;

namespace {

constexpr const char* kClassesRoot = "HKEY_CLASSES_ROOT";

// The library's full path: the file this code was loaded from.
std::string LibraryPath()
{
    // Any function of this library would do as the address to look up; dladdr answers 0 on
    // failure, and the empty path makes Register stop.
    Dl_info info{};
    if (::dladdr(reinterpret_cast<void*>(&DllRegisterServer), &info) == 0 || info.dli_fname == nullptr)
        return {};
    char resolved[PATH_MAX];
    // When the path cannot be resolved, the loader's own name for the file is used, which may be
    // relative.
    return ::realpath(info.dli_fname, resolved) != nullptr ? std::string(resolved)
                                                           : std::string(info.dli_fname);
}

// Exceptions must not cross the exported C functions into a caller that cannot catch them, so they
// are traced and turned into kE_FAIL.
template <typename Call> HRESULT Guarded(Call call)
{
    try {
        return call();
    } catch (const std::exception& error) {
        SyncTrace(std::string("export failed: ") + error.what());
    } catch (...) {
        SyncTrace("export failed");
    }
    return dev::kE_FAIL;
}

// The path is found before the first write, so a library that cannot be located leaves the
// registry as it was.
HRESULT Register()
{
    port::ProfileStore r = port::DesktopRegistry();
    const std::string classKey = std::string(kClassesRoot) + "\\CLSID\\" + GuidText(kCLSID_VRLDazodoSync);
    const std::string progKey = std::string(kClassesRoot) + "\\" + kVRLDazodoProgId;
    const std::string path = LibraryPath();
    if (path.empty())
        return dev::ResultFromError(port::kErrorFileNotFound);
    // The braces are evaluated in full before the loop's first check: if the second and fourth
    // writes fail, the last two are still attempted and the second's error is returned.
    for (uint32_t error : {r.SetString(classKey + "\\InprocServer32", "", path),
                           r.SetString(classKey + "\\ProgId", "", kVRLDazodoProgId),
                           r.SetString(progKey + "\\CLSID", "", GuidText(kCLSID_VRLDazodoSync)),
                           r.SetString(progKey, "", kVRLDazodoObjectType),
                           r.SetString(progKey, "Display Name", kVRLDazodoObjectType),
                           r.SetInteger(progKey, "Version", 0x00030000)}) {
        if (error != port::kErrorNone)
            return dev::ResultFromError(error);
    }
    // The sync manager creates its objects key; without it the object type is not registered.
    if (!r.KeyExists(kSyncObjectsKey))
        return dev::ResultFromError(port::kErrorFileNotFound);
    const std::string objectKey = std::string(kSyncObjectsKey) + "\\" + kVRLDazodoObjectType;
    for (uint32_t error :
         {r.SetString(objectKey, "", kVRLDazodoObjectType), r.SetInteger(objectKey, "Disabled", 0),
          r.SetString(objectKey, "Display Name", kVRLDazodoObjectType),
          r.SetString(objectKey, "Plural Name", kVRLDazodoObjectType),
          r.SetString(objectKey, "Store", kVRLDazodoProgId),
          r.SetString(objectKey, "DefaultIcon", path + ", -101")}) {
        if (error != port::kErrorNone)
            return dev::ResultFromError(error);
    }
    return dev::kS_OK;
}

// An absent class key ends the call before anything is deleted.
HRESULT Unregister()
{
    port::ProfileStore r = port::DesktopRegistry();
    const std::string classKey = std::string(kClassesRoot) + "\\CLSID\\" + GuidText(kCLSID_VRLDazodoSync);
    if (!r.KeyExists(classKey))
        return dev::ResultFromError(port::kErrorFileNotFound);
    // Each subkey once: one that cannot be deleted ends the removal instead of being retried.
    for (const std::string& sub : r.ListSubKeys(classKey))
        if (const uint32_t error = r.DeleteKey(classKey + "\\" + sub); error != port::kErrorNone)
            return dev::ResultFromError(error);
    // A class key already gone at this point counts as removed; the deletions below do not make
    // that exception.
    if (const uint32_t error = r.DeleteKey(classKey);
        error != port::kErrorNone && error != port::kErrorFileNotFound)
        return dev::ResultFromError(error);
    const std::string progKey = std::string(kClassesRoot) + "\\" + kVRLDazodoProgId;
    // The subkey goes before the key that contains it.
    for (const std::string& key : {progKey + "\\CLSID", progKey}) {
        if (const uint32_t error = r.DeleteKey(key); error != port::kErrorNone)
            return dev::ResultFromError(error);
    }
    if (const uint32_t error = r.DeleteKey(std::string(kSyncObjectsKey) + "\\" + kVRLDazodoObjectType);
        error != port::kErrorNone)
        return dev::ResultFromError(error);
    return dev::kS_OK;
}

} // namespace

std::string GuidText(const dev::Guid& id)
{
    // The text takes 38 characters, braces and hyphens included, plus the terminating zero, so 40
    // is enough.
    char text[40];
    std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", id.d1, id.d2,
                  id.d3, id.d4[0], id.d4[1], id.d4[2], id.d4[3], id.d4[4], id.d4[5], id.d4[6], id.d4[7]);
    return text;
}

HRESULT CVRLDazodoSyncFactory::QueryInterface(const dev::Guid& iid, void** out)
{
    if (out == nullptr)
        return dev::kE_INVALIDARG;
    if (iid == dev::kIID_IUnknown || iid == dev::kIID_IClassFactory) {
        *out = static_cast<dev::IClassFactory*>(this);
        // The caller receives its own reference and must release it.
        AddRef();
        return dev::kS_OK;
    }
    *out = nullptr;
    return dev::kE_NOINTERFACE;
}

uint32_t CVRLDazodoSyncFactory::Release()
{
    // The count is copied because no member may be read once the object has deleted itself.
    const int32_t left = --mReferences;
    if (left == 0)
        delete this;
    return uint32_t(left);
}

HRESULT CVRLDazodoSyncFactory::CreateInstance(dev::IUnknown* outer, const dev::Guid& iid, void** out)
{
    if (out == nullptr)
        return dev::kE_INVALIDARG;
    *out = nullptr;
    if (outer != nullptr && !(iid == dev::kIID_IUnknown))
        return dev::kE_NOINTERFACE;
    auto* store = new (std::nothrow) CVRLDazodoSyncStore;
    if (store == nullptr)
        return dev::kE_OUTOFMEMORY;
    const HRESULT result = store->QueryInterface(iid, out);
    // Drops the creation reference: after a successful query the caller's reference keeps the
    // store alive, after a failed one the store is destroyed here.
    store->Release();
    return result;
}

HRESULT CVRLDazodoSyncFactory::LockServer(bool lock)
{
    // Each true needs a matching false, or the sum in DllCanUnloadNow does not return to zero.
    SyncModule().locks += lock ? 1 : -1;
    return dev::kS_OK;
}

extern "C" {

HRESULT DllCanUnloadNow()
{
    // kS_FALSE is a success code too, so callers must compare with kS_OK; one lock and no object
    // gives 1, hence kS_FALSE.
    return SyncModule().locks + SyncModule().objects == 0 ? dev::kS_OK : dev::kS_FALSE;
}

HRESULT DllGetClassObject(const dev::Guid& clsid, const dev::Guid& iid, void** out)
{
    return Guarded([&] {
        if (out == nullptr)
            return dev::kE_INVALIDARG;
        *out = nullptr;
        // Only this provider's class is served.
        if (!(clsid == kCLSID_VRLDazodoSync))
            return dev::kCLASS_E_CLASSNOTAVAILABLE;
        auto* factory = new (std::nothrow) CVRLDazodoSyncFactory;
        if (factory == nullptr)
            return dev::kE_OUTOFMEMORY;
        const HRESULT result = factory->QueryInterface(iid, out);
        // Same hand-over as in CreateInstance; it balances only if a new factory starts with one
        // reference.
        factory->Release();
        return result;
    });
}

HRESULT DllRegisterServer()
{
    return Guarded(Register);
}

HRESULT DllUnregisterServer()
{
    return Guarded(Unregister);
}

// Answers 0 whatever the argument and changes no state, as does OnSSPDisable.
uint32_t OnSSPEnable(uint32_t)
{
    return 0;
}

uint32_t OnSSPDisable(uint32_t)
{
    return 0;
}
}
