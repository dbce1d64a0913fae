/*
 * Lays panels side by side in one wide image and shows one at a time by scrolling, either in one
 * jump or through animated steps. Free functions work out widths, positions, steps and the outcome
 * of a drag; the view feeds them its present width and handle width, and draws and scrolls by
 * their results. Presses and cursor moves off the handles, and help requests, go to the derived
 * view with the point shifted to the panel's left edge. Handle drags and wheel turns end in
 * SetCurrentPanel, which the derived view supplies.
 */
#include "modules/register/VRLSlidingPanels.h"

#include "ui/views/CPGraphicEnv.h"
#include "ui/views/CursorAndMouse.h"
#include "ui/views/ShapeDrawing.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

constexpr int16_t kSlowestSpeed = 10;
constexpr int16_t kFastestSpeed = 50;
constexpr int16_t kHandCursor = 993;
constexpr int32_t kWheelNotch = 120;

} // namespace

int32_t SlidingPanelWidth(int32_t viewWidth, int16_t handleWidth)
{
    return viewWidth - handleWidth;
}

int32_t SlidingImageWidth(int32_t viewWidth, int16_t handleWidth, int16_t panelCount)
{
    // The last panel needs one handle width more: 3 panels in a 400-pixel view with 16-pixel
    // handles take 3 * 384 + 16 = 1168, and panel 3, shown from 768, ends exactly there.
    return panelCount * SlidingPanelWidth(viewWidth, handleWidth) + handleWidth;
}

int32_t SlidingPanelPosition(int32_t viewWidth, int16_t handleWidth, int16_t panel)
{
    return (panel - 1) * SlidingPanelWidth(viewWidth, handleWidth);
}

std::vector<int32_t> SlidingSteps(int32_t from, int32_t to, int16_t speed)
{
    speed = std::clamp(speed, kSlowestSpeed, kFastestSpeed);
    // The sum 1 + 2 + ... + speed, about the distance it takes to brake from full speed by one
    // pixel a step: 55 at speed 10. Braking starts once no more than twice this remains.
    const int32_t t = speed * (speed + 1) / 2;
    const int32_t distance = std::abs(to - from);
    const int32_t direction = to >= from ? 1 : -1;
    std::vector<int32_t> positions;
    int32_t covered = 0, step = speed / 3;
    bool stepped = false;
    while (covered < distance) {
        const int32_t remaining = distance - covered;
        if (remaining > 2 * t) {
            // Accelerating while no more than T past the start, then full speed.
            step = covered <= t ? (stepped ? step + 1 : speed / 3) : speed;
        } else if (remaining > t || !stepped) {
            // Picks a step whose countdown to 1 fits in what remains: a slide of 20 pixels starts
            // with 5, then 4, 3, 2, 1, and covers the last 5 pixels one by one.
            step = int32_t(std::sqrt(2.0 * remaining + 0.25) - 1.0);
        } else {
            step -= 1;
        }
        // At least one pixel of progress makes the loop end, and never more than what remains
        // makes the last position `to`. When `from` equals `to` the list stays empty.
        step = std::clamp(step, 1, remaining);
        covered += step;
        stepped = true;
        positions.push_back(from + direction * covered);
    }
    return positions;
}

int16_t PanelAfterDrag(int16_t current, int16_t count, int32_t scrolled, int16_t handleWidth)
{
    // With a 16-pixel handle, 33 pixels forward from panel 2 of 3 give panel 3 and 32 leave panel
    // 2. However long the drag, it moves by one panel at most.
    if (scrolled > 2 * handleWidth && current < count)
        return int16_t(current + 1);
    if (scrolled < -2 * handleWidth && current > 1)
        return int16_t(current - 1);
    return current;
}

VRLSlidingPanels::VRLSlidingPanels(port::gui::ViewWindow* parent, const port::gui::DeviceRect& rect,
                                   uint32_t childId, int32_t extra)
    : CPScrollingView(parent, rect, childId, extra)
{
}

VRLSlidingPanels::~VRLSlidingPanels() = default;

void VRLSlidingPanels::LayoutPanels()
{
    const int32_t width = GetWidth();
    // Positions are pixels: the slide steps through them one by one.
    SetScrollUnit(1, 1);
    SetImageSize(SlidingImageWidth(width, mHandleWidth, GetPanelCount()), GetHeight(), false);
    // Drawn at the window's next paint: a strip laid out before its figures are known would
    // otherwise be drawn twice.
    ScrollTo(SlidingPanelPosition(width, mHandleWidth, GetCurrentPanel()), 0, false);
    Refresh(nullptr);
}

void VRLSlidingPanels::SlideToPanel(int16_t panel, int16_t speed)
{
    // Starts from where the image stands, which after a drag may be between two panels, and not
    // from the current panel's place.
    int32_t h = 0, v = 0;
    GetScrollPositionLong(h, v);
    for (const int32_t position :
         SlidingSteps(h, SlidingPanelPosition(GetWidth(), mHandleWidth, panel), speed))
        ScrollTo(position, v, true);
}

void VRLSlidingPanels::StepPanels(int16_t n)
{
    const int16_t panel = int16_t(std::clamp<int32_t>(GetCurrentPanel() - n, 1, GetPanelCount()));
    SetCurrentPanel(panel);
}

