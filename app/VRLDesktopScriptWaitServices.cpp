#include "app/VRLDesktopScriptWaitServices.h"

#include "foundation/SystemUtilities.h"
#include "port/gui/TimerSource.h"
#include "ui/dialogs/CPDialog.h"

#include <memory>

namespace {

constexpr int32_t kTickHit = -1; // the timer's turn of the wait, never a control
constexpr int32_t kTickMilliseconds = 100;
constexpr uint32_t kTicksPerSecond = 60;
constexpr uint32_t kShowAfterTicks = kTicksPerSecond; // the window appears after a second
// The window's events run this long between two looks of a request for the server's bytes.
constexpr int32_t kTransferTurnMilliseconds = 20;

// A request's wait: for its first second the request alone runs (most answer sooner, and nothing
// is shown); then the window shows and its events run between the request's turns.
class DesktopTransferWait : public CPTransferWait {
public:
    bool Turn() override
    {
        if (!mWindow) {
            if (TicksSince(mStart) < kShowAfterTicks)
                return true;
            mWindow = std::make_unique<CPDialog>(kScriptWaitTemplate, nullptr, nullptr, 0, CPDialog::kCancelId);
            CPDialog* window = mWindow.get();
            mTimer.Start(kTransferTurnMilliseconds, [window] { window->SetItemHit(kTickHit); });
            mWindow->Show();
        }
        return mWindow->WaitItemHit() != CPDialog::kCancelId;
    }

private:
    const int32_t mStart = GetTicks();
    std::unique_ptr<CPDialog> mWindow;
    port::gui::Timer mTimer;
};

} // namespace

std::unique_ptr<CPTransferWait> VRLDesktopScriptWaitServices::BeginTransfer()
{
    return std::make_unique<DesktopTransferWait>();
}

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
