/*
 * Draws the views' figures through the device of a CPGraphicEnv; without a device nothing appears.
 * PenScope sets colour and mix for one figure and restores them, while foreColor and backColor of
 * the environment carry colours from call to call. Fills go through FillWith, and bevels combine a
 * fill with the angled lines of LineInColor and a FrameRect. Drag marks work differently: they
 * invert the screen in device coordinates, so a caller must pass the previous position to have the
 * old mark removed.
 */
#include "ui/views/ShapeDrawing.h"

#include "port/gui/DrawContext.h"
#include "port/gui/PainterContext.h"
#include "port/gui/SystemColors.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/ViewGeometry.h"

#include <typeinfo>

namespace {

using port::gui::DeviceRect;
using port::gui::DrawContext;
using port::gui::MixMode;

constexpr int32_t kGrey = 40000;
constexpr int16_t kNaturalIconSize = 32;
constexpr uint32_t kWhite = 0xFFFFFF;

// Selects a pen (and brush) of a colour for one figure and puts the previous ones back.
class PenScope {
public:
    // Reads the device at once, so env.device must not be null; callers check it first. The pen
    // position is not saved, so successive MoveTo and LineTo calls still connect.
    PenScope(CPGraphicEnv& env, uint32_t rgb, MixMode mix = MixMode::kCopy)
        : mDevice(env.device), mPen(mDevice->GetPen()), mBrush(mDevice->GetBrush()), mMix(mDevice->GetMix())
    {
        mDevice->SetPen(rgb);
        mDevice->SetBrush(rgb);
        mDevice->SetMix(mix);
    }
    ~PenScope()
    {
        mDevice->SetPen(mPen);
        mDevice->SetBrush(mBrush);
        mDevice->SetMix(mMix);
    }
    PenScope(const PenScope&) = delete;
    PenScope& operator=(const PenScope&) = delete;

private:
    // Must stay the first member: the initializers of the others read through it.
    DrawContext* mDevice;
    uint32_t mPen;
    uint32_t mBrush;
    MixMode mMix;
};

void FillWith(CPGraphicEnv& env, const Rect& rect, uint32_t rgb)
{
    if (!env.device)
        return;
    PenScope scope(env, rgb);
    env.device->FillRect(ToDeviceRect(rect));
}

// Draws two joined segments, with the second point as the corner. The last point stays unset
// because lines leave out their end. There is no device check here, so callers make it.
void LineInColor(CPGraphicEnv& env, uint32_t rgb, int16_t h1, int16_t v1, int16_t h2, int16_t v2, int16_t h3,
                 int16_t v3)
{
    PenScope scope(env, rgb);
    env.device->MoveTo(h1, v1);
    env.device->LineTo(h2, v2);
    env.device->LineTo(h3, v3);
}

void DragRect(CPGraphicEnv& env, const DeviceRect* previous, const DeviceRect* next)
{
    if (!env.device)
        return;
    // Inverting the old border a second time removes it, and only then is the new one drawn.
    // Passing a previous border that is not on the screen would leave a mark.
    if (previous)
        env.device->InvertDragBorder(*previous, 1);
    if (next)
        env.device->InvertDragBorder(*next, 1);
    if (!previous && !next)
        return;
    // Reached only when something was inverted; a clip set earlier by ClipToRect has to be set
    // again after a drag mark.
    env.device->SetClip(nullptr);
}

} // namespace

void MoveTo(CPGraphicEnv& env, int16_t h, int16_t v)
{
    if (env.device)
        env.device->MoveTo(h, v);
}

void LineTo(CPGraphicEnv& env, int16_t h, int16_t v)
{
    if (!env.device)
        return;
    PenScope scope(env, env.foreColor.ToRgb());
    env.device->LineTo(h, v);
}

// Draws relative to the device's current pen position: from (10, 20) with dh 5 and dv 0 the line
// goes to (15, 20). The sum is made in 32 bits and cannot wrap.
void DrawLineBy(CPGraphicEnv& env, int16_t dh, int16_t dv)
{
    if (!env.device)
        return;
    int32_t h = 0, v = 0;
    env.device->GetPenPosition(h, v);
    PenScope scope(env, env.foreColor.ToRgb());
    env.device->LineTo(h + dh, v + dv);
}

