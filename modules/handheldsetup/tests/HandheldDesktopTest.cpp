// The set-up's view of the desktop's sync software: the HotSync users, the Palm conduit's
// registration and queued files over the emulated HotSync folder, and ActiveSync's registry
// entries and application installer as the emulated device's host writes them.

#include "modules/handheldsetup/ActiveSyncFunctions.h"
#include "modules/handheldsetup/tests/HandheldDesktopFixture.h"

using HandheldDesktop = HandheldDesktopFixture;

// The registry value is the full path of the HotSync program, and the folder is what stands up to
// and including its last backslash: "\P\HotSync.exe" gives "\P\". A bare "HotSync.exe" has no
// backslash, so the call still succeeds and gives an empty folder.
TEST_F(HandheldDesktop, TheHotSyncFolderIsItsPathCutAfterTheLastBackslash)
{
    struct Case {
        const char* path;
        const char* folder;
    };
    for (const Case& c : {Case{"\\P\\HotSync.exe", "\\P\\"}, Case{"HotSync.exe", ""}}) {
        SetHotSyncPath(c.path);
        CPFileSpec folder;
        ASSERT_TRUE(GetHotSyncFolder(folder)) << c.path;
        EXPECT_EQ(PStringView(folder.folder), c.folder) << c.path;
    }
    // A value of 255 characters is refused outright, so a caller has to test the result before it
    // uses the folder.
    port::DesktopRegistry().SetString(kHotSyncKey, kHotSyncPathValue, std::string(255, 'x'));
    CPFileSpec folder;
    EXPECT_FALSE(GetHotSyncFolder(folder));
}

// The outcome of the first load is remembered for the whole run, a failure as much as a success.
// Putting the library back therefore changes nothing until ResetHandheldDesktopRun forgets the
// outcome, which is why the fixture resets before and after each test.
TEST_F(HandheldDesktop, AMissingLibraryKeepsHotSyncAbsentForTheRun)
{
    MakeHotSync({"Anne"}, "HSAPI.dll");
    EXPECT_FALSE(LoadHotSyncLibraries());
    Make("palm/HSAPI.dll");
    EXPECT_FALSE(LoadHotSyncLibraries());
    ResetHandheldDesktopRun();
    EXPECT_TRUE(LoadHotSyncLibraries());
}

TEST_F(HandheldDesktop, HotSyncUsersAreCountedFromOne)
{
    MakeHotSync({"Anne", "Bruno", "Céline"});
    ASSERT_TRUE(LoadHotSyncLibraries());
    Str255 name;
    EXPECT_FALSE(GetNthPalmUserName(0, name));
    for (int16_t n = 1; n <= 3; ++n)
        ASSERT_TRUE(GetNthPalmUserName(n, name)) << n;
    // The loop leaves the name of its last pass in `name`, so this looks at user 3. The accent
    // also shows that the UTF-8 line of the users' file arrives in the program's own character
    // set.
    EXPECT_EQ(name, Str255::FromUtf8("Céline"));
    EXPECT_FALSE(GetNthPalmUserName(4, name));
    // User 1 was found a moment ago, so the refusal below comes from the failing library call and
    // not from the number.
    Fail("UmGetUserID");
    EXPECT_FALSE(GetNthPalmUserName(1, name));
}

// Follows one registration through its effects: the conduit's entries, the copies of the conduit
// and its companion beside HotSync, then the status call. It is done three times on the same
// folder, so each part starts from what the one before left.
TEST_F(HandheldDesktop, RegisteringTheConduitRecordsItCopiesItsFilesAndTellsHotSync)
{
    MakeHotSync({"Anne"});
    ASSERT_TRUE(LoadHotSyncLibraries());
    Make("program/VRLDazodoCond.DLL", "conduit 1");
    Make("program/VRLDazodo.DLL", "engine 1");
    const CPFileSpec conduit = Spec("program/VRLDazodoCond.DLL");
    const CPFileSpec engine = Spec("program/VRLDazodo.DLL");
    // The conduit is asked for by its name without the extension, while the entry written below
    // holds the full file name.
    EXPECT_FALSE(IsPalmConduitInstalled(Str255::FromUtf8("VRLDazodoCond").GetPtr()));

    // Nothing registered yet: the removal fails and the registration goes on as a repeat.
    ASSERT_TRUE(RegisterPalmConduit(conduit, &engine, nullptr));
    EXPECT_EQ(Contents("palm/Conduits.ini"), "[VRLM]\ntype=0\npriority=2\nname=VRLDazodoCond.DLL\n"
                                             "directory=VRLPocket\nremote=VrlDB\nfile=data.vrl\n");
    EXPECT_EQ(Contents("palm/VRLDazodoCond.DLL"), "conduit 1");
    EXPECT_EQ(Contents("palm/VRLDazodo.DLL"), "engine 1");
    EXPECT_EQ(Contents("palm/Status.log"), "HsSetAppStatus 2 0\n");
    EXPECT_TRUE(IsPalmConduitInstalled(Str255::FromUtf8("VRLDazodoCond").GetPtr()));

    // Again with newer files: each copy replaced.
    Make("program/VRLDazodoCond.DLL", "conduit 2");
    Make("program/VRLDazodo.DLL", "engine 2");
    ASSERT_TRUE(RegisterPalmConduit(conduit, &engine, nullptr));
    EXPECT_EQ(Contents("palm/VRLDazodoCond.DLL"), "conduit 2");
    EXPECT_EQ(Contents("palm/VRLDazodo.DLL"), "engine 2");

    // A companion that cannot be copied fails the registration and keeps the older copy.
    std::filesystem::remove(Disk("program/VRLDazodo.DLL"));
    // The conduit's own file is still there, so the missing companion alone makes this fail. A
    // false result thus does not mean that nothing was touched, as the next test shows for the
    // entries too.
    EXPECT_FALSE(RegisterPalmConduit(conduit, &engine, nullptr));
    EXPECT_EQ(Contents("palm/VRLDazodo.DLL"), "engine 2");
}

