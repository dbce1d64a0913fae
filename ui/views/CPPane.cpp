/*
 * Gives a pane its basic behaviour on top of a platform window: placement, visibility and
 * repainting go to mWindow, while clicks, text lookup, page count and scrolling get plain default
 * answers. Sizes read from the window are clamped to 16 bits. BeginPrint and EndPrint bracket a
 * print job, and the state they set changes how Refresh and IsColorContext behave in between.
 */
#include "ui/views/CPPane.h"

#include "foundation/Str255.h"
#include "foundation/SystemUtilities.h"
#include "port/gui/ViewWindow.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/CPPrintPage.h"
#include "ui/views/CursorAndMouse.h"
#include "ui/views/ViewGeometry.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr uint32_t kClickWaitTicks = 60;
constexpr int kDragDistance = 2;

} // namespace

CPPane::CPPane(port::gui::ViewWindow* window) : mWindow(window) {}

void CPPane::CountPages(Rect, int16_t& across, int16_t& down, bool& acrossFirst)
{
    across = 1;
    down = 1;
    acrossFirst = true;
}

void CPPane::BeginPrint(CPPrintDoc* job, CPPrintPage* page)
{
    CPPrintable::BeginPrint(job, page);
    mPrintPage = page;
    mPrinting = true;
}

void CPPane::EndPrint(CPPrintDoc* job)
{
    // Undoes BeginPrint in reverse order, so the base class ends its part last.
    mPrintPage = nullptr;
    mPrinting = false;
    CPPrintable::EndPrint(job);
}

void CPPane::SetFrame(const Rect& rect, bool)
{
    mWindow->SetGeometry(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

Rect& CPPane::GetFrame(Rect& rect)
{
    // The frame is in the pane's own coordinates and starts at 0, 0, unlike the placement SetFrame
    // takes; passing it back there would lose the position. Height precedes width because bottom
    // comes before right.
    rect = {0, 0, Clamp16(mWindow->ClientHeight()), Clamp16(mWindow->ClientWidth())};
    return rect;
}

void CPPane::Show()
{
    mWindow->Show();
}

void CPPane::Hide()
{
    mWindow->Hide();
}

void CPPane::SetVisible(bool visible)
{
    if (visible)
        Show();
    else
        Hide();
}

bool CPPane::IsVisible()
{
    return mWindow->IsVisible();
}

bool CPPane::IsEnabled()
{
    return mWindow->IsEnabled();
}

int16_t CPPane::GetHeight()
{
    return Clamp16(mWindow->ClientHeight());
}

int16_t CPPane::GetWidth()
{
    return Clamp16(mWindow->ClientWidth());
}

void CPPane::GetSize(int16_t& width, int16_t& height)
{
    width = GetWidth();
    height = GetHeight();
}

void CPPane::MoveTo(int16_t h, int16_t v, bool)
{
    const port::gui::DeviceRect placement = mWindow->GetGeometry();
    mWindow->SetGeometry(h, v, placement.Width(), placement.Height());
}

void CPPane::MoveBy(int16_t dh, int16_t dv, bool)
{
    // The current placement is read first because SetGeometry sets position and size together.
    const port::gui::DeviceRect placement = mWindow->GetGeometry();
    mWindow->SetGeometry(placement.left + dh, placement.top + dv, placement.Width(), placement.Height());
}

void CPPane::ResizeTo(int16_t width, int16_t height, bool)
{
    const port::gui::DeviceRect placement = mWindow->GetGeometry();
    mWindow->SetGeometry(placement.left, placement.top, width, height);
}

void CPPane::ResizeBy(int16_t dw, int16_t dh, bool)
{
    const port::gui::DeviceRect placement = mWindow->GetGeometry();
    mWindow->SetGeometry(placement.left, placement.top, placement.Width() + dw, placement.Height() + dh);
}

void CPPane::Refresh(const Rect*)
{
    // Repaints the whole window whatever rectangle is given, and does nothing while printing.
    if (!mPrinting)
        mWindow->Invalidate();
}

void CPPane::RefreshNow()
{
    Refresh(nullptr);
}

bool CPPane::IsColorContext(const CPGraphicEnv& env)
{
    // A print job without a page counts as colour.
    if (mPrinting)
        return !mPrintPage || mPrintPage->IsColor();
    return IsColorEnv(env);
}

void CPPane::AdjustCursor(Point, void*)
{
    SetCursorById(kCursorArrow);
}

Point& CPPane::GetMousePosition(Point& where)
{
    int32_t x = 0, y = 0;
    Point screen;
    GetMouseLocation(screen);
    x = screen.h;
    y = screen.v;
    // The mouse location is in screen coordinates; Point takes the vertical value first, hence y
    // before x below.
    mWindow->ScreenToClient(x, y);
    where = {Clamp16(y), Clamp16(x)};
    return where;
}

bool CPPane::Click(CPGraphicEnv&, Point, int16_t, int16_t, int32_t)
{
    return false;
}

// Waits only for a single left press, up to 60 ticks while the button is held. Moving 3 pixels on
// either axis makes it a drag, 2 does not.
ClickResult CPPane::TrackClick(Point where, int16_t kind, int16_t count, int32_t)
{
    const int32_t start = GetTicks();
    if (kind == 2)
        return kClickDouble;
    if (kind != 1)
        return kClickNothing;
    if (count > 1)
        return kClickMultiple;
    if (mMouseButton == kMouseRightPress)
        return kClickDouble;
    while (StillDown() && TicksSince(start) <= kClickWaitTicks) {
        Point now;
        GetMousePosition(now);
        if (std::abs(now.h - where.h) > kDragDistance || std::abs(now.v - where.v) > kDragDistance)
            return kClickDrag;
    }
    // The loop also ends on release, so the elapsed time decides: let go after 20 ticks is single,
    // held past 60 is long.
    return TicksSince(start) > kClickWaitTicks ? kClickLong : kClickSingle;
}

bool CPPane::GetTextAt(Point, Str255&, Rect& area)
{
    // The area is set to the whole pane even though no text is found.
    GetFrame(area);
    return false;
}

bool CPPane::GetTextAtEx(Point where, Str255& text, Rect& area, int32_t)
{
    return GetTextAt(where, text, area);
}

void CPPane::GetScrollOrigin(int16_t& h, int16_t& v)
{
    h = 0;
    v = 0;
}

void CPPane::GetScrollOriginLong(int32_t& h, int32_t& v)
{
    // Widens GetScrollOrigin's answer, so the values stay within 16 bits here; CPMenu::PopUp
    // places its menu with them.
    int16_t h16 = 0, v16 = 0;
    GetScrollOrigin(h16, v16);
    h = h16;
    v = v16;
}
