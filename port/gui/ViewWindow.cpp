/*
 * Gives a WindowHandler a Qt widget to live in, with a retained image of its client area and
 * optional scroll bars. Qt events reach ViewWidget, pass PassEventDoor and go to the handler for
 * as long as the ViewWindow exists; the widget itself may live a little longer. Invalidate and
 * InvalidateArea only mark what is stale; the next paint event has PaintNow refresh the image
 * through the handler and then copies it to the screen. The Send functions build Qt events and
 * deliver them to the widget, so simulated input takes the same path as real input.
 */
#include "port/gui/ViewWindow.h"

#include "port/gui/DeferredClose.h"
#include "port/gui/GuiApplication.h"
#include "port/gui/MouseTracking.h"
#include "port/gui/OffscreenImage.h"
#include "port/gui/PainterContext.h"
#include "port/gui/QtText.h"
#include "port/gui/VirtualKeys.h"

#include <QApplication>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QUrl>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>
#include <optional>

#include <utility>

namespace port::gui {

namespace {

// The thickness of a shown bar. ClientWidth and ClientHeight subtract it and LayoutScrollBars
// places the bars by it, so the two must agree.
constexpr int32_t kScrollBarSize = 16;

// Bit 4 is Shift and bit 8 is Control, so 12 means both. Other bits are dropped.
Qt::KeyboardModifiers ToQtModifiers(uint16_t modifiers)
{
    Qt::KeyboardModifiers qt;
    if (modifiers & 4)
        qt |= Qt::ShiftModifier;
    if (modifiers & 8)
        qt |= Qt::ControlModifier;
    return qt;
}

// The reverse of ToQtModifiers; Alt and the other Qt modifiers have no bit and are lost.
uint16_t FromQtModifiers(Qt::KeyboardModifiers qt)
{
    uint16_t modifiers = 0;
    if (qt & Qt::ShiftModifier)
        modifiers |= 4;
    if (qt & Qt::ControlModifier)
        modifiers |= 8;
    return modifiers;
}

// Whatever is not the right button counts as the left, the middle button included.
int32_t ButtonOf(Qt::MouseButton button)
{
    return button == Qt::RightButton ? kMouseRight : kMouseLeft;
}

// Drawing outside a paint: the widget shows the result when the device goes.
class ClientPainterContext : public PainterContext {
public:
    ClientPainterContext(OffscreenImage& image, QWidget* widget) : PainterContext(image), mWidget(widget) {}
    // The drawing went into the retained image, and update() schedules a paint event that copies
    // it to the screen. The window is not marked invalid, so this alone does not make the handler
    // paint over it. The widget must outlive the context.
    ~ClientPainterContext() override { mWidget->update(); }

private:
    QWidget* mWidget;
};

// A window's scroll bar, made when it is first shown (most windows never show theirs).
QScrollBar* MakeScrollBar(ViewWindow* window, bool horizontal)
{
    // The bar is a child of the window's widget, so Qt deletes it together with that widget.
    auto* bar = new QScrollBar(horizontal ? Qt::Horizontal : Qt::Vertical, window->Widget());
    bar->hide();
    // Beneath the window's child views, as a bar made with the window was.
    bar->lower();
    // This signal reports what the person does, not values the program sets. At this point
    // sliderPosition() already holds the new place while value() still has the old one, hence the
    // former is passed. The lambda keeps a plain pointer to the window, which is why ~ViewWindow
    // disconnects the bar.
    QObject::connect(bar, &QAbstractSlider::actionTriggered, bar, [window, horizontal, bar](int action) {
        // Stays -1 for an action without a code, and then the handler is not called. A horizontal
        // bar uses the same codes, line up being a step to the left.
        int32_t code = -1;
        switch (action) {
        case QAbstractSlider::SliderSingleStepSub:
            code = kScrollLineUp;
            break;
        case QAbstractSlider::SliderSingleStepAdd:
            code = kScrollLineDown;
            break;
        case QAbstractSlider::SliderPageStepSub:
            code = kScrollPageUp;
            break;
        case QAbstractSlider::SliderPageStepAdd:
            code = kScrollPageDown;
            break;
        case QAbstractSlider::SliderToMinimum:
            code = kScrollTop;
            break;
        case QAbstractSlider::SliderToMaximum:
            code = kScrollBottom;
            break;
        case QAbstractSlider::SliderMove:
            code = kScrollThumbTrack;
            break;
        default:
            break;
        }
        if (WindowHandler* handler = window->GetHandler(); code >= 0 && handler != nullptr)
            PassEventDoor([&] { handler->ScrollAction(horizontal, code, bar->sliderPosition()); });
    });
    return bar;
}

} // namespace

// The Qt side of a ViewWindow. It reaches the handler through Handler(), which gives null once the
// window has detached itself, so an event that arrives late does nothing.
class ViewWidget : public QWidget {
public:
    ViewWidget(ViewWindow& owner, QWidget* parent) : QWidget(parent), mOwner(&owner)
    {
        // Qt is told not to clear the background before a paint, since paintEvent lays the
        // retained image over the client area; clearing first could flicker.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFocusPolicy(Qt::ClickFocus);
        // Without tracking Qt reports moves only while a button is held, and CursorOver would not
        // be called for a mouse just passing over.
        setMouseTracking(true);
        setAcceptDrops(true);
    }

