#include "port/gui/DeferredClose.h"

#include "port/gui/DialogWindow.h"
#include "port/gui/GuiApplication.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

namespace port::gui {

void RunAfterEvent(std::function<void()> step)
{
    PostTask(std::move(step));
}

void RunAfterDialogs(std::function<void()> step)
{
    PostTask([step = std::move(step)]() mutable {
        if (DialogWindow::AnyWaiting()) {
            // Posted again when the last dialog's wait ends (DialogWindow::Wait).
            DialogWindow::AfterLastWait(std::move(step));
            return;
        }
        if (QApplication::activeModalWidget() == nullptr) {
            step();
            return;
        }
        // A system dialog (a file chooser, a print dialog) runs its own loop: looked at again a
        // little later, not in a busy loop.
        QTimer::singleShot(50, qApp, [step = std::move(step)]() mutable { RunAfterDialogs(std::move(step)); });
    });
}

void DeleteAfterEvent(QObject* object)
{
    if (object == nullptr)
        return;
    if (auto* widget = qobject_cast<QWidget*>(object)) {
        widget->hide();
        widget->setParent(nullptr);
    } else {
        object->setParent(nullptr);
    }
    object->deleteLater();
}

void RunDeferredCloses()
{
    RunPostedTasks();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool RunEventsUntil(const std::function<bool()>& done, int boundSeconds)
{
    QElapsedTimer elapsed;
    elapsed.start();
    while (!done()) {
        if (elapsed.elapsed() >= qint64(boundSeconds) * 1000)
            return false;
        QEventLoop loop;
        QTimer::singleShot(100, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

} // namespace port::gui
