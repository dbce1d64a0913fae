#include "port/gui/GuiApplication.h"

#include "port/gui/DialogEventRoute.h"
#include "port/gui/ModalScope.h"
#include "port/sys/Beep.h"
#include "port/sys/SystemQueries.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTimer>
#include <QTranslator>

namespace port::gui {

namespace {

// The modifiers of the routed event, or -1 outside routing.
int32_t sRoutedModifiers = -1;
// The modifiers of the key whose command runs, left out of the keyboard's state.
uint16_t sSpentModifiers = 0;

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

} // namespace

void EnsureApplication()
{
    if (QApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "virelle";
    static char* argv[] = {name, nullptr};
    auto* application = new QApplication(argc, argv);
    InstallFrenchQtTexts(*application);
    port::SetBeepHook([] { QApplication::beep(); });
    port::SetModifierKeyQuery(QueryModifierKeys);
    InstallDialogEventRoute();
    FollowActiveWindows();
}

void PostTask(std::function<void()> task)
{
    EnsureApplication();
    QTimer::singleShot(0, qApp, std::move(task));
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

void PostQuit(int32_t exitCode)
{
    EnsureApplication();
    QTimer::singleShot(0, qApp, [exitCode] { QCoreApplication::exit(exitCode); });
}

int32_t RunEventLoop()
{
    EnsureApplication();
    return QApplication::exec();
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