    // The window is gone; the widget waits for its deferred deletion and hands nothing on.
    void Detach() { mOwner = nullptr; }

protected:
    bool event(QEvent* event) override
    {
        // Qt asks with this event before it tries its shortcuts. Accepting it makes the key arrive
        // as an ordinary key press instead. Combinations with Control or Alt are left to the
        // shortcuts.
        if (event->type() == QEvent::ShortcutOverride) {
            auto* key = static_cast<QKeyEvent*>(event);
            const bool plain = (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == 0;
            const uint16_t virtualKey =
                VirtualKeyFromQt(key->key(), (key->modifiers() & Qt::KeypadModifier) != 0);
            if (plain && mOwner != nullptr && mOwner->TakesKeyBeforeAccelerators(virtualKey)) {
                event->accept();
                return true;
            }
        }
        // Every event of the window reaches its handler through the program's door.
        return PassEventDoor([&] { return QWidget::event(event); });
    }

    // What is dropped here is read, never taken away: every drop is a copy, whatever the
    // source proposes (an editor proposes a move, and deletes what a move took). The dragging
    // program keeps the answer given to the last move, so a drag whose drop would take nothing
    // is refused while it moves; let go here all the same, it is handed to the handler, which
    // takes nothing and tells the person why.
    void dragEnterEvent(QDragEnterEvent* event) override
    {
        mDragged.reset();
        mRefusedHere = false;
        // Only the kind of data is judged on entering; whether the handler would take this very
        // content is asked at the first move.
        AnswerAsCopy(event, Takes(event->mimeData()));
    }

    void dragMoveEvent(QDragMoveEvent* event) override
    {
        const bool offered = Takes(event->mimeData());
        // Moves come in quick succession, so the handler is asked once and the answer kept until
        // the drag ends. The paths and the text are copied because a leave event carries no data.
        if (offered && !mDragged)
            mDragged = Dragged{TakesFiles(event->mimeData()), LocalFiles(event->mimeData()),
                               FromQtText(event->mimeData()->text()), WouldTake(event->mimeData())};
        // When something is offered, mDragged was filled just above or by an earlier move, so it
        // can be read here.
        mRefusedHere = offered && !mDragged->wouldTake;
        AnswerAsCopy(event, offered && mDragged->wouldTake);
    }

    void dragLeaveEvent(QDragLeaveEvent* event) override
    {
        QWidget::dragLeaveEvent(event);
        // Let go over this window after a refusal: the source gave up here, the handler says why.
        const std::optional<Dragged> dragged = std::exchange(mDragged, std::nullopt);
        // A leave also comes when the mouse simply moves on to another window. Only a refused drag
        // whose pointer is still inside this one was let go here. Both members are cleared before
        // the test, so the next drag starts fresh either way.
        if (!std::exchange(mRefusedHere, false) || !dragged ||
            !rect().contains(mapFromGlobal(QCursor::pos())))
            return;
        // The report waits until the leave event has returned. The window may close in between, so
        // the task holds its own copy of the data and a QPointer that turns null with the widget,
        // and asks for the handler again.
        RunAfterEvent([owner = QPointer<ViewWidget>(this), what = *dragged] {
            if (owner == nullptr)
                return;
            if (WindowHandler* handler = owner->Handler())
                PassEventDoor([&] { what.files ? handler->FilesDropped(what.paths) : handler->TextDropped(what.text); });
        });
    }

    void dropEvent(QDropEvent* event) override
    {
        mDragged.reset();
        mRefusedHere = false;
        WindowHandler* handler = Handler();
        const QMimeData* data = event->mimeData();
        // A drop that cannot be a copy is refused, because the source might otherwise delete what
        // it moved.
        if (!handler || !Takes(data) || !(event->possibleActions() & Qt::CopyAction)) {
            event->ignore();
            return;
        }
        // Files win over text when the data brings both, as in WouldTake.
        const bool taken = TakesFiles(data) ? handler->FilesDropped(LocalFiles(data))
                                            : handler->TextDropped(FromQtText(data->text()));
        AnswerAsCopy(event, taken);
    }

    // Enter, move and drop events all derive from QDropEvent, so one function answers the three.
    // Accepting with the proposed action instead could let a move through.
    static void AnswerAsCopy(QDropEvent* event, bool taken)
    {
        if (taken && (event->possibleActions() & Qt::CopyAction)) {
            event->setDropAction(Qt::CopyAction);
            event->accept();
        } else {
            event->setDropAction(Qt::IgnoreAction);
            event->ignore();
        }
    }

    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        if (mOwner != nullptr)
            mOwner->SizeChanged();
    }

