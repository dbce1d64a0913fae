#include "port/gui/tests/support/WindowSystemEvents.h"

#include "port/gui/DialogWindow.h"
#include "port/sys/tests/WaitUntil.h"

#include <QCoreApplication>
#include <QDragMoveEvent>
#include <QGuiApplication>
#include <QListWidget>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include <cmath>
#include <cstdio>
#include <fstream>

namespace port::gui::windowsystem {
namespace {

QStringList ToArguments(const std::vector<std::string>& arguments)
{
    QStringList list;
    for (const std::string& argument : arguments)
        list << QString::fromStdString(argument);
    return list;
}

// The screen point of a drag event's position, in the window or widget that received it.
bool DragEventAt(QObject* receiver, const QDropEvent& event, int32_t x, int32_t y)
{
    const QPoint local(int(std::lround(event.position().x())), int(std::lround(event.position().y())));
    QPoint global;
    if (auto* widget = qobject_cast<QWidget*>(receiver))
        global = widget->mapToGlobal(local);
    else if (auto* window = qobject_cast<QWindow*>(receiver))
        global = window->mapToGlobal(local);
    else
        return false;
    return global == QPoint(x, y);
}

// What this program's windows saw of a drag from another program: the drag at one point of the
// screen, then its end there (a drop, or the drag leaving when the source gave up).
class DragWatcher : public QObject {
public:
    DragWatcher(int32_t x, int32_t y) : mX(x), mY(y)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~DragWatcher() override { QCoreApplication::instance()->removeEventFilter(this); }
    bool SeenAtPoint() const { return mSeenAtPoint; }
    // From the release on, a drop or a leave ends the drag (before it, a leave is only the drag
    // passing from one widget to another).
    void ExpectEnd() { mExpectEnd = true; }
    bool Ended() const { return mEnded; }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove:
            if (DragEventAt(receiver, *static_cast<QDropEvent*>(event), mX, mY))
                mSeenAtPoint = true;
            break;
        case QEvent::Drop:
        case QEvent::DragLeave:
            if (mExpectEnd)
                mEnded = true;
            break;
        default:
            break;
        }
        return false;
    }

private:
    int32_t mX;
    int32_t mY;
    bool mSeenAtPoint = false;
    bool mExpectEnd = false;
    bool mEnded = false;
};

} // namespace

std::string Missing()
{
    if (QGuiApplication::platformName() != "xcb")
        return "not on an X display (platform " + QGuiApplication::platformName().toStdString() + ")";
    if (QStandardPaths::findExecutable("xdotool").isEmpty())
        return "xdotool is missing (scripts/install-deps.sh installs it)";
    return {};
}

bool PumpUntil(const std::function<bool()>& done, std::string_view what)
{
    return WaitUntil(done, what, [] {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    });
}

