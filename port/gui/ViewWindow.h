#pragma once
// The platform window of a view, a scroller or a list: a child widget with a retained image.
// Paints and immediate drawing (ClientContext) go into the image; the widget shows it. Mouse,
// keys (as virtual-key numbers and Windows-1252 characters), wheel, focus, size and scroll-bar
// actions reach the window's handler.

#include "port/gui/DrawContext.h"

#include "port/gui/VirtualKeys.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace port::gui {

class OffscreenImage;

// Mouse buttons of a press.
constexpr int32_t kMouseLeft = 0;
constexpr int32_t kMouseRight = 1;

// Scroll-bar action codes.
constexpr int32_t kScrollLineUp = 0;
constexpr int32_t kScrollLineDown = 1;
constexpr int32_t kScrollPageUp = 2;
constexpr int32_t kScrollPageDown = 3;
constexpr int32_t kScrollThumbPosition = 4;
constexpr int32_t kScrollThumbTrack = 5;
constexpr int32_t kScrollTop = 6;
constexpr int32_t kScrollBottom = 7;
constexpr int32_t kScrollEnd = 8;

class WindowHandler {
public:
    virtual ~WindowHandler() = default;
    // Draws the whole client area into the retained image.
    virtual void Paint(DrawContext&) {}
    // Draws the invalid part of the retained image (what InvalidateArea marked), the context
    // clipped to it; the rest of the image still holds what was drawn. The whole by default.
    virtual void PaintArea(DrawContext& context, const DeviceRect& /*area*/) { Paint(context); }
    // Paint writes every pixel of the client area: the window's image is then made without
    // the white a new image gets, and painted whole before it is shown or read.
    virtual bool PaintsEveryPixel() { return false; }
    virtual void MouseDown(int32_t /*button*/, bool /*doubleClick*/, int32_t /*x*/, int32_t /*y*/) {}
    virtual void MouseUp(int32_t /*button*/, int32_t /*x*/, int32_t /*y*/) {}
    virtual void MouseMove(int32_t /*x*/, int32_t /*y*/) {}
    // Wheel delta in 1/120 notches; answers whether it was used.
    virtual bool Wheel(int32_t /*delta*/, uint16_t /*modifiers*/, int32_t /*x*/, int32_t /*y*/)
    {
        return false;
    }
    virtual void KeyDown(uint8_t /*key*/, int32_t /*keyData*/) {}
    virtual void Char(uint8_t /*character*/, int32_t /*keyData*/) {}
    virtual void FocusChanged(bool /*gained*/) {}
    virtual void Resized(int32_t /*width*/, int32_t /*height*/) {}
    // The mouse is over the client area: the handler sets the cursor.
    virtual void CursorOver(int32_t /*x*/, int32_t /*y*/) {}
    virtual void ScrollAction(bool /*horizontal*/, int32_t /*code*/, int32_t /*position*/) {}
    // Files dragged from the desktop (paths in the OS form): offered only when accepted. Answers
    // whether any was taken: a drop of none is refused (the handler says why to the person).
    virtual bool AcceptsFiles() { return false; }
    virtual bool FilesDropped(const std::vector<std::string>& /*paths*/) { return false; }
    // Text dragged from another program (Windows-1252): offered only when accepted. A drag
    // that brings local files as well is a drop of files where those are accepted. Answers
    // whether the text was taken: a drop not taken is refused, so its source keeps it.
    virtual bool AcceptsText() { return false; }
    virtual bool TextDropped(const std::string& /*text*/) { return false; }
    // Asked while accepted files or a text are dragged over: whether their drop would take any.
    // The dragging program keeps the answer given while it moves, so what would take nothing is
    // refused then; let go here, it still reaches FilesDropped or TextDropped, which say why.
    virtual bool WouldTakeFiles(const std::vector<std::string>& /*paths*/) { return true; }
    virtual bool WouldTakeText(const std::string& /*text*/) { return true; }
};

class ViewWindow {
public:
    // A child of parent (none: a top-level window) at (x, y) in the parent's client area.
    ViewWindow(ViewWindow* parent, const DeviceRect& frame, WindowHandler* handler);
    ~ViewWindow();
    ViewWindow(const ViewWindow&) = delete;
    ViewWindow& operator=(const ViewWindow&) = delete;

