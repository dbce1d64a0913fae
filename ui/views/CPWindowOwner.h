#pragma once
// The command target that owns a module window: it answers the close command, is told when
// its window becomes active or inactive and sees the window's commands and keys.

#include "foundation/CPCommandHandler.h"

class CPWindow;

constexpr int32_t kCmdClose = 57602;

class CPWindowOwner : public CPCommandHandler {
public:
    explicit CPWindowOwner(int32_t = 0) {}
    ~CPWindowOwner() override = default;

    void CommandHook() override {}
    bool FindCommandStatus(int32_t command, bool* enabled, bool* checked) override;
    bool ObeyCommand(int32_t command) override;

    virtual void SetWindow(CPWindow* window) { mWindow = window; }
    virtual CPWindow* GetWindow() { return mWindow; }
    // Deletes the owner (made with new); the subclass's destructor takes its window along.
    virtual bool Close();
    virtual void DetachWindow();
    virtual void ShowWindow();
    virtual bool IsWindowActive();
    virtual void WindowActivated() { ActivateSelf(); }
    virtual void WindowDeactivated() { DeactivateSelf(); }
    virtual void ActivateSelf() {}
    virtual void DeactivateSelf() {}
    virtual void SpareHook() {}

private:
    CPWindow* mWindow = nullptr;
};
