#include "port/gui/PainterContext.h"

#include "port/gui/GuiApplication.h"
#include "port/gui/OffscreenImage.h"
#include "port/gui/QtText.h"
#include "port/gui/TextLayout.h"
#include "port/sys/TextEncoding.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QRawFont>
#include <QRectF>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <deque>
#include <map>
#include <string>
#include <unordered_map>

namespace port::gui {

namespace {

constexpr const char* kSansFamily = "Liberation Sans";
constexpr int32_t kIconToggleOff = 10010;
constexpr int32_t kIconToggleOn = 10014;

QColor ToQColor(uint32_t rgb)
{
    return QColor(int((rgb >> 16) & 0xFF), int((rgb >> 8) & 0xFF), int(rgb & 0xFF));
}

// A run of 32-bit pixels set to one value with the C library's wide fill (wide characters are
// 32 bits here), many pixels a store: views fill most of their area as a few large rectangles.
void FillPixels(uint32_t* pixels, size_t count, uint32_t value)
{
    static_assert(sizeof(wchar_t) == sizeof(uint32_t));
    std::wmemset(reinterpret_cast<wchar_t*>(pixels), static_cast<wchar_t>(value), count);
}

// Characters after a zero are neither measured nor drawn.
std::string_view DrawnCharacters(std::string_view text)
{
    const auto zero = text.find('\0');
    return zero != std::string_view::npos ? text.substr(0, zero) : text;
}

QString ToQString(std::string_view text)
{
    text = DrawnCharacters(text);
    std::u16string utf16 = Win1252ToUtf16(text);
    return QString::fromUtf16(utf16.data(), qsizetype(utf16.size()));
}

void PreparePainter(QPainter& painter, int32_t originX, int32_t originY, const DeviceRect* clip, MixMode mix)
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    if (clip)
        painter.setClipRect(QRect(clip->left, clip->top, clip->Width(), clip->Height()));
    painter.translate(originX, originY);
    if (mix == MixMode::kMergePenNot)
        painter.setCompositionMode(QPainter::RasterOp_SourceOrNotDestination);
}

// A 16 x 16 check box: empty for "off", checked for "on".
QImage ToggleIcon(bool on)
{
    QImage icon(16, 16, QImage::Format_RGB32);
    icon.fill(0xFFFFFFFFu);
    for (int i = 2; i < 14; ++i) {
        icon.setPixel(i, 2, 0xFF000000u);
        icon.setPixel(i, 13, 0xFF000000u);
        icon.setPixel(2, i, 0xFF000000u);
        icon.setPixel(13, i, 0xFF000000u);
    }
    if (on) {
        for (int i = 0; i < 3; ++i)
            icon.setPixel(5 + i, 8 + i, 0xFF000000u);
        for (int i = 0; i < 4; ++i)
            icon.setPixel(8 + i, 9 - i, 0xFF000000u);
    }
    return icon;
}

// The program's own small icons: 910 an account (a grey calculator), 928 a grey padlock,
// 10022 a white tick on a green disc. Transparent around the drawing.
constexpr int32_t kIconCompte = 910;
constexpr int32_t kIconPadlock = 928;
constexpr int32_t kIconCheck = 10022;

// The group schedule's line icons and the euro converter's arrows.
constexpr int32_t kIconLate = 10023;
constexpr int32_t kIconCrossUp = 10024;
constexpr int32_t kIconCrossDown = 10025;
constexpr int32_t kIconIncome = 10026;
constexpr int32_t kIconExpense = 10027;
constexpr int32_t kIconArrowUp = 12001;
constexpr int32_t kIconArrowDown = 12002;

bool IsScheduleIcon(int32_t iconId)
{
    return (iconId >= kIconLate && iconId <= kIconExpense) || iconId == kIconArrowUp ||
           iconId == kIconArrowDown;
}

bool IsProgramIcon(int32_t iconId)
{
    return iconId == kIconCompte || iconId == kIconPadlock || iconId == kIconCheck || IsScheduleIcon(iconId);
}

// An arrow filling the icon, pointing up or down.
void DrawArrowIcon(QPainter& p, bool up, const QColor& color)
{
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    const QPolygon head = up ? QPolygon({QPoint(8, 1), QPoint(14, 8), QPoint(2, 8)})
                             : QPolygon({QPoint(8, 15), QPoint(14, 8), QPoint(2, 8)});
    p.drawPolygon(head);
    p.drawRect(up ? QRect(6, 8, 4, 6) : QRect(6, 2, 4, 6));
}

void DrawScheduleIcon(QPainter& p, int32_t iconId)
{
    switch (iconId) {
    case kIconLate:
        p.setPen(QPen(QColor(200, 40, 40), 2));
        p.setBrush(QColor(255, 235, 200));
        p.drawEllipse(QRect(2, 2, 12, 12));
        p.drawLine(8, 5, 8, 9);
        p.drawPoint(8, 12);
        break;
    case kIconCrossUp:
        DrawArrowIcon(p, true, QColor(40, 140, 60));
        break;
    case kIconCrossDown:
        DrawArrowIcon(p, false, QColor(200, 40, 40));
        break;
    case kIconIncome:
        p.setPen(QPen(QColor(40, 140, 60), 3));
        p.drawLine(3, 8, 13, 8);
        p.drawLine(8, 3, 8, 13);
        break;
    case kIconExpense:
        p.setPen(QPen(QColor(200, 40, 40), 3));
        p.drawLine(3, 8, 13, 8);
        break;
    default:
        DrawArrowIcon(p, iconId == kIconArrowUp, QColor(30, 60, 140));
        break;
    }
}

// The drawing of a program icon (IsProgramIcon) in the 16 x 16 square of the painter.
void DrawProgramIcon(QPainter& p, int32_t iconId)
{
    if (IsScheduleIcon(iconId)) {
        DrawScheduleIcon(p, iconId);
    } else if (iconId == kIconCompte) {
        p.setPen(QColor(80, 80, 80));
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(3, 1, 9, 13);
        p.setBrush(QColor(235, 245, 235));
        p.drawRect(5, 3, 5, 3);
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column)
                p.fillRect(5 + 2 * column, 8 + 2 * row, 1, 1, QColor(60, 60, 60));
    } else if (iconId == kIconPadlock) {
        p.setPen(QPen(QColor(90, 90, 90), 2));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRect(4, 1, 8, 9), 0, 180 * 16);
        p.drawLine(4, 5, 4, 7);
        p.drawLine(12, 5, 12, 7);
        p.setPen(QColor(70, 70, 70));
        p.setBrush(QColor(150, 150, 150));
        p.drawRect(2, 7, 12, 8);
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 160, 60));
        p.drawEllipse(QRect(1, 1, 14, 14));
        p.setPen(QPen(Qt::white, 2));
        p.drawLine(4, 8, 7, 11);
        p.drawLine(7, 11, 12, 5);
    }
}

