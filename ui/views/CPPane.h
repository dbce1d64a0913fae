#pragma once
// A rectangular part of a window that the framework draws, moves, shows, focuses and prints.
// The pane is bound to a platform window (not owned) and forwards geometry and visibility to
// it; views, scrollers, lists and controls derive from it.

#include "foundation/Point.h"
#include "foundation/Rect.h"
#include "ui/views/CPFocusHandler.h"
#include "ui/views/CPPrintable.h"

#include <cstdint>

class Str255;

namespace port::gui {
class ViewWindow;
}

// What a press turned out to be (CPPane::TrackClick).
enum ClickResult : uint8_t {
    kClickNothing = 0,
    kClickSingle = 1,
    kClickDouble = 2,
    kClickLong = 3,
    kClickDrag = 4,
    kClickMultiple = 5,
};

// Which mouse event a view is handling.
constexpr uint8_t kMouseLeftPress = 0;
constexpr uint8_t kMouseLeftDouble = 1;
constexpr uint8_t kMouseRightPress = 2;
constexpr uint8_t kMouseRightDouble = 3;

class CPPane : public CPFocusHandler, public CPPrintable {
public:
    explicit CPPane(port::gui::ViewWindow* window);
    ~CPPane() override = default;

    void CountPages(Rect pageRect, int16_t& across, int16_t& down, bool& acrossFirst) override;
    void BeginPrint(CPPrintDoc* job, CPPrintPage* page) override;
    void EndPrint(CPPrintDoc* job) override;

    virtual void SetFrame(const Rect& rect, bool redraw);
    // The client rectangle: always (0, 0, height, width).
    virtual Rect& GetFrame(Rect& rect);
    virtual void Show();
    virtual void Hide();
    virtual void SetVisible(bool visible);
    virtual bool IsVisible();
    virtual bool IsEnabled();
    virtual void EnableHook() {}
    virtual void DisableHook() {}
    virtual int16_t GetHeight();
    virtual int16_t GetWidth();
    virtual void GetSize(int16_t& width, int16_t& height);
    virtual void MoveTo(int16_t h, int16_t v, bool redraw);
    virtual void MoveBy(int16_t dh, int16_t dv, bool redraw);
    virtual void ResizeTo(int16_t width, int16_t height, bool redraw);
    virtual void ResizeBy(int16_t dw, int16_t dh, bool redraw);
    virtual void FrameResized(int16_t /*width*/, int16_t /*height*/) {}
    virtual void Refresh(const Rect* area);
    virtual void RefreshNow();
    virtual void EmptyHook() {}
    virtual bool IsColorContext(const CPGraphicEnv& env);
    virtual void AdjustCursor(Point where, void* scratch);
    virtual Point& GetMousePosition(Point& where);
    virtual bool Click(CPGraphicEnv& env, Point where, int16_t kind, int16_t count, int32_t modifiers);
    virtual ClickResult TrackClick(Point where, int16_t kind, int16_t count, int32_t modifiers);
    virtual void WheelScroll(int32_t, int32_t, bool /*vertical*/, int32_t /*delta*/, int32_t) {}
    virtual bool GetTextAt(Point where, Str255& text, Rect& area);
    virtual bool GetTextAtEx(Point where, Str255& text, Rect& area, int32_t extra);
    virtual void GetScrollOrigin(int16_t& h, int16_t& v);
    // The scroll origin in 32 bits, for images taller or wider than 32767 pixels.
    virtual void GetScrollOriginLong(int32_t& h, int32_t& v);

    port::gui::ViewWindow* GetPlatformWindow() const { return mWindow; }
    bool IsPrinting() const { return mPrinting; }
    CPPrintPage* GetPrintPage() const { return mPrintPage; }
    uint8_t GetMouseButton() const { return mMouseButton; }
    void SetMouseButton(uint8_t button) { mMouseButton = button; }

protected:
    port::gui::ViewWindow* mWindow;
    uint8_t mMouseButton = kMouseLeftPress;
    bool mPrinting = false;
    CPPrintPage* mPrintPage = nullptr;
};
