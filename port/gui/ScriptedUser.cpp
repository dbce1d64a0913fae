/*
 * Turns a test script into GUI input: the chainable methods append events to a queue, and the code
 * that waits on a dialog, file chooser, popup menu or main window takes them off the front, one
 * per call. PlayNext() feeds an event to a dialog as a Qt event or a DialogMessage, while choosers
 * and menus fetch their answer as a value. A step that does not fit the place that takes it throws
 * ScriptedUserError, and it has left the queue by then. The current user, the event clock and the
 * failure reporter are shared by the whole process.
 */
#include "port/gui/ScriptedUser.h"

#include "port/gui/DialogWindow.h"
#include "port/gui/FileChooser.h"
#include "port/gui/MouseTracking.h"
#include "port/gui/VirtualKeys.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

#include <cstdio>
#include <utility>

namespace port::gui {

namespace {

ScriptedUser* sCurrent = nullptr;
// Goes up by one for each wheel, mouse and key event, so timestamps keep rising even when one user
// replaces another. The first event carries 1001.
quint64 sClock = 1000;

// The function-local static is built on first use, so a reporter exists however early a failure
// comes. Returning a reference lets SetFailureReporter() replace it in place.
std::function<void(const std::string&)>& Reporter()
{
    static std::function<void(const std::string&)> reporter = [](const std::string& failure) {
        std::fprintf(stderr, "ScriptedUser: %s\n", failure.c_str());
    };
    return reporter;
}

// Translates the three message flags and ignores other bits. With the values given for Key() in
// the header, 12 is Shift (4) plus Ctrl (8).
Qt::KeyboardModifiers QtModifiers(uint16_t flags)
{
    Qt::KeyboardModifiers modifiers;
    if (flags & kMessageShift)
        modifiers |= Qt::ShiftModifier;
    if (flags & kMessageControl)
        modifiers |= Qt::ControlModifier;
    if (flags & kMessageAlt)
        modifiers |= Qt::AltModifier;
    return modifiers;
}

// Goes through UCS-4 so that a character outside the 16-bit range stays one entry, hence one key
// event, instead of two surrogates.
std::u32string ToCharacters(std::string_view utf8)
{
    // The length is passed because a string_view need not end in a null character.
    const QString text = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    std::u32string characters;
    for (const uint code : text.toUcs4())
        characters += char32_t(code);
    return characters;
}

// A drag of list rows starts on the row's grip, at its left edge.
constexpr int32_t kGripPoint = 1;
constexpr int32_t kGripOffset = 4;

// The result is in the coordinates of `widget`. `where` matters only for a list with a row of 0 or
// more; otherwise the centre of the widget is used. For a row rectangle at left 0, top 20, height
// 18, the grip point is (4, 28).
QPoint PointIn(QWidget* widget, int32_t row, int32_t where = 0)
{
    if (auto* list = dynamic_cast<QListWidget*>(widget); list && row >= 0) {
        QListWidgetItem* item = list->item(row);
        const QRect rect = item ? list->visualItemRect(item) : QRect();
        const QPoint point =
            where == kGripPoint ? QPoint(rect.left() + kGripOffset, rect.center().y()) : rect.center();
        // visualItemRect() answers in viewport coordinates, but the caller treats the point as the
        // list's own. With the viewport at (1, 1), (4, 28) becomes (5, 29).
        return list->viewport()->mapTo(list, point);
    }
    return widget->rect().center();
}

// The focus a press gives: the first widget from the one pressed up to its window that takes
// the focus by a click.
void GiveClickFocus(QWidget* widget)
{
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        // Strong and wheel focus policies contain the click bit, so they pass this test too;
        // tab-only focus does not. A disabled widget is passed over in favour of its parent.
        if (w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus)) {
            w->setFocus(Qt::MouseFocusReason);
            return;
        }
        // Tested after the focus check, so the window itself can still take the focus, but the
        // climb never goes on into the window that owns it.
        if (w->isWindow())
            return;
    }
}

} // namespace

// Users nest: the one installed before is remembered and comes back when this one is destroyed.
// They must therefore be destroyed in the reverse order of their creation.
ScriptedUser::ScriptedUser() : mPrevious(std::exchange(sCurrent, this)) {}