    void paintEvent(QPaintEvent*) override
    {
        if (mOwner == nullptr)
            return;
        // PaintNow brings the image up to date first. RetainedImage then sees to it that an image
        // created unfilled is not shown before something was written to it.
        mOwner->PaintNow();
        OffscreenImage& image = mOwner->RetainedImage();
        if (image.IsNull())
            return;
        QPainter painter(this);
        painter.drawImage(0, 0, *image.Native());
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        if (WindowHandler* handler = Handler())
            handler->MouseDown(ButtonOf(event->button()), false, int32_t(event->position().x()),
                               int32_t(event->position().y()));
    }

    // Qt sends this in place of the second press, so the handler gets a MouseDown for both clicks,
    // the second with the flag set.
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        if (WindowHandler* handler = Handler())
            handler->MouseDown(ButtonOf(event->button()), true, int32_t(event->position().x()),
                               int32_t(event->position().y()));
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (WindowHandler* handler = Handler())
            handler->MouseUp(ButtonOf(event->button()), int32_t(event->position().x()),
                             int32_t(event->position().y()));
    }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (WindowHandler* handler = Handler()) {
            const auto x = int32_t(event->position().x()), y = int32_t(event->position().y());
            handler->MouseMove(x, y);
            handler->CursorOver(x, y);
        }
    }

    void wheelEvent(QWheelEvent* event) override
    {
        WindowHandler* handler = Handler();
        const QPoint delta = event->angleDelta();
        // A purely sideways turn is used as the amount when there is no vertical one.
        const int32_t amount = delta.y() != 0 ? delta.y() : delta.x();
        if (handler && handler->Wheel(amount, FromQtModifiers(event->modifiers()),
                                      int32_t(event->position().x()), int32_t(event->position().y())))
            event->accept();
        else
            event->ignore();
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        WindowHandler* handler = Handler();
        if (!handler)
            return;
        const int32_t keyData = event->isAutoRepeat() ? 0x40000001 : 1;
        const uint16_t key = VirtualKeyFromQt(event->key(), (event->modifiers() & Qt::KeypadModifier) != 0);
        // Key 0 is not passed on, nor is a code from 256 up, which would be cut to a different key
        // by the conversion to uint8_t.
        if (key != 0 && key < 256)
            handler->KeyDown(uint8_t(key), keyData);
        // The key may have closed the window: the characters go only to a window still there.
        const std::string text = FromQtText(event->text());
        // Control characters are dropped except backspace, tab, return and escape; Control with C,
        // for example, may bring character 3. The cast to uint8_t matters where char is signed,
        // since characters above 127 would be negative there and fail the test against 32.
        for (char character : text)
            if (uint8_t(character) >= 32 || character == 8 || character == 9 || character == 13 ||
                character == 27)
                if ((handler = Handler()) != nullptr)
                    handler->Char(uint8_t(character), keyData);
    }

    void focusInEvent(QFocusEvent*) override
    {
        if (WindowHandler* handler = Handler())
            handler->FocusChanged(true);
    }

    void focusOutEvent(QFocusEvent*) override
    {
        if (WindowHandler* handler = Handler())
            handler->FocusChanged(false);
    }

