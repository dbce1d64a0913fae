/*
 * Builds a fixed-size window that stands for a handheld's screen, with a client area above a bar
 * of two flat keys, and passes what happens to a DeviceFrameHandler, which may be null. Close and
 * minimise requests meet in ReportMinimized, which refuses them while a dialog waits or else marks
 * one pending and posts RunPendingEnd. Minimize and Close also run that pending step before they
 * return; mEndPending lets only the first of the two runs reach the handler. A shared list of
 * living frames serves an application event filter that moves popups back inside a visible frame.
 */
#include "port/gui/DeviceFrame.h"

#include "port/gui/DialogWindow.h"
#include "port/gui/GuiApplication.h"
#include "port/gui/MouseTracking.h"
#include "port/gui/OffscreenImage.h"
#include "port/gui/QtText.h"
#include "port/sys/Beep.h"
#include "resources/DialogTemplates.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QHBoxLayout>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <vector>

namespace port::gui {

namespace {

// In pixels, taken off the bottom of the screen: a 240 by 320 screen leaves a client area of 240
// by 294.
constexpr int32_t kMenuBarHeight = 26;

// The frame's window: reports minimising, closing and activation to the frame.
class FrameWidget : public QWidget {
public:
    // The three callbacks are set at the end of the DeviceFrame constructor; until then they are
    // empty, so each event tests its own before calling it.
    std::function<void()> minimized;
    std::function<void()> activated;
    std::function<void()> resized;

protected:
    void changeEvent(QEvent* event) override
    {
        QWidget::changeEvent(event);
        // Both events come in both directions, on minimising and restoring, on gaining and losing
        // activation, so the window's present state is asked to tell which one happened.
        if (event->type() == QEvent::WindowStateChange && isMinimized() && minimized)
            minimized();
        else if (event->type() == QEvent::ActivationChange && isActiveWindow() && activated)
            activated();
    }
    void closeEvent(QCloseEvent* event) override
    {
        // Closing takes the minimise path: the program saves and ends, after this event.
        event->ignore();
        // The event was ignored, so the window stays open whatever the callback does; only the
        // owner of the frame ends it.
        if (minimized)
            minimized();
    }
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        if (resized)
            resized();
    }
};

// The device frames alive: a popup of a control (a drop-down list, a calendar) shown while one is,
// from a screen or from a dialog over it, is kept inside the device's screen, which the window
// system's screen around it is larger than.
std::vector<QWidget*>& Frames()
{
    // Plain pointers without ownership: the DeviceFrame constructor adds its window and the
    // destructor takes it out.
    static std::vector<QWidget*> frames;
    return frames;
}

// The device's screen: the frame's area on the window system's screen.
QRect DeviceArea(const QWidget* frame)
{
    return QRect(frame->mapToGlobal(QPoint(0, 0)), frame->size());
}

// The size is cut to the area first, so that the upper bound given to std::clamp is never below
// the lower one, which would be undefined. QRect::right() is left + width - 1, hence the + 1: in
// an area from 100 with width 240, right is 339, and a popup 200 wide may start from 100 to 140.
void KeepInside(QWidget* popup, const QRect& area)
{
    QRect r = popup->geometry();
    r.setWidth(std::min(r.width(), area.width()));
    r.setHeight(std::min(r.height(), area.height()));
    r.moveLeft(std::clamp(r.left(), area.left(), area.right() - r.width() + 1));
    r.moveTop(std::clamp(r.top(), area.top(), area.bottom() - r.height() + 1));
    if (r != popup->geometry())
        popup->setGeometry(r);
}

// Installed on the application, so it sees the events of every object; the cheap test of the event
// type comes first. It answers false in all cases, since the popup must still receive its own Show
// event.
class PopupKeeper : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show || !watched->isWidgetType())
            return false;
        auto* popup = static_cast<QWidget*>(watched);
        if (!popup->isWindow() || popup->windowType() != Qt::Popup || Frames().empty())
            return false;
        // The first visible frame in order of creation decides; with several shown, the later ones
        // are not looked at.
        for (QWidget* frame : Frames())
            if (frame->isVisible()) {
                KeepInside(popup, DeviceArea(frame));
                break;
            }
        return false;
    }
};

void KeepPopupsInsideDevices()
{
    // One filter serves all frames: without this test each new frame would install another and
    // every popup would be handled several times.
    static PopupKeeper* keeper = nullptr;
    if (keeper == nullptr) {
        keeper = new PopupKeeper;
        qApp->installEventFilter(keeper);
    }
}

} // namespace