// Leftover steps are reported, not thrown, since an exception leaving a destructor ends the
// program. The count is of events, not script calls: one unplayed Click() gives 2 events, the
// first of kind 1 (kPress).
ScriptedUser::~ScriptedUser()
{
    sCurrent = mPrevious;
    if (!mEvents.empty())
        Reporter()(std::to_string(mEvents.size()) + " scripted event(s) left over, the first of step kind " +
                   std::to_string(int(mEvents.front().kind)));
}

ScriptedUser* ScriptedUser::Current()
{
    return sCurrent;
}

// Holds for all users from now on, until set again. The function must not be empty: calling an
// empty std::function throws, and the destructor is among the callers.
void ScriptedUser::SetFailureReporter(std::function<void(const std::string&)> reporter)
{
    Reporter() = std::move(reporter);
}

// The mark lasts for one script call. Add() copies it to each event, and the call clears it once
// its events are queued: in In(5).Click(7).Click(8), the press and release on 7 are tied to
// template 5, those on 8 to none.
ScriptedUser& ScriptedUser::In(int32_t templateId)
{
    mNextTemplateId = templateId;
    return *this;
}

// Leaves mNextTemplateId set, so that a call that queues several events marks them all; the
// calling method must reset it afterwards.
ScriptedUser& ScriptedUser::Add(Event event)
{
    event.templateId = mNextTemplateId;
    mEvents.push_back(std::move(event));
    return *this;
}

ScriptedUser& ScriptedUser::Hit(int32_t id)
{
    Add({.kind = EventKind::kHit, .id = id});
    mNextTemplateId = 0;
    return *this;
}

// Press and release are separate events, so they take two PlayNext() calls, and NextIsPress() can
// see the press before it plays.
ScriptedUser& ScriptedUser::Click(int32_t id, uint16_t modifiers)
{
    Add({.kind = EventKind::kPress, .id = id, .modifiers = modifiers});
    Add({.kind = EventKind::kRelease, .id = id, .modifiers = modifiers});
    mNextTemplateId = 0;
    return *this;
}

ScriptedUser& ScriptedUser::Press(int32_t id)
{
    Add({.kind = EventKind::kPress, .id = id});
    mNextTemplateId = 0;
    return *this;
}

ScriptedUser& ScriptedUser::Release(int32_t id)
{
    Add({.kind = EventKind::kRelease, .id = id});
    mNextTemplateId = 0;
    return *this;
}

ScriptedUser& ScriptedUser::Type(std::string_view utf8)
{
    for (const char32_t character : ToCharacters(utf8)) {
        // Only A to Z get Shift; an accented capital is sent without it. "Ab" becomes A with
        // Shift, then b without.
        const bool upper = character >= U'A' && character <= U'Z';
        Add({.kind = EventKind::kKey,
             .modifiers = uint16_t(upper ? kMessageShift : 0),
             .character = character});
    }
    mNextTemplateId = 0;
    return *this;
}

// The character stays 0, which is how PlayKey() knows to translate the virtual key instead.
ScriptedUser& ScriptedUser::Key(uint16_t virtualKey, uint16_t modifiers)
{
    Add({.kind = EventKind::kKey, .modifiers = modifiers, .virtualKey = virtualKey});
    mNextTemplateId = 0;
    return *this;
}

ScriptedUser& ScriptedUser::Choose(int32_t id, int32_t entry)
{
    Add({.kind = EventKind::kChoose, .id = id, .value = entry});
    mNextTemplateId = 0;
    return *this;
}

ScriptedUser& ScriptedUser::ClickRow(int32_t id, int32_t row, uint16_t modifiers)
{
    Add({.kind = EventKind::kPress, .id = id, .row = row, .modifiers = modifiers});
    Add({.kind = EventKind::kRelease, .id = id, .row = row, .modifiers = modifiers});
    mNextTemplateId = 0;
    return *this;
}

ScriptedUser& ScriptedUser::DoubleClickRow(int32_t id, int32_t row)
{
    Add({.kind = EventKind::kPress, .id = id, .row = row});
    Add({.kind = EventKind::kRelease, .id = id, .row = row});
    // The release after the double click is left out: a double click may end the dialog.
    Add({.kind = EventKind::kDoubleClick, .id = id, .row = row});
    mNextTemplateId = 0;
    return *this;
}

