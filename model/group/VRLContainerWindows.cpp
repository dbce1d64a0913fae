/*
 * Keeps the ordered list of module windows, the current window and the graphic page's command
 * target in step as windows come, go and change activation. Entry 1 is special: once the
 * kDizorodWindowKind window has held it, its removal leaves a null there, so code that walks
 * mWindows must expect one.
 */
#include "model/account/ResourceSetRecords.h"
#include "model/group/VRLContainer.h"
#include "model/group/VRLModuleWindow.h"
#include "model/group/VRLShowView.h"

#include <algorithm>
#include <cstring>

void VRLContainer::AddWindow(VRLModuleWindow* window)
{
    if (window == nullptr)
        return;
    if (window->GetWindowKind() != kDizorodWindowKind || mWindows.empty()) {
        mWindows.push_back(window);
        return;
    }
    // The accounts window takes entry 1; a window listed there before it keeps its place after.
    if (mWindows.front() == nullptr)
        mWindows.front() = window;
    else
        mWindows.insert(mWindows.begin(), window);
}

void VRLContainer::RemoveWindow(VRLModuleWindow* window)
{
    if (window == nullptr)
        return;
    if (mCurrentWindow == window)
        mCurrentWindow = nullptr;
    // The entry is emptied, not erased, so the other windows keep their numbers: [A, B, C] becomes
    // [null, B, C] and B is still entry 2. AddWindow fills the gap later.
    if (window->GetWindowKind() == kDizorodWindowKind && !mWindows.empty() && mWindows.front() == window) {
        mWindows.front() = nullptr;
        return;
    }
    const auto it = std::find(mWindows.begin(), mWindows.end(), window);
    if (it != mWindows.end())
        mWindows.erase(it);
}

void VRLContainer::WindowActivated(VRLModuleWindow* window)
{
    mCurrentWindow = window;
    CPCommandHandler* target = window != nullptr ? window->GetOwnerCommandHandler() : nullptr;
    // A window without a handler, or no window at all, sends the page's commands to the container.
    if (TheShowView != nullptr)
        TheShowView->SetCommandTarget(target != nullptr ? target : this);
}

void VRLContainer::WindowDeactivated(VRLModuleWindow* window)
{
    // When the next window is activated before this one is deactivated, the newer window stays
    // current.
    if (mCurrentWindow == window) {
        mCurrentWindow = nullptr;
        if (TheShowView != nullptr)
            TheShowView->SetCommandTarget(this);
    }
}

VRLModuleWindow* VRLContainer::GetNthWindow(int16_t n) const
{
    if (n < 1 || n > CountWindows())
        return nullptr;
    return mWindows[size_t(n - 1)];
}

int16_t VRLContainer::CountVisibleWindows() const
{
    int16_t visible = 0;
    for (VRLModuleWindow* window : mWindows)
        if (window != nullptr && window->IsWindowVisible())
            ++visible;
    return visible;
}

void VRLContainer::FitWindowsToArea()
{
    // Walks a copy, so a change to mWindows during the placement calls does not upset the loop.
    const std::vector<VRLModuleWindow*> windows = mWindows;
    for (VRLModuleWindow* window : windows) {
        if (window == nullptr)
            continue;
        WindowPlacementRecord placement;
        window->GetWindowPlacement(placement);
        const Rect area = window->GetWindowArea();
        if (placement.showCommand == kPlacementMaximized)
            placement.showCommand = kPlacementRestore;
        int32_t rect[4];
        std::memcpy(rect, placement.normalPosition, sizeof(rect));
        // Windows that need no fitting are skipped before anything is set, so a maximized one
        // among them stays maximized.
        if (!FitRectToArea(rect, area))
            continue;
        std::memcpy(placement.normalPosition, rect, sizeof(rect));
        window->SetWindowPlacement(placement);
    }
}
