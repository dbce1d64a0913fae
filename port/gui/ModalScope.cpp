#include "port/gui/ModalScope.h"

#include "port/gui/GuiApplication.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

namespace port::gui {

namespace {

// The last window other than a pop-up that had the keyboard: the opener of a modal opened while
// the activation names a pop-up menu (some platforms activate those) or a window already hidden
// (a dialog closed and the next opened at once).
QPointer<QWidget> sLastActive;

bool IsPopup(const QWidget* window)
{
    return window->windowType() == Qt::Popup || window->windowType() == Qt::ToolTip;
}

// The scopes made and not yet given back.
int sOpenScopes = 0;

// The modals' own windows, oldest first.
std::vector<QPointer<QWidget>>& ModalWindows()
{
    static std::vector<QPointer<QWidget>> windows;
    return windows;
}

// The window that opens a modal: the active one. The X server reports a change of the active
// window after the fact and, with no window manager, drops an activation asked with a time older
// than its last change of focus, so between a modal closing and the next opening there may be
// no active window: the modal then belongs to the newest modal that shows and takes input, else
// to the last window that had the keys, else to the program's one shown main window.
QWidget* FindOpener()
{
    if (QWidget* active = QApplication::activeWindow();
        active != nullptr && active->isVisible() && !IsPopup(active))
        return active;
    const std::vector<QPointer<QWidget>>& modals = ModalWindows();
    for (auto modal = modals.rbegin(); modal != modals.rend(); ++modal)
        if (*modal != nullptr && (*modal)->isVisible() && (*modal)->isEnabled())
            return *modal;
    if (sLastActive != nullptr && sLastActive->isVisible())
        return sLastActive;
    QWidget* frame = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = window->windowType();
        if (!window->isVisible() || (type != Qt::Window && type != Qt::Dialog))
            continue;
        if (frame != nullptr)
            return nullptr; // several: none is the front one for sure
        frame = window;
    }
    return frame;
}

} // namespace

void FollowActiveWindows()
{
    const auto note = [] {
        if (QWidget* active = QApplication::activeWindow(); active != nullptr && !IsPopup(active))
            sLastActive = active;
    };
    QObject::connect(qApp, &QApplication::focusChanged, qApp, note);
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, qApp, note);
}

struct ModalScope::Impl {
    QPointer<QWidget> window;
    QPointer<QWidget> opener;
    QPointer<QWidget> focus;
    bool disabled = false;
    bool given = false;
};

bool IsModalOpen()
{
    return sOpenScopes > 0;
}

void RaiseOpenModal()
{
    const std::vector<QPointer<QWidget>>& modals = ModalWindows();
    for (auto modal = modals.rbegin(); modal != modals.rend(); ++modal) {
        QWidget* window = *modal;
        if (window == nullptr || !window->isVisible())
            continue;
        window->raise();
        window->activateWindow();
        return;
    }
}

ModalScope::ModalScope(bool disableOpener) : mImpl(std::make_unique<Impl>())
{
    ++sOpenScopes;
    Impl& impl = *mImpl;
    impl.opener = FindOpener();
    if (impl.opener == nullptr)
        return;
    // Noted before the opener is disabled: disabling takes its focus widget away.
    QWidget* focus = QApplication::focusWidget();
    impl.focus = focus != nullptr && focus->window() == impl.opener ? focus : impl.opener->focusWidget();
    if (disableOpener && impl.opener->isEnabled()) {
        impl.opener->setEnabled(false);
        impl.disabled = true;
    }
}

ModalScope::~ModalScope()
{
    GiveBack();
}

void ModalScope::SetWindow(QWidget* window)
{
    mImpl->window = window;
    ModalWindows().push_back(window);
}

QWidget* ModalScope::Opener() const
{
    return mImpl->opener;
}

bool ModalScope::DisabledOpener() const
{
    return mImpl->disabled;
}

void ModalScope::GiveBack()
{
    Impl& impl = *mImpl;
    if (std::exchange(impl.given, true))
        return;
    if (--sOpenScopes == 0)
        ResumeBetweenCommands();
    std::erase_if(ModalWindows(),
                  [&](const QPointer<QWidget>& w) { return w == nullptr || w == impl.window; });
    QWidget* opener = impl.opener;
    if (opener == nullptr)
        return;
    if (impl.disabled)
        opener->setEnabled(true);
    if (!opener->isVisible())
        return;
    if (QWidget* active = QApplication::activeWindow();
        active != nullptr && active != opener && active->isVisible() && active->isEnabled())
        return;
    // The widget that had the keys is the window's focus widget again before the window is
    // activated, so the toolkit gives them back to it, not to the window's first widget. A focus
    // widget the program set meanwhile (a window it activated) stays.
    QWidget* kept = opener->focusWidget();
    if ((kept == nullptr || !kept->isVisible()) && impl.focus != nullptr && impl.focus->window() == opener &&
        impl.focus->isVisible() && impl.focus->isEnabled())
        impl.focus->setFocus(Qt::OtherFocusReason);
    opener->raise();
    // A modal opened after the window given back and still shown stays above it, the newest
    // active: one opened over the same window while another showed would otherwise lie under it,
    // out of every tap's reach. The modals the window itself was opened over stay below it.
    const std::vector<QPointer<QWidget>>& modals = ModalWindows();
    auto newer = std::find(modals.begin(), modals.end(), opener);
    newer = newer == modals.end() ? modals.begin() : std::next(newer);
    QWidget* active = opener;
    for (; newer != modals.end(); ++newer)
        if (QWidget* w = *newer; w != nullptr && w != opener && w->isVisible()) {
            w->raise();
            active = w;
        }
    sLastActive = active;
    QApplication::setActiveWindow(active);
    // The window system's keyboard too: with no window manager nobody else gives it back.
    active->activateWindow();
}

} // namespace port::gui
