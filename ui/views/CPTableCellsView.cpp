/*
 * Draws the cells of a table in a scrolling view, tracks the mouse over them and makes the header
 * views follow its scrolling. Sizes, counts, fonts, selection and cell actions come from the table
 * view, and the texts come from the table's rows header, whose requests are bracketed by BeginLine
 * and EndLine. The view can show the table transposed, so positions exist as view columns and
 * rows, used for geometry and selection, and as table rows and columns, used towards the rows
 * header. The last cell selected by a press is remembered between clicks and steers double clicks,
 * menus and drags.
 */
#include "ui/views/CPTableCellsView.h"

#include "foundation/CPHandleStream.h"
#include "foundation/CPRGBColor.h"
#include "foundation/CPTabCrStream.h"
#include "foundation/ClipboardFunctions.h"
#include "foundation/Str255.h"
#include "foundation/SystemUtilities.h"
#include "port/gui/PainterContext.h"
#include "ui/views/CPMenu.h"
#include "ui/views/CPTable.h"
#include "ui/views/CPTableHeader.h"
#include "ui/views/CPTableHeaderView.h"
#include "ui/views/CPTableSelection.h"
#include "ui/views/CPTableView.h"
#include "ui/views/CursorAndMouse.h"
#include "ui/views/MFCGraphicContextBuilder.h"
#include "ui/views/ShapeDrawing.h"
#include "ui/views/TableGeometry.h"
#include "ui/views/TextDrawing.h"

#include <cmath>
#include <typeinfo>

namespace {

constexpr int16_t kTextInset = 4;
constexpr int16_t kMeasureMargin = 10;
constexpr double kLineHeightFactor = 1.4;
constexpr uint32_t kLongPressTicks = 60;
constexpr int16_t kDefaultFontId = 1;
constexpr int16_t kDefaultTextSize = 9;
constexpr int32_t kGridColor = 15; // button face

uint8_t BoxAlignment(uint8_t alignment)
{
    // Right and centre pass through unchanged, so their values must agree with the box alignments
    // of the text drawing. Any other value falls back to left.
    return alignment == kAlignRight || alignment == kAlignCentre ? alignment : kBoxAlignLeft;
}

void Line(CPGraphicEnv& env, int32_t h1, int32_t v1, int32_t h2, int32_t v2)
{
    // Callers compute in 32 bits because a large table exceeds the 16-bit drawing coordinates, and
    // the ends are brought into range only here.
    const int16_t left = ClampToDrawing(h1), top = ClampToDrawing(v1);
    const int16_t right = ClampToDrawing(h2), bottom = ClampToDrawing(v2);
    // In a view's own image a level line sets the pixels of a one-pixel band, the end left out,
    // and the band is filled row-wise; the pen ends where the line would have left it.
    if (top == bottom && top < INT16_MAX && left <= right && env.device != nullptr &&
        typeid(*env.device) == typeid(port::gui::PainterContext)) {
        // A line from 10 to 20 at height 5 fills pixels 10 to 19 of row 5. The INT16_MAX test
        // above keeps top + 1 within 16 bits.
        PaintRect(env, Rect{top, left, int16_t(top + 1), right});
        ::MoveTo(env, right, bottom);
        return;
    }
    ::MoveTo(env, left, top);
    ::LineTo(env, right, bottom);
}

// The lines of one axis that meet [visibleStart, visibleEnd) of the image.
void VisibleRange(int32_t visibleStart, int32_t visibleEnd, int16_t size, int16_t count, int16_t& first,
                  int16_t& last)
{
    first = 1;
    last = count;
    if (size <= 0 || count <= 0)
        return;
    first = int16_t(std::clamp<int32_t>(visibleStart / size + 1, 1, count));
    last = int16_t(std::clamp<int32_t>(visibleEnd / size + 1, 1, count));
}

} // namespace

CPTableCellsView::CPTableCellsView(CPTable* table, CPTableView* tableView, port::gui::ViewWindow* parent,
                                   const port::gui::DeviceRect& rect, uint32_t childId, int32_t extra)
    : CPScrollingView(parent, rect, childId, extra), mTable(table), mTableView(tableView)
{
    mTableView->AddListener(this);
    mTable->AddListener(this);
    mTableView->SetCellsView(this);
}

CPTableCellsView::~CPTableCellsView() = default;

int16_t CPTableCellsView::GetRowCount() const
{
    return mTableView->RowCount();
}

