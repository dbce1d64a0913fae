#pragma once
// The timers of the program's windows, all from one source: the event loop's clock, or, while
// a ManualTimerClock lives, a clock that a test moves forward, so that a two-second timer is
// checked without waiting two seconds.

#include <cstdint>
#include <functional>
#include <memory>

namespace port::gui {

// A timer that runs its tick every period until stopped; starting it again replaces the
// running one, so the period counts from the last start.
class Timer {
public:
    Timer();
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    void Start(int32_t milliseconds, std::function<void()> tick);
    void Stop();
    bool IsRunning() const;

    struct Impl;

private:
    std::unique_ptr<Impl> mImpl;
};

// While one lives, timers started meanwhile run only when Advance moves its clock past their
// time (in time order, each as often as its period fits); at its end they stop.
class ManualTimerClock {
public:
    ManualTimerClock();
    ~ManualTimerClock();
    ManualTimerClock(const ManualTimerClock&) = delete;
    ManualTimerClock& operator=(const ManualTimerClock&) = delete;

    void Advance(int32_t milliseconds);
    int64_t Now() const { return mNow; }

private:
    int64_t mNow = 0;
};

} // namespace port::gui