Rect VRLSlidingPanels::GetPanelContent(int16_t panel)
{
    const int32_t width = GetWidth();
    // With the default inset and handle, the content lies exactly between two handles: in a
    // 400-pixel view panel 2 starts at 384, its content runs from 400 to 768, and panel 3's handle
    // starts at 768.
    const int32_t left = SlidingPanelPosition(width, mHandleWidth, panel);
    return Rect{mVerticalMargin, int16_t(left + mHorizontalInset), int16_t(GetHeight() - mVerticalMargin),
                int16_t(left + width - mHorizontalInset)};
}

void VRLSlidingPanels::Draw(CPGraphicEnv& env, Rect frame, Rect visible)
{
    if (IsPrinting()) {
        // On paper: the current panel alone in its frame, inset by the margin.
        ResetGraphicEnv(env);
        DrawBevelBox(env, frame, IsColorContext(env));
        FrameRect(env, frame);
        const Rect content{int16_t(frame.top + mVerticalMargin), int16_t(frame.left + mVerticalMargin),
                           int16_t(frame.bottom - mVerticalMargin), int16_t(frame.right - mVerticalMargin)};
        DrawPanel(env, GetCurrentPanel(), content);
        return;
    }
    // The margins and gaps between the panels are drawn too: a slide draws the strip over itself
    // at each step and would leave the handles' earlier places there.
    ResetGraphicEnv(env);
    EraseRect(env, visible);
    const int32_t width = GetWidth();
    for (int16_t panel = 1; panel <= GetPanelCount(); ++panel) {
        const int16_t left = int16_t(SlidingPanelPosition(width, mHandleWidth, panel));
        // A panel (its handle and content, within the view's width from its left) far from the
        // visible part is not drawn; a handle's width is left to spare.
        if (left >= visible.right + mHandleWidth || left + width + mHandleWidth <= visible.left)
            continue;
        DrawBevelEx(env, Rect{0, left, GetHeight(), int16_t(left + mHandleWidth)}, true, IsEnabled(), false);
        DrawPanel(env, panel, GetPanelContent(panel));
    }
}

void VRLSlidingPanels::FrameResized(int16_t, int16_t)
{
    LayoutPanels();
}

bool VRLSlidingPanels::IsOnHandle(Point where)
{
    int32_t h = 0, v = 0;
    GetScrollPositionLong(h, v);
    // Handles start at multiples of the panel width, so one remainder finds them all, the next
    // panel's strip included. The minimum of 1 keeps the divisor positive in a view no wider than
    // a handle.
    const int32_t panelWidth = std::max(1, SlidingPanelWidth(GetWidth(), mHandleWidth));
    return (where.h + h) % panelWidth < mHandleWidth;
}

// The result counts from the panel's left edge, its handle included, whereas the rectangle of
// GetPanelContent counts from the left of the whole image.
Point VRLSlidingPanels::InPanel(Point where, int16_t panel)
{
    const int32_t left = SlidingPanelPosition(GetWidth(), mHandleWidth, panel);
    int32_t h = 0, v = 0;
    GetScrollPositionLong(h, v);
    return Point{where.v, int16_t(where.h + h - left)};
}

void VRLSlidingPanels::AdjustCursor(Point where, void*)
{
    if (IsOnHandle(where)) {
        SetCursorEx(kHandCursor);
        return;
    }
    const int16_t panel = GetCurrentPanel();
    AdjustPanelCursor(panel, GetPanelContent(panel), InPanel(where, panel), 0);
}

bool VRLSlidingPanels::Click(CPGraphicEnv& env, Point where, int16_t kind, int16_t count, int32_t modifiers)
{
    mPressKind = kind;
    mPressCount = count;
    const int16_t panel = GetCurrentPanel();
    if (!IsOnHandle(where))
        return ClickPanel(env, panel, GetPanelContent(panel), InPanel(where, panel), modifiers);
    int32_t start = 0, v = 0;
    GetScrollPositionLong(start, v);
    // Starts at the press point, so a button already released counts as a drag of 0 pixels and
    // keeps the panel.
    Point mouse = where;
    while (StillDown()) {
        GetMouseLocation(mouse);
        ScrollTo(start + (where.h - mouse.h), v, true);
    }
    const int32_t scrolled = where.h - mouse.h;
    SetCurrentPanel(PanelAfterDrag(panel, GetPanelCount(), scrolled, mHandleWidth));
    return true;
}

bool VRLSlidingPanels::Wheel(int32_t delta, uint16_t, int32_t, int32_t)
{
    // Whole notches only: a delta of 60 gives 0 and moves nothing, -240 gives -2 and goes two
    // panels forward.
    const int32_t notches = delta / kWheelNotch;
    if (notches != 0)
        WheelScroll(0, 0, true, notches, 0);
    return true;
}

void VRLSlidingPanels::WheelScroll(int32_t, int32_t, bool, int32_t delta, int32_t)
{
    // Both directions of both wheels step through the panels.
    StepPanels(int16_t(std::clamp<int32_t>(delta, INT16_MIN, INT16_MAX)));
}

void VRLSlidingPanels::AddItemFlavors(DragReference drag, int16_t item)
{
    // The pointer skips the length byte that a Str255 starts with; an empty text offers no
    // flavour.
    if (mDragText.GetLength() > 0)
        AddFlavor(drag, item, kFlavorMacText, mDragText.GetLength(), mDragText.GetPtr() + 1, 0);
}

void VRLSlidingPanels::FocusChanged(bool gained)
{
    CPScrollingView::FocusChanged(gained);
    RefreshNow();
}

bool VRLSlidingPanels::GetTextAt(Point where, Str255& text, Rect&)
{
    const int16_t panel = GetCurrentPanel();
    return GetPanelHelpText(panel, GetPanelContent(panel), InPanel(where, panel), text);
}