    void SetHandler(WindowHandler* handler) { mHandler = handler; }
    WindowHandler* GetHandler() const { return mHandler; }
    ViewWindow* GetParent() const { return mParent; }

    // Position in the parent's client area and outer size.
    void SetGeometry(int32_t x, int32_t y, int32_t width, int32_t height);
    DeviceRect GetGeometry() const;
    // The client area: the window less its shown scroll bars.
    int32_t ClientWidth() const;
    int32_t ClientHeight() const;

    void Show();
    void Hide();
    bool IsVisible() const;
    void SetEnabled(bool enabled);
    bool IsEnabled() const;
    void TakeFocus();

    // Invalidates the window: the next paint redraws the retained image.
    void Invalidate();
    // Invalidates a part of the client area: the next paint redraws the parts so marked (the
    // rectangle around them) through the handler's PaintArea, unless the whole is invalid.
    void InvalidateArea(const DeviceRect& area);
    bool IsInvalid() const { return mInvalid || mAreaInvalid; }
    // Redraws the retained image now when it is invalid (or always with force).
    void PaintNow(bool force = false);
    // Painting switched off keeps invalidations until it is switched on again.
    void SetRedraw(bool on);
    bool GetRedraw() const { return mRedraw; }
    // The image as shown: a new one whose handler paints every pixel is painted whole first.
    OffscreenImage& RetainedImage();
    // A drawing device on the retained image for drawing outside a paint; the widget shows
    // what was drawn once the device goes.
    std::unique_ptr<DrawContext> ClientContext();

    void ClientToScreen(int32_t& x, int32_t& y) const;
    void ScreenToClient(int32_t& x, int32_t& y) const;

    // Keys a view leaves go to its parent window's handler.
    void SendKeyDownToParent(uint8_t key, int32_t keyData);
    // Keys (virtual-key numbers) that reach this window before the window's accelerators when
    // pressed without Ctrl or Alt.
    void SetKeysBeforeAccelerators(std::vector<uint16_t> keys) { mKeysFirst = std::move(keys); }
    bool TakesKeyBeforeAccelerators(uint16_t key) const;

    void ShowScrollBar(bool horizontal, bool show);
    bool IsScrollBarShown(bool horizontal) const;
    bool IsScrollBarEnabled(bool horizontal) const;
    bool SetScrollRange(bool horizontal, int32_t minimum, int32_t maximum, int32_t page);
    bool GetScrollRange(bool horizontal, int32_t& minimum, int32_t& maximum, int32_t& page) const;
    void SetScrollPosition(bool horizontal, int32_t position);
    int32_t GetScrollPosition(bool horizontal) const;
    static int32_t ScrollBarSize();

    // Events as a person makes them, through the same route (tests and the scripted user).
    void SendMouseDown(int32_t button, bool doubleClick, int32_t x, int32_t y, uint16_t modifiers = 0);
    void SendMouseUp(int32_t button, int32_t x, int32_t y);
    void SendKey(uint8_t key, uint16_t modifiers = 0);
    void SendText(uint8_t character);
    void SendWheel(int32_t delta, uint16_t modifiers = 0);
    // A drag from another program entering at (x, y), moving there and dropped: the text
    // (Windows-1252; none when empty) and the local files (paths in the OS form) it carries.
    // True when the window took the drop, which it answers as a copy; false when it refused it.
    bool SendDrop(int32_t x, int32_t y, std::string_view text, const std::vector<std::string>& files);

    QWidget* Widget() const;

private:
    friend class ViewWidget;
    void ResizeRetainedImage();
    void LayoutScrollBars();
    // Tells the handler of a new size once, whoever resized the widget (the program or the
    // window system, as when a person resizes a module window).
    void SizeChanged();

    struct Bars;
    ViewWindow* mParent;
    WindowHandler* mHandler;
    QWidget* mWidget;
    std::unique_ptr<Bars> mBars;
    std::unique_ptr<OffscreenImage> mImage;
    bool mInvalid = true;
    // The image was made without white and has not been painted whole since (it is invalid).
    bool mUnfilled = false;
    bool mAreaInvalid = false;
    DeviceRect mInvalidArea;
    bool mRedraw = true;
    std::vector<uint16_t> mKeysFirst;
    bool mShowing = false;
    int32_t mReportedWidth = -1;
    int32_t mReportedHeight = -1;
};

} // namespace port::gui
