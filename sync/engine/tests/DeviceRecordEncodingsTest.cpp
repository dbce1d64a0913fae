// A device's 'CPTS' record as the set-up stores it, through a descriptor's form and back.

#include "foundation/CPFileStream.h"
#include "foundation/CPStreamResourceStorage.h"
#include "sync/engine/DeviceSyncFiles.h"
#include "sync/engine/RecordEncodings.h"
#include "sync/engine/tests/SyncEngineFixture.h"

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<uint8_t>;

class DeviceRecordEncodings : public SyncEngineFixture {};

} // namespace

TEST_F(DeviceRecordEncodings, StoredAccountsTurnOnlyTheirIdsAndCount)
{
    MakeGroupe("Famille", {{"Courant"}});
    const int16_t groupeId = AddDeviceGroup(Groupe("Famille"), 3, {{0x0102, "Crt"}, {0x0304, "Liv"}});
    CPFileSpec settings;
    ASSERT_TRUE(GetDeviceSettingsFile(kPlatformPocketPC, Text("D").GetPtr(), settings));
    const FourCharCode type = VRLDazodoSynchroGroupeHeader::kResourceType;
    Bytes record;
    {
        CPFileStream stream(settings);
        stream.Open(kPermissionReadWrite);
        CPStreamResourceStorage storage(stream);
        const uint32_t key = storage.MapType(type);
        record.resize(storage.GetSize(key, groupeId));
        storage.Read(key, groupeId, record.data(), uint32_t(record.size()));
        storage.ReleaseType(key);
    }
    const size_t size = record.size();
    ASSERT_EQ(size, 8u + 2u + 2u * 520u);

    Bytes bytes = record;
    EncodeRecord(StoredDocument::kDevice, type, groupeId, bytes.data(), int32_t(size), PlatformEncoding{});
    EXPECT_EQ(bytes, record);
    EncodeRecord(StoredDocument::kDevice, type, groupeId, bytes.data(), int32_t(size), {2, 2, 1});
    Bytes expected = record;
    for (size_t at : {size_t(8), size_t(10), size_t(10 + 520)})
        std::swap(expected[at], expected[at + 1]);
    EXPECT_EQ(bytes, expected);
    DecodeRecord(StoredDocument::kDevice, type, groupeId, bytes.data(), int32_t(size), {2, 2, 1});
    EXPECT_EQ(bytes, record);

    // What the engine reads through the conversions is what the set-up stored.
    VRLDazodoSynchroGroupeHeader header;
    VRLDazodoSynchroGroupeComptes comptes;
    ASSERT_TRUE(ReadDeviceGroupAccounts(kPlatformPocketPC, Text("D").GetPtr(), groupeId, header, comptes));
    ASSERT_EQ(comptes.GetCount(), 2u);
    VRLDazodoSynchroGroupeCompte second;
    comptes.GetItemAt(2, second);
    EXPECT_EQ(second.compteId, 0x0304);
    EXPECT_EQ(TextOf(second.shortName), "Liv");
}
