/*
 * Drives a QListWidget found by control id as a list of equal-height rows addressed by index. The
 * constructor finds the control and attaches a delegate, which paints rows through the draw hook,
 * and an event filter, which feeds the mouse-move hook; the destructor detaches both. Row geometry
 * is computed rather than asked of the widget: the scroll bar's value is the top row, and
 * mRowHeight turns rows into pixels and back. The widget is not owned and must still exist when
 * the destructor runs. Without a list, the operations return neutral values such as 0, -1 or
 * false.
 */
#include "port/gui/DialogListBox.h"

#include "port/gui/DialogWindow.h"
#include "port/gui/OffscreenImage.h"
#include "port/gui/PainterContext.h"
#include "port/gui/QtText.h"

#include <QImage>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <algorithm>
#include <iterator>

namespace port::gui {

// Paints each row through the drawing hook on an image of the row, at the list's row height.
class DialogListBox::RowDelegate : public QStyledItemDelegate {
public:
    explicit RowDelegate(DialogListBox& owner) : mOwner(owner) {}

    DrawHook mHook;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // With a hook set, the platform draws nothing of the row, so background, text and
        // selection are all the hook's work.
        if (!mHook) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        const QRect area = option.rect;
        OffscreenImage image;
        if (!image.Create(area.width(), area.height()))
            return;
        {
            PainterContext context(image);
            // The hook draws in list coordinates while the image holds just this row: for a row
            // whose top is 26, the origin of -26 brings y 26 to the image's first line.
            context.SetOrigin(-area.left(), -area.top());
            // QRect's right and bottom are the last pixels inside, hence the + 1: a row 100 wide
            // from 0 has right() 99 and is passed as 0 to 100.
            mHook(context, index.row(), {area.left(), area.top(), area.right() + 1, area.bottom() + 1},
                  option.state & QStyle::State_Selected);
        }
        painter->drawImage(area.topLeft(), *image.Native());
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        // Reads the owner's current height, so the delegate needs no update when SetRowHeight
        // changes it.
        return {option.rect.width(), mOwner.mRowHeight};
    }

private:
    DialogListBox& mOwner;
};

// Reports mouse moves to the list's item. The item takes the presses and releases itself, so a
// move with a button held is its own too: the control's selection by dragging never sees it (it
// would select from wherever the control last saw a press, undoing the item's selection).
class DialogListBox::MoveFilter : public QObject {
public:
    std::function<void(int32_t, int32_t)> mHook;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::MouseMove)
            return false;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mHook) {
            const QPoint point = mouse->position().toPoint();
            mHook(point.x(), point.y());
        }
        // Moves without a button go on to the control after the hook has run; those with one stop
        // here, whether or not a hook is set.
        return mouse->buttons() != Qt::NoButton;
    }
};

DialogListBox::DialogListBox(DialogWindow* window, int32_t id)
{
    if (!window)
        return;
    mList = dynamic_cast<QListWidget*>(window->GetControlWidget(id));
    if (!mList)
        return;
    mStyle = window->GetControlStyle(id);
    mList->setUniformItemSizes(true);
    // Scrolling by item makes the scroll bar count rows, not pixels; TopRow, SetTopRow, RowAt and
    // RowRect depend on it.
    mList->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    mDelegate = new RowDelegate(*this);
    mList->setItemDelegate(mDelegate);
    mMoveFilter = new MoveFilter();
    mList->installEventFilter(mMoveFilter);
    mList->viewport()->installEventFilter(mMoveFilter);
}

DialogListBox::~DialogListBox()
{
    if (mList) {
        // A view does not own its delegate, so it must let go of it before the delete below.
        mList->setItemDelegate(nullptr);
        mList->removeEventFilter(mMoveFilter);
        mList->viewport()->removeEventFilter(mMoveFilter);
        // Ends a SetRedraw(false) still in force, since the control goes on without this object.
        mList->setUpdatesEnabled(true);
    }
    delete mScrollContext;
    delete mDelegate;
    delete mMoveFilter;
}

int32_t DialogListBox::Count() const
{
    return mList ? int32_t(mList->count()) : 0;
}

int32_t DialogListBox::Insert(int32_t row, std::string_view text)
{
    if (!mList)
        return -1;
    const int32_t count = Count();
    if (row < 0 || row > count)
        row = count;
    auto* item = new QListWidgetItem(ToQtText(text));
    item->setData(Qt::UserRole, 0);
    item->setSizeHint(QSize(0, mRowHeight));
    mList->insertItem(row, item);
    return row;
}

void DialogListBox::Delete(int32_t row)
{
    if (!mList || row < 0 || row >= Count())
        return;
    // Removing the caret's row moves the caret to a neighbour: that must not scroll the list
    // (a row's text is replaced by removing and inserting it).
    const bool autoScroll = mList->hasAutoScroll();
    mList->setAutoScroll(false);
    // takeItem hands the item over to the caller, so it is deleted here.
    delete mList->takeItem(row);
    mList->setAutoScroll(autoScroll);
}

std::string DialogListBox::Text(int32_t row) const
{
    if (!mList || row < 0 || row >= Count())
        return {};
    return FromQtText(mList->item(row)->text());
}

void DialogListBox::SetItemData(int32_t row, int32_t value)
{
    if (mList && row >= 0 && row < Count())
        mList->item(row)->setData(Qt::UserRole, value);
}

