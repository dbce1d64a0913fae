/*
 * Draws and operates a list of rows under a header, on a Qt widget laid over a dialog's control.
 * The widget turns Qt events into the list's Send calls, which go to the handler; keys the handler
 * leaves move the focused row here. Painting runs the other way, from the widget through Paint
 * into an offscreen image. Both sides work from the list's top row, its row height and a
 * generation number that tells a press that its rows are gone. Inserting, clearing and scrolling
 * repaint by themselves, while cell texts, images and states wait for the caller's Repaint or
 * RedrawRow.
 */
#include "port/gui/ReportList.h"

#include "port/gui/DialogWindow.h"
#include "port/gui/OffscreenImage.h"
#include "port/gui/PainterContext.h"
#include "port/gui/QtText.h"
#include "port/gui/SystemColors.h"
#include "port/gui/TimerSource.h"
#include "port/gui/VirtualKeys.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <map>

namespace port::gui {

namespace {

constexpr uint32_t kWindowColor = 0xFFFFFF;
constexpr uint32_t kWindowTextColor = 0x000000;

// The Qt side of the list: it keeps the state of a press and the wheel's remainder, and asks mList
// for rows and geometry. It holds a plain reference, so the list must outlive it.
class ListWidget : public QWidget {
public:
    ListWidget(QWidget* parent, ReportList& list) : QWidget(parent), mList(list)
    {
        setFocusPolicy(Qt::StrongFocus);
        mBar = new QScrollBar(Qt::Vertical, this);
        // The bar takes no focus, so the keys keep coming to keyPressEvent while it is used.
        mBar->setFocusPolicy(Qt::NoFocus);
        mBar->hide();
        QObject::connect(mBar, &QScrollBar::valueChanged, this, [this](int top) {
            if (top != mList.TopIndex())
                mList.ScrollTo(top);
        });
    }
    // The scroll bar follows the rows, the page and the top row.
    void UpdateScrollBar()
    {
        const bool needed = mList.NeedsScrollBar();
        const int32_t top = mList.HeaderHeight();
        mBar->setGeometry(width() - kReportScrollBarWidth, top, kReportScrollBarWidth,
                          std::max(0, height() - top));
        // setRange and setValue can both change the value, and valueChanged would call ScrollTo,
        // whose Repaint comes back here. The blocker keeps this update one-way, from the list to
        // the bar.
        const QSignalBlocker quiet(mBar);
        // The bar's value is the top row: 50 rows with 20 to a page give 0 to 30, the same limit
        // that ScrollTo holds to.
        mBar->setRange(0, std::max(0, mList.ItemCount() - mList.CountPerPage()));
        mBar->setPageStep(std::max(1, mList.CountPerPage()));
        mBar->setValue(mList.TopIndex());
        mBar->setVisible(needed);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        OffscreenImage image;
        if (!image.Create(width(), height()))
            return;
        {
            // The inner braces destroy the context before the image it draws on is copied to the
            // widget.
            PainterContext context(image);
            mList.Paint(context);
        }
        QPainter(this).drawImage(0, 0, *image.Native());
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        setFocus();
        const QPoint p = event->position().toPoint();
        // A press on the header returns before a press is recorded, so it starts neither a drag
        // nor a tap. The right edge is left out of each column, so neighbours do not both answer.
        if (p.y() < mList.HeaderHeight()) {
            for (int32_t c = 0; c < mList.ColumnCount(); ++c) {
                const DeviceRect r = mList.HeaderItemRect(c);
                if (p.x() >= r.left && p.x() < r.right)
                    mList.SendHeaderClick(c);
            }
            return;
        }
        // What the pen went down on: the tap completes only on that row of these rows, unmoved.
        mPressed = true;
        mDragged = false;
        mPressY = p.y();
        // Used twice: as the base a drag counts from and, at the release, to tell whether the list
        // has scrolled meanwhile.
        mPressTop = mList.TopIndex();
        mPressGeneration = mList.RowsGeneration();
        mPressRow = RowAt(p.y());
        // Sent last, with the press already recorded: if the handler scrolls or clears the rows in
        // PenDown, the release no longer matches these values and sends no tap.
        mList.SendPenDown(p.x(), p.y());
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (!mPressed || mPressGeneration != mList.RowsGeneration())
            return;
        // Dragged past half a row, the rows follow the pen; the release is then no tap.
        const int32_t moved = int32_t(event->position().toPoint().y()) - mPressY;
        // With rows 16 high, 7 pixels are still a tap and 8 begin the drag. Once mDragged is set
        // this limit no longer applies, so the rows also follow the pen back to its start.
        if (!mDragged && std::abs(moved) < mList.RowHeight() / 2)
            return;
        mDragged = true;
        // Counted from the press and not from the last move, so rounding does not add up. From top
        // 10, 40 pixels down with rows 16 high give 10 - 2 = 8.
        mList.ScrollTo(mPressTop - moved / mList.RowHeight());
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (!mPressed)
            return;
        mPressed = false;
        const QPoint p = event->position().toPoint();
        // mDragged is tested besides the top row, because a drag may return to its starting top or
        // be held at a limit by ScrollTo; the top is then unchanged, yet the gesture was no tap.
        if (mDragged || mPressTop != mList.TopIndex() || mPressGeneration != mList.RowsGeneration() ||
            RowAt(p.y()) != mPressRow)
            return;                  // the row under the pen is not the one it went down on
        mList.SendTap(p.x(), p.y()); // the tap completes where the pen leaves
    }
    void wheelEvent(QWheelEvent* event) override
    {
        // Qt counts 120 for a usual notch, and finer wheels send less, so the rest is kept for the
        // next event. Three turns of 50 give nothing at 50 and 100, then one notch at 150 with 30
        // left over.
        mWheel += event->angleDelta().y();
        const int32_t notches = mWheel / 120;
        mWheel -= notches * 120;
        if (notches != 0)
            mList.SendWheel(notches);
        event->accept();
    }
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        UpdateScrollBar();
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        const uint16_t key = VirtualKeyFromQt(event->key(), event->modifiers() & Qt::KeypadModifier);
        uint16_t modifiers = 0;
        if (event->modifiers() & Qt::ShiftModifier)
            modifiers |= 4;
        if (event->modifiers() & Qt::ControlModifier)
            modifiers |= 8;
        // One press can send both a key and a character, the key first. Taking the key in KeyDown
        // does not hold back the character.
        if (key != 0)
            mList.SendKey(key, modifiers);
        const std::string text = FromQtText(event->text());
        // A text that converts to more than one byte is not sent, nor are control characters such
        // as Enter (0x0D) and Escape (0x1B).
        if (text.size() == 1 && uint8_t(text[0]) >= 0x20)
            mList.SendChar(uint8_t(text[0]));
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        QWidget::focusOutEvent(event);
        mList.SendFocusLost();
    }

private:
    // Answers -1 for the header, but is not limited at the lower end: below the last row it gives
    // numbers from ItemCount() up, so a tap on the empty area still reaches the handler. With top
    // 5, header 18 and rows 16 high, y 50 is row 5 + 32 / 16 = 7.
    int32_t RowAt(int32_t y) const
    {
        return y < mList.HeaderHeight() ? -1
                                        : mList.TopIndex() + (y - mList.HeaderHeight()) / mList.RowHeight();
    }

