// The device link against the real engine and an emulated device: the device library installed
// under "\Windows", VRLPocket's window answering the save and reload requests, the data file
// pulled, merged and pushed back whole.

#include "port/device/DeviceRapi.h"
#include "port/device/DeviceWindowChannel.h"
#include "port/sys/Files.h"
#include "sync/engine/tests/SyncEngineFixture.h"
#include "sync/provider/CSyncSession.h"
#include "sync/provider/RecordConversions.h"
#include "sync/provider/SynchroDriver.h"
#include "sync/provider/SynchroEngineExports.h"

#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace dev = port::device;

std::vector<int> gErrors;

void RecordError(uint16_t platform, const uint8_t* device, int code)
{
    gErrors.push_back(code);
    VRLSynchroError(platform, device, code);
}

std::string W(std::string_view utf8)
{
    return std::string(PStringView(Str255::FromUtf8(utf8).GetPtr()));
}

class DeviceLink : public SyncEngineFixture {
protected:
    void SetUp() override
    {
        SyncEngineFixture::SetUp();
        SynchroExports exports = EngineExports();
        exports.VRLSynchroError = &RecordError;
        SetSynchroExports(exports);
        gErrors.clear();
        mDevice = mRoot / "device";
        ::setenv("VIRELLE_DEVICE_FOLDER", mDevice.c_str(), 1);
        std::filesystem::create_directories(mDevice / "Windows");
        std::filesystem::create_directories(mDevice / "Program Files" / "VRLPocket");
        std::filesystem::copy_file(VRLDAZODOSYNCDLL_LIBRARY, mDevice / "Windows" / "vrldazodosyncdll.dll");
        dev::SetDeviceRegistryString(dev::kHkeyLocalMachine, "SOFTWARE\\Apps\\Ostrel Editions VRLPocket",
                                     "InstlDir", "\\Program Files\\VRLPocket");
        dev::SetDeviceRegistryString(dev::kHkeyLocalMachine, "Ident", "Name", "D");
        mIds = MakeGroupe("Famille", {{"Courant"}},
                          [](VRLUserPreferences&, std::vector<VRLWinCompte*>& comptes) {
                              OperationRecord record;
                              InitOperation(record);
                              record.date = int32_t(std::time(nullptr)) - 86400;
                              record.amount = -12.5;
                              record.state = kStateEngage;
                              const Str255 label = Str255::FromUtf8("Boulangerie");
                              std::memcpy(record.label, label.GetPtr(), size_t(label.GetLength()) + 1);
                              int32_t position = 0;
                              comptes[0]->AddOperation(record, position, false);
                          });
        mGroupeId = AddDeviceGroup(Groupe("Famille"), std::nullopt, {{mIds[0], "Courant"}});
    }
    void TearDown() override
    {
        mWindow.reset();
        ::unsetenv("VIRELLE_DEVICE_FOLDER");
        SetSynchroExports(SynchroExports{});
        SyncEngineFixture::TearDown();
    }

    // VRLPocket's window: records the codes, answers `saveAnswer` to a save.
    void StartPocket(intptr_t saveAnswer = 1)
    {
        mWindow = std::make_unique<dev::DeviceWindowChannel>(
            "VRLPocket", [this, saveAnswer](uint32_t code, std::string_view) {
                mCodes.push_back(int(code));
                return code == 0 ? saveAnswer : intptr_t(0);
            });
    }
    static void Run()
    {
        CSyncSession session;
        session.Connect();
        session.PullDataFile();
        session.Synchronise();
        session.PushDataFile();
        session.Finish();
        EXPECT_FALSE(dev::RapiLinkUp());
    }
    std::filesystem::path DataFile() const
    {
        return mDevice / "Program Files" / "VRLPocket" / "VRLDazodoData.vrl";
    }
    std::string DataBytes() const { return Contents(DataFile().lexically_relative(mRoot).string()); }
    DazodoDataContents Handheld() const
    {
        DazodoDataContents c;
        EXPECT_EQ(LoadDazodoDataFile(port::FromSystemPath(DataFile().string()), c).result, 0);
        return c;
    }

    std::filesystem::path mDevice;
    std::vector<int16_t> mIds;
    int16_t mGroupeId = 0;
    std::vector<int> mCodes;
    std::unique_ptr<dev::DeviceWindowChannel> mWindow;
};

