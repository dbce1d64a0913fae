#pragma once
// The window with scroll bars that hosts a scrolling view: it sizes, shows and hides its bars
// from the hosted view's image, unit and visible size, turns bar actions into scrolls of the
// view, and follows the view when it scrolls itself. Subclasses name the view they host.

#include "ui/views/CPPane.h"
#include "ui/views/CPView.h"

class CPScrollingView;

// Scroll entry codes: the horizontal action in the low byte, the vertical one in the high
// byte, 255 for "none".
constexpr int32_t kScrollNone = 255;

class CPScrollerView : public CPPane, public CPPlatformView, protected port::gui::WindowHandler {
public:
    // One axis of the hosted view: image and visible sizes in pixels, the unit (at least 1).
    struct AxisInfo {
        int32_t image = 0;
        int32_t visible = 0;
        int32_t unit = 1;
        int32_t Units() const { return image / unit; }
    };

    CPScrollerView(port::gui::ViewWindow* parent, const port::gui::DeviceRect& rect, uint32_t childId,
                   int32_t extra = 0);
    ~CPScrollerView() override;

    void FrameResized(int16_t width, int16_t height) override;
    void WheelScroll(int32_t, int32_t, bool vertical, int32_t delta, int32_t) override;

    virtual void Update();
    virtual CPScrollingView* GetScrollingView() { return nullptr; }
    virtual Rect& GetClientFrame(Rect& rect);
    virtual void GetScrollPosition(int16_t& h, int16_t& v);
    virtual void GetScrollPositionLong(int32_t& h, int32_t& v);
    virtual void ViewScrolledBy(int32_t dh, int32_t dv, bool redraw);
    virtual void ViewScrolledTo(int32_t h, int32_t v, bool redraw);
    virtual void ViewChanged();
    virtual Rect& GetContentFrame(Rect& rect);
    virtual bool GetHScrollInfo(int16_t& imageWidth, int16_t& visibleWidth, int16_t& unit);
    virtual bool GetHScrollInfoLong(int32_t& imageWidth, int32_t& visibleWidth, int16_t& unit);
    virtual bool GetVScrollInfo(int16_t& imageHeight, int16_t& visibleHeight, int16_t& unit);
    virtual bool GetVScrollInfoLong(int32_t& imageHeight, int32_t& visibleHeight, int16_t& unit);
    // Client size and scroll-bar sizes (width, height); whether the bars fit in the client.
    virtual bool GetClientSizes(int32_t size[2], int32_t bars[2]);
    virtual bool GetFullClientSizes(int32_t size[2], int32_t bars[2]);
    virtual void GetScrollBarSizes(int32_t bars[2]);
    virtual void AdjustScrollbars();

    // The scroll entry: a bar action (horizontal code low byte, vertical high byte) and the
    // thumb position; the scroll-by-amount entry of automatic scrolling.
    virtual bool OnScroll(int32_t code, int32_t position, bool doScroll);
    virtual bool OnScrollBy(int32_t amountH, int32_t amountV, bool doScroll);

protected:
    void ReadAxes(AxisInfo& h, AxisInfo& v);
    void ScrollAction(bool horizontal, int32_t code, int32_t position) override;
    void KeyDown(uint8_t key, int32_t keyData) override;
    void Char(uint8_t character, int32_t keyData) override;
    void Resized(int32_t width, int32_t height) override;

    int32_t mPositionH = 0;
    int32_t mPositionV = 0;
    bool mAdjusting = false;
};
