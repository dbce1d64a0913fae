/*
 * Wraps a platform child window and passes its commands, keys, activation and close requests to
 * the owner. Window and owner refer to each other: SetOwner and DetachOwner change this side and
 * tell the owner. Close drops the owner and then the platform window; both pointers are null from
 * then on, so the methods here test them before use.
 */
#include "ui/views/CPWindow.h"

#include "foundation/CPViewServices.h"
#include "foundation/Str255.h"
#include "foundation/SystemUtilities.h"
#include "port/gui/ViewWindow.h"
#include "ui/views/CPWindowOwner.h"

#include <string>

namespace {

constexpr int32_t kCornerKept = 4;
constexpr int32_t kMinimumWidth = 100;
constexpr int32_t kMinimumHeight = 50;
constexpr int32_t kUsableWidth = 300;
constexpr int32_t kUsableHeight = 200;

bool IsWindowKey(uint8_t key)
{
    return (key >= port::gui::kKeyPageUp && key <= port::gui::kKeyDown) || key == port::gui::kKeyInsert ||
           key == port::gui::kKeyDelete;
}

} // namespace

CPWindow::CPWindow(CPWindowOwner* owner, port::gui::MdiFrame& frame)
    : mPlatform(std::make_unique<port::gui::MdiChildWindow>(frame, nullptr))
{
    mPlatform->SetHandler(this);
    SetOwner(owner);
}

CPWindow::~CPWindow()
{
    // mPlatform is destroyed after this body; clearing the handler keeps its last events from
    // reaching a half-destroyed object.
    if (mPlatform)
        mPlatform->SetHandler(nullptr);
}

void CPWindow::Close()
{
    // The owner goes first, so events raised while the platform window is torn down find mOwner
    // null and stop in this class.
    DetachOwner();
    mPlatform.reset();
}

void CPWindow::DetachOwner()
{
    if (mOwner)
        mOwner->DetachWindow();
    mOwner = nullptr;
}

void CPWindow::SetOwner(CPWindowOwner* owner)
{
    mOwner = owner;
    if (owner)
        owner->SetWindow(this);
}

void CPWindow::SetTitle(const Str255& title)
{
    if (mPlatform)
        mPlatform->SetTitle(std::string(title.View()));
}

Str255& CPWindow::GetTitle(Str255& title)
{
    // The platform answers at most 254 characters.
    const std::string text = mPlatform ? mPlatform->GetTitle() : std::string();
    title = Str255::FromBytes(std::string_view(text).substr(0, 254));
    return title;
}

void CPWindow::Show()
{
    if (mPlatform)
        mPlatform->Show();
}

void CPWindow::Hide()
{
    if (mPlatform)
        mPlatform->Hide();
}

bool CPWindow::IsVisible()
{
    return mPlatform && mPlatform->IsVisible();
}

void CPWindow::SetMaximized(bool maximized)
{
    if (mPlatform)
        mPlatform->SetMaximized(maximized);
}

void CPWindow::SetPlacement(const WindowPlacement& placement)
{
    if (!mPlatform)
        return;
    mPlatform->SetNormalRect(placement.normal);
    mPlatform->SetMaximized(placement.showCommand == kShowMaximized);
    // A top left corner of (-1, -1) asks for the window to be centred in the frame.
    if (placement.normal.left == -1 && placement.normal.top == -1)
        mPlatform->CentreInFrame();
}

void CPWindow::SetFrame(const Rect& rect)
{
    WindowPlacement placement;
    // Reading the placement first keeps the maximized state while the normal rectangle changes.
    GetPlacement(placement);
    placement.normal = {rect.left, rect.top, rect.right, rect.bottom};
    SetPlacement(placement);
}

void CPWindow::GetPlacement(WindowPlacement& placement)
{
    if (!mPlatform)
        return;
    placement.showCommand = mPlatform->IsMaximized() ? kShowMaximized : kShowNormal;
    placement.normal = mPlatform->GetNormalRect();
}

void CPWindow::GetFrame(Rect& rect)
{
    WindowPlacement placement;
    GetPlacement(placement);
    // Rect lists top, left, bottom, right, whereas DeviceRect starts with left. A maximized window
    // still reports its normal rectangle.
    rect = {int16_t(placement.normal.top), int16_t(placement.normal.left), int16_t(placement.normal.bottom),
            int16_t(placement.normal.right)};
}

void CPWindow::GetScreenBounds(Rect& rect)
{
    ::GetScreenBounds(rect);
}

// Changes only the structure passed in and does not move the window.
void CPWindow::ConstrainPlacement(WindowPlacement& placement)
{
    Rect screen;
    GetScreenBounds(screen);
    port::gui::DeviceRect& r = placement.normal;
    const int32_t width = r.Width(), height = r.Height();
    // On a screen ending at 1024, left 1100 and width 400 become left 1020 and right 1420.
    if (r.left > screen.right - kCornerKept) {
        r.left = screen.right - kCornerKept;
        r.right = r.left + width;
    }
    if (r.right < screen.left) {
        // The right edge comes back 4 pixels onto the screen, so that the window can be caught.
        r.right = screen.left + kCornerKept;
        r.left = r.right - width;
    }
    if (r.top > screen.bottom - kCornerKept) {
        r.top = screen.bottom - kCornerKept;
        r.bottom = r.top + height;
    }
    // The top edge is tested last, so it wins over the bottom test and never ends above the
    // screen.
    if (r.top < screen.top) {
        r.top = screen.top;
        r.bottom = r.top + height;
    }
    // The width from before the moves is tested: 80 becomes 300, while 100 stays.
    if (width < kMinimumWidth)
        r.right = r.left + kUsableWidth;
    if (height < kMinimumHeight)
        r.bottom = r.top + kUsableHeight;
}

void CPWindow::ShowAndActivate()
{
    if (mPlatform)
        mPlatform->Activate();
}

bool CPWindow::IsActive()
{
    return mPlatform && mPlatform->IsActive();
}

void CPWindow::Activated()
{
    if (mOwner)
        mOwner->WindowActivated();
}

void CPWindow::Deactivated()
{
    if (mOwner)
        mOwner->WindowDeactivated();
}

bool CPWindow::FindCommandStatus(int32_t command, bool* enabled, bool* checked)
{
    // Outside 0 to kLastWindowCommand, or without an owner, the result is false and both flags are
    // left untouched.
    if (command < 0 || command > kLastWindowCommand || !mOwner)
        return false;
    return mOwner->FindCommandStatus(command, enabled, checked);
}

bool CPWindow::ObeyCommand(int32_t command)
{
    if (command < 0 || command > kLastWindowCommand || !mOwner)
        return false;
    return mOwner->ObeyCommand(command);
}

void CPWindow::CloseRequested()
{
    if (mOwner) {
        // The owner's deletion takes this window with it: nothing may follow.
        mOwner->Close();
        return;
    }
    DetachOwner();
    mPlatform.reset();
}

void CPWindow::ActiveChanged(bool active)
{
    if (active)
        Activated();
    else
        Deactivated();
}

void CPWindow::KeyDown(uint8_t key, int32_t)
{
    // Only navigation keys are taken here; keys that type a character come through Char and would
    // otherwise be handled twice.
    if (IsWindowKey(key) && mOwner)
        mOwner->HandleKeyPress(key, int16_t(GetModifierKeys()));
}

void CPWindow::Char(uint8_t character, int32_t)
{
    if (mOwner)
        mOwner->HandleKeyPress(character, int16_t(GetModifierKeys()));
}
