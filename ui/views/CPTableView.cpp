/*
 * Runs a table made of four sub-views (corner, column header, row header and cells) and keeps the
 * settings they share in mInfos. The size setters store a value, broadcast it and lay out; Layout
 * does nothing until all four views are attached, then sizes, scrolls and places them. The table's
 * rows header can sit on either side, so mFirstHeaderOrientation decides whether a view row or a
 * view column is its line when text is read or a cell is opened. For printing, CountPages must
 * fill mPages before DrawPrintPage reads it.
 */
#include "ui/views/CPTableView.h"

#include "foundation/CPDialogServices.h"
#include "foundation/CPFileSpec.h"
#include "foundation/CPFileStream.h"
#include "foundation/CPHandleStream.h"
#include "foundation/CPRGBColor.h"
#include "foundation/CPTabCrStream.h"
#include "foundation/ClipboardFunctions.h"
#include "foundation/PStringFunctions.h"
#include "foundation/Str255.h"
#include "foundation/SystemUtilities.h"
#include "port/gui/ViewWindow.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/CPMenu.h"
#include "ui/views/CPPrintPage.h"
#include "ui/views/CPTable.h"
#include "ui/views/CPTableCellsView.h"
#include "ui/views/CPTableHeader.h"
#include "ui/views/CPTableHeaderView.h"
#include "ui/views/CPTableSelection.h"
#include "ui/views/CPTableTopLeftView.h"
#include "ui/views/CPTextFontsMenu.h"
#include "ui/views/CPTextSizesMenu.h"
#include "ui/views/MFCGraphicContextBuilder.h"
#include "ui/views/ShapeDrawing.h"
#include "ui/views/TableGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kMinimumHeightFactor = 1.3;
// The height for one value line; GetDefaultDisplayInfos multiplies it by the lines per row.
constexpr int16_t kDefaultRowHeight = 15;
// Added to the widest row title while the line symbols are shown.
constexpr int16_t kSymbolSpace = 14;
constexpr int32_t kSeparatorColor = 16; // button shadow
constexpr int16_t kSeparatorEvery = 3;
constexpr int16_t kPageKeyStep = 5;

// Table menu items.
constexpr int16_t kItemSelectAll = 1;
// These numbers are positions in the menu that BuildPopupMenu makes, with separators counted: 2,
// 5, 10 and 13 are separators, 3 and 4 the font and size sub-menus. Adding or moving an entry
// there means renumbering here.
constexpr int16_t kItemDefaultSizes = 6;
constexpr int16_t kItemFitAll = 7;
constexpr int16_t kItemFitColumns = 8;
constexpr int16_t kItemFitRows = 9;
constexpr int16_t kItemSeparators = 11;
constexpr int16_t kItemLineSymbols = 12;
constexpr int16_t kItemSwap = 14;
// The number of entries that are there for every table; the items of the value lines follow after
// one more separator.
constexpr int16_t kFixedItems = 14;

constexpr FourCharCode kTextFileType = FourCharLo(".TXT");
constexpr FourCharCode kNoCreator = FourCharLo("    ");

// Holds a value at the int16_t limits instead of letting it wrap: 40000 becomes 32767.
int16_t ToInt16(int32_t value)
{
    return int16_t(std::clamp<int32_t>(value, INT16_MIN, INT16_MAX));
}

// A height no larger than the text: 1.3 times the text size.
int16_t LiftAboveText(int16_t height, int16_t textSize)
{
    // With text size 12, a height of 12 becomes 15 (15.6 cut down), while 13 is left as it is.
    return height <= textSize ? ToInt16(int32_t(textSize * kMinimumHeightFactor)) : height;
}

} // namespace

CPTableView::CPTableView(CPTable* table, port::gui::ViewWindow* parent, const port::gui::DeviceRect& rect,
                         uint32_t childId, int32_t extra)
    : CPPlatformTableView(this, parent, rect, childId, extra), mTable(table),
      mSizesMenu(std::make_unique<CPTextSizesMenu>())
{
    InitTableDisplayInfos(mInfos);
    // Called from a constructor, this runs this class's own version even if a derived class
    // overrides it; SetSelection puts in another one later.
    mSelection = CreateSelection();
    // The table must not be null: it is used here and in most of the methods below without a test.
    mTable->AddListener(this);
}

CPTableView::~CPTableView() = default;

void CPTableView::ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message, void*)
{
    // Messages of another class, or from a table other than this view's own, are ignored.
    if (messageClass != kMsgClassTable || sender != static_cast<CPBroadcaster*>(mTable))
        return;
    // Every message from the table counts as a change to what would be printed, including those
    // the switch passes over.
    ++mPrintedState;
    switch (message) {
    case kMsgTableRowLinesChanged:
    case kMsgTableColumnLinesChanged:
        // New line counts change the images of the sub-views and the bars as well as their places.
        LayoutIfChanged();
        break;
    case kMsgTableRowRecordsChanged:
    case kMsgTableColumnRecordsChanged:
    case kMsgTableChanged:
        // Records added or removed change the line counts too.
        LayoutIfChanged();
        Redraw();
        break;
    case kMsgTableCellChanged:
        // A changed cell leaves the line counts alone, so drawing again is enough.
        Redraw();
        break;
    default:
        break;
    }
}

void CPTableView::AdjustLayout()
{
    AdjustScrollbars();
    PlaceSubViews();
}

CPTable* CPTableView::GetTable() const
{
    return mTable;
}

void CPTableView::SetCornerView(CPTableTopLeftView* view)
{
    mCornerView = view;
}

CPTableTopLeftView* CPTableView::GetCornerView() const
{
    return mCornerView;
}

void CPTableView::SetHeaderView(uint8_t orientation, CPTableHeaderView* view)
{
    if (orientation == kRowHeaderOrientation)
        mRowHeaderView = view;
    else if (orientation == kColumnHeaderOrientation)
        mColumnHeaderView = view;
    else
        return;
    // The side that shows the table's rows header becomes the first orientation. The view must
    // already have its header when it is attached, or this test cannot match.
    if (view != nullptr && view->GetHeader() == mTable->GetRowsHeader())
        mFirstHeaderOrientation = orientation;
}

CPTableHeaderView* CPTableView::GetHeaderView(uint8_t orientation) const
{
    if (orientation == kRowHeaderOrientation)
        return mRowHeaderView;
    if (orientation == kColumnHeaderOrientation)
        return mColumnHeaderView;
    return nullptr;
}

uint8_t CPTableView::GetFirstHeaderOrientation() const
{
    return mFirstHeaderOrientation;
}

int16_t CPTableView::RowCount() const
{
    // Counted from the header view and not from the table, so the number follows a swap of rows
    // and columns. Without a header view the table counts as empty.
    return mRowHeaderView != nullptr ? mRowHeaderView->GetLineCount() : 0;
}

int16_t CPTableView::ColumnCount() const
{
    return mColumnHeaderView != nullptr ? mColumnHeaderView->GetLineCount() : 0;
}

void CPTableView::SetCellsView(CPTableCellsView* view)
{
    mCellsView = view;
}

CPTableCellsView* CPTableView::GetCellsView() const
{
    return mCellsView;
}

