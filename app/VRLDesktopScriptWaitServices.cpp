#include "app/VRLDesktopScriptWaitServices.h"

#include "foundation/SystemUtilities.h"
#include "port/gui/TimerSource.h"
#include "ui/dialogs/CPDialog.h"

namespace {

constexpr int32_t kTickHit = -1; // the timer's turn of the wait, never a control
constexpr int32_t kTickMilliseconds = 100;
constexpr uint32_t kTicksPerSecond = 60;
constexpr uint32_t kShowAfterTicks = kTicksPerSecond; // the window appears after a second

} // namespace

bool VRLDesktopScriptWaitServices::Wait(int32_t seconds)
{
    if (seconds <= 0)
        return true;
    const int32_t start = GetTicks();
    const uint32_t duration = uint32_t(seconds) * kTicksPerSecond;
    CPDialog window(kScriptWaitTemplate, nullptr, nullptr, 0, CPDialog::kCancelId);
    port::gui::Timer timer;
    timer.Start(kTickMilliseconds, [&window] { window.SetItemHit(kTickHit); });
    bool shown = false;
    for (;;) {
        if (window.WaitItemHit() == CPDialog::kCancelId)
            return false;
        const uint32_t elapsed = TicksSince(start);
        if (elapsed >= duration)
            return true;
        if (!shown && elapsed >= kShowAfterTicks) {
            window.Show();
            shown = true;
        }
    }
}
