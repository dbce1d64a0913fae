/*
 * Paints small icons with QPainter calls instead of loading image files. A command number is
 * looked up in kGlyphs, which gives a Glyph and perhaps a short label; DrawGlyph paints the
 * picture on a transparent pixmap and DrawLabel writes over it. A command without an entry gets
 * the kOther picture, and HasToolbarPicture does the same lookup without painting. Nothing is
 * cached: a call paints its pixmap anew, and Qt needs its application object to exist before a
 * pixmap is made.
 */
#include "port/gui/ToolbarIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <cstring>

namespace port::gui {

namespace {

// The side of a toolbar picture in pixels. The shapes in DrawGlyph use fixed coordinates meant for
// 16 and do not scale with this value.
constexpr int kSize = 16;

// The pictures, which are fewer than the commands, since several commands share one. A new value
// needs its own case in DrawGlyph: the switch has no default, so without a case the icon would
// stay empty.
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
    kList,
    kGlobe,
    kWallet,
    kNote,
    kNoteRemove,
    kAddLine,
    kAddSubLine,
    kClip,
    kClipRemove,
    kSearch,
    kAdd,
    kDelete,
    kInfo,
    kPeriod,
    kWiden,
    kNarrow,
    kCopyLeft,
    kCopyRight,
    kCards,
    kTick,
    kFunctions,
    kField,
    kFirst,
    kLast,
    kOther
};

struct CommandGlyph {
    int32_t command;
    Glyph glyph;
    const char* label = nullptr; // a few characters drawn over the picture (a period's months)
};

// Maps commands to pictures. The order has no meaning as long as a command is listed once; of two
// entries for the same command, FindGlyph would return the first.
constexpr CommandGlyph kGlyphs[] = {
    {57600, Glyph::kNew},     {57601, Glyph::kOpen},    {57603, Glyph::kSave},  {57635, Glyph::kCut},
    {57634, Glyph::kCopy},    {57637, Glyph::kPaste},   {57607, Glyph::kPrint}, {57609, Glyph::kPreview},
    {2002, Glyph::kSettings}, {2010, Glyph::kSum},      {2011, Glyph::kCurve},  {2012, Glyph::kPie},
    {2013, Glyph::kFunnel},   {2009, Glyph::kCalendar}, {2014, Glyph::kDetail}, {2015, Glyph::kBars},
    {4300, Glyph::kMonthBefore}, {4301, Glyph::kMonthNow}, {4302, Glyph::kMonthAfter},
    // The account's windows and the register's own buttons.
    {1113, Glyph::kSettings}, {1100, Glyph::kList}, {1101, Glyph::kCurve}, {1102, Glyph::kGlobe},
    {1104, Glyph::kSum}, {1105, Glyph::kFunnel}, {1106, Glyph::kDetail}, {1050, Glyph::kDetail},
    {1107, Glyph::kWallet}, {1108, Glyph::kNote}, {3505, Glyph::kNote}, {3110, Glyph::kAddLine},
    {3111, Glyph::kAddSubLine}, {3113, Glyph::kClip}, {3116, Glyph::kClipRemove}, {3118, Glyph::kNote},
    {3712, Glyph::kNote}, {3119, Glyph::kNoteRemove}, {3713, Glyph::kNoteRemove}, {9203, Glyph::kSearch},
    // The overview's accounts.
    {2000, Glyph::kAdd}, {57632, Glyph::kDelete}, {2001, Glyph::kInfo},
    // Report periods and columns.
    {9108, Glyph::kMonthBefore}, {9109, Glyph::kMonthAfter}, {9110, Glyph::kPeriod, "3"},
    {9111, Glyph::kPeriod, "6"}, {9112, Glyph::kPeriod, "9"}, {9113, Glyph::kPeriod, "12"},
    {9114, Glyph::kPeriod, "24"}, {3303, Glyph::kWiden}, {3304, Glyph::kNarrow}, {3305, Glyph::kWiden},
    {3306, Glyph::kNarrow}, {3705, Glyph::kCopyLeft}, {3706, Glyph::kCopyLeft}, {3707, Glyph::kCopyRight},
    {3708, Glyph::kCopyRight}, {3600, Glyph::kFunnel}, {9202, Glyph::kCards},
    // The formula bar, the statements and the preview's pages.
    {3700, Glyph::kFunctions}, {3701, Glyph::kTick}, {3702, Glyph::kDelete}, {3710, Glyph::kField},
    {3410, Glyph::kGlobe}, {3418, Glyph::kGlobe}, {3411, Glyph::kCards}, {3412, Glyph::kTick},
    {931, Glyph::kFirst}, {932, Glyph::kLast}, {933, Glyph::kMonthBefore}, {934, Glyph::kMonthAfter},
    {935, Glyph::kSearch, "+"}, {936, Glyph::kSearch, "-"},
};

// Searches the table from its start. The pointer leads into the constant table, so it stays valid;
// it is null for a command without an entry.
const CommandGlyph* FindGlyph(int32_t command)
{
    for (const CommandGlyph& entry : kGlyphs)
        if (entry.command == command)
            return &entry;
    return nullptr;
}

const QColor kInk(40, 40, 40);
const QColor kPaper(255, 255, 255);

// Draws a sheet with its top right corner folded over by 4 pixels, in the caller's pen. For x 3, y
// 1, w 10 the cut runs from (9, 1) to (13, 5), and the two last lines draw the fold through (9,
// 5). The brush is left on kPaper, so a caller that fills something else afterwards must set its
// own.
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

// Paints one picture on a fresh painter. The cases leave their pen, brush and font behind, so this
// is meant to run once per painter. With a pen, drawRect puts its outline at x + w: a box at 1
// with width 13 ends at 14. The fillRect calls have no outline and cover exactly the given width.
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
        // The second sheet is filled, so it hides the part of the first one that lies beneath it;
        // the order matters.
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
        // The thicker pen is set after the lens is drawn, so that only the handle gets it.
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
        // The size is in pixels, not points, so the sign fits the picture whatever the screen's
        // resolution.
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
        // Qt counts pie angles in sixteenths of a degree, counterclockwise from three o'clock. The
        // slice starts at 90 degrees, the top, and spans 120, a third of the circle.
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
        // The bars stand on the line at y 14, so y and height add up to 14 in each: 8 + 6, 4 + 10,
        // 6 + 8.
        p.drawRect(2, 8, 3, 6);
        p.drawRect(6, 4, 3, 10);
        p.drawRect(10, 6, 3, 8);
        break;
    case Glyph::kMonthBefore:
    case Glyph::kMonthAfter: {
        p.setBrush(kInk);
        const bool before = glyph == Glyph::kMonthBefore;
        // The two triangles mirror each other about x = 8: the tip at 3 becomes 13 and the base at
        // 11 becomes 5.
        p.drawPolygon(before ? QPolygon({QPoint(3, 8), QPoint(11, 2), QPoint(11, 14)})
                             : QPolygon({QPoint(13, 8), QPoint(5, 2), QPoint(5, 14)}));
        break;
    }
    case Glyph::kMonthNow:
        p.setBrush(kPaper);
        p.drawRect(2, 3, 12, 11);
        // The band fills columns 3 to 13, just inside the outline at 2 and 14.
        p.fillRect(3, 4, 11, 3, QColor(200, 60, 60));
        p.fillRect(7, 9, 3, 3, kInk);
        break;
    case Glyph::kList:
        p.setBrush(kPaper);
        p.drawRect(1, 1, 13, 13);
        for (int y : {4, 7, 10}) {
            p.fillRect(3, y, 2, 2, QColor(40, 90, 160));
            p.drawLine(6, y + 1, 12, y + 1);
        }
        break;
    case Glyph::kGlobe:
        p.setBrush(QColor(120, 180, 230));
        p.drawEllipse(1, 1, 13, 13);
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(5, 1, 5, 13);
        p.drawLine(1, 7, 14, 7);
        break;
    case Glyph::kWallet:
        p.setBrush(QColor(150, 95, 50));
        p.drawRect(1, 5, 14, 9);
        p.setBrush(Qt::NoBrush);
        p.drawRect(5, 2, 6, 3);
        p.drawLine(1, 9, 15, 9);
        break;
    case Glyph::kNote:
    // The same note for both; the removing one gets its cross after the switch.
    case Glyph::kNoteRemove:
        p.setBrush(QColor(250, 225, 90));
        p.drawRect(2, 1, 11, 13);
        for (int y : {4, 7, 10})
            p.drawLine(4, y, 11, y);
        break;
    case Glyph::kAddLine:
    case Glyph::kAddSubLine: {
        // A sub-line's boxes start 4 further right and are 4 narrower, so their right edge stays
        // put: 1 + 13 and 5 + 9 both give 14.
        const int indent = glyph == Glyph::kAddSubLine ? 4 : 0;
        p.setBrush(kPaper);
        p.drawRect(1 + indent, 2, 13 - indent, 4);
        p.drawRect(1 + indent, 9, 13 - indent, 4);
        // The green plus comes last, over the lower right of the boxes.
        p.setPen(QPen(QColor(0, 130, 0), 2));
        p.drawLine(11, 4, 11, 14);
        p.drawLine(6, 9, 15, 9);
        break;
    }
    case Glyph::kClip:
    case Glyph::kClipRemove:
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(90, 90, 110), 1.5));
        p.drawRoundedRect(4, 1, 6, 14, 3, 3);
        p.drawRoundedRect(6, 4, 3, 8, 1.5, 1.5);
        break;
    case Glyph::kSearch:
        p.setBrush(QColor(200, 230, 250));
        p.drawEllipse(1, 1, 9, 9);
        p.setPen(QPen(kInk, 2));
        p.drawLine(9, 9, 14, 14);
        break;
    case Glyph::kAdd:
        p.setPen(QPen(QColor(0, 130, 0), 3));
        p.drawLine(8, 2, 8, 14);
        p.drawLine(2, 8, 14, 8);
        break;
    // Nothing is drawn here: the red cross after the switch is the whole picture.
    case Glyph::kDelete:
        break;
    case Glyph::kInfo: {
        p.setBrush(QColor(40, 90, 160));
        p.drawEllipse(1, 1, 13, 13);
        QFont font("Liberation Serif");
        font.setPixelSize(12);
        font.setBold(true);
        p.setFont(font);
        p.setPen(kPaper);
        p.drawText(QRect(1, 1, 14, 14), Qt::AlignCenter, QStringLiteral("i"));
        break;
    }
    case Glyph::kPeriod:
        p.setBrush(kPaper);
        p.drawRect(1, 2, 13, 12);
        p.fillRect(2, 3, 12, 3, QColor(200, 60, 60));
        break;
    case Glyph::kWiden:
    case Glyph::kNarrow: {
        const bool widen = glyph == Glyph::kWiden;
        p.setPen(QPen(kInk, 1.5));
        p.drawLine(2, 8, 14, 8);
        // Both arrowheads are drawn from their tips, with arms that end `back` pixels towards the
        // middle. For kWiden the left head runs from 1 to 5 and the right one from 15 to 11.
        const int tip = widen ? 1 : 6, back = widen ? 4 : 3;
        p.drawLine(tip, 8, tip + back, 5);
        p.drawLine(tip, 8, tip + back, 11);
        const int tip2 = widen ? 15 : 10;
        p.drawLine(tip2, 8, tip2 - back, 5);
        p.drawLine(tip2, 8, tip2 - back, 11);
        break;
    }
    case Glyph::kCopyLeft:
    case Glyph::kCopyRight: {
        const bool left = glyph == Glyph::kCopyLeft;
        p.setBrush(kPaper);
        // The box stands on the side the arrow leaves from: for kCopyLeft it spans 9 to 15 and the
        // arrow runs from 8 to 1; for kCopyRight it spans 1 to 7 and the arrow runs from 8 to 15.
        p.drawRect(left ? 9 : 1, 4, 6, 8);
        p.setPen(QPen(QColor(40, 90, 160), 2));
        p.drawLine(left ? 8 : 8, 8, left ? 1 : 15, 8);
        p.drawLine(left ? 1 : 15, 8, left ? 4 : 12, 5);
        p.drawLine(left ? 1 : 15, 8, left ? 4 : 12, 11);
        break;
    }
    case Glyph::kCards:
        p.setBrush(QColor(60, 140, 90));
        p.drawRoundedRect(1, 3, 14, 10, 2, 2);
        p.fillRect(1, 5, 15, 2, kInk);
        break;
    case Glyph::kTick:
        p.setPen(QPen(QColor(0, 130, 0), 2.5));
        p.drawPolyline(QPolygon({QPoint(2, 8), QPoint(6, 12), QPoint(14, 3)}));
        break;
    case Glyph::kFunctions: {
        QFont font("Liberation Serif");
        font.setPixelSize(12);
        font.setItalic(true);
        font.setBold(true);
        p.setFont(font);
        p.setPen(QColor(40, 90, 160));
        p.drawText(QRect(0, 0, kSize, kSize), Qt::AlignCenter, QStringLiteral("fx"));
        break;
    }
    case Glyph::kField:
        p.setBrush(kPaper);
        p.drawRect(1, 4, 14, 8);
        p.drawLine(4, 6, 4, 10);
        break;
    case Glyph::kFirst:
    case Glyph::kLast: {
        p.setBrush(kInk);
        const bool first = glyph == Glyph::kFirst;
        p.drawPolygon(first ? QPolygon({QPoint(5, 8), QPoint(13, 2), QPoint(13, 14)})
                            : QPolygon({QPoint(11, 8), QPoint(3, 2), QPoint(3, 14)}));
        // The bar stands beyond the triangle's tip: columns 2 and 3 before the tip at 5, or 12 and
        // 13 after the tip at 11.
        p.fillRect(first ? 2 : 12, 2, 2, 13, kInk);
        break;
    }
    case Glyph::kOther:
        p.setBrush(QColor(225, 225, 235));
        p.drawRoundedRect(2, 2, 11, 11, 3, 3);
        break;
    }
    // A red cross over what goes away.
    if (glyph == Glyph::kDelete || glyph == Glyph::kNoteRemove || glyph == Glyph::kClipRemove) {
        p.setPen(QPen(QColor(200, 30, 30), 2));
        // The cross fills the picture when it stands alone. Over a note or a clip it starts at 7,
        // so the upper left of the picture stays recognisable.
        const int from = glyph == Glyph::kDelete ? 3 : 7;
        p.drawLine(from, from, 14, 14);
        p.drawLine(14, from, from, 14);
    }
}

