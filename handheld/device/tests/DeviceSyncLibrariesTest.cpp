// The two device libraries: the placeholder object type and the save-and-reload request, over an
// emulated device folder.

#include "handheld/device/DeviceVRLDazodoSync.h"
#include "port/device/DeviceRapi.h"
#include "port/device/DeviceWindowChannel.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <tuple>
#include <vector>

namespace {

namespace dev = port::device;

// Gives each test a temporary folder of its own that stands for the device, with the request
// library installed in it, so no test sees another's placeholder or state record.
class DeviceLibraries : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "virelle-devlib-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        // mkdtemp replaces the six X in place, so the folder name is taken only after the call.
        mFolder = pattern;
        mRoot = mFolder / "fs";
        ::setenv("VIRELLE_DEVICE_FOLDER", mFolder.c_str(), 1);
        std::filesystem::create_directories(mRoot / "Windows");
        std::filesystem::copy_file(VRLDAZODOSYNCDLL_LIBRARY, mRoot / "Windows" / "VRLDazodoSyncDll.dll");
        dev::RapiInit init;
        ASSERT_EQ(dev::CeRapiInitEx(init), 0);
    }
    void TearDown() override
    {
        dev::CeRapiUninit();
        ::unsetenv("VIRELLE_DEVICE_FOLDER");
        std::filesystem::remove_all(mFolder);
    }
    // The path is in lower case while SetUp installs the library in mixed case, so a request that
    // arrives also shows that the lookup ignores case.
    static int32_t Invoke(std::string_view input, std::string* output = nullptr)
    {
        return dev::CeRapiInvoke(u"\\windows\\vrldazodosyncdll.dll", "VRLDazodoSaveLoadData", input, output);
    }
    // The record starts zeroed, which terminates the type name and clears the counts. The size can
    // be set apart from the real one to test the minimum.
    static OBJNOTIFY Notify(uint32_t flags, uint32_t oid, uint32_t size = sizeof(OBJNOTIFY))
    {
        OBJNOTIFY n{};
        n.cbStruct = size;
        std::u16string_view type = u"VRLDazodo";
        std::copy(type.begin(), type.end(), n.szObjType);
        n.uFlags = flags;
        n.oidObject = oid;
        return n;
    }
    std::filesystem::path mFolder;
    std::filesystem::path mRoot; // the device's root "\\"
};

TEST_F(DeviceLibraries, TheRequestReachesVRLPocketOnlyWithFourBytesAndBringsItsAnswerBack)
{
    std::vector<uint32_t> codes;
    std::string output;
    // The length is given because a literal taken as a C string would end at its first zero byte.
    EXPECT_EQ(Invoke(std::string("\0\0\0\0", 4), &output), 0); // no window: nothing requested
    EXPECT_TRUE(output.empty());
    // From here the window exists. It answers 0 to code 0 and 1 to other codes, so the two answers
    // can be told apart.
    dev::DeviceWindowChannel pocket("VRLPocket", [&](uint32_t code, std::string_view) {
        codes.push_back(code);
        return intptr_t(code == 0 ? 0 : 1); // the save failed
    });
    // Three and eight bytes fail the length test before anything is sent, which the empty code
    // list confirms.
    EXPECT_EQ(Invoke(std::string("\0\0\0", 3)), 0);
    EXPECT_EQ(Invoke(std::string(8, '\0')), 0);
    EXPECT_TRUE(codes.empty());
    EXPECT_EQ(Invoke(std::string("\0\0\0\0", 4), &output), 0);
    EXPECT_EQ(output, std::string("\0\0\0\0", 4));
    // The bytes 2, 0, 0, 0 are code 2 with the lowest byte first; the answer 1 comes back in the
    // same order as 1, 0, 0, 0.
    EXPECT_EQ(Invoke(std::string("\2\0\0\0", 4), &output), 0);
    EXPECT_EQ(output, std::string("\1\0\0\0", 4));
    EXPECT_EQ(codes, (std::vector<uint32_t>{0, 2}));
    // The input has a valid length, so the negative result comes from the absent library or
    // export.
    EXPECT_LT(dev::CeRapiInvoke(u"\\Windows\\Missing.dll", "VRLDazodoSaveLoadData", "1234", nullptr), 0);
    EXPECT_LT(dev::CeRapiInvoke(u"\\Windows\\VRLDazodoSyncDll.dll", "Other", "1234", nullptr), 0);
}