void FrameRect(CPGraphicEnv& env, const Rect& rect)
{
    if (!env.device)
        return;
    PenScope scope(env, env.foreColor.ToRgb());
    DrawContext& device = *env.device;
    // The typeid test matches exactly this class, not one derived from it. For a rectangle 0, 0 to
    // 10, 5 the bands set columns 0 to 8 of row 0 and 1 to 9 of row 4; the upright lines add rows
    // 0 to 3 of column 9 and rows 4 to 1 of column 0. Each border pixel is thus set once.
    if (rect.right > rect.left && rect.bottom > rect.top &&
        typeid(device) == typeid(port::gui::PainterContext)) {
        // In an image the level sides are bands of the pixels their lines set (the end left
        // out), filled row-wise; the upright sides and the pen's end stay those of the lines.
        device.FillRect({rect.left, rect.top, rect.right - 1, rect.top + 1});
        device.FillRect({rect.left + 1, rect.bottom - 1, rect.right, rect.bottom});
        device.MoveTo(rect.right - 1, rect.top);
        device.LineTo(rect.right - 1, rect.bottom - 1);
        device.MoveTo(rect.left, rect.bottom - 1);
        device.LineTo(rect.left, rect.top);
        return;
    }
    // The sides lie on right - 1 and bottom - 1, inside the area that PaintRect fills for the same
    // rectangle.
    device.MoveTo(rect.left, rect.top);
    device.LineTo(rect.right - 1, rect.top);
    device.LineTo(rect.right - 1, rect.bottom - 1);
    device.LineTo(rect.left, rect.bottom - 1);
    device.LineTo(rect.left, rect.top);
}

void PaintRect(CPGraphicEnv& env, const Rect& rect)
{
    FillWith(env, rect, env.foreColor.ToRgb());
}

void EraseRect(CPGraphicEnv& env, const Rect& rect)
{
    FillWith(env, rect, env.backColor.ToRgb());
}

void ClearRectWhite(CPGraphicEnv& env, const Rect& rect)
{
    // The change outlasts the call: later EraseRect calls use this white until the background
    // colour is set again.
    env.backColor = {255, 255, 255};
    EraseRect(env, rect);
}

void PaintOval(CPGraphicEnv& env, const Rect& rect)
{
    if (!env.device)
        return;
    PenScope scope(env, env.foreColor.ToRgb());
    env.device->Ellipse(ToDeviceRect(rect));
}

void PaintArc(CPGraphicEnv& env, Rect rect, int16_t start, int16_t arc)
{
    if (!env.device)
        return;
    const int32_t cx = (rect.left + rect.right) / 2, cy = (rect.top + rect.bottom) / 2;
    const int32_t radius = (rect.right - rect.left) / 2;
    PenScope scope(env, env.foreColor.ToRgb());
    // Converts clockwise angles from 12 o'clock to counterclockwise ones from 3 o'clock. A start
    // of 0 with an arc of 90 passes 0 and 90, the quarter between 12 and 3 o'clock. FrameArc
    // converts in the same way.
    env.device->FillPie(cx, cy, radius, 90.0 - start - arc, arc);
}

void FrameArc(CPGraphicEnv& env, Rect rect, int16_t start, int16_t arc)
{
    if (!env.device)
        return;
    const int32_t cx = (rect.left + rect.right) / 2, cy = (rect.top + rect.bottom) / 2;
    const int32_t radius = (rect.right - rect.left) / 2;
    PenScope scope(env, env.foreColor.ToRgb());
    env.device->AngleArc(cx, cy, radius, 90.0 - start - arc, arc);
}

void DrawSelectionFrame(CPGraphicEnv& env, const Rect& rect)
{
    if (!env.device)
        return;
    const int32_t width = rect.right - rect.left, height = rect.bottom - rect.top;
    PenScope scope(env, port::gui::GetSystemColor(port::gui::kColorHighlight), MixMode::kMergePenNot);
    // One pixel wide or high, the frame is a single line. It runs to bottom or right itself, since
    // the end is left out, and so covers the full length.
    if (width == 1) {
        env.device->MoveTo(rect.left, rect.top);
        env.device->LineTo(rect.left, rect.bottom);
    } else if (height == 1) {
        env.device->MoveTo(rect.left, rect.top);
        env.device->LineTo(rect.right, rect.top);
    } else if (width > 0 && height > 0) {
        env.device->Rectangle(ToDeviceRect(rect));
    }
}

void DrawSelectionLine(CPGraphicEnv& env, int16_t h, int16_t v, int16_t length)
{
    if (!env.device)
        return;
    PenScope scope(env, port::gui::GetSystemColor(port::gui::kColorHighlight), MixMode::kMergePenNot);
    env.device->MoveTo(h, v);
    env.device->LineTo(h, v + length);
}

