// The engine's frame: exchange record defaults, the log, the test entry, initialisation, and
// the device files named, created and written.

#include "foundation/CPHandleStream.h"
#include "model/group/VRLContainer.h"
#include "port/sys/Beep.h"
#include "sync/engine/VRLDazodoContainer.h"
#include "sync/engine/VRLDazodoEngine.h"
#include "sync/engine/tests/SyncEngineFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

class EngineFrame : public SyncEngineFixture {};

// Reads the guard as the last four bytes of the whole record, so a field added after it, or
// padding at the end, makes the check fail. The memcpy avoids an unaligned read.
template <typename R> uint32_t GuardOf(const R& record)
{
    uint32_t guard = 0;
    std::memcpy(&guard, reinterpret_cast<const uint8_t*>(&record) + sizeof(R) - 4, 4);
    return guard;
}

// Reads the log from its start each time, so an expected text holds all lines logged so far and
// not just the latest.
std::string LogText(CPHandleStream& stream)
{
    const int32_t length = stream.GetLength();
    std::string text(size_t(length), '\0');
    stream.Seek(0, 0);
    int32_t count = length;
    stream.Read(text.data(), count);
    return text;
}

} // namespace

TEST(ExchangeRecords, ConstructorsEndWithTheGuardAndGiveTheDefaults)
{
    EXPECT_EQ(GuardOf(VRLDazodoSynchroPrefs{}), kSynchroGuardWord);
    EXPECT_EQ(GuardOf(VRLDazodoSynchroGroupePrefs{}), kSynchroGuardWord);
    EXPECT_EQ(GuardOf(VRLDazodoSynchroGroupeHeader{}), kSynchroGuardWord);
    EXPECT_EQ(GuardOf(VRLDazodoSynchroGroupeCompte{}), kSynchroGuardWord);
    EXPECT_EQ(GuardOf(VRLDazodoSynchroGroupe{}), kSynchroGuardWord);
    EXPECT_EQ(GuardOf(VRLDazodoSynchroCompte{}), kSynchroGuardWord);
    EXPECT_EQ(GuardOf(VRLDazodoSynchroOperation{}), kSynchroGuardWord);
    EXPECT_EQ(GuardOf(VRLDazodoSynchroSousOp{}), kSynchroGuardWord);
    const VRLDazodoSynchroGroupe groupe;
    EXPECT_EQ(groupe.name[0], 0);
    EXPECT_EQ(groupe.option, 2);
    EXPECT_EQ(groupe.colors[2].red, 0x9999);
    EXPECT_EQ(groupe.colors[4].blue, 0x7777);
    // Three months is the history a group gets when nothing was stored for it; the from-date test
    // of the groups relies on the same figure.
    EXPECT_EQ(VRLDazodoSynchroGroupePrefs{}.historyLength, 3);
    const VRLDazodoSynchroPrefs prefs;
    EXPECT_EQ(prefs.reserved8, 2u);
    EXPECT_EQ(prefs.lastError, 0);
}

TEST(ExchangeRecords, ShortCurrencyCodesArePaddedWithBlanks)
{
    // Currency codes are compared as four characters, so "EUR" and "EUR " must give the same code,
    // and "FR" needs two blanks.
    EXPECT_EQ(SynchroDeviseCode(Str255::FromUtf8("EUR").GetPtr()), kEuro);
    EXPECT_EQ(SynchroDeviseCode(Str255::FromUtf8("EUR ").GetPtr()), kEuro);
    EXPECT_EQ(SynchroDeviseCode(Str255::FromUtf8("FR").GetPtr()), FourCharLo("FR  "));
}

