/*
 * Turns scroll bar and wheel actions into a column and row position, and decides which bars the
 * table shows. Bar actions arrive in OnScroll, relative moves and the wheel in OnScrollBy; both
 * work out a clamped position and hand it to ScrollToLines when it differs from the current one.
 * AdjustScrollbars sets the bars' ranges from the table's counts, and OnScrollBy reads those
 * ranges back as its limits.
 */
#include "ui/views/CPPlatformTableView.h"

#include "ui/views/CPTableCellsView.h"
#include "ui/views/CPTableTopLeftView.h"
#include "ui/views/CPTableView.h"

#include <algorithm>

namespace {

// New line position of one axis for a bar action; codes above 7 leave it.
int32_t ScrolledLine(int32_t code, int32_t current, int32_t thumb, int32_t page, int32_t count)
{
    switch (code) {
    case port::gui::kScrollLineUp:
        return current - 1;
    case port::gui::kScrollLineDown:
        return current + 1;
    case port::gui::kScrollPageUp:
        return current - page;
    case port::gui::kScrollPageDown:
        return current + page;
    case port::gui::kScrollThumbPosition:
    case port::gui::kScrollThumbTrack:
        return thumb;
    case port::gui::kScrollTop:
        return 0;
    case port::gui::kScrollBottom:
        // One past the last line; ClampLine brings it back to the start of the last page.
        return count;
    default:
        return current;
    }
}

int32_t ClampLine(int32_t position, int32_t count, int32_t page)
{
    // Keeps the last page full: 10 lines with a page of 6 stop at 4. The max comes last, so 3
    // lines with a page of 6 give 0 and not -3.
    return std::max(std::min(position, count - page), 0);
}

} // namespace

CPPlatformTableView::CPPlatformTableView(CPTableView* tableView, port::gui::ViewWindow* parent,
                                         const port::gui::DeviceRect& rect, uint32_t childId, int32_t extra)
    : CPScrollerView(parent, rect, childId, extra), mTableView(tableView)
{
}

CPPlatformTableView::~CPPlatformTableView() = default;

CPScrollingView* CPPlatformTableView::GetScrollingView()
{
    return mTableView->GetCellsView();
}

int32_t CPPlatformTableView::PageOf(int32_t available, int32_t step)
{
    // Guards the division below; a line larger than the available space also counts as a page of
    // 1.
    if (step <= 0)
        return 1;
    return std::max(available / step, 1);
}

TableScrollBars CPPlatformTableView::ComputeScrollBars(int32_t columns, int32_t rows, int32_t columnWidth,
                                                       int32_t rowHeight, int32_t positionH,
                                                       int32_t positionV, int32_t clientW, int32_t clientH,
                                                       int32_t cornerW, int32_t cornerH, int32_t barW,
                                                       int32_t barH)
{
    TableScrollBars bars;
    int32_t availableW = clientW - cornerW;
    int32_t availableH = clientH - cornerH;
    // Products in 64 bits: 32,767 rows of a large height pass 32 bits.
    bars.horizontal = positionH > 0 || int64_t(columns - positionH) * columnWidth > availableW;
    // A position above 0 keeps the bar even when the remaining lines fit, so the table can still
    // be scrolled back.
    bars.vertical = positionV > 0 || int64_t(rows - positionV) * rowHeight > availableH;
    // A horizontal bar takes height and a vertical bar takes width, so each shortens the other
    // axis's page: a width of 400 less a bar of 16 holds 6 columns of 60.
    if (bars.horizontal)
        availableH -= barH;
    if (bars.vertical)
        availableW -= barW;
    bars.pageH = PageOf(availableW, columnWidth);
    bars.pageV = PageOf(availableH, rowHeight);
    return bars;
}