TEST_F(DeviceLink, TheFirstRunCreatesTheDeviceFileAndTheNextCarriesTheHandheldsChange)
{
    StartPocket();
    Run();
    EXPECT_EQ(mCodes, (std::vector<int>{0, 1}));
    EXPECT_TRUE(gErrors.empty());
    DazodoDataContents h = Handheld();
    ASSERT_EQ(h.groupes.size(), 1u);
    EXPECT_EQ(uint32_t(h.groupes[0].hdr.flags), kDesktopRecordFlags);
    EXPECT_EQ(DazodoText(h.global.deviceName), "D");
    ASSERT_EQ(h.operations.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(DataFile().string() + ".tmp"));

    // A new operation on the handheld, marked as VRLPocket marks it.
    DazodoOperation op = h.operations[0];
    op.hdr.id = h.global.nextId++;
    op.hdr.flags = OHF_NEW | OHF_MODIFIED | (op.hdr.flags & ~OHF_IDD);
    op.montant = 4200;
    SetDazodoText(op.libelle, W("Marché"));
    h.operations.push_back(op);
    ASSERT_EQ(SaveDazodoDataFile(port::FromSystemPath(DataFile().string()), h), 0u);
    Run();
    h = Handheld();
    ASSERT_EQ(h.operations.size(), 2u);
    for (const DazodoOperation& merged : h.operations)
        EXPECT_EQ(uint32_t(merged.hdr.flags) & (OHF_NEW | OHF_MODIFIED | OHF_IDD), uint32_t(OHF_IDD));
    EXPECT_FALSE(std::filesystem::exists(port::ToSystemPath(SynchroJournalPath(2, "D"))));

    // Nothing changed since: the next run pushes the same bytes.
    const std::string before = DataBytes();
    Run();
    EXPECT_EQ(DataBytes(), before);
}

TEST_F(DeviceLink, AFileTheMergeRefusesIsNeitherMergedNorPushedButTheReloadIsSent)
{
    StartPocket();
    for (const size_t size : {size_t(1), size_t(359)}) {
        const std::string damaged(size, 'x');
        std::ofstream(DataFile(), std::ios::binary) << damaged;
        mCodes.clear();
        gErrors.clear();
        Run();
        EXPECT_EQ(DataBytes(), damaged);
        EXPECT_EQ(mCodes, (std::vector<int>{0, 1}));
        EXPECT_EQ(gErrors, std::vector<int>{kSynchroErrorDataFileUnreadable});
    }
}

TEST_F(DeviceLink, AFailedSaveOnTheDeviceStopsTheRunBeforeTheCopy)
{
    StartPocket();
    Run();
    const std::string before = DataBytes();
    StartPocket(0);
    mCodes.clear();
    Run();
    EXPECT_EQ(mCodes, std::vector<int>{0}); // no reload of a file that was not saved
    EXPECT_EQ(gErrors, std::vector<int>{kSynchroErrorSaveFailed});
    EXPECT_EQ(DataBytes(), before);
}

TEST_F(DeviceLink, WithoutLinkOrDeviceNameNothingIsTouched)
{
    StartPocket();
    dev::SetDeviceLinkUp(false);
    EXPECT_EQ(WaitForDevice(kDeviceWaitLimit), dev::kRapiTimeout);
    Run();
    EXPECT_TRUE(mCodes.empty());
    EXPECT_FALSE(std::filesystem::exists(DataFile()));

    dev::SetDeviceLinkUp(true);
    dev::SetDeviceRegistryString(dev::kHkeyLocalMachine, "Ident", "Name", std::string(24, 'N'));
    Run();
    EXPECT_EQ(mCodes, std::vector<int>{1}); // not connected: only the reload is attempted
    EXPECT_FALSE(std::filesystem::exists(DataFile()));
    EXPECT_TRUE(gErrors.empty());

    dev::SetDeviceRegistryString(dev::kHkeyLocalMachine, "Ident", "Name", std::string(23, 'N'));
    CSyncSession session;
    session.Connect();
    EXPECT_TRUE(session.Connected());
}

TEST_F(DeviceLink, TheCurrentUsersDataFilePathIsUsedAsItIsAndRequestsStillGoToTheLibrary)
{
    StartPocket();
    std::filesystem::create_directories(mDevice / "My Documents");
    dev::SetDeviceRegistryString(dev::kHkeyCurrentUser, "Software\\Ostrel Editions\\Virelle Dazodo",
                                 "Data_FilePath", "\\My Documents\\Comptes.vrl");
    Run();
    EXPECT_EQ(mCodes, (std::vector<int>{0, 1}));
    EXPECT_TRUE(std::filesystem::exists(mDevice / "My Documents" / "Comptes.vrl"));
    EXPECT_FALSE(std::filesystem::exists(DataFile()));
}

TEST_F(DeviceLink, TheDeviceNameIsMadeSafeBeforeItNamesDesktopFiles)
{
    EXPECT_EQ(SafeDeviceName("..\\..\\etc/x:y\x01"), "______etc_x_y_");
    EXPECT_EQ(SafeDeviceName("Poche de Léa"), "Poche de Léa");
}

} // namespace
