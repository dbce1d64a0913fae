#include "port/gui/tests/support/WindowSystemEvents.h"

#include "port/gui/DialogWindow.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QListWidget>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QThread>

#include <cstdio>
#include <fstream>

namespace port::gui::windowsystem {
namespace {

// Waits for the process, this program's events flowing, at most `milliseconds`.
bool WaitFlowing(QProcess& process, int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (process.state() != QProcess::NotRunning && clock.elapsed() < milliseconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    return process.state() == QProcess::NotRunning;
}

QStringList ToArguments(const std::vector<std::string>& arguments)
{
    QStringList list;
    for (const std::string& argument : arguments)
        list << QString::fromStdString(argument);
    return list;
}

} // namespace

std::string Missing()
{
    if (QGuiApplication::platformName() != "xcb")
        return "not on an X display (platform " + QGuiApplication::platformName().toStdString() + ")";
    if (QStandardPaths::findExecutable("xdotool").isEmpty())
        return "xdotool is missing (scripts/install-deps.sh installs it)";
    return {};
}

void Pump(int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
}

bool Xdotool(const std::vector<std::string>& arguments)
{
    QProcess process;
    process.start("xdotool", ToArguments(arguments));
    if (!process.waitForStarted(5000))
        return false;
    if (!WaitFlowing(process, 20000)) {
        process.kill();
        process.waitForFinished(1000);
        return false;
    }
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool DragWithMouse(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY)
{
    std::vector<std::string> steps = {"mousemove", std::to_string(fromX), std::to_string(fromY), "sleep",
                                      "0.2",       "mousedown",           "1",                   "sleep",
                                      "0.3"};
    constexpr int kSteps = 8;
    for (int step = 1; step <= kSteps; ++step) {
        steps.insert(steps.end(), {"mousemove", std::to_string(fromX + (toX - fromX) * step / kSteps),
                                   std::to_string(fromY + (toY - fromY) * step / kSteps), "sleep", "0.1"});
    }
    steps.insert(steps.end(), {"sleep", "0.3", "mouseup", "1", "sleep", "0.3"});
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
    if (!file.open())
        return;
    file.write(utf8Text.data(), qint64(utf8Text.size()));
    mFile = file.fileName().toStdString();
    file.close();
    mProcess->start(VRL_TEXT_DRAG_SOURCE, {QString::number(x), QString::number(y), file.fileName()});
    if (!mProcess->waitForStarted(5000))
        return;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 10000 && mProcess->state() == QProcess::Running) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (mProcess->waitForReadyRead(20) && mProcess->readLine().startsWith("ready")) {
            mReady = true;
            break;
        }
    }
}

TextDragSource::~TextDragSource()
{
    if (mProcess->state() != QProcess::NotRunning) {
        mProcess->kill();
        mProcess->waitForFinished(2000);
    }
    if (!mFile.empty())
        std::remove(mFile.c_str());
}

std::string TextDragSource::DropAt(int32_t x, int32_t y)
{
    if (!mReady || !DragWithMouse(mX + 80, mY + 40, x, y))
        return {};
    WaitFlowing(*mProcess, 5000);
    const QByteArray output = mProcess->readAll();
    const qsizetype at = output.indexOf("dropped ");
    if (at < 0)
        return {};
    return output.mid(at + 8).trimmed().toStdString();
}

} // namespace port::gui::windowsystem
