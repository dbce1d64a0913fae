#include "port/gui/ToolbarIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace port::gui {

namespace {

constexpr int kSize = 16;

enum class Glyph { kNew, kOpen, kSave, kCut, kCopy, kPaste, kPrint, kPreview, kOther };

struct CommandGlyph {
    int32_t command;
    Glyph glyph;
};

constexpr CommandGlyph kGlyphs[] = {
    {57600, Glyph::kNew},  {57601, Glyph::kOpen},  {57603, Glyph::kSave},  {57635, Glyph::kCut},
    {57634, Glyph::kCopy}, {57637, Glyph::kPaste}, {57607, Glyph::kPrint}, {57609, Glyph::kPreview},
};

const QColor kInk(40, 40, 40);
const QColor kPaper(255, 255, 255);

void DrawPage(QPainter& p, int x, int y, int w, int h)
{
    QPainterPath page;
    page.moveTo(x, y);
    page.lineTo(x + w - 4, y);
    page.lineTo(x + w, y + 4);
    page.lineTo(x + w, y + h);
    page.lineTo(x, y + h);
    page.closeSubpath();
    p.setBrush(kPaper);
    p.drawPath(page);
    p.drawLine(x + w - 4, y, x + w - 4, y + 4);
    p.drawLine(x + w - 4, y + 4, x + w, y + 4);
}

void DrawGlyph(QPainter& p, Glyph glyph, int32_t command)
{
    p.setPen(QPen(kInk, 1));
    switch (glyph) {
    case Glyph::kNew:
        DrawPage(p, 3, 1, 10, 14);
        break;
    case Glyph::kOpen:
        p.setBrush(QColor(240, 200, 80));
        p.drawRect(1, 4, 13, 10);
        p.drawRect(1, 2, 6, 2);
        break;
    case Glyph::kSave:
        p.setBrush(QColor(60, 90, 170));
        p.drawRect(1, 1, 13, 13);
        p.setBrush(kPaper);
        p.drawRect(4, 1, 7, 5);
        p.drawRect(3, 9, 9, 5);
        break;
    case Glyph::kCut:
        p.drawLine(4, 1, 10, 10);
        p.drawLine(11, 1, 5, 10);
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(2, 10, 4, 4);
        p.drawEllipse(9, 10, 4, 4);
        break;
    case Glyph::kCopy:
        DrawPage(p, 1, 1, 8, 10);
        DrawPage(p, 6, 4, 8, 11);
        break;
    case Glyph::kPaste:
        p.setBrush(QColor(170, 120, 60));
        p.drawRect(2, 2, 10, 13);
        DrawPage(p, 6, 6, 8, 9);
        break;
    case Glyph::kPrint:
        DrawPage(p, 4, 1, 8, 6);
        p.setBrush(QColor(150, 150, 150));
        p.drawRect(1, 7, 14, 6);
        p.setBrush(kPaper);
        p.drawRect(4, 11, 8, 4);
        break;
    case Glyph::kPreview:
        DrawPage(p, 1, 1, 10, 14);
        p.setBrush(QColor(200, 230, 250));
        p.drawEllipse(6, 5, 6, 6);
        p.setPen(QPen(kInk, 2));
        p.drawLine(11, 10, 14, 14);
        break;
    case Glyph::kOther: {
        p.setBrush(QColor(225, 225, 235));
        p.drawRoundedRect(1, 1, 13, 13, 3, 3);
        QFont font("Liberation Sans");
        font.setPixelSize(7);
        p.setFont(font);
        p.drawText(QRect(1, 1, 14, 14), Qt::AlignCenter, QString::number(command % 100));
        break;
    }
    }
}

} // namespace

QIcon ToolbarIcon(int32_t command)
{
    Glyph glyph = Glyph::kOther;
    for (const CommandGlyph& entry : kGlyphs)
        if (entry.command == command)
            glyph = entry.glyph;
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    DrawGlyph(painter, glyph, command);
    painter.end();
    return QIcon(pixmap);
}

} // namespace port::gui
