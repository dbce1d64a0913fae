// The real mouse source followed through the window system's own events: a drag that starts
// before anything asked where the mouse is still follows the mouse until the release.

#include "port/gui/MouseTracking.h"
#include "port/gui/GuiApplication.h"
#include "port/gui/ViewWindow.h"

#include <QCursor>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

// The window system's entry for a mouse event (exported by Qt's GUI library).
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global,
                                      Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type,
                                      Qt::KeyboardModifiers mods, int timestamp);

namespace {

// A press that tracks the mouse as the drag loops do, keeping each abscissa it reads.
class DragFollower : public port::gui::WindowHandler {
public:
    void MouseDown(int32_t, bool, int32_t, int32_t) override
    {
        while (port::gui::StillDown() && seen.size() < 1000) {
            int32_t x = 0, y = 0;
            port::gui::GetMouseLocation(x, y);
            seen.push_back(x);
        }
    }
    std::vector<int32_t> seen;
};

bool SeenInOrder(const std::vector<int32_t>& seen, std::vector<int32_t> wanted)
{
    size_t next = 0;
    for (int32_t x : seen)
        if (next < wanted.size() && x == wanted[next])
            ++next;
    return next == wanted.size();
}

// Presses at x = 10, moves to 30 then 60 while the press is being handled, and releases.
void FirstDragOfTheRun()
{
    port::gui::EnsureApplication();
    DragFollower follower;
    port::gui::ViewWindow window(nullptr, port::gui::DeviceRect{0, 0, 200, 100}, &follower);
    window.Show();
    QWindow* native = window.Widget()->windowHandle();
    const auto at = [&](int x) { return QPointF(window.Widget()->mapToGlobal(QPoint(x, 20))); };
    const auto local = [](int x) { return QPointF(x, 20); };
    QCursor::setPos(at(10).toPoint());

    int step = 0, timestamp = 1000;
    QTimer script;
    script.setInterval(0);
    QObject::connect(&script, &QTimer::timeout, [&] {
        const int x = step == 0 ? 30 : 60;
        if (step < 2) {
            QCursor::setPos(at(x).toPoint());
            qt_handleMouseEvent(native, local(x), at(x), Qt::LeftButton, Qt::NoButton, QEvent::MouseMove,
                                Qt::NoModifier, timestamp += 10);
        } else if (step == 2) {
            qt_handleMouseEvent(native, local(60), at(60), Qt::NoButton, Qt::LeftButton,
                                QEvent::MouseButtonRelease, Qt::NoModifier, timestamp += 10);
            script.stop();
        }
        ++step;
    });
    script.start();
    qt_handleMouseEvent(native, local(10), at(10), Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress,
                        Qt::NoModifier, timestamp);

    const int32_t origin = int32_t(at(0).x());
    for (int32_t& x : follower.seen)
        x -= origin;
    const bool followed = SeenInOrder(follower.seen, {30, 60}) && step == 3;
    std::fprintf(stderr, "%s after %zu reads\n", followed ? "followed" : "stopped", follower.seen.size());
    std::exit(followed ? 0 : 1);
}

// Keeps where the mouse is read at each press.
class PressPlaces : public port::gui::WindowHandler {
public:
    void MouseDown(int32_t, bool, int32_t, int32_t) override
    {
        QPoint place;
        port::gui::GetMouseLocation(place.rx(), place.ry());
        seen.push_back(place);
    }
    std::vector<QPoint> seen;
};

} // namespace

// A press the program sends itself (a test's click, single or double) is read where it happens,
// wherever an earlier event or drop left the mouse: a table's press selects the cell under it.
TEST(MouseTracking, AProgramMadePressIsReadWhereItHappens)
{
    port::gui::EnsureApplication();
    PressPlaces places;
    port::gui::ViewWindow window(nullptr, port::gui::DeviceRect{0, 0, 200, 100}, &places);
    window.Show();
    const auto at = [&](int x, int y) { return window.Widget()->mapToGlobal(QPoint(x, y)); };
    QCursor::setPos(at(150, 80));
    window.SendMouseDown(port::gui::kMouseLeft, false, 15, 20);
    window.SendMouseUp(port::gui::kMouseLeft, 15, 20);
    QCursor::setPos(at(150, 80));
    window.SendMouseDown(port::gui::kMouseLeft, true, 40, 30);
    window.SendMouseUp(port::gui::kMouseLeft, 40, 30);
    EXPECT_EQ(places.seen, (std::vector<QPoint>{at(15, 20), at(40, 30)}));
}

TEST(MouseTracking, TheFirstDragOfARunFollowsTheMouseUntilTheRelease)
{
    // A process of its own: nothing in it has asked the mouse anything before the press.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(FirstDragOfTheRun(), testing::ExitedWithCode(0), "followed");
}