QImage ProgramIcon(int32_t iconId)
{
    QImage icon(16, 16, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing, iconId == kIconCheck);
    DrawProgramIcon(p, iconId);
    return icon;
}

// Each icon is drawn once and kept: views draw the same few icons on every line.
const QImage& CachedProgramIcon(int32_t iconId)
{
    static std::map<int32_t, QImage> cache;
    auto it = cache.find(iconId);
    if (it == cache.end())
        it = cache.emplace(iconId, ProgramIcon(iconId)).first;
    return it->second;
}

// The pixels a glyph sets when drawn unsmoothed at a whole-pixel place, as runs along its rows
// from its origin: drawing a glyph at another whole-pixel place sets the same pixels moved by
// as much. Found once a glyph by drawing it alone, in the same way as texts are drawn.
struct GlyphRun {
    int16_t dy, dx, length;
};

struct GlyphPixels {
    int32_t left = 0, top = 0, right = 0, bottom = 0; // the box of the runs, from the origin
    bool plain = false; // only pixels fully in the pen's colour, all inside the trial image
    std::vector<GlyphRun> runs;
};

class GlyphPixelsCache {
public:
    // The pixels of a glyph of the face, or null when it is not drawn in plain pixels.
    const GlyphPixels* Find(const QRawFont& face, quint32 glyph)
    {
        Face& entry = FaceOf(face);
        if (glyph >= entry.glyphs.size())
            entry.glyphs.resize(size_t(glyph) + 1);
        std::unique_ptr<GlyphPixels>& slot = entry.glyphs[glyph];
        if (!slot) {
            slot = std::make_unique<GlyphPixels>();
            Trace(face, glyph, *slot);
        }
        const GlyphPixels& pixels = *slot;
        return pixels.plain ? &pixels : nullptr;
    }

private:
    struct Face {
        QRawFont font;
        std::vector<std::unique_ptr<GlyphPixels>> glyphs; // by glyph index, each kept where it is
    };

    Face& FaceOf(const QRawFont& face)
    {
        if (mLast != nullptr && mLast->font == face)
            return *mLast;
        for (Face& entry : mFaces)
            if (entry.font == face)
                return *(mLast = &entry);
        mFaces.push_back({face, {}});
        return *(mLast = &mFaces.back());
    }

    static void Trace(const QRawFont& face, quint32 glyph, GlyphPixels& pixels)
    {
        const int size = std::max(8, int(std::ceil(face.pixelSize())));
        const int side = 4 * size + 8, originX = size + 4, originY = 2 * size + 4;
        // A glyph whose outline reaches past the trial image is left to the painter.
        const QRectF bounds = face.boundingRect(glyph).translated(originX, originY);
        if (bounds.left() < 2 || bounds.top() < 2 || bounds.right() > side - 2 || bounds.bottom() > side - 2)
            return;
        QImage trial(side, side, QImage::Format_RGB32);
        trial.fill(0xFFFFFFFFu);
        {
            QPainter painter(&trial);
            PreparePainter(painter, 0, 0, nullptr, MixMode::kCopy);
            painter.setPen(QColor(0, 0, 0));
            QGlyphRun run;
            run.setRawFont(face);
            run.setGlyphIndexes({glyph});
            run.setPositions({QPointF(0, 0)});
            painter.drawGlyphRun(QPointF(originX, originY), run);
        }
        for (int y = 0; y < side; ++y) {
            const auto* line = reinterpret_cast<const uint32_t*>(trial.constScanLine(y));
            for (int x = 0; x < side;) {
                const uint32_t pixel = line[x] & 0xFFFFFFu;
                if (pixel == 0xFFFFFFu) {
                    ++x;
                    continue;
                }
                if (pixel != 0 || x == 0 || y == 0 || y == side - 1)
                    return; // smoothed, or not all inside: drawn by the painter
                const int start = x;
                while (x < side && (line[x] & 0xFFFFFFu) == 0)
                    ++x;
                if (x == side || (line[x] & 0xFFFFFFu) != 0xFFFFFFu)
                    return;
                const GlyphRun run{int16_t(y - originY), int16_t(start - originX), int16_t(x - start)};
                if (pixels.runs.empty()) {
                    pixels.left = run.dx;
                    pixels.top = run.dy;
                    pixels.right = run.dx + run.length;
                }
                pixels.left = std::min<int32_t>(pixels.left, run.dx);
                pixels.right = std::max<int32_t>(pixels.right, run.dx + run.length);
                pixels.bottom = run.dy + 1;
                pixels.runs.push_back(run);
            }
        }
        pixels.plain = true;
    }

    std::deque<Face> mFaces;
    Face* mLast = nullptr;
};

GlyphPixelsCache& GlyphPixelsOfFaces()
{
    // Never destroyed: its faces must not outlive the application at the program's end.
    static auto& cache = *new GlyphPixelsCache;
    return cache;
}

} // namespace