void CPTableView::GetDisplayInfos(TableDisplayInfos& infos) const
{
    infos = mInfos;
}

void CPTableView::GetDefaultDisplayInfos(TableDisplayInfos& infos) const
{
    InitTableDisplayInfos(infos);
    // The lines per row describe what the table shows and are kept; the default row height grows
    // with them, so 3 lines give 45.
    infos.linesPerRow = mInfos.linesPerRow;
    infos.rowHeight = ToInt16(int32_t(kDefaultRowHeight) * std::max<int16_t>(mInfos.linesPerRow, 1));
}

void CPTableView::GetFont(int16_t& fontId, int16_t& size) const
{
    fontId = mInfos.fontId;
    size = mInfos.textSize;
}

void CPTableView::SetDisplayInfos(const TableDisplayInfos& infos)
{
    // Listeners get a copy of the infos as they were given, before clamping. GetDisplayInfos gives
    // the values in force.
    TableDisplayInfos given = infos;
    mInfos = infos;
    ClampTableDisplayInfos(mInfos);
    // Done after clamping, so the heights are compared with the text size that will be used.
    mInfos.columnHeaderHeight = LiftAboveText(mInfos.columnHeaderHeight, mInfos.textSize);
    mInfos.rowHeight = LiftAboveText(mInfos.rowHeight, mInfos.textSize);
    ++mPrintedState;
    Broadcast(kMsgClassTableView, kMsgTableViewDisplayInfos, &given);
    // Comes after the broadcast, so listeners hear of the new settings while the sub-views still
    // have their old places.
    LayoutNow();
}

bool CPTableView::LoadDisplayInfos(TableDisplayInfos&)
{
    // Reports that nothing was loaded, which makes ApplyStoredDisplayInfos leave the display as it
    // is.
    return false;
}

void CPTableView::SetLinesPerRow(int16_t count)
{
    // The row height grows or shrinks in step with the line count: 30 for 2 lines becomes 45 for
    // 3. Multiplying before dividing keeps the fraction; 30 / 2 * 3 would agree here, but 31 would
    // lose one.
    const int16_t old = mInfos.linesPerRow;
    // No value line counts as one, on either side: no division by zero, no row of height 0.
    const int32_t height =
        int32_t(mInfos.rowHeight) * std::max<int16_t>(count, 1) / std::max<int16_t>(old, 1);
    SetRowHeight(0, ToInt16(height));
    AdjustScrollbars();
    // Stored after SetRowHeight, so a listener to the row height message still reads the old
    // count; the message below then gives both counts.
    mInfos.linesPerRow = count;
    BroadcastPair(kMsgTableViewLinesPerRow, old, count);
}

int16_t CPTableView::GetLinesPerRow() const
{
    return mInfos.linesPerRow;
}

Str255& CPTableView::GetLineTitle(int16_t kind, Str255& title, CPRGBColor& color)
{
    return mTable->GetValueKindTitle(kind, title, color);
}

bool CPTableView::ShowsLineSymbols() const
{
    return mInfos.showLineSymbols != 0;
}

uint8_t CPTableView::GetLineSymbol(int16_t kind, CPRGBColor& color)
{
    return mTable->HasValueKindTitle(kind, color);
}

void CPTableView::BroadcastPair(int32_t message, int16_t first, int16_t second)
{
    // The array lives only as long as this call, so a listener that needs the two numbers later
    // must copy them.
    int16_t parameter[2] = {first, second};
    ++mPrintedState;
    Broadcast(kMsgClassTableView, message, parameter);
}

void CPTableView::SetHeaderSize(uint8_t orientation, int16_t size)
{
    if (orientation == kRowHeaderOrientation)
        mInfos.rowHeaderWidth = size;
    else if (orientation == kColumnHeaderOrientation)
        mInfos.columnHeaderHeight = size;
    else
        return;
    // Here the layout comes before the message, unlike in SetColumnWidth and SetRowHeight, so
    // listeners already find the sub-views in their new places.
    LayoutNow();
    int16_t parameter = size;
    ++mPrintedState;
    Broadcast(kMsgClassTableView,
              orientation == kRowHeaderOrientation ? kMsgTableViewRowHeaderWidth
                                                   : kMsgTableViewColumnHeaderHeight,
              &parameter);
}

int16_t CPTableView::GetHeaderSize(uint8_t orientation) const
{
    if (orientation == kRowHeaderOrientation)
        return mInfos.rowHeaderWidth;
    if (orientation == kColumnHeaderOrientation)
        return ShownColumnHeaderHeight();
    return 0;
}

int16_t CPTableView::ShownColumnHeaderHeight() const
{
    // The extra height depends on the column width, so a new column width can change the header
    // height as well. The stored height never includes it.
    const int16_t extra =
        mColumnHeaderView != nullptr ? mColumnHeaderView->ExtraTitleLinesHeight(mInfos.columnWidth) : 0;
    return ToInt16(int32_t(mInfos.columnHeaderHeight) + extra);
}

void CPTableView::SetHeaderSizeLimits(uint8_t orientation, int16_t minimum, int16_t maximum)
{
    // New limits are stored and announced, but the present size is neither clamped to them nor
    // laid out again; ComputeFittingSizes applies them at the next fit.
    if (orientation == kRowHeaderOrientation) {
        mInfos.minRowHeaderWidth = minimum;
        mInfos.maxRowHeaderWidth = maximum;
        BroadcastPair(kMsgTableViewRowHeaderLimits, minimum, maximum);
    } else if (orientation == kColumnHeaderOrientation) {
        mInfos.minColumnHeaderHeight = minimum;
        mInfos.maxColumnHeaderHeight = maximum;
        BroadcastPair(kMsgTableViewColumnHeaderLimits, minimum, maximum);
    }
}

void CPTableView::GetHeaderSizeLimits(uint8_t orientation, int16_t& minimum, int16_t& maximum) const
{
    if (orientation == kRowHeaderOrientation) {
        minimum = mInfos.minRowHeaderWidth;
        maximum = mInfos.maxRowHeaderWidth;
    } else if (orientation == kColumnHeaderOrientation) {
        minimum = mInfos.minColumnHeaderHeight;
        maximum = mInfos.maxColumnHeaderHeight;
    }
}

void CPTableView::SetColumnWidth(int16_t column, int16_t width)
{
    // All columns share one width; the column number just goes along in the message, and FitSizes
    // passes 0. An unchanged width sends no message, but the layout is still done.
    if (width != mInfos.columnWidth) {
        mInfos.columnWidth = width;
        BroadcastPair(kMsgTableViewColumnWidth, column, width);
    }
    LayoutNow();
}

void CPTableView::SetRowHeight(int16_t row, int16_t height)
{
    // As with the width, one height serves all rows, and the row number is passed on to listeners
    // without being used here.
    if (height != mInfos.rowHeight) {
        mInfos.rowHeight = height;
        BroadcastPair(kMsgTableViewRowHeight, row, height);
    }
    LayoutNow();
}

int16_t CPTableView::GetColumnWidth(int16_t) const
{
    return mInfos.columnWidth;
}

int16_t CPTableView::GetRowHeight(int16_t) const
{
    return mInfos.rowHeight;
}