// `value` marks the press as one on the grip; the move and release leave it 0 and so aim at the
// row's centre. DragRows(5, 2, 0) presses the grip of row 2, then moves to and releases at the
// middle of row 0.
ScriptedUser& ScriptedUser::DragRows(int32_t id, int32_t firstRow, int32_t beforeRow)
{
    Add({.kind = EventKind::kPress, .id = id, .row = firstRow, .value = kGripPoint});
    Add({.kind = EventKind::kMoveTo, .id = id, .row = beforeRow});
    Add({.kind = EventKind::kRelease, .id = id, .row = beforeRow});
    mNextTemplateId = 0;
    return *this;
}

ScriptedUser& ScriptedUser::PressAt(int32_t id, int32_t x, int32_t y)
{
    Add({.kind = EventKind::kPress, .id = id, .atPoint = true, .x = x, .y = y});
    mNextTemplateId = 0;
    return *this;
}

ScriptedUser& ScriptedUser::MoveAt(int32_t id, int32_t x, int32_t y)
{
    Add({.kind = EventKind::kMoveTo, .id = id, .atPoint = true, .x = x, .y = y});
    mNextTemplateId = 0;
    return *this;
}

ScriptedUser& ScriptedUser::ReleaseAt(int32_t id, int32_t x, int32_t y)
{
    Add({.kind = EventKind::kRelease, .id = id, .atPoint = true, .x = x, .y = y});
    mNextTemplateId = 0;
    return *this;
}

ScriptedUser& ScriptedUser::Wheel(int32_t id, int32_t notches)
{
    Add({.kind = EventKind::kWheel, .id = id, .value = notches});
    mNextTemplateId = 0;
    return *this;
}

ScriptedUser& ScriptedUser::CloseBox()
{
    Add({.kind = EventKind::kClose});
    mNextTemplateId = 0;
    return *this;
}

// The path is copied, since the step plays later, when the caller's text may be gone.
ScriptedUser& ScriptedUser::ChooseFile(std::string_view systemPathUtf8)
{
    Add({.kind = EventKind::kFile, .text = std::string(systemPathUtf8)});
    mNextTemplateId = 0;
    return *this;
}

ScriptedUser& ScriptedUser::CancelFile()
{
    Add({.kind = EventKind::kCancelFile});
    mNextTemplateId = 0;
    return *this;
}

// The check runs when its step is reached, so whatever it captures by reference must live until
// then.
ScriptedUser& ScriptedUser::Check(std::function<void()> check)
{
    Add({.kind = EventKind::kCheck, .check = std::move(check)});
    mNextTemplateId = 0;
    return *this;
}

// Gives a default request before any chooser has asked. The reference is good only until the next
// TakeFileAnswer(), which replaces the stored object.
const FileChooserRequest& ScriptedUser::LastFileRequest() const
{
    static const FileChooserRequest kNone;
    return mLastFileRequest ? *mLastFileRequest : kNone;
}

ScriptedUser::Event ScriptedUser::Take(const std::string& where)
{
    if (mEvents.empty())
        throw ScriptedUserError("no scripted step left while waiting on " + where);
    Event event = std::move(mEvents.front());
    mEvents.pop_front();
    return event;
}

// 0 stands for "no dialog named", so it never matches, not even a step without In().
bool ScriptedUser::NextIsIn(int32_t templateId) const
{
    return templateId != 0 && !mEvents.empty() && mEvents.front().templateId == templateId;
}

bool ScriptedUser::NextIsPress() const
{
    return !mEvents.empty() && mEvents.front().kind == EventKind::kPress;
}