int16_t CPTableCellsView::GetColumnCount() const
{
    return mTableView->ColumnCount();
}

int16_t CPTableCellsView::GetLinesPerRow() const
{
    return mTableView->GetLinesPerRow();
}

int32_t CPTableCellsView::GetTotalHeight() const
{
    // All rows are taken to be as high as row 1, as in Draw and FindCell. The product needs 32
    // bits: 2000 rows of 20 make 40000.
    return int32_t(GetRowCount()) * GetRowHeight(1);
}

int32_t CPTableCellsView::GetTotalWidth() const
{
    return int32_t(GetColumnCount()) * GetColumnWidth(1);
}

int16_t CPTableCellsView::GetRowHeight(int16_t row) const
{
    return mTableView->GetRowHeight(row);
}

int16_t CPTableCellsView::GetColumnWidth(int16_t column) const
{
    return mTableView->GetColumnWidth(column);
}

bool CPTableCellsView::HasColumnSeparator(int16_t column) const
{
    CPTableHeaderView* header = mTableView->GetHeaderView(kColumnHeaderOrientation);
    // A missing header view simply means no separators.
    return header != nullptr && header->HasSeparator(column);
}

bool CPTableCellsView::HasRowSeparator(int16_t row) const
{
    CPTableHeaderView* header = mTableView->GetHeaderView(kRowHeaderOrientation);
    return header != nullptr && header->HasSeparator(row);
}

CPScrollerView* CPTableCellsView::GetScroller()
{
    return mTableView;
}

void CPTableCellsView::TableCellOf(int16_t column, int16_t row, int16_t& tableRow, int16_t& tableColumn) const
{
    // With the rows header first, the view has the table's own layout. Otherwise it is transposed:
    // view column 5, row 2 is table row 5, column 2.
    if (mTableView->GetFirstHeaderOrientation() == kRowHeaderOrientation) {
        tableRow = row;
        tableColumn = column;
    } else {
        tableRow = column;
        tableColumn = row;
    }
}

bool CPTableCellsView::FindCell(Point where, int16_t& column, int16_t& row) const
{
    const int16_t width = GetColumnWidth(1);
    const int16_t height = GetRowHeight(1);
    if (width <= 0 || height <= 0)
        return false;
    // The scroll position turns the point into a distance from the table's start: h 30 scrolled by
    // 100 with columns 50 wide gives 130 / 50 + 1 = column 3. Points before the start count as the
    // first line, whereas points past the end find no cell and leave the results untouched.
    const int32_t c = std::max<int32_t>(where.h + mPositionH, 0) / width + 1;
    const int32_t r = std::max<int32_t>(where.v + mPositionV, 0) / height + 1;
    if (c > GetColumnCount() || r > GetRowCount())
        return false;
    column = int16_t(c);
    row = int16_t(r);
    return true;
}

bool CPTableCellsView::PaintsEveryPixel()
{
    // On screen, the table's white, its border lines and the blank bands right of and below it
    // cover the visible area, while that area is the whole client area (it fits the 16-bit
    // frame) and the table starts at or before its top left corner.
    if (mPrinting || IsOffscreen())
        return false;
    const Rect visible = VisibleArea();
    return visible.left <= 0 && visible.top <= 0 && visible.right >= mViewWindow->ClientWidth() &&
           visible.bottom >= mViewWindow->ClientHeight() && mImage.left - mPositionH <= visible.left &&
           mImage.top - mPositionV <= visible.top;
}

