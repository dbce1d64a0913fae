#include "port/gui/MdiWindow.h"

#include "port/gui/DeferredClose.h"
#include "port/gui/GuiApplication.h"
#include "port/gui/QtText.h"
#include "port/gui/ViewWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>

namespace port::gui {

// Gives the activation back: a closed window hands it to the one active before it (the
// area's activation history), and the frame, active again after a dialog or another top-level
// window closed, to the child that had it when the frame lost it (or that the program activated
// meanwhile), not to the one the toolkit would pick.
class MdiFrame::Activation : public QObject {
public:
    explicit Activation(MdiFrame& frame) : mFrame(frame)
    {
        connect(frame.mArea, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* window) {
            if (window != nullptr && !mSettling && mFrame.mWindow->isActiveWindow())
                mWanted = window;
        });
        frame.mWindow->installEventFilter(this);
    }

    // The program activates a child: it keeps the activation whatever the frame's state.
    void Want(QMdiSubWindow* window) { mWanted = window; }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != mFrame.mWindow.get())
            return QObject::eventFilter(watched, event);
        // While a give-back waits (a dialog closed and the next opened at once), the child the
        // toolkit picked in between is not the one to give back.
        if (event->type() == QEvent::WindowDeactivate && !mSettling &&
            mFrame.mArea->activeSubWindow() != nullptr)
            mWanted = mFrame.mArea->activeSubWindow();
        if (event->type() == QEvent::WindowActivate) {
            // The area settles its own activation first; then the wanted child takes it back.
            mSettling = true;
            QPointer<Activation> self(this);
            PostTask([self] {
                if (self)
                    self->GiveBack();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void GiveBack()
    {
        // Not active (another dialog opened meanwhile): its closing gives it back.
        if (!mFrame.mWindow->isActiveWindow())
            return;
        mSettling = false;
        QMdiArea* area = mFrame.mArea;
        if (mWanted == nullptr || mWanted->isHidden() || mWanted->mdiArea() != area ||
            area->activeSubWindow() == mWanted)
            return;
        area->setActiveSubWindow(mWanted);
    }

    MdiFrame& mFrame;
    QPointer<QMdiSubWindow> mWanted;
    bool mSettling = false;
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

// Turns the sub-window's close, activation and the content's unused keys into the handler's.
class MdiChildWindow::Events : public QObject, public WindowHandler {
public:
    explicit Events(MdiChildWindow& owner) : mOwner(owner) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Close) {
            event->ignore();
            if (mOwner.mHandler)
                mOwner.mHandler->CloseRequested();
            return true;
        }
        // A person's moves and resizes of a normal window become its normal rectangle.
        if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) && !mOwner.mMaximized &&
            !mOwner.mSubWindow->isMaximized() && !mOwner.mSubWindow->isMinimized()) {
            const QRect g = mOwner.mSubWindow->geometry();
            mOwner.mNormal = {g.x(), g.y(), g.x() + g.width(), g.y() + g.height()};
        }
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
    MdiChildWindow& mOwner;
};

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
    QObject::connect(frame.Area(), &QMdiArea::subWindowActivated, mEvents.get(),
                     [this](QMdiSubWindow* window) { mEvents->SetActive(window == mSubWindow); });
}

MdiChildWindow::~MdiChildWindow()
{
    mHandler = nullptr;
    mContent->SetHandler(nullptr);
    mSubWindow->removeEventFilter(mEvents.get());
    QObject::disconnect(mFrame.Area(), nullptr, mEvents.get(), nullptr);
    mFrame.Area()->removeSubWindow(mSubWindow);
    // A close request may end here while the sub-window's event is still being handled.
    DeleteAfterEvent(mSubWindow);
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
    mSubWindow->hide();
}

bool MdiChildWindow::IsVisible() const
{
    return !mSubWindow->isHidden();
}

void MdiChildWindow::SetMaximized(bool maximized)
{
    if (mFixed)
        maximized = false;
    mMaximized = maximized;
    if (maximized)
        mSubWindow->showMaximized();
    else
        mSubWindow->showNormal();
    if (!maximized)
        mSubWindow->setGeometry(mNormal.left, mNormal.top, mNormal.Width(), mNormal.Height());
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
    if (!mMaximized)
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
    mFrame.mActivation->Want(mSubWindow);
    mFrame.Area()->setActiveSubWindow(mSubWindow);
    mEvents->SetActive(true);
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

} // namespace port::gui
