/*
 * Keeps scroll bars in step with a hosted scrolling view. Bar actions enter through ScrollAction,
 * and OnScroll computes the new position, scrolls the view and then records the position through
 * ViewScrolledTo. When the view changes or the window is resized, AdjustScrollbars reads the
 * view's sizes again and decides which bars to show. The position is held both in mPositionH and
 * mPositionV and in the window's bars, so the ViewScrolled methods write the two together. In the
 * window calls, true means the horizontal bar and false the vertical one.
 */
#include "ui/views/CPScrollerView.h"

#include "ui/views/CPScrollingView.h"
#include "ui/views/ViewGeometry.h"

#include <algorithm>

namespace {

// New position of one axis for a bar action; codes above 7 leave it.
int32_t ScrolledPosition(int32_t code, int32_t current, int32_t thumb, int32_t lineStep,
                         const CPScrollerView::AxisInfo& axis)
{
    int32_t position = current;
    switch (code) {
    case port::gui::kScrollLineUp:
        position -= lineStep;
        break;
    case port::gui::kScrollLineDown:
        position += lineStep;
        break;
    case port::gui::kScrollPageUp:
        position -= axis.visible;
        break;
    case port::gui::kScrollPageDown:
        position += axis.visible;
        break;
    case port::gui::kScrollThumbPosition:
    case port::gui::kScrollThumbTrack:
        position = thumb;
        break;
    case port::gui::kScrollTop:
        position = 0;
        break;
    case port::gui::kScrollBottom:
        position = axis.image - axis.visible;
        break;
    default:
        // The "none" code 255 ends here, which leaves an axis exactly as it was when the action
        // belongs to the other one.
        return current;
    }
    // The lower limit is applied last: an empty image has an upper limit of -1, and the result
    // must still be 0. With an image of 1000, a unit of 1 and 300 visible, page down from 600
    // gives 900, and from 900 it stops at 999.
    position = std::min(position, axis.Units() - 1);
    return std::max(position, 0);
}

} // namespace

CPScrollerView::CPScrollerView(port::gui::ViewWindow* parent, const port::gui::DeviceRect& rect,
                               uint32_t childId, int32_t)
    : CPPane(nullptr), CPPlatformView(parent, rect, childId, nullptr)
{
    mWindow = mViewWindow.get();
    mViewWindow->SetHandler(this);
}

CPScrollerView::~CPScrollerView()
{
    // The window is held by a base class and still exists after this body, so it must not keep a
    // pointer to a handler that is being destroyed.
    mViewWindow->SetHandler(nullptr);
}

void CPScrollerView::FrameResized(int16_t, int16_t)
{
    AdjustScrollbars();
}

void CPScrollerView::WheelScroll(int32_t, int32_t, bool vertical, int32_t delta, int32_t)
{
    // A positive delta moves towards the start of the image: a delta of 3 lowers the position by
    // 3.
    if (vertical)
        ViewScrolledBy(0, -delta, true);
    else
        ViewScrolledBy(-delta, 0, true);
}

void CPScrollerView::Update()
{
    AdjustScrollbars();
}

Rect& CPScrollerView::GetClientFrame(Rect& rect)
{
    rect = {0, 0, Clamp16(mViewWindow->ClientHeight()), Clamp16(mViewWindow->ClientWidth())};
    return rect;
}

void CPScrollerView::GetScrollPosition(int16_t& h, int16_t& v)
{
    h = Clamp16(mPositionH);
    v = Clamp16(mPositionV);
}

void CPScrollerView::GetScrollPositionLong(int32_t& h, int32_t& v)
{
    h = mPositionH;
    v = mPositionV;
}

// Records a move and shifts the bars without scrolling the hosted view. The result is not limited
// here, so the caller has to keep it in range.
void CPScrollerView::ViewScrolledBy(int32_t dh, int32_t dv, bool)
{
    mPositionH += dh;
    mPositionV += dv;
    mViewWindow->SetScrollPosition(true, mPositionH);
    mViewWindow->SetScrollPosition(false, mPositionV);
}

