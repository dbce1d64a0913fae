// The set-up's writers of a device's sync-settings file and the record sets they go through.

#include "foundation/CPErrorCode.h"
#include "foundation/CPException.h"
#include "port/sys/Clock.h"
#include "sync/engine/tests/SyncEngineFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

const Str255 kDevice = Str255::FromUtf8("Poche");

class DeviceSyncStore : public SyncEngineFixture {
protected:
    // Runs `work` on the device's storage, held as every operation of the store holds it.
    void WithStorage(const std::function<void(CPResourceStorage&)>& work)
    {
        CPFileSpec file;
        ASSERT_TRUE(GetDeviceSettingsFile(kPlatformPocketPC, kDevice.GetPtr(), file));
        CPFileStream stream(file);
        stream.Open(kPermissionReadWrite);
        CPStreamResourceStorage storage(stream);
        work(storage);
    }
    static VRLDazodoSynchroGroupeComptes Comptes(std::initializer_list<int16_t> ids)
    {
        VRLDazodoSynchroGroupeComptes comptes;
        for (int16_t id : ids) {
            VRLDazodoSynchroGroupeCompte compte;
            compte.compteId = id;
            comptes.AppendItem(compte);
        }
        return comptes;
    }
    int16_t Add(std::string_view name)
    {
        int16_t id = 0;
        EXPECT_TRUE(::AddDeviceGroup(kPlatformPocketPC, kDevice.GetPtr(), Groupe(name), id));
        return id;
    }
    int32_t Count()
    {
        int32_t count = -1;
        EXPECT_TRUE(GetDeviceGroupCount(kPlatformPocketPC, kDevice.GetPtr(), count));
        return count;
    }
};

} // namespace

TEST_F(DeviceSyncStore, AnEmptyAccountListIsTenBytesAndReadsBackEmpty)
{
    MakeGroupe("Famille", {});
    const int16_t id = Add("Famille");
    ASSERT_NE(id, 0);
    const Str255 name = Text("Famille");
    VRLDazodoSynchroGroupeHeader header;
    header.reserved = 7;
    ASSERT_TRUE(WriteDeviceGroupAccounts(kPlatformPocketPC, kDevice.GetPtr(), id, name.GetPtr(), header,
                                         VRLDazodoSynchroGroupeComptes()));
    WithStorage([id](CPResourceStorage& storage) {
        VRLDazodoDizorodArrayResourceSet set(storage);
        EXPECT_EQ(set.GetSize(id), 10u);
    });
    VRLDazodoSynchroGroupeHeader read;
    VRLDazodoSynchroGroupeComptes comptes = Comptes({9});
    ASSERT_TRUE(ReadDeviceGroupAccounts(kPlatformPocketPC, kDevice.GetPtr(), id, read, comptes));
    EXPECT_EQ(read.reserved, 7);
    EXPECT_EQ(comptes.GetCount(), 0);

    // The group resolves to its file through the stored alias.
    CPFileSpec file;
    int16_t nthId = 0;
    ASSERT_TRUE(GetNthDeviceGroup(kPlatformPocketPC, kDevice.GetPtr(), 1, file, nthId));
    EXPECT_EQ(nthId, id);
    EXPECT_TRUE(FileSpecsEqual(file, Groupe("Famille")));
}

TEST_F(DeviceSyncStore, RewritingUnderANameOfAnotherCaseKeepsTheStoredName)
{
    MakeGroupe("Famille", {});
    const int16_t id = Add("Famille");
    const Str255 first = Text("Famille");
    const Str255 other = Text("FAMILLE");
    VRLDazodoSynchroGroupePrefs prefs;
    prefs.historyLength = 6;
    ASSERT_TRUE(WriteDeviceGroupPrefs(kPlatformPocketPC, kDevice.GetPtr(), id, first.GetPtr(), prefs));
    prefs.historyLength = 9;
    ASSERT_TRUE(WriteDeviceGroupPrefs(kPlatformPocketPC, kDevice.GetPtr(), id, other.GetPtr(), prefs));
    ASSERT_TRUE(WriteDeviceGroupAccounts(kPlatformPocketPC, kDevice.GetPtr(), id, first.GetPtr(), {},
                                         Comptes({1, 2})));
    ASSERT_TRUE(WriteDeviceGroupAccounts(kPlatformPocketPC, kDevice.GetPtr(), id, other.GetPtr(), {},
                                         Comptes({3})));
    WithStorage([id](CPResourceStorage& storage) {
        Str255 name;
        VRLDazodoSynchroGroupePrefsSet prefsSet(storage);
        EXPECT_EQ(prefsSet.GetName(id, name).ToUtf8(), "Famille");
        VRLDazodoDizorodArrayResourceSet comptesSet(storage);
        EXPECT_EQ(comptesSet.GetName(id, name).ToUtf8(), "Famille");
        EXPECT_EQ(comptesSet.GetSize(id), 10u + 520u);
    });
    VRLDazodoSynchroGroupePrefs read;
    ASSERT_TRUE(ReadDeviceGroupPrefs(kPlatformPocketPC, kDevice.GetPtr(), id, read));
    EXPECT_EQ(read.historyLength, 9);
}

