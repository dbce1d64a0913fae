#include "port/gui/TextLayout.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QTextLayout>
#include <QTextLine>
#include <QTextOption>

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>
#include <vector>

namespace port::gui {

namespace {

// The text shaped as the painter would draw it (same font engine, fallback faces included),
// then each glyph moved to the sum of the advances before it, rounded to whole pixels on screen.
TextLayout MakeLayout(const QFont& font, const QString& text, bool wholePixels)
{
    TextLayout layout;
    if (text.isEmpty())
        return layout;
    QTextLayout shaper(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    shaper.setTextOption(option);
    shaper.beginLayout();
    QTextLine line = shaper.createLine();
    shaper.endLayout();
    if (!line.isValid())
        return layout;
    layout.runs = line.glyphRuns();
    struct Glyph {
        qsizetype run, index;
        QPointF position;
    };
    std::vector<Glyph> glyphs;
    for (qsizetype run = 0; run < layout.runs.size(); ++run) {
        const QList<QPointF> positions = layout.runs[run].positions();
        for (qsizetype index = 0; index < positions.size(); ++index)
            glyphs.push_back({run, index, positions[index]});
    }
    std::stable_sort(glyphs.begin(), glyphs.end(),
                     [](const Glyph& a, const Glyph& b) { return a.position.x() < b.position.x(); });
    std::vector<QList<QPointF>> moved;
    for (const QGlyphRun& run : layout.runs)
        moved.push_back(run.positions());
    // A glyph's advance is its character's, whatever comes before it (so a text measures the sum
    // of its characters); a text whose glyphs are not one per character keeps the shaper's.
    const QFontMetricsF metrics(font);
    const bool oneGlyphEach = qsizetype(glyphs.size()) == text.size();
    const double end = line.naturalTextWidth();
    double x = 0;
    for (size_t at = 0; at < glyphs.size(); ++at) {
        const double next = at + 1 < glyphs.size() ? glyphs[at + 1].position.x() : end;
        const double advance =
            oneGlyphEach ? metrics.horizontalAdvance(text.at(qsizetype(at))) : next - glyphs[at].position.x();
        moved[size_t(glyphs[at].run)][glyphs[at].index] = QPointF(x, glyphs[at].position.y() - line.ascent());
        x += wholePixels ? std::round(advance) : advance;
    }
    for (qsizetype run = 0; run < layout.runs.size(); ++run) {
        layout.runs[run].setPositions(moved[size_t(run)]);
        // The lines are drawn below, at the font's own places, over the whole width.
        layout.runs[run].setUnderline(false);
        layout.runs[run].setStrikeOut(false);
        layout.runs[run].setOverline(false);
    }
    layout.underline = font.underline();
    layout.strikeOut = font.strikeOut();
    layout.underlinePosition = metrics.underlinePos();
    layout.strikeOutPosition = -metrics.strikeOutPos();
    layout.lineWidth = std::max(1.0, metrics.lineWidth());
    layout.width = x;
    return layout;
}

} // namespace

namespace {

// A kept layout's key: the font by a number of its own (its key string is long and costly to
// hash), the pixel mode and the text.
struct LayoutKey {
    int32_t font = 0;
    bool wholePixels = true;
    QString text;
    bool operator==(const LayoutKey& other) const
    {
        return font == other.font && wholePixels == other.wholePixels && text == other.text;
    }
};

struct LayoutKeyHash {
    size_t operator()(const LayoutKey& key) const
    {
        return qHash(key.text, size_t(key.font) * 2 + (key.wholePixels ? 1 : 0));
    }
};

} // namespace

const TextLayout& LayOutText(const QFont& font, const QString& text, bool wholePixels)
{
    constexpr size_t kKeptLayouts = 8192;
    // Never destroyed: its fonts must not outlive the application at the program's end.
    static auto& kept = *new std::unordered_map<LayoutKey, TextLayout, LayoutKeyHash>;
    // Fonts by their key, numbered as they come; a font's key is costly to make and lists
    // measure many texts in a few fonts in turn (a printed page: the screen's and the paper's
    // of each of its sizes), so the fonts last asked for are known by the font itself.
    static auto& fontNumbers = *new std::unordered_map<QString, int32_t>;
    constexpr size_t kRecentFonts = 8;
    static auto& recentFonts = *new std::array<std::pair<QFont, int32_t>, kRecentFonts>;
    static size_t recentCount = 0, nextRecent = 0;
    // A cell is measured, then drawn, then measured again: the last layout is asked first.
    static const LayoutKey* lastKey = nullptr;
    static const TextLayout* lastLayout = nullptr;
    int32_t lastNumber = -1;
    for (size_t at = 0; at < recentCount && lastNumber < 0; ++at)
        if (font.isCopyOf(recentFonts[at].first))
            lastNumber = recentFonts[at].second;
    if (lastNumber < 0) {
        lastNumber = fontNumbers.try_emplace(font.key(), int32_t(fontNumbers.size())).first->second;
        recentFonts[nextRecent] = {font, lastNumber};
        nextRecent = (nextRecent + 1) % kRecentFonts;
        recentCount = std::min(recentCount + 1, kRecentFonts);
    }
    if (lastKey != nullptr && lastKey->font == lastNumber && lastKey->wholePixels == wholePixels &&
        lastKey->text == text)
        return *lastLayout;
    LayoutKey key{lastNumber, wholePixels, text};
    auto known = kept.find(key);
    if (known == kept.end()) {
        if (kept.size() >= kKeptLayouts)
            kept.clear();
        known = kept.emplace(std::move(key), MakeLayout(font, text, wholePixels)).first;
    }
    lastKey = &known->first;
    lastLayout = &known->second;
    return known->second;
}

bool LaidOutOneGlyphEach(const TextLayout& layout, const QString& text)
{
    qsizetype glyphs = 0;
    for (const QGlyphRun& run : layout.runs)
        glyphs += run.glyphIndexes().size();
    return glyphs == text.size();
}

void DrawTextLayout(QPainter& painter, const QPointF& baseline, const TextLayout& layout)
{
    if (layout.runs.isEmpty())
        return;
    for (const QGlyphRun& run : layout.runs)
        painter.drawGlyphRun(baseline, run);
    const QColor colour = painter.pen().color();
    const bool wholePixels = layout.width == std::round(layout.width);
    auto line = [&](double offset) {
        double top = baseline.y() + offset;
        if (wholePixels)
            top = std::round(top);
        painter.fillRect(QRectF(baseline.x(), top, layout.width, layout.lineWidth), colour);
    };
    if (layout.underline)
        line(layout.underlinePosition);
    if (layout.strikeOut)
        line(layout.strikeOutPosition);
}

} // namespace port::gui