    ReportList& mList;
    QScrollBar* mBar = nullptr;
    bool mPressed = false;
    bool mDragged = false;
    int32_t mPressY = 0;
    int32_t mPressTop = 0;
    int32_t mPressRow = -1;
    uint32_t mPressGeneration = 0;
    int32_t mWheel = 0;
};

} // namespace

// The boxes and labels in the maps are children of the widget, so Qt deletes them with it; the
// maps just find them by id.
struct ReportList::Impl {
    DialogWindow* dialog = nullptr;
    int32_t controlId = 0;
    ListWidget* widget = nullptr;
    std::map<int32_t, QComboBox*> choices;
    std::map<int32_t, QLabel*> captions;
    Timer timer;
};

ReportList::ReportList(DialogWindow& dialog, int32_t controlId, ReportListHandler* handler)
    : mImpl(std::make_unique<Impl>()), mHandler(handler)
{
    mImpl->dialog = &dialog;
    mImpl->controlId = controlId;
    QWidget* placeholder = dialog.GetControlWidget(controlId);
    // Without a control of that id the list becomes a child of the dialog's own widget and is
    // given no geometry here.
    QWidget* parent = placeholder ? placeholder->parentWidget() : dialog.GetWidget();
    mImpl->widget = new ListWidget(parent, *this);
    if (placeholder) {
        mImpl->widget->setGeometry(placeholder->geometry());
        placeholder->hide();
        dialog.SetControlStandIn(controlId, mImpl->widget); // moves and sizes with its control
    }
    mImpl->widget->show();
    // Measured once the widget has its parent, from which Qt hands fonts down. A font 17 high
    // gives rows of 20 and a header of 22. The floors keep the row height above zero, since RowAt
    // and CountPerPage divide by it.
    const QFontMetrics metrics(mImpl->widget->font());
    mRowHeight = std::max(16, metrics.height() + 3);
    mHeaderHeight = std::max(18, metrics.height() + 5);
}

