/*
 * Puts a frame, its child windows and a background window in one MDI viewport and checks that the
 * background takes clicks while staying lowest. ClickAt finds the topmost widget under a point and
 * sends it a press and a release; the background's handler notes both in ClickRecorder, whose
 * lists the test reads. The events are sent synchronously, so the lists are complete when ClickAt
 * returns.
 */
#include "port/gui/MdiBackgroundWindow.h"
#include "port/gui/MdiWindow.h"
#include "port/gui/ViewWindow.h"

#include <QApplication>
#include <QMdiArea>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using namespace port::gui;

class ClickRecorder : public WindowHandler {
public:
    void MouseDown(int32_t, bool, int32_t x, int32_t y) override { downs.push_back({x, y}); }
    void MouseUp(int32_t, int32_t x, int32_t y) override { ups.push_back({x, y}); }
    std::vector<std::pair<int32_t, int32_t>> downs;
    std::vector<std::pair<int32_t, int32_t>> ups;
};

// A click as the window system delivers it: to the topmost widget under the point.
QWidget* ClickAt(QWidget* viewport, QPoint point)
{
    // childAt gives null where no child covers the point, so the bare viewport never counts as a
    // hit.
    QWidget* target = viewport->childAt(point);
    if (target == nullptr)
        return nullptr;
    const QPointF local = target->mapFrom(viewport, QPointF(point));
    QMouseEvent press(QEvent::MouseButtonPress, local, target->mapToGlobal(local), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    // The set of held buttons is the state after the event, hence empty here.
    QMouseEvent release(QEvent::MouseButtonRelease, local, target->mapToGlobal(local), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
    return target;
}

TEST(MdiBackgroundWindow, ClicksReachItWithoutActivatingItOrChangingTheOrder)
{
    MdiFrame frame(900, 700);
    frame.Show();
    MdiChildWindow first(frame, nullptr);
    first.SetNormalRect(DeviceRect{300, 300, 500, 450});
    first.Show();
    MdiChildWindow second(frame, nullptr);
    second.SetNormalRect(DeviceRect{320, 320, 520, 470});
    second.Show();
    second.Activate();
    // Declared before the window that points to it, so it is destroyed after it.
    ClickRecorder recorder;
    MdiBackgroundWindow background(frame, &recorder);
    background.Show();
    QWidget* viewport = frame.Area()->viewport();
    EXPECT_EQ(background.View().ClientWidth(), viewport->width());
    EXPECT_EQ(viewport->childAt(QPoint(10, 10)), background.View().Widget());

    // The point lies outside both child windows. The handler must see the same 40, 50, so the
    // background starts at the viewport's corner.
    EXPECT_EQ(ClickAt(viewport, QPoint(40, 50)), background.View().Widget());
    ASSERT_EQ(recorder.downs.size(), 1u);
    EXPECT_EQ(recorder.downs[0], std::make_pair(40, 50));
    EXPECT_EQ(recorder.ups.size(), 1u);
    EXPECT_TRUE(second.IsActive());
    EXPECT_FALSE(first.IsActive());
    // A window made later still lies above it.
    MdiChildWindow third(frame, nullptr);
    third.SetNormalRect(DeviceRect{0, 0, 200, 150});
    third.Show();
    EXPECT_NE(viewport->childAt(QPoint(100, 100)), background.View().Widget());
    background.Hide();
    EXPECT_FALSE(background.IsVisible());
}

} // namespace