void CPTableCellsView::Draw(CPGraphicEnv& env, Rect frame, Rect update)
{
    CPTableHeader* rowsHeader = mTable->GetRowsHeader();
    CPTableSelection* selection = mTableView->GetSelection();
    const bool colour = IsColorContext(env);
    const int16_t width = GetColumnWidth(1);
    const int16_t height = GetRowHeight(1);

    int16_t firstColumn = 1, lastColumn = 0, firstRow = 1, lastRow = 0;
    int32_t originH = 0, originV = 0; // drawing coordinates of the first column's and row's start
    int32_t totalWidth = 0, totalHeight = 0;
    int32_t tableLeft = 0, tableTop = 0; // drawing coordinates of the table's top left
    if (mPrinting) {
        const TablePageRecord& page = mTableView->GetCurrentPage();
        firstColumn = page.firstColumn;
        lastColumn = int16_t(page.firstColumn + page.columnCount - 1);
        firstRow = page.firstRow;
        lastRow = int16_t(page.firstRow + page.rowCount - 1);
        totalWidth = page.width;
        totalHeight = page.height;
        tableLeft = frame.left;
        tableTop = frame.top;
        // On paper the page's first column and row sit at the frame's corner, wherever they lie in
        // the table.
        originH = tableLeft;
        originV = tableTop;
    } else {
        VisibleRange(mPositionH + update.left, mPositionH + update.right, width, GetColumnCount(),
                     firstColumn, lastColumn);
        VisibleRange(mPositionV + update.top, mPositionV + update.bottom, height, GetRowCount(), firstRow,
                     lastRow);
        // A last line of 0 is below the first line, so the loops over an empty axis do not run.
        if (GetColumnCount() <= 0)
            lastColumn = 0;
        if (GetRowCount() <= 0)
            lastRow = 0;
        totalWidth = GetTotalWidth();
        totalHeight = GetTotalHeight();
        // Where the table starts in drawing coordinates, which becomes negative once the view has
        // scrolled past its start.
        const int32_t imageLeft = mImage.left - mPositionH;
        const int32_t imageTop = mImage.top - mPositionV;
        // The blank area below and right of the table, each pixel filled once: the band on the
        // right stops where the band below starts.
        const int32_t blankTop = std::min<int32_t>(imageTop + totalHeight, update.bottom);
        if (blankTop < update.bottom)
            mTableView->PaintSeparator(env, MakeDrawingRect(blankTop, imageLeft, update.bottom, update.right),
                                       colour);
        if (imageLeft + totalWidth < update.right && imageTop < blankTop)
            mTableView->PaintSeparator(
                env, MakeDrawingRect(imageTop, imageLeft + totalWidth, blankTop, update.right), colour);
        // The grid line before a cell is the last pixel of the cell before it.
        tableLeft = imageLeft - 1;
        tableTop = imageTop - 1;
        // The origin belongs to the first line drawn, not to the table. With columns 50 wide and
        // column 3 first, it lies 100 right of tableLeft, and later positions count from
        // firstColumn.
        originH = tableLeft + int32_t(firstColumn - 1) * width;
        originV = tableTop + int32_t(firstRow - 1) * height;
    }

    SetBackColor(env, 65535, 65535, 65535);
    // The white reaches under the right and bottom border lines: their corner pixel, which
    // neither line draws, is white too.
    const int32_t eraseRight = std::min<int32_t>(update.right, tableLeft + totalWidth + 1);
    const int32_t eraseBottom = std::min<int32_t>(update.bottom, tableTop + totalHeight + 1);
    if (eraseRight > update.left && eraseBottom > update.top)
        EraseRect(env, MakeDrawingRect(update.top, update.left, eraseBottom, eraseRight));

    const int32_t tableRight = tableLeft + totalWidth;
    const int32_t tableBottom = tableTop + totalHeight;
    SetForeToSystemColor(env, kGridColor);
    bool anyColumnSeparator = false, anyRowSeparator = false;
    // The test for 1 or more ends the loop when the 16-bit counter wraps around after 32767; the
    // other loops over lines carry it for the same reason.
    for (int16_t column = firstColumn; column <= lastColumn && column >= 1; ++column) {
        // A grid line belongs to the end of its column, which is also the start of the next one.
        // Separators are placed by the start of their column and so fall on the same pixels.
        const int32_t end = originH + int32_t(column - firstColumn + 1) * width;
        Line(env, end, tableTop, end, tableBottom - 1);
        anyColumnSeparator = anyColumnSeparator || HasColumnSeparator(column);
    }
    for (int16_t row = firstRow; row <= lastRow && row >= 1; ++row) {
        const int32_t end = originV + int32_t(row - firstRow + 1) * height;
        Line(env, tableLeft, end, tableRight - 1, end);
        anyRowSeparator = anyRowSeparator || HasRowSeparator(row);
    }

    // Black goes on after all the grey lines, because borders and separators share pixels with the
    // grid and must cover it.
    SetForeColor(env, 0, 0, 0);
    Line(env, tableLeft, tableTop, tableLeft, tableBottom);
    if (anyColumnSeparator)
        for (int16_t column = firstColumn; column <= lastColumn && column >= 1; ++column)
            if (HasColumnSeparator(column)) {
                const int32_t start = originH + int32_t(column - firstColumn) * width;
                Line(env, start, tableTop, start, tableBottom - 1);
            }
    Line(env, tableRight, tableTop, tableRight, tableBottom);
    Line(env, tableLeft, tableTop, tableRight, tableTop);
    if (anyRowSeparator)
        for (int16_t row = firstRow; row <= lastRow && row >= 1; ++row)
            if (HasRowSeparator(row)) {
                const int32_t start = originV + int32_t(row - firstRow) * height;
                Line(env, tableLeft, start, tableRight - 1, start);
            }
    Line(env, tableLeft, tableBottom, tableRight, tableBottom);

    // Without a rows header there is no source of texts, so the grid stays empty.
    if (rowsHeader == nullptr)
        return;
    const bool swapped = mTableView->GetFirstHeaderOrientation() != kRowHeaderOrientation;
    // Gives the cell with the grid line before it on the left and at the top, in drawing
    // coordinates relative to the first line drawn.
    auto cellRect = [&](int16_t column, int16_t row) {
        const int32_t top = originV + int32_t(row - firstRow) * height;
        const int32_t left = originH + int32_t(column - firstColumn) * width;
        return MakeDrawingRect(top, left, top + height, left + width);
    };
    auto drawOne = [&](int16_t column, int16_t row) {
        const Rect cell = cellRect(column, row);
        // The rows header expects the table's row first, which in a transposed view is the view
        // column.
        if (swapped)
            DrawCellValues(env, rowsHeader, column, row, cell, colour);
        else
            DrawCellValues(env, rowsHeader, row, column, cell, colour);
        // The selection is addressed by view column and row in both layouts, so nothing is
        // exchanged here.
        if (!mPrinting && selection != nullptr && selection->IsCellSelected(column, row))
            DrawSelectionFrame(env, cell);
    };
    // The outer loop always runs over the table's rows, so that each one is opened and closed once
    // around all its cells. In a transposed view those rows are the view's columns, hence the two
    // loop orders.
    if (!swapped) {
        for (int16_t row = firstRow; row <= lastRow && row >= 1; ++row) {
            BeginLine(rowsHeader, row);
            for (int16_t column = firstColumn; column <= lastColumn && column >= 1; ++column)
                drawOne(column, row);
            EndLine(rowsHeader, row);
        }
    } else {
        for (int16_t column = firstColumn; column <= lastColumn && column >= 1; ++column) {
            BeginLine(rowsHeader, column);
            for (int16_t row = firstRow; row <= lastRow && row >= 1; ++row)
                drawOne(column, row);
            EndLine(rowsHeader, column);
        }
    }
}

