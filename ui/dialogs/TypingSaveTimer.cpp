/*
 * Two timers share one save: each change restarts the pause, but not a longest wait already
 * running.
 */
#include "ui/dialogs/TypingSaveTimer.h"

void TypingSaveTimer::Changed()
{
    mPause.Start(kTypingSavePause, [this] { Fire(); });
    if (!mLongest.IsRunning())
        mLongest.Start(kTypingSaveLongest, [this] { Fire(); });
}

void TypingSaveTimer::Stop()
{
    mPause.Stop();
    mLongest.Stop();
}

void TypingSaveTimer::Fire()
{
    // Both timers stop before the save runs, so a change made during it starts a new wait.
    Stop();
    mSave();
}