// Writes the label over the lower part of a finished picture, so it must follow DrawGlyph. The box
// starts at y 6, just below the red band of kPeriod, which ends at row 5. Two characters such as
// "12" get a smaller font than one, to fit the same width.
void DrawLabel(QPainter& p, const char* label)
{
    QFont font("Liberation Sans");
    font.setPixelSize(std::strlen(label) > 1 ? 7 : 8);
    font.setBold(true);
    p.setFont(font);
    p.setPen(kInk);
    p.drawText(QRect(1, 6, 14, 9), Qt::AlignCenter, QString::fromLatin1(label));
}

} // namespace

// Paints a picture of its own at 32 by 32, twice the toolbar size, without using the glyph table.
QIcon ProgramIcon()
{
    QPixmap pixmap(kSize * 2, kSize * 2);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    // Without a pen the shapes are plain fills that cover exactly their given size. The line at
    // the end sets a pen, since a polyline is drawn with nothing else.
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
    // Painting ends before the icon takes the pixmap, because the copy shares the pixmap's data.
    p.end();
    return QIcon(pixmap);
}

bool HasToolbarPicture(int32_t command)
{
    return FindGlyph(command) != nullptr;
}

QIcon ToolbarIcon(int32_t command)
{
    const CommandGlyph* entry = FindGlyph(command);
    QPixmap pixmap(kSize, kSize);
    // A new pixmap's content is undefined until it is filled; the transparent fill lets the button
    // show around the picture.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The fallback entry is chosen here, not in FindGlyph, so that HasToolbarPicture can still
    // tell the difference.
    DrawGlyph(painter, entry != nullptr ? entry->glyph : Glyph::kOther);
    if (entry != nullptr && entry->label != nullptr)
        DrawLabel(painter, entry->label);
    painter.end();
    return QIcon(pixmap);
}

} // namespace port::gui