void CPTableCellsView::DrawNoteMark(CPGraphicEnv& env, const Rect& cell)
{
    // The mark starts two pixels inside the cell rectangle, clear of the grid lines at its left
    // and top.
    const int16_t left = int16_t(cell.left + 2);
    const int16_t top = int16_t(cell.top + 2);
    SetForeColor(env, 0xCCCC, 0xCCCC, 0xCCCC);
    ::MoveTo(env, left, top);
    ::LineTo(env, int16_t(left + 6), top);
    SetForeColor(env, 0xFC00, 0xF37D, 0x052F);
    for (int16_t row = 1; row <= 6; ++row) {
        ::MoveTo(env, left, int16_t(top + row));
        ::LineTo(env, int16_t(left + 6), int16_t(top + row));
    }
    // A folded corner on the last row.
    SetForeColor(env, 0xCCCC, 0xCCCC, 0xCCCC);
    ::MoveTo(env, int16_t(left + 4), int16_t(top + 6));
    ::LineTo(env, int16_t(left + 6), int16_t(top + 5));
    // Black must be restored: without colour DrawCell sets no colour of its own and draws the text
    // in the current one.
    SetForeColor(env, 0, 0, 0);
}

void CPTableCellsView::DrawCellValues(CPGraphicEnv& env, CPTableHeader* rowsHeader, int16_t row,
                                      int16_t column, const Rect& cell, bool colour)
{
    if (!mPrinting && IsCellMarked(rowsHeader, row, column))
        DrawNoteMark(env, cell);
    const int16_t kinds = GetLinesPerRow();
    // Leaving here also prevents a division by zero below.
    if (kinds <= 0)
        return;
    // The value kinds share the height equally and the remainder stays free at the bottom: 50
    // pixels for 3 kinds give strips of 16 at offsets 0, 16 and 32, with 2 left over.
    const int16_t strip = int16_t((cell.bottom - cell.top) / kinds);
    for (int16_t kind = 1; kind <= kinds; ++kind) {
        const int16_t top = int16_t(cell.top + (kind - 1) * strip);
        DrawCell(env, rowsHeader, row, column, kind, Rect{top, cell.left, int16_t(top + strip), cell.right},
                 colour);
    }
}