// The calls are made in a fixed order with no undoing. Type and priority are written before the
// name, so a failure at the name leaves just these two lines in the section. The copy of the file
// and the message to HotSync come later and are not reached.
TEST_F(HandheldDesktop, AFailingConduitCallStopsTheRegistrationAndKeepsWhatWasDone)
{
    MakeHotSync({"Anne"});
    ASSERT_TRUE(LoadHotSyncLibraries());
    Make("program/VRLDazodoCond.DLL", "conduit");
    Fail("CmSetCreatorName");
    EXPECT_FALSE(RegisterPalmConduit(Spec("program/VRLDazodoCond.DLL"), nullptr, nullptr));
    EXPECT_EQ(Contents("palm/Conduits.ini"), "[VRLM]\ntype=0\npriority=2\n");
    EXPECT_FALSE(std::filesystem::exists(Disk("palm/VRLDazodoCond.DLL")));
    EXPECT_FALSE(std::filesystem::exists(Disk("palm/Status.log")));
}

TEST_F(HandheldDesktop, AFileIsQueuedForTheUserAndARefusedQueueLeavesItUnqueued)
{
    MakeHotSync({"Anne"});
    ASSERT_TRUE(LoadHotSyncLibraries());
    Make("program/VRLDazodo.PRC", "program");
    const Str255 anne = Str255::FromUtf8("Anne");
    ASSERT_TRUE(InstallPalmFile(anne.GetPtr(), Spec("program/VRLDazodo.PRC")));
    EXPECT_EQ(Contents("palm/Install/Anne/VRLDazodo.PRC"), "program");
    // Bruno is not among the users of the HotSync folder, so there is no queue to put the file in.
    EXPECT_FALSE(InstallPalmFile(Str255::FromUtf8("Bruno").GetPtr(), Spec("program/VRLDazodo.PRC")));
    Fail("PltInstallFile");
    EXPECT_FALSE(InstallPalmFile(anne.GetPtr(), Spec("program/VRLDazodo.PRC")));
    // The copy queued for Anne by the first call is gone as well: after a refused call no file of
    // that name is left waiting in her folder.
    EXPECT_FALSE(std::filesystem::exists(Disk("palm/Install/Anne/VRLDazodo.PRC")));
}

// The first question settles the answer for the run. Creating the key afterwards is noticed once
// the run is reset, as with the HotSync libraries.
TEST_F(HandheldDesktop, WithoutTheAutoStartKeyActiveSyncIsAbsentForTheRun)
{
    const Str255 value = Str255::FromUtf8(kAutoStartSyncValue);
    const Str255 library = Str255::FromUtf8("VRLDazodo");
    CPFileSpec file;
    EXPECT_FALSE(IsActiveSyncInstalled());
    EXPECT_FALSE(FindPocketSyncModuleFile(value.GetPtr(), library.GetPtr(), file));
    port::DesktopRegistry().CreateKey(kAutoStartKey);
    EXPECT_FALSE(IsActiveSyncInstalled());
    ResetHandheldDesktopRun();
    EXPECT_TRUE(IsActiveSyncInstalled());
}

// The value is taken as a plain path. A lower-case file name is accepted for "VRLDazodo", while an
// existing ".exe", a path to no file and a path in quotes are refused.
TEST_F(HandheldDesktop, TheSyncModuleIsTheExistingLibraryTheAutoStartValueNames)
{
    const Str255 value = Str255::FromUtf8(kAutoStartSyncValue);
    const Str255 library = Str255::FromUtf8("VRLDazodo");
    Make("any/vrldazodo.dll");
    Make("any/VRLDazodo.exe");
    struct Case {
        std::string path;
        bool found;
    };
    const std::string folder = ProgramPath(Disk("any")) + "\\";
    // Built to be exactly 251 characters long: with a folder of 40, 207 letters and the 4 of
    // ".dll" are added. The folder itself may have at most 247, or the unsigned subtraction wraps
    // round.
    const std::string longPath = folder + std::string(251 - folder.size() - 4, 'x') + ".dll";
    // The file is really created, so its refusal cannot be put down to a missing file.
    Make("any/" + longPath.substr(folder.size()));
    for (const Case& c : {Case{folder + "vrldazodo.dll", true}, Case{folder + "VRLDazodo.exe", false},
                          Case{folder + "missing.dll", false}, Case{"\"" + folder + "vrldazodo.dll\"", false},
                          Case{longPath, false}}) {
        port::DesktopRegistry().SetString(kAutoStartKey, kAutoStartSyncValue, c.path);
        CPFileSpec file;
        EXPECT_EQ(FindPocketSyncModuleFile(value.GetPtr(), library.GetPtr(), file), c.found) << c.path;
        EXPECT_EQ(IsPocketSyncModuleInstalled(value.GetPtr(), library.GetPtr()), c.found) << c.path;
    }
}

