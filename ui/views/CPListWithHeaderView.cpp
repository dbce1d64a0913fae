#include "ui/views/CPListWithHeaderView.h"

#include "foundation/CPFormattedStream.h"
#include "foundation/PStringFunctions.h"
#include "foundation/Str255.h"
#include "port/gui/SystemColors.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/CPListHeaderView.h"
#include "ui/views/ShapeDrawing.h"
#include "ui/views/TextDrawing.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

constexpr int16_t kCellMargin = 4;
constexpr int16_t kCellRoomMargin = 10;
constexpr int16_t kCellRoomMinimum = 15;
constexpr int16_t kRowTextSize = 9;
// What a row needs beyond the text size for a line of text (the register's rows).
constexpr int16_t kRowTextExtra = 5;
constexpr uint8_t kNoBreakSpace = 0xA0;

// Whether a cell's text is a figure: digits with a sign, group separators, a decimal mark or a
// percent sign. Cut to its cell, a figure would read as another one.
bool IsFigure(ConstPStr text)
{
    bool digit = false;
    for (int i = 1; i <= text[0]; ++i) {
        const uint8_t c = text[i];
        if (c >= '0' && c <= '9')
            digit = true;
        else if (c != '-' && c != '+' && c != ',' && c != '.' && c != ' ' && c != '\'' && c != '%' &&
                 c != kNoBreakSpace)
            return false;
    }
    return digit;
}

// A figure too wide for `width`: as many '#' marks as fit, so that the column is widened.
void MarkTooWide(CPGraphicEnv& env, PStr text, int16_t width)
{
    text[0] = 0;
    while (text[0] < 255) {
        text[text[0] + 1] = '#';
        ++text[0];
        if (StringWidth(env, text) > width) {
            --text[0];
            return;
        }
    }
}

// A text too wide for `width` in a smaller size of its font, down to size 4 (whole even if it
// is still too wide then).
void ShrinkToWidth(CPGraphicEnv& env, ConstPStr text, int16_t width)
{
    constexpr int16_t kSmallestSize = 4;
    while (env.textSize > kSmallestSize && StringWidth(env, text) > width)
        SetTextStyle(env, env.fontId, int16_t(env.textSize - 1), env.textStyle, env.textMode);
}

} // namespace

int16_t CPListWithHeaderView::GetRowHeight()
{
    const int16_t own = CPListView::GetRowHeight();
    return IsPrinting() ? own : ScreenRowHeight(own);
}

int16_t CPListWithHeaderView::ScreenRowHeight(int16_t own)
{
    const int16_t size = GetCellTextSize();
    return size > kRowTextSize ? std::max<int16_t>(own, int16_t(size + kRowTextExtra)) : own;
}

int16_t CPListWithHeaderView::GetCellTextSize()
{
    CPListHeaderView* header = GetHeaderView();
    return header != nullptr ? header->GetFontSize() : kRowTextSize;
}

bool CPListWithHeaderView::HasRowSymbolRoom()
{
    return CanReorderByDrag() && GetRowSymbol() != 0;
}

std::vector<CPListWithHeaderView::ColumnLayout> CPListWithHeaderView::VisibleColumns()
{
    std::vector<ColumnLayout> columns;
    ReadVisibleColumns(columns);
    return columns;
}

const std::vector<CPListWithHeaderView::ColumnLayout>&
CPListWithHeaderView::RowColumns(std::vector<ColumnLayout>& own)
{
    if (mDrawingRow)
        return mRowColumns;
    ReadVisibleColumns(own);
    return own;
}

void CPListWithHeaderView::ReadVisibleColumns(std::vector<ColumnLayout>& columns)
{
    columns.clear();
    CPListHeaderView* header = GetHeaderView();
    const int32_t count = header ? header->CountColumns() : 0;
    for (int32_t index = 1; index <= count; ++index) {
        ColumnLayout column;
        bool visible = false;
        header->GetColumnLayout(int16_t(index), column.id, visible, column.width, column.flags);
        if (visible)
            columns.push_back(column);
    }
}

template <typename Visit> void CPListWithHeaderView::ForEachCell(const Rect& rect, Visit visit)
{
    CPListHeaderView* header = GetHeaderView();
    if (!header)
        return;
    int32_t x = header->GetLeftMargin() + rect.left;
    bool first = true;
    std::vector<ColumnLayout> own;
    for (const ColumnLayout& column : RowColumns(own)) {
        visit(column.id, Rect{rect.top, int16_t(x), rect.bottom, int16_t(x + column.width)}, column.flags);
        x += first && HasRowSymbolRoom() ? column.width - kRowSymbolWidth : column.width;
        first = false;
    }
}

