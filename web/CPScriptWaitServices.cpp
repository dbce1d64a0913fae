#include "web/CPScriptWaitServices.h"

#include "foundation/CPException.h"
#include "web/ServiceSlot.h"

#include <chrono>
#include <thread>

namespace {

class HeadlessWaitServices : public CPScriptWaitServices {
public:
    bool Wait(int32_t seconds) override
    {
        if (seconds > 0)
            std::this_thread::sleep_for(std::chrono::seconds(seconds));
        return true;
    }
    bool IsCancelRequested() override { return false; }
};

HeadlessWaitServices sHeadless;
ServiceSlot<CPScriptWaitServices> sSlot(sHeadless);

} // namespace

CPScriptWaitServices* SetScriptWaitServices(CPScriptWaitServices* services)
{
    return sSlot.Install(services);
}

CPScriptWaitServices& GetScriptWaitServices()
{
    return sSlot.Get();
}

void ThrowScriptCancelled()
{
    throw CPException(kExceptionSilent);
}

CPScriptedWaitServices::CPScriptedWaitServices() : mPrevious(SetScriptWaitServices(this)) {}

CPScriptedWaitServices::~CPScriptedWaitServices()
{
    SetScriptWaitServices(mPrevious);
}

bool CPScriptedWaitServices::Wait(int32_t seconds)
{
    mWaits.push_back(seconds);
    if (mCancelDuringWait)
        mCancelled = true;
    return !mCancelled;
}

bool CPScriptedWaitServices::IsCancelRequested()
{
    ++mChecks;
    if (mChecksBeforeCancel > 0 && --mChecksBeforeCancel == 0)
        mCancelled = true;
    return mCancelled;
}

std::unique_ptr<CPTransferWait> CPScriptedWaitServices::BeginTransfer()
{
    ++mTransfers;
    class ScriptedTransfer : public CPTransferWait {
    public:
        explicit ScriptedTransfer(CPScriptedWaitServices& services) : mServices(services) {}
        bool Turn() override { return !mServices.mStopTransfer || !mServices.mStopTransfer(); }

    private:
        CPScriptedWaitServices& mServices;
    };
    return std::make_unique<ScriptedTransfer>(*this);
}