bool PaintProgramIcon(QPainter& painter, int32_t iconId)
{
    if (iconId == kIconToggleOff || iconId == kIconToggleOn) {
        painter.drawImage(QRect(0, 0, 16, 16), ToggleIcon(iconId == kIconToggleOn));
        return true;
    }
    if (!IsProgramIcon(iconId))
        return false;
    painter.save();
    DrawProgramIcon(painter, iconId);
    painter.restore();
    return true;
}

QFont QtSmoothFontOf(const FontSpec& spec)
{
    QFont qfont(ToQtText(ResolveFontFamily(spec.face)));
    qfont.setPixelSize(std::max(1, spec.pixelHeight));
    // The face's own bold: a heavier weight is made up from it.
    qfont.setWeight(spec.bold ? QFont::Bold : QFont::Normal);
    qfont.setItalic(spec.italic);
    qfont.setUnderline(spec.underline);
    qfont.setKerning(false);
    return qfont;
}

QFont QtFontOf(const FontSpec& spec)
{
    QFont qfont = QtSmoothFontOf(spec);
    qfont.setStyleStrategy(QFont::NoAntialias);
    // Unsmoothed glyphs follow the outlines: the fonts' hints put spikes on bold digits.
    qfont.setHintingPreference(QFont::PreferNoHinting);
    return qfont;
}

std::string ResolveFontFamily(const std::string& face)
{
    if (face.empty() || face == "MS Sans Serif" || face == "Arial" || face == "System")
        return kSansFamily;
    return face;
}

namespace {

// The layouts of one font by their characters, for the whole run of the program: a list's texts
// are measured to fit their columns, measured again to be aligned, drawn and measured to move
// the pen, at every paint. Each layout is the one LayOutText gives for the text.
// A text's layout and, once drawn, where its glyphs' pixels go from its origin on the baseline.
struct KeptText {
    struct Glyph {
        const GlyphPixels* pixels;
        int32_t x, y;
    };
    TextLayout layout;
    bool placed = false;
    bool plain = false; // every glyph in plain pixels at a whole-pixel place
    std::vector<Glyph> glyphs;

    void Place()
    {
        placed = true;
        if (layout.underline || layout.strikeOut)
            return;
        GlyphPixelsCache& cache = GlyphPixelsOfFaces();
        for (const QGlyphRun& run : layout.runs) {
            const QRawFont face = run.rawFont();
            const QList<quint32> indexes = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            if (indexes.size() != positions.size())
                return;
            glyphs.reserve(glyphs.size() + size_t(indexes.size()));
            for (qsizetype i = 0; i < indexes.size(); ++i) {
                const QPointF at = positions[i];
                if (at.x() != std::floor(at.x()) || at.y() != std::floor(at.y()))
                    return;
                const GlyphPixels* pixels = cache.Find(face, indexes[i]);
                if (pixels == nullptr)
                    return;
                glyphs.push_back({pixels, int32_t(at.x()), int32_t(at.y())});
            }
        }
        plain = true;
    }
};

class FontTexts {
public:
    explicit FontTexts(const QFont& font) : mFont(font) {}

    KeptText& Layout(std::string_view characters)
    {
        if (mLast != nullptr && mLastKey == characters)
            return *mLast;
        auto found = mTexts.find(characters);
        if (found == mTexts.end()) {
            if (mTexts.size() >= kKeptTexts) {
                mTexts.clear();
                mLast = nullptr;
            }
            KeptText kept;
            if (!Compose(characters, kept.layout))
                kept.layout = LayOutText(mFont, ToQString(characters), true);
            found = mTexts.emplace(std::string(characters), std::move(kept)).first;
        }
        mLastKey = found->first;
        mLast = &found->second;
        return found->second;
    }

private:
    static constexpr size_t kKeptTexts = 8192;

    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
    };

    // Characters laid out one glyph each, with no glyph choice depending on its neighbours:
    // digits and the signs of amounts and dates.
    static bool IsComposable(char c)
    {
        return (c >= '0' && c <= '9') || std::strchr(" ,.-+/:()%", c) != nullptr;
    }

    // One composable character's own layout, as a composed text takes it: one glyph in one face
    // (`one`), its glyph, height and advance. Kept by value: the kept texts may be cleared.
    struct Single {
        bool known = false;
        bool one = false;
        quint32 glyph = 0;
        double y = 0;
        double width = 0;
        QRawFont face;
    };

    const Single& SingleOf(char c)
    {
        Single& single = mSingles[uint8_t(c) & 0x7F];
        if (!single.known) {
            const TextLayout& one = Layout(std::string_view(&c, 1)).layout;
            single.known = true;
            single.one = one.runs.size() == 1 && one.runs[0].glyphIndexes().size() == 1;
            if (single.one) {
                const QGlyphRun& run = one.runs[0];
                single.glyph = run.glyphIndexes()[0];
                single.y = run.positions()[0].y();
                single.width = one.width;
                single.face = run.rawFont();
            }
        }
        return single;
    }

    // A text of such characters in one face is its characters' layouts side by side, each at
    // the sum of the whole-pixel advances before it: what the shaper gives, without shaping.
    bool Compose(std::string_view characters, TextLayout& layout)
    {
        if (characters.size() < 2 ||
            !std::all_of(characters.begin(), characters.end(), [](char c) { return IsComposable(c); }))
            return false;
        const Single& first = SingleOf(characters[0]);
        if (!first.one)
            return false;
        QList<quint32> glyphs;
        QList<QPointF> positions;
        glyphs.reserve(qsizetype(characters.size()));
        positions.reserve(qsizetype(characters.size()));
        double x = 0;
        for (const char c : characters) {
            const Single& one = SingleOf(c);
            if (!one.one || !(one.face == first.face))
                return false;
            glyphs.push_back(one.glyph);
            positions.push_back(QPointF(x, one.y));
            x += one.width;
        }
        // The run and its decorations: the first character's.
        const TextLayout& head = Layout(characters.substr(0, 1)).layout;
        layout.runs = {head.runs[0]};
        layout.underline = head.underline;
        layout.strikeOut = head.strikeOut;
        layout.underlinePosition = head.underlinePosition;
        layout.strikeOutPosition = head.strikeOutPosition;
        layout.lineWidth = head.lineWidth;
        layout.runs[0].setGlyphIndexes(glyphs);
        layout.runs[0].setPositions(positions);
        layout.width = x;
        return true;
    }

