#pragma once
// The handheld set-up's side of ActiveSync: read from the desktop registry, never written. Its
// auto-start key tells that it is installed and which sync library it starts when a device
// connects; its partnerships name the Pocket PC devices; its application installer takes the
// handheld program's installation description.

#include "foundation/PStringFunctions.h"

#include <cstdint>

struct CPFileSpec;
class Str255;

inline constexpr const char* kAutoStartKey =
    "HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows CE Services\\AutoStartOnConnect";
inline constexpr const char* kPartnersKey = "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows CE Services\\Partners";
inline constexpr const char* kAppManagerKey =
    "HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\CEAPPMGR.EXE";
inline constexpr const char* kPartnerNameValue = "DisplayName";
// The auto-start entry of the desktop sync library.
inline constexpr const char* kAutoStartSyncValue = "OstrelVRLDazodo";

// Whether the auto-start key exists; the first answer is kept for the run.
bool IsActiveSyncInstalled();
// The file the auto-start value names, when it exists and is "<library name>.DLL" (case ignored).
bool FindPocketSyncModuleFile(ConstPStr valueName, ConstPStr libraryName, CPFileSpec& file);
bool IsPocketSyncModuleInstalled(ConstPStr valueName, ConstPStr libraryName);
// Partnership n (from 1) among the sub-keys that have a "DisplayName".
bool GetNthPocketPartner(int16_t n, Str255& name);
// Starts the application installer on the file; false when it is not registered, the path is
// too long for its quoted argument, or it could not be started. Nothing waits for it.
bool RunActiveSyncInstaller(const CPFileSpec& file);
// The sync module installs with the desktop program: true, nothing written.
bool InstallPocketSyncModule(ConstPStr valueName, const CPFileSpec& library);
