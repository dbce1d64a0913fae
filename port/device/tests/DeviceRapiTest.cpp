#include "port/device/DeviceRapi.h"
#include "port/device/DeviceWindowChannel.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

namespace dev = port::device;

class DeviceRapiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "virelle-rapi-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        mFolder = pattern;
        mRoot = mFolder / "fs";
        std::filesystem::create_directories(mRoot);
        ::setenv("VIRELLE_DEVICE_FOLDER", mFolder.c_str(), 1);
    }
    void TearDown() override
    {
        dev::CeRapiUninit();
        ::unsetenv("VIRELLE_DEVICE_FOLDER");
        std::filesystem::remove_all(mFolder);
    }
    void Up()
    {
        dev::RapiInit init;
        ASSERT_EQ(dev::CeRapiInitEx(init), 0);
        ASSERT_EQ(dev::WaitForRapiEvent(init, 15000), 0u);
    }
    std::filesystem::path mFolder;
    std::filesystem::path mRoot; // the device's root "\\"
};

TEST_F(DeviceRapiTest, DevicePathsMapUnderTheFolderWhateverTheCaseAndRefuseEscapes)
{
    std::filesystem::create_directories(mRoot / "Windows");
    std::ofstream(mRoot / "Windows" / "vrldazodosyncdll.DLL") << "x";
    EXPECT_EQ(dev::DeviceSystemPath(u"\\Windows\\VRLDazodoSyncDll.dll"),
              (mRoot / "Windows" / "vrldazodosyncdll.DLL").string());
    EXPECT_EQ(dev::DeviceSystemPath(u"\\WINDOWS\\new.txt"), (mRoot / "Windows" / "new.txt").string());
    for (const std::u16string_view bad : {u"..\\x", u"\\..\\x", u"\\a\\.\\b", u"C:\\x", u"\\a:b", u"x", u""})
        EXPECT_FALSE(dev::DeviceSystemPath(bad).has_value());
}

TEST_F(DeviceRapiTest, RegistryStringsFitTheirBufferOrAskForMore)
{
    ASSERT_EQ(dev::SetDeviceRegistryString(dev::kHkeyLocalMachine, "Ident", "Name", std::string(23, 'n')),
              0u);
    Up();
    uint32_t key = 0;
    ASSERT_EQ(dev::CeRegOpenKeyEx(dev::kHkeyLocalMachine, u"IDENT", key), 0u);
    uint8_t buffer[48];
    uint32_t size = sizeof buffer;
    EXPECT_EQ(dev::CeRegQueryValueEx(key, u"name", nullptr, buffer, &size), 0u);
    EXPECT_EQ(size, 48u);
    EXPECT_EQ(buffer[46], 0);
    ASSERT_EQ(dev::SetDeviceRegistryString(dev::kHkeyLocalMachine, "Ident", "Name", std::string(24, 'n')),
              0u);
    size = sizeof buffer;
    EXPECT_EQ(dev::CeRegQueryValueEx(key, u"Name", nullptr, buffer, &size), dev::kRapiErrorMoreData);
    EXPECT_EQ(size, 50u);
    EXPECT_EQ(dev::CeRegQueryValueEx(key, u"Other", nullptr, buffer, &size), dev::kRapiErrorFileNotFound);
    EXPECT_EQ(dev::CeRegCloseKey(key), 0u);
    EXPECT_EQ(dev::CeRegOpenKeyEx(dev::kHkeyCurrentUser, u"Ident", key), dev::kRapiErrorFileNotFound);
}

TEST_F(DeviceRapiTest, FilesNeedTheLinkAndAMissingFileAnswersTwo)
{
    ASSERT_EQ(dev::SetDeviceLinkUp(false), 0u);
    dev::RapiInit init;
    ASSERT_EQ(dev::CeRapiInitEx(init), 0);
    EXPECT_EQ(dev::WaitForRapiEvent(init, 15000), 258u);
    EXPECT_EQ(dev::CeCreateFile(u"\\a.txt", dev::kRapiRead, 1, dev::kRapiOpenExisting),
              dev::kRapiInvalidFile);
    EXPECT_EQ(dev::CeGetLastError(), dev::kRapiErrorNotConnected);
    dev::CeRapiUninit();

    ASSERT_EQ(dev::SetDeviceLinkUp(true), 0u);
    Up();
    EXPECT_EQ(dev::CeCreateFile(u"\\a.txt", dev::kRapiRead, 1, dev::kRapiOpenExisting),
              dev::kRapiInvalidFile);
    EXPECT_EQ(dev::CeGetLastError(), dev::kRapiErrorFileNotFound);
    const dev::RapiFile out = dev::CeCreateFile(u"\\a.tmp", dev::kRapiWrite, 1, dev::kRapiCreateAlways);
    ASSERT_NE(out, dev::kRapiInvalidFile);
    uint32_t done = 0;
    EXPECT_TRUE(dev::CeWriteFile(out, "hello", 5, done));
    EXPECT_TRUE(dev::CeCloseHandle(out));
    EXPECT_TRUE(dev::CeMoveFileReplace(u"\\a.tmp", u"\\A.TXT"));
    const dev::RapiFile in = dev::CeCreateFile(u"\\a.txt", dev::kRapiRead, 1, dev::kRapiOpenExisting);
    ASSERT_NE(in, dev::kRapiInvalidFile);
    char bytes[16] = {};
    EXPECT_TRUE(dev::CeReadFile(in, bytes, sizeof bytes, done));
    EXPECT_EQ(std::string(bytes, done), "hello");
    EXPECT_FALSE(dev::CeReadFile(in + 100, bytes, sizeof bytes, done));
    EXPECT_EQ(dev::CeRapiUninit(), 0); // closes what was left open
    EXPECT_FALSE(dev::CeReadFile(in, bytes, sizeof bytes, done));
}

TEST_F(DeviceRapiTest, ASendReachesTheFirstWindowOfItsTitleAndReturnsItsAnswer)
{
    int order = 0;
    int first = 0;
    int second = 0;
    auto one = std::make_unique<dev::DeviceWindowChannel>("VRLPocket", [&](uint32_t code, std::string_view) {
        first = ++order;
        return intptr_t(code + 10);
    });
    dev::DeviceWindowChannel two("VRLPocket", [&](uint32_t, std::string_view) {
        second = ++order;
        return intptr_t(99);
    });
    EXPECT_EQ(dev::DeviceWindowChannel::Send("VRLPocket", 1), 11);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    one.reset();
    EXPECT_EQ(dev::DeviceWindowChannel::Send("VRLPocket", 1), 99);
    EXPECT_EQ(dev::DeviceWindowChannel::Send("Other", 1), std::nullopt);
}

} // namespace