    QFont mFont;
    Single mSingles[128];
    std::unordered_map<std::string, KeptText, Hash, std::equal_to<>> mTexts;
    std::string_view mLastKey;
    KeptText* mLast = nullptr;
};

// The tables of the fonts drawn so far; never destroyed: their fonts must not outlive the
// application at the program's end.
FontTexts& TextsOfFont(const FontSpec& spec, const QFont& font)
{
    static auto& tables = *new std::vector<std::pair<FontSpec, std::unique_ptr<FontTexts>>>;
    for (auto& [known, texts] : tables)
        if (known == spec)
            return *texts;
    tables.emplace_back(spec, std::make_unique<FontTexts>(font));
    return *tables.back().second;
}

// Sets the pixels of a text's glyphs in the pen's colour (as the painter draws them
// unsmoothed), its origin on the baseline at device (x, baseline), within the area.
void SetGlyphPixels(QImage& image, const DeviceRect& area, const KeptText& text, int32_t x, int32_t baseline,
                    uint32_t rgb)
{
    const qsizetype stride = image.bytesPerLine() / qsizetype(sizeof(uint32_t));
    auto* pixels = reinterpret_cast<uint32_t*>(image.bits());
    const uint32_t pixel = 0xFF000000u | rgb;
    for (const KeptText::Glyph& glyph : text.glyphs) {
        const GlyphPixels& shape = *glyph.pixels;
        const int32_t gx = x + glyph.x, gy = baseline + glyph.y;
        if (gx + shape.left >= area.left && gx + shape.right <= area.right && gy + shape.top >= area.top &&
            gy + shape.bottom <= area.bottom) {
            uint32_t* origin = pixels + qsizetype(gy) * stride + gx;
            for (const GlyphRun& run : shape.runs) {
                uint32_t* at = origin + qsizetype(run.dy) * stride + run.dx;
                for (int16_t i = 0; i < run.length; ++i)
                    at[i] = pixel;
            }
            continue;
        }
        for (const GlyphRun& run : shape.runs) {
            const int32_t y = gy + run.dy;
            if (y < area.top || y >= area.bottom)
                continue;
            const int32_t left = std::max(gx + run.dx, area.left);
            const int32_t right = std::min(gx + run.dx + run.length, area.right);
            uint32_t* line = pixels + qsizetype(y) * stride;
            for (int32_t at = left; at < right; ++at)
                line[at] = pixel;
        }
    }
}

} // namespace

struct PainterContext::FontCache {
    FontSpec spec;
    QFont font;
    int32_t ascent = 0, descent = 0; // the font's metrics, read once: asking costs a font lookup
    uint64_t serial = 0;             // tells fonts apart, whatever their addresses
    FontTexts* texts = nullptr;

    KeptText& Layout(std::string_view characters) { return texts->Layout(characters); }
};

PainterContext::PainterContext(OffscreenImage& image) : mImage(image)
{
    EnsureApplication();
}

PainterContext::~PainterContext()
{
    EndCopyPainter();
}

QPainter& PainterContext::CopyPainter()
{
    const bool sameClip =
        mPainterClipped == mHasClip &&
        (!mHasClip || (mPainterClip.left == mClip.left && mPainterClip.top == mClip.top &&
                       mPainterClip.right == mClip.right && mPainterClip.bottom == mClip.bottom));
    if (mCopyPainter && (mPainterOriginX != mOriginX || mPainterOriginY != mOriginY || !sameClip))
        EndCopyPainter();
    if (!mCopyPainter) {
        mPainterFont = 0;
        mPainterPenSet = false;
        mCopyPainter = std::make_unique<QPainter>(mImage.Native());
        PreparePainter(*mCopyPainter, mOriginX, mOriginY, mHasClip ? &mClip : nullptr, MixMode::kCopy);
        mPainterOriginX = mOriginX;
        mPainterOriginY = mOriginY;
        mPainterClipped = mHasClip;
        mPainterClip = mClip;
    }
    return *mCopyPainter;
}

void PainterContext::EndCopyPainter()
{
    mCopyPainter.reset();
    mPainterFont = 0;
    mPainterPenSet = false;
}

DeviceRect PainterContext::DrawableArea() const
{
    DeviceRect area{0, 0, mImage.Width(), mImage.Height()};
    if (mHasClip) {
        area.left = std::max(area.left, mClip.left);
        area.top = std::max(area.top, mClip.top);
        area.right = std::min(area.right, mClip.right);
        area.bottom = std::min(area.bottom, mClip.bottom);
    }
    return area;
}

void PainterContext::Plot(int32_t deviceX, int32_t deviceY, uint32_t rgb)
{
    DeviceRect area = DrawableArea();
    if (deviceX < area.left || deviceX >= area.right || deviceY < area.top || deviceY >= area.bottom)
        return;
    if (mMix == MixMode::kMergePenNot)
        rgb = (rgb | ~mImage.Pixel(deviceX, deviceY)) & 0xFFFFFFu;
    mImage.SetPixel(deviceX, deviceY, rgb);
}

