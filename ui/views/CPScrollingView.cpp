/*
 * Scrolls and draws a view by shifting the device origin, so that Draw and the mouse handlers work
 * in image coordinates while the window keeps its own. Wheel clamps against the scroll bars and
 * calls ScrollTo, ScrollBy clamps against the image, and both store the position in pixels before
 * DrawAtPosition reads it for an immediate redraw. The scroller and the ScrolledTo or ScrolledBy
 * hook learn of the move after that. Drawing, mouse positions and the visible area take their
 * shift from GetDrawingOrigin, so overriding it moves them together.
 */
#include "ui/views/CPScrollingView.h"

#include "foundation/SystemUtilities.h"
#include "port/gui/OffscreenImage.h"
#include "port/gui/PainterContext.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/CPScrollerView.h"
#include "ui/views/ViewGeometry.h"

#include <algorithm>

namespace {

constexpr int32_t kWheelNotch = 120;

} // namespace

CPScrollingView::CPScrollingView(port::gui::ViewWindow* parent, const port::gui::DeviceRect& rect,
                                 uint32_t childId, int32_t extra)
    : CPView(parent, rect, childId, extra)
{
}

void CPScrollingView::GetScrollOrigin(int16_t& h, int16_t& v)
{
    h = Clamp16(mPositionH);
    v = Clamp16(mPositionV);
}

void CPScrollingView::GetScrollOriginLong(int32_t& h, int32_t& v)
{
    h = mPositionH;
    v = mPositionV;
}

void CPScrollingView::GetDrawingOrigin(int32_t& h, int32_t& v)
{
    h = mPositionH;
    v = mPositionV;
}

Point& CPScrollingView::GetMousePosition(Point& where)
{
    // The base class fills in the place first; adding the drawing origin turns it into image
    // coordinates. With the origin's v at 500, a mouse at 20 becomes 520.
    CPPane::GetMousePosition(where);
    int32_t h = 0, v = 0;
    GetDrawingOrigin(h, v);
    where = {Clamp16(where.v + v), Clamp16(where.h + h)};
    return where;
}

// Shifts the frame by the drawing origin: a frame from 0 to 200 with v at 500 gives 500 to 700.
// With an origin past 32767 both edges would clamp to one value and the area would be empty, so
// views with such images need another origin.
Rect CPScrollingView::VisibleArea()
{
    Rect frame;
    GetFrame(frame);
    int32_t h = 0, v = 0;
    GetDrawingOrigin(h, v);
    return {Clamp16(frame.top + v), Clamp16(frame.left + h), Clamp16(frame.bottom + v),
            Clamp16(frame.right + h)};
}

Rect& CPScrollingView::GetViewFrame(Rect& rect)
{
    rect = VisibleArea();
    return rect;
}

// Draws the whole image, not just the visible part, into a new bitmap of the image's size. If the
// bitmap cannot be created, the answer is false and mOffscreen stays as it was.
bool CPScrollingView::RenderOffscreen(CPGraphicEnv& env)
{
    auto image = std::make_unique<port::gui::OffscreenImage>();
    if (!image->Create(mImage.Width(), mImage.Height()))
        return false;
    port::gui::PainterContext device(*image);
    device.SetBitsPerPixel(env.device ? env.device->BitsPerPixel() : 32);
    // Puts the image's top left corner on pixel (0, 0) of the bitmap: with left at 50, drawing at
    // 50 lands in column 0.
    device.SetOrigin(-mImage.left, -mImage.top);
    CPGraphicEnv imageEnv;
    InitGraphicEnv(imageEnv, &device);
    // The position is zero while Draw runs, so drawing code that asks for it sees an unscrolled
    // image. It must be restored afterwards, or the view would lose its place.
    const int32_t h = mPositionH, v = mPositionV;
    mPositionH = 0;
    mPositionV = 0;
    const Rect whole = ToRect(mImage);
    Draw(imageEnv, whole, whole);
    mPositionH = h;
    mPositionV = v;
    mOffscreen = std::move(image);
    return true;
}

// Both rectangles are ignored: the whole bitmap goes to the image's top left corner in the
// device's current coordinates. Without a device or a bitmap nothing is copied.
bool CPScrollingView::BlitOffscreen(CPGraphicEnv& env, Rect, Rect)
{
    if (env.device && mOffscreen)
        env.device->CopyImage(*mOffscreen, mImage.left, mImage.top, mImage.Width(), mImage.Height(), 0, 0);
    return true;
}

Rect& CPScrollingView::GetImage(Rect& rect)
{
    rect = ToRect(mImage);
    return rect;
}

int32_t CPScrollingView::GetImageHeight()
{
    return mImage.Height();
}

int32_t CPScrollingView::GetImageWidth()
{
    return mImage.Width();
}

void CPScrollingView::GetImageSize(int16_t& width, int16_t& height)
{
    width = Clamp16(GetImageWidth());
    height = Clamp16(GetImageHeight());
}

void CPScrollingView::GetImageSizeLong(int32_t& width, int32_t& height)
{
    width = GetImageWidth();
    height = GetImageHeight();
}

