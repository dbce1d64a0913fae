#pragma once
// One layout of a text in a font, shared by measuring and drawing: the glyphs of the text at
// their advances, the text's width their sum. A text measured to fit a column is drawn with the
// same advances, so it shows whole, without gaps or overlaps, on screen and on paper.

#include <QGlyphRun>
#include <QList>

class QFont;
class QPainter;
class QPointF;
class QString;

namespace port::gui {

struct TextLayout {
    QList<QGlyphRun> runs; // one per face the text needs
    double width = 0;
    // The font's lines, below the baseline (negative above), drawn over the whole width.
    bool underline = false;
    bool strikeOut = false;
    double underlinePosition = 0;
    double strikeOutPosition = 0;
    double lineWidth = 1;
};

// The layout of `text` in `font`, kept for later calls. Screen layouts round each advance to a
// whole pixel (the glyphs are drawn on pixels, without smoothing); paper layouts keep the
// font's own advances.
const TextLayout& LayOutText(const QFont& font, const QString& text, bool wholePixels);
// Whether the text's layout has one glyph per character (no two joined, none split).
bool LaidOutOneGlyphEach(const TextLayout& layout, const QString& text);
// Draws the layout with its baseline starting at `baseline`, in the painter's pen.
void DrawTextLayout(QPainter& painter, const QPointF& baseline, const TextLayout& layout);

} // namespace port::gui