ReportList::~ReportList()
{
    // Stopped first, so that no tick runs on a list whose widget is gone.
    mImpl->timer.Stop();
    delete mImpl->widget;
}

QWidget* ReportList::Widget() const
{
    return mImpl->widget;
}

void ReportList::InsertColumn(int32_t index, const std::string& caption, int32_t width, int32_t format)
{
    index = std::clamp<int32_t>(index, 0, ColumnCount());
    mColumns.insert(mColumns.begin() + index, {caption, width, format});
    // Cells from this column on move right with their columns in every row, so texts and images
    // stay under their captions. The new cell is empty, and -1 stands for no image.
    for (Row& row : mRows) {
        row.texts.insert(row.texts.begin() + std::min<int32_t>(index, int32_t(row.texts.size())),
                         std::string());
        row.images.insert(row.images.begin() + std::min<int32_t>(index, int32_t(row.images.size())), -1);
    }
    Repaint();
}

void ReportList::SetColumnWidth(int32_t index, int32_t width)
{
    if (index < 0 || index >= ColumnCount())
        return;
    mColumns[size_t(index)].width = width;
    Repaint();
}

void ReportList::SetColumnCaption(int32_t index, const std::string& caption)
{
    if (index < 0 || index >= ColumnCount())
        return;
    mColumns[size_t(index)].caption = caption;
    Repaint();
}

// The index is held to the rows there are, so the returned number is the one to use: 99 in a list
// of 3 gives 3. Later rows move down by one, while the top row, the selection mark and the
// generation stay as they are.
int32_t ReportList::InsertItem(int32_t index, const std::string& text)
{
    index = std::clamp<int32_t>(index, 0, ItemCount());
    Row row;
    // At least one cell, even without columns, because the text goes into cell 0 below.
    row.texts.assign(size_t(std::max<int32_t>(1, ColumnCount())), std::string());
    row.images.assign(row.texts.size(), -1);
    row.texts[0] = text;
    mRows.insert(mRows.begin() + index, std::move(row));
    Repaint();
    return index;
}

void ReportList::SetItemText(int32_t row, int32_t column, const std::string& text)
{
    if (row < 0 || row >= ItemCount() || column < 0)
        return;
    Row& r = mRows[size_t(row)];
    // A column beyond the row's cells makes the row longer. Texts and images grow together, so
    // both keep the same length.
    if (size_t(column) >= r.texts.size()) {
        r.texts.resize(size_t(column) + 1);
        r.images.resize(size_t(column) + 1, -1);
    }
    r.texts[size_t(column)] = text;
}

std::string ReportList::GetItemText(int32_t row, int32_t column) const
{
    if (row < 0 || row >= ItemCount() || column < 0 || size_t(column) >= mRows[size_t(row)].texts.size())
        return {};
    return mRows[size_t(row)].texts[size_t(column)];
}

void ReportList::SetItemImage(int32_t row, int32_t column, int32_t image)
{
    if (row < 0 || row >= ItemCount() || column < 0)
        return;
    Row& r = mRows[size_t(row)];
    if (size_t(column) >= r.images.size()) {
        r.texts.resize(size_t(column) + 1);
        r.images.resize(size_t(column) + 1, -1);
    }
    r.images[size_t(column)] = image;
}

