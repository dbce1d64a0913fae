#pragma once
// The multiple-document frame of the desktop and its child windows: a child has a title, a
// normal rectangle in the frame's client area, a maximized state, activation, and a content
// area (a ViewWindow) that views are placed in. Close requests, activation changes and the
// keys the content does not use reach the child's handler.

#include "port/gui/DrawContext.h"
#include "port/gui/TimerSource.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QMainWindow;
class QMdiArea;
class QMdiSubWindow;

namespace port::gui {

class MdiChildWindow;
class ViewWindow;

class MdiFrame {
public:
    MdiFrame(int32_t width = 1024, int32_t height = 700);
    virtual ~MdiFrame();
    MdiFrame(const MdiFrame&) = delete;
    MdiFrame& operator=(const MdiFrame&) = delete;

    void Show();
    int32_t ClientWidth() const;
    int32_t ClientHeight() const;
    // The lower edge of the menu bar, in screen pixels.
    int32_t MenuBarBottomOnScreen() const;
    // A click on the window's close box while the program is busy: the close the window system
    // sends is posted and arrives with the events the loop delivers next (tests).
    void PostCloseBox();
    QMdiArea* Area() const { return mArea; }

protected:
    QMainWindow* Window() const { return mWindow.get(); }

private:
    friend class MdiChildWindow;
    class Activation;

    // The children hear an activation change in one pass: the ones left first, then the one
    // activated, so what the one activated shows is never undone by one that was left.
    void ActiveChildChanged(QMdiSubWindow* window);
    // The visible child active last, other than `leaving`, becomes the active one; none when
    // none is visible.
    void ActivateLastVisible(QMdiSubWindow* leaving);
    // The window the activation went to takes the maximised state of the one that left.
    void MaximiseActiveChild();

    std::unique_ptr<QMainWindow> mWindow;
    QMdiArea* mArea;
    std::unique_ptr<Activation> mActivation;
    std::vector<MdiChildWindow*> mChildren;
};

class MdiChildHandler {
public:
    virtual ~MdiChildHandler() = default;
    // The close box or a close request.
    virtual void CloseRequested() {}
    virtual void ActiveChanged(bool /*active*/) {}
    virtual void KeyDown(uint8_t /*key*/, int32_t /*keyData*/) {}
    virtual void Char(uint8_t /*character*/, int32_t /*keyData*/) {}
    // The content area took a new size.
    virtual void ContentResized(int32_t /*width*/, int32_t /*height*/) {}
    // The shown window was moved, resized, maximised or restored, and then stayed so for
    // kPlacementSettleDelay: once per move or resize, however many steps it took.
    virtual void PlacementSettled() {}
};

// How long a window stays where a move or resize left it before its handler hears it.
constexpr int32_t kPlacementSettleDelay = 500;

class MdiChildWindow {
public:
    MdiChildWindow(MdiFrame& frame, MdiChildHandler* handler);
    ~MdiChildWindow();
    MdiChildWindow(const MdiChildWindow&) = delete;
    MdiChildWindow& operator=(const MdiChildWindow&) = delete;

    void SetHandler(MdiChildHandler* handler) { mHandler = handler; }
    MdiChildHandler* GetHandler() const { return mHandler; }
    // Windows-1252 titles.
    void SetTitle(const std::string& title);
    std::string GetTitle() const;
    void Show();
    // Hidden while active, it hands the activation to the visible child active before it, or
    // leaves no child active.
    void Hide();
    bool IsVisible() const;
    void SetMaximized(bool maximized);
    bool IsMaximized() const;
    // The rectangle of the window when neither maximized nor minimized, in the frame's client.
    DeviceRect GetNormalRect() const;
    void SetNormalRect(const DeviceRect& rect);
    void CentreInFrame();
    // The smallest size the user can give the window.
    void SetMinimumSize(int32_t width, int32_t height);
    // Kept above the frame's other windows (small notes).
    void SetStaysOnTop(bool onTop);
    bool StaysOnTop() const;
    // A window of one size: neither resized nor maximised.
    void SetFixedSize(int32_t width, int32_t height);
    void Activate();
    bool IsActive() const;
    // Asks the handler, as the close box does.
    void RequestClose();
    // A click on the close box while the program is busy: the close is posted and arrives with
    // the events the loop delivers next (tests).
    void PostCloseBox();
    // A person's drags, as the mouse events the window's frame gets (tests): the title bar
    // dragged by (dx, dy) moves the window, the lower right corner dragged resizes it.
    void DragTitleBar(int32_t dx, int32_t dy);
    void DragLowerRightCorner(int32_t dx, int32_t dy);
    // The area the window's views live in.
    ViewWindow& Content() { return *mContent; }

private:
    class Events;
    friend class Events;
    friend class MdiFrame;
    void DragFrom(int32_t x, int32_t y, int32_t dx, int32_t dy);
    // The normal rectangle given to the window when it is neither maximised nor minimised.
    void ApplyNormalRect();

    MdiFrame& mFrame;
    MdiChildHandler* mHandler;
    QMdiSubWindow* mSubWindow;
    std::unique_ptr<ViewWindow> mContent;
    std::unique_ptr<Events> mEvents;
    Timer mPlacementSettle;
    DeviceRect mNormal;
    bool mMaximized = false;
    bool mActive = false;
    bool mFixed = false;
    // Until its first activation the window is being opened: a place the program gives it then
    // is where it opens, never a restore of the whole area.
    bool mOpening = true;
};

} // namespace port::gui
