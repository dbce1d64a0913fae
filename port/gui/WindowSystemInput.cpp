/*
 * Feeds key presses, typed text and mouse clicks into Qt as if they came from the window system.
 * Virtual keys and UTF-8 characters are first turned into QtKeyPress values, which go as a press
 * and a release to the window that has the keyboard at that moment. That window is looked up again
 * before the release, since the press may have moved the keyboard elsewhere. Presses and clicks
 * made at once first process pending events, so that a fresh activation counts, and run the posted
 * tasks before answering true. Queued typing waits for the event loop instead.
 */
#include "port/gui/WindowSystemInput.h"

#include "port/gui/DialogWindow.h"
#include "port/gui/GuiApplication.h"
#include "port/gui/QtKeyPress.h"
#include "port/gui/VirtualKeys.h"
#include "resources/MenuResources.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QListWidget>
#include <QWidget>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>

#include <vector>

// The window system's entries for a key and a mouse event (exported by Qt's GUI library for its
// own test tool).
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* window, QEvent::Type type, int key, Qt::KeyboardModifiers mods,
                                    const QString& text, bool autorepeat, ushort count);
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* object, ulong timestamp, int key,
                                               Qt::KeyboardModifiers mods, const QString& text, bool autorep,
                                               ushort count);
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global,
                                      Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type,
                                      Qt::KeyboardModifiers mods, int timestamp);

