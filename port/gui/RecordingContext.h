#pragma once
// A drawing device for tests: it draws nothing, logs every drawing call with the state in
// force (pen, brush, mix, origin, clip, font) and measures text with fixed metrics: each
// character is half the font's pixel height wide (or, measuring proportionally, as wide as the
// font draws it), the ascent is the height less a quarter.

#include "port/gui/DrawContext.h"

namespace port::gui {

struct DrawCall {
    std::string op;            // "LineTo", "FillRect", "DrawText"...
    std::vector<int32_t> args; // the call's numbers in the order of its arguments
    std::string text;          // the text of DrawText
    uint32_t pen = 0;
    uint32_t brush = 0;
    MixMode mix = MixMode::kCopy;
    int32_t originX = 0;
    int32_t originY = 0;
    bool clipped = false;
    DeviceRect clip;
    FontSpec font;
    uint32_t textColor = 0;
};

class RecordingContext : public DrawContext {
public:
    RecordingContext() = default;

    const std::vector<DrawCall>& Calls() const { return mCalls; }
    void ClearCalls() { mCalls.clear(); }
    // The calls named op, in order.
    std::vector<DrawCall> CallsNamed(std::string_view op) const;
    // The font families this device answers (none unless a test sets them).
    void SetFontFamilies(std::vector<std::string> families) { mFamilies = std::move(families); }
    // Texts measured as the screens and printers draw them in the font, in place of the fixed
    // metrics.
    void MeasureProportionally(bool on) { mProportional = on; }

    void LineTo(int32_t x, int32_t y) override;
    void FillRect(const DeviceRect& rect) override;
    void Rectangle(const DeviceRect& rect) override;
    void Ellipse(const DeviceRect& rect) override;
    void FillPie(int32_t cx, int32_t cy, int32_t radius, double start, double sweep) override;
    void AngleArc(int32_t cx, int32_t cy, int32_t radius, double start, double sweep) override;
    void InvertDragBorder(const DeviceRect& deviceRect, int32_t border) override;
    int32_t TextWidth(std::string_view text) override;
    void GetFontMetrics(int32_t& ascent, int32_t& descent) override;
    void DrawText(int32_t x, int32_t top, std::string_view text, uint32_t rgb) override;
    void DrawIcon(int32_t iconId, int32_t x, int32_t y, int32_t size) override;
    void CopyImage(const OffscreenImage& image, int32_t x, int32_t y, int32_t width, int32_t height,
                   int32_t sx, int32_t sy) override;
    void BlendImage(const OffscreenImage& image, int32_t x, int32_t y, int32_t width, int32_t height,
                    int32_t sx, int32_t sy) override;
    std::vector<std::string> FontFamilies() override { return mFamilies; }

private:
    DrawCall& Record(std::string op, std::vector<int32_t> args);

    std::vector<DrawCall> mCalls;
    std::vector<std::string> mFamilies;
    bool mProportional = false;
};

} // namespace port::gui
