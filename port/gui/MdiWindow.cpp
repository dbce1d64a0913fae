#include "port/gui/MdiWindow.h"

#include "port/gui/DeferredClose.h"
#include "port/gui/GuiApplication.h"
#include "port/gui/MouseTracking.h"
#include "port/gui/QtText.h"
#include "port/gui/ViewWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QStyle>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace port::gui {

// Keeps the frame's active child in step with its keys when the frame is activated again (a
// modal closed, a click on it, another top-level window gone): the child that holds the frame's
// focus widget becomes the active one (the one a modal gave the keys back to, the one a person
// clicked, the one the program activated meanwhile); with no focus widget the child active before
// keeps the activation and takes the keys, never the first-made child the toolkit would focus.
// It acts at once, before the toolkit hands the keys out, so no other child is activated on the
// way. A child the program activated while a modal disabled the frame comes first. A closed
// child hands the activation to the one active before it (the area's history).
class MdiFrame::Activation : public QObject {
public:
    explicit Activation(MdiFrame& frame) : mFrame(frame) { frame.mWindow->installEventFilter(this); }

    // The program activates a child: while a modal disables the frame the toolkit refuses it, so
    // the child takes the activation when the frame is activated again.
    void Activate(QMdiSubWindow* window)
    {
        mFrame.mArea->setActiveSubWindow(window);
        mWanted = mFrame.mArea->activeSubWindow() == window ? nullptr : window;
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == mFrame.mWindow.get() && event->type() == QEvent::WindowActivate)
            Settle();
        return QObject::eventFilter(watched, event);
    }

private:
    void Settle()
    {
        QMdiArea* area = mFrame.mArea;
        QWidget* focus = mFrame.mWindow->focusWidget();
        QMdiSubWindow* holder = std::exchange(mWanted, nullptr);
        if (holder == nullptr || holder->isHidden() || holder->mdiArea() != area)
            holder = HolderOf(focus);
        if (holder == nullptr && focus != nullptr && focus->isVisible())
            return; // the keys are outside the children (a toolbar field)
        if (holder == nullptr)
            holder = area->currentSubWindow();
        if (holder == nullptr || holder->isHidden())
            return;
        if (area->activeSubWindow() != holder)
            area->setActiveSubWindow(holder);
        if (mFrame.mWindow->focusWidget() == nullptr)
            holder->setFocus(Qt::ActiveWindowFocusReason);
    }

    QMdiSubWindow* HolderOf(QWidget* widget) const
    {
        for (; widget != nullptr && widget != mFrame.mWindow.get(); widget = widget->parentWidget())
            if (auto* sub = qobject_cast<QMdiSubWindow*>(widget);
                sub != nullptr && sub->mdiArea() == mFrame.mArea)
                return sub->isHidden() ? nullptr : sub;
        return nullptr;
    }

    MdiFrame& mFrame;
    QPointer<QMdiSubWindow> mWanted;
};

MdiFrame::MdiFrame(int32_t width, int32_t height)
{
    EnsureApplication();
    mWindow = std::make_unique<QMainWindow>();
    mArea = new QMdiArea(mWindow.get());
    mArea->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    mWindow->setCentralWidget(mArea);
    mWindow->resize(width, height);
    mActivation = std::make_unique<Activation>(*this);
    QObject::connect(mArea, &QMdiArea::subWindowActivated, mActivation.get(),
                     [this](QMdiSubWindow* window) { ActiveChildChanged(window); });
}

MdiFrame::~MdiFrame()
{
    mWindow->removeEventFilter(mActivation.get());
}

void MdiFrame::Show()
{
    mWindow->show();
}

int32_t MdiFrame::ClientWidth() const
{
    return mArea->width();
}

int32_t MdiFrame::ClientHeight() const
{
    return mArea->height();
}

int32_t MdiFrame::MenuBarBottomOnScreen() const
{
    return mWindow->mapToGlobal(mWindow->menuBar()->geometry().bottomLeft()).y();
}

void MdiFrame::PostCloseBox()
{
    QMetaObject::invokeMethod(
        qApp,
        [window = QPointer<QMainWindow>(mWindow.get())] {
            if (window && window->windowHandle())
                window->windowHandle()->close();
        },
        Qt::QueuedConnection);
}

