#pragma once
// The handheld set-up's side of the Palm desktop's HotSync manager: its users (each a Palm
// device), the conduit's registration and the files queued for a device's next HotSync. The
// libraries are loaded once per run from the folder of the registry's "HotSyncPath"; the other
// functions are called only after LoadHotSyncLibraries answered true.

#include "foundation/PStringFunctions.h"

#include <cstdint>

struct CPFileSpec;
class Str255;

// The HotSync program's registry value, and the folder that holds it.
inline constexpr const char* kHotSyncKey = "HKEY_CURRENT_USER\\Software\\U.S. Robotics\\Pilot Desktop\\Core";
inline constexpr const char* kHotSyncPathValue = "HotSyncPath";
// The conduit's registration.
inline constexpr const char* kPalmCreator = "VRLM";
inline constexpr int32_t kPalmConduitType = 0;
inline constexpr int32_t kPalmConduitPriority = 2;
inline constexpr const char* kPalmConduitDirectory = "VRLPocket";
inline constexpr const char* kPalmRemoteDatabase = "VrlDB";
inline constexpr const char* kPalmConduitFile = "data.vrl";

// Loads "UserData.dll", "CondMgr.dll", "InstAide.dll" and "HSAPI.dll" in that order from the
// HotSync folder; the first answer is kept for the run.
bool LoadHotSyncLibraries();
// The folder of "HotSyncPath" (cut after its last '\'); false when the value is not there.
bool GetHotSyncFolder(CPFileSpec& folder);
// HotSync user n (from 1).
bool GetNthPalmUserName(int16_t n, Str255& name);
// The library "<name>.DLL" beside the HotSync program, when it is there.
bool FindPalmConduitFile(ConstPStr libraryName, CPFileSpec& file);
bool IsPalmConduitInstalled(ConstPStr libraryName);
// Registers the conduit for "VRLM", puts the conduit library and its companions (null: none)
// into the HotSync folder, each replacing its older copy whole, and tells HotSync.
bool RegisterPalmConduit(const CPFileSpec& conduit, const CPFileSpec* companion1, const CPFileSpec* companion2);
// Queues the file for the user's device (any earlier copy removed first).
bool InstallPalmFile(ConstPStr userName, const CPFileSpec& file);
