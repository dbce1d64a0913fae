/*
 * Runs a timer's tick from a QTimer, or from the counter of the ManualTimerClock that exists when
 * Start is called; a timer already running on a QTimer stays there. ManualTimers holds raw
 * pointers to the running manual timers, which Advance searches for the next one due. Stop takes a
 * timer off that list, and the destructor calls it, so the list keeps no pointer to a deleted
 * timer.
 */
#include "port/gui/TimerSource.h"

#include "port/gui/GuiApplication.h"

#include <QTimer>

#include <algorithm>
#include <vector>

namespace port::gui {

namespace {

ManualTimerClock* sClock = nullptr;
std::vector<Timer::Impl*>& ManualTimers()
{
    static std::vector<Timer::Impl*> timers;
    return timers;
}

} // namespace

struct Timer::Impl {
    std::unique_ptr<QTimer> qtTimer;
    std::function<void()> tick;
    int32_t period = 0;
    int64_t due = 0; // on the manual clock
    bool manual = false;

    void Unlist()
    {
        auto& timers = ManualTimers();
        timers.erase(std::remove(timers.begin(), timers.end(), this), timers.end());
        manual = false;
    }
    void Stop()
    {
        // A tick may stop its own timer: the timer is deleted once its signal has returned.
        if (qtTimer) {
            qtTimer->stop();
            qtTimer.release()->deleteLater();
        }
        Unlist();
        tick = nullptr;
    }
};

Timer::Timer() : mImpl(std::make_unique<Impl>()) {}

Timer::~Timer()
{
    mImpl->Stop();
}

void Timer::Start(int32_t milliseconds, std::function<void()> tick)
{
    mImpl->Stop();
    if (milliseconds <= 0 || !tick)
        return;
    mImpl->tick = std::move(tick);
    mImpl->period = milliseconds;
    if (sClock) {
        mImpl->manual = true;
        mImpl->due = sClock->Now() + milliseconds;
        ManualTimers().push_back(mImpl.get());
        return;
    }
    EnsureApplication();
    mImpl->qtTimer = std::make_unique<QTimer>();
    Impl* impl = mImpl.get();
    QObject::connect(impl->qtTimer.get(), &QTimer::timeout, [impl] {
        // The tick may stop or restart its own timer: it runs from a copy.
        const std::function<void()> tick = impl->tick;
        if (tick)
            tick();
    });
    mImpl->qtTimer->start(milliseconds);
}

void Timer::Stop()
{
    mImpl->Stop();
}

bool Timer::IsRunning() const
{
    return mImpl->qtTimer != nullptr || mImpl->manual;
}

ManualTimerClock::ManualTimerClock()
{
    sClock = this;
}

ManualTimerClock::~ManualTimerClock()
{
    // The timers outlive the clock, so they are marked stopped here and IsRunning turns false.
    for (Timer::Impl* timer : std::vector<Timer::Impl*>(ManualTimers())) {
        timer->manual = false;
        timer->tick = nullptr;
    }
    ManualTimers().clear();
    sClock = nullptr;
}

void ManualTimerClock::Advance(int32_t milliseconds)
{
    const int64_t end = mNow + std::max(0, milliseconds);
    for (;;) {
        Timer::Impl* next = nullptr;
        // Of two timers due at the same moment, the one listed first runs first.
        for (Timer::Impl* timer : ManualTimers())
            if (timer->due <= end && (!next || timer->due < next->due))
                next = timer;
        if (!next)
            break;
        mNow = next->due;
        // The next due time is set before the tick, so a tick that restarts its timer has the last
        // word. With a period of 1000, Advance(2500) from 0 ticks at 1000 and 2000, leaving due at
        // 3000 and the clock at 2500.
        next->due += next->period;
        const std::function<void()> tick = next->tick;
        if (tick)
            tick();
    }
    mNow = end;
}

} // namespace port::gui
