// The sync manager of one Linux machine: installs an emulated device, loads the desktop provider
// and the device provider, and drives one synchronisation as the manager does, printing every
// call and its answer. "VRLSyncHost install <device folder> <device name> [--autostart <library>]"
// reads the device password (a line, empty for none) from standard input and enters the device
// in the desktop registry as the sync software would (its auto-start key, the partnership, the
// application installer; with --autostart, the sync library started when a device connects);
// "VRLSyncHost sync <provider> <device
// provider> [--pocket] [--twice]" runs, with --pocket an emulated VRLPocket answering the
// requests, with --twice the store's check twice in a row.

#include "port/device/DevicePassword.h"
#include "port/device/DeviceRapi.h"
#include "port/device/DeviceSettings.h"
#include "port/device/DeviceWindowChannel.h"
#include "port/device/ReplInterfaces.h"
#include "port/sys/Files.h"
#include "port/sys/ProfileStore.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

namespace dev = port::device;

namespace {

constexpr const char* kSyncObjectsKey =
    "HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows CE Services\\Services\\Synchronization\\Objects";
constexpr const char* kAutoStartKey = "HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows CE Services\\AutoStartOnConnect";
constexpr const char* kPartnersKey = "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows CE Services\\Partners";
constexpr const char* kAppManagerKey =
    "HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\CEAPPMGR.EXE";
// The provider's class id as its registration writes it.
constexpr dev::Guid kProviderClass{
    0x7A1C5E2B, 0x3D94, 0x4F60, {0x8B, 0x21, 0x5C, 0x0E, 0x9D, 0x3A, 0x4B, 0x17}};

void Trace(const std::string& line)
{
    std::cout << line << std::endl;
}

std::string Hex(int32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", uint32_t(value));
    return text;
}

// The desktop's side of a partnership: the sync software's keys, one partnership per device
// name, and the application installer beside this program.
// A path of this machine as the registry keeps it: the program's '\\' form, in UTF-8.
std::string RegistryPath(std::string path)
{
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

uint32_t RegisterOnDesktop(const std::string& name, const std::string& autoStart)
{
    port::ProfileStore registry = port::DesktopRegistry();
    uint32_t failed = registry.CreateKey(kAutoStartKey);
    if (!autoStart.empty())
        failed |= registry.SetString(kAutoStartKey, "OstrelVRLDazodo", RegistryPath(std::filesystem::absolute(autoStart).string()));
    bool known = false;
    for (const std::string& sub : registry.ListSubKeys(kPartnersKey))
        known |= registry.GetString(std::string(kPartnersKey) + "\\" + sub, "DisplayName") == name;
    if (!known) {
        int n = 1;
        while (registry.KeyExists(std::string(kPartnersKey) + "\\P" + std::to_string(n)))
            ++n;
        failed |= registry.SetString(std::string(kPartnersKey) + "\\P" + std::to_string(n), "DisplayName", name);
    }
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
    failed |= registry.SetString(kAppManagerKey, "", RegistryPath((self / "VRLAppManager").string()));
    return failed;
}

int Install(const std::string& folder, const std::string& name, const std::string& autoStart)
{
    ::setenv("VIRELLE_DEVICE_FOLDER", folder.c_str(), 1);
    dev::DeviceSettings settings = dev::LoadDeviceSettings();
    if (dev::SaveDeviceSettings(settings) != 0) {
        std::cerr << "cannot write the device settings in " << folder << "\n";
        return 1;
    }
    std::string password;
    std::getline(std::cin, password);
    if (dev::SetDevicePassword(password) != 0) {
        std::cerr << "cannot store the device password\n";
        return 1;
    }
    const std::filesystem::path root = std::filesystem::path(folder) / "fs";
    std::error_code error;
    std::filesystem::create_directories(root / "Windows", error);
    std::filesystem::path program = root;
    for (const char* part : {"Program Files", "VRLPocket"})
        program /= part;
    std::filesystem::create_directories(program, error);
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
    for (const char* library : {"VRLDazodoSyncDll", "DeviceVRLDazodoSync"}) {
        for (const auto& candidate :
             {self / (std::string(library) + ".so"),
              self.parent_path().parent_path() / "handheld" / "device" / (std::string(library) + ".so")}) {
            if (std::filesystem::exists(candidate)) {
                std::filesystem::copy_file(candidate, root / "Windows" / (std::string(library) + ".dll"),
                                           std::filesystem::copy_options::overwrite_existing, error);
                break;
            }
        }
    }
    uint32_t failed = 0;
    failed |= dev::SetDeviceRegistryString(
        dev::kHkeyLocalMachine, "SOFTWARE\\Apps\\Ostrel Editions VRLPocket", "InstlDir", settings.instlDir);
    failed |= dev::SetDeviceRegistryString(dev::kHkeyLocalMachine, "Ident", "Name", name);
    failed |= dev::SetDeviceLinkUp(true);
    if (failed != 0) {
        std::cerr << "cannot write the device registry\n";
        return 1;
    }
    if (RegisterOnDesktop(name, autoStart) != 0) {
        std::cerr << "cannot write the desktop registry\n";
        return 1;
    }
    Trace("installed " + name + " in " + folder);
    return 0;
}

template <typename Function> Function Symbol(void* library, const char* name)
{
    return reinterpret_cast<Function>(::dlsym(library, name));
}

struct Notify final : dev::IReplNotify {
    dev::HRESULT QueryInterface(const dev::Guid&, void**) override { return dev::kE_NOINTERFACE; }
    uint32_t AddRef() override { return 2; }
    uint32_t Release() override { return 1; }
    dev::HRESULT SetStatusText(const char*) override { return dev::kS_OK; }
};

int Sync(const std::string& providerPath, const std::string& devicePath, bool pocket, int checks)
{
    std::unique_ptr<dev::DeviceWindowChannel> window;
    if (pocket)
        window = std::make_unique<dev::DeviceWindowChannel>("VRLPocket", [](uint32_t code, std::string_view) {
            Trace("VRLPocket: request " + std::to_string(code));
            return intptr_t(1);
        });
    void* provider = ::dlopen(providerPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (provider == nullptr) {
        std::cerr << "cannot load " << providerPath << ": " << ::dlerror() << "\n";
        return 1;
    }
    using TraceSink = void (*)(const char*);
    if (auto setTrace = Symbol<void (*)(TraceSink)>(provider, "_Z16SetSyncTraceSinkPFvPKcE"))
        setTrace([](const char* line) { Trace(std::string("  provider: ") + line); });
    port::DesktopRegistry().CreateKey(kSyncObjectsKey);
    const auto registerServer = Symbol<dev::HRESULT (*)()>(provider, "DllRegisterServer");
    const auto getClassObject =
        Symbol<dev::HRESULT (*)(const dev::Guid&, const dev::Guid&, void**)>(provider, "DllGetClassObject");
    const auto canUnload = Symbol<dev::HRESULT (*)()>(provider, "DllCanUnloadNow");
    if (registerServer == nullptr || getClassObject == nullptr || canUnload == nullptr) {
        std::cerr << providerPath << " is not a sync provider\n";
        return 1;
    }
    Trace("DllRegisterServer " + Hex(registerServer()));
    void* factory = nullptr;
    Trace("DllGetClassObject " + Hex(getClassObject(kProviderClass, dev::kIID_IClassFactory, &factory)));
    if (factory == nullptr)
        return 1;
    void* storePointer = nullptr;
    auto* classFactory = static_cast<dev::IClassFactory*>(factory);
    Trace("CreateInstance " +
          Hex(classFactory->CreateInstance(nullptr, dev::kIID_IReplStore, &storePointer)));
    classFactory->Release();
    auto* store = static_cast<dev::IReplStore*>(storePointer);
    if (store == nullptr)
        return 1;
    Notify notify;
    Trace("Initialize " + Hex(store->Initialize(&notify, 0)));
    dev::STOREINFO info;
    uint8_t id[4] = {};
    info.cbMaxStoreId = 4;
    info.lpbStoreId = id;
    Trace("GetStoreInfo " + Hex(store->GetStoreInfo(&info)) + " " + info.szProgId);
    dev::HREPLFLD folder = nullptr;
    dev::IUnknown* handler = nullptr;
    Trace("GetFolderInfo " + Hex(store->GetFolderInfo("VRLDazodo", &folder, &handler)));

    // The device side of the object type, loaded as the device's manager loads it.
    void* device = devicePath.empty() ? nullptr : ::dlopen(devicePath.c_str(), RTLD_NOW | RTLD_LOCAL);
    using DeviceStatus = int32_t (*)(const char16_t*, uint32_t, uint32_t);
    const auto deviceStatus = device != nullptr ? Symbol<DeviceStatus>(device, "ReportStatus") : nullptr;

    // One check of the store, or two in a row (the second comes within 5000 ms of the first's end).
    for (int check = 0; check < checks; ++check) {
        Trace("ReportStatus 3 " + Hex(store->ReportStatus(folder, nullptr, dev::kRSC_BEGIN_CHECK, 0)));
        dev::HREPLITEM item = nullptr;
        bool exists = false;
        Trace("FindFirstItem " + Hex(store->FindFirstItem(folder, &item, &exists)) +
              (exists ? " item" : " none"));
        if (item != nullptr)
            store->FreeObject(item);
        Trace("FindItemClose " + Hex(store->FindItemClose(folder)));
        Trace("ReportStatus 4 " + Hex(store->ReportStatus(folder, nullptr, dev::kRSC_END_CHECK, 0)));
    }
    Trace("ReportStatus 2 " + Hex(store->ReportStatus(folder, nullptr, dev::kRSC_END_SYNC, 0)));
    if (deviceStatus != nullptr)
        Trace("device ReportStatus 2 " + std::to_string(deviceStatus(u"VRLDazodo", 2, 0)));
    Trace("ReportStatus 6 " + Hex(store->ReportStatus(folder, nullptr, dev::kRSC_RELEASE, 0)));
    if (handler != nullptr)
        handler->Release();
    store->FreeObject(folder);
    store->Release();
    Trace("DllCanUnloadNow " + Hex(canUnload()));
    if (device != nullptr)
        ::dlclose(device);
    ::dlclose(provider);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "install" && argc == 4)
        return Install(argv[2], argv[3], "");
    if (command == "install" && argc == 6 && std::string(argv[4]) == "--autostart")
        return Install(argv[2], argv[3], argv[5]);
    if (command == "sync" && argc >= 4) {
        bool pocket = false;
        int checks = 1;
        for (int i = 4; i < argc; ++i) {
            pocket |= std::string(argv[i]) == "--pocket";
            checks = std::string(argv[i]) == "--twice" ? 2 : checks;
        }
        return Sync(argv[2], argv[3], pocket, checks);
    }
    std::cerr
        << "usage: VRLSyncHost install <device folder> <device name> [--autostart <sync library>]\n"
           "         (password on standard input)\n"
           "       VRLSyncHost sync <provider library> <device provider library> [--pocket] [--twice]\n";
    return 2;
}
