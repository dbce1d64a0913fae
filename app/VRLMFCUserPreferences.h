#pragma once
// The group document of the desktop program: the storage layer's group, made the active group
// as soon as it is built. Its window layer (module openers, commands) comes with the group's
// windows.

#include "platform/win/VRLWinUserPreferences.h"

class VRLMFCUserPreferences : public VRLWinUserPreferences {
public:
    VRLMFCUserPreferences(VRLGlobalPreferences* settings, const CPFileSpec& file);
};
