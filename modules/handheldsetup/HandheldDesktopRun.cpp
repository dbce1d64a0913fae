/*
 * Holds one HandheldDesktopRun for the whole process, built on first use; a reset assigns a fresh
 * one over it, so references handed out earlier stay valid.
 */
#include "modules/handheldsetup/HandheldDesktopRun.h"

#include "port/device/PalmDesktop.h"

HandheldDesktopRun::HandheldDesktopRun() = default;
HandheldDesktopRun::~HandheldDesktopRun() = default;
HandheldDesktopRun& HandheldDesktopRun::operator=(HandheldDesktopRun&&) noexcept = default;

namespace {

HandheldDesktopRun& Run()
{
    static HandheldDesktopRun run;
    return run;
}

} // namespace

HandheldDesktopRun& TheHandheldDesktopRun()
{
    return Run();
}

void ResetHandheldDesktopRun()
{
    Run() = HandheldDesktopRun();
}