void ScriptedUser::PlayNext(DialogWindow& window)
{
    const std::string where = window.Describe();
    // Windows shown just now become active before the user acts on them.
    QCoreApplication::processEvents();
    // The event is held by value, out of the queue: if playing it opens another dialog, that
    // dialog's wait finds the following step in front.
    Event event = Take(where);
    if (event.templateId != 0 && event.templateId != window.GetTemplateId())
        throw ScriptedUserError("a step for dialog " + std::to_string(event.templateId) + " reached " +
                                where);
    switch (event.kind) {
    case EventKind::kHit: {
        DialogMessage message;
        message.kind = DialogMessageKind::kHit;
        message.controlId = event.id;
        window.Dispatch(message);
        break;
    }
    case EventKind::kPress:
    case EventKind::kRelease:
    case EventKind::kDoubleClick:
    case EventKind::kMoveTo:
    case EventKind::kWheel:
        PlayMouse(window, event);
        break;
    case EventKind::kKey:
        PlayKey(window, event);
        break;
    case EventKind::kChoose:
        PlayChoose(window, event);
        break;
    case EventKind::kClose: {
        // Sending the event only asks the dialog to close; the hiding that QWidget::close() does
        // on acceptance is not done here.
        QCloseEvent close;
        QCoreApplication::sendEvent(window.GetWidget(), &close);
        break;
    }
    case EventKind::kFile:
    case EventKind::kCancelFile:
        throw ScriptedUserError("a file answer reached " + where + ", which chooses no file");
    case EventKind::kMenu:
        throw ScriptedUserError("a menu choice reached " + where + ", which pops no menu up");
    case EventKind::kMainMenu:
        throw ScriptedUserError("a main menu choice reached " + where);
    case EventKind::kCheck:
        event.check();
        break;
    }
    // Lets posted events that the step caused run before the wait looks at the dialog again.
    QCoreApplication::processEvents();
}

void ScriptedUser::PlayMouse(DialogWindow& window, const Event& event)
{
    QWidget* widget = window.GetControlWidget(event.id);
    if (!widget)
        throw ScriptedUserError("no control " + std::to_string(event.id) + " in " + window.Describe());
    // A hidden control with a widget drawn in its place (a report list over its placeholder)
    // is pressed where a person presses it: on the widget shown there.
    if (!widget->isVisible() && widget->parentWidget()) {
        // geometry() is in the parent's coordinates, as childAt() expects, and childAt() skips
        // hidden widgets. If nothing is shown there, the hidden control keeps the event.
        if (QWidget* shown = widget->parentWidget()->childAt(widget->geometry().center()))
            widget = shown;
    }
    // A wheel event keeps its notches in `value`, where 1 equals kGripPoint; its row of -1 makes
    // PointIn() ignore that and use the centre.
    QPoint local = event.atPoint ? QPoint(event.x, event.y) : PointIn(widget, event.row, event.value);
    if (event.atPoint) {
        if (QWidget* child = widget->childAt(local)) { // a person's pen lands on what is drawn there
            // Must come before `widget` changes, as an event carries its receiver's coordinates.
            // For a child at (180, 0), (185, 10) becomes (5, 10).
            local = child->mapFrom(widget, local);
            widget = child;
        }
    }
    const QPoint global = widget->mapToGlobal(local);
    if (event.kind == EventKind::kWheel) {
        // Qt counts wheel angles in eighths of a degree, 120 to a usual notch of 15 degrees, so 2
        // notches send 240.
        QWheelEvent wheel(QPointF(local), QPointF(global), QPoint(), QPoint(0, 120 * event.value),
                          Qt::NoButton, QtModifiers(event.modifiers), Qt::NoScrollPhase, false);
        wheel.setTimestamp(++sClock);
        QCoreApplication::sendEvent(widget, &wheel);
        return;
    }
    // These defaults describe a press, and the switch changes what differs. `button` is what
    // caused the event, `buttons` what is held after it: a release holds none, a move has no cause
    // but keeps the left button down.
    QEvent::Type type = QEvent::MouseButtonPress;
    Qt::MouseButton button = Qt::LeftButton;
    Qt::MouseButtons buttons = Qt::LeftButton;
    switch (event.kind) {
    case EventKind::kRelease:
        type = QEvent::MouseButtonRelease;
        buttons = Qt::NoButton;
        break;
    case EventKind::kDoubleClick:
        type = QEvent::MouseButtonDblClick;
        break;
    case EventKind::kMoveTo:
        type = QEvent::MouseMove;
        button = Qt::NoButton;
        break;
    default:
        break;
    }
    // A person's press puts the focus on what it lands on, as the window system's press does.
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick)
        GiveClickFocus(widget);
    QMouseEvent mouse(type, local, global, button, buttons, QtModifiers(event.modifiers));
    mouse.setTimestamp(++sClock);
    SendMouseEvent(widget, mouse);
}