// Turns the sub-window's close, activation and the content's unused keys into the handler's.
class MdiChildWindow::Events : public QObject, public WindowHandler {
public:
    explicit Events(MdiChildWindow& owner) : mOwner(owner) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Close) {
            event->ignore();
            // Asked while a long task runs (between a print's pages): carried out when it ends.
            if (IsLongTaskRunning()) {
                CloseAfterLongTask(mOwner.mSubWindow, [owner = &mOwner] { owner->RequestClose(); });
                return true;
            }
            if (mOwner.mHandler)
                mOwner.mHandler->CloseRequested();
            return true;
        }
        if (event->type() == QEvent::MouseButtonPress)
            HoverAtPress(watched, static_cast<QMouseEvent*>(event));
        const bool moved = event->type() == QEvent::Move || event->type() == QEvent::Resize;
        // The title bar's maximise and restore buttons as the program's own.
        if (event->type() == QEvent::WindowStateChange && !mOwner.mSubWindow->isMinimized())
            mOwner.mMaximized = mOwner.mSubWindow->isMaximized();
        // Restored (its button, the menu bar's, the area's), a window lies at its normal place,
        // also one that was given it while maximised.
        if (event->type() == QEvent::WindowStateChange && !mOwner.mSubWindow->isMaximized() &&
            !mOwner.mSubWindow->isMinimized() &&
            (static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowMaximized))
            QMetaObject::invokeMethod(
                this,
                [this, normal = mOwner.mNormal] {
                    if (mOwnerGone)
                        return;
                    mOwner.mNormal = normal;
                    mOwner.ApplyNormalRect();
                },
                Qt::QueuedConnection);
        // The area maximises the window it activates while another is maximised: a window of
        // one size goes back to its place once the activation is done.
        if (event->type() == QEvent::WindowStateChange && mOwner.mFixed && mOwner.mSubWindow->isMaximized())
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (!mOwnerGone)
                        mOwner.SetMaximized(false);
                },
                Qt::QueuedConnection);
        // A person's moves and resizes of a normal window become its normal rectangle.
        if (moved && !mOwner.mMaximized && !mOwner.mSubWindow->isMaximized() &&
            !mOwner.mSubWindow->isMinimized()) {
            const QRect g = mOwner.mSubWindow->geometry();
            mOwner.mNormal = {g.x(), g.y(), g.x() + g.width(), g.y() + g.height()};
        }
        // The handler hears once the window stays put: a drag moves it at every mouse step.
        if ((moved || event->type() == QEvent::WindowStateChange) && mOwner.mSubWindow->isVisible())
            mOwner.mPlacementSettle.Start(kPlacementSettleDelay, [owner = &mOwner] {
                owner->mPlacementSettle.Stop();
                if (owner->mHandler)
                    owner->mHandler->PlacementSettled();
            });
        return QObject::eventFilter(watched, event);
    }

    void KeyDown(uint8_t key, int32_t keyData) override
    {
        if (mOwner.mHandler)
            mOwner.mHandler->KeyDown(key, keyData);
    }

    void Char(uint8_t character, int32_t keyData) override
    {
        if (mOwner.mHandler)
            mOwner.mHandler->Char(character, keyData);
    }

    void Resized(int32_t width, int32_t height) override
    {
        if (mOwner.mHandler)
            mOwner.mHandler->ContentResized(width, height);
    }

    void SetActive(bool active)
    {
        if (mOwner.mActive == active)
            return;
        mOwner.mActive = active;
        if (mOwner.mHandler)
            mOwner.mHandler->ActiveChanged(active);
    }

private:
    // The title bar's buttons act on the button the mouse last moved over: a press where the
    // window above lay (closed since, the mouse not moved) reaches this window with no move
    // before it, so it is told as a move first and the button under it takes the press.
    static void HoverAtPress(QObject* watched, const QMouseEvent* press)
    {
        if (press->button() != Qt::LeftButton || press->buttons() != Qt::LeftButton)
            return;
        QMouseEvent move(QEvent::MouseMove, press->position(), press->scenePosition(),
                         press->globalPosition(), Qt::NoButton, Qt::NoButton, press->modifiers());
        QCoreApplication::sendEvent(watched, &move);
    }

public:
    // The window is gone: what was asked for it from the loop is dropped.
    void OwnerGone() { mOwnerGone = true; }

private:
    MdiChildWindow& mOwner;
    bool mOwnerGone = false;
};

void MdiFrame::ActivateLastVisible(QMdiSubWindow* leaving)
{
    QMdiSubWindow* next = nullptr;
    for (QMdiSubWindow* window : mArea->subWindowList(QMdiArea::ActivationHistoryOrder))
        if (window != leaving && !window->isHidden())
            next = window;
    if (next != nullptr)
        mActivation->Activate(next);
    else
        mArea->setActiveSubWindow(nullptr);
}

void MdiFrame::MaximiseActiveChild()
{
    QMdiSubWindow* active = mArea->activeSubWindow();
    for (MdiChildWindow* child : mChildren)
        if (child->mSubWindow == active && !active->isHidden() && !child->mFixed && !active->isMaximized())
            child->SetMaximized(true);
}