bool ShownPopupRect(WindowRect& rect)
{
    const QWidget* popup = QApplication::activePopupWidget();
    if (popup == nullptr || !popup->isVisible())
        return false;
    const QRect r = popup->geometry();
    // Right and bottom are one past the last pixel: a popup at 10 with width 50 gives 60, where
    // QRect::right() would give 59. The rectangle is left untouched when the answer is false.
    rect = {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    return true;
}

void CloseShownPopup()
{
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
}

// Only the window is owned here; the client area and the two keys are its Qt descendants and are
// deleted with it.
struct DeviceFrame::Impl {
    std::unique_ptr<FrameWidget> window;
    QWidget* client = nullptr;
    QPushButton* left = nullptr;
    QPushButton* right = nullptr;
};

DeviceFrame::DeviceFrame(const std::string& title, int32_t screenWidth, int32_t screenHeight,
                         DeviceFrameHandler* handler)
    : mImpl(std::make_unique<Impl>()), mHandler(handler), mScreenWidth(screenWidth),
      mScreenHeight(screenHeight)
{
    // Comes before the first widget, since Qt cannot create a widget without its application
    // object.
    EnsureApplication();
    Impl& impl = *mImpl;
    impl.window = std::make_unique<FrameWidget>();
    FrameWidget* window = impl.window.get();
    window->setWindowTitle(ToQtText(title));
    window->setFixedSize(screenWidth, screenHeight);
    KeepPopupsInsideDevices();
    Frames().push_back(window);
    auto* column = new QVBoxLayout(window);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    impl.client = new QWidget(window);
    impl.client->setAutoFillBackground(true);
    // The stretch factor gives the client area all the height that the fixed bar does not take.
    column->addWidget(impl.client, 1);
    auto* bar = new QWidget(window);
    bar->setFixedHeight(kMenuBarHeight);
    bar->setAutoFillBackground(true);
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Window, QColor(0x31, 0x4A, 0x7B));
    palette.setColor(QPalette::ButtonText, Qt::white);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText,
                     QColor(0x8C, 0x9C, 0xBD)); // a greyed key shows
    bar->setPalette(palette);
    auto* keys = new QHBoxLayout(bar);
    keys->setContentsMargins(2, 2, 2, 2);
    impl.left = new QPushButton(bar);
    impl.right = new QPushButton(bar);
    for (QPushButton* key : {impl.left, impl.right}) {
        key->setFlat(true);
        // A tap on a key leaves the keyboard focus in the control being edited on the screen.
        key->setFocusPolicy(Qt::NoFocus);
        keys->addWidget(key);
    }
    column->addWidget(bar);
    QObject::connect(impl.left, &QPushButton::clicked, window, [this] { PressLeftKey(); });
    QObject::connect(impl.right, &QPushButton::clicked, window, [this] { OpenRightMenu(); });
    window->minimized = [this] { ReportMinimized(); };
    window->activated = [this] {
        if (mHandler)
            mHandler->Activated();
    };
    window->resized = [this] {
        if (mHandler)
            mHandler->Resized(ClientWidth(), ClientHeight());
    };
    // Lays the window out at once, so the client area has its size before the frame is first
    // shown.
    column->activate();
}

DeviceFrame::~DeviceFrame()
{
    // Runs before mImpl is destroyed, so the popup filter never meets a deleted window in the
    // list.
    std::erase(Frames(), mImpl->window.get());
}

std::string DeviceFrame::GetTitle() const
{
    return FromQtText(mImpl->window->windowTitle());
}

int32_t DeviceFrame::ClientWidth() const
{
    return mScreenWidth;
}

int32_t DeviceFrame::ClientHeight() const
{
    return mScreenHeight - kMenuBarHeight;
}

void DeviceFrame::SetLeftKey(int32_t command, const std::string& text, bool enabled)
{
    mLeftCommand = command;
    mImpl->left->setText(ToQtText(text));
    mImpl->left->setEnabled(enabled);
}

std::string DeviceFrame::LeftKeyText() const
{
    return FromQtText(mImpl->left->text());
}

bool DeviceFrame::LeftKeyEnabled() const
{
    return mImpl->left->isEnabled();
}

