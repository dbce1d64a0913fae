#pragma once
// A recorded drawing that can be played again: the preview keeps each page as one. The
// recorder logs every call with its state (as RecordingContext does), measures text through
// an attribute device when one is given, and keeps the union of the extents drawn as the
// picture's bounds. Playing maps the recorded device points onto another device, unscaled at
// an offset or fitted to a frame; clips follow and stay inside the target's own clip.

#include "port/gui/RecordingContext.h"

#include <cstddef>
#include <memory>
#include <utility>

namespace port::gui {

class Picture {
public:
    Picture(std::vector<DrawCall> calls, DeviceRect bounds) : mCalls(std::move(calls)), mBounds(bounds) {}

    const DeviceRect& Bounds() const { return mBounds; }
    const std::vector<DrawCall>& Calls() const { return mCalls; }
    // Recorded point p lands on logical point p + (dx, dy) of the target.
    void Play(DrawContext& target, int32_t dx, int32_t dy) const;
    // Scaled by `scale` about the picture's origin, then moved by (dx, dy).
    void PlayScaled(DrawContext& target, double scale, int32_t dx, int32_t dy) const
    {
        PlayMapped(target, scale, scale, dx, dy);
    }
    // The bounds are stretched onto the frame (logical coordinates of the target).
    void PlayFitted(DrawContext& target, const DeviceRect& frame) const;

private:
    void PlayMapped(DrawContext& target, double scaleX, double scaleY, double dx, double dy) const;

    std::vector<DrawCall> mCalls;
    DeviceRect mBounds;
};

class PictureRecorder : public RecordingContext {
public:
    // `attributes` (not owned, may be null) measures the text; without it the recorder's fixed
    // metrics do.
    explicit PictureRecorder(DrawContext* attributes = nullptr) : mAttributes(attributes) {}

    void LineTo(int32_t x, int32_t y) override;
    void FillRect(const DeviceRect& rect) override;
    void Rectangle(const DeviceRect& rect) override;
    void Ellipse(const DeviceRect& rect) override;
    void FillPie(int32_t cx, int32_t cy, int32_t radius, double start, double sweep) override;
    void AngleArc(int32_t cx, int32_t cy, int32_t radius, double start, double sweep) override;
    int32_t TextWidth(std::string_view text) override;
    void GetFontMetrics(int32_t& ascent, int32_t& descent) override;
    void DrawText(int32_t x, int32_t top, std::string_view text, uint32_t rgb) override;
    void DrawIcon(int32_t iconId, int32_t x, int32_t y, int32_t size) override;

    const DeviceRect& Bounds() const { return mBounds; }
    // The picture of everything drawn so far.
    std::unique_ptr<Picture> Finish() const;

private:
    // Widens the bounds by a logical rectangle.
    void Extend(int32_t left, int32_t top, int32_t right, int32_t bottom);

    DrawContext* mAttributes;
    DeviceRect mBounds;
    // The measured width of each text drawn, by its call's index: played, it stays within it.
    std::vector<std::pair<size_t, int32_t>> mTextWidths;
    bool mEmpty = true;
};

} // namespace port::gui