void MdiFrame::ActiveChildChanged(QMdiSubWindow* window)
{
    // A handler may close a child: each is looked for again before it is told.
    const std::vector<MdiChildWindow*> children = mChildren;
    const auto tell = [this](MdiChildWindow* child, bool active) {
        if (std::find(mChildren.begin(), mChildren.end(), child) != mChildren.end())
            child->mEvents->SetActive(active);
    };
    for (MdiChildWindow* child : children)
        if (child->mSubWindow != window)
            tell(child, false);
    for (MdiChildWindow* child : children)
        if (child->mSubWindow == window)
            tell(child, true);
}

MdiChildWindow::MdiChildWindow(MdiFrame& frame, MdiChildHandler* handler)
    : mFrame(frame), mHandler(handler), mEvents(std::make_unique<Events>(*this))
{
    mContent = std::make_unique<ViewWindow>(nullptr, DeviceRect{0, 0, 400, 300}, mEvents.get());
    mSubWindow = frame.Area()->addSubWindow(mContent->Widget());
    mSubWindow->setAttribute(Qt::WA_DeleteOnClose, false);
    // The window's keys are its menu's accelerators alone: the toolkit's window menu keeps its
    // items but loses their keys (its "Close" would take Ctrl+W a second time).
    if (QMenu* system = mSubWindow->systemMenu())
        for (QAction* action : system->actions())
            action->setShortcuts({});
    mSubWindow->installEventFilter(mEvents.get());
    mNormal = {0, 0, 400, 300};
    frame.mChildren.push_back(this);
}

MdiChildWindow::~MdiChildWindow()
{
    mHandler = nullptr;
    mContent->SetHandler(nullptr);
    mSubWindow->removeEventFilter(mEvents.get());
    std::erase(mFrame.mChildren, this);
    QMdiArea* area = mFrame.Area();
    const bool wasActive = area->activeSubWindow() == mSubWindow;
    const bool wasMaximised = mSubWindow->isMaximized() && !mSubWindow->isHidden();
    area->removeSubWindow(mSubWindow);
    // The toolkit may hand the activation to a hidden child, or to none.
    if (wasActive && (area->activeSubWindow() == nullptr || area->activeSubWindow()->isHidden()))
        mFrame.ActivateLastVisible(mSubWindow);
    // The area stays maximised, as it was: the window under the one closed comes up maximised.
    if (wasActive && wasMaximised)
        mFrame.MaximiseActiveChild();
    // A close request may end here while the sub-window's event is still being handled.
    DeleteAfterEvent(mSubWindow);
    mEvents->OwnerGone();
    DeleteAfterEvent(mEvents.release());
}

void MdiChildWindow::SetTitle(const std::string& title)
{
    mSubWindow->setWindowTitle(ToQtText(title));
}

std::string MdiChildWindow::GetTitle() const
{
    return FromQtText(mSubWindow->windowTitle());
}

void MdiChildWindow::Show()
{
    mSubWindow->show();
}

void MdiChildWindow::Hide()
{
    QMdiArea* area = mFrame.Area();
    const bool wasActive = area->activeSubWindow() == mSubWindow;
    const bool wasMaximised = mSubWindow->isMaximized() && !mSubWindow->isHidden();
    mSubWindow->hide();
    // The toolkit keeps a hidden child active: the activation goes back as a close gives it.
    if (wasActive)
        mFrame.ActivateLastVisible(mSubWindow);
    if (wasActive && wasMaximised)
        mFrame.MaximiseActiveChild();
    if (area->activeSubWindow() != mSubWindow)
        mEvents->SetActive(false);
}

bool MdiChildWindow::IsVisible() const
{
    return !mSubWindow->isHidden();
}

void MdiChildWindow::SetMaximized(bool maximized)
{
    if (mFixed)
        maximized = false;
    // A window being opened that the area already shows maximised (shown while another was, as
    // a preview shows itself before it takes its place) stays so: its normal place is kept for
    // the restore, and the area keeps its maximised windows.
    if (!maximized && mOpening && !mSubWindow->isHidden() && mSubWindow->isMaximized()) {
        mMaximized = true;
        return;
    }
    // Maximised by the program itself, its later restore is the program's too.
    if (maximized)
        mOpening = false;
    mMaximized = maximized;
    const DeviceRect normal = mNormal;
    const bool placedOnly = !maximized && mSubWindow->isHidden() &&
                            (mSubWindow->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)) == 0;
    // A window not shown yet is only placed: shown while another is maximised, the area
    // maximises it too, and its restore brings it back here.
    if (maximized)
        mSubWindow->showMaximized();
    else if (!placedOnly)
        mSubWindow->showNormal();
    // The toolkit's restore moves the window to where it lay before: the normal rectangle stays.
    if (!maximized)
        mNormal = normal;
    ApplyNormalRect();
}

