#pragma once
// The drawing device of the view framework: what a device context of the original platform
// gave its drawing layer, by our own names. Coordinates are logical (device = logical +
// origin); colours are 0xRRGGBB. Implemented over an image (PainterContext) and by a recorder
// for tests (RecordingContext).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace port::gui {

class OffscreenImage;

// A rectangle in device or logical pixels, covering left..right - 1 and top..bottom - 1.
struct DeviceRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    bool operator==(const DeviceRect&) const = default;
};

// How a pen or brush combines with the pixels under it.
enum class MixMode : uint8_t {
    kCopy,        // the pen's colour
    kMergePenNot, // pen OR NOT screen
};

// A font as the drawing layer asks for it; face names are Windows-1252 text.
struct FontSpec {
    std::string face; // empty: the platform's default face
    int32_t pixelHeight = 11;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    bool operator==(const FontSpec&) const = default;
};

class DrawContext {
public:
    virtual ~DrawContext() = default;

    // Colour depth of the device; 8 or more counts as a colour device. Tests may lower it.
    int32_t BitsPerPixel() const { return mBitsPerPixel; }
    void SetBitsPerPixel(int32_t bits) { mBitsPerPixel = bits; }

    // Logical point (0, 0) lands on device point (x, y).
    void SetOrigin(int32_t x, int32_t y);
    void GetOrigin(int32_t& x, int32_t& y) const;
    // Limits drawing to a device rectangle; null removes the limit.
    void SetClip(const DeviceRect* deviceRect);
    const DeviceRect* GetClip() const { return mHasClip ? &mClip : nullptr; }

    void SetPen(uint32_t rgb) { mPen = rgb; }
    void SetBrush(uint32_t rgb) { mBrush = rgb; }
    uint32_t GetPen() const { return mPen; }
    uint32_t GetBrush() const { return mBrush; }
    void SetMix(MixMode mode) { mMix = mode; }
    MixMode GetMix() const { return mMix; }

    // Pen position and 1-pixel solid lines that leave out their end pixel.
    void MoveTo(int32_t x, int32_t y);
    void GetPenPosition(int32_t& x, int32_t& y) const;
    virtual void LineTo(int32_t x, int32_t y) = 0;

    // Fills with the brush (no outline).
    virtual void FillRect(const DeviceRect& rect) = 0;
    // Outline with the pen, inside filled with the brush.
    virtual void Rectangle(const DeviceRect& rect) = 0;
    virtual void Ellipse(const DeviceRect& rect) = 0;
    // Pie slice filled with the brush: centre, radius, start angle and sweep in degrees
    // counterclockwise from 3 o'clock.
    virtual void FillPie(int32_t cx, int32_t cy, int32_t radius, double start, double sweep) = 0;
    // A line from the pen position to the arc's start, then the arc; the pen ends at its end.
    virtual void AngleArc(int32_t cx, int32_t cy, int32_t radius, double start, double sweep) = 0;

    // Inverts a border of `border` pixels around the device rectangle through a 50 % pattern:
    // drawing it twice restores the pixels. Leaves no clip behind.
    virtual void InvertDragBorder(const DeviceRect& deviceRect, int32_t border) = 0;

    // Selects a font and answers the one selected before.
    virtual FontSpec SelectFont(const FontSpec& font);
    const FontSpec& GetFont() const { return mFont; }
    virtual int32_t TextWidth(std::string_view text) = 0;
    virtual void GetFontMetrics(int32_t& ascent, int32_t& descent) = 0;
    // Draws the text with a transparent background, its cell's top-left at (x, top).
    virtual void DrawText(int32_t x, int32_t top, std::string_view text, uint32_t rgb) = 0;

    // Draws one of the program's icons scaled to size x size; unknown ids draw nothing.
    virtual void DrawIcon(int32_t iconId, int32_t x, int32_t y, int32_t size) = 0;
    // Copies (sx, sy, width, height) of the image to logical (x, y), its pixels replacing those
    // below, transparent ones included (views blitting their own buffers).
    virtual void CopyImage(const OffscreenImage& image, int32_t x, int32_t y, int32_t width, int32_t height,
                           int32_t sx, int32_t sy) = 0;
    // The same part of a picture laid over what is drawn: its transparent pixels leave what lies
    // below. Devices that always lay images over copy them.
    virtual void BlendImage(const OffscreenImage& image, int32_t x, int32_t y, int32_t width, int32_t height,
                            int32_t sx, int32_t sy)
    {
        CopyImage(image, x, y, width, height, sx, sy);
    }

    // The installed font families of the Western character set, in the platform's order.
    virtual std::vector<std::string> FontFamilies() = 0;
    // Whether FontFamilies answers InstalledFontFamilies (PainterContext.h), which stay the same
    // for the program's run: what is found in them may be remembered.
    virtual bool ListsInstalledFamilies() const { return false; }

    // The same pixels as DrawText and the same width as TextWidth, for the short texts a view
    // draws again and again with new figures (the values under a cursor): a device may keep
    // its characters drawn once and lay such a text out from them. This one lays it out as
    // DrawText does.
    virtual void DrawKeptText(int32_t x, int32_t top, std::string_view text, uint32_t rgb)
    {
        DrawText(x, top, text, rgb);
    }
    virtual int32_t KeptTextWidth(std::string_view text) { return TextWidth(text); }
    // The same pixels as CopyImage for an image without transparency: a device may copy its
    // rows straight, cheaper than CopyImage for a few narrow columns (a cursor's step).
    virtual void CopyOpaqueImage(const OffscreenImage& image, int32_t x, int32_t y, int32_t width,
                                 int32_t height, int32_t sx, int32_t sy)
    {
        CopyImage(image, x, y, width, height, sx, sy);
    }

protected:
    int32_t mBitsPerPixel = 32;
    int32_t mOriginX = 0;
    int32_t mOriginY = 0;
    bool mHasClip = false;
    DeviceRect mClip;
    uint32_t mPen = 0;
    uint32_t mBrush = 0xFFFFFF;
    MixMode mMix = MixMode::kCopy;
    int32_t mPenX = 0;
    int32_t mPenY = 0;
    FontSpec mFont;
};

} // namespace port::gui