void CPTableView::SetCellSizeLimits(int16_t minWidth, int16_t maxWidth, int16_t minHeight, int16_t maxHeight)
{
    // The width and height pairs are compared separately, so a change to one pair announces that
    // pair alone. Both go out under the same message.
    if (minWidth != mInfos.minColumnWidth || maxWidth != mInfos.maxColumnWidth) {
        mInfos.minColumnWidth = minWidth;
        mInfos.maxColumnWidth = maxWidth;
        BroadcastPair(kMsgTableViewCellLimits, minWidth, maxWidth);
    }
    if (minHeight != mInfos.minRowHeight || maxHeight != mInfos.maxRowHeight) {
        mInfos.minRowHeight = minHeight;
        mInfos.maxRowHeight = maxHeight;
        BroadcastPair(kMsgTableViewCellLimits, minHeight, maxHeight);
    }
    LayoutNow();
}

void CPTableView::GetCellSizeLimits(int16_t& minWidth, int16_t& maxWidth, int16_t& minHeight,
                                    int16_t& maxHeight) const
{
    minWidth = mInfos.minColumnWidth;
    maxWidth = mInfos.maxColumnWidth;
    minHeight = mInfos.minRowHeight;
    maxHeight = mInfos.maxRowHeight;
}

void CPTableView::ComputeFittingSizes(int16_t& rowHeaderWidth, int16_t& columnHeaderHeight,
                                      int16_t& columnWidth, int16_t& rowHeight)
{
    // Collected in 32 bits, so the symbol space can be added without wrapping; ToInt16 brings the
    // results back.
    int32_t rowHeader = 0, columnHeader = 0, width = 0, height = 0;
    int16_t w = 0, h = 0;
    if (mColumnHeaderView != nullptr) {
        mColumnHeaderView->GetLargestTitleSize(w, h);
        // A column has to hold its title and its cells, so the width is the larger of the two; the
        // row height further down is found the same way.
        width = std::max<int32_t>(width, w);
        columnHeader = std::max<int32_t>(columnHeader, h);
    }
    if (mRowHeaderView != nullptr) {
        mRowHeaderView->GetLargestTitleSize(w, h);
        rowHeader = std::max<int32_t>(rowHeader, w + (ShowsLineSymbols() ? kSymbolSpace : 0));
        height = std::max<int32_t>(height, h);
    }
    if (mCellsView != nullptr) {
        mCellsView->GetLargestCellSize(w, h);
        width = std::max<int32_t>(width, w);
        height = std::max<int32_t>(height, h);
    }
    // std::clamp needs a lower bound no greater than the upper one. Taking the larger of the two
    // limits as the upper bound ensures that, and lets the minimum win if they cross: 40 and 30
    // give 40.
    rowHeaderWidth = ToInt16(std::clamp<int32_t>(
        rowHeader, mInfos.minRowHeaderWidth, std::max(mInfos.minRowHeaderWidth, mInfos.maxRowHeaderWidth)));
    columnHeaderHeight =
        ToInt16(std::clamp<int32_t>(columnHeader, mInfos.minColumnHeaderHeight,
                                    std::max(mInfos.minColumnHeaderHeight, mInfos.maxColumnHeaderHeight)));
    columnWidth = ToInt16(std::clamp<int32_t>(width, mInfos.minColumnWidth,
                                              std::max(mInfos.minColumnWidth, mInfos.maxColumnWidth)));
    rowHeight = ToInt16(
        std::clamp<int32_t>(height, mInfos.minRowHeight, std::max(mInfos.minRowHeight, mInfos.maxRowHeight)));
}

void CPTableView::FitSizes(bool rowHeaderWidth, bool columnWidth, bool columnHeaderHeight, bool rowHeight)
{
    int16_t fittedRowHeader = 0, fittedColumnHeader = 0, fittedWidth = 0, fittedHeight = 0;
    // All four sizes are measured before the first is set, because each setter lays the table out
    // again.
    ComputeFittingSizes(fittedRowHeader, fittedColumnHeader, fittedWidth, fittedHeight);
    if (rowHeaderWidth)
        SetHeaderSize(kRowHeaderOrientation, fittedRowHeader);
    if (columnWidth)
        SetColumnWidth(0, fittedWidth);
    if (columnHeaderHeight)
        SetHeaderSize(kColumnHeaderOrientation, fittedColumnHeader);
    // The fitted height is for one value line, so it is multiplied by the lines per row: 3 lines
    // of 16 give 48. A count of 0 is taken as 1, which avoids a row of height 0.
    if (rowHeight)
        SetRowHeight(0, ToInt16(int32_t(std::max<int16_t>(mInfos.linesPerRow, 1)) * fittedHeight));
}

bool CPTableView::IsSeparatorLine(uint8_t, int16_t line) const
{
    return mInfos.showSeparators != 0 && line >= 1 && (line - 1) % kSeparatorEvery == 0;
}

void CPTableView::PaintSeparator(CPGraphicEnv& env, const Rect& rect, bool colour)
{
    if (colour)
        SetForeToSystemColor(env, kSeparatorColor);
    else
        SetForeColor(env, 0, 0, 0);
    PaintRect(env, rect);
}

std::unique_ptr<CPTableSelection> CPTableView::CreateSelection()
{
    return std::make_unique<CPTableSelection>(this);
}

void CPTableView::SetSelection(std::unique_ptr<CPTableSelection> selection)
{
    // The old selection is destroyed without its Clear, so no selection message goes out; the
    // refresh redraws the view. SelectAll, the keys and the commands use mSelection without a
    // test, so null must not be passed while they can run.
    mSelection = std::move(selection);
    RefreshNow();
}

CPTableSelection* CPTableView::GetSelection() const
{
    return mSelection.get();
}

void CPTableView::SelectionChanged()
{
    Broadcast(kMsgClassTableView, kMsgTableViewSelection);
}

void CPTableView::HiliteRowHeaderLine(int16_t line, bool selected)
{
    if (mRowHeaderView == nullptr)
        return;
    // Draws at once in the header's own graphic environment, which lasts until the end of this
    // method, instead of waiting for a repaint.
    MFCGraphicContextBuilder builder(*mRowHeaderView);
    mRowHeaderView->DrawLine(*builder.GetGraphicEnv(), line, selected);
}

void CPTableView::HiliteColumnHeaderLine(int16_t line, bool selected)
{
    if (mColumnHeaderView == nullptr)
        return;
    MFCGraphicContextBuilder builder(*mColumnHeaderView);
    mColumnHeaderView->DrawLine(*builder.GetGraphicEnv(), line, selected);
}

