#pragma once
// The Palm desktop's HotSync libraries as the handheld set-up calls them, emulated in-process
// over the HotSync folder of this machine (there is no HotSync on Linux). A library "loads" when
// its file is in the folder; the state lives in the folder as plain files:
//   "Users.txt"     the HotSync users, one a line (UTF-8)
//   "Conduits.ini"  the conduit registrations, a section per creator id
//   "Install\<user>\" the files queued for a user's device (the user's name made a file name)
//   "Status.log"    one line per HsSetAppStatus call
//   "Faults.txt"    "fail <call>" lines: that call answers -1
// Texts cross in Windows-1252, paths in the program's form; nothing else reads these files.

#include <cstdint>
#include <string>
#include <string_view>

namespace port::device {

class PalmDesktop {
public:
    // `folder`: the HotSync folder in program form, ending with '\' (or empty: the current folder).
    explicit PalmDesktop(std::string folder);

    // Whether the library file of that name is in the folder.
    static bool LibraryPresent(std::string_view folder, std::string_view library);

    // "UserData.dll"
    int16_t UmGetUserCount() const;
    // 0 and the user's id for index 0 to count - 1; -1 otherwise.
    int32_t UmGetUserID(int16_t index, uint32_t& userId) const;
    // The name into `buffer` (`length` in: its size; out: the name's length); answers the length,
    // -1 for an unknown user.
    int16_t UmGetUserName(uint32_t userId, char* buffer, int16_t& length) const;

    // "CondMgr.dll"
    // The HotSync program's path ("HotSync.exe" in the folder), zero-terminated; -1 when it does
    // not fit `size` (in: the buffer's size, out: the text's length).
    int32_t CmGetHotSyncExecPath(char* buffer, int32_t& size) const;
    // -1 when nothing is registered for the creator.
    int32_t CmRemoveConduitByCreatorID(std::string_view creator) const;
    // Registers the creator anew (its earlier values dropped).
    int32_t CmInstallCreator(std::string_view creator, int32_t type) const;
    // Each -1 when the creator is not registered.
    int32_t CmSetCreatorPriority(std::string_view creator, int32_t priority) const;
    int32_t CmSetCreatorName(std::string_view creator, std::string_view name) const;
    int32_t CmSetCreatorDirectory(std::string_view creator, std::string_view directory) const;
    int32_t CmSetCreatorRemote(std::string_view creator, std::string_view remote) const;
    int32_t CmSetCreatorFile(std::string_view creator, std::string_view file) const;

    // "InstAide.dll": queues a copy of the file for the user's device, or removes it; 0 or -1.
    int32_t PltInstallFile(std::string_view user, std::string_view path) const;
    int32_t PltRemoveInstallFile(std::string_view user, std::string_view path) const;

    // "HSAPI.dll"
    int32_t HsSetAppStatus(int32_t status, int32_t flags) const;

private:
    bool Fails(std::string_view call) const;
    int32_t SetCreatorValue(std::string_view call, std::string_view creator, std::string_view key,
                            std::string_view value) const;
    std::string QueuedPath(std::string_view user, std::string_view path) const;

    std::string mFolder;
};

} // namespace port::device
