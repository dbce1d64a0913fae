#include "port/gui/TextLayout.h"

#include <QFont>
#include <QPainter>
#include <QPointF>
#include <QRawFont>
#include <QString>

#include <cmath>
#include <unordered_map>

namespace port::gui {

namespace {

TextLayout MakeLayout(const QFont& font, const QString& text, bool wholePixels)
{
    TextLayout layout;
    const QRawFont raw = QRawFont::fromFont(font);
    if (!raw.isValid() || text.isEmpty())
        return layout;
    const QList<quint32> glyphs = raw.glyphIndexesForString(text);
    const QList<QPointF> advances = raw.advancesForGlyphIndexes(glyphs);
    QList<QPointF> positions;
    positions.reserve(glyphs.size());
    double x = 0;
    for (const QPointF& advance : advances) {
        positions.push_back(QPointF(x, 0));
        x += wholePixels ? std::round(advance.x()) : advance.x();
    }
    layout.glyphs.setRawFont(raw);
    layout.glyphs.setGlyphIndexes(glyphs);
    layout.glyphs.setPositions(positions);
    layout.glyphs.setUnderline(font.underline());
    layout.glyphs.setStrikeOut(font.strikeOut());
    layout.width = x;
    return layout;
}

} // namespace

const TextLayout& LayOutText(const QFont& font, const QString& text, bool wholePixels)
{
    constexpr size_t kKeptLayouts = 8192;
    // Never destroyed: its fonts must not outlive the application at the program's end.
    static auto& kept = *new std::unordered_map<QString, TextLayout>;
    QString key = font.key();
    key += wholePixels ? QChar('p') : QChar('f');
    key += QChar(0);
    key += text;
    if (const auto known = kept.find(key); known != kept.end())
        return known->second;
    if (kept.size() >= kKeptLayouts)
        kept.clear();
    return kept.emplace(std::move(key), MakeLayout(font, text, wholePixels)).first->second;
}

void DrawTextLayout(QPainter& painter, const QPointF& baseline, const TextLayout& layout)
{
    if (!layout.glyphs.glyphIndexes().isEmpty())
        painter.drawGlyphRun(baseline, layout.glyphs);
}

} // namespace port::gui