void CPScrollerView::ViewScrolledTo(int32_t h, int32_t v, bool)
{
    mPositionH = h;
    mPositionV = v;
    mViewWindow->SetScrollPosition(true, mPositionH);
    mViewWindow->SetScrollPosition(false, mPositionV);
}

void CPScrollerView::ViewChanged()
{
    AdjustScrollbars();
}

Rect& CPScrollerView::GetContentFrame(Rect& rect)
{
    return GetFrame(rect);
}

bool CPScrollerView::GetHScrollInfo(int16_t& imageWidth, int16_t& visibleWidth, int16_t& unit)
{
    // Asks through the 32-bit form and clamps afterwards, so a large image reaches 16-bit callers
    // as the largest value rather than wrapping round.
    int32_t image = 0, visible = 0;
    if (!GetHScrollInfoLong(image, visible, unit))
        return false;
    imageWidth = Clamp16(image);
    visibleWidth = Clamp16(visible);
    return true;
}

bool CPScrollerView::GetHScrollInfoLong(int32_t& imageWidth, int32_t& visibleWidth, int16_t& unit)
{
    CPScrollingView* view = GetScrollingView();
    if (view)
        view->GetHScrollInfoLong(imageWidth, visibleWidth, unit);
    // Without a hosted view the outputs keep the caller's values; ReadAxes depends on this,
    // starting from zero sizes and a unit of 1.
    return view != nullptr;
}

bool CPScrollerView::GetVScrollInfo(int16_t& imageHeight, int16_t& visibleHeight, int16_t& unit)
{
    int32_t image = 0, visible = 0;
    if (!GetVScrollInfoLong(image, visible, unit))
        return false;
    imageHeight = Clamp16(image);
    visibleHeight = Clamp16(visible);
    return true;
}

bool CPScrollerView::GetVScrollInfoLong(int32_t& imageHeight, int32_t& visibleHeight, int16_t& unit)
{
    CPScrollingView* view = GetScrollingView();
    if (view)
        view->GetVScrollInfoLong(imageHeight, visibleHeight, unit);
    return view != nullptr;
}

void CPScrollerView::GetScrollBarSizes(int32_t bars[2])
{
    bars[0] = port::gui::ViewWindow::ScrollBarSize();
    bars[1] = port::gui::ViewWindow::ScrollBarSize();
}

bool CPScrollerView::GetClientSizes(int32_t size[2], int32_t bars[2])
{
    Rect frame;
    GetContentFrame(frame);
    size[0] = frame.right - frame.left;
    size[1] = frame.bottom - frame.top;
    GetScrollBarSizes(bars);
    return bars[0] < size[0] && bars[1] < size[1];
}

bool CPScrollerView::GetFullClientSizes(int32_t size[2], int32_t bars[2])
{
    size[0] = mViewWindow->ClientWidth();
    size[1] = mViewWindow->ClientHeight();
    GetScrollBarSizes(bars);
    // The vertical bar takes its space from the width and the horizontal one from the height. With
    // 283 pixels of client width beside a shown 17 pixel bar, the full width is 300.
    if (mViewWindow->IsScrollBarShown(false))
        size[0] += bars[0];
    if (mViewWindow->IsScrollBarShown(true))
        size[1] += bars[1];
    return bars[0] < size[0] && bars[1] < size[1];
}

void CPScrollerView::ReadAxes(AxisInfo& h, AxisInfo& v)
{
    int16_t unitH = 1, unitV = 1;
    GetHScrollInfoLong(h.image, h.visible, unitH);
    GetVScrollInfoLong(v.image, v.visible, unitV);
    // Units() divides by the unit, so a view reporting 0 must not get through.
    h.unit = std::max<int32_t>(unitH, 1);
    v.unit = std::max<int32_t>(unitV, 1);
}