void PainterContext::LineTo(int32_t x, int32_t y)
{
    // Pixels are set in the image itself: the painter of texts and icons, which draws straight
    // into the same pixels, stays as it is. Bresenham from the pen position, the end pixel left
    // out; upright and level lines (a list's grid and separators) step along one axis. The
    // drawable area and the image's rows are taken once a line.
    int32_t x0 = mPenX + mOriginX, y0 = mPenY + mOriginY;
    const int32_t x1 = x + mOriginX, y1 = y + mOriginY;
    const DeviceRect area = DrawableArea();
    QImage* image = mImage.Native();
    if (image != nullptr && area.left < area.right && area.top < area.bottom) {
        uchar* bits = image->bits();
        const qsizetype stride = image->bytesPerLine();
        const bool merge = mMix == MixMode::kMergePenNot;
        auto set = [&](int32_t px, int32_t py) {
            uint32_t& pixel = reinterpret_cast<uint32_t*>(bits + qsizetype(py) * stride)[px];
            const uint32_t rgb = merge ? (mPen | ~pixel) & 0xFFFFFFu : mPen;
            pixel = 0xFF000000u | rgb;
        };
        if (x0 == x1 || y0 == y1) {
            // The pixels from (x0, y0) up to (x1, y1) left out, within the drawable area.
            const bool upright = x0 == x1;
            const int32_t fixed = upright ? x0 : y0;
            const int32_t from = upright ? y0 : x0, to = upright ? y1 : x1;
            const int32_t low = from <= to ? from : to + 1, high = from <= to ? to - 1 : from;
            const int32_t fixedLow = upright ? area.left : area.top;
            const int32_t fixedHigh = upright ? area.right : area.bottom;
            const int32_t start = std::max(low, upright ? area.top : area.left);
            const int32_t end = std::min(high, (upright ? area.bottom : area.right) - 1);
            if (fixed >= fixedLow && fixed < fixedHigh && start <= end) {
                const qsizetype step = upright ? stride / qsizetype(sizeof(uint32_t)) : 1;
                uint32_t* pixel = upright
                                      ? reinterpret_cast<uint32_t*>(bits + qsizetype(start) * stride) + fixed
                                      : reinterpret_cast<uint32_t*>(bits + qsizetype(fixed) * stride) + start;
                for (int32_t at = start; at <= end; ++at, pixel += step)
                    *pixel = 0xFF000000u | (merge ? (mPen | ~*pixel) & 0xFFFFFFu : mPen);
            }
        } else {
            const int32_t dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
            const int32_t sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
            int32_t error = dx + dy;
            while (x0 != x1 || y0 != y1) {
                if (x0 >= area.left && x0 < area.right && y0 >= area.top && y0 < area.bottom)
                    set(x0, y0);
                const int32_t twice = 2 * error;
                if (twice >= dy) {
                    error += dy;
                    x0 += sx;
                }
                if (twice <= dx) {
                    error += dx;
                    y0 += sy;
                }
            }
        }
    }
    MoveTo(x, y);
}

void PainterContext::FillRect(const DeviceRect& rect)
{
    // Set in the image's rows; the painter of texts and icons stays (see LineTo).
    DeviceRect area = DrawableArea();
    const int32_t left = std::max(rect.left + mOriginX, area.left);
    const int32_t right = std::min(rect.right + mOriginX, area.right);
    const int32_t top = std::max(rect.top + mOriginY, area.top);
    const int32_t bottom = std::min(rect.bottom + mOriginY, area.bottom);
    if (left >= right || top >= bottom)
        return;
    QImage* image = mImage.Native();
    uchar* bits = image->bits();
    const qsizetype stride = image->bytesPerLine();
    const uint32_t brush = 0xFF000000u | mBrush;
    if (mMix == MixMode::kCopy && left == 0 && right == image->width() && stride == qsizetype(right) * 4) {
        // Whole rows lie side by side: one fill of them all, which the C library writes much
        // faster than row after row when they are many.
        FillPixels(reinterpret_cast<uint32_t*>(bits + qsizetype(top) * stride),
                   size_t(bottom - top) * size_t(right), brush);
        return;
    }
    for (int32_t y = top; y < bottom; ++y) {
        auto* line = reinterpret_cast<uint32_t*>(bits + qsizetype(y) * stride);
        if (mMix == MixMode::kCopy) {
            FillPixels(line + left, size_t(right - left), brush);
            continue;
        }
        for (int32_t x = left; x < right; ++x)
            line[x] = 0xFF000000u | ((mBrush | ~line[x]) & 0xFFFFFFu);
    }
}

void PainterContext::Rectangle(const DeviceRect& rect)
{
    if (rect.IsEmpty())
        return;
    FillRect({rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1});
    const uint32_t brush = mBrush;
    mBrush = mPen;
    FillRect({rect.left, rect.top, rect.right, rect.top + 1});
    FillRect({rect.left, rect.bottom - 1, rect.right, rect.bottom});
    FillRect({rect.left, rect.top + 1, rect.left + 1, rect.bottom - 1});
    FillRect({rect.right - 1, rect.top + 1, rect.right, rect.bottom - 1});
    mBrush = brush;
}

void PainterContext::Ellipse(const DeviceRect& rect)
{
    EndCopyPainter();
    if (rect.IsEmpty() || mImage.IsNull())
        return;
    QPainter painter(mImage.Native());
    PreparePainter(painter, mOriginX, mOriginY, mHasClip ? &mClip : nullptr, mMix);
    painter.setPen(QPen(ToQColor(mPen), 0));
    painter.setBrush(ToQColor(mBrush));
    painter.drawEllipse(QRect(rect.left, rect.top, rect.Width() - 1, rect.Height() - 1));
}

void PainterContext::FillPie(int32_t cx, int32_t cy, int32_t radius, double start, double sweep)
{
    EndCopyPainter();
    if (radius <= 0 || mImage.IsNull())
        return;
    QPainter painter(mImage.Native());
    PreparePainter(painter, mOriginX, mOriginY, mHasClip ? &mClip : nullptr, mMix);
    QPainterPath path;
    path.moveTo(cx, cy);
    path.arcTo(QRectF(cx - radius, cy - radius, 2.0 * radius, 2.0 * radius), start, sweep);
    path.closeSubpath();
    painter.fillPath(path, ToQColor(mBrush));
}