int32_t ReportList::GetItemImage(int32_t row, int32_t column) const
{
    if (row < 0 || row >= ItemCount() || column < 0 || size_t(column) >= mRows[size_t(row)].images.size())
        return -1;
    return mRows[size_t(row)].images[size_t(column)];
}

void ReportList::SetItemData(int32_t row, intptr_t data)
{
    if (row >= 0 && row < ItemCount())
        mRows[size_t(row)].data = data;
}

intptr_t ReportList::GetItemData(int32_t row) const
{
    return row >= 0 && row < ItemCount() ? mRows[size_t(row)].data : 0;
}

// The list is fully reset before the handler hears of it: in RowsReplaced it finds no rows, top 0,
// mark -1 and the new generation. This also happens when the list was empty already.
void ReportList::DeleteAllItems()
{
    mRows.clear();
    mTop = 0;
    mSelectionMark = -1;
    ++mGeneration;
    if (mHandler)
        mHandler->RowsReplaced();
    Repaint();
}

uint32_t ReportList::GetItemState(int32_t row) const
{
    return row >= 0 && row < ItemCount() ? mRows[size_t(row)].state : 0;
}

void ReportList::SetItemState(int32_t row, uint32_t mask, uint32_t state)
{
    if (row < 0 || row >= ItemCount())
        return;
    // The other rows lose the focus just when this call sets it, with the bit in both mask and
    // state. Selection has no such rule here, so several rows can be selected.
    if (state & mask & kRowFocused) {
        for (Row& r : mRows)
            r.state &= ~kRowFocused; // one row has the focus
    }
    Row& r = mRows[size_t(row)];
    // Bits outside the mask keep their value: a row at 0x1 with mask 0x2 and state 0x2 becomes
    // 0x3.
    r.state = (r.state & ~mask) | (state & mask);
}

int32_t ReportList::Width() const
{
    return mImpl->widget->width();
}

int32_t ReportList::Height() const
{
    return mImpl->widget->height();
}

int32_t ReportList::CountPerPage() const
{
    // Counts whole rows: height 118 less header 18 leaves 100, which is 6 rows of 16. A widget
    // lower than its header gives 0.
    return std::max(0, (Height() - mHeaderHeight) / mRowHeight);
}

DeviceRect ReportList::ItemRect(int32_t row) const
{
    int32_t total = 0;
    for (const ReportColumn& c : mColumns)
        total += c.width;
    // Not limited to rows in view: rows above the top get a rectangle that starts above the
    // header's lower edge. With header 18, rows 16 high and top 5, row 7 spans 50 to 66.
    const int32_t top = mHeaderHeight + (row - mTop) * mRowHeight;
    return {-mScrollX, top, total - mScrollX, top + mRowHeight};
}

DeviceRect ReportList::HeaderItemRect(int32_t column) const
{
    int32_t left = -mScrollX;
    // A column number past the last one ends at the right side of all columns, with width 0.
    for (int32_t c = 0; c < column && c < ColumnCount(); ++c)
        left += mColumns[size_t(c)].width;
    const int32_t width = column < ColumnCount() ? mColumns[size_t(column)].width : 0;
    return {left, 0, left + width, mHeaderHeight};
}

void ReportList::ScrollTo(int32_t topRow)
{
    // The inner max matters when the rows fit: 3 rows on a page of 6 would give an upper limit of
    // -3, below the lower one, which std::clamp does not allow.
    mTop = std::clamp<int32_t>(topRow, 0, std::max(0, ItemCount() - CountPerPage()));
    Repaint();
}

// Scrolls no further than needed, and not at all for a row within the page. With 6 rows to a page
// and top 0, row 6 is the first one outside, and the top becomes 6 - 6 + 1 = 1.
void ReportList::EnsureVisible(int32_t row)
{
    if (row < mTop)
        ScrollTo(row);
    else if (row >= mTop + CountPerPage())
        ScrollTo(row - CountPerPage() + 1);
}

void ReportList::SetImages(int32_t size, ImagePainter painter)
{
    // The painter is tested before it is moved from. Without one the size is 0, in step with
    // HasImages().
    mImageSize = painter ? size : 0;
    mImagePainter = std::move(painter);
}

void ReportList::DrawImage(DrawContext& context, int32_t image, int32_t x, int32_t y) const
{
    if (mImagePainter)
        mImagePainter(context, image, x, y);
}