// The number counts named partnerships, not keys. Key A has a value but no name, so number 1 is B
// and number 2 is C. Zero and numbers past the end are refused.
TEST_F(HandheldDesktop, PartnershipsWithoutANameArePassedOver)
{
    port::ProfileStore registry = port::DesktopRegistry();
    registry.SetString(std::string(kPartnersKey) + "\\A", "Other", "x");
    registry.SetString(std::string(kPartnersKey) + "\\B", kPartnerNameValue, "Bruno");
    registry.SetString(std::string(kPartnersKey) + "\\C", kPartnerNameValue, "Céline");
    Str255 name;
    ASSERT_TRUE(GetNthPocketPartner(1, name));
    EXPECT_EQ(name, Str255::FromUtf8("Bruno"));
    ASSERT_TRUE(GetNthPocketPartner(2, name));
    EXPECT_EQ(name, Str255::FromUtf8("Céline"));
    EXPECT_FALSE(GetNthPocketPartner(3, name));
    EXPECT_FALSE(GetNthPocketPartner(0, name));
}

// Installing the same device twice must leave one partnership, the second install adding just the
// start entry. The host is given a path with slashes and enters it with backslashes, the form the
// program reads.
TEST_F(HandheldDesktop, TheHostEntersTheDeviceOnTheDesktopOnce)
{
    InstallDevice("Poche");
    InstallDevice("Poche", "--autostart '" + Disk("lib/VRLDazodo.DLL").string() + "'");
    ResetHandheldDesktopRun();
    EXPECT_TRUE(IsActiveSyncInstalled());
    Str255 name;
    ASSERT_TRUE(GetNthPocketPartner(1, name));
    EXPECT_EQ(name, Str255::FromUtf8("Poche"));
    EXPECT_FALSE(GetNthPocketPartner(2, name));
    EXPECT_TRUE(port::DesktopRegistry().GetString(kAppManagerKey, "").has_value());
    EXPECT_EQ(port::DesktopRegistry().GetString(kAutoStartKey, kAutoStartSyncValue),
              ProgramPath(Disk("lib/VRLDazodo.DLL")));
}

TEST_F(HandheldDesktop, TheInstallerGetsTheDescriptionAsOneArgument)
{
    Make("program/VRLDazodo.INI", "[CEAppManager]\n");
    const CPFileSpec ini = Spec("program/VRLDazodo.INI");
    EXPECT_FALSE(RunActiveSyncInstaller(ini)); // no installer registered
    InstallDevice("Poche");
    ASSERT_TRUE(RunActiveSyncInstaller(ini));
    WaitForInstallerRuns(1);
    EXPECT_EQ(Contents("device/fs/Program Files/VRLPocket/VRLDazodo.INI"), "[CEAppManager]\n");
    EXPECT_EQ(Contents("device/AppManager.log"), Disk("program/VRLDazodo.INI").string() + "\n");

    // The quoted argument holds 255 characters: a path of 253 passes, 254 does not.
    const std::string base = ProgramPath(Disk("program")) + "\\";
    // Two quotes are added to the path: 253 + 2 = 255 still fits, 254 + 2 = 256 does not. The
    // files are not created, as starting the installer does not depend on them.
    for (const auto& [length, started] : {std::pair{253, true}, std::pair{254, false}}) {
        CPFileSpec spec;
        const std::string path = base + std::string(size_t(length) - base.size() - 4, 'y') + ".INI";
        MakeFileSpecFromPath(Str255::FromBytes(path).GetPtr(), spec);
        EXPECT_EQ(RunActiveSyncInstaller(spec), started) << length;
    }
    // Two runs are expected, the real description and the path of 253 characters; the refused one
    // adds no line. Waiting here also lets the separate process end before the registry file is
    // compared and the folder removed.
    WaitForInstallerRuns(2);
    const std::string before = Contents("config/Virelle/Registry.profile");
    // Success here does not mean that an entry was written: the registry file stays the same to
    // the byte. Whether the module is registered has to be asked separately.
    EXPECT_TRUE(InstallPocketSyncModule(Str255::FromUtf8(kAutoStartSyncValue).GetPtr(), ini));
    EXPECT_EQ(Contents("config/Virelle/Registry.profile"), before);
}