void PainterContext::AngleArc(int32_t cx, int32_t cy, int32_t radius, double start, double sweep)
{
    EndCopyPainter();
    constexpr double kDegree = 3.14159265358979323846 / 180.0;
    const auto startX = int32_t(std::lround(cx + radius * std::cos(start * kDegree)));
    const auto startY = int32_t(std::lround(cy - radius * std::sin(start * kDegree)));
    LineTo(startX, startY);
    if (radius > 0 && !mImage.IsNull()) {
        QPainter painter(mImage.Native());
        PreparePainter(painter, mOriginX, mOriginY, mHasClip ? &mClip : nullptr, mMix);
        painter.setPen(QPen(ToQColor(mPen), 0));
        painter.drawArc(QRect(cx - radius, cy - radius, 2 * radius, 2 * radius), int(std::lround(start * 16)),
                        int(std::lround(sweep * 16)));
    }
    const double end = start + sweep;
    MoveTo(int32_t(std::lround(cx + radius * std::cos(end * kDegree))),
           int32_t(std::lround(cy - radius * std::sin(end * kDegree))));
}

void PainterContext::InvertDragBorder(const DeviceRect& deviceRect, int32_t border)
{
    EndCopyPainter();
    SetClip(nullptr);
    if (border <= 0 || deviceRect.IsEmpty())
        return;
    const int32_t width = mImage.Width(), height = mImage.Height();
    for (int32_t y = std::max(deviceRect.top, 0); y < std::min(deviceRect.bottom, height); ++y) {
        const bool rowInBorder = y < deviceRect.top + border || y >= deviceRect.bottom - border;
        for (int32_t x = std::max(deviceRect.left, 0); x < std::min(deviceRect.right, width); ++x) {
            const bool inBorder =
                rowInBorder || x < deviceRect.left + border || x >= deviceRect.right - border;
            if (inBorder && ((x + y) & 1) == 0)
                mImage.SetPixel(x, y, mImage.Pixel(x, y) ^ 0xFFFFFFu);
        }
    }
}

FontSpec PainterContext::SelectFont(const FontSpec& font)
{
    return DrawContext::SelectFont(font);
}

// The few fonts a drawing switches between (a day's number, its lines) are kept made.
PainterContext::FontCache& PainterContext::Font()
{
    constexpr size_t kKeptFonts = 4;
    if (mFontCache && mFontCache->spec == mFont)
        return *mFontCache;
    auto kept = std::find_if(mKeptFonts.begin(), mKeptFonts.end(),
                             [this](const std::unique_ptr<FontCache>& font) { return font->spec == mFont; });
    std::unique_ptr<FontCache> cache;
    if (kept != mKeptFonts.end()) {
        cache = std::move(*kept);
        mKeptFonts.erase(kept);
    } else {
        cache = std::make_unique<FontCache>();
        cache->spec = mFont;
        cache->serial = ++mFontSerial;
        const QFont qfont = QtFontOf(mFont);
        cache->font = qfont;
        const QFontMetrics metrics(qfont);
        cache->ascent = metrics.ascent();
        cache->descent = metrics.descent();
        cache->texts = &TextsOfFont(mFont, qfont);
    }
    if (mFontCache) {
        mKeptFonts.insert(mKeptFonts.begin(), std::move(mFontCache));
        if (mKeptFonts.size() > kKeptFonts)
            mKeptFonts.pop_back();
    }
    mFontCache = std::move(cache);
    return *mFontCache;
}

// The width the text is drawn with (DrawText uses the same layout).
int32_t PainterContext::TextWidth(std::string_view text)
{
    text = DrawnCharacters(text);
    if (text.empty())
        return 0;
    return int32_t(Font().Layout(text).layout.width);
}

void PainterContext::GetFontMetrics(int32_t& ascent, int32_t& descent)
{
    const FontCache& cache = Font();
    ascent = cache.ascent;
    descent = cache.descent;
}

void PainterContext::DrawText(int32_t x, int32_t top, std::string_view text, uint32_t rgb)
{
    text = DrawnCharacters(text);
    if (text.empty() || mImage.IsNull())
        return;
    FontCache& cache = Font();
    KeptText& kept = cache.Layout(text);
    if (!kept.placed)
        kept.Place();
    QImage* image = mImage.Native();
    if (kept.plain &&
        (image->format() == QImage::Format_RGB32 || image->format() == QImage::Format_ARGB32_Premultiplied)) {
        SetGlyphPixels(*image, DrawableArea(), kept, x + mOriginX, top + cache.ascent + mOriginY, rgb);
        return;
    }
    QPainter& painter = CopyPainter();
    if (mPainterFont != cache.serial) {
        painter.setFont(cache.font);
        mPainterFont = cache.serial;
    }
    // The painter is made without text smoothing; the pen is set when its colour changes.
    if (!mPainterPenSet || mPainterPen != rgb) {
        painter.setPen(ToQColor(rgb));
        mPainterPen = rgb;
        mPainterPenSet = true;
    }
    DrawTextLayout(painter, QPointF(x, top + cache.ascent), kept.layout);
}

void PainterContext::DrawIcon(int32_t iconId, int32_t x, int32_t y, int32_t size)
{
    const bool toggle = iconId == kIconToggleOff || iconId == kIconToggleOn;
    if ((!toggle && !IsProgramIcon(iconId)) || size <= 0 || mImage.IsNull())
        return;
    QPainter& painter = CopyPainter();
    painter.drawImage(QRect(x, y, size, size),
                      toggle ? ToggleIcon(iconId == kIconToggleOn) : CachedProgramIcon(iconId));
}

void PainterContext::CopyImage(const OffscreenImage& image, int32_t x, int32_t y, int32_t width,
                               int32_t height, int32_t sx, int32_t sy)
{
    DrawImagePart(image, x, y, width, height, sx, sy, false);
}