bool MdiChildWindow::IsMaximized() const
{
    return mMaximized;
}

DeviceRect MdiChildWindow::GetNormalRect() const
{
    return mNormal;
}

void MdiChildWindow::SetNormalRect(const DeviceRect& rect)
{
    mNormal = rect;
    if (mFixed) {
        const QSize size = mSubWindow->size();
        mNormal.right = mNormal.left + size.width();
        mNormal.bottom = mNormal.top + size.height();
    }
    ApplyNormalRect();
}

void MdiChildWindow::ApplyNormalRect()
{
    // A window the area holds maximised keeps the whole area: a rectangle given to it would
    // leave it short of the area and without its title bar.
    if (!mMaximized && !mSubWindow->isMaximized())
        mSubWindow->setGeometry(mNormal.left, mNormal.top, mNormal.Width(), mNormal.Height());
}

void MdiChildWindow::CentreInFrame()
{
    const int32_t width = mNormal.Width(), height = mNormal.Height();
    const int32_t left = (mFrame.ClientWidth() - width) / 2, top = (mFrame.ClientHeight() - height) / 2;
    SetNormalRect({left, top, left + width, top + height});
}

void MdiChildWindow::SetMinimumSize(int32_t width, int32_t height)
{
    mSubWindow->setMinimumSize(width, height);
}

void MdiChildWindow::SetStaysOnTop(bool onTop)
{
    const bool visible = mSubWindow->isVisible();
    mSubWindow->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    // Changing the flags hides the window; it comes back as it was.
    if (visible)
        mSubWindow->show();
}

bool MdiChildWindow::StaysOnTop() const
{
    return mSubWindow->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

void MdiChildWindow::SetFixedSize(int32_t width, int32_t height)
{
    mFixed = true;
    mSubWindow->setWindowFlags(mSubWindow->windowFlags() & ~Qt::WindowMaximizeButtonHint);
    mSubWindow->setFixedSize(width, height);
    mNormal.right = mNormal.left + width;
    mNormal.bottom = mNormal.top + height;
}

void MdiChildWindow::Activate()
{
    mSubWindow->show();
    mFrame.mActivation->Activate(mSubWindow);
    mOpening = false;
    // Told even while a modal keeps the toolkit from activating it: the others first.
    mFrame.ActiveChildChanged(mSubWindow);
}

bool MdiChildWindow::IsActive() const
{
    return mActive;
}

void MdiChildWindow::RequestClose()
{
    if (mHandler)
        mHandler->CloseRequested();
}

void MdiChildWindow::PostCloseBox()
{
    QMetaObject::invokeMethod(
        qApp,
        [window = QPointer<QMdiSubWindow>(mSubWindow)] {
            if (window)
                window->close();
        },
        Qt::QueuedConnection);
}

void MdiChildWindow::DragTitleBar(int32_t dx, int32_t dy)
{
    const int32_t title = mSubWindow->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, mSubWindow);
    DragFrom(mSubWindow->width() / 2, std::max(title / 2, 4), dx, dy);
}

void MdiChildWindow::DragLowerRightCorner(int32_t dx, int32_t dy)
{
    DragFrom(mSubWindow->width() - 2, mSubWindow->height() - 2, dx, dy);
}

void MdiChildWindow::DragFrom(int32_t x, int32_t y, int32_t dx, int32_t dy)
{
    // Each event's point is where the mouse is over the window as the drag has left it so far.
    const QPoint grip = mSubWindow->mapToParent(QPoint(x, y));
    const auto send = [this](QEvent::Type type, const QPoint& inParent, Qt::MouseButtons buttons) {
        const QPoint at = inParent - mSubWindow->pos();
        QMouseEvent event(type, QPointF(at), QPointF(mSubWindow->mapToGlobal(at)), Qt::LeftButton, buttons,
                          Qt::NoModifier);
        SendMouseEvent(mSubWindow, event);
    };
    send(QEvent::MouseMove, grip, Qt::NoButton);
    send(QEvent::MouseButtonPress, grip, Qt::LeftButton);
    constexpr int kSteps = 4;
    for (int step = 1; step <= kSteps; ++step)
        send(QEvent::MouseMove, grip + QPoint(dx * step / kSteps, dy * step / kSteps), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, grip + QPoint(dx, dy), Qt::NoButton);
}

} // namespace port::gui
