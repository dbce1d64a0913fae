#pragma once
// The program's Qt application object, created once on first use so that windows, images
// and fonts can be made by any caller (the program, or a test running offscreen). Creating it
// installs the desktop's beep, the real key-state query and the event route of the dialogs.

#include <cstdint>
#include <functional>
#include <type_traits>

class QObject;

namespace port::gui {

// Creates the application object when none exists yet.
void EnsureApplication();

// Runs a task after the current handler returns, from the event loop.
void PostTask(std::function<void()> task);
// Runs the tasks and events posted so far (tests, and a caller that must see them done).
void RunPostedTasks();
// Runs a task from the event loop once no event's handler (a command, a key, a click: the door
// of the program's events) is running and no modal window of the program is open: what comes
// from outside the person's aim (a file handed by a later start) never lands under a dialog or
// between the dialogs of one command, where the window in front would change under the person.
// Tasks wait in the order given.
void RunBetweenCommands(std::function<void()> task);
// Tells the tasks that wait for it that the last modal window closed (ModalScope).
void ResumeBetweenCommands();
// Paints the windows that wait for it (uncovered, marked) while a long task runs inside one
// event (a print of hundreds of pages): the person's keys and clicks, and timers, wait for the
// task's end, so nothing can change what the task works on.
void PaintWaitingWindows();
// While one lives, a long task runs inside one event and lets the windows paint
// (PaintWaitingWindows): a close the window system asks of a window meanwhile (the main window's
// close box, a module window's) is kept, and carried out once the outermost task has ended, as
// it would have been at once: its question, if it has one, comes then. A posted task (PostTask,
// RunAfterEvent) that reaches the loop meanwhile waits for that end as well.
class ScopedLongTask {
public:
    ScopedLongTask();
    ~ScopedLongTask();
    ScopedLongTask(const ScopedLongTask&) = delete;
    ScopedLongTask& operator=(const ScopedLongTask&) = delete;
};
bool IsLongTaskRunning();
// Keeps the close of `window` for the end of the running long task: `close` then runs from the
// loop, once however often it was asked, and not at all when the window is gone by then.
void CloseAfterLongTask(QObject* window, std::function<void()> close);

// The one door of the program's events: every event of a view's window (a click, a key, a drag
// or a drop, the wheel, a cell editor's key, a context menu opened there; ViewWindow.cpp), a
// scroll bar's action and the frame's menu, key and toolbar commands (MainFrame.cpp) are handled
// through it. The program installs it, as the frame's commands have theirs; it runs `handle` and
// says what the handler raised, so that no such handler can let a failure end the program. A
// scripted user's failure goes on to the test.
using EventDoor = bool (*)(bool (*handle)(void* event), void* event);
void SetEventDoor(EventDoor door);
// Runs `handle` through the door (directly when none is installed); what is left to the caller
// is a scripted user's failure, or any failure when no door is installed.
bool PassEventDoor(bool (*handle)(void* context), void* context);
// The same for a callable; what it answers (an event's handling: whether it was taken), or true.
template <class Handle> bool PassEventDoor(Handle handle)
{
    return PassEventDoor(
        [](void* context) {
            Handle& run = *static_cast<Handle*>(context);
            if constexpr (std::is_same_v<decltype(run()), bool>) {
                return run();
            } else {
                run();
                return true;
            }
        },
        &handle);
}

// Ends the program's event loop with an exit code; RunEventLoop answers it.
void PostQuit(int32_t exitCode);
int32_t RunEventLoop();
// Whether the program's end was asked and its event loop has not ended since: a nested loop
// started now would end at once.
bool IsQuitting();

// While one lives, the key-state query answers the modifiers of the event being routed
// (Shift 4, right button 2, Ctrl 8) instead of the keyboard's state.
class ScopedInputModifiers {
public:
    explicit ScopedInputModifiers(uint16_t flags);
    ~ScopedInputModifiers();
    ScopedInputModifiers(const ScopedInputModifiers&) = delete;
    ScopedInputModifiers& operator=(const ScopedInputModifiers&) = delete;

private:
    int32_t mPrevious;
};

// While one lives, the key-state query leaves these modifiers (Shift 4, Ctrl 8) out of the
// keyboard's state: they belong to the key whose command runs (the Shift of Ctrl+Shift+T), not to
// a choice the person made by holding them.
class ScopedSpentModifiers {
public:
    explicit ScopedSpentModifiers(uint16_t flags);
    ~ScopedSpentModifiers();
    ScopedSpentModifiers(const ScopedSpentModifiers&) = delete;
    ScopedSpentModifiers& operator=(const ScopedSpentModifiers&) = delete;

private:
    uint16_t mPrevious;
};

} // namespace port::gui