void PainterContext::BlendImage(const OffscreenImage& image, int32_t x, int32_t y, int32_t width,
                                int32_t height, int32_t sx, int32_t sy)
{
    DrawImagePart(image, x, y, width, height, sx, sy, true);
}

void PainterContext::DrawImagePart(const OffscreenImage& image, int32_t x, int32_t y, int32_t width,
                                   int32_t height, int32_t sx, int32_t sy, bool blend)
{
    EndCopyPainter();
    if (image.IsNull() || mImage.IsNull() || width <= 0 || height <= 0)
        return;
    QPainter painter(mImage.Native());
    PreparePainter(painter, mOriginX, mOriginY, mHasClip ? &mClip : nullptr, MixMode::kCopy);
    painter.setCompositionMode(blend ? QPainter::CompositionMode_SourceOver
                                     : QPainter::CompositionMode_Source);
    painter.drawImage(QPoint(x, y), *image.Native(), QRect(sx, sy, width, height));
}

// A font's characters as DrawText draws each alone: its glyph, its advance and its pixels, as
// spans of a row relative to the text's left edge and top.
struct PainterContext::KeptGlyphs {
    struct Span {
        int32_t row;
        int32_t left;
        int32_t right;
    };
    struct Glyph {
        bool taken = false;
        bool alone = false; // one glyph of one face: drawn from its spans
        uint32_t index = 0;
        int32_t advance = 0;
        std::vector<Span> spans;
        // The columns the spans reach, from the pen: a glyph wholly outside the drawable
        // columns is passed over.
        int32_t inkLeft = 0;
        int32_t inkRight = 0;
    };
    FontSpec spec;
    std::array<Glyph, 256> glyphs;
    // Texts with letters already checked against their layouts: drawn from the glyphs or not
    // (looked up by their characters, without a copy).
    struct TextHash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    std::unordered_map<std::string, bool, TextHash, std::equal_to<>> checked;
};

namespace {

// Characters that no font joins or shapes after their neighbours (kerning is off).
bool IsFigureCharacter(uint8_t c)
{
    return (c >= '0' && c <= '9') || c == ' ' || c == 0xA0 || c == ',' || c == '.' || c == '-' || c == '+' ||
           c == '/' || c == ':' || c == '(' || c == ')' || c == '%' || c == '\'';
}

std::string_view BeforeZero(std::string_view text)
{
    const auto zero = text.find('\0');
    return zero == std::string_view::npos ? text : text.substr(0, zero);
}

} // namespace

PainterContext::KeptGlyphs* PainterContext::Glyphs()
{
    if (mFont.underline)
        return nullptr;
    // Never destroyed, as the layouts they come from; a program uses a handful of fonts.
    static auto& kept = *new std::vector<std::unique_ptr<KeptGlyphs>>;
    static KeptGlyphs* last = nullptr;
    if (last != nullptr && last->spec == mFont)
        return last;
    auto known = std::find_if(kept.begin(), kept.end(), [this](const std::unique_ptr<KeptGlyphs>& glyphs) {
        return glyphs->spec == mFont;
    });
    if (known == kept.end()) {
        auto glyphs = std::make_unique<KeptGlyphs>();
        glyphs->spec = mFont;
        kept.push_back(std::move(glyphs));
        known = kept.end() - 1;
    }
    last = known->get();
    return last;
}

bool PainterContext::DrawsFromKeptGlyphs(KeptGlyphs& glyphs, std::string_view text)
{
    bool figures = true;
    for (const char character : text) {
        const uint8_t c = uint8_t(character);
        KeptGlyphs::Glyph& glyph = glyphs.glyphs[c];
        figures = figures && IsFigureCharacter(c);
        if (glyph.taken) {
            if (!glyph.alone)
                return false;
            continue;
        }
        glyph.taken = true;
        FontCache& cache = Font();
        const TextLayout& layout = LayOutText(cache.font, ToQString(std::string_view(&character, 1)), true);
        if (layout.runs.size() != 1 || layout.runs[0].glyphIndexes().size() != 1 || layout.underline ||
            layout.strikeOut)
            return false;
        glyph.index = layout.runs[0].glyphIndexes()[0];
        glyph.advance = int32_t(layout.width);
        // Drawn alone in black on white, far enough from the edges for any overhang.
        const int32_t pad = 2 * std::max(1, mFont.pixelHeight) + 4;
        const int32_t ascent = cache.ascent;
        QImage alone(std::max(glyph.advance, 0) + 2 * pad, ascent + cache.descent + 2 * pad,
                     QImage::Format_RGB32);
        alone.fill(0xFFFFFFFFu);
        {
            QPainter painter(&alone);
            PreparePainter(painter, 0, 0, nullptr, MixMode::kCopy);
            painter.setFont(cache.font);
            painter.setPen(QColor(0, 0, 0));
            painter.setRenderHint(QPainter::TextAntialiasing, false);
            DrawTextLayout(painter, QPointF(pad, pad + ascent), layout);
        }
        for (int32_t y = 0; y < alone.height(); ++y) {
            const auto* line = reinterpret_cast<const uint32_t*>(alone.constScanLine(y));
            for (int32_t x = 0; x < alone.width();) {
                if (line[x] == 0xFFFFFFFFu) {
                    ++x;
                    continue;
                }
                const int32_t left = x;
                while (x < alone.width() && line[x] != 0xFFFFFFFFu)
                    ++x;
                glyph.spans.push_back({y - pad, left - pad, x - pad});
            }
        }
        for (const KeptGlyphs::Span& span : glyph.spans) {
            glyph.inkLeft = std::min(glyph.inkLeft, span.left);
            glyph.inkRight = std::max(glyph.inkRight, span.right);
        }
        glyph.alone = true;
    }
    if (figures)
        return true;
    // Letters may join: the text's own layout must hold each character's glyph, one after the
    // other, in one face. Checked once a text.
    constexpr size_t kCheckedTexts = 4096;
    const auto known = glyphs.checked.find(text);
    if (known != glyphs.checked.end())
        return known->second;
    const TextLayout& layout = LayOutText(Font().font, ToQString(text), true);
    bool alone = layout.runs.size() == 1 && !layout.underline && !layout.strikeOut;
    if (alone) {
        const QList<quint32> indexes = layout.runs[0].glyphIndexes();
        alone = size_t(indexes.size()) == text.size();
        for (size_t i = 0; alone && i < text.size(); ++i)
            alone = indexes[qsizetype(i)] == glyphs.glyphs[uint8_t(text[i])].index;
    }
    if (glyphs.checked.size() >= kCheckedTexts)
        glyphs.checked.clear();
    glyphs.checked.emplace(std::string(text), alone);
    return alone;
}

