#include "port/gui/ToolbarIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace port::gui {

namespace {

constexpr int kSize = 16;

enum class Glyph {
    kNew,
    kOpen,
    kSave,
    kCut,
    kCopy,
    kPaste,
    kPrint,
    kPreview,
    kSettings,
    kSum,
    kCurve,
    kPie,
    kFunnel,
    kCalendar,
    kDetail,
    kBars,
    kMonthBefore,
    kMonthNow,
    kMonthAfter,
    kOther
};

struct CommandGlyph {
    int32_t command;
    Glyph glyph;
};

constexpr CommandGlyph kGlyphs[] = {
    {57600, Glyph::kNew},     {57601, Glyph::kOpen},    {57603, Glyph::kSave},  {57635, Glyph::kCut},
    {57634, Glyph::kCopy},    {57637, Glyph::kPaste},   {57607, Glyph::kPrint}, {57609, Glyph::kPreview},
    {2002, Glyph::kSettings}, {2010, Glyph::kSum},      {2011, Glyph::kCurve},  {2012, Glyph::kPie},
    {2013, Glyph::kFunnel},   {2009, Glyph::kCalendar}, {2014, Glyph::kDetail}, {2015, Glyph::kBars},
    {4300, Glyph::kMonthBefore}, {4301, Glyph::kMonthNow}, {4302, Glyph::kMonthAfter},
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

void DrawGlyph(QPainter& p, Glyph glyph)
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
    case Glyph::kSettings:
        p.setBrush(kPaper);
        p.drawRect(2, 1, 11, 13);
        for (int y : {4, 7, 10}) {
            p.drawRect(4, y, 2, 2);
            p.drawLine(8, y + 1, 11, y + 1);
        }
        break;
    case Glyph::kSum: {
        QFont font("Liberation Sans");
        font.setPixelSize(15);
        font.setBold(true);
        p.setFont(font);
        p.setPen(QColor(40, 90, 160));
        p.drawText(QRect(0, 0, kSize, kSize), Qt::AlignCenter, QString(QChar(0x03A3)));
        break;
    }
    case Glyph::kCurve:
        p.drawLine(1, 14, 14, 14);
        p.drawLine(1, 1, 1, 14);
        p.setPen(QPen(QColor(40, 140, 70), 2));
        p.drawPolyline(QPolygon({QPoint(2, 11), QPoint(6, 7), QPoint(9, 9), QPoint(14, 3)}));
        break;
    case Glyph::kPie:
        p.setBrush(QColor(240, 200, 80));
        p.drawEllipse(1, 1, 13, 13);
        p.setBrush(QColor(60, 90, 170));
        p.drawPie(1, 1, 13, 13, 90 * 16, 120 * 16);
        break;
    case Glyph::kFunnel:
        p.setBrush(QColor(200, 220, 240));
        p.drawPolygon(QPolygon(
            {QPoint(1, 2), QPoint(14, 2), QPoint(9, 8), QPoint(9, 14), QPoint(6, 12), QPoint(6, 8)}));
        break;
    case Glyph::kCalendar:
        p.setBrush(kPaper);
        p.drawRect(1, 2, 13, 12);
        p.setBrush(QColor(200, 60, 60));
        p.drawRect(1, 2, 13, 3);
        for (int x : {4, 7, 10})
            for (int y : {8, 11})
                p.drawPoint(x, y);
        break;
    case Glyph::kDetail:
        for (int y : {3, 6, 9})
            p.drawLine(1, y, 9, y);
        p.setBrush(QColor(200, 230, 250));
        p.drawEllipse(6, 6, 6, 6);
        p.setPen(QPen(kInk, 2));
        p.drawLine(11, 11, 14, 14);
        break;
    case Glyph::kBars:
        p.drawLine(1, 14, 14, 14);
        p.setBrush(QColor(60, 90, 170));
        p.drawRect(2, 8, 3, 6);
        p.drawRect(6, 4, 3, 10);
        p.drawRect(10, 6, 3, 8);
        break;
    case Glyph::kMonthBefore:
    case Glyph::kMonthAfter: {
        p.setBrush(kInk);
        const bool before = glyph == Glyph::kMonthBefore;
        p.drawPolygon(before ? QPolygon({QPoint(3, 8), QPoint(11, 2), QPoint(11, 14)})
                             : QPolygon({QPoint(13, 8), QPoint(5, 2), QPoint(5, 14)}));
        break;
    }
    case Glyph::kMonthNow:
        p.setBrush(kPaper);
        p.drawRect(2, 3, 12, 11);
        p.fillRect(3, 4, 11, 3, QColor(200, 60, 60));
        p.fillRect(7, 9, 3, 3, kInk);
        break;
    case Glyph::kOther:
        p.setBrush(QColor(225, 225, 235));
        p.drawRoundedRect(2, 2, 11, 11, 3, 3);
        break;
    }
}

} // namespace

QIcon ProgramIcon()
{
    QPixmap pixmap(kSize * 2, kSize * 2);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(47, 93, 154));
    p.drawRoundedRect(1, 4, 30, 24, 4, 4);
    p.setBrush(kPaper);
    p.drawRect(5, 8, 22, 4);
    p.setBrush(QColor(207, 224, 245));
    p.drawRect(5, 15, 15, 3);
    p.drawRect(5, 21, 18, 3);
    p.setPen(QPen(QColor(240, 192, 64), 2));
    p.drawPolyline(QPolygon({QPoint(21, 23), QPoint(25, 16), QPoint(28, 19)}));
    p.end();
    return QIcon(pixmap);
}

QIcon ToolbarIcon(int32_t command)
{
    Glyph glyph = Glyph::kOther;
    for (const CommandGlyph& entry : kGlyphs)
        if (entry.command == command)
            glyph = entry.glyph;
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    DrawGlyph(painter, glyph);
    painter.end();
    return QIcon(pixmap);
}

} // namespace port::gui
