/*
 * Answers the close command by deleting the owner itself, and passes showing and activity checks
 * on to the window when there is one.
 */
#include "ui/views/CPWindowOwner.h"

#include "ui/views/CPWindow.h"

bool CPWindowOwner::FindCommandStatus(int32_t command, bool* enabled, bool*)
{
    if (command != kCmdClose)
        return false;
    if (enabled)
        *enabled = mWindow != nullptr;
    return true;
}

bool CPWindowOwner::ObeyCommand(int32_t command)
{
    if (command != kCmdClose)
        return false;
    // The owner no longer exists after this call, so no member may be touched here.
    Close();
    return true;
}

bool CPWindowOwner::Close()
{
    delete this;
    return false;
}

void CPWindowOwner::DetachWindow()
{
    // Needs mWindow still set, so the pointer is cleared last.
    if (mWindow && IsWindowActive())
        DeactivateSelf();
    mWindow = nullptr;
}

void CPWindowOwner::ShowWindow()
{
    if (mWindow)
        mWindow->ShowAndActivate();
}

bool CPWindowOwner::IsWindowActive()
{
    return mWindow && mWindow->IsActive();
}