void DeviceFrame::SetRightKey(const std::string& text, PopupMenu* menu)
{
    mImpl->right->setText(ToQtText(text));
    // Only the pointer is kept: the menu must live as long as the key can open it. With null the
    // key does nothing.
    mMenu = menu;
}

std::string DeviceFrame::RightKeyText() const
{
    return FromQtText(mImpl->right->text());
}

void DeviceFrame::PressLeftKey()
{
    // The button ignores clicks when disabled, but this method is also called directly, so the
    // state is tested here too.
    if (mImpl->left->isEnabled() && mHandler)
        mHandler->Command(mLeftCommand);
}

void DeviceFrame::OpenRightMenu()
{
    if (!mMenu || !mHandler)
        return;
    mHandler->UpdateMenu(*mMenu);
    // The menu opens upward from the key, inside the device's screen: below the soft-key bar
    // there is no more screen.
    const QPoint key = mImpl->right->mapToGlobal(QPoint(0, 0));
    const QPoint screen = mImpl->window->mapToGlobal(QPoint(0, 0));
    const int32_t command = mMenu->TrackUpward(key.x(), key.y(), screen.x(), screen.y(),
                                               screen.x() + mScreenWidth, screen.y() + mScreenHeight);
    // Zero means that no command was chosen, so no menu entry can use 0 as its command.
    if (command != 0)
        mHandler->Command(command);
}

