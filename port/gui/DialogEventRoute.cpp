#include "port/gui/DialogEventRoute.h"

#include "port/gui/DialogWindow.h"
#include "port/gui/GuiApplication.h"
#include "port/gui/VirtualKeys.h"
#include "port/sys/Beep.h"
#include "port/sys/TextEncoding.h"
#include "resources/DialogTemplates.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace port::gui {

namespace {

// A parent sees a mouse event again when its child ignores it, and a key event when the focus
// widget passes it on: each input event is routed once, at the first widget that sees it. A key
// event passes on as the same object; a mouse or wheel event as a copy of it, with its moment,
// place and kind. Both are known only while the application delivers the event that carries
// them: a later event with the same stamp (another clock's, a script's) is another event.
struct EventSignature {
    int type = 0;
    quint64 timestamp = 0;
    QPointF where;
    int key = 0;

    bool operator==(const EventSignature&) const = default;
};

struct Delivery {
    const QEvent* event = nullptr;
    bool routed = false;                // the event itself was routed
    std::vector<EventSignature> copies; // its copies (and itself) routed, as its receiver's parents see them
};
std::vector<Delivery> sDeliveries;

bool PassesOnAsCopy(const QEvent* event)
{
    return dynamic_cast<const QSinglePointEvent*>(event) != nullptr;
}

EventSignature SignatureOf(const QEvent* event);

bool AlreadyRouted(const QEvent* event)
{
    if (sDeliveries.empty())
        return false;
    for (const Delivery& delivery : sDeliveries)
        if (delivery.event == event && delivery.routed)
            return true;
    // A copy is made while its original is delivered: the innermost delivery under way.
    Delivery& current = sDeliveries.back();
    const bool copy = PassesOnAsCopy(event);
    const EventSignature signature = copy ? SignatureOf(event) : EventSignature{};
    if (copy && std::find(current.copies.begin(), current.copies.end(), signature) != current.copies.end())
        return true;
    for (auto each = sDeliveries.rbegin(); each != sDeliveries.rend(); ++each)
        if (each->event == event) {
            each->routed = true;
            break;
        }
    if (copy)
        current.copies.push_back(signature);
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

bool sDropKeyPresses = false;
int sDroppedKeyPresses = 0;

// The last key press the window system delivered: when it was typed, whether it was dropped,
// and whether it was typing (aimed anywhere but at a question, or dropped) rather than an answer.
struct TypedKey {
    int64_t typedAt = 0;
    bool dropped = false;
    bool typing = true;
};
std::optional<TypedKey> sLastKey;

// A key follows the key before it when it comes within the pause of typing.
bool FollowsLastKey(int64_t typedAt)
{
    if (!sLastKey)
        return false;
    const int64_t gap = typedAt - sLastKey->typedAt;
    return gap >= 0 && gap < DialogWindow::kTypingPauseMs;
}

// A key goes on with a run of typing when it follows a key that was typing.
bool ContinuesTyping(int64_t typedAt)
{
    return FollowsLastKey(typedAt) && sLastKey->typing;
}

// A dropped key beeps once for its run: the person hears that keys went nowhere, not each one.
void NoteKeyPress(int64_t typedAt, bool dropped, bool typing)
{
    if (dropped) {
        ++sDroppedKeyPresses;
        if (!(FollowsLastKey(typedAt) && sLastKey->dropped))
            port::Beep();
    }
    sLastKey = TypedKey{typedAt, dropped, typing || dropped};
}

// A modifier pressed by itself types nothing and answers nothing: it neither begins a run of
// typing nor goes on with one.
bool IsModifierKey(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
        return true;
    default:
        return false;
    }
}

// The key types a visible character by itself: neither Alt nor Ctrl held (Ctrl+Alt is how some
// keyboards type a character, AltGr), a letter, a digit or a sign; not Space, Return or Tab.
bool TypesCharacter(const QKeyEvent* event)
{
    const Qt::KeyboardModifiers held = event->modifiers() & (Qt::AltModifier | Qt::ControlModifier);
    if (held == Qt::AltModifier || held == Qt::ControlModifier)
        return false;
    const QString text = event->text();
    return !text.isEmpty() && text.at(0) > u' ' && text.at(0) != u'\x7f';
}

// A key press as the window system delivers it, to the window with the keyboard (once per press,
// before the window hands it to its focus widget): dropped when it is aimed at a question that
// takes no such key (DialogWindow::TakesKeyPress).
bool DropsKeyPress(QWindow* window, QKeyEvent* event)
{
    if (IsModifierKey(event->key()))
        return false;
    const int64_t typedAt = int64_t(event->timestamp());
    DialogWindow* dialog = DialogWindow::FromWidget(qobject_cast<QWidget*>(window->focusObject()));
    const bool drop =
        dialog != nullptr && !dialog->TakesKeyPress(TypesCharacter(event), ContinuesTyping(typedAt));
    NoteKeyPress(typedAt, drop, dialog == nullptr || !dialog->IsQuestion());
    return drop;
}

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

// Alt without Ctrl: Ctrl+Alt is how some keyboards type a character (AltGr).
bool IsAltKey(const QKeyEvent* event)
{
    return (event->modifiers() & (Qt::AltModifier | Qt::ControlModifier)) == Qt::AltModifier;
}

DialogDisposition Ask(DialogWindow& window, const DialogMessage& message)
{
    const ScopedInputModifiers modifiers(message.modifiers);
    return window.Dispatch(message);
}

// Clicks the button whose mnemonic the character is; false when none is.
bool ClickMnemonic(DialogWindow& window, uint8_t character)
{
    const int32_t id = window.MnemonicControl(character);
    if (id != 0)
        window.ClickControl(id);
    return id != 0;
}

// A button pressed from the keyboard, once the dialog's own rules let the key through, as a
// standard dialog does: Space on a focused button of any kind, a mnemonic with Alt wherever the
// focus is. Answers whether a button was clicked.
bool PressedFromKeyboard(DialogWindow& window, const DialogMessage& message, const QKeyEvent* event)
{
    if (message.key == kKeySpace && message.controlClass == ControlClass::kButton && message.controlId != 0 &&
        !message.alt && (message.modifiers & kMessageControl) == 0) {
        const uint32_t kind = message.controlStyle & 0xF;
        if (kind == kButtonGroupBox || kind == kButtonOwnerDraw)
            return false;
        if (!event->isAutoRepeat())
            window.ClickControl(message.controlId);
        return true;
    }
    if (!message.alt ||
        !((message.key >= 'A' && message.key <= 'Z') || (message.key >= '0' && message.key <= '9')))
        return false;
    return ClickMnemonic(window, uint8_t(message.key));
}

// A letter typed alone on a control that takes no letters (a button) presses the button whose
// mnemonic it is; a question's buttons answer their letters only with Alt.
bool PressedByLetter(DialogWindow& window, const DialogMessage& message)
{
    if (window.IsQuestion())
        return false;
    if (message.controlClass != ControlClass::kButton && message.controlClass != ControlClass::kNone)
        return false;
    if (message.key <= ' ' || (message.modifiers & kMessageControl) != 0)
        return false;
    return ClickMnemonic(window, uint8_t(message.key));
}

RouteResult RouteKey(DialogWindow& window, QWidget* target, QKeyEvent* event)
{
    DialogMessage message = MessageFor(window, target, DialogMessageKind::kKeyDown);
    message.key = VirtualKeyFromQt(event->key(), event->modifiers() & Qt::KeypadModifier);
    message.modifiers = ModifierFlags(event->modifiers());
    message.alt = IsAltKey(event);
    const DialogDisposition disposition = Ask(window, message);
    if (disposition == DialogDisposition::kHold)
        return {disposition, !event->text().isEmpty() && !message.alt};
    if (disposition == DialogDisposition::kEat)
        return {disposition, false};
    if (PressedFromKeyboard(window, message, event))
        return {DialogDisposition::kEat, false};
    // A key held with Alt names a mnemonic: one that names none types nothing, in a field, a
    // list's search or a drop-down, and says so as a standard dialog does.
    if (message.alt && !event->text().isEmpty()) {
        port::Beep();
        return {DialogDisposition::kEat, false};
    }
    // Ctrl+A selects the whole text of a field: no character stage, so no field's filter or
    // shortcut sees it as its letter.
    if (event->text().isEmpty() || event->matches(QKeySequence::SelectAll) || message.alt)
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

// Alt and a letter or digit in a dialog comes to the dialog as a key press, whose mnemonic its
// rules look up, rather than as the shortcut of the button whose text marks it: the shortcut
// would click the button past the dialog's rules.
bool TakeMnemonicKey(QObject* object, QKeyEvent* event)
{
    auto* target = qobject_cast<QWidget*>(object);
    if (!target || !DialogWindow::FromWidget(target) || !IsAltKey(event))
        return false;
    const int key = event->key();
    if (!((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)))
        return false;
    event->accept();
    return true;
}

// Outside dialogs a key held with Alt types nothing either: one that names no menu or command
// (the shortcuts had it first) is eaten with a beep, in a field, a text, a list or a view, as in
// a dialog. An open menu takes its letters as it does without Alt.
bool EatsAltCharacter(QWidget* target, QKeyEvent* event)
{
    if (!IsAltKey(event) || event->text().isEmpty() || !event->text().at(0).isPrint())
        return false;
    if (qobject_cast<QMenu*>(target) || qobject_cast<QMenuBar*>(target))
        return false;
    port::Beep();
    event->accept();
    return true;
}

class DialogEventFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        // Only what the window system delivers is dropped: a key the program sends itself (a
        // button's keyboard click, a script) is aimed by it.
        if (sDropKeyPresses && event->spontaneous() &&
            (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)) {
            // Accepted, the override runs no shortcut; the press itself then reaches no one.
            event->accept();
            auto* key = static_cast<QKeyEvent*>(event);
            if (event->type() == QEvent::KeyPress && !IsModifierKey(key->key()) && !AlreadyRouted(event))
                NoteKeyPress(int64_t(key->timestamp()), true, true);
            return true;
        }
        if (event->spontaneous()) {
            if (event->type() == QEvent::KeyPress && object->isWindowType() &&
                DropsKeyPress(static_cast<QWindow*>(object), static_cast<QKeyEvent*>(event))) {
                event->accept();
                return true;
            }
        }
        switch (event->type()) {
        case QEvent::ShortcutOverride:
            return TakeMnemonicKey(object, static_cast<QKeyEvent*>(event));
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
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && !AlreadyRouted(event)) {
            sMouseDownWidget = target;
            if (window && window->IsDelivering(event))
                return false;
            return window ? window->RouteEvent(target, event) : false;
        }
        if (!window && event->type() == QEvent::KeyPress)
            return EatsAltCharacter(target, static_cast<QKeyEvent*>(event));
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
        if (AlreadyRouted(event))
            return false;
        return window->RouteEvent(target, event);
    }
};

} // namespace

void BeginEventDelivery(const QEvent* event)
{
    Delivery delivery;
    delivery.event = event;
    sDeliveries.push_back(std::move(delivery));
}

void EndEventDelivery(const QEvent* event)
{
    for (auto each = sDeliveries.rbegin(); each != sDeliveries.rend(); ++each)
        if (each->event == event) {
            sDeliveries.erase(std::next(each).base());
            return;
        }
}

void InstallDialogEventRoute()
{
    static DialogEventFilter* filter = nullptr;
    if (filter)
        return;
    filter = new DialogEventFilter(qApp);
    qApp->installEventFilter(filter);
}

bool DropKeyPresses(bool drop)
{
    return std::exchange(sDropKeyPresses, drop);
}

int DroppedKeyPresses()
{
    return sDroppedKeyPresses;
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
    if (Ask(window, message) == DialogDisposition::kEat)
        return false;
    return !PressedByLetter(window, message);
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
