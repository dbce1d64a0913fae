#pragma once
// One synchronisation run's link to the handheld: connect (link, data-file path, device name,
// save request, working copy), pull the data file into the working copy, merge it, push it back
// (to a temporary name on the device, renamed over the data file once whole), ask VRLPocket to
// reload and close the link. A run merges and pushes only a device file that was absent (the
// first run) or copied whole and accepted by the merge; a failed save on the device skips merge,
// push and reload. The destructor finishes a run that was not finished (reload sent, link
// closed), so an error raised on the way leaves the device as it was.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The platform code of a Pocket PC.
constexpr uint16_t kSyncPlatformPocketPC = 2;
// The device library and its export that pass the save and reload requests.
inline constexpr std::u16string_view kDeviceSyncLibrary = u"\\Windows\\VRLDazodoSyncDll.dll";
inline constexpr std::string_view kDeviceSaveLoadFunction = "VRLDazodoSaveLoadData";
constexpr uint32_t kSaveRequest = 0;
constexpr uint32_t kReloadRequest = 1;
constexpr uint32_t kDeviceWaitLimit = 15000;

// The run's trace for the host: one line per step and why a run stopped. A null sink drops it.
using SyncTraceSink = void (*)(const char* line);
void SetSyncTraceSink(SyncTraceSink sink);
void SyncTrace(std::string_view line);

class CSyncSession {
public:
    CSyncSession() = default;
    ~CSyncSession();
    CSyncSession(const CSyncSession&) = delete;
    CSyncSession& operator=(const CSyncSession&) = delete;

    void Connect();
    void PullDataFile();
    void Synchronise();
    void PushDataFile();
    void Finish();

    bool Connected() const { return mConnected; }
    // The device name as it names desktop files (separators, "..", ':' and control characters
    // replaced), Windows-1252.
    const std::string& DeviceName() const { return mDeviceName; }
    const std::string& WorkingCopyPath() const { return mWorkingCopy; }
    const std::u16string& DeviceDataPath() const { return mDeviceDataPath; }

private:
    bool ReadDeviceRegistry();

    bool mConnected = false;
    bool mLinkUp = false;
    bool mFinished = false;
    bool mSaveFailed = false;
    bool mPulled = false; // the working copy holds the device file, whole, or is empty (no file)
    bool mMerged = false; // the merge accepted the working copy and saved it
    int mErrorsAtStart = 0; // errors stored by the process before this run
    std::string mDeviceName;
    std::string mWorkingCopy; // program form
    std::u16string mDeviceDataPath;
    std::u16string mDeviceLibraryPath;
};

// Starts the link and waits at most `limitMs` for it: S_OK, the start's failure, or 0x800705B4
// when it did not come up; the link is closed on every failure.
int32_t WaitForDevice(uint32_t limitMs);
// One remote call of the save-and-reload export with `code`; VRLPocket's answer when it gave one.
std::optional<uint32_t> InvokeSaveLoadHelper(std::u16string_view libraryPath, uint32_t code);
// The engine's working copy of the device (program form); false when it names none.
bool GetDeviceDataPath(uint16_t platform, std::string_view deviceName, std::string& path);
// Stores `code` as the device's last error.
void ReportSyncError(uint16_t platform, std::string_view deviceName, int16_t code);
// The device name made safe for desktop file names.
std::string SafeDeviceName(std::string_view name);