void CPTableView::HiliteCell(int16_t column, int16_t row, bool selected)
{
    if (mCellsView == nullptr || column < 1 || row < 1)
        return;
    // Cells outside the visible area show nothing: a whole selected column of a long table
    // draws only the rows on screen.
    int32_t h = 0, v = 0;
    mCellsView->GetScrollPositionLong(h, v);
    const int32_t width = mInfos.columnWidth, height = mInfos.rowHeight;
    // The scroll position counts columns and rows, not pixels, so it is multiplied by the cell
    // size. With a width of 60 and a scroll of 2, column 5 starts at 240 - 120 = 120.
    const int32_t left = int32_t(column - 1) * width - h * width;
    const int32_t top = int32_t(row - 1) * height - v * height;
    if (left >= mCellsView->GetWidth() || top >= mCellsView->GetHeight() || left + width < 0 ||
        top + height < 0)
        return;
    MFCGraphicContextBuilder builder(*mCellsView);
    CPGraphicEnv& env = *builder.GetGraphicEnv();
    // Taking a highlight off means painting the whole cell again without it; putting it on needs
    // just the frame.
    if (!selected)
        mCellsView->RedrawCell(env, column, row, false);
    else
        // The same frame as a full redraw gives the cell: its grid line before it is its first pixel.
        DrawSelectionFrame(env, MakeDrawingRect(top - 1, left - 1, top - 1 + height, left - 1 + width));
}

CPTableHeader* CPTableView::RowsHeader() const
{
    return mTable->GetRowsHeader();
}

void CPTableView::CellText(CPTableHeader* rows, int16_t column, int16_t row, int16_t kind, Str255& text)
{
    CPRGBColor color{};
    int16_t style = 0;
    uint8_t alignment = kAlignLeft;
    // Emptied first, so the text of the cell before is not left over if the header writes nothing.
    text.InitEmpty();
    // The rows header wants its own line first and the crossing line second. While it sits on the
    // left that is row, column; after a swap it is column, row. Both callers' lines must have been
    // opened with BeginLine.
    if (mFirstHeaderOrientation == kRowHeaderOrientation)
        rows->GetLineCellText(row, column, kind, text, color, style, alignment);
    else
        rows->GetLineCellText(column, row, kind, text, color, style, alignment);
}

void CPTableView::WriteAsText(int16_t kind, CPTabCrStream& stream, bool withTitles)
{
    CPTableHeader* rows = RowsHeader();
    // Without a rows header there is nothing to read the cells from, and the stream is left
    // untouched.
    if (rows == nullptr || mSelection == nullptr)
        return;
    const uint8_t selectionKind = mSelection->GetKind();
    const bool byRow = mFirstHeaderOrientation == kRowHeaderOrientation;
    const int16_t n = ColumnCount();
    const int16_t m = RowCount();
    Str255 text;
    // The rows header's line of a view cell is opened around each view row, or around each cell
    // while rows and columns are swapped.
    auto cellText = [&](int16_t column, int16_t row) {
        // After a swap a view column is a line of the rows header, so the line changes with each
        // cell and is opened and closed around it.
        const int16_t line = byRow ? row : column;
        if (!byRow)
            mCellsView != nullptr ? mCellsView->BeginLine(rows, line) : rows->BeginLine(line);
        CellText(rows, column, row, kind, text);
        if (!byRow)
            mCellsView != nullptr ? mCellsView->EndLine(rows, line) : rows->EndLine(line);
    };
    auto openRow = [&](int16_t row, bool open) {
        // While swapped, cellText opens the lines itself, so opening one for the view row here
        // would name the wrong line.
        if (!byRow)
            return;
        if (mCellsView != nullptr)
            open ? mCellsView->BeginLine(rows, row) : mCellsView->EndLine(rows, row);
        else
            open ? rows->BeginLine(row) : rows->EndLine(row);
    };

    if (selectionKind == CPTableSelection::kKindCell) {
        // A single cell goes out as its bare text, without titles or field endings. The text is a
        // Pascal string, so the bytes start after the length byte.
        if (mSelection->GetCount() == 1) {
            CPTableSelectionItem item;
            mSelection->GetItem(1, item);
            openRow(item.row, true);
            cellText(item.column, item.row);
            openRow(item.row, false);
            stream.WriteBytes(text.GetPtr() + 1, text.GetLength());
            return;
        }
        // The test row > 0 ends the loop if the count is 32767, where the next step would wrap to
        // a negative number. The other loops over rows and columns here do the same.
        for (int16_t row = 1; row <= m && row > 0; ++row) {
            openRow(row, true);
            for (int16_t column = 1; column <= n && column > 0; ++column) {
                if (!mSelection->IsCellSelected(column, row))
                    continue;
                cellText(column, row);
                stream.WriteField(text.GetPtr(), column == n);
            }
            openRow(row, false);
        }
        return;
    }

    // No selection stands for the whole table, so all rows and columns are written.
    const bool none = selectionKind == CPTableSelection::kKindNone;
    const bool columnsOnly = selectionKind == CPTableSelection::kKindColumns;
    CPRGBColor color{};
    int16_t style = 0;
    if (withTitles) {
        CPTableHeader* columnTitles = mColumnHeaderView != nullptr ? mColumnHeaderView->GetHeader() : nullptr;
        // An empty field above the row titles, so that column titles stand over their own values.
        if (none)
            stream.WriteField(Str255().GetPtr(), n == 0);
        for (int16_t column = 1; column <= n && column > 0; ++column) {
            // For selected rows no column is selected, so this loop writes no column titles at
            // all.
            if (!none && !mSelection->IsColumnSelected(column))
                continue;
            text.InitEmpty();
            if (columnTitles != nullptr)
                columnTitles->GetLineTitle(column, text, style, color);
            stream.WriteField(text.GetPtr(), columnsOnly || column == n);
        }
    }
    CPTableHeader* rowTitles = mRowHeaderView != nullptr ? mRowHeaderView->GetHeader() : nullptr;
    for (int16_t row = 1; row <= m && row > 0; ++row) {
        const bool rowSelected = mSelection->IsRowSelected(row);
        // Just a row selection leaves rows out; for selected columns every row is visited and the
        // columns are picked below.
        if (selectionKind == CPTableSelection::kKindRows && !rowSelected)
            continue;
        // Row titles go with the whole table or with selected rows, not with selected columns.
        if (withTitles && (none || rowSelected)) {
            text.InitEmpty();
            if (rowTitles != nullptr)
                rowTitles->GetLineTitle(row, text, style, color);
            stream.WriteField(text.GetPtr(), n == 0);
        }
        openRow(row, true);
        for (int16_t column = 1; column <= n && column > 0; ++column) {
            if (columnsOnly && !mSelection->IsColumnSelected(column))
                continue;
            cellText(column, row);
            stream.WriteField(text.GetPtr(), columnsOnly || column == n);
        }
        openRow(row, false);
    }
}

bool CPTableView::ForEachSelectedCell(void* context, void* data, CellFunction function)
{
    CPTableHeader* rows = RowsHeader();
    // Nothing to visit counts as having run to the end; false is kept for a function that asked to
    // stop.
    if (rows == nullptr || mSelection == nullptr)
        return true;
    const uint8_t kind = mSelection->GetKind();
    const bool byRow = mFirstHeaderOrientation == kRowHeaderOrientation;
    const int16_t n = ColumnCount();
    const int16_t m = RowCount();
    for (int16_t row = 1; row <= m && row > 0; ++row) {
        // With no selection none of the three tests skips anything, so the function sees every
        // cell.
        if (kind == CPTableSelection::kKindRows && !mSelection->IsRowSelected(row))
            continue;
        if (byRow)
            rows->BeginLine(row);
        bool goOn = true;
        // goOn ends the inner loop, not the method, so that an open line is still closed below
        // before false is returned.
        for (int16_t column = 1; column <= n && column > 0 && goOn; ++column) {
            if (kind == CPTableSelection::kKindColumns && !mSelection->IsColumnSelected(column))
                continue;
            if (kind == CPTableSelection::kKindCell && !mSelection->IsCellSelected(column, row))
                continue;
            const int16_t line = byRow ? row : column;
            const int16_t other = byRow ? column : row;
            if (!byRow)
                rows->BeginLine(line);
            // The function gets the rows header's line first and the crossing line second,
            // whichever way the table is turned.
            goOn = function(context, rows, line, other, data);
            if (!byRow)
                rows->EndLine(line);
        }
        if (byRow)
            rows->EndLine(row);
        if (!goOn)
            return false;
    }
    return true;
}

