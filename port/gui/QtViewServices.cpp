/*
 * Turns a cursor id into a Qt cursor and reports the size of the primary screen's usable area.
 * SetCursor looks the id up in the table of desktop shapes first, then asks ProgramCursorPicture
 * for a painted one, and gives the result to the widget under the pointer. Each public function
 * calls EnsureApplication first, since Qt's pixmaps, cursors and screens need an application
 * object. The id is kept as asked, whether or not a shape or a widget was found.
 */
#include "port/gui/QtViewServices.h"

#include "port/gui/GuiApplication.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QPolygon>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <array>

namespace port::gui {

namespace {

struct CursorShape {
    int16_t id;
    Qt::CursorShape shape;
};

// The standard cursors and the program's own, drawn with the desktop's shapes.
constexpr std::array<CursorShape, 11> kCursorShapes = {{
    {32512, Qt::ArrowCursor},
    {32514, Qt::WaitCursor},
    {32644, Qt::SplitHCursor},
    {32645, Qt::SplitVCursor},
    {32649, Qt::PointingHandCursor},
    {993, Qt::PointingHandCursor},
    {995, Qt::OpenHandCursor},
    {996, Qt::SizeHorCursor},
    {997, Qt::SizeAllCursor},
}};

constexpr int16_t kTickCursor = 1002;
constexpr int16_t kSettleCursor = 1003;
constexpr int16_t kPanelCursor = 1015;
constexpr int kCursorSize = 32;

// An arrow pointer with a sign beside it, as the program's cursors show what a double click does.
void DrawArrow(QPainter& p)
{
    const QPolygon arrow({QPoint(1, 1), QPoint(1, 17), QPoint(5, 13), QPoint(8, 20), QPoint(10, 19),
                          QPoint(7, 12), QPoint(12, 12)});
    p.setPen(QPen(Qt::white, 1));
    p.setBrush(Qt::black);
    p.drawPolygon(arrow);
}

// The same stroke is drawn twice: the white one, 5 wide, leaves a rim of 1.25 pixels on each side
// of the green one, 2.5 wide, so the tick shows on dark backgrounds too. The points span 11 by 9
// pixels from (x, y).
void DrawTick(QPainter& p, int x, int y)
{
    p.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygon({QPoint(x, y + 5), QPoint(x + 4, y + 9), QPoint(x + 11, y)}));
    p.setPen(QPen(QColor(0, 120, 0), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygon({QPoint(x, y + 5), QPoint(x + 4, y + 9), QPoint(x + 11, y)}));
}

} // namespace

QPixmap ProgramCursorPicture(int16_t cursorId)
{
    EnsureApplication();
    // A null picture tells SetCursor that the id is not one of these three.
    if (cursorId != kTickCursor && cursorId != kSettleCursor && cursorId != kPanelCursor)
        return {};
    QPixmap picture(kCursorSize, kCursorSize);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    if (cursorId == kTickCursor) {
        // A double click ticks: the arrow and one tick.
        DrawArrow(p);
        DrawTick(p, 15, 17);
    } else if (cursorId == kSettleCursor) {
        // A double click settles: the arrow and a double tick.
        DrawArrow(p);
        DrawTick(p, 12, 17);
        // The second tick starts 7 pixels to the right and ends at x = 30, still inside the
        // 32-pixel picture.
        DrawTick(p, 19, 17);
    } else {
        // The panels: a question mark inside a star of eight short arrows.
        const QPointF centre(16, 16);
        p.setPen(QPen(Qt::black, 1.5));
        for (int step = 0; step < 8; ++step) {
            // Each arrow starts from a restored transform; without this the shifts and turns would
            // add up. At step 2 the turn is 90 degrees, so the tip (14, 0) lands at (16, 30).
            p.save();
            p.translate(centre);
            p.rotate(45.0 * step);
            p.drawLine(QPointF(8, 0), QPointF(14, 0));
            p.drawLine(QPointF(14, 0), QPointF(11.5, -2.5));
            p.drawLine(QPointF(14, 0), QPointF(11.5, 2.5));
            p.restore();
        }
        QFont font("Liberation Sans");
        font.setPixelSize(13);
        font.setBold(true);
        p.setFont(font);
        // The rectangle's centre is (16, 16), the star's own centre.
        p.drawText(QRectF(9, 8, 14, 16), Qt::AlignCenter, QStringLiteral("?"));
    }
    // Painting must be finished before the pixmap is handed out.
    p.end();
    return picture;
}

void QtViewServices::SetCursor(int16_t cursorId)
{
    EnsureApplication();
    mCursorId = cursorId;
    // An id found in neither place keeps this blank cursor, which hides the pointer over the
    // widget.
    QCursor cursor(Qt::BlankCursor);
    auto known = std::find_if(kCursorShapes.begin(), kCursorShapes.end(),
                              [cursorId](const CursorShape& entry) { return entry.id == cursorId; });
    // The hot spot follows the drawing: the star's centre (16, 16) for the panels, the arrow's tip
    // (1, 1) for the ticks.
    if (known != kCursorShapes.end())
        cursor = QCursor(known->shape);
    else if (const QPixmap picture = ProgramCursorPicture(cursorId); !picture.isNull())
        cursor = cursorId == kPanelCursor ? QCursor(picture, kCursorSize / 2, kCursorSize / 2)
                                          : QCursor(picture, 1, 1);
    // With the pointer over no widget of the program, no cursor changes and only the id is stored.
    if (QWidget* widget = QApplication::widgetAt(QCursor::pos()))
        widget->setCursor(cursor);
}

int16_t QtViewServices::GetScreenWidth()
{
    EnsureApplication();
    QScreen* screen = QGuiApplication::primaryScreen();
    // Capped before narrowing: a width of 40000 gives 32767 rather than a negative number. Without
    // a screen the answer is 1024.
    return screen ? int16_t(std::min(screen->availableGeometry().width(), 32767)) : 1024;
}

int16_t QtViewServices::GetScreenHeight()
{
    EnsureApplication();
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? int16_t(std::min(screen->availableGeometry().height(), 32767)) : 768;
}

} // namespace port::gui
