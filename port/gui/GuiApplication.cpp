#include "port/gui/GuiApplication.h"

#include "port/gui/DialogEventRoute.h"
#include "port/gui/DialogWindow.h"
#include "port/gui/ModalScope.h"
#include "port/gui/ScriptedUser.h"
#include "port/sys/Beep.h"
#include "port/sys/SystemQueries.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTimer>
#include <QTranslator>
#include <QWindow>

#include <cstdio>
#include <exception>
#include <utility>
#include <vector>

namespace port::gui {

namespace {

// The modifiers of the routed event, or -1 outside routing.
int32_t sRoutedModifiers = -1;
// The modifiers of the key whose command runs, left out of the keyboard's state.
uint16_t sSpentModifiers = 0;

// The long tasks running, and the closes asked meanwhile (one per window).
int32_t sLongTasks = 0;
struct KeptClose {
    QPointer<QObject> window;
    std::function<void()> close;
};
std::vector<KeptClose> sKeptCloses;
std::vector<std::function<void()>> sTasksAfterLongTask;
bool sQuitting = false;

port::ModifierKeyState QueryModifierKeys()
{
    port::ModifierKeyState state;
    if (sRoutedModifiers >= 0) {
        state.shift = sRoutedModifiers & 4;
        state.rightButton = sRoutedModifiers & 2;
        state.control = sRoutedModifiers & 8;
        return state;
    }
    const Qt::KeyboardModifiers keys = QGuiApplication::queryKeyboardModifiers();
    state.shift = (keys & Qt::ShiftModifier) && !(sSpentModifiers & 4);
    state.control = (keys & Qt::ControlModifier) && !(sSpentModifiers & 8);
    state.rightButton = QGuiApplication::mouseButtons() & Qt::RightButton;
    return state;
}

// Qt's own dialogs (the file chooser, its buttons) speak French like the rest of the program,
// when Debian's translations of Qt are installed.
void InstallFrenchQtTexts(QApplication& application)
{
    auto* translator = new QTranslator(&application);
    if (translator->load(QStringLiteral("qtbase_fr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
    else
        delete translator;
}

EventDoor sEventDoor = nullptr;
// The handlers of events running (one inside another under a modal's loop), and the tasks that
// wait for none to run.
int32_t sDoorDepth = 0;
std::vector<std::function<void()>> sTasksBetweenCommands;
bool sBetweenCommandsPosted = false;

bool IsBetweenCommands()
{
    return sDoorDepth == 0 && !IsModalOpen();
}

void RunTasksBetweenCommands()
{
    sBetweenCommandsPosted = false;
    // Each task may open a modal of its own (a question): the next ones wait for it to close.
    while (!sTasksBetweenCommands.empty() && IsBetweenCommands()) {
        std::function<void()> task = std::move(sTasksBetweenCommands.front());
        sTasksBetweenCommands.erase(sTasksBetweenCommands.begin());
        task();
    }
}

// A failure that left the handler of one event (a control's paint or key, a timer, a posted step):
// the dialog waiting for the person rethrows it from its wait, as it does for its own messages;
// with none waiting it goes through the door of the program's events, which says it.
void CatchEventFailure(std::exception_ptr error)
{
    if (DialogWindow* waiting = DialogWindow::NewestWaiting()) {
        waiting->Fail(std::move(error));
        return;
    }
    try {
        PassEventDoor([&] { std::rethrow_exception(error); });
    } catch (const ScriptedUserError& failure) {
        ScriptedUser::ReportFailure(failure.what());
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "Virelle: an event failed: %s\n", failure.what());
    } catch (...) {
        std::fprintf(stderr, "Virelle: an event failed\n");
    }
}

// The application object: no failure of an event's handler crosses Qt's event loop.
class CatchingApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override
    {
        struct Delivering {
            const QEvent* event;
            ~Delivering() { EndEventDelivery(event); }
        } delivering{event};
        BeginEventDelivery(event);
        try {
            return QApplication::notify(receiver, event);
        } catch (...) {
            CatchEventFailure(std::current_exception());
            return true;
        }
    }
};

} // namespace

void SetEventDoor(EventDoor door)
{
    sEventDoor = door;
}

bool PassEventDoor(bool (*handle)(void* context), void* context)
{
    struct Inside {
        Inside() { ++sDoorDepth; }
        ~Inside()
        {
            if (--sDoorDepth == 0)
                ResumeBetweenCommands();
        }
    } inside;
    return sEventDoor != nullptr ? sEventDoor(handle, context) : handle(context);
}

void RunBetweenCommands(std::function<void()> task)
{
    sTasksBetweenCommands.push_back(std::move(task));
    ResumeBetweenCommands();
}

void ResumeBetweenCommands()
{
    if (sTasksBetweenCommands.empty() || sBetweenCommandsPosted || !IsBetweenCommands())
        return;
    // From the loop, after the handler or the modal that ended returns.
    sBetweenCommandsPosted = true;
    PostTask(RunTasksBetweenCommands);
}

void EnsureApplication()
{
    if (QApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "virelle";
    static char* argv[] = {name, nullptr};
    auto* application = new CatchingApplication(argc, argv);
    InstallFrenchQtTexts(*application);
    port::SetBeepHook([] { QApplication::beep(); });
    port::SetModifierKeyQuery(QueryModifierKeys);
    InstallDialogEventRoute();
    FollowActiveWindows();
}

void PostTask(std::function<void()> task)
{
    EnsureApplication();
    QTimer::singleShot(0, qApp, [task = std::move(task)]() mutable {
        // A step that reaches the loop while a long task lets the windows paint waits for its end:
        // nothing it does (a close, a command) may change what the task works on.
        if (sLongTasks > 0) {
            sTasksAfterLongTask.push_back(std::move(task));
            return;
        }
        task();
    });
}

void RunPostedTasks()
{
    EnsureApplication();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void PaintWaitingWindows()
{
    EnsureApplication();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers |
                                    QEventLoop::X11ExcludeTimers);
}

namespace {

// The window system hands over the keys, clicks and closes it held back while a long task ran
// only when it next hears from the display server: a window title changed and put back at once
// makes the server speak, so what the person did meanwhile is answered now, not at a later event.
void ReleaseHeldInput()
{
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (!window->isVisible() || window->handle() == nullptr)
            continue;
        const QString title = window->title();
        window->setTitle(title + QChar(0x200B));
        window->setTitle(title);
        return;
    }
}

} // namespace

ScopedLongTask::ScopedLongTask()
{
    ++sLongTasks;
}

ScopedLongTask::~ScopedLongTask()
{
    if (--sLongTasks > 0)
        return;
    PostTask(ReleaseHeldInput);
    for (std::function<void()>& task : std::exchange(sTasksAfterLongTask, {}))
        PostTask(std::move(task));
    // Asked while the task ran, each close now runs as it would have at once.
    for (KeptClose& kept : std::exchange(sKeptCloses, {}))
        PostTask([window = kept.window, close = std::move(kept.close)] {
            if (window)
                close();
        });
}

bool IsLongTaskRunning()
{
    return sLongTasks > 0;
}

void CloseAfterLongTask(QObject* window, std::function<void()> close)
{
    for (const KeptClose& kept : sKeptCloses)
        if (kept.window == window)
            return;
    sKeptCloses.push_back({window, std::move(close)});
}

void PostQuit(int32_t exitCode)
{
    EnsureApplication();
    QTimer::singleShot(0, qApp, [exitCode] {
        sQuitting = true;
        QCoreApplication::exit(exitCode);
    });
}

int32_t RunEventLoop()
{
    EnsureApplication();
    sQuitting = false;
    const int32_t code = QApplication::exec();
    sQuitting = false; // the loop took the end asked
    return code;
}

bool IsQuitting()
{
    return sQuitting;
}

ScopedInputModifiers::ScopedInputModifiers(uint16_t flags) : mPrevious(sRoutedModifiers)
{
    sRoutedModifiers = flags;
}

ScopedInputModifiers::~ScopedInputModifiers()
{
    sRoutedModifiers = mPrevious;
}

ScopedSpentModifiers::ScopedSpentModifiers(uint16_t flags) : mPrevious(sSpentModifiers)
{
    sSpentModifiers = flags;
}

ScopedSpentModifiers::~ScopedSpentModifiers()
{
    sSpentModifiers = mPrevious;
}

} // namespace port::gui
