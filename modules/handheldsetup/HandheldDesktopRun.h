#pragma once
// What the handheld set-up learns once per run of the program from the desktop's sync software:
// whether the HotSync libraries loaded (and the emulated desktop they stand for) and whether
// ActiveSync is installed. Tests start a new run with ResetHandheldDesktopRun.

#include <memory>

namespace port::device {
class PalmDesktop;
}

struct HandheldDesktopRun {
    HandheldDesktopRun();
    ~HandheldDesktopRun();
    HandheldDesktopRun& operator=(HandheldDesktopRun&&) noexcept;

    bool hotSyncTried = false;
    bool hotSyncLoaded = false;
    // The HotSync libraries' functions; null until they loaded.
    std::unique_ptr<port::device::PalmDesktop> palm;
    bool activeSyncTried = false;
    bool activeSyncInstalled = false;
};

HandheldDesktopRun& TheHandheldDesktopRun();
void ResetHandheldDesktopRun();
