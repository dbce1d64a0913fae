/*
 * Records drawing calls together with the area they cover, and replays them on another device at
 * an offset or scale. Each recorder override first widens the bounds, then passes the call to
 * RecordingContext, which logs it. Finish copies that log and appends to each text the width it
 * was measured with, so a Picture stands apart from its recorder. Playback of every kind ends in
 * PlayMapped, which turns recorded points into target coordinates and puts back the clip, pen,
 * brush, mix, font it found. Bounds and recorded clips are in device coordinates, while call
 * arguments are logical and need the origin recorded with their call.
 */
#include "port/gui/Picture.h"

#include <algorithm>
#include <cmath>

namespace port::gui {

namespace {

// The overlap of two rectangles. Disjoint ones give an inverted result: 0..10 with 20..30 gives
// left 20, right 10.
DeviceRect Intersect(const DeviceRect& a, const DeviceRect& b)
{
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

} // namespace

void PictureRecorder::Extend(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    // The corners may come in either order. Adding the origin here lets calls drawn under
    // different origins share one set of bounds.
    const DeviceRect rect{std::min(left, right) + mOriginX, std::min(top, bottom) + mOriginY,
                          std::max(left, right) + mOriginX, std::max(top, bottom) + mOriginY};
    // The first extent replaces the bounds instead of joining them; otherwise the initial
    // rectangle would count as something drawn.
    if (mEmpty) {
        mBounds = rect;
        mEmpty = false;
        return;
    }
    mBounds.left = std::min(mBounds.left, rect.left);
    mBounds.top = std::min(mBounds.top, rect.top);
    mBounds.right = std::max(mBounds.right, rect.right);
    mBounds.bottom = std::max(mBounds.bottom, rect.bottom);
}

void PictureRecorder::LineTo(int32_t x, int32_t y)
{
    // The start must be read before the base call, as the line begins at the present pen position.
    // The extra 1 makes right and bottom exclusive: a line from (10, 5) to (3, 5) covers 3..11 by
    // 5..6.
    int32_t fromX = 0, fromY = 0;
    GetPenPosition(fromX, fromY);
    Extend(std::min(fromX, x), std::min(fromY, y), std::max(fromX, x) + 1, std::max(fromY, y) + 1);
    RecordingContext::LineTo(x, y);
}

void PictureRecorder::FillRect(const DeviceRect& rect)
{
    Extend(rect.left, rect.top, rect.right, rect.bottom);
    RecordingContext::FillRect(rect);
}

void PictureRecorder::Rectangle(const DeviceRect& rect)
{
    Extend(rect.left, rect.top, rect.right, rect.bottom);
    RecordingContext::Rectangle(rect);
}

void PictureRecorder::Ellipse(const DeviceRect& rect)
{
    Extend(rect.left, rect.top, rect.right, rect.bottom);
    RecordingContext::Ellipse(rect);
}

void PictureRecorder::FillPie(int32_t cx, int32_t cy, int32_t radius, double start, double sweep)
{
    // The box of the whole circle, whatever the sweep: centre 50 and radius 10 give 40..61.
    Extend(cx - radius, cy - radius, cx + radius + 1, cy + radius + 1);
    RecordingContext::FillPie(cx, cy, radius, start, sweep);
}

void PictureRecorder::AngleArc(int32_t cx, int32_t cy, int32_t radius, double start, double sweep)
{
    Extend(cx - radius, cy - radius, cx + radius + 1, cy + radius + 1);
    RecordingContext::AngleArc(cx, cy, radius, start, sweep);
}

int32_t PictureRecorder::TextWidth(std::string_view text)
{
    if (!mAttributes)
        return RecordingContext::TextWidth(text);
    // The attribute device keeps a font of its own, so the recorder's font is selected before each
    // measurement. It stays selected there afterwards.
    mAttributes->SelectFont(GetFont());
    return mAttributes->TextWidth(text);
}

void PictureRecorder::GetFontMetrics(int32_t& ascent, int32_t& descent)
{
    if (!mAttributes)
        return RecordingContext::GetFontMetrics(ascent, descent);
    mAttributes->SelectFont(GetFont());
    mAttributes->GetFontMetrics(ascent, descent);
}

void PictureRecorder::DrawText(int32_t x, int32_t top, std::string_view text, uint32_t rgb)
{
    // Measured before the call is logged, with the same font. A text without width leaves the
    // bounds alone.
    const int32_t width = TextWidth(text);
    if (width > 0)
        Extend(x, top, x + width, top + GetFont().pixelHeight);
    RecordingContext::DrawText(x, top, text, rgb);
    // The width it was measured with: played at another scale, it stays within it.
    if (!Calls().empty() && Calls().back().op == "DrawText")
        mTextWidths.emplace_back(Calls().size() - 1, width);
}

void PictureRecorder::DrawIcon(int32_t iconId, int32_t x, int32_t y, int32_t size)
{
    Extend(x, y, x + size, y + size);
    RecordingContext::DrawIcon(iconId, x, y, size);
}

std::unique_ptr<Picture> PictureRecorder::Finish() const
{
    // The widths go into a copy, so recording can go on and a second Finish doesn't append them
    // twice.
    std::vector<DrawCall> calls = Calls();
    for (const auto& [index, width] : mTextWidths)
        calls[index].args.push_back(width);
    return std::make_unique<Picture>(std::move(calls), mBounds);
}

void Picture::Play(DrawContext& target, int32_t dx, int32_t dy) const
{
    PlayMapped(target, 1.0, 1.0, dx, dy);
}

void Picture::PlayFitted(DrawContext& target, const DeviceRect& frame) const
{
    // An empty rectangle has no usable scale, and this also keeps the divisions below from
    // dividing by zero.
    if (mBounds.IsEmpty() || frame.IsEmpty())
        return;
    const double scaleX = double(frame.Width()) / mBounds.Width();
    const double scaleY = double(frame.Height()) / mBounds.Height();
    // The offset brings the bounds' corner onto the frame's: bounds 100..300 on a frame 10..110
    // give scale 0.5 and offset -40, so 100 lands on 10 and 300 on 110.
    PlayMapped(target, scaleX, scaleY, frame.left - mBounds.left * scaleX, frame.top - mBounds.top * scaleY);
}

void Picture::PlayMapped(DrawContext& target, double scaleX, double scaleY, double dx, double dy) const
{
    int32_t originX = 0, originY = 0;
    target.GetOrigin(originX, originY);
    const bool hadClip = target.GetClip() != nullptr;
    // Copied by value, because the SetClip calls below replace the clip the pointer leads to.
    const DeviceRect ownClip = hadClip ? *target.GetClip() : DeviceRect{};
    const uint32_t pen = target.GetPen(), brush = target.GetBrush();
    const MixMode mix = target.GetMix();
    const FontSpec font = target.GetFont();

    // Edges are rounded one by one, not as a position plus a size, so neighbours still meet: at
    // 0.5, 0..3 and 3..5 become 0..2 and 2..3.
    auto x = [&](const DrawCall& call, int32_t value) {
        return int32_t(std::lround(dx + (value + call.originX) * scaleX));
    };
    auto y = [&](const DrawCall& call, int32_t value) {
        return int32_t(std::lround(dy + (value + call.originY) * scaleY));
    };
    auto mapRect = [&](const DrawCall& call, int32_t a, int32_t b, int32_t c, int32_t d) {
        return DeviceRect{x(call, a), y(call, b), x(call, c), y(call, d)};
    };

    for (const DrawCall& call : mCalls) {
        if (call.clipped) {
            // The recorded clip already includes its origin, so only the target's origin is added.
            DeviceRect clip{int32_t(std::lround(dx + call.clip.left * scaleX)) + originX,
                            int32_t(std::lround(dy + call.clip.top * scaleY)) + originY,
                            int32_t(std::lround(dx + call.clip.right * scaleX)) + originX,
                            int32_t(std::lround(dy + call.clip.bottom * scaleY)) + originY};
            if (hadClip)
                clip = Intersect(clip, ownClip);
            target.SetClip(&clip);
        } else {
            // The previous call may have set a narrower clip, so the target's own is set again.
            target.SetClip(hadClip ? &ownClip : nullptr);
        }
        target.SetPen(call.pen);
        target.SetBrush(call.brush);
        target.SetMix(call.mix);
        const std::vector<int32_t>& a = call.args;
        if (call.op == "LineTo") {
            // Both ends are recorded, so a line doesn't depend on where the previous call left the
            // pen.
            target.MoveTo(x(call, a[0]), y(call, a[1]));
            target.LineTo(x(call, a[2]), y(call, a[3]));
        } else if (call.op == "FillRect") {
            // A fill of a unit or more keeps a pixel at every scale: a page's edge line shows.
            DeviceRect fill = mapRect(call, a[0], a[1], a[2], a[3]);
            if (a[2] > a[0] && fill.right <= fill.left)
                fill.right = fill.left + 1;
            if (a[3] > a[1] && fill.bottom <= fill.top)
                fill.bottom = fill.top + 1;
            target.FillRect(fill);
        } else if (call.op == "Rectangle") {
            target.Rectangle(mapRect(call, a[0], a[1], a[2], a[3]));
        } else if (call.op == "Ellipse") {
            target.Ellipse(mapRect(call, a[0], a[1], a[2], a[3]));
        } else if (call.op == "FillPie" || call.op == "AngleArc") {
            // The smaller scale keeps the circle round and inside its stretched box.
            const auto radius = int32_t(std::lround(a[2] * std::min(scaleX, scaleY)));
            if (call.op == "FillPie") {
                target.FillPie(x(call, a[0]), y(call, a[1]), radius, a[3], a[4]);
            } else {
                constexpr double kDegree = 3.14159265358979323846 / 180.0;
                // The pen starts on the arc itself, so no line joins it from elsewhere. The sine
                // is subtracted because y grows downwards.
                target.MoveTo(int32_t(std::lround(x(call, a[0]) + radius * std::cos(a[3] * kDegree))),
                              int32_t(std::lround(y(call, a[1]) - radius * std::sin(a[3] * kDegree))));
                target.AngleArc(x(call, a[0]), y(call, a[1]), radius, a[3], a[4]);
            }
        } else if (call.op == "DrawText") {
            FontSpec scaled = call.font;
            scaled.pixelHeight = std::max(1, int32_t(std::lround(call.font.pixelHeight * scaleY)));
            target.SelectFont(scaled);
            // Never wider than it was measured (scaled): a text placed by its right end or its
            // centre keeps within the room it was given (a page's right edge). The room runs to
            // where its end falls, rounded as every other point is. A text the target draws a
            // little wider (a screen rounds each letter's advance to whole pixels: half a pixel
            // a letter at most) keeps its size and ends where its room ends when played at its
            // size or larger (on paper, the preview at 100 % and over); a text wider still, or a
            // page shown smaller, where a letter's rounding weighs more, is drawn smaller.
            int32_t left = x(call, a[0]);
            // The third argument is the width Finish appended; a text without one is drawn at its
            // scaled size, unfitted.
            if (a.size() > 2) {
                const int32_t room = x(call, a[0] + a[2]) - left;
                // Counts UTF-8 characters by skipping continuation bytes. Three letters allow (3 +
                // 1) / 2 = 2 pixels: with a room of 40, a width of 42 moves the text left by 2,
                // while 43 shrinks it.
                const auto letters = std::count_if(call.text.begin(), call.text.end(),
                                                   [](char c) { return (uint8_t(c) & 0xC0) != 0x80; });
                const auto rounding = int32_t(letters + 1) / 2;
                int32_t width = target.TextWidth(call.text);
                if (width > room && width <= room + rounding && scaleX >= 1.0) {
                    left -= width - room;
                } else {
                    // Each smaller size is selected and measured anew. A text that fits skips the
                    // loop, and one pixel is the floor even if the text is still too wide.
                    while (scaled.pixelHeight > 1 && width > room) {
                        --scaled.pixelHeight;
                        target.SelectFont(scaled);
                        width = target.TextWidth(call.text);
                    }
                }
            }
            target.DrawText(left, y(call, a[1]), call.text, call.textColor);
        } else if (call.op == "DrawIcon") {
            target.DrawIcon(a[0], x(call, a[1]), y(call, a[2]), int32_t(std::lround(a[3] * scaleX)));
        }
    }
    target.SetClip(hadClip ? &ownClip : nullptr);
    target.SetPen(pen);
    target.SetBrush(brush);
    target.SetMix(mix);
    target.SelectFont(font);
}

} // namespace port::gui