void CPScrollerView::AdjustScrollbars()
{
    // Showing or hiding a bar can change the client size and so lead back here through Resized;
    // the flag stops that recursion. Each way out below has to clear it, or the bars would never
    // be adjusted again.
    if (mAdjusting)
        return;
    mAdjusting = true;
    const int32_t barH = mViewWindow->GetScrollPosition(true);
    const int32_t barV = mViewWindow->GetScrollPosition(false);
    // The sizes as if no bar were shown, so that showing a bar is not counted twice.
    int32_t client[2] = {}, bars[2] = {};
    const bool fits = GetFullClientSizes(client, bars);
    if (!GetScrollingView() || !fits) {
        if (client[0] > 0 && client[1] > 0) {
            mViewWindow->ShowScrollBar(true, false);
            mViewWindow->ShowScrollBar(false, false);
        }
        mAdjusting = false;
        return;
    }
    AxisInfo h, v;
    ReadAxes(h, v);
    const int32_t unitsH = h.Units(), unitsV = v.Units();
    // A bar is needed when the image exceeds the client: 300 pixels against 400 units of 1 leaves
    // -100. A bar already moved off 0 stays even if everything would now fit, so that the user can
    // scroll back.
    const bool needH = barH > 0 || client[0] - (unitsH - barH) * h.unit < 0;
    const bool needV = barV > 0 || client[1] - (unitsV - barV) * v.unit < 0;
    if (needH)
        client[1] -= bars[1];
    if (needV)
        client[0] -= bars[0];
    // The page size is taken after the bars' space is gone and counted in whole units: 300 pixels
    // less a 17 pixel bar at a unit of 10 gives 28.
    const int32_t pageH = client[0] / h.unit, pageV = client[1] / v.unit;
    mViewWindow->ShowScrollBar(true, needH);
    if (needH)
        mViewWindow->SetScrollRange(true, 0, unitsH - 1, pageH);
    mViewWindow->ShowScrollBar(false, needV);
    if (needV)
        mViewWindow->SetScrollRange(false, 0, unitsV - 1, pageV);
    mAdjusting = false;
}

bool CPScrollerView::OnScroll(int32_t code, int32_t position, bool doScroll)
{
    if (!doScroll)
        return true;
    CPScrollingView* view = GetScrollingView();
    if (!view)
        return false;
    AxisInfo h, v;
    ReadAxes(h, v);
    // Both axes receive the same thumb position, but it is used just by the axis whose code is a
    // thumb action.
    const int32_t newH = ScrolledPosition(code & 0xFF, mPositionH, position, h.unit, h);
    const int32_t newV = ScrolledPosition((code >> 8) & 0xFF, mPositionV, position, 1, v);
    // An action at the end of its range changes nothing, and the view is then not asked to scroll.
    if (newH != mPositionH || newV != mPositionV) {
        view->ScrollTo(newH, newV, true);
        ViewScrolledTo(newH, newV, true);
    }
    return true;
}

bool CPScrollerView::OnScrollBy(int32_t amountH, int32_t amountV, bool doScroll)
{
    CPScrollingView* view = GetScrollingView();
    if (!view)
        return true;
    // An axis whose bar is disabled does not take part in automatic scrolling, while the other one
    // still moves.
    if (!mViewWindow->IsScrollBarEnabled(true))
        amountH = 0;
    if (!mViewWindow->IsScrollBarEnabled(false))
        amountV = 0;
    const int32_t newH = mViewWindow->GetScrollPosition(true) + amountH;
    const int32_t newV = mViewWindow->GetScrollPosition(false) + amountV;
    if (doScroll) {
        view->ScrollTo(newH, newV, true);
        ViewScrolledTo(newH, newV, true);
    }
    return true;
}

void CPScrollerView::ScrollAction(bool horizontal, int32_t code, int32_t position)
{
    // The untouched axis gets 255: a vertical action with code 1 is sent as 0x01FF.
    if (horizontal)
        OnScroll((kScrollNone << 8) | code, position, true);
    else
        OnScroll((code << 8) | kScrollNone, position, true);
}

// Keys are not handled here; this and Char both pass them to the parent window as key-down events.
void CPScrollerView::KeyDown(uint8_t key, int32_t keyData)
{
    mViewWindow->SendKeyDownToParent(key, keyData);
}

void CPScrollerView::Char(uint8_t character, int32_t keyData)
{
    mViewWindow->SendKeyDownToParent(character, keyData);
}

void CPScrollerView::Resized(int32_t width, int32_t height)
{
    FrameResized(Clamp16(width), Clamp16(height));
}