TEST_F(DeviceSyncStore, ARemovedGroupKeepsItsRecordsAndItsFileUnderAnIdNoNewGroupTakes)
{
    MakeGroupe("Famille", {});
    MakeGroupe("Travail", {});
    // A stopped clock gives the same new id while it is free.
    port::SetFrozenMillisecondCounter(123456);
    const int16_t famille = Add("Famille");
    const Str255 name = Text("Famille");
    VRLDazodoSynchroGroupePrefs prefs;
    prefs.historyLength = 12;
    ASSERT_TRUE(WriteDeviceGroupPrefs(kPlatformPocketPC, kDevice.GetPtr(), famille, name.GetPtr(), prefs));
    ASSERT_TRUE(WriteDeviceGroupAccounts(kPlatformPocketPC, kDevice.GetPtr(), famille, name.GetPtr(), {},
                                         Comptes({4, 5})));
    ASSERT_EQ(Count(), 1);
    CPFileSpec file;
    EXPECT_FALSE(ResolveWithdrawnDeviceGroup(kPlatformPocketPC, kDevice.GetPtr(), famille, file));

    ASSERT_TRUE(RemoveDeviceGroup(kPlatformPocketPC, kDevice.GetPtr(), famille));
    EXPECT_EQ(Count(), 0);
    EXPECT_FALSE(RemoveDeviceGroup(kPlatformPocketPC, kDevice.GetPtr(), famille));
    EXPECT_FALSE(ResolveDeviceGroup(kPlatformPocketPC, kDevice.GetPtr(), famille, file));
    ASSERT_TRUE(ResolveWithdrawnDeviceGroup(kPlatformPocketPC, kDevice.GetPtr(), famille, file));
    EXPECT_TRUE(FileSpecsEqual(file, Groupe("Famille")));
    VRLDazodoSynchroGroupePrefs read;
    ASSERT_TRUE(ReadDeviceGroupPrefs(kPlatformPocketPC, kDevice.GetPtr(), famille, read));
    EXPECT_EQ(read.historyLength, 12);

    // The next groups (the same file set up again, another one) never take the removed group's
    // id: the handheld may still hold its records. They start clean.
    const int16_t again = Add("Famille");
    const int16_t travail = Add("Travail");
    port::SetFrozenMillisecondCounter(std::nullopt);
    for (const int16_t id : {again, travail}) {
        EXPECT_NE(id, famille);
        ASSERT_TRUE(ReadDeviceGroupPrefs(kPlatformPocketPC, kDevice.GetPtr(), id, read));
        EXPECT_EQ(read.historyLength, 3);
        VRLDazodoSynchroGroupeHeader header;
        VRLDazodoSynchroGroupeComptes comptes;
        ASSERT_TRUE(ReadDeviceGroupAccounts(kPlatformPocketPC, kDevice.GetPtr(), id, header, comptes));
        EXPECT_EQ(comptes.GetCount(), 0);
    }
    EXPECT_EQ(Count(), 2);
    // The removed group's records wait at its id; taken off again, the set-up's group goes to the
    // withdrawn ones beside it.
    VRLDazodoSynchroGroupeHeader header;
    VRLDazodoSynchroGroupeComptes comptes;
    ASSERT_TRUE(ReadDeviceGroupAccounts(kPlatformPocketPC, kDevice.GetPtr(), famille, header, comptes));
    EXPECT_EQ(comptes.GetCount(), 2);
    ASSERT_TRUE(RemoveDeviceGroup(kPlatformPocketPC, kDevice.GetPtr(), again));
    EXPECT_TRUE(ResolveWithdrawnDeviceGroup(kPlatformPocketPC, kDevice.GetPtr(), again, file));
    EXPECT_TRUE(ResolveWithdrawnDeviceGroup(kPlatformPocketPC, kDevice.GetPtr(), famille, file));
}

TEST_F(DeviceSyncStore, AFileHeldByASyncRunRaisesAndNothingIsWritten)
{
    MakeGroupe("Famille", {});
    CPFileSpec file;
    ASSERT_TRUE(GetDeviceSettingsFile(kPlatformPocketPC, kDevice.GetPtr(), file));
    {
        CPFileStream held(file);
        held.Open(kPermissionReadWrite);
        int16_t id = 0;
        try {
            ::AddDeviceGroup(kPlatformPocketPC, kDevice.GetPtr(), Groupe("Famille"), id);
            ADD_FAILURE() << "a held file must raise";
        } catch (const CPException& error) {
            EXPECT_EQ(error.GetCode(), 32);
        }
        EXPECT_EQ(id, 0);
    }
    EXPECT_EQ(Count(), 0);
}