void SyncWithWindowSystem()
{
    // A round trip to the X server, between two deliveries of what is queued.
    QGuiApplication::sync();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

bool WaitWindowsShown()
{
    const bool shown = PumpUntil(
        [] {
            for (QWindow* window : QGuiApplication::topLevelWindows())
                if (window->isVisible() && !window->isExposed())
                    return false;
            return true;
        },
        "this program's windows on the screen");
    SyncWithWindowSystem();
    return shown;
}

bool Xdotool(std::vector<std::string> arguments)
{
    // A query last: xdotool ends only once the X server has carried out every step before it.
    arguments.push_back("getmouselocation");
    QProcess process;
    process.start("xdotool", ToArguments(arguments));
    if (!process.waitForStarted(-1))
        return false;
    const std::string what = "the end of xdotool " + arguments.front() + "...";
    if (!PumpUntil([&process] { return process.state() == QProcess::NotRunning; }, what)) {
        process.kill();
        process.waitForFinished(-1);
        return false;
    }
    SyncWithWindowSystem();
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool DragWithMouse(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY)
{
    // The pauses only pace the moves as a hand would; the events keep their order whatever the
    // load, and Xdotool delivers them all before it answers.
    std::vector<std::string> steps = {
        "mousemove", std::to_string(fromX), std::to_string(fromY), "sleep", "0.2", "mousedown", "1", "sleep",
        "0.3"};
    constexpr int kSteps = 8;
    for (int step = 1; step <= kSteps; ++step) {
        steps.insert(steps.end(), {"mousemove", std::to_string(fromX + (toX - fromX) * step / kSteps),
                                   std::to_string(fromY + (toY - fromY) * step / kSteps), "sleep", "0.1"});
    }
    steps.insert(steps.end(), {"sleep", "0.3", "mouseup", "1"});
    return Xdotool(steps);
}

bool ListRowOnScreen(DialogWindow& window, int32_t controlId, int32_t row, int32_t offset, int32_t& x,
                     int32_t& y)
{
    auto* list = dynamic_cast<QListWidget*>(window.GetControlWidget(controlId));
    QListWidgetItem* item = list != nullptr ? list->item(row) : nullptr;
    if (item == nullptr)
        return false;
    const QRect rect = list->visualItemRect(item);
    const QPoint point = list->viewport()->mapToGlobal(QPoint(rect.left() + offset, rect.center().y()));
    x = point.x();
    y = point.y();
    return true;
}

TextDragSource::TextDragSource(std::string_view utf8Text, int32_t x, int32_t y)
    : mProcess(std::make_unique<QProcess>()), mX(x), mY(y)
{
    QTemporaryFile file;
    file.setAutoRemove(false);
    if (!file.open()) {
        mProblem = "no temporary file for the dragged text";
        return;
    }
    file.write(utf8Text.data(), qint64(utf8Text.size()));
    mFile = file.fileName().toStdString();
    file.close();
    // What the source writes on its error output goes with this program's, to be read in a
    // failed test's log.
    mProcess->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    mProcess->start(VRL_TEXT_DRAG_SOURCE, {QString::number(x), QString::number(y), file.fileName()});
    if (!mProcess->waitForStarted(-1)) {
        mProblem = "the drag source did not start: " + mProcess->errorString().toStdString();
        return;
    }
    std::string line;
    mReady = ReadLine(line, "its window on the screen") && line == "ready";
    if (!mReady && mProblem.empty())
        mProblem = "the drag source said \"" + line + "\" instead of \"ready\"";
}

TextDragSource::~TextDragSource()
{
    if (mProcess->state() != QProcess::NotRunning) {
        mProcess->kill();
        mProcess->waitForFinished(-1);
    }
    if (!mFile.empty())
        std::remove(mFile.c_str());
}

bool TextDragSource::ReadLine(std::string& line, std::string_view what)
{
    QProcess& process = *mProcess;
    PumpUntil([&process] { return process.canReadLine() || process.state() == QProcess::NotRunning; },
              "the drag source's line: " + std::string(what));
    if (!process.canReadLine()) {
        if (process.state() == QProcess::NotRunning)
            mProblem = "the drag source ended (exit code " + std::to_string(process.exitCode()) +
                       ") before " + std::string(what);
        else
            mProblem = "the drag source never told " + std::string(what);
        return false;
    }
    line = process.readLine().trimmed().toStdString();
    return true;
}

std::string TextDragSource::DropAt(int32_t x, int32_t y)
{
    if (!mReady)
        return {};
    DragWatcher watcher(x, y);
    // The press on the source; its drag has begun once it says so.
    std::string line;
    if (!Xdotool({"mousemove", std::to_string(mX + 80), std::to_string(mY + 40), "mousedown", "1"}) ||
        !ReadLine(line, "that its drag began") || line != "dragging") {
        if (mProblem.empty())
            mProblem = "the drag source said \"" + line + "\" instead of \"dragging\"";
        return {};
    }
    // The moves to the point; the drop once this program's window has the drag there.
    constexpr int kSteps = 8;
    const int32_t fromX = mX + 80, fromY = mY + 40;
    for (int step = 1; step <= kSteps; ++step) {
        if (!Xdotool({"mousemove", std::to_string(fromX + (x - fromX) * step / kSteps),
                      std::to_string(fromY + (y - fromY) * step / kSteps)})) {
            mProblem = "xdotool could not move the pointer";
            return {};
        }
    }
    // The source says it drags just before its drag takes the pointer: on a busy machine the moves
    // can all come before, and its drag then never hears of them. While the drag is not seen at the
    // point, the pointer leaves it by a pixel and comes back, as a hand does, now and then.
    int pumps = 0;
    const auto pumpAndNudge = [&] {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
        if (++pumps % 200 == 0) {
            Xdotool({"mousemove", std::to_string(x + 1), std::to_string(y)});
            Xdotool({"mousemove", std::to_string(x), std::to_string(y)});
        }
    };
    if (!WaitUntil([&watcher] { return watcher.SeenAtPoint(); }, "the drag over this program's window", pumpAndNudge)) {
        mProblem = "the drag never reached this program's window at the point";
        return {};
    }
    watcher.ExpectEnd();
    if (!Xdotool({"mouseup", "1"})) {
        mProblem = "xdotool could not release the button";
        return {};
    }
    if (!ReadLine(line, "what the target answered") || line.rfind("dropped ", 0) != 0) {
        if (mProblem.empty())
            mProblem = "the drag source said \"" + line + "\" instead of what was dropped";
        return {};
    }
    if (!PumpUntil([&watcher] { return watcher.Ended(); }, "the end of the drag in this program")) {
        mProblem = "the drag never ended in this program";
        return {};
    }
    SyncWithWindowSystem();
    return line.substr(8);
}

} // namespace port::gui::windowsystem