private:
    // Null when the window is gone or has no handler, so callers test one pointer for both.
    WindowHandler* Handler() const { return mOwner != nullptr ? mOwner->GetHandler() : nullptr; }

    // Web addresses and other URLs that are not local files are left out.
    static std::vector<std::string> LocalFiles(const QMimeData* data)
    {
        std::vector<std::string> paths;
        for (const QUrl& url : data->urls())
            if (url.isLocalFile())
                paths.push_back(url.toLocalFile().toStdString());
        return paths;
    }
    // Needs at least one local file. A link dragged from a browser therefore does not count as
    // files and may still be taken as text.
    bool TakesFiles(const QMimeData* data) const
    {
        WindowHandler* handler = Handler();
        return handler && handler->AcceptsFiles() && data->hasUrls() && !LocalFiles(data).empty();
    }
    // Judges by the kind of data alone; WouldTake asks the handler about the content itself.
    bool Takes(const QMimeData* data) const
    {
        WindowHandler* handler = Handler();
        return TakesFiles(data) || (handler && handler->AcceptsText() && data->hasText());
    }
    bool WouldTake(const QMimeData* data) const
    {
        WindowHandler* handler = Handler();
        if (handler == nullptr)
            return false;
        return TakesFiles(data) ? handler->WouldTakeFiles(LocalFiles(data))
                                : handler->WouldTakeText(FromQtText(data->text()));
    }

    // What a drag over this window brings, read once per drag.
    struct Dragged {
        bool files = false;
        std::vector<std::string> paths;
        std::string text;
        bool wouldTake = false;
    };

    ViewWindow* mOwner;
    std::optional<Dragged> mDragged;
    // Set while the last move offered a kind the handler accepts but content it would not take.
    bool mRefusedHere = false;
};

// The scroll state of both directions. It is kept apart from the Qt bars so that a range and
// position can be set before a bar exists, and are applied once it is made.
struct ViewWindow::Bars {
    struct Bar {
        // Null until the bar is first shown; then it stays, hidden or not, and belongs to the
        // window's widget.
        QScrollBar* widget = nullptr;
        bool shown = false;
        int32_t minimum = 0;
        int32_t maximum = 0;
        int32_t page = 0;
        int32_t position = 0;
    };
    Bar horizontal;
    Bar vertical;

    Bar& Of(bool isHorizontal) { return isHorizontal ? horizontal : vertical; }
    const Bar& Of(bool isHorizontal) const { return isHorizontal ? horizontal : vertical; }
};

// Makes the widget at the given frame. A child appears at once, while a window without a parent
// stays hidden until Show is called.
ViewWindow::ViewWindow(ViewWindow* parent, const DeviceRect& frame, WindowHandler* handler)
    : mParent(parent), mHandler(handler), mBars(std::make_unique<Bars>()),
      mImage(std::make_unique<OffscreenImage>())
{
    EnsureApplication();
    mWidget = new ViewWidget(*this, parent ? parent->Widget() : nullptr);
    mWidget->setGeometry(frame.left, frame.top, frame.Width(), frame.Height());
    // The starting size counts as already reported, so the handler gets Resized only for a later
    // change.
    mReportedWidth = mWidget->width();
    mReportedHeight = mWidget->height();
    if (parent)
        mWidget->show();
}

