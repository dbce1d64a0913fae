#include "port/gui/DeferredClose.h"

#include "port/gui/GuiApplication.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace port::gui {

void RunAfterEvent(std::function<void()> step)
{
    PostTask(std::move(step));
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

} // namespace port::gui
