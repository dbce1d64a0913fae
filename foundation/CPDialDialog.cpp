/*
 * Drives a progress window obtained from the dialog services, turning percentages into bar
 * positions within a range. No timer runs: the delay is checked only when a message or progress is
 * set, or when ShowIfDelayElapsed is called, so long work must report regularly for the window to
 * appear.
 */
#include "foundation/CPDialDialog.h"

#include "foundation/CPDialogServices.h"
#include "foundation/CPViewServices.h"
#include "foundation/Str255.h"
#include "port/sys/Clock.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int16_t kBarMin = 0;
constexpr int16_t kBarMax = 100;

int16_t ClampToBar(int32_t position)
{
    return int16_t(std::clamp<int32_t>(position, kBarMin, kBarMax));
}

} // namespace

CPDialDialog::CPDialDialog(const Str255& message, int16_t initialPercent, int16_t delay)
    : mDisplay(GetDialogServices().OpenProgress())
{
    Init(message, initialPercent, delay);
}

CPDialDialog::CPDialDialog(int16_t list, int16_t index, int16_t initialPercent, int16_t delay)
    : CPDialDialog(Str255::FromStringTable(list, index), initialPercent, delay)
{
}

CPDialDialog::~CPDialDialog()
{
    try {
        // An exception leaving a destructor would end the program, so it is caught here.
        SetCursorById(kCursorArrow);
    } catch (...) {
        // Closing the window matters more than the cursor.
    }
    mDisplay.reset();
}

void CPDialDialog::Init(const Str255& message, int16_t initialPercent, int16_t delay)
{
    mBarPosition = ClampToBar(initialPercent);
    mDisplay->SetBar(mBarPosition);
    mLastPosition = 0;
    mRangeLow = kBarMin;
    mRangeHigh = kBarMax;
    mStartTime = Now();
    mDelay = delay;
    mShowTime = mStartTime + delay;
    SetMessage(message);
    // Init runs inside the constructor, so this virtual call and those it makes reach this class's
    // versions, not a derived class's.
    SetProgress(initialPercent);
    // Shown last, so that the window first appears with its message and bar already set.
    if (mDelay == 0)
        mDisplay->Show();
}

int64_t CPDialDialog::Now()
{
    // Whole seconds of a monotonic clock: setting the system time never hides or rushes the window.
    return int64_t(port::GetMillisecondCounter() / 1000);
}

bool CPDialDialog::ShowIfDelayElapsed()
{
    if (mDelay == 0)
        return true;
    // Strictly later, in whole seconds: started at 10 with a delay of 2, the window appears from
    // 13 on.
    if (mDelay < 0 || Now() <= mShowTime)
        return false;
    // Zero also marks the window as shown, so later calls return early.
    mDelay = 0;
    mDisplay->Show();
    return true;
}

void CPDialDialog::SetMessage(const Str255& message)
{
    mDisplay->SetMessage(message);
    ShowIfDelayElapsed();
}

void CPDialDialog::SetMessageById(int16_t list, int16_t index)
{
    SetMessage(Str255::FromStringTable(list, index));
}

void CPDialDialog::SetRange(int16_t low, int16_t high)
{
    mRangeLow = std::max(low, kBarMin);
    mRangeHigh = std::min(high, kBarMax);
}

void CPDialDialog::SetProgress(int16_t percent)
{
    ShowIfDelayElapsed();
    // With range 20 to 60, 50 % gives 20 + 40 * 50 / 100 = 40.
    const int32_t position = mRangeLow + int32_t(mRangeHigh - mRangeLow) * percent / 100;
    const int16_t barPosition = ClampToBar(position);
    // Measured from the last position drawn, so small steps add up: after 40, 41 is skipped and 42
    // moves the bar.
    if (std::abs(barPosition - mLastPosition) <= 1)
        return;
    mBarPosition = barPosition;
    mLastPosition = barPosition;
    mDisplay->SetBar(barPosition);
    ProgressMoved();
}

int16_t CPDialDialog::GetProgress() const
{
    return mBarPosition;
}