Str255& CPTableView::LineMenuText(int16_t text, int16_t kind, Str255& result)
{
    result.InitFromStringTable(kTableTextList, text);
    Str255 title;
    CPRGBColor color{};
    GetLineTitle(kind, title, color);
    // Characters count from 1, and the loop stops one before the last so that i + 1 stays inside
    // the text.
    for (int i = 1; i < result.GetLength(); ++i) {
        if (result[i] == '^' && result[i + 1] == '1') {
            // After the first deletion the '1' has moved to position i, so the same position is
            // deleted twice. With the title Mean, a text such as "Copy ^1" becomes "Copy Mean".
            DeletePStringChar(result.GetPtr(), int16_t(i));
            DeletePStringChar(result.GetPtr(), int16_t(i));
            InsertPString(result.GetPtr(), int16_t(i), title.GetPtr());
            // Just the first mark is replaced; a title that itself contains ^1 is not expanded
            // again.
            break;
        }
    }
    return result;
}

// The copy items, a separator and the export items of each value line.
int16_t CPTableView::AppendLineItems(CPMenu& menu, bool separatorWhenEmpty)
{
    // With 3 lines, entries 1 to 3 copy, 4 is the separator and 5 to 7 export, so the answer is 7.
    // With none, the caller chooses between nothing and a lone separator, which counts 1.
    const int16_t lines = std::max<int16_t>(mInfos.linesPerRow, 0);
    if (lines == 0 && !separatorWhenEmpty)
        return 0;
    Str255 text;
    for (int16_t kind = 1; kind <= lines; ++kind)
        menu.AppendItem(LineMenuText(kTextCopyLine, kind, text), true, false);
    menu.AppendSeparator();
    for (int16_t kind = 1; kind <= lines; ++kind)
        menu.AppendItem(LineMenuText(kTextExportLine, kind, text), true, false);
    return int16_t(2 * lines + 1);
}

void CPTableView::DoLineItem(int16_t item)
{
    const int16_t lines = mInfos.linesPerRow;
    if (item >= 1 && item <= lines)
        CopyLine(item);
    else if (item > lines + 1 && item <= 2 * lines + 1)
        ExportLine(int16_t(item - lines - 1));
}

// The installed fonts are listed when the menu is first needed, not with every table opened.
CPTextFontsMenu& CPTableView::GetFontsMenu()
{
    if (!mFontsMenu)
        mFontsMenu = std::make_unique<CPTextFontsMenu>();
    return *mFontsMenu;
}

int16_t CPTableView::BuildPopupMenu(CPMenu& menu)
{
    auto text = [](int16_t index) { return Str255::FromStringTable(kTableTextList, index); };
    // The order of these entries must agree with the kItem constants, since a choice comes back as
    // a position.
    menu.AppendItem(text(kTextSelectAll), true, false);
    menu.AppendSeparator();
    // The view keeps both sub-menus, so they are still there when DoPopupChoice looks up the
    // chosen font or size.
    menu.AppendSubMenu(text(kTextFont), 0, &GetFontsMenu());
    menu.AppendSubMenu(text(kTextSize), 0, mSizesMenu.get());
    menu.AppendSeparator();
    menu.AppendItem(text(kTextDefaultSizes), true, false);
    menu.AppendItem(text(kTextFitAll), true, false);
    menu.AppendItem(text(kTextFitColumns), true, false);
    menu.AppendItem(text(kTextFitRows), true, false);
    menu.AppendSeparator();
    menu.AppendItem(text(kTextShowSeparators), true, mInfos.showSeparators != 0);
    menu.AppendItem(text(kTextShowLineSymbols), true, mInfos.showLineSymbols != 0);
    menu.AppendSeparator();
    menu.AppendItem(text(kTextSwap), true, false);
    int16_t count = kFixedItems;
    if (mInfos.linesPerRow > 0) {
        menu.AppendSeparator();
        // The 1 is for the separator just added: with 3 lines the count is 14 + 1 + 7 = 22. The
        // corner view relies on this number to tell where the headers' items start.
        count = int16_t(count + 1 + AppendLineItems(menu, false));
    }
    // The check marks are set at each opening, because the font and size may have changed since
    // the last one.
    GetFontsMenu().CheckFont(mInfos.fontId);
    mSizesMenu->CheckSize(mInfos.textSize);
    return count;
}

void CPTableView::DoPopupChoice(bool, CPMenu&, int16_t menuId, int16_t item)
{
    // The menu has to be looked at before the item: item 1 of the fonts menu is a font, not the
    // first entry of the main menu.
    if (menuId == CPTextFontsMenu::kMenuId) {
        SetTextFont(GetFontsMenu().GetFont(item));
        return;
    }
    if (menuId == CPTextSizesMenu::kMenuId) {
        SetTextSize(mSizesMenu->GetSize(item));
        return;
    }
    switch (item) {
    case kItemSelectAll:
        SelectAll();
        return;
    case kItemDefaultSizes:
        ResetSizes();
        return;
    case kItemFitAll:
        FitAll();
        return;
    case kItemFitColumns:
        FitColumns();
        return;
    case kItemFitRows:
        FitRows();
        return;
    case kItemSeparators:
        ToggleSeparators();
        return;
    case kItemLineSymbols:
        ToggleLineSymbols();
        return;
    case kItemSwap:
        SwapRowsAndColumns();
        return;
    default:
        break;
    }
    if (item > kFixedItems + 1)
        DoLineItem(int16_t(item - kFixedItems - 1));
}

int16_t CPTableView::BuildLineMenu(CPTableHeaderView*, int16_t, CPMenu& menu)
{
    // Without value lines this adds nothing and answers 0, where the cell menu still gets its
    // separator.
    return AppendLineItems(menu, false);
}

void CPTableView::DoLineMenuChoice(CPTableHeaderView*, int16_t, bool, CPMenu&, int16_t, int16_t item)
{
    DoLineItem(item);
}

int16_t CPTableView::BuildCellMenu(const TableCellAddress&, CPMenu& menu)
{
    return AppendLineItems(menu, true);
}

void CPTableView::DoCellMenuChoice(const TableCellAddress&, bool, CPMenu&, int16_t, int16_t item)
{
    DoLineItem(item);
}

