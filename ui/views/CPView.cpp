/*
 * Turns window events into pane operations and draws the view directly or through a cached image.
 * A paint event reaches Draw, or DrawBuffered when off-screen drawing is on; that has Draw fill
 * the image once and copies it for later paints. The image lives until DiscardOffscreen, so in
 * buffered mode new content shows only after a discard. Presses go to Click, keys to HandleKeyDown
 * and, when refused, to the parent window.
 */
#include "ui/views/CPView.h"

#include "foundation/SystemUtilities.h"
#include "port/gui/OffscreenImage.h"
#include "port/gui/PainterContext.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/CPPrintPage.h"

#include <algorithm>

namespace {

bool IsNavigationKey(uint8_t key)
{
    return (key >= port::gui::kKeyPageUp && key <= port::gui::kKeyDown) || key == port::gui::kKeyInsert ||
           key == port::gui::kKeyDelete;
}

// Keys a view passes to its parent without asking itself: shift, control, alt, pause, caps
// lock, and select, print, execute, print screen and help.
bool IsParentKey(uint8_t key)
{
    return (key >= 16 && key <= 20) || (key >= 41 && key <= 44) || key == 47;
}

} // namespace

CPPlatformView::CPPlatformView(port::gui::ViewWindow* parent, const port::gui::DeviceRect& rect,
                               uint32_t childId, port::gui::WindowHandler* handler)
    : mParentWindow(parent), mViewWindow(std::make_unique<port::gui::ViewWindow>(parent, rect, handler)),
      mChildId(childId)
{
}

CPPlatformView::~CPPlatformView() = default;

CPView::CPView(port::gui::ViewWindow* parent, const port::gui::DeviceRect& rect, uint32_t childId, int32_t)
    : CPPane(nullptr), CPPlatformView(parent, rect, childId, nullptr)
{
    mWindow = mViewWindow.get();
    mViewWindow->SetHandler(this);
}

CPView::~CPView()
{
    // The window is destroyed later, with the CPPlatformView base; without this, events raised
    // then would reach a view already gone.
    mViewWindow->SetHandler(nullptr);
}

void CPView::DrawPrintPage(CPPrintDoc*, CPPrintPage*, CPGraphicEnv& env, Rect pageRect)
{
    Draw(env, pageRect, pageRect);
}

void CPView::Draw(CPGraphicEnv&, Rect, Rect) {}

// Returns the earlier state so that a caller can restore it, as ViewFlagSaver does.
// PrepareOffscreen may refuse, which leaves the mode off; switching on twice keeps the image.
bool CPView::SetOffscreen(bool on)
{
    const bool previous = mOffscreenDrawing;
    if (on && !mOffscreenDrawing) {
        mOffscreenDrawing = PrepareOffscreen();
    } else if (!on && mOffscreenDrawing) {
        mOffscreenDrawing = false;
        DiscardOffscreen();
    }
    return previous;
}

bool CPView::DrawBuffered(CPGraphicEnv& env, Rect frame, Rect update)
{
    if (!HasOffscreen())
        RenderOffscreen(env);
    if (HasOffscreen())
        return BlitOffscreen(env, frame, update);
    // No image could be made (too large, no memory): the view is drawn directly.
    Draw(env, frame, update);
    return true;
}

void CPView::DiscardOffscreen()
{
    mOffscreen.reset();
}

bool CPView::HasOffscreen()
{
    return mOffscreen && !mOffscreen->IsNull();
}

bool CPView::RenderOffscreen(CPGraphicEnv& env)
{
    Rect frame;
    GetFrame(frame);
    auto image = std::make_unique<port::gui::OffscreenImage>();
    if (!image->Create(frame.right - frame.left, frame.bottom - frame.top))
        return false;
    port::gui::PainterContext device(*image);
    device.SetBitsPerPixel(env.device ? env.device->BitsPerPixel() : 32);
    CPGraphicEnv imageEnv;
    InitGraphicEnv(imageEnv, &device);
    Draw(imageEnv, frame, frame);
    // The image is stored only once fully drawn. Moving the pointer does not move the image
    // itself, so the painter context that refers to it stays valid until the return.
    mOffscreen = std::move(image);
    return true;
}

