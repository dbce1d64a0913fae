// The store the sync manager drives, its folder and placeholder object, the class factory and
// the registration, over an emulated device and a frozen millisecond counter.

#include "foundation/tests/FileTestFolder.h"
#include "port/device/DeviceRapi.h"
#include "port/device/DeviceWindowChannel.h"
#include "port/sys/Clock.h"
#include "port/sys/Files.h"
#include "port/sys/ProfileStore.h"
#include "sync/provider/CSyncSession.h"
#include "sync/provider/CVRLDazodoSyncStore.h"
#include "sync/provider/SynchroExports.h"
#include "sync/provider/VRLDazodoSyncServer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <vector>

namespace {

namespace dev = port::device;

// Drives the provider's store inside the test process as the sync manager would: DllGetClassObject
// gives a factory, the factory gives the store, and ReportStatus starts and ends runs. The trace
// sink fills gTrace, where the "link " lines show how many runs began. The sink, the engine
// exports, the frozen counter and the environment outlive a test, so TearDown puts them back.
// Objects obtained from the store are returned by hand, with Release for interfaces and FreeObject
// for folders and items.
std::vector<std::string> gTrace;

void RecordTrace(const char* line)
{
    gTrace.emplace_back(line);
}

// Counts runs by the line each leaves about its link, whether or not the link came up: "link not
// up" followed by "link closed" counts as one.
int Runs()
{
    return int(std::count_if(gTrace.begin(), gTrace.end(), [](const std::string& l) {
        return l.rfind("link ", 0) == 0 && l != "link closed";
    }));
}

class SyncStore : public FileTestFolder {
protected:
    void SetUp() override
    {
        FileTestFolder::SetUp();
        ::setenv("XDG_CONFIG_HOME", (mRoot / "config").c_str(), 1);
        ::setenv("VIRELLE_DEVICE_FOLDER", (mRoot / "device").c_str(), 1);
        std::filesystem::create_directories(mRoot / "device" / "fs" / "Windows");
        std::filesystem::copy_file(VRLDAZODOSYNCDLL_LIBRARY,
                                   mRoot / "device" / "fs" / "Windows" / "VRLDazodoSyncDll.dll");
        dev::SetDeviceRegistryString(dev::kHkeyLocalMachine, "SOFTWARE\\Apps\\Ostrel Editions VRLPocket",
                                     "InstlDir", "\\Program Files\\VRLPocket");
        dev::SetDeviceRegistryString(dev::kHkeyLocalMachine, "Ident", "Name", "D");
        // Emptied and connected before the store is made, so that a test sees only its own lines,
        // from the store's creation on.
        gTrace.clear();
        SetSyncTraceSink(&RecordTrace);
        mStore = NewStore(dev::kIID_IReplStore);
    }
    void TearDown() override
    {
        // Null when a test has released the store itself; a second Release would touch a dead
        // object.
        if (mStore != nullptr)
            mStore->Release();
        SetSyncTraceSink(nullptr);
        SetSynchroExports(SynchroExports{});
        port::SetFrozenMillisecondCounter(std::nullopt);
        ::unsetenv("VIRELLE_DEVICE_FOLDER");
        ::unsetenv("XDG_CONFIG_HOME");
        FileTestFolder::TearDown();
    }
    // The caller owns the one reference returned; the factory's is given back here. The pointer
    // passes through void* unadjusted, so `iid` must be one that yields an IReplStore.
    static dev::IReplStore* NewStore(const dev::Guid& iid)
    {
        void* factory = nullptr;
        EXPECT_EQ(DllGetClassObject(kCLSID_VRLDazodoSync, dev::kIID_IClassFactory, &factory), dev::kS_OK);
        void* store = nullptr;
        static_cast<dev::IClassFactory*>(factory)->CreateInstance(nullptr, iid, &store);
        static_cast<dev::IClassFactory*>(factory)->Release();
        return static_cast<dev::IReplStore*>(store);
    }
    // Sets the time before reporting, and the counter then stands still until the next call, so
    // intervals between statuses are exact.
    HRESULT Status(uint32_t status, uint64_t tick)
    {
        port::SetFrozenMillisecondCounter(tick);
        return mStore->ReportStatus(nullptr, nullptr, status, 0);
    }
    dev::IReplStore* mStore = nullptr;
};

TEST_F(SyncStore, ACheckWithin5000MillisecondsOfTheLastEndStartsNoRun)
{
    // With the link down a run still starts and leaves its trace lines, which is all this test
    // counts.
    dev::SetDeviceLinkUp(false);
    EXPECT_EQ(Status(3, 4999), dev::kS_OK); // the first five seconds after start-up
    EXPECT_EQ(Runs(), 0);
    // The limit is exclusive: at 4999 the check is refused, at 5000 it runs.
    Status(3, 5000);
    EXPECT_EQ(Runs(), 1);
    Status(4, 10000);
    // 14999 - 10000 = 4999, one millisecond short.
    EXPECT_EQ(Status(3, 14999), dev::kS_OK);
    EXPECT_EQ(Runs(), 1);
    Status(3, 14999); // the refused check cleared the remembered end
    EXPECT_EQ(Runs(), 2);
    // The 32-bit tick wrapped between the end of check and the next start: 6144 ms elapsed.
    Status(4, 0xFFFFF000u);
    // The low 32 bits of this tick are 0x800, and 0x800 - 0xFFFFF000 modulo 2^32 is 0x1800, or
    // 6144, so the run starts. Comparing the two low words directly would put the start before the
    // end.
    Status(3, 0x100000800u);
    EXPECT_EQ(Runs(), 3);
    EXPECT_EQ(gTrace.back(), "link closed");
}

TEST_F(SyncStore, StoreInfoIdentityAndFolderLookUp)
{
    dev::STOREINFO info;
    EXPECT_EQ(mStore->GetStoreInfo(&info), dev::kS_OK);
    EXPECT_STREQ(info.szProgId, "Kembrit.VRLDazodo");
    EXPECT_STREQ(info.szStoreDesc, "VRLDazodo");
    EXPECT_EQ(info.uFlags, 1u);
    // Before Initialize the store reports no identifier; afterwards the same call reports four
    // bytes.
    EXPECT_EQ(info.cbStoreId, 0u);

    // Lives on the stack, so Release only counts. The count starts at 1 for the test's own
    // reference, and 2 after Initialize shows that the store took one.
    struct Notify final : dev::IReplNotify {
        HRESULT QueryInterface(const dev::Guid&, void**) override { return dev::kE_NOINTERFACE; }
        uint32_t AddRef() override { return ++count; }
        uint32_t Release() override { return --count; }
        HRESULT SetStatusText(const char*) override { return dev::kS_OK; }
        uint32_t count = 1;
    } notify;
    EXPECT_EQ(mStore->Initialize(nullptr, 0), dev::kE_INVALIDARG);
    EXPECT_EQ(mStore->Initialize(&notify, 0), dev::kS_OK);
    EXPECT_EQ(notify.count, 2u);
    info.cbMaxStoreId = 3;
    // Three bytes are too few: the call fails but still writes the needed size, 4, so that the
    // caller can come back with a larger buffer.
    EXPECT_EQ(mStore->GetStoreInfo(&info), dev::kE_OUTOFMEMORY);
    EXPECT_EQ(info.cbStoreId, 4u);
    uint8_t id[4] = {};
    info.cbMaxStoreId = 4;
    info.lpbStoreId = id;
    EXPECT_EQ(mStore->GetStoreInfo(&info), dev::kS_OK);
    EXPECT_EQ(std::vector<uint8_t>(id, id + 4), (std::vector<uint8_t>{0x5F, 0x5B, 0, 0}));
    const uint8_t other[4] = {0xFF, 0xFF, 0xFF};
    // Length decides before content: the three-byte identifier sorts first although its first
    // byte, 0xFF, is above 0x5F.
    EXPECT_EQ(mStore->CompareStoreIDs(other, 3, id, 4), -1);
    EXPECT_EQ(mStore->CompareStoreIDs(id, 4, id, 4), 0);
    // Status 6 makes the store give up its notifier, which brings the count back to 1.
    Status(6, 0);
    EXPECT_EQ(notify.count, 1u);

    dev::HREPLFLD folder = nullptr;
    dev::IUnknown* handler = nullptr;
    EXPECT_EQ(mStore->GetFolderInfo("vrlmobile", &folder, &handler), dev::kE_INVALIDARG);
    ASSERT_EQ(mStore->GetFolderInfo("VRLDazodo", &folder, &handler), dev::kS_OK);
    ASSERT_NE(handler, nullptr);
    handler->Release();
    bool changed = false;
    EXPECT_EQ(mStore->IsFolderChanged(folder, &changed), dev::kS_OK);
    EXPECT_TRUE(changed);

    // A folder packet names the same folder; short or unterminated packets are refused.
    uint8_t packet[kReplItemPacketSize];
    ASSERT_EQ(mStore->ObjectToBytes(folder, packet), kReplFolderPacketSize);
    dev::HREPLOBJ back = mStore->BytesToObject(packet, kReplFolderPacketSize);
    ASSERT_NE(back, nullptr);
    mStore->FreeObject(back);
    EXPECT_EQ(mStore->BytesToObject(packet, kReplFolderPacketSize - 1), nullptr);
    // Fills the 520 bytes after the first four, leaving no terminator. The length passed next is
    // still right, so the refusal comes from the content alone.
    std::memset(packet + 4, 'A', 520);
    EXPECT_EQ(mStore->BytesToObject(packet, kReplFolderPacketSize), nullptr);
    mStore->FreeObject(folder);
}

TEST_F(SyncStore, ThePlaceholderTravelsAsOnePacketOfAtMost4000Bytes)
{
    dev::HREPLFLD folder = nullptr;
    dev::IUnknown* unknown = nullptr;
    ASSERT_EQ(mStore->GetFolderInfo("VRLDazodo", &folder, &unknown), dev::kS_OK);
    dev::HREPLITEM item = nullptr;
    // Starts as true so that the false expected below must have been written by the call.
    bool exists = true;
    EXPECT_EQ(mStore->FindFirstItem(folder, &item, &exists), dev::kS_OK);
    EXPECT_FALSE(exists);
    EXPECT_EQ(item, nullptr);

    const std::string placeholder = port::ToSystemPath(CVRLDazodoSyncFolder::PlaceholderFile());
    std::filesystem::create_directories(std::filesystem::path(placeholder).parent_path());
    // Longer than one packet, so that the limit shows: 4000 of the 5000 bytes come back.
    std::ofstream(placeholder, std::ios::binary) << std::string(5000, 'p');
    ASSERT_EQ(mStore->FindFirstItem(folder, &item, &exists), dev::kS_OK);
    ASSERT_TRUE(exists);
    // The cast through void* keeps the address as it is, so it relies on `unknown` already holding
    // the handler's IReplObjHandler pointer.
    auto* handler = static_cast<dev::IReplObjHandler*>(static_cast<void*>(unknown));
    dev::REPLSETUP read;
    read.fRead = 1;
    read.hItem = item;
    ASSERT_EQ(handler->Setup(&read), dev::kS_OK);
    const char* data = nullptr;
    uint32_t size = 0;
    EXPECT_EQ(handler->GetPacket(&data, &size, 0), 0x00140001);
    EXPECT_EQ(size, 4000u);
    handler->Reset(&read);

    // An item packet keeps its path and time; one naming another file is never acted on.
    uint8_t packet[kReplItemPacketSize];
    ASSERT_EQ(mStore->ObjectToBytes(item, packet), kReplItemPacketSize);
    dev::HREPLOBJ copy = mStore->BytesToObject(packet, kReplItemPacketSize);
    EXPECT_EQ(mStore->CompareItem(item, copy), 0);
    EXPECT_FALSE(mStore->IsItemChanged(folder, item, copy));
    EXPECT_EQ(mStore->BytesToObject(packet, kReplItemPacketSize - 1), nullptr);
    static_cast<CReplItem*>(copy)->name = u"/etc/passwd";
    dev::REPLSETUP erase;
    erase.hItem = copy;
    // The deletion answers success although it leaves the named file alone; the read below shows
    // its refusal at GetPacket, with a failure code (top bit set).
    EXPECT_EQ(handler->DeleteObj(&erase), dev::kS_OK);
    read.hItem = copy;
    handler->Setup(&read);
    EXPECT_EQ(handler->GetPacket(&data, &size, 0), int32_t(0x80140101));
    mStore->FreeObject(copy);
    mStore->FreeObject(item);
    handler->Release();

    // Status 2 removes the placeholder from the disk.
    EXPECT_EQ(Status(2, 0), dev::kS_OK);
    EXPECT_FALSE(std::filesystem::exists(placeholder));
    mStore->FreeObject(folder);
}

TEST_F(SyncStore, AnErrorRaisedInTheRunEndsItWithTheReloadSent)
{
    std::vector<uint32_t> codes;
    // Plays VRLPocket's window and notes each request code; it must stay in scope for the whole
    // run.
    dev::DeviceWindowChannel pocket("VRLPocket", [&](uint32_t code, std::string_view) {
        codes.push_back(code);
        return intptr_t(1);
    });
    SynchroExports exports;
    exports.VRLSynchroGetDataPath = [](uint16_t, const uint8_t*, uint8_t*) -> bool {
        throw std::runtime_error("engine");
    };
    SetSynchroExports(exports);
    // The tick is far beyond the first five seconds, so the check is not refused. The exception
    // stays inside ReportStatus, which still answers success.
    EXPECT_EQ(Status(3, 100000), dev::kS_OK);
    // Request 0 went out before the error and request 1 after it, so the run's closing steps do
    // not depend on the engine succeeding.
    EXPECT_EQ(codes, (std::vector<uint32_t>{0, 1}));
    EXPECT_FALSE(dev::RapiLinkUp());
}

TEST_F(SyncStore, TheServerRegistersItselfAndItsObjectType)
{
    port::ProfileStore registry = port::DesktopRegistry();
    const std::string classKey = "HKEY_CLASSES_ROOT\\CLSID\\" + GuidText(kCLSID_VRLDazodoSync);
    const std::string objectKey = std::string(kSyncObjectsKey) + "\\VRLDazodo";
    // Without the sync manager's objects key: the class and its program id only.
    EXPECT_EQ(DllRegisterServer(), int32_t(0x80070002));
    EXPECT_TRUE(registry.GetString(classKey + "\\ProgId", "").has_value());
    EXPECT_TRUE(registry.GetString("HKEY_CLASSES_ROOT\\Kembrit.VRLDazodo\\CLSID", "").has_value());
    ASSERT_EQ(registry.CreateKey(kSyncObjectsKey), 0u);
    // Registering over an existing registration must succeed as well.
    for (int round = 0; round < 2; ++round)
        EXPECT_EQ(DllRegisterServer(), dev::kS_OK);
    const auto path = registry.GetString(classKey + "\\InprocServer32", "");
    ASSERT_TRUE(path.has_value());
    EXPECT_EQ(registry.GetString(objectKey, "DefaultIcon"), *path + ", -101");
    EXPECT_EQ(registry.GetString(objectKey, "Store"), "Kembrit.VRLDazodo");
    EXPECT_EQ(registry.GetInteger("HKEY_CLASSES_ROOT\\Kembrit.VRLDazodo", "Version"), 0x00030000);

    // A subkey that cannot be deleted ends the removal at once.
    registry.CreateKey(classKey + "\\InprocServer32\\Deeper");
    // A key that still has a subkey is not deleted: "Deeper" holds InprocServer32 in place, and
    // the call answers access denied.
    EXPECT_EQ(DllUnregisterServer(), int32_t(0x80070005));
    registry.DeleteKey(classKey + "\\InprocServer32\\Deeper");
    // Works after the interrupted removal, so what that one had already deleted does not count as
    // an error.
    EXPECT_EQ(DllUnregisterServer(), dev::kS_OK);
    EXPECT_FALSE(registry.KeyExists(classKey));
    EXPECT_FALSE(registry.KeyExists(objectKey));
    // The objects key belongs to the sync manager and must outlive the provider's own entry under
    // it.
    EXPECT_TRUE(registry.KeyExists(kSyncObjectsKey));
    EXPECT_EQ(DllUnregisterServer(), int32_t(0x80070002));
}

TEST_F(SyncStore, TheFactoryServesOnlyItsClassAndKeepsTheLibraryWhileLocked)
{
    void* out = nullptr;
    dev::Guid foreign = kCLSID_VRLDazodoSync;
    // One bit of difference is enough to make it another class.
    foreign.d1 ^= 1;
    EXPECT_EQ(DllGetClassObject(foreign, dev::kIID_IClassFactory, &out), dev::kCLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(out, nullptr);
    ASSERT_EQ(DllGetClassObject(kCLSID_VRLDazodoSync, dev::kIID_IClassFactory, &out), dev::kS_OK);
    auto* factory = static_cast<dev::IClassFactory*>(out);
    void* store = nullptr;
    // Serves only as a non-null outer object; with one, the factory accepts IUnknown alone, as COM
    // aggregation requires.
    auto* outer = reinterpret_cast<dev::IUnknown*>(factory);
    EXPECT_EQ(factory->CreateInstance(outer, dev::kIID_IReplStore, &store), dev::kE_NOINTERFACE);
    EXPECT_EQ(factory->CreateInstance(outer, dev::kIID_IUnknown, &store), dev::kS_OK);
    static_cast<dev::IUnknown*>(store)->Release();
    mStore->Release();
    // Keeps TearDown from releasing the store again.
    mStore = nullptr;
    // `factory` is still held here, so a factory alone does not keep the library loaded; a lock
    // does.
    EXPECT_EQ(DllCanUnloadNow(), dev::kS_OK);
    factory->LockServer(true);
    EXPECT_EQ(DllCanUnloadNow(), dev::kS_FALSE);
    factory->LockServer(false);
    factory->Release();
    EXPECT_EQ(DllCanUnloadNow(), dev::kS_OK);
}

} // namespace
