/*
 * Reads the HotSync folder from the registry, loads the Palm desktop's libraries from it once, and
 * passes user, conduit and install requests through them. The loaded PalmDesktop belongs to
 * TheHandheldDesktopRun and is reached through Palm(), which is null until loading got that far;
 * the functions that need it then answer false. Two folders are in play: the one cut from the
 * registry value, where the libraries are looked for, and the one the conduit manager names, where
 * conduit files are looked up and copied.
 */
#include "modules/handheldsetup/PalmHotSyncFunctions.h"

#include "foundation/CPFileSpec.h"
#include "foundation/FileFunctions.h"
#include "foundation/Str255.h"
#include "modules/handheldsetup/HandheldDesktopRun.h"
#include "port/device/PalmDesktop.h"
#include "port/sys/Files.h"
#include "port/sys/ProfileStore.h"
#include "port/sys/TextEncoding.h"

#include <cstring>
#include <optional>
#include <string>

namespace {

constexpr size_t kHotSyncPathMax = 254;
constexpr int32_t kExecPathSize = 260;
constexpr FourCharCode kLibraryType = FourCharLo(".DLL");
constexpr const char* kHotSyncLibraries[] = {"UserData.dll", "CondMgr.dll", "InstAide.dll", "HSAPI.dll"};

// "HotSyncPath" cut after its last '\' (Windows-1252); none when the value is missing or longer
// than its buffer.
std::optional<std::string> ReadHotSyncFolderText()
{
    const std::optional<std::string> value = port::DesktopRegistry().GetString(kHotSyncKey, kHotSyncPathValue);
    if (!value)
        return std::nullopt;
    // The length is tested after the conversion, so it counts Windows-1252 bytes: an accented
    // letter is one, not the two it takes in UTF-8.
    std::string path = port::Utf8ToWin1252(*value);
    if (path.size() > kHotSyncPathMax)
        return std::nullopt;
    const size_t slash = path.find_last_of('\\');
    // "C:\Palm\HotSync.exe" has its last backslash at index 7 and is cut to the 8 characters
    // "C:\Palm\". A value without a backslash becomes an empty text, which still counts as found.
    path.resize(slash == std::string::npos ? 0 : slash + 1);
    return path;
}

port::device::PalmDesktop* Palm()
{
    return TheHandheldDesktopRun().palm.get();
}

// The folder of the HotSync program, as the conduit manager names it.
bool GetHotSyncProgramFolder(CPFileSpec& folder)
{
    // The buffer is one byte longer than the size announced, so a path that fills all 260 bytes
    // still ends in a zero.
    char path[kExecPathSize + 1] = {};
    int32_t size = kExecPathSize;
    if (Palm() == nullptr || Palm()->CmGetHotSyncExecPath(path, size) < 0)
        return false;
    CPFileSpec program;
    return MakeFileSpecFromPath(Str255::FromBytes(path).GetPtr(), program) && FolderSpecOf(program, folder);
}

std::string NameWithType(const CPFileSpec& file)
{
    std::string name(PStringView(file.name));
    // The type is the extension with its dot, copied as four raw bytes, so no separator is added
    // between name and type.
    char type[4];
    std::memcpy(type, &file.type, sizeof type);
    name.append(type, sizeof type);
    return name.substr(0, kPStringMax);
}

std::string HotSyncPathOf(const CPFileSpec& file)
{
    return std::string(Str255::FromFileSpec(file).View());
}

// Puts the file into the folder under its own name, replacing an older copy whole: a copy that
// fails keeps the older one.
bool ReplaceInFolder(const CPFileSpec& file, const CPFileSpec& folder)
{
    // The source is read whole into memory before the target is touched, so an unreadable source
    // leaves the folder as it was.
    std::string data;
    if (port::ReadFileContents(HotSyncPathOf(file), data) != port::kErrorNone)
        return false;
    const std::string target = std::string(PStringView(folder.folder)) + NameWithType(file);
    return port::ReplaceFileContents(target, data) == port::kErrorNone;
}

} // namespace