void ScriptedUser::PlayKey(DialogWindow& window, const Event& event)
{
    // The application's focus counts only if it lies in this dialog. Otherwise the key goes to the
    // child that last had the focus in the window, or to the window itself.
    QWidget* target = QApplication::focusWidget();
    if (!target || DialogWindow::FromWidget(target) != &window)
        target = window.GetWidget()->focusWidget();
    if (!target)
        target = window.GetWidget();
    const QtKeyStroke stroke = event.character != 0
                                   ? QtKeyFromCharacter(event.character)
                                   : QtKeyFromVirtualKey(event.virtualKey, event.modifiers & kMessageShift);
    Qt::KeyboardModifiers modifiers = QtModifiers(event.modifiers);
    if (stroke.keypad)
        modifiers |= Qt::KeypadModifier;
    const QString text = stroke.text ? QString::fromUcs4(&stroke.text, 1) : QString();
    QKeyEvent key(QEvent::KeyPress, stroke.qtKey, modifiers, text);
    key.setTimestamp(++sClock);
    QCoreApplication::sendEvent(target, &key);
}

void ScriptedUser::PlayChoose(DialogWindow& window, const Event& event)
{
    auto* combo = dynamic_cast<QComboBox*>(window.GetControlWidget(event.id));
    if (!combo)
        throw ScriptedUserError("no choice control " + std::to_string(event.id) + " in " + window.Describe());
    // Entries count from 1 and Qt's from 0, so entry 3 selects index 2. The message below is
    // dispatched even when that entry was already selected.
    combo->setCurrentIndex(event.value - 1);
    DialogMessage message;
    message.kind = DialogMessageKind::kSelectionChanged;
    message.controlId = event.id;
    message.controlClass = ControlClass::kComboBox;
    message.controlStyle = window.GetControlStyle(event.id);
    window.Dispatch(message);
}

std::optional<std::string> ScriptedUser::TakeFileAnswer(const FileChooserRequest& request)
{
    std::string where = request.save ? "the save" : "the open";
    where += " file chooser \"";
    where += request.title;
    where += '"';
    Event event = Take(where);
    // Stored before the answer is examined, so LastFileRequest() also shows a request that was
    // cancelled or met the wrong kind of step.
    mLastFileRequest = std::make_unique<FileChooserRequest>(request);
    if (event.kind == EventKind::kCancelFile)
        return std::nullopt;
    if (event.kind != EventKind::kFile)
        throw ScriptedUserError("a step other than a file answer reached " + where);
    return event.text;
}

ScriptedUser& ScriptedUser::ChooseMenu(std::vector<int32_t> path)
{
    Add({.kind = EventKind::kMenu, .path = std::move(path)});
    mNextTemplateId = 0;
    return *this;
}

ScriptedUser& ScriptedUser::ChooseMainMenu(std::string_view popupUtf8, int32_t command)
{
    Add({.kind = EventKind::kMainMenu, .value = command, .text = std::string(popupUtf8)});
    mNextTemplateId = 0;
    return *this;
}

bool ScriptedUser::PlayMainWindowStep(
    const std::function<bool(const std::string& popupUtf8, int32_t command)>& choose)
{
    // Only looks at the front, so a dialog's step stays queued. An empty queue gives false here,
    // where Take() would throw.
    if (mEvents.empty() ||
        (mEvents.front().kind != EventKind::kMainMenu && mEvents.front().kind != EventKind::kCheck))
        return false;
    Event event = Take("the main window");
    if (event.kind == EventKind::kCheck) {
        event.check();
        return true;
    }
    if (!choose(event.text, event.value))
        throw ScriptedUserError("the main menu has no enabled item " + std::to_string(event.value) +
                                " in \"" + event.text + "\"");
    return true;
}

void ScriptedUser::ReportFailure(const std::string& failure)
{
    Reporter()(failure);
}

// An empty path is a valid result, the one EscapeMenu() queues; a missing or wrong step throws
// instead.
std::vector<int32_t> ScriptedUser::TakeMenuChoice(const std::string& menu)
{
    const std::string where = "the popup menu " + menu;
    Event event = Take(where);
    if (event.kind != EventKind::kMenu)
        throw ScriptedUserError("a step other than a menu choice reached " + where);
    return event.path;
}

} // namespace port::gui