void CPTableCellsView::DrawCell(CPGraphicEnv& env, CPTableHeader* rowsHeader, int16_t row, int16_t column,
                                int16_t kind, const Rect& strip, bool colour)
{
    Str255 text;
    int16_t fontId = kDefaultFontId;
    int16_t size = kDefaultTextSize;
    int16_t style = 0;
    CPRGBColor color{};
    uint8_t alignment = kAlignLeft;
    mTableView->GetFont(fontId, size);
    rowsHeader->GetLineCellText(row, column, kind, text, color, style, alignment);
    // Leaving before any drawing state is touched keeps the current colour and text style for the
    // next strip.
    if (text.GetLength() == 0)
        return;
    if (colour)
        SetForeColor(env, color);
    // The style has to be set before the width test, which measures with it. The room is the strip
    // less an inset on both sides, so a strip of 60 leaves 52.
    SetTextStyle(env, fontId, size, style, 0);
    // A figure never runs over its neighbours: on paper it prints whole in a smaller size, on
    // screen it shows as marks until the column is widened.
    if (const auto room = int16_t(strip.right - strip.left - 2 * kTextInset);
        IsFigureText(text.GetPtr()) && StringWidth(env, text.GetPtr()) > room) {
        // A size reduced here does not carry over to other cells, since each strip with a text
        // sets its style anew.
        if (IsPrinting())
            ShrinkTextToWidth(env, text.GetPtr(), room);
        else
            MarkFigureTooWide(env, text.GetPtr(), room);
    }
    // The strip is moved down by one because the cell rectangle begins on the grid line above the
    // cell.
    DrawTextInBox(env, BoxAlignment(alignment), int16_t(strip.left + kTextInset),
                  int16_t(strip.right - kTextInset), kBoxAlignCentre, int16_t(strip.top + 1),
                  int16_t(strip.bottom + 1), text.GetPtr());
    if (colour)
        SetForeColor(env, 0, 0, 0);
}

// Repaints one cell in place, in the same layers as Draw: white, grey grid, black lines, values
// and finally the selection frame. It works from the scrolled position of the image and so serves
// the screen, not a printed page.
void CPTableCellsView::RedrawCell(CPGraphicEnv& env, int16_t column, int16_t row, bool selected)
{
    const int16_t width = GetColumnWidth(column);
    const int16_t height = GetRowHeight(row);
    const int32_t top = mImage.top - mPositionV + int32_t(row - 1) * height;
    const int32_t left = mImage.left - mPositionH + int32_t(column - 1) * width;
    SetBackColor(env, 65535, 65535, 65535);
    EraseRect(env, MakeDrawingRect(top, left, top + height, left + width));
    // One pixel is added at the top and left to take in the grid lines of the cells before, so the
    // frame covers the lines on all four sides.
    const Rect cell = MakeDrawingRect(top - 1, left - 1, top + height, left + width);
    SetForeToSystemColor(env, kGridColor);
    FrameRect(env, cell);
    SetForeColor(env, 0, 0, 0);
    if (HasRowSeparator(row))
        Line(env, cell.left, cell.top, cell.right - 1, cell.top);
    // The line at the bottom is where the next row's separator lies, so that row is asked. Under
    // the last row it is the table's border, which is black in any case.
    if (row == GetRowCount() || HasRowSeparator(int16_t(row + 1)))
        Line(env, cell.left, cell.bottom - 1, cell.right - 1, cell.bottom - 1);
    if (HasColumnSeparator(column))
        Line(env, cell.left, cell.top, cell.left, cell.bottom - 1);
    // The same rule on the right: the next column's separator, or the table's border after the
    // last column.
    if (column == GetColumnCount() || HasColumnSeparator(int16_t(column + 1)))
        Line(env, cell.right - 1, cell.top, cell.right - 1, cell.bottom - 1);
    CPTableHeader* rowsHeader = mTable->GetRowsHeader();
    if (rowsHeader != nullptr) {
        int16_t tableRow = 0, tableColumn = 0;
        TableCellOf(column, row, tableRow, tableColumn);
        // The line is opened even for a single cell, because its texts may be requested only
        // between BeginLine and EndLine.
        BeginLine(rowsHeader, tableRow);
        DrawCellValues(env, rowsHeader, tableRow, tableColumn, cell, IsColorContext(env));
        EndLine(rowsHeader, tableRow);
    }
    if (selected)
        DrawSelectionFrame(env, cell);
}