ViewWindow::~ViewWindow()
{
    // Cleared first, so nothing that happens while closing reaches the handler.
    mHandler = nullptr;
    // The window may be closed from one of its own events: its widget goes once that returned.
    static_cast<ViewWidget*>(mWidget)->Detach();
    // The bars live on with the widget until the deferred deletion, and their lambdas point to
    // this window, so they are cut off now.
    for (QScrollBar* bar : {mBars->horizontal.widget, mBars->vertical.widget})
        if (bar != nullptr)
            QObject::disconnect(bar, nullptr, nullptr, nullptr);
    DeleteAfterEvent(mWidget);
}

QWidget* ViewWindow::Widget() const
{
    return mWidget;
}

void ViewWindow::SetGeometry(int32_t x, int32_t y, int32_t width, int32_t height)
{
    // Negative sizes count as 0.
    mWidget->setGeometry(x, y, std::max(width, 0), std::max(height, 0));
    // Qt holds back the resize event of a hidden widget until it is shown, so the change is
    // reported here. If the event has already come, SizeChanged finds the size unchanged and does
    // not report it twice.
    SizeChanged();
}

void ViewWindow::SizeChanged()
{
    // Not before the window is whole.
    if (!mBars || mReportedWidth < 0)
        return;
    LayoutScrollBars();
    if (mWidget->width() == mReportedWidth && mWidget->height() == mReportedHeight)
        return;
    // The size is stored before the handler is called, so a call that comes back here from Resized
    // finds nothing new.
    mReportedWidth = mWidget->width();
    mReportedHeight = mWidget->height();
    Invalidate();
    if (mHandler)
        mHandler->Resized(ClientWidth(), ClientHeight());
}

DeviceRect ViewWindow::GetGeometry() const
{
    const QRect geometry = mWidget->geometry();
    // Right and bottom lie one past the last pixel: left 10 and width 100 give 110, where
    // QRect::right() would give 109.
    return {geometry.left(), geometry.top(), geometry.left() + geometry.width(),
            geometry.top() + geometry.height()};
}

// The width left beside the vertical bar: 300 becomes 284 while that bar is shown. It does not go
// below 0 for a very narrow window.
int32_t ViewWindow::ClientWidth() const
{
    return std::max(0, mWidget->width() - (mBars->vertical.shown ? kScrollBarSize : 0));
}

int32_t ViewWindow::ClientHeight() const
{
    return std::max(0, mWidget->height() - (mBars->horizontal.shown ? kScrollBarSize : 0));
}

void ViewWindow::Show()
{
    mShowing = true;
    mWidget->show();
}

void ViewWindow::Hide()
{
    mShowing = false;
    mWidget->hide();
}

bool ViewWindow::IsVisible() const
{
    // Asks about the window's own state only: a child of a hidden parent still counts as visible.
    return !mWidget->isHidden();
}

void ViewWindow::SetEnabled(bool enabled)
{
    mWidget->setEnabled(enabled);
}

bool ViewWindow::IsEnabled() const
{
    // Also false while a parent is disabled, as Qt passes that state down.
    return mWidget->isEnabled();
}

void ViewWindow::TakeFocus()
{
    mWidget->setFocus(Qt::OtherFocusReason);
}

bool ViewWindow::TakesKeyBeforeAccelerators(uint16_t key) const
{
    return std::find(mKeysFirst.begin(), mKeysFirst.end(), key) != mKeysFirst.end();
}

// Marks the whole client area stale. With redraw switched off only the mark is kept, and
// SetRedraw(true) asks for the paint later.
void ViewWindow::Invalidate()
{
    mInvalid = true;
    if (mRedraw)
        mWidget->update();
}