void DrawDragFrame(CPGraphicEnv& env, const Rect* previous, const Rect* next)
{
    // Filled only for a pointer that was given, and passed on only in that case.
    DeviceRect before, after;
    if (previous)
        before = ToDeviceRect(*previous);
    if (next)
        after = ToDeviceRect(*next);
    DragRect(env, previous ? &before : nullptr, next ? &after : nullptr);
}

namespace {

// Moves a one-pixel line given in logical coordinates, following the device's origin.
void DragLogicalRect(CPGraphicEnv& env, bool hasPrevious, const Rect& previous, bool hasNext,
                     const Rect& next)
{
    if (!env.device)
        return;
    int32_t ox = 0, oy = 0;
    env.device->GetOrigin(ox, oy);
    // With an origin of -50, a line at 120 in logical coordinates lands on 70 in the device.
    auto toDevice = [&](const Rect& rect) {
        return DeviceRect{rect.left + ox, rect.top + oy, rect.right + ox, rect.bottom + oy};
    };
    // Both are converted regardless; the flags decide which one DragRect gets to see.
    const DeviceRect before = toDevice(previous), after = toDevice(next);
    DragRect(env, hasPrevious ? &before : nullptr, hasNext ? &after : nullptr);
}

} // namespace

void DrawDragVLine(CPGraphicEnv& env, int16_t previousH, int16_t newH, int16_t top, int16_t bottom)
{
    // Rect takes top, left, bottom, right: a line at 120 becomes a strip from 120 to 121, one
    // pixel wide.
    DragLogicalRect(env, previousH > 0, {top, previousH, bottom, int16_t(previousH + 1)}, newH > 0,
                    {top, newH, bottom, int16_t(newH + 1)});
}

void DrawDragHLine(CPGraphicEnv& env, int16_t previousV, int16_t newV, int16_t left, int16_t right)
{
    DragLogicalRect(env, previousV > 0, {previousV, left, int16_t(previousV + 1), right}, newV > 0,
                    {newV, left, int16_t(newV + 1), right});
}

// Chooses among four looks: grey with a shadow at the upper left when pressed in colour, black
// when pressed without, button face with a light edge when raised in colour, plain white
// otherwise. The black frame is common to all.
void DrawBevel(CPGraphicEnv& env, const Rect& r, bool colour, bool pressed)
{
    if (!env.device)
        return;
    const uint32_t face = port::gui::GetSystemColor(port::gui::kColorButtonFace);
    const uint32_t shadow = port::gui::GetSystemColor(port::gui::kColorButtonShadow);
    const uint32_t light = port::gui::GetSystemColor(port::gui::kColorButtonHighlight);
    if (pressed && colour) {
        SetBackColor(env, kGrey, kGrey, kGrey);
        EraseRect(env, r);
        // For a rectangle 0, 0 to 20, 10 this runs from (18, 1) down to (18, 8) and left to (1,
        // 8), just inside the frame.
        LineInColor(env, face, r.right - 2, r.top + 1, r.right - 2, r.bottom - 2, r.left + 1, r.bottom - 2);
        LineInColor(env, shadow, r.left + 1, r.bottom - 1, r.left + 1, r.top + 1, r.right, r.top + 1);
    } else if (pressed) {
        SetBackColor(env, 0, 0, 0);
        EraseRect(env, r);
    } else if (colour) {
        FillWith(env, r, face);
        LineInColor(env, light, r.left + 1, r.bottom - 1, r.left + 1, r.top + 1, r.right, r.top + 1);
    } else {
        ClearRectWhite(env, r);
    }
    SetForeColor(env, 0, 0, 0);
    // Comes last, as the edge lines above start on the bottom row and reach the right column,
    // which the frame then covers.
    FrameRect(env, r);
    ResetColors(env);
}

void DrawBevelPlain(CPGraphicEnv& env, const Rect& rect, bool colour)
{
    DrawBevel(env, rect, colour, false);
}

void DrawBevelEx(CPGraphicEnv& env, const Rect& rect, bool colour, bool, bool pressed)
{
    DrawBevel(env, rect, colour, pressed);
}