namespace port::gui {

// Keypad 5 (virtual key 101) with kAccelControl becomes Key_5 with the keypad and Control
// modifiers and no text. Only Return, Enter, Backspace, Tab and Escape get a text, and only
// without Ctrl and Alt; a letter made here carries its key code alone.
QtKeyPress QtKeyPressOf(uint16_t virtualKey, uint16_t modifiers)
{
    // The shift argument only picks the case of the stroke's text, which is not read here, so
    // false also serves shifted keys.
    const QtKeyStroke stroke = QtKeyFromVirtualKey(virtualKey, false);
    QtKeyPress press;
    press.key = stroke.qtKey;
    press.modifiers = stroke.keypad ? Qt::KeypadModifier : Qt::NoModifier;
    if (modifiers & kAccelControl)
        press.modifiers |= Qt::ControlModifier;
    if (modifiers & kAccelShift)
        press.modifiers |= Qt::ShiftModifier;
    if (modifiers & kAccelAlt)
        press.modifiers |= Qt::AltModifier;
    if ((modifiers & (kAccelControl | kAccelAlt)) != 0)
        return press;
    switch (stroke.qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        press.text = QStringLiteral("\r");
        break;
    case Qt::Key_Backspace:
        press.text = QStringLiteral("\b");
        break;
    case Qt::Key_Tab:
        press.text = QStringLiteral("\t");
        break;
    case Qt::Key_Escape:
        press.text = QString(QChar(0x1B));
        break;
    default:
        break;
    }
    return press;
}

// Sends a release for each held Ctrl, Shift and Alt, in that order. Each modifier is cleared
// before its event goes out, so the event names only those still held: for Ctrl+Shift, Control's
// release carries Shift and Shift's release carries none. The keypad flag is masked out because it
// is not a key that can be let go.
void ReleaseModifiers(Qt::KeyboardModifiers held)
{
    static constexpr struct {
        Qt::KeyboardModifier modifier;
        Qt::Key key;
    } kModifierKeys[] = {{Qt::ControlModifier, Qt::Key_Control},
                         {Qt::ShiftModifier, Qt::Key_Shift},
                         {Qt::AltModifier, Qt::Key_Alt}};
    for (const auto& entry : kModifierKeys) {
        if (!(held & entry.modifier))
            continue;
        held &= ~entry.modifier;
        qt_handleKeyEvent(QGuiApplication::focusWindow(), QEvent::KeyRelease, entry.key,
                          held & ~Qt::KeypadModifier, QString(), false, 1);
    }
}

namespace {

// True means that a window had the keyboard and the events were sent, not that anything used the
// key.
bool PressAtKeyboard(const QtKeyPress& press)
{
    EnsureApplication();
    QCoreApplication::processEvents();
    QWindow* window = QGuiApplication::focusWindow();
    if (window == nullptr)
        return false;
    qt_handleKeyEvent(window, QEvent::KeyPress, press.key, press.modifiers, press.text, false, 1);
    if (QWindow* now = QGuiApplication::focusWindow())
        qt_handleKeyEvent(now, QEvent::KeyRelease, press.key, press.modifiers, press.text, false, 1);
    ReleaseModifiers(press.modifiers);
    RunPostedTasks();
    return true;
}

} // namespace

bool PressKeyAtKeyboard(uint16_t virtualKey, uint16_t modifiers)
{
    return PressAtKeyboard(QtKeyPressOf(virtualKey, modifiers));
}

namespace {

// Makes one press per code point, so a character outside the basic plane is one press and not two
// surrogates. 'A' becomes Key_A with Shift and the text "A"; '!' gets no Shift, since only
// upper-case letters do, and its text says what is typed.
std::vector<QtKeyPress> KeyPressesTyping(std::string_view utf8)
{
    std::vector<QtKeyPress> presses;
    for (const char32_t character : QString::fromUtf8(utf8.data(), qsizetype(utf8.size())).toUcs4()) {
        QtKeyPress press;
        press.key = QtKeyFromCharacter(character).qtKey;
        press.modifiers = QChar::isUpper(character) ? Qt::ShiftModifier : Qt::NoModifier;
        press.text = QString::fromUcs4(&character, 1);
        presses.push_back(press);
    }
    return presses;
}

} // namespace

// Stops at the first character that finds no window with the keyboard; those before it have
// already been typed. An empty string answers true.
bool TypeAtKeyboard(std::string_view utf8)
{
    for (const QtKeyPress& press : KeyPressesTyping(utf8))
        if (!PressAtKeyboard(press))
            return false;
    return true;
}

// Returns before anything is typed: each character is a queued call of its own, run in order by
// whichever event loop runs next, such as that of a dialog opened afterwards. Each call holds its
// own copy of the press, as the list is gone by then.
void QueueTypedAtKeyboard(std::string_view utf8)
{
    EnsureApplication();
    for (const QtKeyPress& press : KeyPressesTyping(utf8)) {
        QMetaObject::invokeMethod(
            qApp,
            [press] {
                // The window system's own news of the moment (a window activated) come first:
                // the key reaches the window that has the keyboard once they are in.
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                // A character whose turn comes while no window has the keyboard is dropped without
                // notice.
                if (QWindow* window = QGuiApplication::focusWindow()) {
                    qt_handleKeyEvent(window, QEvent::KeyPress, press.key, press.modifiers, press.text, false,
                                      1);
                    if (QWindow* now = QGuiApplication::focusWindow())
                        qt_handleKeyEvent(now, QEvent::KeyRelease, press.key, press.modifiers, press.text,
                                          false, 1);
                }
            },
            Qt::QueuedConnection);
    }
}

namespace {

// A key event as the window system's entry makes it: spontaneous, stamped, sent to the window
// that has the keyboard, which hands it to its focus widget.
void SendTimedKeyEvent(QWindow* window, QEvent::Type type, const QtKeyPress& press, int64_t typedAt)
{
    // The event can live on the stack because notify delivers it before returning.
    QKeyEvent event(type, press.key, press.modifiers, press.text);
    event.setTimestamp(quint64(typedAt));
    QSpontaneKeyEvent::setSpontaneous(&event);
    // Straight to the application's notify: sending it would make it the program's own again.
    QCoreApplication::instance()->notify(window, &event);
}

} // namespace

bool PressTimedAtKeyboard(const TimedKey& key)
{
    EnsureApplication();
    QCoreApplication::processEvents();
    QWindow* window = QGuiApplication::focusWindow();
    if (window == nullptr)
        return false;
    QtKeyPress press;
    // A given character wins over the virtual key, and only the first one in the string is used.
    // The modifiers are added to the Shift an upper-case letter already brings.
    if (!key.utf8.empty()) {
        press = KeyPressesTyping(key.utf8).front();
        if (key.modifiers & kAccelControl)
            press.modifiers |= Qt::ControlModifier;
        if (key.modifiers & kAccelShift)
            press.modifiers |= Qt::ShiftModifier;
        if (key.modifiers & kAccelAlt)
            press.modifiers |= Qt::AltModifier;
    } else {
        press = QtKeyPressOf(key.virtualKey, key.modifiers);
    }
    // Shortcuts get the key first, offered through the focus object or, without one, the window.
    // When a shortcut takes it, neither press nor release is sent, yet the answer is still true.
    QObject* focus = QApplication::focusObject();
    if (!qt_sendShortcutOverrideEvent(focus != nullptr ? focus : window, ulong(key.typedAt), press.key,
                                      press.modifiers, press.text, false, 1)) {
        SendTimedKeyEvent(window, QEvent::KeyPress, press, key.typedAt);
        if (QWindow* now = QGuiApplication::focusWindow())
            SendTimedKeyEvent(now, QEvent::KeyRelease, press, key.typedAt);
    }
    RunPostedTasks();
    return true;
}

// Needs its own press because the virtual key cannot tell the two apart: kKeyReturn leads to the
// main Return key without the keypad modifier.
bool PressKeypadEnterAtKeyboard()
{
    QtKeyPress press;
    press.key = Qt::Key_Enter;
    press.modifiers = Qt::KeypadModifier;
    press.text = QStringLiteral("\r");
    return PressAtKeyboard(press);
}

// Takes x and y in the widget's own coordinates and maps them to its top-level window and to the
// screen.
bool ClickAtScreen(QWidget* widget, int32_t x, int32_t y)
{
    EnsureApplication();
    QCoreApplication::processEvents();
    QWidget* top = widget != nullptr ? widget->window() : nullptr;
    QWindow* window = top != nullptr ? top->windowHandle() : nullptr;
    // A null widget leaves window null, so the test ends before the widget is used.
    if (window == nullptr || !widget->isVisible())
        return false;
    // Kept across calls as a made-up clock: the first click is pressed at 1000 and released at
    // 1010, the next pressed at 2010.
    static int timestamp = 0;
    const QPointF local(widget->mapTo(top, QPoint(x, y)));
    const QPointF global(widget->mapToGlobal(QPoint(x, y)));
    // Clicks apart in time: two of them never make a double click.
    qt_handleMouseEvent(window, local, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress,
                        Qt::NoModifier, timestamp += 1000);
    // The window system activates the window a person presses in.
    if (QGuiApplication::focusWindow() != window)
        window->requestActivate();
    qt_handleMouseEvent(window, local, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease,
                        Qt::NoModifier, timestamp += 10);
    RunPostedTasks();
    return true;
}

// Answers false when the control is not a list, the row does not exist or its rectangle is empty,
// as for a hidden row.
bool ClickListRowAtScreen(const DialogWindow& window, int32_t id, int32_t row)
{
    auto* list = dynamic_cast<QListWidget*>(window.GetControlWidget(id));
    if (list == nullptr || list->item(row) == nullptr)
        return false;
    // The rectangle is in viewport coordinates, so the click goes to the viewport and not to the
    // list, whose frame would shift it.
    const QRect rect = list->visualItemRect(list->item(row));
    return !rect.isEmpty() && ClickAtScreen(list->viewport(), rect.center().x(), rect.center().y());
}

} // namespace port::gui
