#include "port/gui/QtViewServices.h"

#include "port/gui/GuiApplication.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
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
    {1002, Qt::DragMoveCursor},
    {1003, Qt::DragCopyCursor},
}};

constexpr int16_t kModuleCursor = 1015;

} // namespace

void QtViewServices::SetCursor(int16_t cursorId)
{
    EnsureApplication();
    mCursorId = cursorId;
    Qt::CursorShape shape = cursorId == kModuleCursor ? Qt::CrossCursor : Qt::BlankCursor;
    auto known = std::find_if(kCursorShapes.begin(), kCursorShapes.end(),
                              [cursorId](const CursorShape& entry) { return entry.id == cursorId; });
    if (known != kCursorShapes.end())
        shape = known->shape;
    if (QWidget* widget = QApplication::widgetAt(QCursor::pos()))
        widget->setCursor(shape);
}

int16_t QtViewServices::GetScreenWidth()
{
    EnsureApplication();
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? int16_t(std::min(screen->availableGeometry().width(), 32767)) : 1024;
}

int16_t QtViewServices::GetScreenHeight()
{
    EnsureApplication();
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? int16_t(std::min(screen->availableGeometry().height(), 32767)) : 768;
}

} // namespace port::gui