void PainterContext::DrawKeptText(int32_t x, int32_t top, std::string_view text, uint32_t rgb)
{
    text = BeforeZero(text);
    if (text.empty() || mImage.IsNull())
        return;
    KeptGlyphs* glyphs = Glyphs();
    if (glyphs == nullptr || !DrawsFromKeptGlyphs(*glyphs, text)) {
        DrawText(x, top, text, rgb);
        return;
    }
    EndCopyPainter();
    const DeviceRect area = DrawableArea();
    if (area.IsEmpty())
        return;
    QImage* image = mImage.Native();
    uchar* bits = image->bits();
    const qsizetype stride = image->bytesPerLine();
    const uint32_t pixel = 0xFF000000u | (rgb & 0xFFFFFFu);
    int32_t penX = x + mOriginX;
    const int32_t penY = top + mOriginY;
    for (const char c : text) {
        const KeptGlyphs::Glyph& glyph = glyphs->glyphs[uint8_t(c)];
        if (penX + glyph.inkRight <= area.left || penX + glyph.inkLeft >= area.right) {
            penX += glyph.advance;
            continue;
        }
        for (const KeptGlyphs::Span& span : glyph.spans) {
            const int32_t row = penY + span.row;
            if (row < area.top || row >= area.bottom)
                continue;
            const int32_t left = std::max(penX + span.left, area.left);
            const int32_t right = std::min(penX + span.right, area.right);
            auto* line = reinterpret_cast<uint32_t*>(bits + qsizetype(row) * stride);
            for (int32_t column = left; column < right; ++column)
                line[column] = pixel;
        }
        penX += glyph.advance;
    }
}

int32_t PainterContext::KeptTextWidth(std::string_view text)
{
    text = BeforeZero(text);
    KeptGlyphs* glyphs = Glyphs();
    if (text.empty() || glyphs == nullptr || !DrawsFromKeptGlyphs(*glyphs, text))
        return TextWidth(text);
    int32_t width = 0;
    for (const char c : text)
        width += glyphs->glyphs[uint8_t(c)].advance;
    return width;
}

void PainterContext::CopyOpaqueImage(const OffscreenImage& image, int32_t x, int32_t y, int32_t width,
                                     int32_t height, int32_t sx, int32_t sy)
{
    const QImage* source = image.Native();
    QImage* target = mImage.Native();
    if (source == nullptr || target == nullptr || source->format() != QImage::Format_RGB32 ||
        target->format() != QImage::Format_RGB32 || sx < 0 || sy < 0 || width <= 0 || height <= 0 ||
        int64_t(sx) + width > source->width() || int64_t(sy) + height > source->height()) {
        CopyImage(image, x, y, width, height, sx, sy);
        return;
    }
    EndCopyPainter();
    const DeviceRect area = DrawableArea();
    int32_t left = x + mOriginX, top = y + mOriginY;
    const int32_t right = std::min(left + width, area.right), bottom = std::min(top + height, area.bottom);
    if (left < area.left) {
        sx += area.left - left;
        left = area.left;
    }
    if (top < area.top) {
        sy += area.top - top;
        top = area.top;
    }
    if (left >= right || top >= bottom)
        return;
    const qsizetype sourceStride = source->bytesPerLine(), targetStride = target->bytesPerLine();
    const uchar* from = source->constBits() + qsizetype(sy) * sourceStride + qsizetype(sx) * 4;
    uchar* to = target->bits() + qsizetype(top) * targetStride + qsizetype(left) * 4;
    const int32_t pixels = right - left;
    if (pixels <= 8 && source != target) {
        // A few columns (a cursor's step): a call a row would cost more than the copy.
        const int32_t rows = bottom - top;
        if (pixels == 1) {
            for (int32_t row = 0; row < rows; ++row, from += sourceStride, to += targetStride)
                std::memcpy(to, from, 4);
        } else if (pixels == 2) {
            for (int32_t row = 0; row < rows; ++row, from += sourceStride, to += targetStride)
                std::memcpy(to, from, 8);
        } else {
            for (int32_t row = 0; row < rows; ++row, from += sourceStride, to += targetStride)
                for (int32_t column = 0; column < pixels; ++column)
                    std::memcpy(to + 4 * column, from + 4 * column, 4);
        }
        return;
    }
    for (int32_t row = top; row < bottom; ++row, from += sourceStride, to += targetStride)
        std::memmove(to, from, size_t(pixels) * 4);
}

std::vector<std::string> PainterContext::FontFamilies()
{
    return InstalledFontFamilies();
}

std::vector<std::string> InstalledFontFamilies()
{
    // Read once: the program adds no fonts while it runs, and asking the font database again
    // costs as much as filling a window.
    static const std::vector<std::string> families = [] {
        EnsureApplication();
        std::vector<std::string> list;
        for (const QString& family : QFontDatabase::families(QFontDatabase::Latin))
            list.push_back(FromQtText(family));
        return list;
    }();
    return families;
}

} // namespace port::gui