int32_t DialogListBox::ItemData(int32_t row) const
{
    if (!mList || row < 0 || row >= Count())
        return 0;
    return mList->item(row)->data(Qt::UserRole).toInt();
}

bool DialogListBox::IsSelected(int32_t row) const
{
    return mList && row >= 0 && row < Count() && mList->item(row)->isSelected();
}

void DialogListBox::SetSelected(int32_t row, bool selected)
{
    if (mList && row >= 0 && row < Count())
        mList->item(row)->setSelected(selected);
}

void DialogListBox::ClearSelection()
{
    if (mList)
        mList->clearSelection();
}

void DialogListBox::SetCaret(int32_t row)
{
    if (!mList)
        return;
    const QModelIndex index = row >= 0 && row < Count() ? mList->model()->index(row, 0) : QModelIndex();
    // NoUpdate moves the caret alone; a row outside the list gives an invalid index, which leaves
    // no caret.
    mList->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
}

int32_t DialogListBox::Caret() const
{
    return mList ? mList->currentRow() : -1;
}

int32_t DialogListBox::TopRow() const
{
    return mList ? mList->verticalScrollBar()->value() : 0;
}

void DialogListBox::SetTopRow(int32_t row)
{
    if (!mList || Count() == 0)
        return;
    row = std::clamp(row, 0, Count() - 1);
    QScrollBar* bar = mList->verticalScrollBar();
    // The bar's range can lag behind rows just inserted, and setValue would cut the row to the old
    // maximum. With 20 rows, 6 visible and a maximum still 0, it is raised to 14; asking for row
    // 17 then ends at 14.
    if (bar->maximum() < row)
        bar->setMaximum(std::max(0, Count() - VisibleRows()));
    bar->setValue(row);
}

void DialogListBox::SetRowHeight(int32_t height)
{
    // At least 1, because VisibleRows and RowAt divide by it.
    mRowHeight = std::max(1, height);
    for (int32_t row = 0; row < Count(); ++row)
        mList->item(row)->setSizeHint(QSize(0, mRowHeight));
}

int32_t DialogListBox::VisibleRows() const
{
    // Counts whole rows: a height of 100 with rows of 13 gives 7.
    return mList ? std::max(1, mList->viewport()->height() / mRowHeight) : 1;
}

bool DialogListBox::RowAt(int32_t h, int32_t v, int32_t& row) const
{
    const int32_t count = Count();
    const DeviceRect bounds = Bounds();
    // Division truncates toward zero, so points above the top are shifted first to round downward:
    // with rows of 13, v of -1 and -13 both give -1, and -14 gives -2.
    const int32_t offset = v < 0 ? (v - mRowHeight + 1) / mRowHeight : v / mRowHeight;
    const int32_t nearest = TopRow() + offset;
    row = count == 0 ? 0 : std::clamp(nearest, 0, count - 1);
    return count > 0 && nearest == row && h >= 0 && h < bounds.right && v >= 0 && v < bounds.bottom;
}

bool DialogListBox::RowRect(int32_t row, DeviceRect& rect) const
{
    if (!mList || row < 0 || row >= Count())
        return false;
    // Rows scrolled out get a rectangle too: with top row 5 and height 13, row 3 starts at -26.
    const int32_t top = (row - TopRow()) * mRowHeight;
    rect = {0, top, Bounds().right, top + mRowHeight};
    return true;
}

DeviceRect DialogListBox::Bounds() const
{
    if (!mList)
        return {};
    const QWidget* viewport = mList->viewport();
    return {0, 0, viewport->width(), viewport->height()};
}

void DialogListBox::SetRedraw(bool redraw)
{
    if (!mList)
        return;
    mList->setUpdatesEnabled(redraw);
    if (redraw)
        mList->viewport()->update();
}

void DialogListBox::Repaint()
{
    if (mList)
        mList->viewport()->repaint();
}

void DialogListBox::Invalidate()
{
    if (mList)
        mList->viewport()->update();
}

void DialogListBox::TakeFocus()
{
    if (mList)
        mList->setFocus(Qt::MouseFocusReason);
}

void DialogListBox::SetDrawHook(DrawHook hook)
{
    if (!mDelegate)
        return;
    mDelegate->mHook = std::move(hook);
    Invalidate();
}

void DialogListBox::SetScrollHook(std::function<void(int32_t code, int32_t position)> hook)
{
    if (!mList)
        return;
    // Dropping the former context disconnects the earlier hook, so one hook at most is called.
    delete mScrollContext;
    mScrollContext = new QObject();
    QScrollBar* bar = mList->verticalScrollBar();
    QObject::connect(
        bar, &QAbstractSlider::actionTriggered, mScrollContext, [bar, hook = std::move(hook)](int action) {
            // For example, SliderPageStepSub is 4 and gives 2, page up; SliderNoAction gives -1
            // and is not reported.
            static constexpr int32_t kCodes[] = {-1, 1, 0, 3, 2, 6, 7, 5}; // by QAbstractSlider::SliderAction
            const int32_t code = action >= 0 && action < int(std::size(kCodes)) ? kCodes[action] : -1;
            if (code >= 0)
                hook(code, bar->sliderPosition()); // the new position, before the list follows it
        });
}

void DialogListBox::SetMouseMoveHook(std::function<void(int32_t h, int32_t v)> hook)
{
    if (mMoveFilter)
        mMoveFilter->mHook = std::move(hook);
}

} // namespace port::gui
