#pragma once
// The framework's document window: a child of the multiple-document frame that belongs to one
// window owner. It forwards its commands, menu states, keys, closing and activation to the
// owner, and keeps its placement on the screen.

#include "foundation/CPModelObject.h"
#include "foundation/Rect.h"
#include "port/gui/MdiWindow.h"

#include <cstdint>
#include <memory>

class CPWindowOwner;
class Str255;

constexpr int32_t kShowNormal = 1;
constexpr int32_t kShowMaximized = 3;
// The highest command the window passes to its owner (the frame's own commands end there).
constexpr int32_t kLastWindowCommand = 57644;

// The placement of a window: how it is shown and its normal rectangle in the frame.
struct WindowPlacement {
    int32_t showCommand = kShowNormal;
    port::gui::DeviceRect normal;
};

class CPWindow : public CPDefinedModelObject, protected port::gui::MdiChildHandler {
public:
    CPWindow(CPWindowOwner* owner, port::gui::MdiFrame& frame);
    ~CPWindow() override;

    virtual void Close();
    virtual void DetachOwner();
    virtual void SetOwner(CPWindowOwner* owner);
    virtual CPWindowOwner* GetOwner() { return mOwner; }
    virtual void SetTitle(const Str255& title);
    virtual Str255& GetTitle(Str255& title);
    virtual void Show();
    virtual void Hide();
    virtual bool IsVisible();
    virtual void SetMaximized(bool maximized);
    virtual void SetPlacement(const WindowPlacement& placement);
    virtual void SetFrame(const Rect& rect);
    virtual void GetPlacement(WindowPlacement& placement);
    virtual void GetFrame(Rect& rect);
    virtual void GetScreenBounds(Rect& rect);
    // Keeps a 4-pixel corner on the screen and a usable size.
    virtual void ConstrainPlacement(WindowPlacement& placement);
    virtual void SpareHookA() {}
    virtual void SpareHookB() {}
    virtual void ShowAndActivate();
    virtual bool IsActive();
    virtual void Activated();
    virtual void Deactivated();
    virtual bool SpareQuery(int32_t) { return false; }

    // Command routing: the owner sees the window's commands first.
    bool FindCommandStatus(int32_t command, bool* enabled, bool* checked);
    bool ObeyCommand(int32_t command);

    // The platform window; none after Close.
    port::gui::MdiChildWindow* GetPlatformWindow() { return mPlatform.get(); }
    port::gui::ViewWindow& GetContent() { return mPlatform->Content(); }

protected:
    void CloseRequested() override;
    void ActiveChanged(bool active) override;
    void KeyDown(uint8_t key, int32_t keyData) override;
    void Char(uint8_t character, int32_t keyData) override;

private:
    CPWindowOwner* mOwner = nullptr;
    std::unique_ptr<port::gui::MdiChildWindow> mPlatform;
};
