#pragma once
// The frame of a handheld program: one window of the device screen's size with the program's
// screens above a menu bar of two soft keys. The left key carries a text and an enabled state
// and sends its command; the right key opens a popup menu after an update step. Minimising,
// closing (which takes the minimise path) and activation are reported; a turn command swaps
// the screen's width and height as the device does when it is turned. While a dialog waits for
// the person, minimising and closing are refused: the frame stays and the dialog comes to the
// front to be answered first, as a window is held by its modal dialog.

#include "port/gui/DialogWindow.h"
#include "port/gui/PopupMenu.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QWidget;
struct DialogTemplate;

namespace port::gui {

class OffscreenImage;

class DeviceFrameHandler {
public:
    virtual ~DeviceFrameHandler() = default;
    virtual void Command(int32_t /*command*/) {}
    // Runs before the right key's menu opens.
    virtual void UpdateMenu(PopupMenu& /*menu*/) {}
    virtual void Minimized() {}
    virtual void Activated() {}
    // The client area above the menu bar has a new size.
    virtual void Resized(int32_t /*width*/, int32_t /*height*/) {}
};

// The popup of a control shown now (a drop-down list, a calendar), on the window system's screen;
// false when none shows. And that popup closed.
bool ShownPopupRect(WindowRect& rect);
void CloseShownPopup();

class DeviceFrame {
public:
    DeviceFrame(const std::string& title, int32_t screenWidth, int32_t screenHeight,
                DeviceFrameHandler* handler);
    ~DeviceFrame();
    DeviceFrame(const DeviceFrame&) = delete;
    DeviceFrame& operator=(const DeviceFrame&) = delete;

    std::string GetTitle() const;
    int32_t ScreenWidth() const { return mScreenWidth; }
    int32_t ScreenHeight() const { return mScreenHeight; }
    int32_t ClientWidth() const;
    int32_t ClientHeight() const;

    // Soft keys; texts are Windows-1252.
    void SetLeftKey(int32_t command, const std::string& text, bool enabled);
    std::string LeftKeyText() const;
    bool LeftKeyEnabled() const;
    void SetRightKey(const std::string& text, PopupMenu* menu);
    std::string RightKeyText() const;

    // As a person does them (also what the keys and the window's buttons do).
    void PressLeftKey();
    void OpenRightMenu();
    // A person's tap on the right soft key: a press and a release over it (tests).
    void TapRightKey();
    // The minimise button and the close box, as the window system delivers them: the close as a
    // window manager's (WM_DELETE_WINDOW) reaches the top-level window. Each then runs what the
    // request brings (the handler's save and its notice) before it returns.
    void Minimize();
    void Close();
    void Activate();
    void Turn();

    void Show();
    // Shows a minimised frame again as it was.
    void Restore();
    // Shows the frame before every other window, with the activation.
    void BringToFront();
    bool IsVisible() const;
    // The frame's place on the desktop (screen coordinates), bar included.
    WindowRect GetScreenRect() const;
    // The device's screen on the window system's: the frame's area, inside which every popup of a
    // control (a drop-down list, a calendar) is kept while a device frame shows.
    WindowRect GetDeviceArea() const;
    // Moves the frame, bar included, so that its top left stands there on the desktop.
    void MoveTo(int32_t left, int32_t top);
    // A screen built from a template as a child of the client area, at its top left.
    std::unique_ptr<DialogWindow> CreateScreen(const DialogTemplate& screenTemplate);
    // Moves a screen to the client area's top left with that size.
    static void PlaceScreen(DialogWindow& screen, int32_t width, int32_t height);
    // Paints the whole frame (client area and menu bar) into the image.
    bool Render(OffscreenImage& image) const;
    QWidget* Widget() const;

    struct Impl;

private:
    // The one door of every close and minimise, whatever brought it: refused while a dialog is
    // shown, else handled once the event that brought it has returned (a handler's notice run
    // inside the window system's close would have it take the next close as done, and the window
    // would go with the notice still shown).
    void ReportMinimized();
    void RunPendingEnd();
    void RefuseForDialog();

    std::unique_ptr<Impl> mImpl;
    DeviceFrameHandler* mHandler;
    int32_t mScreenWidth;
    int32_t mScreenHeight;
    int32_t mLeftCommand = 0;
    PopupMenu* mMenu = nullptr;
    int32_t mMinimizeReports = 0;
    bool mEndPending = false;
    std::shared_ptr<int> mLife = std::make_shared<int>(0); // a posted end outlived by the frame does nothing
};

// Lays a running dialog out from another template: every control that the template names is
// moved and sized to the template's rectangle.
void RelayoutDialog(DialogWindow& dialog, const DialogTemplate& layout);

// Writes the image as a PNG file (a path in the system's form); false when it cannot.
bool SaveImagePng(const OffscreenImage& image, const std::string& systemPath);

} // namespace port::gui
