#include "port/gui/DialogEventRoute.h"

#include "port/gui/DialogWindow.h"
#include "port/gui/GuiApplication.h"
#include "port/gui/VirtualKeys.h"
#include "port/sys/Beep.h"
#include "port/sys/TextEncoding.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWheelEvent>
#include <QWidget>

#include <array>

namespace port::gui {

namespace {

// A parent sees a mouse event again when its child ignores it, and a key event when the focus
// widget passes it on: each input event is routed once, at the first widget that sees it.
struct EventSignature {
    int type = 0;
    quint64 timestamp = 0;
    QPointF where;
    int key = 0;

    bool operator==(const EventSignature&) const = default;
};

std::array<EventSignature, 8> sRouted;
size_t sNextRouted = 0;

bool AlreadyRouted(const EventSignature& signature)
{
    for (const EventSignature& routed : sRouted)
        if (routed == signature)
            return true;
    sRouted[sNextRouted] = signature;
    sNextRouted = (sNextRouted + 1) % sRouted.size();
    return false;
}

EventSignature SignatureOf(const QEvent* event)
{
    EventSignature signature;
    signature.type = int(event->type());
    if (const auto* input = dynamic_cast<const QInputEvent*>(event))
        signature.timestamp = input->timestamp();
    if (const auto* mouse = dynamic_cast<const QSinglePointEvent*>(event))
        signature.where = mouse->globalPosition();
    if (const auto* key = dynamic_cast<const QKeyEvent*>(event))
        signature.key = key->key();
    return signature;
}

QPointer<QWidget> sMouseDownWidget;

uint16_t ModifierFlags(Qt::KeyboardModifiers modifiers)
{
    uint16_t flags = 0;
    if (modifiers & Qt::ShiftModifier)
        flags |= kMessageShift;
    if (modifiers & Qt::ControlModifier)
        flags |= kMessageControl;
    if (QGuiApplication::mouseButtons() & Qt::RightButton)
        flags |= kMessageRightButton;
    return flags;
}

DialogMessage MessageFor(DialogWindow& window, QWidget* target, DialogMessageKind kind)
{
    DialogMessage message;
    message.kind = kind;
    message.controlId = window.ControlIdOf(target);
    message.controlClass = window.GetControlClass(message.controlId);
    message.controlStyle = window.GetControlStyle(message.controlId);
    return message;
}

DialogDisposition Ask(DialogWindow& window, const DialogMessage& message)
{
    const ScopedInputModifiers modifiers(message.modifiers);
    return window.Dispatch(message);
}

RouteResult RouteKey(DialogWindow& window, QWidget* target, QKeyEvent* event)
{
    DialogMessage message = MessageFor(window, target, DialogMessageKind::kKeyDown);
    message.key = VirtualKeyFromQt(event->key(), event->modifiers() & Qt::KeypadModifier);
    message.modifiers = ModifierFlags(event->modifiers());
    const DialogDisposition disposition = Ask(window, message);
    if (disposition == DialogDisposition::kHold)
        return {disposition, !event->text().isEmpty()};
    if (disposition == DialogDisposition::kEat)
        return {disposition, false};
    // Ctrl+A selects the whole text of a field: no character stage, so no field's filter or
    // shortcut sees it as its letter.
    if (event->text().isEmpty() || event->matches(QKeySequence::SelectAll))
        return {};
    // The character stage: a character the dialog takes leaves the control without the key.
    return {RouteKeyCharacter(window, target, event) ? DialogDisposition::kDeliver : DialogDisposition::kEat,
            false};
}

RouteResult RouteMouse(DialogWindow& window, QWidget* target, QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return {};
    DialogMessageKind kind = DialogMessageKind::kLButtonDown;
    if (event->type() == QEvent::MouseButtonRelease)
        kind = DialogMessageKind::kLButtonUp;
    else if (event->type() == QEvent::MouseButtonDblClick)
        kind = DialogMessageKind::kLButtonDoubleClick;
    DialogMessage message = MessageFor(window, target, kind);
    message.modifiers = ModifierFlags(event->modifiers());
    const QPoint point = event->position().toPoint();
    message.h = point.x();
    message.v = point.y();
    message.overMouseDownWindow = sMouseDownWidget && sMouseDownWidget == target;
    return {Ask(window, message), false};
}

class DialogEventFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::Close:
            break;
        default:
            return false;
        }
        QWidget* target = qobject_cast<QWidget*>(object);
        if (!target)
            return false;
        DialogWindow* window = DialogWindow::FromWidget(target);
        // A dialog disabled while one it opened waits takes no input at all: its controls would
        // act (a list's row chosen) while it cannot answer, and show what it never did.
        if (window != nullptr && event->type() != QEvent::Close && !target->window()->isEnabled())
            return false;
        if (event->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
            !AlreadyRouted(SignatureOf(event))) {
            sMouseDownWidget = target;
            if (window && window->IsDelivering(event))
                return false;
            return window ? window->RouteEvent(target, event) : false;
        }
        if (!window || window->IsDelivering(event))
            return false;
        // A disabled control gets no input at all.
        if (event->type() != QEvent::Close && !target->isEnabled())
            return false;
        if (event->type() == QEvent::Close) {
            if (target != window->GetWidget())
                return false;
            event->ignore();
            window->RouteEvent(target, event);
            return true;
        }
        if (AlreadyRouted(SignatureOf(event)))
            return false;
        return window->RouteEvent(target, event);
    }
};

} // namespace

void InstallDialogEventRoute()
{
    static DialogEventFilter* filter = nullptr;
    if (filter)
        return;
    filter = new DialogEventFilter(qApp);
    qApp->installEventFilter(filter);
}

bool RouteKeyCharacter(DialogWindow& window, QWidget* target, QKeyEvent* event)
{
    const QString text = event->text();
    if (text.isEmpty())
        return true;
    const std::string typed = port::Utf8ToWin1252(text.left(1).toStdString());
    // A character that Windows-1252 cannot hold never reaches a field.
    if (typed.size() != 1 || port::Win1252ToUtf8(typed) != text.left(1).toStdString()) {
        port::Beep();
        return false;
    }
    DialogMessage message = MessageFor(window, target, DialogMessageKind::kChar);
    message.key = uint8_t(typed[0]);
    message.modifiers = ModifierFlags(event->modifiers());
    return Ask(window, message) != DialogDisposition::kEat;
}

RouteResult RouteInputEvent(DialogWindow& window, QWidget* target, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        return RouteKey(window, target, static_cast<QKeyEvent*>(event));
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        return RouteMouse(window, target, static_cast<QMouseEvent*>(event));
    case QEvent::Wheel: {
        DialogMessage message = MessageFor(window, target, DialogMessageKind::kWheel);
        const auto* wheel = static_cast<QWheelEvent*>(event);
        message.wheelLines = wheel->angleDelta().y() / 40;
        message.modifiers = ModifierFlags(wheel->modifiers());
        return {Ask(window, message), false};
    }
    case QEvent::Close: {
        DialogMessage message;
        message.kind = DialogMessageKind::kClose;
        Ask(window, message);
        return {DialogDisposition::kEat, false};
    }
    default:
        return {};
    }
}

} // namespace port::gui