void CPScrollingView::SetImage(const Rect& rect, bool redraw)
{
    SetImageLong({rect.left, rect.top, rect.right, rect.bottom}, redraw);
}

// A new rectangle also sends the view back to its top left corner. The offscreen bitmap was made
// for the old rectangle, so it is dropped before any redraw.
void CPScrollingView::SetImageLong(const port::gui::DeviceRect& rect, bool redraw)
{
    mImage = rect;
    mPositionH = rect.left;
    mPositionV = rect.top;
    DiscardOffscreen();
    if (redraw)
        RefreshNow();
}

// Moves only the right and bottom edges; unlike SetImageLong it keeps the scroll position.
void CPScrollingView::SetImageSize(int32_t width, int32_t height, bool redraw)
{
    mImage.right = mImage.left + width;
    mImage.bottom = mImage.top + height;
    DiscardOffscreen();
    if (redraw)
        RefreshNow();
}

void CPScrollingView::ResizeImageBy(int32_t dw, int32_t dh, bool redraw)
{
    SetImageSize(mImage.Width() + dw, mImage.Height() + dh, redraw);
}

// A unit of 0 becomes 1 because the position getters divide by it. The pixel position stays put,
// so its value in units changes: 100 pixels are 10 units of 10 but 5 units of 20. That is why the
// scroller is told.
void CPScrollingView::SetScrollUnit(int16_t h, int16_t v)
{
    mUnitH = h == 0 ? 1 : h;
    mUnitV = v == 0 ? 1 : v;
    if (CPScrollerView* scroller = GetScroller())
        scroller->ViewChanged();
}

void CPScrollingView::GetScrollUnit(int16_t& h, int16_t& v)
{
    h = Clamp16(mUnitH);
    v = Clamp16(mUnitV);
}

void CPScrollingView::GetScrollUnitLong(int32_t& h, int32_t& v)
{
    h = mUnitH;
    v = mUnitV;
}

void CPScrollingView::GetScrollPosition(int16_t& h, int16_t& v)
{
    h = Clamp16(mPositionH / mUnitH);
    v = Clamp16(mPositionV / mUnitV);
}

// The division drops a partial unit. ScrollBy can stop between units at the end of the image:
// pixel 795 with a unit of 10 answers 79.
void CPScrollingView::GetScrollPositionLong(int32_t& h, int32_t& v)
{
    h = mPositionH / mUnitH;
    v = mPositionV / mUnitV;
}

// Shared by Paint and the immediate redraws of ScrollTo and ScrollBy. The device's former origin
// is put back at the end, since the device belongs to the caller.
void CPScrollingView::DrawAtPosition(port::gui::DrawContext& device)
{
    CPGraphicEnv env;
    InitGraphicEnv(env, &device);
    int32_t h = 0, v = 0;
    GetDrawingOrigin(h, v);
    int32_t previousX = 0, previousY = 0;
    device.GetOrigin(previousX, previousY);
    device.SetOrigin(-h, -v);
    Rect image;
    GetImage(image);
    // True only when an override of GetDrawingOrigin answers something other than the scroll
    // position; the image rectangle would then not fit the shifted coordinates.
    if (h != mPositionH || v != mPositionV) {
        // Drawing relative to the visible area: the frame is the visible part.
        image = VisibleArea();
    }
    const Rect visible = VisibleArea();
    if (mOffscreenDrawing)
        DrawBuffered(env, image, visible);
    else
        Draw(env, image, visible);
    device.SetOrigin(previousX, previousY);
}

void CPScrollingView::Paint(port::gui::DrawContext& context)
{
    DrawAtPosition(context);
}

// Takes the position as given, without clamping it to the image, so callers must pass one in
// range. Position 12 with a unit of 10 is stored as pixel 120.
void CPScrollingView::ScrollTo(int32_t h, int32_t v, bool redraw)
{
    mPositionH = h * mUnitH;
    mPositionV = v * mUnitV;
    // Draws straight into the window instead of waiting for a paint; nothing is drawn this way
    // while printing.
    if (redraw && !mPrinting) {
        std::unique_ptr<port::gui::DrawContext> device = mViewWindow->ClientContext();
        DrawAtPosition(*device);
    }
    if (CPScrollerView* scroller = GetScroller())
        scroller->ViewScrolledTo(h, v, redraw);
    ScrolledTo(h, v, redraw);
}