// Adds a part to the stale area, cut to the client area first; a part entirely outside changes
// nothing. One rectangle holds the sum, so (0, 0, 10, 10) and (50, 50, 60, 60) become (0, 0, 60,
// 60), including what lies between.
void ViewWindow::InvalidateArea(const DeviceRect& area)
{
    DeviceRect part{std::max(area.left, 0), std::max(area.top, 0), std::min(area.right, ClientWidth()),
                    std::min(area.bottom, ClientHeight())};
    if (part.IsEmpty())
        return;
    if (mAreaInvalid)
        part = DeviceRect{std::min(part.left, mInvalidArea.left), std::min(part.top, mInvalidArea.top),
                          std::max(part.right, mInvalidArea.right), std::max(part.bottom, mInvalidArea.bottom)};
    mInvalidArea = part;
    mAreaInvalid = true;
    if (mRedraw)
        mWidget->update(QRect(part.left, part.top, part.Width(), part.Height()));
}

void ViewWindow::SetRedraw(bool on)
{
    mRedraw = on;
    if (on && (mInvalid || mAreaInvalid))
        mWidget->update();
}

// Fits the image to the client area, which also changes when a scroll bar comes or goes. At an
// unchanged size the picture is kept; otherwise it is lost and the window is marked for a whole
// paint.
void ViewWindow::ResizeRetainedImage()
{
    const int32_t width = ClientWidth(), height = ClientHeight();
    if (mImage->Width() == width && mImage->Height() == height)
        return;
    // A handler that paints every pixel gets its image unfilled: the whole paint that an
    // invalid window gets before it is shown writes it all.
    mUnfilled = false;
    if (mHandler != nullptr && mHandler->PaintsEveryPixel())
        mUnfilled = mImage->CreateUnfilled(width, height);
    else
        mImage->Create(width, height);
    mInvalid = true;
}

// Brings the image up to date through the handler. A whole paint takes precedence over a stale
// part, and `force` paints everything even when nothing is stale or redraw is off.
void ViewWindow::PaintNow(bool force)
{
    // Comes before the marks are read, since a new size sets mInvalid.
    ResizeRetainedImage();
    const bool whole = mInvalid || force;
    if ((!whole && !mAreaInvalid) || (!mRedraw && !force))
        return;
    const bool areaOnly = !whole;
    // Cleared before the handler paints, so an Invalidate made during painting is kept for the
    // next paint.
    mInvalid = false;
    mAreaInvalid = false;
    if (mImage->IsNull() || !mHandler)
        return;
    PainterContext context(*mImage);
    if (areaOnly) {
        // The clip keeps a handler that draws more than the stale part from touching the rest of
        // the image.
        context.SetClip(&mInvalidArea);
        mHandler->PaintArea(context, mInvalidArea);
    } else {
        mHandler->Paint(context);
        // Only a whole paint fills an image that was created unfilled; painting a part would not.
        mUnfilled = false;
    }
}

OffscreenImage& ViewWindow::RetainedImage()
{
    ResizeRetainedImage();
    if (mUnfilled) {
        // Not painted whole yet (painting switched off, the handler gone or changed): painted
        // now, or white as a new image is.
        if (mHandler != nullptr && mHandler->PaintsEveryPixel()) {
            PaintNow(true);
        } else {
            mImage->Fill(0xFFFFFFu);
            // White is just a stand-by, so the window still needs its whole paint.
            mInvalid = true;
        }
        mUnfilled = false;
    }
    return *mImage;
}

// Lets a caller draw straight into the retained image outside a paint event; the screen follows
// when the context is destroyed. What is drawn lasts until the handler next paints over it.
std::unique_ptr<DrawContext> ViewWindow::ClientContext()
{
    ResizeRetainedImage();
    return std::make_unique<ClientPainterContext>(*mImage, mWidget);
}

void ViewWindow::ClientToScreen(int32_t& x, int32_t& y) const
{
    const QPoint global = mWidget->mapToGlobal(QPoint(x, y));
    x = global.x();
    y = global.y();
}

void ViewWindow::ScreenToClient(int32_t& x, int32_t& y) const
{
    const QPoint local = mWidget->mapFromGlobal(QPoint(x, y));
    x = local.x();
    y = local.y();
}

// Calls the parent's handler directly, without a Qt event. Without a parent or a handler there the
// key is dropped.
void ViewWindow::SendKeyDownToParent(uint8_t key, int32_t keyData)
{
    if (mParent && mParent->mHandler)
        mParent->mHandler->KeyDown(key, keyData);
}