void DeviceFrame::TapRightKey()
{
    QPushButton* key = mImpl->right;
    const QPoint centre = key->rect().center();
    const QPoint global = key->mapToGlobal(centre);
    QMouseEvent press(QEvent::MouseButtonPress, centre, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    SendMouseEvent(key, press);
    // The second button argument is the state after the event: none is held once the left one is
    // up.
    QMouseEvent release(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    SendMouseEvent(key, release);
}

void DeviceFrame::Minimize()
{
    // A hidden frame has nothing to minimise, and one held by a dialog must not be; both go
    // straight to the report, which handles or refuses the request.
    if (!mImpl->window->isVisible() || DialogWindow::NewestWaiting() != nullptr) {
        ReportMinimized();
        RunPendingEnd();
        return;
    }
    // The count shows whether showMinimized already led to a report through changeEvent. If it is
    // unchanged, the report is made by hand, so the handler hears of the request either way.
    const int32_t reports = mMinimizeReports;
    mImpl->window->showMinimized(); // its state change reports it
    if (mMinimizeReports == reports)
        ReportMinimized(); // a platform without minimised windows
    // The task posted by the report will find nothing pending and return.
    RunPendingEnd();
}

void DeviceFrame::Close()
{
    // A window manager's close reaches the top-level window, which asks the widget.
    QCloseEvent close;
    // The native window exists only once Qt has created it; before that the event goes to the
    // widget directly, and closeEvent runs all the same.
    QObject* target = mImpl->window->windowHandle();
    QCoreApplication::sendEvent(target != nullptr ? target : mImpl->window.get(), &close);
    RunPendingEnd();
}

void DeviceFrame::ReportMinimized()
{
    // Counted before any return, refusals included, because Minimize compares this number.
    ++mMinimizeReports;
    if (DialogWindow::NewestWaiting() != nullptr) {
        RefuseForDialog();
        return;
    }
    // Requests that arrive while one is pending merge into it, so the handler is called once for
    // them.
    if (mHandler == nullptr || mEndPending)
        return;
    mEndPending = true;
    // The frame may be gone when the task runs: mLife dies with it, and the weak pointer is tested
    // before the captured frame is touched.
    PostTask([this, life = std::weak_ptr<int>(mLife)] {
        if (!life.expired())
            RunPendingEnd();
    });
}

void DeviceFrame::RunPendingEnd()
{
    if (!mEndPending)
        return;
    // Cleared before the handler runs, so a request made from inside the handler is queued as a
    // new one.
    mEndPending = false;
    // Asked again, since a dialog may have opened between the report and this step.
    if (DialogWindow::NewestWaiting() != nullptr)
        RefuseForDialog();
    else if (mHandler)
        mHandler->Minimized();
}

void DeviceFrame::RefuseForDialog()
{
    // The frame comes back first and the dialog is raised after it, so that the dialog ends in
    // front.
    Restore();
    if (DialogWindow* waiting = DialogWindow::NewestWaiting())
        waiting->BringToFront();
    port::Beep();
}

void DeviceFrame::Activate()
{
    if (mHandler)
        mHandler->Activated();
}

// A 240 by 320 screen becomes 320 by 240, and its client area goes from 240 by 294 to 320 by 214.
// The layout is brought up to date before the handler is told. The window's own resize event may
// report the same size as well, so Resized has to bear being called twice.
void DeviceFrame::Turn()
{
    std::swap(mScreenWidth, mScreenHeight);
    mImpl->window->setFixedSize(mScreenWidth, mScreenHeight);
    mImpl->window->layout()->activate();
    if (mHandler)
        mHandler->Resized(ClientWidth(), ClientHeight());
}

void DeviceFrame::Show()
{
    mImpl->window->show();
}

void DeviceFrame::Restore()
{
    // Asked while the window system minimises the frame (inside its state change), the state
    // would be minimised again after: the frame is shown again once that is done as well.
    QWidget* window = mImpl->window.get();
    if (window->isMinimized())
        window->showNormal();

    // The window is the timer's context, so this second look is dropped if the frame is deleted
    // first.
    QTimer::singleShot(0, window, [window] {
        if (window->isMinimized())
            window->showNormal();
    });
}

void DeviceFrame::BringToFront()
{
    Restore();
    mImpl->window->show();
    mImpl->window->raise();
    mImpl->window->activateWindow();
}

bool DeviceFrame::IsVisible() const
{
    // Shown on the screen: a window the window system no longer holds is not, whatever the widget
    // believes.
    const QWidget* window = mImpl->window.get();
    const QWindow* handle = window->windowHandle();
    // Without a native window yet, the widget's word is taken; with one, its platform window must
    // still exist.
    return window->isVisible() && (handle == nullptr || handle->handle() != nullptr);
}

WindowRect DeviceFrame::GetDeviceArea() const
{
    const QRect area = DeviceArea(mImpl->window.get());
    return {area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
}

WindowRect DeviceFrame::GetScreenRect() const
{
    // Includes the title bar and borders the window system adds, which GetDeviceArea leaves out.
    const QRect frame = mImpl->window->frameGeometry();
    return {frame.left(), frame.top(), frame.left() + frame.width(), frame.top() + frame.height()};
}

void DeviceFrame::MoveTo(int32_t left, int32_t top)
{
    // For a top-level window, move also counts from the outer border, in the same terms as
    // GetScreenRect.
    mImpl->window->move(left, top);
}

std::unique_ptr<DialogWindow> DeviceFrame::CreateScreen(const DialogTemplate& screenTemplate)
{
    return DialogWindow::CreateChild(screenTemplate, mImpl->client);
}

void DeviceFrame::PlaceScreen(DialogWindow& screen, int32_t width, int32_t height)
{
    screen.GetWidget()->setGeometry(0, 0, width, height);
}

bool DeviceFrame::Render(OffscreenImage& image) const
{
    QWidget* window = mImpl->window.get();
    if (!image.Create(window->width(), window->height()))
        return false;
    // A frame that was never shown has not been styled or laid out yet; both are done here so that
    // it paints as it would on the screen.
    window->ensurePolished();
    mImpl->window->layout()->activate();
    QPainter painter(image.Native());
    window->render(&painter);
    return true;
}

QWidget* DeviceFrame::Widget() const
{
    return mImpl->window.get();
}

void RelayoutDialog(DialogWindow& dialog, const DialogTemplate& layout)
{
    for (const DialogControlTemplate& entry : layout.controls) {
        // Entries with an id of 0 or less cannot be looked up, and a layout may name controls this
        // dialog lacks. Controls the layout does not name keep their place.
        if (entry.id <= 0 || !dialog.HasControl(entry.id))
            continue;
        const int32_t left = DialogUnitsToPixelsX(entry.x);
        const int32_t top = DialogUnitsToPixelsY(entry.y);
        // Width and height are converted by themselves and added to the corner, so controls of
        // equal template size get equal pixel sizes wherever they stand.
        dialog.SetControlRect(entry.id, {left, top, left + DialogUnitsToPixelsX(entry.cx),
                                         top + DialogUnitsToPixelsY(entry.cy)});
    }
}

} // namespace port::gui

namespace port::gui {

bool SaveImagePng(const OffscreenImage& image, const std::string& systemPath)
{
    // The null test comes first, so an empty image fails without being written. The path is read
    // as UTF-8, unlike the window texts, which go through ToQtText.
    return !image.IsNull() && image.Native()->save(QString::fromStdString(systemPath), "PNG");
}

} // namespace port::gui