int32_t CPTableView::OpenLineDetail(uint8_t orientation, int16_t line)
{
    // A view line belongs to the table's rows when it lies on the side that shows the rows header;
    // otherwise it is one of the table's columns.
    if (orientation == mFirstHeaderOrientation)
        return mTable->OpenRowLine(line);
    return mTable->OpenColumnLine(line);
}

int32_t CPTableView::OpenCell(int16_t column, int16_t row, int16_t kind)
{
    const bool byRow = mFirstHeaderOrientation == kRowHeaderOrientation;
    // The table wants its own row first, so the two numbers trade places after a swap. CellOpened
    // is called just when there is a detail to show.
    if (void* detail = mTable->GetCellDetail(byRow ? row : column, byRow ? column : row, kind))
        CellOpened(detail);
    // Numbers the cell by its place in the view, whether or not a detail was found: column 2 of
    // row 3 in a table of 5 columns gives 17.
    return column + int32_t(row) * ColumnCount();
}

void CPTableView::CellOpened(void*) {}

void CPTableView::Redraw()
{
    RefreshNow();
    for (CPPane* pane :
         std::initializer_list<CPPane*>{mCornerView, mColumnHeaderView, mRowHeaderView, mCellsView})
        if (pane != nullptr)
            pane->RefreshNow();
}

void CPTableView::HeaderLinesChanged(CPTableHeader* header, int16_t)
{
    // A header that neither side shows does not affect the places of the sub-views.
    if ((mRowHeaderView != nullptr && mRowHeaderView->GetHeader() == header) ||
        (mColumnHeaderView != nullptr && mColumnHeaderView->GetHeader() == header))
        PlaceSubViews();
}

void CPTableView::ClickDone() {}

void CPTableView::SelectAll()
{
    mSelection->SelectAll();
}

void CPTableView::ApplyStoredDisplayInfos()
{
    TableDisplayInfos infos;
    GetDefaultDisplayInfos(infos);
    // LoadDisplayInfos starts from the infos now in use, so a value it does not set stays as it
    // is.
    GetDisplayInfos(infos);
    if (LoadDisplayInfos(infos))
        SetDisplayInfos(infos);
}

void CPTableView::ResetSizes()
{
    TableDisplayInfos infos;
    // The whole set of infos is replaced, not the sizes alone; just the lines per row carry over.
    GetDefaultDisplayInfos(infos);
    SetDisplayInfos(infos);
}

void CPTableView::SetTextFont(int16_t fontId)
{
    TableDisplayInfos infos = mInfos;
    infos.fontId = fontId;
    // The new font must be in mInfos before FitAll, which sizes the table again under the new
    // settings.
    SetDisplayInfos(infos);
    FitAll();
}

void CPTableView::SetTextSize(int16_t size)
{
    TableDisplayInfos infos = mInfos;
    infos.textSize = size;
    // As with the font, the size is set first and the fit follows.
    SetDisplayInfos(infos);
    FitAll();
}

void CPTableView::ToggleSeparators()
{
    // Working on a copy and passing it to SetDisplayInfos gives the change the same clamping,
    // message and layout as any other.
    TableDisplayInfos infos = mInfos;
    infos.showSeparators = infos.showSeparators != 0 ? 0 : 1;
    SetDisplayInfos(infos);
}

void CPTableView::ToggleLineSymbols()
{
    TableDisplayInfos infos = mInfos;
    infos.showLineSymbols = infos.showLineSymbols != 0 ? 0 : 1;
    SetDisplayInfos(infos);
}

void CPTableView::FitAll()
{
    FitSizes(true, true, true, true);
}

void CPTableView::FitColumns()
{
    // The two widths, row header and columns; FitRows takes the two heights.
    FitSizes(true, true, false, false);
}

void CPTableView::FitRows()
{
    FitSizes(false, false, true, true);
}

void CPTableView::SwapRowsAndColumns()
{
    // The scroll position counts columns across and rows down. These are about to trade places, so
    // the old position could lie outside the table.
    ViewScrolledTo(0, 0, true);
    if (mCellsView != nullptr)
        mCellsView->ScrollTo(0, 0, false);
    if (mRowHeaderView != nullptr && mColumnHeaderView != nullptr) {
        // Kept aside because the row header view is given the other header first.
        CPTableHeader* rows = mRowHeaderView->GetHeader();
        mRowHeaderView->SetHeader(mColumnHeaderView->GetHeader());
        mColumnHeaderView->SetHeader(rows);
    }
    // Must change together with the headers, since CellText, OpenCell and OpenLineDetail all go by
    // it.
    mFirstHeaderOrientation = mFirstHeaderOrientation == kColumnHeaderOrientation ? kRowHeaderOrientation
                                                                                  : kColumnHeaderOrientation;
    PlaceSubViews();
    // Titles and cells have changed sides, so the old widths and heights no longer fit them.
    FitAll();
    RefreshNow();
}

void CPTableView::CopyLine(int16_t line)
{
    CPHandleStream stream(true, true);
    CPTabCrStream text(stream, false);
    // The value line goes in as the kind to read, and titles are always included; ExportLine
    // writes the same text to a file.
    WriteAsText(line, text, true);
    PutClipboardStream(kClipboardTypeText, stream);
}

void CPTableView::ExportLine(int16_t line)
{
    CPFileSpec spec;
    bool exists = false;
    // A cancelled dialog leaves before any file is touched.
    if (!AskSaveFileSpec(Str255(), Str255(), nullptr, kTextFileType, spec, exists))
        return;
    CPFileStream file(spec);
    // An existing file is removed and made anew, so no rest of a longer old text stays behind the
    // new one.
    if (file.Exists())
        file.Delete();
    file.Create(kNoCreator, kTextFileType, false);
    file.Open(kPermissionWrite);
    file.Seek(0, kSeekFromStart);
    CPTabCrStream text(file, false);
    WriteAsText(line, text, true);
    file.Close();
}

void CPTableView::PlaceSubViews()
{
    Rect client;
    GetClientFrame(client);
    // The frames reach one pixel past the client area on all sides, and neighbours share an edge.
    // With a client left of 0 and a row header width of 80, the corner runs from -1 to 79 and the
    // column header begins at 79.
    const int16_t top = int16_t(client.top - 1), left = int16_t(client.left - 1);
    const int16_t bottom = int16_t(client.bottom + 1), right = int16_t(client.right + 1);
    const int16_t cornerRight = ToInt16(left + mInfos.rowHeaderWidth);
    // The shown height is used, extra title lines included, so that corner, row header and cells
    // move down together.
    const int16_t cornerBottom = ToInt16(top + ShownColumnHeaderHeight());
    if (mCornerView != nullptr)
        mCornerView->SetFrame(Rect{top, left, cornerBottom, cornerRight}, true);
    if (mColumnHeaderView != nullptr)
        mColumnHeaderView->SetFrame(Rect{top, cornerRight, cornerBottom, right}, true);
    if (mRowHeaderView != nullptr)
        mRowHeaderView->SetFrame(Rect{cornerBottom, left, bottom, cornerRight}, true);
    if (mCellsView != nullptr)
        mCellsView->SetFrame(Rect{cornerBottom, cornerRight, bottom, right}, true);
    AdjustScrollbars();
    mViewWindow->Invalidate();
}

