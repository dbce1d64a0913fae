#pragma once
// How a running script waits in the desktop program: WAIT runs a nested event loop (the windows
// keep repainting); after a second a small window offers "Annuler", which, like Escape, stops
// the script. A request to a server that has not answered after a second shows the same window,
// whose events run between the request's turns; "Annuler" or Escape stops the request.

#include "web/CPScriptWaitServices.h"

constexpr int32_t kScriptWaitTemplate = 970;

class VRLDesktopScriptWaitServices : public CPScriptWaitServices {
public:
    // False when the user cancelled during the wait: the run ends there.
    bool Wait(int32_t seconds) override;
    // The window, and so the cancel, exists only during a wait: never between two lines.
    bool IsCancelRequested() override { return false; }
    std::unique_ptr<CPTransferWait> BeginTransfer() override;
};