void CPScrollingView::ScrollBy(int32_t dh, int32_t dv, bool redraw)
{
    if (dh == 0 && dv == 0)
        return;
    const int32_t oldH = mPositionH, oldV = mPositionV;
    Rect frame;
    GetFrame(frame);
    // Keeps the position between 0 and the last one that still fills the frame. With an edge of
    // 1000 and 200 visible, 950 becomes 800; with an edge of 100 the last position would be -100,
    // so the answer is 0.
    auto clamp = [](int32_t position, int32_t edge, int32_t visible) {
        if (position < 1)
            position = 0;
        if (position > edge)
            position = edge;
        const int32_t last = edge - visible;
        if (position > last)
            position = last < 1 ? 0 : last;
        return position;
    };
    mPositionH = clamp(mPositionH + dh * mUnitH, mImage.right, frame.right - frame.left);
    mPositionV = clamp(mPositionV + dv * mUnitV, mImage.bottom, frame.bottom - frame.top);
    // At either end the clamped position may equal the old one, and then neither the redraw nor
    // the scroller call is needed.
    if (mPositionH != oldH || mPositionV != oldV) {
        if (redraw && !mPrinting) {
            std::unique_ptr<port::gui::DrawContext> device = mViewWindow->ClientContext();
            DrawAtPosition(*device);
        }
        if (CPScrollerView* scroller = GetScroller())
            scroller->ViewScrolledBy(dh, dv, true);
    }
    // The hook runs even when the position did not change, and gets the requested units, not the
    // distance left after clamping.
    ScrolledBy(dh, dv, redraw);
}

void CPScrollingView::GetHScrollInfo(int16_t& imageWidth, int16_t& visibleWidth, int16_t& unit)
{
    imageWidth = Clamp16(GetImageWidth());
    visibleWidth = GetWidth();
    unit = Clamp16(mUnitH);
}

void CPScrollingView::GetHScrollInfoLong(int32_t& imageWidth, int32_t& visibleWidth, int16_t& unit)
{
    imageWidth = GetImageWidth();
    visibleWidth = GetWidth();
    unit = Clamp16(mUnitH);
}

void CPScrollingView::GetVScrollInfo(int16_t& imageHeight, int16_t& visibleHeight, int16_t& unit)
{
    imageHeight = Clamp16(GetImageHeight());
    visibleHeight = GetHeight();
    unit = Clamp16(mUnitV);
}

void CPScrollingView::GetVScrollInfoLong(int32_t& imageHeight, int32_t& visibleHeight, int16_t& unit)
{
    imageHeight = GetImageHeight();
    visibleHeight = GetHeight();
    unit = Clamp16(mUnitV);
}

// Records which button was pressed and how, then passes the press to Click in image coordinates. A
// right double click is only recorded and never reaches Click.
void CPScrollingView::MouseDown(int32_t button, bool doubleClick, int32_t x, int32_t y)
{
    if (button == port::gui::kMouseRight) {
        mMouseButton = doubleClick ? kMouseRightDouble : kMouseRightPress;
        if (doubleClick)
            return;
    } else {
        mMouseButton = doubleClick ? kMouseLeftDouble : kMouseLeftPress;
    }
    int32_t h = 0, v = 0;
    GetDrawingOrigin(h, v);
    std::unique_ptr<port::gui::DrawContext> device = mViewWindow->ClientContext();
    // Click gets a device with the same shift as in DrawAtPosition, so anything it draws lines up
    // with the image.
    device->SetOrigin(-h, -v);
    CPGraphicEnv env;
    InitGraphicEnv(env, device.get());
    const Point where{Clamp16(y + v), Clamp16(x + h)};
    Click(env, where, 1, doubleClick && button == port::gui::kMouseLeft ? 2 : 1, GetModifierKeys());
}

void CPScrollingView::MouseMove(int32_t x, int32_t y)
{
    int32_t h = 0, v = 0;
    GetDrawingOrigin(h, v);
    uint8_t scratch[8] = {};
    AdjustCursor(Point{Clamp16(y + v), Clamp16(x + h)}, scratch);
}

bool CPScrollingView::Wheel(int32_t delta, uint16_t modifiers, int32_t x, int32_t y)
{
    CPScrollerView* scroller = GetScroller();
    if (!scroller)
        return false;
    // The scroller may host another view than this one; the event then goes to that view.
    // Comparing with this keeps the view from calling itself without end.
    CPScrollingView* hosted = scroller->GetScrollingView();
    if (hosted && hosted != this)
        return hosted->Wheel(delta, modifiers, x, y);
    // Whole notches only: 240 gives 2 lines, 60 gives 0. A positive delta lowers the position, so
    // 2 lines take position 10 to 8.
    const int32_t lines = delta / kWheelNotch;
    int32_t h = 0, v = 0;
    GetScrollPositionLong(h, v);
    const bool horizontal = (modifiers & kModifierShift) != 0;
    int32_t minimum = 0, maximum = 0, page = 0;
    port::gui::ViewWindow& bars = scroller->GetViewWindow();
    if (!bars.GetScrollRange(horizontal, minimum, maximum, page))
        return true;
    int32_t position = (horizontal ? h : v) - lines;
    // The minimum is applied twice because a page longer than the range pushes the upper limit
    // below it. With range 0 to 10 and page 15, position 3 drops to -5 and the last step brings it
    // back to 0.
    position = std::max(position, minimum);
    position = std::min(position, maximum - page);
    position = std::max(position, minimum);
    bars.SetScrollPosition(horizontal, position);
    if (horizontal)
        ScrollTo(position, v, true);
    else
        ScrollTo(h, position, true);
    return true;
}
