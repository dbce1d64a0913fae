#pragma once
// The desktop's remote link to the handheld, emulated over the device folder: the link comes up
// or not (the "Link" file of the device folder: "down" keeps it down), the device registry is
// the "Registry.ini" file of the folder, the device's file system is the folder itself (root
// "\", names matched whatever their case, "." and ".." components and drive letters refused),
// and a remote call loads the device library named by its device path and calls one of its
// functions. Only one link at a time, as on the desktop; every call is synchronous.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace port::device {

constexpr uint32_t kHkeyCurrentUser = 0x80000001;
constexpr uint32_t kHkeyLocalMachine = 0x80000002;

constexpr uint32_t kRapiErrorFileNotFound = 2;
constexpr uint32_t kRapiErrorPathNotFound = 3;
constexpr uint32_t kRapiErrorAccessDenied = 5;
constexpr uint32_t kRapiErrorInvalidHandle = 6;
constexpr uint32_t kRapiErrorNotConnected = 55;
constexpr uint32_t kRapiErrorInvalidName = 123;
constexpr uint32_t kRapiErrorProcNotFound = 127;
constexpr uint32_t kRapiErrorMoreData = 234;
constexpr int32_t kRapiTimeout = int32_t(0x800705B4);

constexpr uint32_t kRapiRead = 0x80000000;
constexpr uint32_t kRapiWrite = 0x40000000;
constexpr uint32_t kRapiCreateAlways = 2;
constexpr uint32_t kRapiOpenExisting = 3;
using RapiFile = int32_t;
constexpr RapiFile kRapiInvalidFile = -1;

// The OS path of a device path under the device folder, each existing component matched whatever
// its case; nullopt for a relative path, a drive letter, a "." or ".." component or a control
// character.
std::optional<std::string> DeviceSystemPath(std::u16string_view devicePath);

// The link's start record; `event` is signalled when the link is up.
struct RapiInit {
    uint32_t cbSize = 12;
    bool signalled = false;
    int32_t hrRapiInit = 0;
};
// Starts the link (a failure answer when one is already up or cbSize is not 12).
int32_t CeRapiInitEx(RapiInit& init);
// Waits for the record's event at most `limitMs` on the link's clock (a link that stays down
// times out at once: the clock is the emulation's): 0 signalled, 258 timed out.
uint32_t WaitForRapiEvent(const RapiInit& init, uint32_t limitMs);
// Closes the link and every file and key left open (0; 0x8007048F when no link is up).
int32_t CeRapiUninit();
bool RapiLinkUp();

// Registry string values: read as UTF-16LE with a terminator into the caller's buffer;
// kRapiErrorMoreData (with the needed size) when it does not fit.
uint32_t CeRegOpenKeyEx(uint32_t hive, std::u16string_view subKey, uint32_t& key);
uint32_t CeRegQueryValueEx(uint32_t key, std::u16string_view name, uint32_t* type, uint8_t* data,
                           uint32_t* size);
uint32_t CeRegCloseKey(uint32_t key);

// Files of the device.
RapiFile CeCreateFile(std::u16string_view path, uint32_t access, uint32_t share, uint32_t disposition);
bool CeReadFile(RapiFile file, void* bytes, uint32_t count, uint32_t& done);
bool CeWriteFile(RapiFile file, const void* bytes, uint32_t count, uint32_t& done);
// Makes the written bytes durable on the device.
bool CeFlushFileBuffers(RapiFile file);
bool CeCloseHandle(RapiFile file);
bool CeDeleteFile(std::u16string_view path);
// The device-side rename: replaces `to` at once (the device holds the old or the new file).
bool CeMoveFileReplace(std::u16string_view from, std::u16string_view to);
uint32_t CeGetLastError();

// Calls `function` of the device library at `dllPath` with the device's remote-call form:
// int32_t (uint32_t cbInput, uint8_t* input, uint32_t* cbOutput, uint8_t** output, void* stream).
// The output, when the function gives one, is copied into `output` and freed. Answers the
// function's answer, or an HRESULT of the load failure.
int32_t CeRapiInvoke(std::u16string_view dllPath, std::string_view function, std::string_view input,
                     std::string* output);

// The device registry, for the set-up and the tests (UTF-8 texts; keys matched whatever their
// case). Each answers a port/sys error number.
uint32_t SetDeviceRegistryString(uint32_t hive, std::string_view key, std::string_view name,
                                 std::string_view value);
uint32_t DeleteDeviceRegistryValue(uint32_t hive, std::string_view key, std::string_view name);
std::optional<std::string> GetDeviceRegistryString(uint32_t hive, std::string_view key,
                                                   std::string_view name);

// The link state kept in the device folder.
uint32_t SetDeviceLinkUp(bool up);

// A test's fault knob: with VIRELLE_DEVICE_KILL_AT=n the process kills itself at the n-th
// counted point (device-file writes and renames, and the points other code counts).
void CountFaultPoint();

} // namespace port::device