void CPListWithHeaderView::DrawRow(CPGraphicEnv& env, int32_t row, const Rect& rect, bool selected)
{
    PrepareRowStyle(env, row);
    if (mFullRowSelection && selected)
        SetForeColor(env, 65535, 65535, 65535);
    // The row's cells and grid lines read the columns once.
    const bool outer = !mDrawingRow;
    if (outer) {
        ReadVisibleColumns(mRowColumns);
        mDrawingRow = true;
    }
    ForEachCell(rect, [&](int16_t id, const Rect& cell, uint16_t flags) {
        DrawCell(env, row, id, cell, flags, selected);
    });
    if (mGridLines && (!mFullRowSelection || !selected))
        DrawGridLines(env, {rect.top, int16_t(rect.left - 1), rect.bottom, int16_t(rect.right - 1)});
    if (outer)
        mDrawingRow = false;
    ResetGraphicEnv(env);
}

void CPListWithHeaderView::DrawSelection(CPGraphicEnv& env, int32_t row, const Rect& rect, bool)
{
    PrepareRowStyle(env, row);
    ForEachCell(rect, [&](int16_t id, const Rect& cell, uint16_t) { DrawCellSelection(env, row, id, cell); });
    ResetGraphicEnv(env);
}

void CPListWithHeaderView::PrepareRowStyle(CPGraphicEnv& env, int32_t)
{
    ResetGraphicEnv(env);
    SetTextStyle(env, kFontIdGeneva, kRowTextSize, 0, 0);
}

Str255& CPListWithHeaderView::GetCellText(int32_t, int16_t, Str255& text)
{
    text.InitEmpty();
    return text;
}

void CPListWithHeaderView::DrawCell(CPGraphicEnv& env, int32_t row, int16_t columnId, const Rect& cell,
                                    uint16_t flags, bool)
{
    Str255 text;
    GetCellText(row, columnId, text);
    const int16_t width = int16_t(cell.right - cell.left);
    const int16_t room = width > kCellRoomMinimum ? int16_t(width - kCellRoomMargin) : width;
    const int16_t size = env.textSize;
    if (IsFigure(text.GetPtr()) && StringWidth(env, text.GetPtr()) > room) {
        // On paper nobody can widen the column: the figure is printed whole, smaller.
        if (IsPrinting())
            ShrinkToWidth(env, text.GetPtr(), room);
        else
            MarkTooWide(env, text.GetPtr(), room);
    } else {
        TruncateByColumnFlags(env, text.GetPtr(), room, flags);
    }
    const auto baseline = int16_t(cell.bottom - kCellMargin);
    switch (flags & kColumnAlignMask) {
    case kColumnAlignLeft:
        DrawString(env, int16_t(cell.left + kCellMargin), baseline, text.GetPtr());
        break;
    case kColumnAlignRight:
        DrawStringRight(env, int16_t(cell.right - kCellMargin), baseline, text.GetPtr());
        break;
    case kColumnAlignCentre:
        DrawStringCentered(env, cell.left, cell.right, baseline, text.GetPtr());
        break;
    default:
        break;
    }
    if (env.textSize != size)
        SetTextStyle(env, env.fontId, size, env.textStyle, env.textMode);
}

void CPListWithHeaderView::DrawCellSelection(CPGraphicEnv& env, int32_t, int16_t, const Rect& cell)
{
    DrawSelectionFrame(env, cell);
}

void CPListWithHeaderView::DrawGridLines(CPGraphicEnv& env, const Rect& rect)
{
    CPListHeaderView* header = GetHeaderView();
    if (!header)
        return;
    const int32_t start = header->GetLeftMargin() + rect.left;
    int32_t x = HasRowSymbolRoom() ? start - kRowSymbolWidth : start;
    SetForeToSystemColor(env, port::gui::kColorButtonFace);
    const auto top = int16_t(IsPrinting() ? rect.top + 1 : rect.top);
    auto line = [&] {
        if (x <= start)
            return;
        ::MoveTo(env, int16_t(x), top);
        ::LineTo(env, int16_t(x), rect.bottom);
    };
    std::vector<ColumnLayout> own;
    for (const ColumnLayout& column : RowColumns(own)) {
        line();
        x += column.width;
    }
    line();
}