bool CPTableCellsView::IsCellMarked(CPTableHeader* rowsHeader, int16_t row, int16_t column)
{
    return rowsHeader->IsLineCellMarked(row, column);
}

void CPTableCellsView::BeginLine(CPTableHeader* rowsHeader, int16_t row)
{
    rowsHeader->BeginLine(row);
}

void CPTableCellsView::EndLine(CPTableHeader* rowsHeader, int16_t row)
{
    rowsHeader->EndLine(row);
}

bool CPTableCellsView::Click(CPGraphicEnv&, Point where, int16_t kind, int16_t count, int32_t)
{
    int16_t column = 0, row = 0;
    int16_t answer = 0;
    if (FindCell(where, column, row))
        answer = ClickCell(where, column, row, kind, count);
    // Reached for every click, including one that hit no cell.
    mTableView->ClickDone();
    return answer != 0;
}

int16_t CPTableCellsView::ClickCell(Point where, int16_t column, int16_t row, int16_t kind, int16_t count)
{
    // A double click opens a cell only when it is the one remembered from the press before. If the
    // first click landed on another cell, nothing opens.
    if (count == 2)
        return kind == 1 && column == mLastColumn && row == mLastRow ? int16_t(OpenCell(column, row, 0)) : 0;
    if (count != 1)
        return 0;
    CPTableSelection* selection = mTableView->GetSelection();
    const int32_t modifiers = GetModifierKeys();
    const int32_t start = GetTicks();
    // Taken before tracking starts, since SelectCell in the loop below may change the answer.
    const bool wasSelected = selection->IsCellSelected(column, row);
    bool stayed = true;
    int16_t currentColumn = column, currentRow = row;
    // The body runs at least once, so a click whose button is already up again still selects its
    // cell.
    do {
        Point mouse;
        GetMousePosition(mouse);
        if (!PointInView(mouse)) {
            Rect visible;
            GetViewFrame(visible);
            // Each axis gives -1, 0 or 1, so holding the mouse outside the view scrolls one step
            // per pass towards it.
            const int32_t dh = mouse.h < visible.left ? -1 : mouse.h > visible.right ? 1 : 0;
            const int32_t dv = mouse.v < visible.top ? -1 : mouse.v > visible.bottom ? 1 : 0;
            if (dh != 0 || dv != 0)
                mTableView->OnScrollBy(dh, dv, true);
        }
        PinPoint(mouse);
        int16_t underColumn = 0, underRow = 0;
        // The lookup follows the scrolling and thus sees cells that have just come into view. When
        // the point is on no cell, the last one found stays current.
        if (FindCell(mouse, underColumn, underRow)) {
            currentColumn = underColumn;
            currentRow = underRow;
        }
        // Never set back to true during the press: returning to the first cell after leaving it
        // does not bring up the long-press menu.
        if (currentColumn != column || currentRow != row)
            stayed = false;
        if (currentColumn == mLastColumn && currentRow == mLastRow) {
            const bool rightButton = (modifiers & kModifierRightButton) != 0;
            // Reached when the pointer rests on the remembered cell. A fresh press on an
            // unselected cell selects it in the first pass and arrives here from the second pass
            // on.
            if (kind == 1 && stayed && (rightButton || TicksSince(start) > kLongPressTicks)) {
                PopUpCellMenu(column, row, mouse);
                return 0;
            }
        } else if (wasSelected) {
            // A press on a selected cell never changes the selection.
            bool started = false;
            // Since the remembered cell is handled above, a drag from it can start only once the
            // pointer moves onto another cell, while a drag from another selected cell starts at
            // once. The press ends here whether or not a drag took place.
            if (TrackDrag(where, currentColumn, currentRow, started) && started)
                DragStarted();
            return 0;
        } else {
            // Every newly reached cell is passed to the selection with the modifiers read when the
            // press began, so releasing a key midway changes nothing.
            selection->SelectCell(currentColumn, currentRow, modifiers);
            mLastColumn = currentColumn;
            mLastRow = currentRow;
        }
        // Tested after the branches above, so the selection is up to date before the menu appears.
        if (kind == 2) {
            PopUpCellMenu(column, row, mouse);
            return 0;
        }
    } while (StillDown());
    return 0;
}