bool ReportList::OnLabel(int32_t row, int32_t x) const
{
    const DeviceRect cell = HeaderItemRect(0);
    // The image takes the first mImageSize pixels of column 0: with size 16 at left 0, x 15 is on
    // the image and x 16 on the label. A row without an image, and everything right of column 0,
    // counts as label.
    return !(HasImages() && GetItemImage(row, 0) >= 0 && x >= cell.left && x < cell.left + mImageSize);
}

namespace {

// A header's choice box draws every entry whole: where its text field is narrower than the
// widest entry, the box takes a smaller font (down to a floor).
void FitEntries(QComboBox* box)
{
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.rect = box->rect();
    const int room =
        box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box).width();
    // Starts from the parent's font and not from the box's own, which an earlier call may have
    // shrunk; a box that was made wider can so get its full size back.
    QFont font = box->parentWidget() ? box->parentWidget()->font() : box->font();
    const auto widest = [&] {
        const QFontMetrics metrics(font);
        int width = 0;
        for (int k = 0; k < box->count(); ++k)
            width = std::max(width, metrics.horizontalAdvance(box->itemText(k)));
        return width;
    };
    // A QFont sized in points answers -1 for its pixel size, so the unit in use is settled before
    // stepping.
    const bool pixels = font.pixelSize() > 0;
    // At most eight steps of one pixel or half a point: 9 points reach the floor of 5.5 after
    // seven, while 12 points stop at 8. The widest entry may then still exceed the room.
    for (int step = 0; step < 8 && widest() > room; ++step) {
        if (pixels ? font.pixelSize() <= 7 : font.pointSizeF() <= 5.5)
            break;
        if (pixels)
            font.setPixelSize(font.pixelSize() - 1);
        else
            font.setPointSizeF(font.pointSizeF() - 0.5);
    }
    box->setFont(font);
}

} // namespace

void ReportList::AddHeaderChoice(int32_t id, const DeviceRect& rect, const std::vector<std::string>& entries)
{
    auto* box = new QComboBox(mImpl->widget);
    for (const std::string& entry : entries)
        box->addItem(ToQtText(entry));
    box->setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
    // Needs the entries and the geometry set above, as it measures one against the other.
    FitEntries(box);
    box->setFocusPolicy(Qt::NoFocus);
    box->show();
    // Qt emits activated for a person's choice and not for setCurrentIndex, so SetHeaderChoice
    // inside SendHeaderChoice does not come back here.
    QObject::connect(box, &QComboBox::activated, mImpl->widget,
                     [this, id](int index) { SendHeaderChoice(id, index); });
    mImpl->choices[id] = box;
}

void ReportList::AddHeaderCaption(int32_t id, const DeviceRect& rect, bool bold)
{
    auto* label = new QLabel(mImpl->widget);
    label->setAlignment(Qt::AlignCenter);
    // Plain text keeps Qt from reading a caption with angle brackets as markup.
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setBold(bold);
    label->setFont(font);
    label->setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
    label->show();
    mImpl->captions[id] = label;
}

void ReportList::MoveHeaderChild(int32_t id, const DeviceRect& rect)
{
    QWidget* child = mImpl->choices.count(id)    ? static_cast<QWidget*>(mImpl->choices[id])
                     : mImpl->captions.count(id) ? static_cast<QWidget*>(mImpl->captions[id])
                                                 : nullptr;
    if (child)
        child->setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
    // The new rectangle changes the room for the entries, so the font is chosen afresh.
    if (mImpl->choices.count(id))
        FitEntries(mImpl->choices[id]);
}

bool ReportList::HasHeaderChild(int32_t id) const
{
    return mImpl->choices.count(id) != 0 || mImpl->captions.count(id) != 0;
}