void CPListWithHeaderView::ClickRow(int32_t position, Point where, bool doubleClick, int32_t flags)
{
    CPListHeaderView* header = GetHeaderView();
    if (!header)
        return;
    const int16_t column = header->ColumnAt(where.h);
    const Point inCell{where.v, int16_t(where.h - header->ColumnLeft(column))};
    ClickCell(position, header->GetColumnId(column), inCell, doubleClick, flags);
    CPListView::ClickRow(position, inCell, doubleClick, flags);
}

void CPListWithHeaderView::RightClickRow(int32_t position, Point where)
{
    CPListHeaderView* header = GetHeaderView();
    if (!header)
        return;
    const int16_t column = header->ColumnAt(where.h);
    const Point inCell{where.v, int16_t(where.h - header->ColumnLeft(column))};
    RightClickCell(position, header->GetColumnId(column), inCell);
    CPListView::RightClickRow(position, inCell);
}

void CPListWithHeaderView::PrintRows(CPGraphicEnv& env, Rect pageRect, int16_t page)
{
    CPListView::PrintRows(env, pageRect, page);
    if (mGridLines && IsPrinting())
        DrawGridLines(env, pageRect);
}

void CPListWithHeaderView::DrawPrintPage(CPPrintDoc* job, CPPrintPage* page, CPGraphicEnv& env, Rect pageRect)
{
    CPListHeaderView* header = GetHeaderView();
    if (!header) {
        DrawListPage(job, page, env, pageRect);
        return;
    }
    EnsurePrintColumns(env, int16_t(pageRect.right - pageRect.left), 1, GetRowCount());
    header->BeginPrint(job, page);
    try {
        const CPListHeaderPageFit fit(*header, int16_t(pageRect.right - pageRect.left));
        DrawListPage(job, page, env, pageRect);
    } catch (...) {
        header->EndPrint(job);
        throw;
    }
    header->EndPrint(job);
}

void CPListWithHeaderView::DrawListPage(CPPrintDoc* job, CPPrintPage* page, CPGraphicEnv& env, Rect pageRect)
{
    CPListView::DrawPrintPage(job, page, env, pageRect);
    if (IsPrinting()) {
        ResetGraphicEnv(env);
        FrameRect(env, pageRect);
    }
}

void CPListWithHeaderView::MoveBy(int16_t dh, int16_t dv, bool redraw)
{
    CPListView::MoveBy(dh, dv, redraw);
    if (CPListHeaderView* header = GetHeaderView())
        header->MoveBy(dh, dv, redraw);
}

void CPListWithHeaderView::SetGridLines(bool on)
{
    if (on == mGridLines)
        return;
    mGridLines = on;
    RefreshNow();
}

void CPListWithHeaderView::WriteRowText(int32_t row, CPFormattedStream& stream)
{
    CPListHeaderView* header = GetHeaderView();
    if (!header)
        return;
    const std::vector<ColumnLayout> columns = VisibleColumns();
    for (size_t i = 0; i < columns.size(); ++i) {
        Str255 text;
        GetCellText(row, columns[i].id, text);
        stream.WriteField(text.GetPtr(), i + 1 == columns.size());
    }
}

void CPListWithHeaderView::WriteRows(const std::vector<int32_t>& rows, CPFormattedStream& stream)
{
    for (int32_t row : rows)
        WriteRowText(row, stream);
}

void CPListWithHeaderView::WriteSelectedRows(CPFormattedStream& stream)
{
    std::vector<int32_t> selection;
    CollectSelection(selection);
    for (int32_t position : selection)
        WriteRowText(position + 1, stream);
}