// Draws a sunken box, dark at the top and left and light at the bottom and right, or a black frame
// on white without colour.
void DrawBevelBox(CPGraphicEnv& env, const Rect& r, bool colour)
{
    if (!env.device)
        return;
    ResetColors(env);
    if (colour) {
        FillWith(env, r, port::gui::GetSystemColor(port::gui::kColorButtonFace));
        LineInColor(env, port::gui::GetSystemColor(port::gui::kColorButtonShadow), r.left, r.bottom, r.left,
                    r.top, r.right, r.top);
        // This edge lies on r.right and r.bottom, one pixel beyond the filled area: a box 0, 0 to
        // 20, 10 also uses column 20 and row 10.
        LineInColor(env, port::gui::GetSystemColor(port::gui::kColorButtonHighlight), r.right, r.top + 1,
                    r.right, r.bottom, r.left + 1, r.bottom);
    } else {
        FillWith(env, r, kWhite);
        FrameRect(env, r);
    }
    ResetColors(env);
}

void DrawBevelBoxOf(CPGraphicEnv& env, const Rect& rect, bool colour)
{
    DrawBevelBox(env, rect, colour);
}

void FillRowBackground(CPGraphicEnv& env, const Rect& rect, int32_t, bool selected, bool shaded, int16_t row)
{
    // Selection shows only together with shading; an unshaded row is white even if selected.
    // Shaded rows with an odd number get the tint, the even ones stay white.
    if (shaded && selected)
        SetBackColor(env, 14336, 29952, 55040);
    else if (shaded && (row & 1) != 0)
        SetBackColor(env, 60672, 62208, 65024);
    else
        SetBackColor(env, 65535, 65535, 65535);
    EraseRect(env, rect);
}

void DrawDownTriangle(CPGraphicEnv& env, int16_t h, int16_t v, int16_t width)
{
    // Set before the device check and not restored, so the foreground is black afterwards in
    // either case.
    SetForeColor(env, 0, 0, 0);
    if (!env.device)
        return;
    PenScope scope(env, 0);
    // Each row starts one pixel further in and ends one earlier. A width of 7 gives four rows of
    // 7, 5, 3 and 1 pixels, starting at h + 1.
    for (int16_t i = 0; i < (width + 1) / 2; ++i) {
        env.device->MoveTo(h + 1 + i, v + i);
        env.device->LineTo(h + 1 + width - i, v + i);
    }
}

void DrawGripRidges(CPGraphicEnv& env, Rect r, bool vertical, int16_t count)
{
    if (!env.device)
        return;
    ResetColors(env);
    const uint32_t face = port::gui::GetSystemColor(port::gui::kColorButtonFace);
    const uint32_t shadow = port::gui::GetSystemColor(port::gui::kColorButtonShadow);
    // Each ridge takes three pixels, light, face and shadow, and r, a copy, moves on by three. The
    // count alone ends the loop, not the rectangle: four ridges need 12 pixels.
    for (int16_t i = 0; i < count; ++i) {
        if (vertical) {
            FillWith(env, {r.top, r.left, r.bottom, int16_t(r.left + 3)}, face);
            LineInColor(env, kWhite, r.left, r.bottom, r.left, r.top, r.left + 1, r.top);
            LineInColor(env, shadow, r.left + 2, r.top, r.left + 2, r.bottom, r.left + 1, r.bottom);
            r.left += 3;
        } else {
            FillWith(env, {r.top, r.left, int16_t(r.top + 3), r.right}, face);
            LineInColor(env, kWhite, r.left, r.top, r.right, r.top, r.right, r.top + 1);
            LineInColor(env, shadow, r.right, r.top + 2, r.left, r.top + 2, r.left, r.top + 1);
            r.top += 3;
        }
    }
    ResetColors(env);
}

void DrawIconInRect(CPGraphicEnv& env, int16_t iconId, int16_t h, int16_t v, int16_t size)
{
    if (env.device)
        env.device->DrawIcon(iconId, h, v, size);
}

void DrawIconAt(CPGraphicEnv& env, int16_t iconId, int16_t h, int16_t v)
{
    DrawIconInRect(env, iconId, h, v, kNaturalIconSize);
}

void DrawToggleIcon(CPGraphicEnv& env, Rect rect, bool, bool on)
{
    // Placed from the lower left corner, so the icon follows the bottom of a taller rectangle. The
    // enabled flag has no effect.
    DrawIconInRect(env, on ? kIconToggleOn : kIconToggleOff, rect.left + 2, rect.bottom - 12, 16);
}

void ClipToRect(CPGraphicEnv& env, const Rect& rect)
{
    if (!env.device)
        return;
    int32_t ox = 0, oy = 0;
    env.device->GetOrigin(ox, oy);
    // With an origin of -100, a left edge of 120 clips at 20.
    const DeviceRect clip{rect.left + ox, rect.top + oy, rect.right + ox, rect.bottom + oy};
    env.device->SetClip(&clip);
}