// The 'CPTS' set: a header followed by a counted list of accounts, and the header alone.
TEST_F(DeviceSyncStore, TheAccountSetKeepsItemsUnderAHeaderAloneWrite)
{
    WithStorage([](CPResourceStorage& storage) {
        VRLDazodoDizorodArrayResourceSet set(storage);
        Str255 name = Str255::FromUtf8("Famille");
        set.AddRecord(1, name, VRLDazodoSynchroGroupeHeader{}, Comptes({1, 2, 3}), nullptr);
        ASSERT_EQ(set.GetSize(1), 10u + 520u * 3);

        VRLDazodoSynchroGroupeHeader header;
        header.reserved = 42;
        set.WriteRecord(1, header);
        EXPECT_EQ(set.GetSize(1), 10u + 520u * 3);
        VRLDazodoSynchroGroupeHeader read;
        VRLDazodoSynchroGroupeComptes comptes = Comptes({9});
        set.ReadRecord(1, read, comptes);
        EXPECT_EQ(read.reserved, 42);
        ASSERT_EQ(comptes.GetCount(), 4); // appended after the item already there
        VRLDazodoSynchroGroupeCompte third;
        comptes.GetItemAt(4, third);
        EXPECT_EQ(third.compteId, 3);

        // A header stored alone drops the items.
        EXPECT_TRUE(set.StoreRecord(1, name, header));
        EXPECT_EQ(set.GetSize(1), 8u);
        Str255 other = Str255::FromUtf8("Autre");
        set.AddRecord(2, other, header, nullptr);
        EXPECT_EQ(set.GetSize(2), 8u);

        // Nothing is created through the record dialog: the edit hook answers false.
        int16_t id = 0;
        Str255 created = Str255::FromUtf8("Nouveau");
        EXPECT_FALSE(set.CreateRecord(id, created, nullptr));
        EXPECT_EQ(set.Count(), 2);
    });
}

TEST_F(DeviceSyncStore, TheAccountSetReadsShortAndDamagedRecords)
{
    WithStorage([](CPResourceStorage& storage) {
        VRLDazodoDizorodArrayResourceSet set(storage);
        // A record shorter than a header: its bytes over the constructor's header.
        const uint8_t shortRecord[5] = {1, 0, 0, 0, 0xEE};
        Str255 name = Str255::FromUtf8("Court");
        set.CPResourceSet::AddRecord(1, name, shortRecord, sizeof shortRecord, nullptr);
        VRLDazodoSynchroGroupeHeader header;
        set.ReadRecord(1, header);
        EXPECT_EQ(header.reserved, 1);
        EXPECT_EQ(header.guard, 0xABCDABEEu);

        // A tail that is no whole counted list raises the plain code 8.
        std::vector<uint8_t> damaged(8 + 5, 0);
        damaged[8] = 1; // one item announced, four bytes follow
        Str255 other = Str255::FromUtf8("Abîmé");
        set.CPResourceSet::AddRecord(2, other, damaged.data(), int32_t(damaged.size()), nullptr);
        VRLDazodoSynchroGroupeComptes comptes;
        try {
            set.ReadRecord(2, header, comptes);
            ADD_FAILURE() << "a damaged list must raise";
        } catch (const CPErrorCode& error) {
            EXPECT_EQ(error.code, kErrBadCountedBlock);
        }
    });
}

TEST_F(DeviceSyncStore, StoringTheItemsAloneKeepsTheHeaderAndTakesTheGivenName)
{
    WithStorage([](CPResourceStorage& storage) {
        VRLDazodoDizorodArrayResourceSet set(storage);
        VRLDazodoSynchroGroupeHeader header;
        header.reserved = 5;
        Str255 name = Str255::FromUtf8("Famille");
        set.AddRecord(1, name, header, Comptes({1}), nullptr);
        ASSERT_TRUE(set.WriteArray(1, Str255::FromUtf8("Travail"), Comptes({7, 8})));
        Str255 stored;
        EXPECT_EQ(set.GetName(1, stored).ToUtf8(), "Travail");
        VRLDazodoSynchroGroupeHeader read;
        VRLDazodoSynchroGroupeComptes comptes;
        set.ReadRecord(1, read, comptes);
        EXPECT_EQ(read.reserved, 5);
        EXPECT_EQ(comptes.GetCount(), 2);
    });
}
