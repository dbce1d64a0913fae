/*
 * Connects a window to the page's view: paint, left button, pointer and timer ticks go in, and a
 * shared drawing context comes out. Attach must come before any client drawing.
 */
#include "app/VRLMFCShowViewView.h"

#include "port/gui/DrawContext.h"

#include <algorithm>

VRLMFCShowViewView::~VRLMFCShowViewView()
{
    // The timer's callback holds this view's address, so it must not outlive it.
    mTimer.Stop();
}

void VRLMFCShowViewView::Attach(port::gui::ViewWindow& window)
{
    mWindow = &window;
    mTimer.Start(kTickMilliseconds, [this] { OnTimer(); });
}

Rect VRLMFCShowViewView::ClientRect() const
{
    if (mWindow == nullptr)
        return Rect{};
    // Rect holds 16-bit values: uncapped, a width of 40000 would wrap to -25536.
    return Rect{0, 0, int16_t(std::min(mWindow->ClientHeight(), 32767)),
                int16_t(std::min(mWindow->ClientWidth(), 32767))};
}

port::gui::DrawContext* VRLMFCShowViewView::BeginClientDrawing(Rect& client)
{
    if (mWindow == nullptr || !mWindow->IsVisible())
        return nullptr;
    if (mDrawingDepth == 0)
        mContext = mWindow->ClientContext();
    // A null return leaves the depth unchanged, so call EndClientDrawing only after a successful
    // begin.
    if (!mContext)
        return nullptr;
    ++mDrawingDepth;
    client = ClientRect();
    return mContext.get();
}

void VRLMFCShowViewView::EndClientDrawing()
{
    // Two nested begins take the depth to 2; the first end keeps the context, the second releases
    // it.
    if (mDrawingDepth > 0 && --mDrawingDepth == 0)
        mContext.reset();
}

void VRLMFCShowViewView::Paint(port::gui::DrawContext& context)
{
    // The page's own pictures cover it; what they leave shows the window's white.
    OnDraw(context, ClientRect());
}

void VRLMFCShowViewView::MouseDown(int32_t button, bool, int32_t x, int32_t y)
{
    if (button == port::gui::kMouseLeft)
        OnLButtonDown(x, y);
}

void VRLMFCShowViewView::MouseUp(int32_t button, int32_t x, int32_t y)
{
    if (button == port::gui::kMouseLeft)
        OnLButtonUp(x, y);
}

void VRLMFCShowViewView::MouseMove(int32_t x, int32_t y)
{
    OnPointer(x, y);
}