int16_t CPTableCellsView::PopUpCellMenu(int16_t column, int16_t row, Point where)
{
    CPMenu menu;
    SetCursorById(kCursorArrow);
    const int16_t count = AppendCellMenuItems(menu, column, row);
    // No menu is shown when nothing was added to it.
    if (count <= 0)
        return 0;
    int16_t menuId = 0, item = 0;
    const int16_t chosen = menu.PopUp(0, this, where, &menuId, &item);
    if (chosen > 0) {
        const bool inMain = menuId == menu.GetMenuId();
        // When the answering menu is the main one, the value returned by PopUp is the choice. For
        // another menu, the item reported alongside its id is passed on instead.
        DoCellMenuItem(inMain, menu, menuId, inMain ? chosen : item, column, row);
    }
    return chosen;
}

void CPTableCellsView::ResetTracking()
{
    // Cells count from 1, so 0 matches none: the next double click opens nothing until a press has
    // selected a cell again.
    mLastColumn = 0;
    mLastRow = 0;
}

bool CPTableCellsView::GetTextAt(Point where, Str255& text, Rect& area)
{
    int16_t column = 0, row = 0;
    if (!FindCell(where, column, row))
        return false;
    // The cell's place in the view: row 3 with a height of 20, scrolled by 15, starts at 40 - 15 =
    // 25. The area is filled even when no text is found afterwards.
    const int32_t top = int32_t(row - 1) * GetRowHeight(row) - mPositionV;
    const int32_t left = int32_t(column - 1) * GetColumnWidth(column) - mPositionH;
    area = MakeDrawingRect(top, left, top + GetRowHeight(row), left + GetColumnWidth(column));
    return GetCellTextAt(where, column, row, text, area);
}

bool CPTableCellsView::GetTextAtEx(Point where, Str255& text, Rect& area, int32_t)
{
    return GetTextAt(where, text, area);
}

bool CPTableCellsView::GetCellTextAt(Point, int16_t, int16_t, Str255&, Rect&)
{
    // Cells offer no text by default; a derived view that has one overrides this and may adjust
    // the area it receives.
    return false;
}

bool CPTableCellsView::GetCellName(Point, int16_t, int16_t, Str255& text, Rect&, int32_t)
{
    // The same name for every cell, with the area left as the caller passed it.
    text = Str255::FromBytes("Cellule");
    return true;
}

int32_t CPTableCellsView::OpenCell(int16_t column, int16_t row, int16_t kind)
{
    return mTableView->OpenCell(column, row, kind);
}

int16_t CPTableCellsView::AppendCellMenuItems(CPMenu& menu, int16_t column, int16_t row)
{
    // The address is built from the view column first and the view row second. DoCellMenuItem
    // builds it the same way, and the two must stay in step.
    return mTableView->BuildCellMenu(MakeTableCell(column, row), menu);
}

void CPTableCellsView::DoCellMenuItem(bool inMainMenu, CPMenu& menu, int16_t menuId, int16_t index,
                                      int16_t column, int16_t row)
{
    mTableView->DoCellMenuChoice(MakeTableCell(column, row), inMainMenu, menu, menuId, index);
}

// Finds the largest width and height over all cells of the table, whatever part is visible. It
// walks in table order, not view order, so each line is opened once. Every text is requested, so
// the cost grows with rows times columns. Without a rows header both results are 0.
void CPTableCellsView::GetLargestCellSize(int16_t& width, int16_t& height)
{
    width = 0;
    height = 0;
    CPTableHeader* rowsHeader = mTable->GetRowsHeader();
    if (rowsHeader == nullptr)
        return;
    MFCGraphicContextBuilder builder(*this);
    CPGraphicEnv& env = *builder.GetGraphicEnv();
    const int16_t rows = mTable->CountRows();
    const int16_t columns = mTable->CountColumns();
    for (int16_t row = 1; row <= rows && row > 0; ++row) {
        BeginLine(rowsHeader, row);
        for (int16_t column = 1; column <= columns && column > 0; ++column) {
            int16_t w = 0, h = 0;
            MeasureCell(env, rowsHeader, row, column, w, h);
            width = std::max(width, w);
            height = std::max(height, h);
        }
        EndLine(rowsHeader, row);
    }
}