bool LoadHotSyncLibraries()
{
    HandheldDesktopRun& run = TheHandheldDesktopRun();
    if (run.hotSyncTried)
        return run.hotSyncLoaded;
    // Set before the checks below, so a failure is remembered as well: later calls answer false
    // without looking at the registry or the disk again.
    run.hotSyncTried = true;
    const std::optional<std::string> folder = ReadHotSyncFolderText();
    if (!folder)
        return false;
    for (const char* library : kHotSyncLibraries)
        if (!port::device::PalmDesktop::LibraryPresent(*folder, library))
            return false;
    run.palm = std::make_unique<port::device::PalmDesktop>(*folder);
    CPFileSpec spec;
    run.hotSyncLoaded = GetHotSyncFolder(spec);
    return run.hotSyncLoaded;
}

bool GetHotSyncFolder(CPFileSpec& folder)
{
    const std::optional<std::string> text = ReadHotSyncFolderText();
    if (!text)
        return false;
    MakeFileSpecFromPath(Str255::FromBytes(*text).GetPtr(), folder);
    return true;
}

bool GetNthPalmUserName(int16_t n, Str255& name)
{
    port::device::PalmDesktop* palm = Palm();
    // Callers count from 1 and the user manager from 0. A number past the last user answers false,
    // which lets a caller loop until the first false.
    if (palm == nullptr || n <= 0 || n > palm->UmGetUserCount())
        return false;
    uint32_t userId = 0;
    if (palm->UmGetUserID(int16_t(n - 1), userId) != 0)
        return false;
    char text[kPStringMax + 1] = {};
    // Goes in as the room in the buffer and is read after the call as the name's length.
    int16_t length = kPStringMax;
    if (palm->UmGetUserName(userId, text, length) <= 0)
        return false;
    name = Str255::FromBytes(std::string_view(text, uint8_t(length)));
    return true;
}

bool FindPalmConduitFile(ConstPStr libraryName, CPFileSpec& file)
{
    CPFileSpec folder;
    return GetHotSyncProgramFolder(folder) && MakeFileSpecInFolder(folder, libraryName, file, kLibraryType);
}

bool IsPalmConduitInstalled(ConstPStr libraryName)
{
    CPFileSpec file;
    return FindPalmConduitFile(libraryName, file);
}

bool RegisterPalmConduit(const CPFileSpec& conduit, const CPFileSpec* companion1, const CPFileSpec* companion2)
{
    port::device::PalmDesktop* palm = Palm();
    if (palm == nullptr)
        return false;
    const std::string conduitName = NameWithType(conduit);
    // The answer is not looked at: a first registration finds nothing to remove and must still go
    // on.
    palm->CmRemoveConduitByCreatorID(kPalmCreator);
    // The creator has to exist before its properties can be set, so CmInstallCreator comes first;
    // the chain stops at the first negative answer.
    if (palm->CmInstallCreator(kPalmCreator, kPalmConduitType) < 0 ||
        palm->CmSetCreatorPriority(kPalmCreator, kPalmConduitPriority) < 0 ||
        palm->CmSetCreatorName(kPalmCreator, conduitName) < 0 ||
        palm->CmSetCreatorDirectory(kPalmCreator, kPalmConduitDirectory) < 0 ||
        palm->CmSetCreatorRemote(kPalmCreator, kPalmRemoteDatabase) < 0 ||
        palm->CmSetCreatorFile(kPalmCreator, kPalmConduitFile) < 0)
        return false;
    CPFileSpec folder;
    if (!GetHotSyncProgramFolder(folder))
        return false;
    // The companions go in before the conduit, so a new conduit library is put in place only once
    // the files passed with it are there.
    for (const CPFileSpec* companion : {companion1, companion2})
        if (companion != nullptr && !ReplaceInFolder(*companion, folder))
            return false;
    if (!ReplaceInFolder(conduit, folder))
        return false;
    // HotSync is told last, when the registration and the file copies have all succeeded.
    return palm->HsSetAppStatus(2, 0) >= 0;
}

bool InstallPalmFile(ConstPStr userName, const CPFileSpec& file)
{
    port::device::PalmDesktop* palm = Palm();
    if (palm == nullptr)
        return false;
    const std::string user(PStringView(userName));
    const std::string path = HotSyncPathOf(file);
    // Only the queueing below decides the answer; a file that was not queued before is no failure.
    palm->PltRemoveInstallFile(user, path);
    return palm->PltInstallFile(user, path) == 0;
}
