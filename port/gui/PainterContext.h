#pragma once
// The drawing device over an image: lines, rectangles and the inverted drag border are set
// pixel by pixel (exactly as the drawing layer describes them), ellipses, pies, arcs, text
// and image copies go through QPainter without antialiasing. Texts and icons drawn one after the
// other share one painter, ended before any other drawing. The image is not owned.

#include "port/gui/DrawContext.h"

#include <memory>
#include <vector>

class QFont;
class QPainter;

namespace port::gui {

class PainterContext : public DrawContext {
public:
    explicit PainterContext(OffscreenImage& image);
    ~PainterContext() override;

    OffscreenImage& GetImage() { return mImage; }

    void LineTo(int32_t x, int32_t y) override;
    void FillRect(const DeviceRect& rect) override;
    void Rectangle(const DeviceRect& rect) override;
    void Ellipse(const DeviceRect& rect) override;
    void FillPie(int32_t cx, int32_t cy, int32_t radius, double start, double sweep) override;
    void AngleArc(int32_t cx, int32_t cy, int32_t radius, double start, double sweep) override;
    void InvertDragBorder(const DeviceRect& deviceRect, int32_t border) override;
    FontSpec SelectFont(const FontSpec& font) override;
    int32_t TextWidth(std::string_view text) override;
    void GetFontMetrics(int32_t& ascent, int32_t& descent) override;
    void DrawText(int32_t x, int32_t top, std::string_view text, uint32_t rgb) override;
    void DrawIcon(int32_t iconId, int32_t x, int32_t y, int32_t size) override;
    void CopyImage(const OffscreenImage& image, int32_t x, int32_t y, int32_t width, int32_t height,
                   int32_t sx, int32_t sy) override;
    void BlendImage(const OffscreenImage& image, int32_t x, int32_t y, int32_t width, int32_t height,
                    int32_t sx, int32_t sy) override;
    std::vector<std::string> FontFamilies() override;
    bool ListsInstalledFamilies() const override { return true; }
    // Each character's pixels and advance are taken once for the font (drawn alone as DrawText
    // draws it) and laid out from there. Digits, spaces, signs and separators never join, so a
    // text of them only is never laid out; another text is laid out as DrawText lays it out
    // (kept for the next call) and drawn from its characters when each one stands alone in it,
    // else drawn by DrawText.
    void DrawKeptText(int32_t x, int32_t top, std::string_view text, uint32_t rgb) override;
    int32_t KeptTextWidth(std::string_view text) override;
    // Rows copied as they are when both images are 32-bit without alpha.
    void CopyOpaqueImage(const OffscreenImage& image, int32_t x, int32_t y, int32_t width, int32_t height,
                         int32_t sx, int32_t sy) override;

private:
    struct KeptGlyphs;
    // The kept characters of the selected font; null when its texts are drawn only by DrawText
    // (an underlined or struck font).
    KeptGlyphs* Glyphs();
    // Whether each character of the text is kept and the text draws them as they stand alone.
    bool DrawsFromKeptGlyphs(KeptGlyphs& glyphs, std::string_view text);

    struct FontCache;
    void DrawImagePart(const OffscreenImage& image, int32_t x, int32_t y, int32_t width, int32_t height,
                       int32_t sx, int32_t sy, bool blend);

    void Plot(int32_t deviceX, int32_t deviceY, uint32_t rgb);
    DeviceRect DrawableArea() const;
    FontCache& Font();
    // The painter of texts and icons, made again when the origin or the clip changed.
    QPainter& CopyPainter();
    void EndCopyPainter();

    OffscreenImage& mImage;
    std::unique_ptr<FontCache> mFontCache;
    std::vector<std::unique_ptr<FontCache>> mKeptFonts;
    std::unique_ptr<QPainter> mCopyPainter;
    uint64_t mFontSerial = 0;
    uint64_t mPainterFont = 0; // the serial of the font set on the painter, 0 for none
    uint32_t mPainterPen = 0;  // the pen's colour on the painter, when set
    bool mPainterPenSet = false;
    int32_t mPainterOriginX = 0;
    int32_t mPainterOriginY = 0;
    bool mPainterClipped = false;
    DeviceRect mPainterClip;
};

// The Qt font a context draws a font in.
QFont QtFontOf(const FontSpec& font);
// The Qt font that prints a font: smoothed, hinted as its face asks.
QFont QtSmoothFontOf(const FontSpec& font);

// The Qt family that draws a face name of the program ("MS Sans Serif" and "Arial" draw in
// the metric-compatible sans face); the face itself otherwise.
std::string ResolveFontFamily(const std::string& face);

// The installed font families of the Western character set (Windows-1252 names), in the
// platform's order.
std::vector<std::string> InstalledFontFamilies();

// Paints the program's icon `iconId` (a toggle, an account, a schedule line's mark...) in the
// square (0, 0)-(16, 16) of the painter's present coordinates, as the screen shows it: the
// printers draw it so at their scale. False, nothing painted, for an icon the program lacks.
bool PaintProgramIcon(QPainter& painter, int32_t iconId);

} // namespace port::gui