bool CPView::BlitOffscreen(CPGraphicEnv& env, Rect frame, Rect)
{
    if (env.device && mOffscreen)
        env.device->CopyImage(*mOffscreen, frame.left, frame.top, frame.right - frame.left,
                              frame.bottom - frame.top, 0, 0);
    return true;
}

Rect& CPView::GetViewFrame(Rect& rect)
{
    return GetFrame(rect);
}

bool CPView::PointInView(Point where)
{
    Rect frame;
    GetViewFrame(frame);
    // The comparisons are strict: in a frame from 0 to 100, h = 0 and h = 100 are both outside.
    return frame.left < where.h && where.h < frame.right && frame.top < where.v && where.v < frame.bottom;
}

// For an inverted frame the inner std::max raises the upper bound to the lower one, since
// std::clamp needs its bounds in order; the point then lands on left or top.
Point& CPView::PinPoint(Point& where)
{
    Rect frame;
    GetViewFrame(frame);
    where.h = std::clamp(where.h, frame.left, std::max(frame.left, frame.right));
    where.v = std::clamp(where.v, frame.top, std::max(frame.top, frame.bottom));
    return where;
}

bool CPView::BeginDrag(int32_t a, int32_t b, Point start, int16_t itemCount, bool& started)
{
    return CPDraggable::BeginDrag(&mDragReference, a, b, start, itemCount, started);
}

void CPView::PaintNow()
{
    mViewWindow->PaintNow(true);
}

void CPView::Paint(port::gui::DrawContext& context)
{
    CPGraphicEnv env;
    InitGraphicEnv(env, &context);
    Rect frame;
    GetFrame(frame);
    if (mOffscreenDrawing)
        DrawBuffered(env, frame, frame);
    else
        Draw(env, frame, frame);
}

void CPView::ClickAt(int32_t x, int32_t y, int16_t kind, int16_t count)
{
    std::unique_ptr<port::gui::DrawContext> device = mViewWindow->ClientContext();
    CPGraphicEnv env;
    InitGraphicEnv(env, device.get());
    const Point where{int16_t(y), int16_t(x)};
    Click(env, where, kind, count, GetModifierKeys());
}

void CPView::MouseDown(int32_t button, bool doubleClick, int32_t x, int32_t y)
{
    if (button == port::gui::kMouseRight) {
        // The second press of a right double click is recorded in mMouseButton but sends no Click.
        mMouseButton = doubleClick ? kMouseRightDouble : kMouseRightPress;
        if (!doubleClick)
            ClickAt(x, y, 1, 1);
        return;
    }
    mMouseButton = doubleClick ? kMouseLeftDouble : kMouseLeftPress;
    ClickAt(x, y, doubleClick ? 2 : 1, 1);
}

// Navigation keys are offered to the view and go to the parent if refused; parent keys go straight
// up. Other keys stop here, since typed characters arrive through Char.
void CPView::KeyDown(uint8_t key, int32_t keyData)
{
    const bool navigation = IsNavigationKey(key);
    if (navigation && HandleKeyDown(key, GetModifierKeys()))
        return;
    if (navigation || IsParentKey(key))
        mViewWindow->SendKeyDownToParent(key, keyData);
}

void CPView::Char(uint8_t character, int32_t keyData)
{
    if (!HandleKeyDown(character, GetModifierKeys()))
        mViewWindow->SendKeyDownToParent(character, keyData);
}

void CPView::FocusChanged(bool gained)
{
    if (gained)
        TakeFocus();
    else
        DropFocus();
}

void CPView::Resized(int32_t width, int32_t height)
{
    // An image of the old size would show stale or cut content.
    DiscardOffscreen();
    // Sizes are capped at 32767, the int16_t maximum, so that a larger one cannot wrap to a
    // negative number.
    FrameResized(int16_t(std::min(width, 32767)), int16_t(std::min(height, 32767)));
}

void CPView::CursorOver(int32_t x, int32_t y)
{
    uint8_t scratch[8] = {};
    AdjustCursor(Point{int16_t(y), int16_t(x)}, scratch);
}

ViewFlagSaver::ViewFlagSaver(CPView* view) : mView(view), mPrevious(view->SetOffscreen(true)) {}

// In nested scopes the inner one finds drawing already on and leaves it on; the outer one, if it
// was off before, switches it off and so discards the image.
ViewFlagSaver::~ViewFlagSaver()
{
    mView->SetOffscreen(mPrevious);
}
