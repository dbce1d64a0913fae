#pragma once
// What a running script asks of the program while it waits: the pause of WAIT, the wait for a
// server's answer and whether the user asked to stop the script. The desktop installs its own
// at start-up; without one a script waits by the clock, a request blocks until it ends and
// nothing is cancelled; tests install CPScriptedWaitServices.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// The wait for one web request's answer, from the request's start to its end.
class CPTransferWait {
public:
    virtual ~CPTransferWait() = default;
    // One turn of the wait, between two looks for the server's bytes; false once the user asked
    // to stop the request.
    virtual bool Turn() = 0;
};

class CPScriptWaitServices {
public:
    virtual ~CPScriptWaitServices() = default;

    // Pauses for that many seconds; false when the user cancelled the script meanwhile.
    virtual bool Wait(int32_t seconds) = 0;
    // True once the user asked to stop the running script.
    virtual bool IsCancelRequested() = 0;
    // The wait of a web request that starts; none: the request blocks until it ends.
    virtual std::unique_ptr<CPTransferWait> BeginTransfer() { return nullptr; }
};

// Not owned; none restores the headless default. Answers the services installed before.
CPScriptWaitServices* SetScriptWaitServices(CPScriptWaitServices* services);
CPScriptWaitServices& GetScriptWaitServices();

// Ends a cancelled run as an error that shows nothing (the user asked for it).
[[noreturn]] void ThrowScriptCancelled();

// The test double: records every wait, waits no time, and cancels on demand. Installs itself
// while it lives.
class CPScriptedWaitServices : public CPScriptWaitServices {
public:
    CPScriptedWaitServices();
    ~CPScriptedWaitServices() override;
    CPScriptedWaitServices(const CPScriptedWaitServices&) = delete;
    CPScriptedWaitServices& operator=(const CPScriptedWaitServices&) = delete;

    bool Wait(int32_t seconds) override;
    bool IsCancelRequested() override;
    // Each turn of a request's wait asks `stop`; true stops the request as the user's stop.
    std::unique_ptr<CPTransferWait> BeginTransfer() override;

    // The next wait answers that the user cancelled (and cancelling stays requested).
    void CancelDuringNextWait() { mCancelDuringWait = true; }
    // The n-th question from now on (1: the next) finds a cancel requested, and every later one;
    // a cancel requested before is withdrawn.
    void CancelAtCheck(int32_t n)
    {
        mChecksBeforeCancel = n;
        mCancelled = false;
    }

    // The requests from now on stop at the first turn `stop` answers true; none: never.
    void StopTransfersWhen(std::function<bool()> stop) { mStopTransfer = std::move(stop); }

    const std::vector<int32_t>& Waits() const { return mWaits; }
    int32_t Transfers() const { return mTransfers; }
    int32_t CancelChecks() const { return mChecks; }

private:
    std::vector<int32_t> mWaits;
    bool mCancelDuringWait = false;
    bool mCancelled = false;
    int32_t mChecksBeforeCancel = 0; // 0: never
    int32_t mChecks = 0;
    std::function<bool()> mStopTransfer;
    int32_t mTransfers = 0;
    CPScriptWaitServices* mPrevious;
};
