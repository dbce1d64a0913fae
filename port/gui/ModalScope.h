#pragma once
// The one rule every modal window of the program follows (template dialogs, assistants, message
// boxes and questions, the file chooser, the print dialog, the colour chooser): it notes the
// window that opens it and the widget that has that window's keys; when it closes, that widget
// has the keys again and that window comes to the front as the active window, for the toolkit
// and for the window system alike. Without it a window system with no window manager leaves no
// window active (no key reaches a shortcut until a click), and the toolkit gives a frame's keys
// to its first widget (the first-made child window comes forward).

#include <memory>

class QWidget;

namespace port::gui {

class ModalScope {
public:
    // Notes the active window and its focus widget; with `disableOpener` the window is disabled
    // while the modal lives (the template dialogs' way; the toolkit's dialogs block it instead).
    explicit ModalScope(bool disableOpener);
    // Gives back, unless GiveBack did already.
    ~ModalScope();
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;

    // The modal's own window, once made: a modal opened while it shows and no window is active
    // belongs to it.
    void SetWindow(QWidget* window);
    // The window that opened the modal, or null.
    QWidget* Opener() const;
    bool DisabledOpener() const;
    // Once the modal window is hidden: the opener is enabled again, its focus widget takes the
    // keys back and it becomes the active window, raised. A window other than the opener that
    // took the activation meanwhile keeps it. Runs once.
    void GiveBack();

private:
    struct Impl;
    std::unique_ptr<Impl> mImpl;
};

// Whether a modal window of the program is open: from its scope's making to its giving back. A
// close the window system asks of the main window meanwhile is refused (MainFrame): the program
// never ends under a modal, whose nested loop would then be left running with nothing to answer.
bool IsModalOpen();
// Brings the newest modal window that shows to the front, with the keys.
void RaiseOpenModal();

// Follows which window has the keyboard, for modals opened while none or a pop-up has it; the
// application calls it once at start.
void FollowActiveWindows();

} // namespace port::gui