// Follows one synchronisation in order, and each step needs the one before: the write makes the
// file and its id, the notifications and the read use that id, and the final status removes the
// files.
TEST_F(DeviceLibraries, TheObjectTypeReportsItsPlaceholderAndForgetsItAtTheEndOfASync)
{
    OBJTYPEINFO info{};
    std::u16string_view type = u"VRLDazodo";
    std::copy(type.begin(), type.end(), info.szObjType);
    EXPECT_TRUE(GetObjTypeInfo(&info));
    EXPECT_EQ(info.cObjects, 0u);
    EXPECT_EQ(std::u16string(info.szName), u"\\sample.txt");

    CDeviceObjHandler* handler = nullptr;
    ASSERT_TRUE(InitObjType(u"VRLDazodo", &handler, 2));
    // A zeroed record has fRead 0, so Setup takes it as the write side.
    DEVICEREPLSETUP write{};
    ASSERT_EQ(handler->Setup(&write), 0);
    EXPECT_EQ(handler->SetPacket("placeholder", 11), 0);
    EXPECT_NE(write.oidNew, 0u);
    // This is the step that creates sample.dat, whose removal is checked at the end.
    EXPECT_EQ(handler->Reset(&write), 0);
    EXPECT_TRUE(GetObjTypeInfo(&info));
    EXPECT_EQ(info.cObjects, 1u);
    EXPECT_EQ(info.cbAllObj, 11u);

    OBJNOTIFY n = Notify(ONF_FILE, write.oidNew);
    EXPECT_TRUE(ObjectNotify(&n));
    EXPECT_EQ(n.cOidChg, 1u);
    EXPECT_EQ(n.poid, &n.oidObject);
    // 779 is one byte below kObjNotifyMinimumSize.
    OBJNOTIFY shortRecord = Notify(ONF_FILE, write.oidNew, 779);
    EXPECT_FALSE(ObjectNotify(&shortRecord));
    std::ofstream(mRoot / "other.txt") << "x";
    // The id is found in the root, but its path is not the placeholder's, so the notification is
    // refused.
    OBJNOTIFY other = Notify(ONF_FILE, DeviceObjectId(u"\\other.txt"));
    EXPECT_FALSE(ObjectNotify(&other));
    // Id 0 is enough, because a clear request does not look at the id.
    OBJNOTIFY clear = Notify(ONF_CLEAR_CHANGE, 0);
    EXPECT_FALSE(ObjectNotify(&clear)); // the answer the device manager expects once recorded

    DEVICEREPLSETUP read{};
    read.fRead = 1;
    read.oid = write.oidNew;
    ASSERT_EQ(handler->Setup(&read), 0);
    const char* data = nullptr;
    uint32_t size = 0;
    EXPECT_EQ(handler->GetPacket(&data, &size, 0), 0x00140001);
    EXPECT_EQ(std::string(data, size), "placeholder");
    handler->Reset(&read);
    void* same = nullptr;
    EXPECT_EQ(handler->QueryInterface(dev::kIID_IReplObjHandler, &same), 0);
    EXPECT_EQ(same, handler);
    // QueryInterface raised the count to 2. This call leaves 1, so the handler can still be used
    // on the next line; the last Release deletes it.
    handler->Release();
    EXPECT_EQ(handler->QueryInterface(dev::kIID_IClassFactory, &same), dev::kE_NOINTERFACE);
    EXPECT_EQ(same, nullptr);
    handler->Release();

    EXPECT_TRUE(ReportStatus(u"VRLDazodo", 2, 0));
    EXPECT_FALSE(std::filesystem::exists(mRoot / "sample.txt"));
    EXPECT_FALSE(std::filesystem::exists(mRoot / "sample.dat"));
    EXPECT_TRUE(InitObjType(nullptr, nullptr, 0));
    EXPECT_FALSE(InitObjType(u"Other", &handler, 1));
}

TEST_F(DeviceLibraries, ThePartnerBitChoosesThePartnership)
{
    // Bit 0 chooses partner 0, else bit 1 partner 1; no bit keeps the previous one.
    for (const auto& [start, bit, partner] :
         {std::tuple{0u, 2u, 1u}, std::tuple{1u, 3u, 0u}, std::tuple{1u, 0u, 1u}}) {
        // A fresh type object lets each case set its starting partner without touching the one
        // shared by the exported functions.
        CDeviceObjType type;
        type.partner = start;
        CDeviceObjHandler* handler = nullptr;
        ASSERT_TRUE(type.CreateObjHandler(&handler, bit));
        EXPECT_EQ(type.partner, partner);
        handler->Release();
    }
}

} // namespace