void CPTableCellsView::MeasureCell(CPGraphicEnv& env, CPTableHeader* rowsHeader, int16_t row, int16_t column,
                                   int16_t& width, int16_t& height)
{
    width = 0;
    height = 0;
    for (int16_t kind = 1, kinds = GetLinesPerRow(); kind <= kinds; ++kind) {
        int16_t w = 0, h = 0;
        MeasureCellValue(env, rowsHeader, row, column, kind, w, h);
        width = std::max(width, w);
        // The height is that of the tallest value kind, not the sum of the kinds stacked in the
        // cell.
        height = std::max(height, h);
    }
}

void CPTableCellsView::MeasureCellValue(CPGraphicEnv& env, CPTableHeader* rowsHeader, int16_t row,
                                        int16_t column, int16_t kind, int16_t& width, int16_t& height)
{
    int16_t fontId = kDefaultFontId;
    int16_t size = kDefaultTextSize;
    mTableView->GetFont(fontId, size);
    Str255 text;
    int16_t style = 0;
    CPRGBColor color{};
    uint8_t alignment = kAlignLeft;
    rowsHeader->GetLineCellText(row, column, kind, text, color, style, alignment);
    // The width depends on the style the header has just returned, so it is set before measuring.
    SetTextStyle(env, fontId, size, style, 0);
    // An empty text still counts with the margin; one 42 wide gives 52.
    width = int16_t(StringWidth(env, text.GetPtr()) + kMeasureMargin);
    // A font height of 12 gives 16.8, rounded to 17.
    height = int16_t(std::lround(GetFontHeight(env) * kLineHeightFactor));
}

bool CPTableCellsView::TrackDrag(Point, int16_t, int16_t, bool& started)
{
    // Dragging is off by default, so in ClickCell a press that gets this far ends with the
    // selection unchanged.
    started = false;
    return false;
}

void CPTableCellsView::DrawDragOutline(DragReference, Rect rect, int32_t, int32_t, CPGraphicEnv& env)
{
    FrameRect(env, rect);
}

void CPTableCellsView::AddItemFlavors(DragReference drag, int16_t item)
{
    CPHandleStream stream(true, true);
    CPTabCrStream text(stream, false);
    // The table writes into the text stream, which passes its output to the handle stream. This
    // has to happen before that stream is added to the drag.
    mTableView->WriteAsText(1, text, false);
    AddFlavorStream(drag, item, kClipboardTypeText, stream, 0);
}

void CPTableCellsView::ScrolledTo(int32_t h, int32_t v, bool redraw)
{
    // Each header follows on its own axis only: the columns header never moves vertically, nor the
    // rows header horizontally. Either may be absent.
    if (CPTableHeaderView* columns = mTableView->GetHeaderView(kColumnHeaderOrientation))
        columns->ScrollTo(h, 0, redraw);
    if (CPTableHeaderView* rows = mTableView->GetHeaderView(kRowHeaderOrientation))
        rows->ScrollTo(0, v, redraw);
}

void CPTableCellsView::ScrolledBy(int32_t dh, int32_t dv, bool redraw)
{
    // A header whose axis did not move is left alone, which spares it a needless redraw.
    if (CPTableHeaderView* columns = mTableView->GetHeaderView(kColumnHeaderOrientation); columns && dh != 0)
        columns->ScrolledBy(dh, 0, redraw);
    if (CPTableHeaderView* rows = mTableView->GetHeaderView(kRowHeaderOrientation); rows && dv != 0)
        rows->ScrolledBy(0, dv, redraw);
}

void CPTableCellsView::ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                                       void*)
{
    // The cast makes both sides pointers to the broadcaster part, which may lie at another address
    // than the view itself. Messages from the table, which this view also listens to, are dropped
    // here.
    if (messageClass != kMsgClassTableView || sender != static_cast<CPBroadcaster*>(mTableView))
        return;
    switch (message) {
    case kMsgTableViewDisplayInfos:
    case kMsgTableViewColumnWidth:
    case kMsgTableViewRowHeight:
    case kMsgTableViewCellLimits:
    case kMsgTableViewCellsRedraw:
        // These messages can affect the look or place of all cells, so the view is refreshed as a
        // whole.
        RefreshNow();
        break;
    default:
        break;
    }
}

bool CPTableCellsView::HandleKeyDown(uint8_t key, int32_t modifiers)
{
    // The table view has first claim on a key, and the scrolling view gets only what it did not
    // handle.
    return mTableView->HandleKeyDown(key, modifiers) || CPScrollingView::HandleKeyDown(key, modifiers);
}