DeviceRect ReportList::HeaderChildRect(int32_t id) const
{
    const QWidget* child = mImpl->choices.count(id)    ? static_cast<QWidget*>(mImpl->choices.at(id))
                           : mImpl->captions.count(id) ? static_cast<QWidget*>(mImpl->captions.at(id))
                                                       : nullptr;
    if (!child)
        return {};
    const QRect g = child->geometry();
    // DeviceRect's right and bottom lie just outside the area, while QRect::right() is left +
    // width - 1, so the edges are computed from the size.
    return {g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
}

int32_t ReportList::GetHeaderChoice(int32_t id) const
{
    const auto found = mImpl->choices.find(id);
    return found == mImpl->choices.end() ? -1 : found->second->currentIndex();
}

void ReportList::SetHeaderChoice(int32_t id, int32_t index)
{
    if (const auto found = mImpl->choices.find(id); found != mImpl->choices.end())
        found->second->setCurrentIndex(index);
}

std::vector<std::string> ReportList::HeaderChoiceEntries(int32_t id) const
{
    std::vector<std::string> entries;
    if (const auto found = mImpl->choices.find(id); found != mImpl->choices.end()) {
        for (int i = 0; i < found->second->count(); ++i)
            entries.push_back(FromQtText(found->second->itemText(i)));
    }
    return entries;
}

void ReportList::SetHeaderCaption(int32_t id, const std::string& text)
{
    if (const auto found = mImpl->captions.find(id); found != mImpl->captions.end())
        found->second->setText(ToQtText(text));
}

std::string ReportList::GetHeaderCaption(int32_t id) const
{
    const auto found = mImpl->captions.find(id);
    return found == mImpl->captions.end() ? std::string() : FromQtText(found->second->text());
}

int32_t ReportList::HeaderTextWidth(int32_t id, const std::string& text) const
{
    const auto found = mImpl->captions.find(id);
    // Without a caption of that id the text is measured in the list's own font; a bold caption
    // measures wider.
    const QFont font = found == mImpl->captions.end() ? mImpl->widget->font() : found->second->font();
    return QFontMetrics(font).horizontalAdvance(ToQtText(text));
}

void ReportList::Relayout()
{
    WindowRect rect;
    if (mImpl->dialog->GetControlRect(mImpl->controlId, rect))
        mImpl->widget->setGeometry(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    // The new height may hold fewer rows, so the marked row is brought back into view. Without a
    // mark this is row 0, which takes the list to its top.
    EnsureVisible(std::max(0, mSelectionMark));
    Repaint();
}

void ReportList::Repaint()
{
    // update() just schedules a paint, so many changes in a row cost one paint, but the bar is set
    // anew at each call.
    mImpl->widget->UpdateScrollBar();
    mImpl->widget->update();
}

void ReportList::RedrawRow(int32_t row)
{
    // Leaves the scroll bar alone, so it suits a changed cell or state, not a changed number of
    // rows.
    const DeviceRect r = ItemRect(row);
    mImpl->widget->update(0, r.top, Width(), r.Height());
}

bool ReportList::Render(OffscreenImage& image) const
{
    if (!image.Create(Width(), Height()))
        return false;
    QPainter painter(image.Native());
    // render() draws the widget with its children, so the image also holds the scroll bar and the
    // header's boxes and captions, which Paint does not draw.
    mImpl->widget->render(&painter);
    return true;
}

void ReportList::StartTimer(int32_t milliseconds, std::function<void()> tick)
{
    mImpl->timer.Start(milliseconds, std::move(tick));
}

void ReportList::StopTimer()
{
    mImpl->timer.Stop();
}

void ReportList::TakeFocus()
{
    mImpl->widget->setFocus();
}

void ReportList::SendPenDown(int32_t x, int32_t y)
{
    if (mHandler)
        mHandler->PenDown(x, y);
}

void ReportList::SendTap(int32_t x, int32_t y)
{
    if (mHandler)
        mHandler->Tapped(x, y);
}

void ReportList::SendKey(uint16_t key, uint16_t modifiers)
{
    if (!mHandler || !mHandler->KeyDown(key, modifiers))
        DefaultKeyDown(key, modifiers);
}

void ReportList::SendChar(uint8_t character)
{
    if (mHandler)
        mHandler->Char(character);
}

void ReportList::SendHeaderClick(int32_t column)
{
    if (mHandler)
        mHandler->HeaderItemClicked(column);
}

void ReportList::SendHeaderChoice(int32_t id, int32_t index)
{
    // The box is set before the handler is told, so GetHeaderChoice already gives the new index
    // there. The close-up follows the choice, even when the index is the same as before.
    SetHeaderChoice(id, index);
    if (mHandler) {
        mHandler->HeaderChoice(id, index);
        mHandler->HeaderCloseUp(id);
    }
}

void ReportList::SendWheel(int32_t notches)
{
    // From top 10, two notches away from the person give 10 - 6 = 4.
    ScrollTo(mTop - 3 * notches);
}

void ReportList::SendFocusLost()
{
    if (mHandler)
        mHandler->FocusLost();
}

void ReportList::DefaultKeyDown(uint16_t key, uint16_t modifiers)
{
    // With no rows, End would compute -1 below and index the rows with it.
    if (mRows.empty())
        return;
    // Stays -1 when no row has the focus: Up and Down then both lead to row 0.
    int32_t focused = -1;
    for (int32_t i = 0; i < ItemCount(); ++i) {
        if (mRows[size_t(i)].state & kRowFocused)
            focused = i;
    }
    int32_t next = focused;
    switch (key) {
    case kKeyUp:
        next = std::max(0, focused - 1);
        break;
    case kKeyDown:
        next = std::min(ItemCount() - 1, focused + 1);
        break;
    case kKeyPageUp:
        // A page moves by one row less than fits, so one row stays in view as a link: with 6 to a
        // page, Page up goes from row 10 to row 5.
        next = std::max(0, focused - std::max(1, CountPerPage() - 1));
        break;
    case kKeyPageDown:
        next = std::min(ItemCount() - 1, std::max(0, focused) + std::max(1, CountPerPage() - 1));
        break;
    case kKeyHome:
        next = 0;
        break;
    case kKeyEnd:
        next = ItemCount() - 1;
        break;
    default:
        // Other keys leave before the states are touched, so they do not clear the selection.
        return;
    }
    (void)modifiers;
    // Unlike SetItemState, this drops the selection of every row, so moving by key leaves exactly
    // one selected row. The handler gets no call about the move.
    for (Row& r : mRows)
        r.state &= ~(kRowFocused | kRowSelected);
    mRows[size_t(next)].state |= kRowFocused | kRowSelected;
    mSelectionMark = next;
    EnsureVisible(next);
    Repaint();
}

void ReportList::Paint(DrawContext& context)
{
    const DeviceRect client{0, mHeaderHeight, Width(), Height()};
    if (!mHandler || !mHandler->EraseBackground(context, client)) {
        context.SetBrush(kWindowColor);
        context.FillRect(client);
    }
    // One row more than fits whole, for the row cut off at the lower edge: top 5 with 6 to a page
    // draws rows 5 to 11.
    const int32_t last = std::min(ItemCount(), mTop + CountPerPage() + 1);
    for (int32_t row = mTop; row < last; ++row) {
        const DeviceRect bounds = ItemRect(row);
        int32_t x = bounds.left;
        for (int32_t c = 0; c < ColumnCount(); ++c) {
            const DeviceRect cell{x, bounds.top, x + mColumns[size_t(c)].width, bounds.bottom};
            // Moved on before the cell can be skipped, so the cells after it keep their places.
            x = cell.right;
            if (cell.right <= 0 || cell.left >= Width())
                continue;
            if (mHandler && mHandler->DrawCell(context, row, c, cell))
                continue;
            context.DrawText(cell.left + 2, cell.top + 1, GetItemText(row, c), kWindowTextColor);
        }
    }
    // The header over the rows: button face, captions, dividers.
    context.SetBrush(GetSystemColor(kColorButtonFace));
    // Painted after the rows, so it covers whatever a cell or the handler's background drew into
    // the header's area.
    context.FillRect({0, 0, Width(), mHeaderHeight});
    for (int32_t c = 0; c < ColumnCount(); ++c) {
        const DeviceRect r = HeaderItemRect(c);
        context.DrawText(r.left + 3, 2, mColumns[size_t(c)].caption, kWindowTextColor);
        context.SetPen(GetSystemColor(kColorButtonShadow));
        context.MoveTo(r.right - 1, 1);
        context.LineTo(r.right - 1, mHeaderHeight - 1);
    }
    context.SetPen(GetSystemColor(kColorButtonShadow));
    context.MoveTo(0, mHeaderHeight - 1);
    context.LineTo(Width(), mHeaderHeight - 1);
}

} // namespace port::gui