CPTableView::LayoutInputs CPTableView::CurrentLayoutInputs(int16_t rowHeaderWidth, int16_t columnHeaderHeight,
                                                           int16_t columnWidth, int16_t rowHeight)
{
    // Gathers what a layout depends on, so that LayoutIfChanged can compare it with the last one.
    // A new value that affects Layout has to be added here too, or changes to it would go
    // unnoticed.
    LayoutInputs inputs;
    inputs.views[0] = mCornerView;
    inputs.views[1] = mColumnHeaderView;
    inputs.views[2] = mRowHeaderView;
    inputs.views[3] = mCellsView;
    inputs.sizes[0] = rowHeaderWidth;
    inputs.sizes[1] = columnHeaderHeight;
    inputs.sizes[2] = columnWidth;
    inputs.sizes[3] = rowHeight;
    if (mCellsView != nullptr) {
        inputs.totalWidth = mCellsView->GetTotalWidth();
        inputs.totalHeight = mCellsView->GetTotalHeight();
    }
    inputs.rows = RowCount();
    inputs.columns = ColumnCount();
    inputs.h = mPositionH;
    inputs.v = mPositionV;
    GetClientFrame(inputs.client);
    inputs.barH = mViewWindow->IsScrollBarShown(true);
    inputs.barV = mViewWindow->IsScrollBarShown(false);
    return inputs;
}

void CPTableView::LayoutIfChanged()
{
    // mLaidOut stays unset until Layout has once run with all four views, so the first call goes
    // on to LayoutNow.
    if (!mLaidOut || !(CurrentLayoutInputs(mInfos.rowHeaderWidth, ShownColumnHeaderHeight(),
                                           mInfos.columnWidth, mInfos.rowHeight) == *mLaidOut)) {
        LayoutNow();
        return;
    }
    // The frames, images and bars are those of the last layout; its invalidation stays.
    mViewWindow->Invalidate();
}

void CPTableView::LayoutNow()
{
    Layout(mInfos.rowHeaderWidth, ShownColumnHeaderHeight(), mInfos.columnWidth, mInfos.rowHeight);
}

void CPTableView::Layout(int16_t rowHeaderWidth, int16_t columnHeaderHeight, int16_t columnWidth,
                         int16_t rowHeight)
{
    // Until the last of the four sub-views is attached, the setters just store their values.
    if (mCornerView == nullptr || mColumnHeaderView == nullptr || mRowHeaderView == nullptr ||
        mCellsView == nullptr)
        return;
    // Taken before anything moves. If the layout ends with another scroll position or other bars,
    // the next LayoutIfChanged sees a difference and lays out again.
    mLaidOut = CurrentLayoutInputs(rowHeaderWidth, columnHeaderHeight, columnWidth, rowHeight);
    int32_t h = mPositionH, v = mPositionV;
    // All views go back to the start before their images change size; the old position is put back
    // at the end.
    ViewScrolledTo(0, 0, false);
    mColumnHeaderView->ScrollTo(0, 0, false);
    mRowHeaderView->ScrollTo(0, 0, false);
    mCellsView->ScrollTo(0, 0, false);
    mCornerView->ResizeTo(rowHeaderWidth, columnHeaderHeight, false);
    const int32_t totalWidth = mCellsView->GetTotalWidth();
    const int32_t totalHeight = mCellsView->GetTotalHeight();
    // Each header shares one measure with the cells: the column header their full width, the row
    // header their full height. That keeps titles and cells in line while scrolling.
    mColumnHeaderView->SetImageSize(totalWidth, columnHeaderHeight, false);
    mRowHeaderView->SetImageSize(rowHeaderWidth, totalHeight, false);
    mCellsView->SetImageSize(totalWidth, totalHeight, false);
    for (CPScrollingView* view :
         std::initializer_list<CPScrollingView*>{mColumnHeaderView, mRowHeaderView, mCellsView})
        view->SetScrollUnit(columnWidth, rowHeight);
    // Lines that went away take the position back within the table.
    h = std::clamp<int32_t>(h, 0, std::max<int32_t>(ColumnCount() - 1, 0));
    // Positions count lines from 0: with 40 rows, a position of 50 becomes 39. The inner maximum
    // keeps the upper bound at 0 for an empty table, where it would be -1.
    v = std::clamp<int32_t>(v, 0, std::max<int32_t>(RowCount() - 1, 0));
    ViewScrolledTo(h, v, false);
    // The column header follows sideways scrolling and the row header follows the vertical one;
    // the cells follow both.
    mColumnHeaderView->ScrollTo(h, 0, false);
    mRowHeaderView->ScrollTo(0, v, false);
    mCellsView->ScrollTo(h, v, false);
    PlaceSubViews();
}

void CPTableView::Resized(int32_t width, int32_t height)
{
    CPScrollerView::Resized(width, height);
    // Needs the new client frame, so it comes after the base class has taken the size.
    PlaceSubViews();
}

bool CPTableView::FindCommandStatus(int32_t command, bool* enabled, bool*)
{
    const uint8_t kind = mSelection->GetKind();
    bool on = false;
    switch (command) {
    case kCmdTableExport:
    case kCmdTableCopy:
        on = true;
        break;
    case kCmdCellDetail:
        on = kind == CPTableSelection::kKindCell;
        break;
    case kCmdColumnDetail:
        on = kind == CPTableSelection::kKindColumns;
        break;
    case kCmdRowDetail:
        on = kind == CPTableSelection::kKindRows;
        break;
    case kCmdMakeGraph:
        on = kind == CPTableSelection::kKindRows || kind == CPTableSelection::kKindColumns;
        break;
    default:
        // An unknown command is left to the caller, and *enabled is not written.
        return false;
    }
    if (enabled != nullptr)
        *enabled = on;
    return true;
}

bool CPTableView::ObeyCommand(int32_t command)
{
    const uint8_t kind = mSelection->GetKind();
    CPTableSelectionItem first;
    // The kind alone is not enough: switching off the last selected row with Control leaves the
    // kind at rows with no item in the list.
    const bool any = mSelection->GetCount() > 0;
    if (any)
        mSelection->GetItem(1, first);
    switch (command) {
    case kCmdTableExport:
        // The commands work on the first value line; the other lines are reached through the
        // menus.
        ExportLine(1);
        return true;
    case kCmdTableCopy:
        CopyLine(1);
        return true;
    case kCmdCellDetail:
        if (kind != CPTableSelection::kKindCell || !any)
            return false;
        OpenCell(first.column, first.row, 0);
        return true;
    case kCmdMakeGraph:
    case kCmdColumnDetail:
    case kCmdRowDetail: {
        const bool columns = kind == CPTableSelection::kKindColumns;
        const bool rows = kind == CPTableSelection::kKindRows;
        // A graph can be made from rows or columns, while the two detail commands insist on their
        // own kind.
        const bool wanted = command == kCmdMakeGraph      ? (columns || rows)
                            : command == kCmdColumnDetail ? columns
                                                          : rows;
        if (!wanted || !any)
            return false;
        // Just the first item is opened, even when several lines are selected.
        if (columns)
            OpenLineDetail(kColumnHeaderOrientation, first.column);
        else
            OpenLineDetail(kRowHeaderOrientation, first.row);
        return true;
    }
    default:
        return false;
    }
}

