#pragma once
// The deferred close: a window, dialog or menu is never deleted inside one of its own events.
// The main window runs the command of a menu item, an accelerator or a toolbar button once the
// Qt event that chose it has returned, so a command that closes its own window ("Fermer",
// "Quitter", a group change, "Fermer tout") deletes nothing that is still handling an event.
// The windows of port/gui hand their Qt widgets and menus to `DeleteAfterEvent` instead of
// deleting them, which covers the closes that start inside a view's key or mouse event.

#include <functional>

class QObject;

namespace port::gui {

// Runs `step` from the event loop once the event being handled has returned, after the steps
// asked before it. Use it for anything that may close the window an event came from.
void RunAfterEvent(std::function<void()> step);
// The same, and once no dialog (a message, a question) is open any more: a step that closes a
// document whose command is still on the stack under that dialog's loop.
void RunAfterDialogs(std::function<void()> step);
// Hides the object when it is a widget, cuts it from its parent and deletes it from the loop,
// once the event being handled (maybe its own) has returned.
void DeleteAfterEvent(QObject* object);
// Runs the steps waiting and the deletions asked so far, as the loop does when the event
// returns. Only outside every event (tests, the end of the program).
void RunDeferredCloses();
// Runs the event loop until `done` answers true, looking again after each wake of the loop (at
// least every tenth of a second); false once `boundSeconds` passed without it, so that a step
// that never comes fails a test rather than hanging it. Only outside every event.
bool RunEventsUntil(const std::function<bool()>& done, int boundSeconds);

} // namespace port::gui