// Puts the horizontal bar along the bottom and the vertical one along the right. When both are
// shown each stops short of the corner: in a window of 300 by 200 they are 284 wide and 184 high.
void ViewWindow::LayoutScrollBars()
{
    const int32_t width = mWidget->width(), height = mWidget->height();
    Bars::Bar& h = mBars->horizontal;
    Bars::Bar& v = mBars->vertical;
    if (h.widget != nullptr) {
        h.widget->setGeometry(0, height - kScrollBarSize, width - (v.shown ? kScrollBarSize : 0),
                              kScrollBarSize);
    }
    if (v.widget != nullptr) {
        v.widget->setGeometry(width - kScrollBarSize, 0, kScrollBarSize,
                              height - (h.shown ? kScrollBarSize : 0));
    }
}

// Makes the bar on first use, and does nothing if it already has the wanted state. The client size
// changes although the widget's does not, hence the new layout and repaint; Resized is not called
// from here.
void ViewWindow::ShowScrollBar(bool horizontal, bool show)
{
    Bars::Bar& bar = mBars->Of(horizontal);
    if (bar.shown == show)
        return;
    bar.shown = show;
    if (bar.widget == nullptr) {
        if (!show)
            return;
        bar.widget = MakeScrollBar(this, horizontal);
        // Hands the stored range and position to the new bar. The widget must be assigned first,
        // because SetScrollRange only stores the values while there is none.
        SetScrollRange(horizontal, bar.minimum, bar.maximum, bar.page);
    }
    bar.widget->setVisible(show);
    LayoutScrollBars();
    Invalidate();
}

bool ViewWindow::IsScrollBarShown(bool horizontal) const
{
    return mBars->Of(horizontal).shown;
}

bool ViewWindow::IsScrollBarEnabled(bool horizontal) const
{
    const Bars::Bar& bar = mBars->Of(horizontal);
    // A shown bar has its widget, since ShowScrollBar makes it, so the first test guards the
    // second.
    return bar.shown && bar.widget->isEnabled();
}

bool ViewWindow::SetScrollRange(bool horizontal, int32_t minimum, int32_t maximum, int32_t page)
{
    Bars::Bar& bar = mBars->Of(horizontal);
    bar.minimum = minimum;
    bar.maximum = maximum;
    bar.page = std::max(page, 0);
    if (bar.widget == nullptr)
        return true;
    // Keeps the bar from sending signals for changes the program itself makes.
    const QSignalBlocker blocker(bar.widget);
    // `maximum` is the last unit of the content, while Qt wants the last position of the bar's
    // top. With 0 to 99 and a page of 10 that is 90, where the last page shows 90 to 99. A page of
    // 0 counts as 1 and gives 99; a page larger than the content leaves only the minimum.
    bar.widget->setRange(minimum, std::max(minimum, maximum - std::max(bar.page, 1) + 1));
    bar.widget->setPageStep(std::max(bar.page, 1));
    // Set again because Qt may have moved the value into an earlier, smaller range.
    bar.widget->setValue(bar.position);
    return true;
}

bool ViewWindow::GetScrollRange(bool horizontal, int32_t& minimum, int32_t& maximum, int32_t& page) const
{
    const Bars::Bar& bar = mBars->Of(horizontal);
    // For a hidden bar the three outputs are left as they were.
    if (!bar.shown)
        return false;
    minimum = bar.minimum;
    maximum = bar.maximum;
    page = bar.page;
    return true;
}

void ViewWindow::SetScrollPosition(bool horizontal, int32_t position)
{
    Bars::Bar& bar = mBars->Of(horizontal);
    bar.position = position;
    if (bar.widget == nullptr)
        return;
    const QSignalBlocker blocker(bar.widget);
    bar.widget->setValue(position);
}

// Gives the position last set through SetScrollPosition. A drag of the bar does not change it by
// itself: the handler gets the new place in ScrollAction and has to set it.
int32_t ViewWindow::GetScrollPosition(bool horizontal) const
{
    return mBars->Of(horizontal).position;
}