bool CPTableView::HandleKeyDown(uint8_t key, int32_t modifiers)
{
    switch (key) {
    case port::gui::kKeyLeft:
        // MoveSelection starts from the anchor and holds the result inside the table; with no
        // anchor these keys change nothing.
        mSelection->MoveSelection(-1, 0, modifiers);
        break;
    case port::gui::kKeyRight:
        mSelection->MoveSelection(1, 0, modifiers);
        break;
    case port::gui::kKeyUp:
        mSelection->MoveSelection(0, -1, modifiers);
        break;
    case port::gui::kKeyDown:
        mSelection->MoveSelection(0, 1, modifiers);
        break;
    case port::gui::kKeyPageUp:
        mSelection->MoveSelection(0, -kPageKeyStep, modifiers);
        break;
    case port::gui::kKeyPageDown:
        mSelection->MoveSelection(0, kPageKeyStep, modifiers);
        break;
    case port::gui::kKeyHome:
        // Home and End go to a single cell even when rows or columns were selected. In an empty
        // table SelectCell refuses the position.
        mSelection->SelectCell(1, 1, modifiers);
        break;
    case port::gui::kKeyEnd:
        mSelection->SelectCell(ColumnCount(), RowCount(), modifiers);
        break;
    default:
        // Any other key may be typed text, and here the answer tells whether a listener took it.
        return OfferTyped(key, modifiers);
    }
    mSelection->KeyMoveDone();
    // Movement keys answer false although they have done their work, so the caller cannot tell
    // from the answer that the key was used.
    return false;
}

bool CPTableView::OfferTyped(uint8_t character, int32_t modifiers)
{
    // Refuses control characters, Delete and anything typed with Control held, as well as typing
    // with nothing selected.
    if (character < 0x20 || character == 0x7F || (modifiers & kModifierControl) != 0 ||
        mSelection->GetCount() == 0)
        return false;
    // Starts as not taken; a listener that uses the character must set taken before the broadcast
    // returns.
    CPTableViewTyped typed{character, false};
    Broadcast(kMsgClassTableView, kMsgTableViewTyped, &typed);
    return typed.taken;
}

bool CPTableView::HandleKeyPress(uint8_t key, int16_t modifiers)
{
    return HandleKeyDown(key, modifiers);
}

void CPTableView::CountPages(Rect pageRect, int16_t& across, int16_t& down, bool& acrossFirst)
{
    // Worked out first because the row header stands on each page and takes its width from the
    // columns: a page of 500 with a header of 80 leaves 420.
    mPrintRowHeaderWidth = PrintedRowHeaderWidth(int16_t(pageRect.right - pageRect.left));
    const int32_t usableWidth = int32_t(pageRect.right - pageRect.left) - mPrintRowHeaderWidth;
    const int32_t usableHeight = int32_t(pageRect.bottom - pageRect.top) - ShownColumnHeaderHeight();
    PaginateTable(ColumnCount(), mInfos.columnWidth, usableWidth, RowCount(), mInfos.rowHeight, usableHeight,
                  mPages, across, down);
    acrossFirst = true;
}

int16_t CPTableView::PrintedRowHeaderWidth(int16_t pageWidth)
{
    int16_t fitted = 0, columnHeader = 0, width = 0, height = 0;
    ComputeFittingSizes(fitted, columnHeader, width, height);
    int32_t widest = fitted;
    if (mRowHeaderView != nullptr) {
        // The widest title whole, not held to the screen's largest row header; a printer may
        // measure it a little wider than the screen, whose glyphs take whole pixels: a pixel in
        // sixteen and two more.
        ScreenMeasuringEnv measuring;
        const int32_t titles = mRowHeaderView->WidestBoxWidth(measuring.Env());
        // Titles of 160 ask for 160 + 10 + 2 = 172.
        widest = std::max(widest, titles + titles / 16 + 2);
    }
    // One column's width is held back, so that a very long title cannot take the whole page. The
    // width on screen still applies as a minimum, even when it is more than this room.
    const int32_t room = int32_t(pageWidth) - mInfos.columnWidth;
    return ToInt16(std::max<int32_t>(mInfos.rowHeaderWidth, std::min<int32_t>(widest, room)));
}

void CPTableView::BeginPrint(CPPrintDoc*, CPPrintPage*) {}

void CPTableView::EndPrint(CPPrintDoc*) {}

void CPTableView::DrawPrintPage(CPPrintDoc* job, CPPrintPage* page, CPGraphicEnv& env, Rect pageRect)
{
    const int16_t number = page != nullptr ? page->GetNumber() : 0;
    // Pages count from 1. No page, or a number beyond those CountPages made, prints nothing.
    if (number < 1 || uint32_t(number) > mPages.GetCount())
        return;
    mCurrentPage = mPages.GetItem(uint32_t(number));
    int16_t cornerW = 0, cornerH = 0, columnHeaderH = 0, rowHeaderW = 0, unused = 0;
    if (mCornerView != nullptr)
        mCornerView->GetSize(cornerW, cornerH);
    if (mColumnHeaderView != nullptr)
        mColumnHeaderView->GetSize(unused, columnHeaderH);
    if (mRowHeaderView != nullptr)
        mRowHeaderView->GetSize(rowHeaderW, unused);
    if (mRowHeaderView != nullptr) {
        // The titles as this device measures them, within the room the page's columns leave.
        const int32_t room = int32_t(pageRect.right - pageRect.left) -
                             int32_t(mCurrentPage.columnCount) * mInfos.columnWidth - 1;
        // The widest title as this device measures it, held to the room left, but never less than
        // the width on screen.
        const int32_t printed =
            std::max<int32_t>(rowHeaderW, std::min<int32_t>(mRowHeaderView->WidestBoxWidth(env), room));
        // The corner grows by the same amount as the row header, so their right edges stay in
        // line.
        cornerW = int16_t(cornerW + printed - rowHeaderW);
        rowHeaderW = int16_t(printed);
    }
    const int16_t cornerRight = int16_t(pageRect.left + cornerW);
    const int16_t cornerBottom = int16_t(pageRect.top + cornerH);
    if (mCornerView != nullptr)
        mCornerView->PrintPage(job, page, env, Rect{pageRect.top, pageRect.left, cornerBottom, cornerRight});
    // The headers and the cells start one pixel inside their neighbours, so that the borders where
    // they meet fall on one line instead of two.
    if (mColumnHeaderView != nullptr)
        mColumnHeaderView->PrintPage(job, page, env,
                                     Rect{pageRect.top, int16_t(cornerRight - 1),
                                          int16_t(pageRect.top + columnHeaderH), pageRect.right});
    if (mRowHeaderView != nullptr)
        mRowHeaderView->PrintPage(job, page, env,
                                  Rect{int16_t(cornerBottom - 1), pageRect.left, pageRect.bottom,
                                       int16_t(pageRect.left + rowHeaderW)});
    if (mCellsView != nullptr)
        mCellsView->PrintPage(
            job, page, env,
            Rect{int16_t(cornerBottom - 1), int16_t(cornerRight - 1), pageRect.bottom, pageRect.right});
}