void CPListWithHeaderView::FitPrintColumns(CPGraphicEnv& env, int16_t pageWidth, int32_t firstRow,
                                           int32_t lastRow)
{
    CPListHeaderView* header = GetHeaderView();
    if (!header)
        return;
    struct Column {
        int16_t id;
        bool stretching;
        int32_t need, minimum, reference, width;
        std::string title;
    };
    std::vector<Column> columns;
    const CPListHeaderColumns& items = header->GetColumns();
    for (uint32_t index = 1; index <= items.GetCount(); ++index) {
        const CPListHeaderItem item = items.GetItem(index);
        if (!item.visible)
            continue;
        const bool stretching = (item.flags & kColumnSizingMask) == kColumnStretching;
        columns.push_back({item.id, stretching, item.minWidth, item.minWidth,
                           std::max<int32_t>(item.refWidth, 1), 0, std::string(PStringView(item.title))});
    }
    // A cell wider than kCellRoomMinimum shows its text in its width less kCellRoomMargin; a
    // title shows its part between "[" and "]", else its part before "(".
    PrepareRowStyle(env, firstRow);
    for (Column& column : columns) {
        // Dates, months and fixed labels are never squeezed below their widest.
        const int32_t texts = header->ColumnTextsWidth(env, column.id);
        column.minimum = std::max(column.minimum, texts);
        column.need = std::max(column.need, texts);
        std::string& title = column.title;
        const size_t open = title.find('['), close = title.find(']');
        if (open != std::string::npos && close != std::string::npos && close > open)
            title = title.substr(open + 1, close - open - 1);
        else if (const size_t bracket = title.find('('); bracket != std::string::npos)
            title.resize(bracket);
        while (!title.empty() && title.back() == ' ')
            title.pop_back();
        if (!title.empty())
            column.need = std::max<int32_t>(column.need, StringWidth(env, Str255::FromBytes(title).GetPtr()) +
                                                             kCellRoomMargin + 2);
    }
    for (int32_t row = firstRow; row <= lastRow; ++row) {
        if (!LoadCellRow(row))
            continue;
        PrepareRowStyle(env, row);
        for (Column& column : columns) {
            Str255 text;
            GetCellText(row, column.id, text);
            if (text.GetLength() != 0)
                column.need =
                    std::max<int32_t>(column.need, StringWidth(env, text.GetPtr()) + kCellRoomMargin + 1);
        }
    }
    ResetGraphicEnv(env);
    const int32_t available = pageWidth - (header->GetLeftMargin() + header->GetRightMargin() + 1);
    // Columns that do not fit the page even at their minimum are left off it from the last, as
    // the screen's fitting hides them.
    for (;;) {
        int32_t fixedNeed = 0, stretchMinimum = 0, stretchReference = 0;
        for (const Column& column : columns) {
            fixedNeed += column.stretching ? 0 : column.need;
            stretchMinimum += column.stretching ? column.minimum : 0;
            stretchReference += column.stretching ? column.reference : 0;
        }
        // The fixed columns take what their texts need; they shrink only to leave the stretching
        // columns their minimum.
        const double squeeze = fixedNeed > 0 && fixedNeed > available - stretchMinimum
                                   ? double(std::max(available - stretchMinimum, 0)) / fixedNeed
                                   : 1.0;
        int32_t used = 0;
        for (Column& column : columns)
            if (!column.stretching) {
                column.width = std::max<int32_t>(column.minimum, int32_t(column.need * squeeze));
                used += column.width;
            }
        int32_t left = std::max(available - used, 0);
        Column* lastStretching = nullptr;
        for (Column& column : columns)
            if (column.stretching) {
                column.width = std::max<int32_t>(
                    column.minimum, int32_t(double(left) * column.reference / std::max(stretchReference, 1)));
                lastStretching = &column;
            }
        // The last stretching column takes what rounding left over.
        if (lastStretching != nullptr) {
            int32_t total = 0;
            for (const Column& column : columns)
                total += column.width;
            lastStretching->width =
                std::max<int32_t>(lastStretching->minimum, lastStretching->width + available - total);
        }
        int32_t total = 0;
        for (const Column& column : columns)
            total += column.width;
        if (total <= available || columns.size() <= 1)
            break;
        columns.pop_back();
    }
    std::vector<std::pair<int16_t, int16_t>> widths;
    for (const Column& column : columns)
        widths.emplace_back(column.id, int16_t(std::min<int32_t>(column.width, INT16_MAX)));
    header->SetPrintWidths(std::move(widths));
}

void CPListWithHeaderView::EnsurePrintColumns(CPGraphicEnv& env, int16_t pageWidth, int32_t firstRow,
                                              int32_t lastRow)
{
    CPListHeaderView* header = GetHeaderView();
    if (header != nullptr && header->GetPrintWidths().empty())
        FitPrintColumns(env, pageWidth, firstRow, lastRow);
}

void CPListWithHeaderView::CountPages(Rect pageRect, int16_t& across, int16_t& down, bool& acrossFirst)
{
    ClearPrintColumns();
    CPListView::CountPages(pageRect, across, down, acrossFirst);
}

void CPListWithHeaderView::ClearPrintColumns()
{
    if (CPListHeaderView* header = GetHeaderView())
        header->SetPrintWidths({});
}
