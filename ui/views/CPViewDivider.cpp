/*
 * Lets the user drag the space between two panes, along y when mOrientation is true and along x
 * otherwise. Click follows the mouse until release and hands each new size to SetFirstSize, which
 * resizes both panes and moves the divider. A derived class supplies the panes; while either is
 * null, dragging and resizing do nothing.
 */
#include "ui/views/CPViewDivider.h"

#include "ui/views/CPGraphicEnv.h"
#include "ui/views/CursorAndMouse.h"
#include "ui/views/ShapeDrawing.h"

#include <algorithm>

CPViewDivider::CPViewDivider(bool orientation, port::gui::ViewWindow* parent,
                             const port::gui::DeviceRect& rect, uint32_t childId, int32_t extra)
    : CPView(parent, rect, childId, extra), mOrientation(orientation)
{
}

int32_t CPViewDivider::SizeOf(CPPane& pane)
{
    Rect frame;
    pane.GetFrame(frame);
    return mOrientation ? frame.bottom - frame.top : frame.right - frame.left;
}

int32_t CPViewDivider::GetFirstSize()
{
    CPPane* first = GetFirstPane();
    return first ? SizeOf(*first) : 0;
}

void CPViewDivider::SetFirstSize(int32_t size)
{
    CPPane* first = GetFirstPane();
    CPPane* second = GetSecondPane();
    if (!first || !second)
        return;
    const int32_t firstSize = SizeOf(*first);
    int32_t delta = size - firstSize;
    // With sizes 100 and 80 and minimums of 30, a request for 200 gives a delta of 100, cut to 50,
    // so the panes become 150 and 30. The first pane's minimum is applied last and wins when both
    // cannot hold.
    delta = std::min(delta, SizeOf(*second) - GetSecondMinimum());
    delta = std::max(delta, GetFirstMinimum() - firstSize);
    const auto d = int16_t(delta);
    if (mOrientation) {
        first->ResizeBy(0, d, true);
        // The second pane shrinks by d and moves by d, so its far edge stays in place.
        second->ResizeBy(0, int16_t(-d), false);
        second->MoveBy(0, d, true);
        MoveBy(0, d, true);
    } else {
        first->ResizeBy(d, 0, true);
        second->ResizeBy(int16_t(-d), 0, false);
        second->MoveBy(d, 0, true);
        MoveBy(d, 0, true);
    }
}

void CPViewDivider::AdjustCursor(Point, void*)
{
    SetCursorEx(kCursorDivider);
}

bool CPViewDivider::Click(CPGraphicEnv&, Point, int16_t, int16_t, int32_t)
{
    CPPane* first = GetFirstPane();
    CPPane* second = GetSecondPane();
    if (!first || !second)
        return false;
    const int32_t firstMinimum = GetFirstMinimum(), secondMinimum = GetSecondMinimum();
    // Sizes are taken once, before the loop, and each d is measured from the start, so repeated
    // moves do not add up errors.
    const int32_t firstSize = SizeOf(*first), secondSize = SizeOf(*second);
    Point start;
    GetMouseLocation(start);
    const int32_t startCoordinate = mOrientation ? start.v : start.h;
    int32_t last = startCoordinate;
    do {
        Point now;
        GetMouseLocation(now);
        int32_t d = (mOrientation ? now.v : now.h) - startCoordinate;
        d = std::min(d, secondSize - secondMinimum);
        d = std::max(d, firstMinimum - firstSize);
        // d is limited as in SetFirstSize, so a mouse held beyond a limit causes no repeated
        // layout.
        if (startCoordinate + d != last) {
            SetFirstSize(firstSize + d);
            last = startCoordinate + d;
        }
    } while (StillDown());
    return false;
}

void CPViewDivider::Draw(CPGraphicEnv& env, Rect frame, Rect)
{
    const Rect grown{int16_t(frame.top - 2), int16_t(frame.left - 2), int16_t(frame.bottom + 2),
                     int16_t(frame.right + 2)};
    DrawBevelPlain(env, grown, IsColorContext(env));
    SetForeColor(env, 0, 0, 0);
    // The frame's shape, not mOrientation, picks the two long edges; a square gets vertical lines.
    if (frame.right - frame.left > frame.bottom - frame.top) {
        ::MoveTo(env, frame.left, frame.top);
        ::LineTo(env, frame.right, frame.top);
        ::MoveTo(env, frame.left, int16_t(frame.bottom - 1));
        ::LineTo(env, frame.right, int16_t(frame.bottom - 1));
    } else {
        ::MoveTo(env, frame.left, frame.top);
        ::LineTo(env, frame.left, frame.bottom);
        ::MoveTo(env, int16_t(frame.right - 1), frame.top);
        ::LineTo(env, int16_t(frame.right - 1), frame.bottom);
    }
}
