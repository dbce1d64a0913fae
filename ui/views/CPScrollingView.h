#pragma once
// A view onto a larger drawing, the image: it keeps the image rectangle, a scroll position in
// pixels and a scroll unit per axis, draws the image shifted by the position and scrolls by
// whole units. Positions and the image are held in 32 bits (tall tables pass 32767 pixels);
// the 16-bit forms answer them clamped. The scroller that hosts it shows the scroll bars.

#include "ui/views/CPView.h"

class CPScrollerView;

class CPScrollingView : public CPView {
public:
    static constexpr int32_t kDefaultImageExtent = 32000;

    CPScrollingView(port::gui::ViewWindow* parent, const port::gui::DeviceRect& rect, uint32_t childId,
                    int32_t extra = 0);

    void GetScrollOrigin(int16_t& h, int16_t& v) override;
    void GetScrollOriginLong(int32_t& h, int32_t& v) override;
    Point& GetMousePosition(Point& where) override;
    Rect& GetViewFrame(Rect& rect) override;
    bool RenderOffscreen(CPGraphicEnv& env) override;
    bool BlitOffscreen(CPGraphicEnv& env, Rect frame, Rect update) override;

    virtual Rect& GetImage(Rect& rect);
    port::gui::DeviceRect GetImageLong() const { return mImage; }
    virtual int32_t GetImageHeight();
    virtual int32_t GetImageWidth();
    virtual void GetImageSize(int16_t& width, int16_t& height);
    virtual void GetImageSizeLong(int32_t& width, int32_t& height);
    virtual void SetImage(const Rect& rect, bool redraw);
    virtual void SetImageLong(const port::gui::DeviceRect& rect, bool redraw);
    virtual void SetImageSize(int32_t width, int32_t height, bool redraw);
    virtual void ResizeImageBy(int32_t dw, int32_t dh, bool redraw);
    virtual CPScrollerView* GetScroller() { return nullptr; }
    virtual void SetScrollUnit(int16_t h, int16_t v);
    virtual void GetScrollUnit(int16_t& h, int16_t& v);
    virtual void GetScrollUnitLong(int32_t& h, int32_t& v);
    virtual void GetScrollPosition(int16_t& h, int16_t& v);
    virtual void GetScrollPositionLong(int32_t& h, int32_t& v);
    // Positions in units.
    virtual void ScrollTo(int32_t h, int32_t v, bool redraw);
    virtual void ScrollBy(int32_t dh, int32_t dv, bool redraw);
    virtual void ScrolledTo(int32_t, int32_t, bool) {}
    virtual void ScrolledBy(int32_t, int32_t, bool) {}
    virtual void GetHScrollInfo(int16_t& imageWidth, int16_t& visibleWidth, int16_t& unit);
    virtual void GetHScrollInfoLong(int32_t& imageWidth, int32_t& visibleWidth, int16_t& unit);
    virtual void GetVScrollInfo(int16_t& imageHeight, int16_t& visibleHeight, int16_t& unit);
    virtual void GetVScrollInfoLong(int32_t& imageHeight, int32_t& visibleHeight, int16_t& unit);
    // Where logical (0, 0) of the drawing lies in the image: the scroll position. Views whose
    // images pass 16 bits answer another origin and draw relative to the visible area.
    virtual void GetDrawingOrigin(int32_t& h, int32_t& v);

    // The wheel, as the window delivers it (delta in 1/120 notches, modifier flags).
    bool Wheel(int32_t delta, uint16_t modifiers, int32_t x, int32_t y) override;

protected:
    void Paint(port::gui::DrawContext& context) override;
    void MouseDown(int32_t button, bool doubleClick, int32_t x, int32_t y) override;
    void MouseMove(int32_t x, int32_t y) override;
    void CursorOver(int32_t, int32_t) override {}

    // Draws the image at the current position into a device (a paint or an immediate redraw).
    void DrawAtPosition(port::gui::DrawContext& device);
    Rect VisibleArea();

    int32_t mUnitV = 1;
    int32_t mUnitH = 1;
    int32_t mPositionV = 0;
    int32_t mPositionH = 0;
    port::gui::DeviceRect mImage{0, 0, kDefaultImageExtent, kDefaultImageExtent};
};