int32_t ViewWindow::ScrollBarSize()
{
    return kScrollBarSize;
}

// Sends the press as Qt would, with screen coordinates worked out from the widget's place.
void ViewWindow::SendMouseDown(int32_t button, bool doubleClick, int32_t x, int32_t y, uint16_t modifiers)
{
    const Qt::MouseButton qtButton = button == kMouseRight ? Qt::RightButton : Qt::LeftButton;
    QMouseEvent event(doubleClick ? QEvent::MouseButtonDblClick : QEvent::MouseButtonPress, QPointF(x, y),
                      mWidget->mapToGlobal(QPointF(x, y)), qtButton, qtButton, ToQtModifiers(modifiers));
    SendMouseEvent(mWidget, event);
}

void ViewWindow::SendMouseUp(int32_t button, int32_t x, int32_t y)
{
    const Qt::MouseButton qtButton = button == kMouseRight ? Qt::RightButton : Qt::LeftButton;
    // On a release the button is named as the cause but no longer counts among those held.
    QMouseEvent event(QEvent::MouseButtonRelease, QPointF(x, y), mWidget->mapToGlobal(QPointF(x, y)),
                      qtButton, Qt::NoButton, Qt::NoModifier);
    SendMouseEvent(mWidget, event);
}

// Sends the key press without any text, so the handler gets KeyDown but no Char; SendText is for
// characters.
void ViewWindow::SendKey(uint8_t key, uint16_t modifiers)
{
    const QtKeyStroke stroke = QtKeyFromVirtualKey(key, (modifiers & 4) != 0);
    QKeyEvent event(QEvent::KeyPress, stroke.qtKey,
                    ToQtModifiers(modifiers) | (stroke.keypad ? Qt::KeypadModifier : Qt::NoModifier));
    QApplication::sendEvent(mWidget, &event);
}

void ViewWindow::SendText(uint8_t character)
{
    QKeyEvent event(QEvent::KeyPress, 0, Qt::NoModifier, ToQtText(std::string(1, char(character))));
    QApplication::sendEvent(mWidget, &event);
}

// Plays a whole drag over the window, in Qt's order of enter, move and drop, and tells whether the
// handler took it. It stops at the first refusal, as a real source would.
bool ViewWindow::SendDrop(int32_t x, int32_t y, std::string_view text, const std::vector<std::string>& files)
{
    QMimeData data;
    if (!text.empty())
        data.setText(ToQtText(text));
    QList<QUrl> urls;
    for (const std::string& file : files)
        urls.append(QUrl::fromLocalFile(QString::fromStdString(file)));
    if (!urls.isEmpty())
        data.setUrls(urls);
    const QPointF at(x, y);
    // Offers a move as well as a copy, as an editor does; the window must still answer with a
    // copy.
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(at.toPoint(), actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(mWidget, &enter);
    if (!enter.isAccepted())
        return false;
    QDragMoveEvent move(at.toPoint(), actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(mWidget, &move);
    // The pointer is really moved, because dragLeaveEvent checks where the cursor is. That event
    // puts its report to the handler off, so the posted tasks are run before returning.
    if (!move.isAccepted()) {
        // A refused drag let go here: the source gives up, as the window system says with a leave.
        QCursor::setPos(mWidget->mapToGlobal(at.toPoint()));
        QDragLeaveEvent leave;
        QApplication::sendEvent(mWidget, &leave);
        RunPostedTasks();
        return false;
    }
    QDropEvent drop(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(mWidget, &drop);
    return drop.isAccepted() && drop.dropAction() == Qt::CopyAction;
}

// Turns the wheel over the middle of the widget, vertically only.
void ViewWindow::SendWheel(int32_t delta, uint16_t modifiers)
{
    const QPointF centre(mWidget->width() / 2.0, mWidget->height() / 2.0);
    QWheelEvent event(centre, mWidget->mapToGlobal(centre), QPoint(), QPoint(0, delta), Qt::NoButton,
                      ToQtModifiers(modifiers), Qt::NoScrollPhase, false);
    QApplication::sendEvent(mWidget, &event);
}

} // namespace port::gui