void CPPlatformTableView::AdjustScrollbars()
{
    CPTableTopLeftView* corner = mTableView->GetCornerView();
    CPTableCellsView* cells = mTableView->GetCellsView();
    if (mAdjusting || corner == nullptr || cells == nullptr)
        return;
    // Makes a nested call return at once while the bars are being changed. It must be cleared on
    // each way out below, or later calls would do nothing.
    mAdjusting = true;
    int32_t client[2] = {}, barSizes[2] = {};
    if (!GetFullClientSizes(client, barSizes)) {
        // Without usable sizes both bars are hidden; with an empty client area they stay as they
        // are.
        if (client[0] > 0 && client[1] > 0) {
            mViewWindow->ShowScrollBar(true, false);
            mViewWindow->ShowScrollBar(false, false);
        }
        mAdjusting = false;
        return;
    }
    int16_t cornerW = 0, cornerH = 0;
    corner->GetSize(cornerW, cornerH);
    const int32_t columns = mTableView->ColumnCount();
    const int32_t rows = mTableView->RowCount();
    const TableScrollBars bars =
        ComputeScrollBars(columns, rows, cells->GetColumnWidth(1), cells->GetRowHeight(1), mPositionH,
                          mPositionV, client[0], client[1], cornerW, cornerH, barSizes[0], barSizes[1]);
    mViewWindow->ShowScrollBar(true, bars.horizontal);
    // The range ends at the last column's index, so 10 columns give 0 to 9. If setting it with a
    // page fails, it is set again with page 0.
    if (bars.horizontal && !mViewWindow->SetScrollRange(true, 0, columns - 1, bars.pageH))
        mViewWindow->SetScrollRange(true, 0, columns - 1, 0);
    mViewWindow->ShowScrollBar(false, bars.vertical);
    if (bars.vertical && !mViewWindow->SetScrollRange(false, 0, rows - 1, bars.pageV))
        mViewWindow->SetScrollRange(false, 0, rows - 1, 0);
    mAdjusting = false;
}

void CPPlatformTableView::ScrollToLines(int32_t h, int32_t v)
{
    if (CPTableCellsView* cells = mTableView->GetCellsView())
        cells->ScrollTo(h, v, true);
    ViewScrolledTo(h, v, true);
}

bool CPPlatformTableView::OnScroll(int32_t code, int32_t position, bool doScroll)
{
    CPTableCellsView* cells = mTableView->GetCellsView();
    CPTableTopLeftView* corner = mTableView->GetCornerView();
    if (cells == nullptr || corner == nullptr)
        return true;
    const int32_t columns = mTableView->ColumnCount();
    const int32_t rows = mTableView->RowCount();
    int16_t cornerW = 0, cornerH = 0;
    corner->GetSize(cornerW, cornerH);
    Rect client;
    GetClientFrame(client);
    int32_t h = mPositionH, v = mPositionV;
    // An empty axis has no step to scroll by.
    if (columns > 0) {
        // The average column width, rounded down; PageOf accepts a result of 0.
        const int32_t step = int32_t(cells->GetTotalWidth() / columns);
        const int32_t page = PageOf(client.right - cornerW, step);
        // The low byte of the code is the horizontal action and the next byte the vertical one. A
        // byte that matches no action keeps its axis, apart from the clamp.
        h = ClampLine(ScrolledLine(code & 0xFF, h, position, page, columns), columns, page);
    }
    if (rows > 0) {
        const int32_t step = int32_t(cells->GetTotalHeight() / rows);
        const int32_t page = PageOf(client.bottom - cornerH, step);
        v = ClampLine(ScrolledLine((code >> 8) & 0xFF, v, position, page, rows), rows, page);
    }
    if (doScroll && (h != mPositionH || v != mPositionV))
        ScrollToLines(h, v);
    return true;
}

bool CPPlatformTableView::OnScrollBy(int32_t columns, int32_t rows, bool doScroll)
{
    CPTableCellsView* cells = mTableView->GetCellsView();
    if (cells == nullptr)
        return true;
    auto move = [&](bool horizontal, int32_t amount, int32_t current) {
        if (amount == 0 || !mViewWindow->IsScrollBarShown(horizontal) ||
            !mViewWindow->IsScrollBarEnabled(horizontal))
            return current;
        int32_t minimum = 0, maximum = 0, page = 0;
        if (!mViewWindow->GetScrollRange(horizontal, minimum, maximum, page))
            return current;
        // The maximum is inclusive, hence the + 1: with a range of 0 to 9 and a page of 6, moving
        // 5 from 2 gives min(7, 4) = 4, the same limit as in ClampLine.
        return std::max(std::min(current + amount, maximum + 1 - std::max(page, 1)), minimum);
    };
    const int32_t h = move(true, columns, mPositionH);
    const int32_t v = move(false, rows, mPositionV);
    if (doScroll && (h != mPositionH || v != mPositionV))
        ScrollToLines(h, v);
    return true;
}

void CPPlatformTableView::WheelScroll(int32_t, int32_t, bool vertical, int32_t delta, int32_t)
{
    // A positive delta moves toward the first row or column, so the sign is turned.
    if (vertical)
        OnScrollBy(0, -delta, true);
    else
        OnScrollBy(-delta, 0, true);
}