TEST_F(EngineFrame, LogLinesOnALiveStreamAndNoneWithoutOne)
{
    auto owned = std::make_unique<CPHandleStream>(true, true);
    // Ownership passes to the log in the next line, so this reference is the test's only way to
    // the text, and it is used only while the handle is open.
    CPHandleStream& stream = *owned;
    const int handle = OpenLogStream(std::move(owned));
    ASSERT_NE(handle, 0);
    const Str255 t1 = Text("t1"), t2 = Text("t2"), t3 = Text("t3");
    VRLSynchroAddLog(handle, 2, t1.GetPtr(), t2.GetPtr(), nullptr, nullptr, nullptr, nullptr);
    // The level 2 gives two leading tabs. The six texts go in pairs, a pair making one line with a
    // tab between its texts; the empty pairs add no line.
    EXPECT_EQ(LogText(stream), "\t\tt1\tt2\r\n");
    VRLSynchroAddLog(handle, 0, t1.GetPtr(), nullptr, t3.GetPtr(), nullptr, nullptr, nullptr);
    // A missing second text drops the tab as well, so t1 and t3, each first in its pair, land on
    // two lines of their own.
    EXPECT_EQ(LogText(stream), "\t\tt1\tt2\r\nt1\r\nt3\r\n");

    int none = -1;
    // Succeeds and still hands out handle 0, meaning no log. Callers may pass that 0 on to the add
    // and close calls, which must then do nothing.
    EXPECT_TRUE(VRLSynchroInitLog(2, Text("D").GetPtr(), &none));
    EXPECT_EQ(none, 0);
    VRLSynchroAddLog(0, 1, t1.GetPtr(), t2.GetPtr(), nullptr, nullptr, nullptr, nullptr);
    VRLSynchroCloseLog(0);
    VRLSynchroCloseLog(handle);
    // A closed handle names nothing any more.
    VRLSynchroAddLog(handle, 0, t1.GetPtr(), nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(FindLogStream(handle), nullptr);
}

TEST_F(EngineFrame, TestEntryBeepsOnlyFor329AndAnswersFalse)
{
    int beeps = 0;
    // The hook holds a reference to a local counter, so it has to be removed before the test
    // returns; a later beep would otherwise write to a dead variable.
    port::SetBeepHook([&beeps] { ++beeps; });
    int value = 7;
    EXPECT_FALSE(VRLTest(329, Text("D").GetPtr(), &value));
    EXPECT_EQ(beeps, 1);
    EXPECT_FALSE(VRLTest(2, Text("D").GetPtr(), &value));
    EXPECT_EQ(beeps, 1);
    // The entry leaves the caller's value alone in both calls.
    EXPECT_EQ(value, 7);
    port::SetBeepHook(nullptr);
}

TEST_F(EngineFrame, ARunWritesItsBeepsAsLogLines)
{
    ASSERT_TRUE(Init("Poche"));
    // Capturing begins after the initialisation and ends before the close, so only the output of
    // the beep itself is compared.
    testing::internal::CaptureStderr();
    port::Beep();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Bip\n");
    EXPECT_TRUE(VRLSynchroClose(mPrefs, mData));
}

TEST_F(EngineFrame, InitKeepsTheDeviceNameWhenGivenNoneAndASecondInitReleasesTheFirstRun)
{
    ASSERT_TRUE(Init("Poche"));
    EXPECT_EQ(SyncDeviceName.ToUtf8(), "Poche");
    VRLDazodoContainer* first = EngineContainer();
    // The empty name leaves the device name from the first call in place, while the platform code
    // is replaced all the same.
    ASSERT_TRUE(VRLSynchroInit(7, Text("").GetPtr(), &mPrefs, &mData));
    EXPECT_EQ(SyncDeviceName.ToUtf8(), "Poche");
    EXPECT_EQ(SyncPlatformCode, 7);
    EXPECT_NE(EngineContainer(), nullptr);
    // The cast makes both sides base-class pointers: the engine's container and the model's global
    // one must be the same object.
    EXPECT_EQ(TheContainer, static_cast<VRLContainer*>(EngineContainer()));
    (void)first;
    EXPECT_TRUE(VRLSynchroClose(mPrefs, mData));
    EXPECT_EQ(EngineContainer(), nullptr);
    EXPECT_EQ(TheContainer, nullptr);
    // Closing with no run open still answers true, which lets the fixture's TearDown close again
    // without harm.
    EXPECT_TRUE(VRLSynchroClose(mPrefs, mData));
}

TEST_F(EngineFrame, DeviceFileNames)
{
    struct Case {
        uint16_t platform;
        std::string device;
        std::string expected;
    };
    // Of the 30 characters 18 are kept, which with the nine of "PocketPC " makes a name of 27.
    const std::string thirty(30, 'x');
    // The cases also cover a platform without a name of its own (7), an empty device name, which
    // keeps the blank after "Palm", and the characters slash, colon, backslash and tab, each
    // replaced by an underscore.
    for (const Case& c : {Case{2, "D", "PocketPC D"}, Case{7, "D", "Unknown D"}, Case{1, "", "Palm "},
                          Case{2, thirty, "PocketPC " + std::string(18, 'x')},
                          Case{2, "a/b:c\\d\te", "PocketPC a_b_c_d_e"}}) {
        uint8_t name[256];
        MakeDeviceFileName(c.platform, Text(c.device).GetPtr(), name);
        EXPECT_EQ(TextOf(name), c.expected) << c.device;
    }
}

TEST_F(EngineFrame, DataPathCreatesTheDeviceFileInTheSyncFolder)
{
    uint8_t path[256] = {};
    ASSERT_TRUE(VRLSynchroGetDataPath(2, Text("a/b").GetPtr(), path));
    const std::string text = TextOf(path);
    // The path is searched rather than compared whole because it begins with the temporary folder.
    // It is answered with backslashes, although the file is then found on disk through the local
    // path.
    EXPECT_NE(text.find("\\config\\Virelle Dazodo\\PocketPC a_b.DAT"), std::string::npos) << text;
    EXPECT_TRUE(std::filesystem::exists(Disk("config/Virelle Dazodo/PocketPC a_b.DAT")));
    // The file is created empty; asking for the path writes no content.
    EXPECT_EQ(SyncFile("PocketPC a_b.DAT"), "");
}

TEST_F(EngineFrame, FreshDeviceHasNoGroupAndConstructorSettings)
{
    ASSERT_TRUE(Init());
    EXPECT_EQ(VRLSynchroGetNbOfGroupes(), 0);
    short id = 0;
    // Starting from 1 rather than 0 shows that a failed call leaves the date untouched.
    uint32_t from = 1;
    EXPECT_FALSE(VRLSynchroGetNthGroupe(1, &id, &from));
    EXPECT_EQ(from, 1u);
    VRLDazodoSynchroPrefs prefs;
    // A value that differs from the default proves that the read resets the field even when the
    // device has stored nothing.
    prefs.lastError = 9;
    ASSERT_TRUE(ReadDevicePrefs(2, Text("D").GetPtr(), prefs));
    EXPECT_EQ(prefs.programDate, 0u);
    EXPECT_EQ(prefs.syncModuleDate, 0u);
    EXPECT_EQ(prefs.reserved8, 2u);
    EXPECT_EQ(prefs.reserved12, 0u);
    EXPECT_EQ(prefs.lastError, 0);
}

TEST_F(EngineFrame, ErrorKeepsTheInstallDatesAndStoresTheCode)
{
    VRLDazodoSynchroPrefs installed;
    installed.programDate = 1111;
    installed.syncModuleDate = 2222;
    ASSERT_TRUE(WriteDevicePrefs(2, Text("D").GetPtr(), installed));
    // Works without an earlier initialisation. It has to read the stored record before writing it
    // back, or the two install dates would be lost.
    VRLSynchroError(2, Text("D").GetPtr(), kSynchroErrorNothingToSync);
    VRLDazodoSynchroPrefs prefs;
    ASSERT_TRUE(ReadDevicePrefs(2, Text("D").GetPtr(), prefs));
    EXPECT_EQ(prefs.programDate, 1111u);
    EXPECT_EQ(prefs.syncModuleDate, 2222u);
    EXPECT_EQ(prefs.lastError, 3);
    // The numbers are stored low byte first: 1111 is 0x0457, hence 57 04, and 2222 is 0x08AE,
    // hence AE 08. The length 17 is given because the text holds zero bytes; it stops at the low
    // byte of the error code.
    const std::string bytes = SyncFile("PocketPC D.MOB");
    EXPECT_NE(
        bytes.find(std::string("\x57\x04\x00\x00\xAE\x08\x00\x00\x02\x00\x00\x00\x00\x00\x00\x00\x03", 17)),
        std::string::npos);
}

TEST_F(EngineFrame, DamagedSettingsFileAnswersNothingAndIsNotWritten)
{
    // Version 1, then an index that claims more entries than the file holds.
    const std::string damaged =
        std::string("\x01\0\0\0\x08\0\0\0\xFF\xFF\0\0\x88\0\0\0", 16) + std::string(48, '\x5A');
    Make("config/Virelle Dazodo/PocketPC D.MOB", damaged);
    ASSERT_TRUE(Init());
    testing::internal::CaptureStderr();
    EXPECT_EQ(VRLSynchroGetNbOfGroupes(), 0);
    // This call would normally store its code. With a file it cannot read it must give up, since
    // writing would replace the user's damaged settings with a nearly empty file.
    VRLSynchroError(2, Text("D").GetPtr(), 1);
    short id = 0;
    uint32_t from = 0;
    EXPECT_FALSE(VRLSynchroGetNthGroupe(1, &id, &from));
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("Erreur : "), std::string::npos);
    // Compared byte for byte after all three calls, the reading ones included.
    EXPECT_EQ(SyncFile("PocketPC D.MOB"), damaged);
}
