/*
 * Answers a tracking loop's questions about the left button and the mouse position through one
 * current source: the installed one or, with none installed, a source fed by Qt's events. The free
 * functions only forward to it, so a loop runs unchanged under a test. A ScriptedMouse installs
 * itself when made; each of its StillDown calls moves on one sample and sets the location and the
 * frozen clock, so a loop must ask StillDown before it reads a sample's location.
 */
#include "port/gui/MouseTracking.h"

#include "port/gui/GuiApplication.h"
#include "port/sys/Clock.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>

namespace port::gui {

namespace {

// Follows the left button through the application's events. Made at the first question, which
// is usually asked while the press that starts a drag is being handled: the press has gone by
// the filter then, so the button starts as the application last saw it.
class QtMouseSource : public MouseSource, public QObject {
public:
    QtMouseSource()
    {
        EnsureApplication();
        qApp->installEventFilter(this);
        mDown = (QApplication::mouseButtons() & Qt::LeftButton) != 0;
    }

    bool StillDown() override
    {
        // Delivers the waiting events first, so that a release reaches eventFilter; a loop that
        // only polls would otherwise never learn of it.
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        return mDown && (QApplication::mouseButtons() & Qt::LeftButton);
    }

    void GetLocation(int32_t& x, int32_t& y) override
    {
        const QPoint position = QCursor::pos();
        x = position.x();
        y = position.y();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Qt sends a double-click event in place of the second press, so both mean the button went
        // down.
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
                mDown = true;
        } else if (event->type() == QEvent::MouseButtonRelease) {
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
                mDown = false;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool mDown = false;
};

MouseSource* sInstalled = nullptr;

MouseSource& Source()
{
    if (sInstalled)
        return *sInstalled;
    // Made once and never deleted, so its event filter stays installed between drags.
    static QtMouseSource* real = new QtMouseSource;
    return *real;
}

} // namespace

MouseSource* SetMouseSource(MouseSource* source)
{
    MouseSource* previous = sInstalled;
    sInstalled = source;
    return previous;
}

bool StillDown()
{
    return Source().StillDown();
}

void GetMouseLocation(int32_t& x, int32_t& y)
{
    Source().GetLocation(x, y);
}

void SendMouseEvent(QWidget* widget, QMouseEvent& event)
{
    QCursor::setPos(event.globalPosition().toPoint());
    QCoreApplication::sendEvent(widget, &event);
}

ScriptedMouse::ScriptedMouse(int32_t x, int32_t y) : mX(x), mY(y), mLastX(x), mLastY(y)
{
    mPrevious = SetMouseSource(this);
    port::SetFrozenMillisecondCounter(mClock);
}

ScriptedMouse::~ScriptedMouse()
{
    // Puts back the source found at construction, so nested scripted mice must end in the reverse
    // order of their making.
    SetMouseSource(mPrevious);
    port::SetFrozenMillisecondCounter(std::nullopt);
}

void ScriptedMouse::Hold(uint32_t milliseconds)
{
    // Rounds up to whole samples: Hold(250) adds three, which advance the clock by 300 ms.
    for (uint32_t held = 0; held < milliseconds; held += 100)
        Add({mLastX, mLastY, true, 100});
}

bool ScriptedMouse::StillDown()
{
    // Past the last sample the location and the clock keep their last values.
    if (mNext >= mSamples.size())
        return false;
    const Sample& sample = mSamples[mNext++];
    mX = sample.x;
    mY = sample.y;
    mClock += sample.advanceMilliseconds;
    port::SetFrozenMillisecondCounter(mClock);
    return sample.down;
}

void ScriptedMouse::GetLocation(int32_t& x, int32_t& y)
{
    x = mX;
    y = mY;
}

} // namespace port::gui
