#pragma once
// The event route of the dialogs: an application event filter that turns each key and mouse
// event aimed at a dialog window into the dialog's messages (a key press gives its key-down,
// then its character in Windows-1252) and does with the event what the dialog answers.

#include "port/gui/DialogMessage.h"

#include <cstdint>

class QEvent;
class QKeyEvent;
class QWidget;

namespace port::gui {

class DialogWindow;

struct RouteResult {
    DialogDisposition disposition = DialogDisposition::kDeliver;
    bool beforeChar = false; // a held key press whose character is still to be routed
};

// The application's delivery of `event` to its receiver (and the receiver's parents) begins and
// ends: an event is routed once within it.
void BeginEventDelivery(const QEvent* event);
void EndEventDelivery(const QEvent* event);

// Installs the filter on the application once.
void InstallDialogEventRoute();

// While set, every key press the window system delivers is dropped (and counted) before any
// window or shortcut sees it; answers the former setting.
bool DropKeyPresses(bool drop);
// The key presses dropped since the program started.
int DroppedKeyPresses();

// The messages of one input event aimed at `target`, a widget of `window`.
RouteResult RouteInputEvent(DialogWindow& window, QWidget* target, QEvent* event);
// The character stage of a key press whose key-down was delivered: true when the event may go
// on to the control.
bool RouteKeyCharacter(DialogWindow& window, QWidget* target, QKeyEvent* event);

} // namespace port::gui
