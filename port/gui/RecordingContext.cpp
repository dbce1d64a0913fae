/*
 * Logs drawing calls in place of painting them, and answers text measures without a painter.
 * Drawing methods pass their numbers to Record, which adds a copy of the current state, so a later
 * change of pen, clip or font leaves earlier entries as they were. Methods that move the pen log
 * first and move afterwards, so the next LineTo starts from the right point. Empty rectangles and
 * empty texts are logged too.
 */
#include "port/gui/RecordingContext.h"

#include "port/gui/PainterContext.h"
#include "port/gui/TextLayout.h"
#include "port/sys/TextEncoding.h"

#include <QString>

#include <cmath>

namespace port::gui {

// The reference points into the log's vector, so it holds only until the next Record or
// ClearCalls; DrawText uses it at once to add its text and colour.
DrawCall& RecordingContext::Record(std::string op, std::vector<int32_t> args)
{
    DrawCall call;
    call.op = std::move(op);
    call.args = std::move(args);
    call.pen = mPen;
    call.brush = mBrush;
    call.mix = mMix;
    call.originX = mOriginX;
    call.originY = mOriginY;
    call.clipped = mHasClip;
    call.clip = mClip;
    call.font = mFont;
    mCalls.push_back(std::move(call));
    return mCalls.back();
}

// Returns copies, which outlive ClearCalls; the name must match exactly, case included.
std::vector<DrawCall> RecordingContext::CallsNamed(std::string_view op) const
{
    std::vector<DrawCall> calls;
    for (const DrawCall& call : mCalls)
        if (call.op == op)
            calls.push_back(call);
    return calls;
}

void RecordingContext::LineTo(int32_t x, int32_t y)
{
    // The start point is logged with the end, since MoveTo then overwrites it.
    Record("LineTo", {mPenX, mPenY, x, y});
    MoveTo(x, y);
}

void RecordingContext::FillRect(const DeviceRect& rect)
{
    Record("FillRect", {rect.left, rect.top, rect.right, rect.bottom});
}

void RecordingContext::Rectangle(const DeviceRect& rect)
{
    Record("Rectangle", {rect.left, rect.top, rect.right, rect.bottom});
}

void RecordingContext::Ellipse(const DeviceRect& rect)
{
    Record("Ellipse", {rect.left, rect.top, rect.right, rect.bottom});
}

void RecordingContext::FillPie(int32_t cx, int32_t cy, int32_t radius, double start, double sweep)
{
    Record("FillPie", {cx, cy, radius, int32_t(std::lround(start)), int32_t(std::lround(sweep))});
}

void RecordingContext::AngleArc(int32_t cx, int32_t cy, int32_t radius, double start, double sweep)
{
    // Angles are logged in whole degrees, halves away from zero (22.5 gives 23), while the pen's
    // end point uses the exact ones. No entry is made for a line leading to the arc's start.
    Record("AngleArc", {cx, cy, radius, int32_t(std::lround(start)), int32_t(std::lround(sweep))});
    constexpr double kDegree = 3.14159265358979323846 / 180.0;
    // Angles run counter-clockwise with y downwards, hence the minus for y: centre (100, 100),
    // radius 50, start 0 and sweep 90 leave the pen at (100, 50).
    MoveTo(int32_t(std::lround(cx + radius * std::cos((start + sweep) * kDegree))),
           int32_t(std::lround(cy - radius * std::sin((start + sweep) * kDegree))));
}

void RecordingContext::InvertDragBorder(const DeviceRect& deviceRect, int32_t border)
{
    // Logged before the clip is reset, so the entry shows the clip the call was made under.
    Record("InvertDragBorder",
           {deviceRect.left, deviceRect.top, deviceRect.right, deviceRect.bottom, border});
    SetClip(nullptr);
}

int32_t RecordingContext::TextWidth(std::string_view text)
{
    auto zero = text.find('\0');
    if (zero != std::string_view::npos)
        text = text.substr(0, zero);
    // The half height is a whole number, rounded down per character: at height 13, five characters
    // measure 5 * 6 = 30.
    if (!mProportional)
        return int32_t(text.size()) * (mFont.pixelHeight / 2);
    if (text.empty())
        return 0;
    const std::u16string utf16 = Win1252ToUtf16(text);
    // The laid-out width loses its fraction: 41.9 gives 41.
    return int32_t(
        LayOutText(QtFontOf(mFont), QString::fromUtf16(utf16.data(), qsizetype(utf16.size())), true).width);
}

void RecordingContext::GetFontMetrics(int32_t& ascent, int32_t& descent)
{
    // The descent is rounded down and the ascent takes the rest, so both always add up to the
    // height: 13 gives 3 and 10.
    descent = mFont.pixelHeight / 4;
    ascent = mFont.pixelHeight - descent;
}

void RecordingContext::DrawText(int32_t x, int32_t top, std::string_view text, uint32_t rgb)
{
    auto zero = text.find('\0');
    if (zero != std::string_view::npos)
        text = text.substr(0, zero);
    DrawCall& call = Record("DrawText", {x, top});
    call.text = std::string(text);
    call.textColor = rgb;
}

void RecordingContext::DrawIcon(int32_t iconId, int32_t x, int32_t y, int32_t size)
{
    Record("DrawIcon", {iconId, x, y, size});
}

void RecordingContext::CopyImage(const OffscreenImage&, int32_t x, int32_t y, int32_t width, int32_t height,
                                 int32_t sx, int32_t sy)
{
    // Only the placement is logged; nothing of the image itself is kept.
    Record("CopyImage", {x, y, width, height, sx, sy});
}

void RecordingContext::BlendImage(const OffscreenImage&, int32_t x, int32_t y, int32_t width, int32_t height,
                                  int32_t sx, int32_t sy)
{
    Record("BlendImage", {x, y, width, height, sx, sy});
}

} // namespace port::gui
